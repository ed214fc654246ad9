#ifndef ZARN_WEAPONS_PLAYER_GUNPHOTON_H
#define ZARN_WEAPONS_PLAYER_GUNPHOTON_H

#include "weapons/GunFrames.h"
#include "weapons/WeaponObject.h"

#include <memory>

class CollisionShape;

// Bay-1 guns whose shots release further shots. Without pictures they fire nothing (the
// reload is still set). The sound is never kept.

// "Photon_Gun": a slow ball that bursts into sparks when it is hit.
class GunPhoton : public WeaponObject {
public:
    static constexpr int COST = 410000;
    static constexpr int MAX_POWER = 40;
    static constexpr int RELOAD = 25;

    GunPhoton(int power, int reserved, SAMPLE* sound, int side, const DATAFILE* frames);
    ~GunPhoton() override;

    void fire(int x, int y, ObjectList& shots, const ObjectList& targets) override;
    WeaponObject* copy() const override;

    float burstSize() const;
    const GunFrames& getFrames() const { return frames; }
    const CollisionShape* getSparkShape() const { return sparkShape.get(); }

private:
    GunFrames frames;
    std::unique_ptr<CollisionShape> sparkShape;
};

#endif
