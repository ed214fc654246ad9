/*
 * Keeps the exhaust dots in a vector, oldest first: add appends one at age 0, and each draw paints
 * them all, ages every one and cuts the expired ones off the front.
 */
#include "core/EngineTrail.h"

#include "core/MediaHelpers.h"

#include <algorithm>

namespace {
// Enough for the dots of one second of steering up; more only grow the array.
const std::size_t RESERVED_PARTICLES = 32;
} // namespace

EngineTrail::EngineTrail()
{
    // Thirteen colours, one per age: eight run from yellow to red, then five from red to dark red,
    // so age 12 is the darkest.
    makeGradient(gradient, 8, makecol(244, 220, 12), makecol(237, 53, 42));
    makeGradient(gradient + 8, 5, makecol(237, 53, 42), makecol(83, 6, 0));
    particles.reserve(RESERVED_PARTICLES);
}

void EngineTrail::add(int x, int y)
{
    Particle particle;
    particle.x = x;
    particle.y = y;
    particles.push_back(particle);
}

void EngineTrail::draw(BITMAP* dest, int yOffset)
{
    for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
        if (dest != nullptr) {
            circlefill(dest, it->x, it->y + yOffset, 1, gradient[it->age]);
        }
        // Dots age even when no bitmap is given, so a null destination still lets them expire.
        ++it->age;
    }
    const auto firstLive = std::find_if(particles.begin(), particles.end(),
                                        [](const Particle& p) { return p.age <= MAX_AGE; });
    particles.erase(particles.begin(), firstLive);
}
