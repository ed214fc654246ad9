#ifndef ZARN_TESTS_WEAPONS_GUNTESTSUPPORT_H
#define ZARN_TESTS_WEAPONS_GUNTESTSUPPORT_H

// Stand-ins for the player-gun tests: frame lists shaped like the graphics datafile's nested
// entries, enemies to aim at, and a driver that works a gun the way the player's update does.

#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "tests/weapons/TestObjects.h"
#include "weapons/WeaponObject.h"

#include <allegro.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace gunsupport {

// A nested datafile of `count` pictures w x h: a filled circle on magenta, so every picture
// has a shape.
class FakeFrames {
public:
    FakeFrames(int count, int w, int h)
    {
        for (int i = 0; i < count; ++i) {
            testobjects::BitmapPtr picture = testobjects::makeCanvas(w, h, makecol(255, 0, 255));
            circlefill(picture.get(), w / 2, h / 2, std::max(1, std::min(w, h) / 2 - i % 2),
                       makecol(200, 200, 40 + i));
            entries.push_back(DATAFILE{ picture.get(), DAT_BITMAP, 0, nullptr });
            pictures.push_back(std::move(picture));
        }
        entries.push_back(DATAFILE{ nullptr, DAT_END, 0, nullptr });
    }

    const DATAFILE* data() const { return entries.data(); }
    BITMAP* picture(int i) const { return pictures[static_cast<size_t>(i)].get(); }

private:
    std::vector<testobjects::BitmapPtr> pictures;
    std::vector<DATAFILE> entries;
};

// An enemy ship stand-in: side 1, collision mask 1, a plain hull.
inline SpaceObject* makeEnemy(int x, int y, float dx = 0.0f, float dy = 0.0f, int side = 1)
{
    return new SpaceObject(x, y, dx, dy, testobjects::plainHull(10.0f), nullptr, 1, side);
}

// Owns what it holds; the world would own the shots and the enemies.
struct OwnedList {
    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { clear(); }

    void clear()
    {
        for (SpaceObject* object : list) {
            delete object;
        }
        list.clear();
    }
    size_t size() const { return list.size(); }
    SpaceObject* operator[](size_t i) const { return list[i]; }

    ObjectList list;
};

// One tick as the player's update drives a selected gun with the trigger held (or not).
inline void tick(WeaponObject& gun, bool held, OwnedList& shots, const ObjectList& targets,
                 int x = 300, int y = 400)
{
    if (held && gun.getReloadCounter() < 1) {
        gun.fire(x, y, shots.list, targets);
    } else {
        gun.idle(x, y, shots.list, targets);
    }
}

// The ticks, counted from 0, in which the gun fired while held for `ticks` ticks.
inline std::vector<int> fireTicks(WeaponObject& gun, int ticks)
{
    OwnedList shots;
    const ObjectList targets;
    std::vector<int> fired;
    for (int t = 0; t < ticks; ++t) {
        if (gun.getReloadCounter() < 1) {
            fired.push_back(t);
        }
        tick(gun, true, shots, targets);
        shots.clear();
    }
    return fired;
}

} // namespace gunsupport

#endif
