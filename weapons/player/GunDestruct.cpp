/*
 * Gun that fires nothing itself: fire only records the list, x and y it was given, and onDestroyed
 * later throws SS_WHull shards from that spot. A fire call must come before the death, or no shard
 * is thrown.
 */
#include "weapons/player/GunDestruct.h"

#include "core/Helpers.h"
#include "weapons/player/SS_WHull.h"
#include "weapons/shots/ShotsDecay.h"

GunDestruct::GunDestruct(int reserved, int side)
    : WeaponObject(reserved, "Destruct", 0, side, 0, 0, 0)
{}

GunDestruct::~GunDestruct() = default;

void GunDestruct::fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/)
{
    lastShots = &shots;
    lastX = x;
    lastY = y;
}

void GunDestruct::onDestroyed(int /*x*/, int /*y*/, ObjectList& ownSpawn, ObjectList& otherSpawn,
                              const ObjectList& /*targets*/)
{
    if (lastShots == nullptr) {
        return;
    }
    // The stored pointer is only compared by address. A match with ownSpawn sends the shards
    // there, and anything else sends them to otherSpawn.
    ObjectList& shards = (lastShots == &ownSpawn) ? ownSpawn : otherSpawn;
    // Clearing the record first means a second onDestroyed throws nothing.
    lastShots = nullptr;
    // The bound is drawn again on every pass, so the count still starts at MIN_SHARDS but is not
    // one fixed draw.
    for (int i = 0; i < randomInt(10) + MIN_SHARDS; ++i) {
        const int spreadX = randomInt(11) + 11;
        const int signX = 2 * randomInt(2) - 1;
        const int spreadY = randomInt(11) + 11;
        const int signY = 2 * randomInt(2) - 1;
        // Each speed is a signed spread over 19 or 20. A spread of 19 with signX of -1 gives a
        // horizontal speed of -1.0.
        shards.push_back(new WeaponNode(lastX, lastY, static_cast<float>(signX * spreadX / 19.0),
                                        static_cast<float>(signY * spreadY / 20.0), new SS_WHull(),
                                        side));
    }
}

WeaponObject* GunDestruct::copy() const
{
    return new GunDestruct(reserved, side);
}
