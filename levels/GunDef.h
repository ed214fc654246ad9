#ifndef ZARN_LEVELS_GUNDEF_H
#define ZARN_LEVELS_GUNDEF_H

#include <string>
#include <vector>

#include "levels/LevelRecord.h"
#include "levels/TextHelpers.h"

// A location block inside a gun block: one fire point and its shot speeds.
class LocationDef : public LevelRecord {
public:
    // The gun's name is for the messages.
    LocationDef(const LineList& block, const std::string& gunName);

    float getDX() const { return dx; }
    float getDY() const { return dy; }
    float getSpeed() const { return speed; }
    const std::vector<int>& getAngles() const { return angles; }
    const std::vector<int>& getLoc() const { return loc; }

    void print() const;

private:
    float dx = 0.0f;
    float dy = 0.0f;
    float speed = 0.0f;
    std::vector<int> angles;
    std::vector<int> loc;
};

// A gun block of a level file with its fire locations.
class GunDef : public LevelRecord {
public:
    static constexpr int REGULAR = 0;
    static constexpr int FIND = 1;
    static constexpr int DIE_RING = 2;
    static constexpr int DIE_SPLIT = 3;
    static constexpr int BEAM = 4;
    // A death ring sends one shot every 5 degrees, whatever its fire points.
    static constexpr int DIE_RING_SHOTS = 72;

    explicit GunDef(const LineList& block);
    ~GunDef();

    GunDef(const GunDef&) = delete;
    GunDef& operator=(const GunDef&) = delete;

    const std::string& getName() const { return name; }
    const std::string& getHull() const { return hull; }
    int getType() const { return type; }
    int getShotCounter() const { return shotCounter; }
    int getTear() const { return tear; }
    int getTearCounter() const { return tearCounter; }
    bool isFriendly() const { return friendly != 0; }
    int getStart() const { return start; }
    float getStrength() const { return strength; }
    // No key sets the ring values of a DIE_RING gun: they read as 0.
    float getRingX() const { return ringX; }
    float getRingY() const { return ringY; }
    const std::vector<LocationDef*>& getLocations() const { return locations; }
    // The fire points the locations ask for, before any is left out.
    long long firePointCount() const;
    // Shots of one volley (or one death), fire points counted up to `maxFirePoints`.
    long long shotsPerVolley(long long maxFirePoints) const;
    // Set by the reader's check of shots that breed shots: the gun fires nothing.
    void refuseShots() { shotsRefused = true; }
    bool areShotsRefused() const { return shotsRefused; }

    void print() const;

private:
    std::string name;
    std::string hull;
    int type = REGULAR;
    int shotCounter = 1;
    int tear = 0;
    int tearCounter = 0;
    int friendly = 0;
    int start = 0;
    float strength = 1.0f;
    float ringX = 0.0f;
    float ringY = 0.0f;
    std::vector<LocationDef*> locations;
    bool shotsRefused = false;
};

#endif
