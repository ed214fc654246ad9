/*
 * Blaster gun: a table of power tiers decides each volley. fire walks the tiers from the top and
 * fires the first one the power reaches. Each slot adds a small or big animated shot at an offset
 * from the muzzle, moving straight at SHOT_SPEED. The constructor reads the pictures once, and the
 * shape of the first small picture serves both sizes.
 */
#include "weapons/player/GunSparkle.h"

#include "core/CollisionShape.h"
#include "core/HullAnimation.h"
#include "core/MediaHelpers.h"
#include "weapons/GunFrames.h"
#include "weapons/WeaponNode.h"

namespace {

constexpr int SHOT_PLANE = 9;
constexpr float BIG_FACTOR = 1.5f;

// The offset of one shot from the muzzle, and whether it uses the big pictures.
struct ShotPlace {
    bool big;
    int x;
    int y;
};

struct Volley {
    int minPower;
    std::vector<ShotPlace> shots;
};

// Highest tier first: the first whose minimum the power reaches is fired.
const std::vector<Volley>& volleys()
{
    // The table is built on first use. Tiers must stay in falling order, because a lower tier
    // listed first would hide the tiers above it. Only a negative power falls below the last tier,
    // and then nothing is fired.
    static const std::vector<Volley> table = {
        { 35,
          { { false, -40, 2 },
            { false, 40, 2 },
            { true, -25, 2 },
            { true, 0, 0 },
            { true, 25, 2 } } },
        { 26, { { true, -25, 0 }, { true, 0, 0 }, { true, 25, 0 } } },
        { 17, { { false, -25, 0 }, { true, 0, 0 }, { false, 25, 0 } } },
        { 6, { { false, -10, 0 }, { false, 10, 0 } } },
        { 0, { { false, 0, 0 } } },
    };
    return table;
}

} // namespace

GunSparkle::GunSparkle(int power, int reserved, SAMPLE* sound, int side,
                       const DATAFILE* smallFrames, const DATAFILE* bigFrames)
    : WeaponObject(reserved, "Blaster", COST, side, power, MAX_POWER, 0), smallFrames(smallFrames),
      bigFrames(bigFrames)
{
    // The sound is kept only so copy can pass it on.
    this->sound = sound;
    smallCount = countDatafileEntries(smallFrames);
    bigCount = countDatafileEntries(bigFrames);
    if (smallCount > 0) {
        smallPictures = datafilePictures(smallFrames, smallCount);
    }
    if (bigCount > 0) {
        bigPictures = datafilePictures(bigFrames, bigCount);
    }
    // If the small datafile has no first picture, shotShape stays null and both sizes fire without
    // a shape.
    if (BITMAP* first = datafilePicture(smallFrames, 0)) {
        shotShape = std::make_unique<CollisionShape>(first, SHOT_SHAPE_CELL_SIZE,
                                                     makecol(255, 0, 255), SHOT_SHAPE_THRESHOLD);
    }
}

GunSparkle::~GunSparkle() = default;

float GunSparkle::smallStrength() const
{
    // Power 40 gives about 6.44, so a big shot gets about 9.65.
    return static_cast<float>(power / 11.0 + 2.8);
}

void GunSparkle::addShot(int x, int y, bool big, ObjectList& shots) const
{
    const std::vector<BITMAP*>& pictures = big ? bigPictures : smallPictures;
    // A size with no pictures is skipped, while the rest of the volley still fires.
    if (pictures.empty()) {
        return;
    }
    const float strength = big ? BIG_FACTOR * smallStrength() : smallStrength();
    HullObject* body =
        new HullAnimation(pictures, 1.0f, strength, SHOT_PLANE, false, shotShape.get(), nullptr);
    shots.push_back(new WeaponNode(x, y, 0.0f, SHOT_SPEED, body, side));
}

void GunSparkle::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    reloadCounter = RELOAD;
    for (const Volley& volley : volleys()) {
        // Power 30 reaches tier 26 first and fires three big shots at -25, 0 and +25.
        if (power >= volley.minPower) {
            for (const ShotPlace& place : volley.shots) {
                addShot(x + place.x, y + place.y, place.big, shots);
            }
            // Returning here stops at the first matching tier.
            return;
        }
    }
}

WeaponObject* GunSparkle::copy() const
{
    return new GunSparkle(power, reserved, sound, side, smallFrames, bigFrames);
}
