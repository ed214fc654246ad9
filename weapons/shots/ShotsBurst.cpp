/*
 * Holds two burst shots. An Orb sprays three spinners every SPRAY_INTERVAL updates. When its fuse
 * runs out, it takes zero damage and throws rings + 1 rings of spinners, each ring faster by
 * RING_SPEED_STEP. When a Photon is released on death, it sends SPARKS Ring_WHull sparks outward,
 * lasting longer and hitting harder the larger its size.
 */
#include "weapons/shots/ShotsBurst.h"

#include "core/Explosion.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "weapons/bodies/ShotBodiesGlow.h"

Orb::Orb(int x, int y, float dx, float dy, HullObject* body, int side,
         const std::vector<const CollisionShape*>& spinnerShapes,
         const std::vector<BITMAP*>& spinnerPictures, float strength, int rings)
    : WeaponNode(x, y, dx, dy, body, side), spinnerShapes(&spinnerShapes),
      spinnerPictures(&spinnerPictures), strength(strength), rings(rings)
{}

WeaponNode* Orb::makeSpinner(int direction, int frame, float speed, int life) const
{
    // Frames are folded into 0..359 even when negative, so -30 maps to 330 and an age-driven 400
    // maps to 40.
    const auto index = static_cast<std::size_t>(((frame % DEGREES_IN_CIRCLE) + DEGREES_IN_CIRCLE)
                                                % DEGREES_IN_CIRCLE);
    BITMAP* picture = index < spinnerPictures->size() ? (*spinnerPictures)[index] : nullptr;
    const CollisionShape* shape = index < spinnerShapes->size() ? (*spinnerShapes)[index] : nullptr;
    auto* body = new HullObject(picture, static_cast<float>(life), strength, BODY_PLANE, false,
                                shape, new ExplosionClass(0.0f, 0.0f, 0.0f, 0.0f, 1));
    return new WeaponNode(x, y, cosDeg(direction) * speed, negSinDeg(direction) * speed, body,
                          side);
}

bool Orb::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                 RowGrid* grid, const DATAFILE* sounds)
{
    // The fuse is read before the decrement, so a fuse of 3 bursts on the fourth update, when the
    // value read is 0.
    const int burning = fuse;
    --fuse;
    if (burning < 1) {
        // Spent: the world's dead-object pass takes the orb away without a sound.
        takeDamage(0.0f);
        // r runs from 0 to rings inclusive, so rings 2 gives three rings at SPINNER_SPEED, plus
        // one step and plus two steps.
        for (int r = 0; r <= rings; ++r) {
            const float speed = static_cast<float>(r) * RING_SPEED_STEP + SPINNER_SPEED;
            for (int k = 0; k < DEGREES_IN_CIRCLE; k += RING_STEP) {
                ownSpawn.push_back(makeSpinner(k + age, k + age, speed, BURST_LIFE));
            }
        }
    }
    // age is tested before the increment but the spinners use the new value, so the first update
    // sprays with t = 1.
    const int sprayed = age;
    ++age;
    if (sprayed % SPRAY_INTERVAL == 0) {
        const int t = age;
        ownSpawn.push_back(makeSpinner(t, t, SPINNER_SPEED, SPRAY_LIFE));
        ownSpawn.push_back(makeSpinner(t + 120, t + 120, SPINNER_SPEED, SPRAY_LIFE));
        // The direction t - 120 and the frame t + 240 name the same angle, one circle apart, and
        // the frame value stays non-negative.
        ownSpawn.push_back(makeSpinner(t - 120, t + 240, SPINNER_SPEED, SPRAY_LIFE));
    }
    return SpaceObject::update(ownSpawn, otherSpawn, targets, grid, sounds);
}

Photon::Photon(int x, int y, float dx, float dy, HullObject* body, int side,
               const CollisionShape* sparkShape, float size)
    : WeaponNode(x, y, dx, dy, body, side), sparkShape(sparkShape), size(size)
{}

void Photon::releaseOnDeath(ObjectList& ownSpawn, ObjectList& /*otherSpawn*/,
                            const ObjectList& /*targets*/)
{
    // Size 5 gives sparks lasting 20 frames with strength 5 / 4.5 + 2.8, about 3.91.
    const int frames = static_cast<int>(2.0f * size + 10.0f);
    const float sparkStrength = size / 4.5f + 2.8f;
    for (int i = 0; i < SPARKS; ++i) {
        // Spark angles start at 0 and rise 4 degrees apart, and each spark moves at unit speed
        // along its angle.
        const int a = 4 * i;
        ownSpawn.push_back(new WeaponNode(x, y, cosDeg(a), negSinDeg(a),
                                          new Ring_WHull(frames, sparkStrength, sparkShape), side));
    }
}
