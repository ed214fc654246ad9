#ifndef ZARN_BENCH_BENCHSCENE_H
#define ZARN_BENCH_BENCHSCENE_H

#include "core/Globals.h"
#include "core/LevelLink.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"

#include <allegro.h>

#include <memory>
#include <string>

namespace bench {

// A level with nothing left to release: the world's own work is all that is measured.
class QuietLevel : public LevelLink {
public:
    bool isInvalid() const override { return false; }
    bool scheduleDone() override { return false; }
    void update(ObjectList&, ObjectList&) override {}
    SpaceObject* makeDrop(int, int, PlayerObject*) override { return nullptr; }
    const std::string& getName() const override { return name; }
    void drawStars(BITMAP*, int, int) override {}

private:
    std::string name = "Bench";
};

// The wide playfield of the busiest levels.
inline void useWidePlayfield()
{
    playfieldWidth = 960;
    playfieldHeight = 480;
}

// A player near the bottom middle of the wide playfield, drawn with the one picture.
inline std::unique_ptr<PlayerObject> makePlayer(BITMAP* picture)
{
    BITMAP* frames[1] = { picture };
    return std::make_unique<PlayerObject>(480, 440, 2,
                                          new PlayerHull(frames, 1, 100, 100, nullptr));
}

} // namespace bench

#endif
