// libFuzzer target over what a level file builds: the input is data/levels/main.lev, served
// from memory (what it includes comes from the source tree's levels). The level is built and
// played for a few hundred passes of the play loop, logic and frame, by an invincible player
// who holds fire and sweeps from edge to edge with the dearest gun of each bay. A level that
// stops the tick or eats the memory fails the run through libFuzzer's -timeout and
// -rss_limit_mb / -malloc_limit_mb; one whose passes take more processor time than their
// ticks would have (with a margin for the sanitizers) aborts: the game would draw less than a
// frame a tick. It reads the game's datafiles from the source tree's data/.
// Most mutations change a number of a key line in place (LevelValueMutator.h), so that the
// file still reads and its numbers reach the limits.

#include "core/GameWorld.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/KeyState.h"
#include "core/MediaHelpers.h"
#include "core/PlayerHull.h"
#include "core/PlayerObject.h"
#include "frontend/BuyMenu.h"
#include "frontend/SaveGame.h"
#include "levels/Level.h"
#include "levels/LevelFile.h"
#include "levels/SpiderBaseTable.h"
#include "core/SafeFiles.h"
#include "tests/fuzz/LevelValueMutator.h"
#include "tests/support/DrawingHost.h"
#include "tests/support/PacedLevel.h"
#include "tests/support/ThreadClock.h"
#include "weapons/WeaponObject.h"

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int PASSES = 300;
// Schedule steps per logic step: the waves of a long level come within the passes.
const int PACE = 4;
const int DIFFICULTY = 5;
const int TURN_MARGIN = 120;
// A tick of the game, and how much slower a pass may run here: the sanitizers and the coverage
// make the game's drawing no slower (the library is not instrumented) and its collisions
// twelve to forty times slower (184 bosses of 181 parts, within the work budget: 11.8 ms a
// tick in the game, up to 500 ms a pass through a second here), and the schedule runs PACE
// times as fast. The game's own levels take about 1.3 ms a pass here; any 25 passes in a row
// (a second of the game) past sixteen ticks a pass fail. It catches a level far past the
// budget, not one a little past it.
const double TICK_MS = 40.0;
const double SANITIZED_TICKS = 16.0;
const int JUDGED_PASSES = 25;

const uint8_t* inputData = nullptr;
size_t inputSize = 0;
SpiderBaseTable* spiderBases = nullptr;

std::FILE* openInput(const std::string& fileName)
{
    // The game's own levels include the shared file of the pak: included files come from the
    // source tree's levels, and from nowhere else.
    if (fileName != "data/levels/main.lev") {
        if (fileName.rfind("data/levels/", 0) != 0 || fileName.find("..") != std::string::npos) {
            return nullptr;
        }
        return openRegularFile(fileName, "rb");
    }
    // fmemopen refuses an empty buffer; /dev/null reads as an empty file.
    if (inputSize == 0) {
        return std::fopen("/dev/null", "rb");
    }
    return fmemopen(const_cast<uint8_t*>(inputData), inputSize, "rb");
}

DATAFILE* loadWithPassword(const char* path)
{
    packfile_password(datafilePassword.c_str());
    DATAFILE* data = load_datafile(path);
    packfile_password(nullptr);
    return data;
}

void armDearest(PlayerObject& player, int bay)
{
    BuyMenu shop;
    shop.buildCatalogue(&player);
    const std::vector<WeaponObject*>& guns = shop.getForSale(bay);
    int dearest = -1;
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        if (guns[i] != nullptr && (dearest < 0 || guns[i]->getCost() > guns[dearest]->getCost())) {
            dearest = i;
        }
    }
    if (dearest < 0) {
        return;
    }
    WeaponObject* gun = guns[static_cast<std::size_t>(dearest)];
    player.setMoney(gun->getCost());
    if (shop.buy(&player, (bay == 0 ? BuyMenu::BUY_BAY0_ID : BuyMenu::BUY_BAY1_ID) + dearest)) {
        gun->upgrade(gun->getMaxPower());
    }
    player.setMoney(0);
}

void setKey(int scancode, bool down)
{
    if (isScancode(scancode)) {
        ::key[scancode] = down ? 1 : 0;
    }
}

// The game would draw less than a frame a tick through a second of such passes: the run
// stops at the pass that shows it, before libFuzzer's time limit would.
void judgeFramesATick(const std::vector<double>& passMs)
{
    const std::size_t last = passMs.size() - 1;
    const std::size_t first = last >= JUDGED_PASSES ? last - JUDGED_PASSES + 1 : 0;
    double second = 0.0;
    for (std::size_t i = first; i <= last; ++i) {
        second += passMs[i];
    }
    if (second > JUDGED_PASSES * TICK_MS * SANITIZED_TICKS) {
        std::fprintf(stderr, "%d passes up to pass %zu took %.0f ms of processor\n", JUDGED_PASSES,
                     last + 1, second);
        std::abort();
    }
}

void play(PlayerObject& pilot, Level& level)
{
    PacedLevel link(level, PACE);
    GameWorld world(false, soundDatafile, &pilot, link, 1);
    DrawingHost host(world);
    if (!world.beginLevel(&pilot)) {
        return;
    }
    tickCounter.store(1);
    int direction = 1;
    std::vector<double> passMs;
    for (int pass = 0; pass < PASSES; ++pass) {
        const int x = pilot.getX();
        if (x < TURN_MARGIN) {
            direction = 1;
        } else if (x > playfieldWidth - TURN_MARGIN) {
            direction = -1;
        }
        setKey(pilot.getKeyShoot(), true);
        setKey(pilot.getKeyRight(), direction > 0);
        setKey(pilot.getKeyLeft(), direction < 0);
        const double start = threadMs();
        const bool ended = world.pass(host);
        passMs.push_back(threadMs() - start);
        judgeFramesATick(passMs);
        if (ended) {
            break;
        }
    }
    for (int scancode : { pilot.getKeyShoot(), pilot.getKeyLeft(), pilot.getKeyRight() }) {
        setKey(scancode, false);
    }
    world.endLevel(host);
}

} // namespace

// The memory bound is on the whole process: the sanitizer's quarantine of freed blocks (256 MB
// by default) would fill most of it, so it is kept small and the bound sees the level's own.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    std::minstd_rand random(seed);
    // A byte mutation now and then, for what the reader makes of broken lines.
    if (random() % 3 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!levelValueMutator::mutateValue(text, random) || text.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::copy(text.begin(), text.end(), data);
    return text.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (chdir(ZARN_SOURCE_DIR) != 0 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::abort();
    }
    set_color_depth(GAME_COLOR_DEPTH);
    initAngleTables();
    initFirePalette();
    graphicsDatafile = loadWithPassword("data/velnor.dat");
    soundDatafile = loadWithPassword("data/sound.dat");
    if (graphicsDatafile == nullptr || soundDatafile == nullptr) {
        std::fprintf(stderr, "no datafiles in %s/data: build the game first\n", ZARN_SOURCE_DIR);
        std::abort();
    }
    spiderBases = new SpiderBaseTable(graphicsDatafile);
    setLevelFileOpener(openInput);
    // The reader and the level report on standard output; thousands of runs would flood the log.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    inputData = data;
    inputSize = size;
    std::srand(1);
    playfieldWidth = 960;
    playfieldHeight = 480;
    difficultySetting = DIFFICULTY;

    std::unique_ptr<PlayerObject> pilot(buildPlayerShip(DIFFICULTY));
    for (PlayerObject::Control control :
         { PlayerObject::CONTROL_LEFT, PlayerObject::CONTROL_RIGHT, PlayerObject::CONTROL_SHOOT }) {
        pilot->setKey(control, PlayerObject::defaultKey(control));
    }
    // Writing the keys leaves the datafile password on.
    packfile_password(nullptr);
    pilot->addGun(makeStartingGun());
    armDearest(*pilot, 0);
    armDearest(*pilot, 1);
    if (PlayerHull* hull = pilot->playerHull()) {
        hull->setInvincible(true);
    }
    pilot->setPosition(playfieldWidth / 2, playfieldHeight - 40);

    Level level("main.lev", pilot.get(), spiderBases);
    if (level.loadError() == 0) {
        play(*pilot, level);
    }
    return 0;
}
