#ifndef ZARN_TESTS_WEAPONS_TESTOBJECTS_H
#define ZARN_TESTS_WEAPONS_TESTOBJECTS_H

// Small stand-ins shared by the object-model tests.

#include "core/CollisionShape.h"
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/SpaceObject.h"
#include "weapons/WeaponObject.h"

#include <allegro.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace testobjects {

// The game's playfield of 960 x 480 for as long as it lives; what was set before comes back.
class PlayfieldSize {
public:
    PlayfieldSize() : savedWidth(playfieldWidth), savedHeight(playfieldHeight)
    {
        playfieldWidth = 960;
        playfieldHeight = 480;
    }
    ~PlayfieldSize()
    {
        playfieldWidth = savedWidth;
        playfieldHeight = savedHeight;
    }
    PlayfieldSize(const PlayfieldSize&) = delete;
    PlayfieldSize& operator=(const PlayfieldSize&) = delete;

private:
    int savedWidth;
    int savedHeight;
};

struct BitmapDeleter {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

inline BitmapPtr makeCanvas(int w, int h, int colour = 0)
{
    BitmapPtr canvas(create_bitmap_ex(16, w, h));
    clear_to_color(canvas.get(), colour);
    return canvas;
}

// One box from (0, 0) to (w, h) with its centre pixel at (cx, cy).
inline std::unique_ptr<CollisionShape> boxShape(int w, int h, int cx, int cy)
{
    auto shape = std::make_unique<CollisionShape>();
    shape->setCenterX(cx);
    shape->setCenterY(cy);
    shape->addBox(new CollisionBox(0, 0, w, h));
    shape->computeBounds();
    return shape;
}

inline HullObject* plainHull(float life, float strength = 1.0f,
                             const CollisionShape* shape = nullptr, bool translucent = false)
{
    return new HullObject(nullptr, life, strength, 5, translucent, shape, nullptr);
}

// A nameless gun (so it never touches the configuration) that counts its calls; its fire
// sets the reload counter to `reload`.
class CountingGun : public WeaponObject {
public:
    explicit CountingGun(int reload = 0, bool friendly = false, bool* deleted = nullptr)
        : WeaponObject(1, "", 0, 1, 1, 1, 0), reload(reload), friendly(friendly), deleted(deleted)
    {}
    ~CountingGun() override
    {
        if (deleted != nullptr) {
            *deleted = true;
        }
    }

    void fire(int x, int y, ObjectList& shots, const ObjectList& /*targets*/) override
    {
        ++fires;
        lastX = x;
        lastY = y;
        lastList = &shots;
        reloadCounter = reload;
    }
    void idle(int x, int y, ObjectList& shots, const ObjectList& targets) override
    {
        ++idles;
        lastList = &shots;
        WeaponObject::idle(x, y, shots, targets);
    }
    void onDestroyed(int, int, ObjectList&, ObjectList&, const ObjectList&) override { ++deaths; }
    bool isFriendly() const override { return friendly; }
    void draw(BITMAP*, int, int) override {}

    int reload;
    bool friendly;
    bool* deleted;
    int fires = 0;
    int idles = 0;
    int deaths = 0;
    int lastX = 0;
    int lastY = 0;
    const ObjectList* lastList = nullptr;
};

class PowerUpStub : public SpaceObject {
public:
    PowerUpStub() : SpaceObject(0, 0, 0, 0, plainHull(1.0f), nullptr, 1, 1) {}
    bool isPowerUp() const override { return true; }
};

class CollectorStub : public SpaceObject {
public:
    CollectorStub() : SpaceObject(0, 0, 0, 0, plainHull(1.0f), nullptr, 1, 2) {}
    bool canCollect() const override { return true; }
};

// Points the configuration at a fresh temporary file for the test's lifetime.
class TempConfig {
public:
    TempConfig()
    {
        char name[] = "/tmp/zarn-cfg-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path = name;
        openConfig(path);
    }
    ~TempConfig()
    {
        flushConfig();
        std::remove(path.c_str());
        // Later writes go nowhere.
        openConfig("");
    }
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    std::string readFile() const
    {
        flushConfig();
        return readUnflushed();
    }

    // The file as the game last wrote it.
    std::string readUnflushed() const
    {
        std::string text;
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            char buffer[256];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                text.append(buffer, n);
            }
            std::fclose(file);
        }
        return text;
    }

    std::string path;
};

} // namespace testobjects

#endif
