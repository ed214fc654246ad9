#ifndef ZARN_CORE_ENGINETRAIL_H
#define ZARN_CORE_ENGINETRAIL_H

#include <allegro.h>

#include <vector>

// The exhaust dots left behind the player's ship: each stays where it was dropped and fades
// from yellow through red to dark red over 13 drawn frames.
class EngineTrail {
public:
    static constexpr int GRADIENT_SIZE = 13;
    static constexpr int MAX_AGE = GRADIENT_SIZE - 1;

    struct Particle {
        int x = 0;
        int y = 0;
        int age = 0;
    };

    EngineTrail();

    void add(int x, int y);
    // Draws every dot, newest first, ages it and drops the ones that have shown 13 times.
    void draw(BITMAP* dest, int yOffset);
    void clear() { particles.clear(); }

    int size() const { return static_cast<int>(particles.size()); }
    // Oldest first.
    const std::vector<Particle>& getParticles() const { return particles; }

private:
    // Oldest first; all dots age together, so the expired ones are always at the front.
    std::vector<Particle> particles;
    int gradient[GRADIENT_SIZE] = {};
};

#endif
