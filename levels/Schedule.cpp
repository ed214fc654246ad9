/*
 * Lays out a level's waves and triggers before it runs. buildSchedule spreads each enemy type's
 * waves over a span that grows with difficulty, adds spider waves at random depths, then one boss
 * wave beyond the span, and scatters power-up, meteor and health triggers. Each ship is priced
 * twice before it is built: against LevelWork, the time a tick where waves meet, and against
 * LevelBudget, the memory. A wave or boss refused by either is left out, and the cuts are reported
 * through levelMessage.
 */
#include "core/SpaceObject.h"
#include "levels/Level.h"

#include "core/CollisionShape.h"
#include "core/EnemyGeneric.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullObject.h"
#include "core/Move.h"
#include "core/PlayerObject.h"
#include "core/SpawnGroup.h"
#include "levels/Character.h"
#include "levels/LevelBounds.h"
#include "levels/MoveFactory.h"
#include "levels/LevelBudget.h"
#include "levels/SpiderBaseTable.h"
#include "levels/TextHelpers.h"
#include "levels/Trigger.h"
#include "weapons/enemy/GunEnemy.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

const int NO_PLAYER_DIFFICULTY = 3;
const int MAX_DIFFICULTY = 5;
const int SPAN_PER_DIFFICULTY = 250;
// Waves and triggers keep this far from the left edge (and the spiders' bases from the right).
const int EDGE_MARGIN = 100;
const int SPIDER_STEP = 100;
const int BOSS_DEPTH_BEYOND_SPAN = 600;
const int POWER_UP_SPACING = 1500;
const int POWER_UP_DEPTH_DIVISOR = 5000;
const int HEALTH_DEPTH_DIVISOR = 2000;
const int BOSS_SPEED = 5;
const int SPIDER_BASE_PLANE = 2;
const int MAX_WAVES_PER_TYPE = 1000;
const int MAX_BOSSES_PER_TYPE = 1000;
// The schedule's own meteor showers, for a level without a frequency of its own.
const int LEAST_SHOWER_FREQUENCY = 5;
const int SHOWER_FREQUENCIES = 50;

// One member place of a formation and the move code it flies by.
struct Place {
    int x;
    int y;
    int code;
};

// w and h are the prototype's size. Example: formation 2 at (100, -500) with w 40 and h 30 gives
// (100, -500), (180, -500), (140, -470), (100, -440) and (180, -440).
void formationPlaces(int formation, int x, int y, int w, int h, int code,
                     std::vector<Place>& places)
{
    auto add = [&](int px, int py) { places.push_back({ px, py, code }); };
    switch (formation) {
    case 0:
        add(x, y);
        add(x + w, y);
        break;
    case 1:
        add(x, y);
        add(x + w, y);
        add(x + 2 * w, y);
        break;
    case 2:
        add(x, y);
        add(x + 2 * w, y);
        add(x + w, y + h);
        add(x, y + 2 * h);
        add(x + 2 * w, y + 2 * h);
        break;
    case 3:
        for (int i = 0; i < 5; ++i) {
            add(x + i * w, y);
        }
        break;
    case 4:
        for (int i = 0; i < 3; ++i) {
            // Formations 4 and 5 stack upward, toward more negative y.
            add(x, y - i * h);
        }
        break;
    case 5:
        for (int i = 0; i < 5; ++i) {
            add(x, y - i * h);
        }
        break;
    case 6:
        // Five places at 230, 250, 270, 290 and 310 through cosDeg and negSinDeg, spread by w
        // across and h down.
        for (int angle = 230; angle <= 310; angle += 20) {
            add(static_cast<int>(x + cosDeg(angle) * w),
                static_cast<int>(y + negSinDeg(angle) * h));
        }
        break;
    case 7:
        add(x, y);
        add(x + 2 * w, y);
        add(x + w, y + h);
        break;
    case 8:
        add(x, y);
        add(x + 2 * w, y);
        add(x, y + h);
        add(x + 2 * w, y + h);
        break;
    case 9:
        for (int i = 0; i < 4; ++i) {
            // Eight places in two columns whose codes replace the wave's own: MOVE_SWING_LEFT on
            // the left, MOVE_SWING_RIGHT on the right.
            places.push_back({ x, y + i * h, MOVE_SWING_LEFT });
            places.push_back({ x + w, y + i * h, MOVE_SWING_RIGHT });
        }
        break;
    default:
        add(x, y);
        break;
    }
}

template <typename T>
const T& pickOne(const std::vector<T>& list)
{
    // The list must not be empty; every caller here checks that first.
    return list[static_cast<std::size_t>(randomInt(static_cast<int>(list.size())))];
}

} // namespace

float Level::difficultyFactor(int difficulty)
{
    switch (difficulty) {
    case 1:
        return 0.5f;
    case 2:
        return 0.75f;
    case 3:
        return 1.0f;
    case 4:
        return 1.25f;
    case 5:
        return 1.5f;
    // Any other difficulty, 0 or below included, gets the factor of 3.
    default:
        return 1.0f;
    }
}

int Level::scheduleDifficulty(const PlayerObject* player)
{
    const int difficulty = player != nullptr ? player->difficulty : NO_PLAYER_DIFFICULTY;
    // Only capped above: a difficulty below 1 passes on to scheduleSpan and difficultyFactor.
    return std::min(difficulty, MAX_DIFFICULTY);
}

int Level::scheduleSpan(int difficulty) const
{
    // A level file asking for more than an hour gets that much, so its waves and triggers stay
    // countable.
    const long long wideSpan =
        static_cast<long long>(length) + static_cast<long long>(SPAN_PER_DIFFICULTY) * difficulty;
    if (wideSpan > levelBounds::MAX_SPAN) {
        levelMessage("*WARNING* Level " + name + " spans " + std::to_string(wideSpan)
                     + " at difficulty " + std::to_string(difficulty) + ": laid out over "
                     + std::to_string(levelBounds::MAX_SPAN));
        return levelBounds::MAX_SPAN;
    }
    // A short level (a negative length) at a low difficulty: its waves still need room.
    if (wideSpan < 1) {
        levelMessage("*WARNING* Level " + name + " spans " + std::to_string(wideSpan)
                     + " at difficulty " + std::to_string(difficulty) + ": laid out over "
                     + std::to_string(levelBounds::MIN_SPAN));
        return levelBounds::MIN_SPAN;
    }
    return static_cast<int>(wideSpan);
}

void Level::buildSchedule(const PlayerObject* player)
{
    const int difficulty = scheduleDifficulty(player);
    const float factor = difficultyFactor(difficulty);
    const int span = scheduleSpan(difficulty);
    int ships = 0;
    // Read before any wave is made, to tell a budget the hulls and guns already took from one this
    // schedule spends.
    const bool budgetSpentBefore = budget.spent();
    // Where the budget ran out: the waves of an enemy type, the spiders or the bosses.
    std::string cutAt;
    const auto full = [&]() { return scheduleFull(ships) || budget.spent(); };
    // Keeps only the first part after which the budget is found spent.
    const auto noteCut = [&](const std::string& part) {
        if (cutAt.empty() && budget.spent()) {
            cutAt = part;
        }
    };
    // waveLeftOut is set by makeEnemyWave and makeSpiderWave when LevelWork refused the wave.
    const auto noteWorkCut = [&](const std::string& wave) {
        if (waveLeftOut) {
            ++workCut.waves;
            if (workCut.first.empty()) {
                workCut.first = wave;
            }
        }
    };

    for (const Character* type : enemyTypes) {
        if (full()) {
            break;
        }
        if (type->getHullName().empty()) {
            continue;
        }
        const float wanted = type->getNumber() * factor;
        if (wanted > MAX_WAVES_PER_TYPE) {
            levelMessage("*WARNING* Enemy " + type->getName() + " asks for more than "
                         + std::to_string(MAX_WAVES_PER_TYPE)
                         + " waves: " + std::to_string(MAX_WAVES_PER_TYPE) + " are made");
        }
        // Compared before the cast: a hugely negative number times the factor is out of
        // int's range.
        const int count = wanted >= MAX_WAVES_PER_TYPE ? MAX_WAVES_PER_TYPE
                          : wanted < 1.0f              ? 1
                                                       : static_cast<int>(wanted);
        // Wave k lies within the k-th slice, offset by slice / 2. Example: span 10000 and 4 waves
        // give slice 2500; k = 0 with r = 1000 puts the wave at 1250 - 3500 = -2250.
        const int slice = span / count;
        for (int k = 0; k < count && !full(); ++k) {
            const int x = randomInt(playfieldWidth - EDGE_MARGIN) + EDGE_MARGIN;
            const int r = randomInt(slice);
            const int y = slice / 2 - (r + (k + 1) * slice);
            addWave(makeEnemyWave(x, y, type, factor), ships);
            noteCut("the waves of enemy " + type->getName() + " from wave " + std::to_string(k + 1)
                    + " on");
            noteWorkCut("wave " + std::to_string(k + 1) + " of enemy " + type->getName());
        }
    }

    if (spiderFrequency > 0) {
        for (int depth = SPIDER_STEP; depth < span && !full(); depth += SPIDER_STEP) {
            // Each SPIDER_STEP of depth rolls once; a larger spiderFrequency makes spiders rarer.
            if (randomInt(spiderFrequency) == randomInt(spiderFrequency)) {
                const int r = randomInt(30);
                const int x = randomInt(playfieldWidth - EDGE_MARGIN);
                addWave(makeSpiderWave(x, 10 - (r + depth)), ships);
                noteCut("the spiders from depth " + std::to_string(depth) + " on");
                noteWorkCut("the spiders at depth " + std::to_string(depth));
            }
        }
    }

    // The boss wave is always made, with the ships the budget has left.
    bool bossesCut = false;
    // Pushed directly, not through addWave; it gets the ships the count limit leaves,
    // MAX_SCHEDULE_SHIPS minus ships.
    waves.push_back(makeBossWave(-(span + BOSS_DEPTH_BEYOND_SPAN),
                                 std::max(0, MAX_SCHEDULE_SHIPS - ships), &bossesCut));
    noteCut("some of the bosses");
    sayWorkCut();
    // One message at most: a budget spent before scheduling wins, then one spent during it, then
    // the count limits.
    if (budgetSpentBefore) {
        levelMessage("*WARNING* The guns and hulls of level " + name + " took its "
                     + std::to_string(LevelBudget::MAX_BYTES >> 20)
                     + " MB: its schedule is left out");
    } else if (budget.spent()) {
        levelMessage("*WARNING* The ships of level " + name + " would take more than "
                     + std::to_string(LevelBudget::MAX_BYTES >> 20) + " MB: " + cutAt
                     + " and the rest of its schedule are left out");
    } else if (scheduleFull(ships) || bossesCut) {
        levelMessage("*WARNING* Level " + name + " asks for more than "
                     + std::to_string(MAX_SCHEDULE_WAVES) + " waves or "
                     + std::to_string(MAX_SCHEDULE_SHIPS)
                     + " ships: the rest of its schedule is left out");
    }

    // Example: span 10000 gives 6 plus randomInt(3) power-up triggers.
    const int powerUps = span / POWER_UP_SPACING + randomInt(3);
    for (int i = 0; i < powerUps; ++i) {
        addScheduleTrigger(TRIGGER_POWER_UP, 0, span, POWER_UP_DEPTH_DIVISOR);
    }

    // Only a level without its own frequency gets random showers and calms; where they fall along
    // the level decides which is in force.
    if (meteorOn == 0) {
        const int showers = randomInt(5);
        for (int i = 0; i < showers; ++i) {
            const unsigned char frequency =
                static_cast<unsigned char>(randomInt(SHOWER_FREQUENCIES) + LEAST_SHOWER_FREQUENCY);
            addScheduleTrigger(TRIGGER_METEOR_ON, frequency, span, POWER_UP_DEPTH_DIVISOR);
        }
        const int calms = randomInt(5);
        for (int i = 0; i < calms; ++i) {
            addScheduleTrigger(TRIGGER_METEOR_OFF, 0, span, POWER_UP_DEPTH_DIVISOR);
        }
    }
    // The level starts at its own frequency; triggers change it as they fire.
    meteorFrequency = meteorOn;

    // The bound is drawn again on each pass, so the number of health triggers is not one draw.
    for (int i = 0; i < randomInt(3); ++i) {
        addScheduleTrigger(TRIGGER_HEALTH, 0, span, HEALTH_DEPTH_DIVISOR);
    }
}

void Level::addWave(SpawnGroup* wave, int& ships)
{
    waves.push_back(wave);
    ships += wave->size();
}

void Level::addScheduleTrigger(int kind, unsigned char firstByte, int span, int depthDivisor)
{
    // Depth lies between span / depthDivisor and span. Example: span 10000 with divisor 2000 gives
    // 5 + randomInt(9995).
    const int shallowest = span / depthDivisor;
    const int y = -(randomInt(span - shallowest) + shallowest);
    const int x = randomInt(playfieldWidth - EDGE_MARGIN) + EDGE_MARGIN;
    triggers.push_back(new trigger({ firstByte, 0 }, kind, x, y));
}

SpawnGroup* Level::makeEnemyWave(int x, int y, const Character* type, float /*countFactor*/)
{
    // Reset first, so a wave left out for another reason is not counted as a work cut.
    waveLeftOut = false;
    SpawnGroup* group = new SpawnGroup(y);
    const std::vector<std::string>& gunNames = type->getGunNames();
    const std::string gunName = gunNames.empty() ? std::string() : pickOne(gunNames);
    // The draws come in a fixed order, gun name, move code, formation, then speeds; a type without
    // moves or formations returns an empty group.
    if (type->getMoves().empty()) {
        return group;
    }
    const int code = pickOne(type->getMoves());
    if (type->getFormations().empty()) {
        return group;
    }
    const int formation = pickOne(type->getFormations());
    // Example: a vx draw of 1000 gives 0, and a vy draw of 300 gives 4.
    const float vx = randomInt(2000) / 200.0f - 5.0f;
    const float vy = randomInt(1300) / 300.0f + 3.0f;

    const HullObject* prototype = findHull(type->getHullName());
    const GunEnemy* gun = findGun(gunName);
    if (prototype == nullptr) {
        return group;
    }
    std::vector<Place> places;
    formationPlaces(formation, x, y, prototype->getWidth(), prototype->getHeight(), code, places);
    const long long count = static_cast<long long>(places.size());
    // Depth is -y; the whole formation is priced as one wave of count ships, then memory is
    // checked, and nothing is built unless both accept.
    if (!work.take(-static_cast<long long>(y), LevelWork::shipLoad(prototype, gun), count)) {
        waveLeftOut = true;
        return group;
    }
    if (!budget.take(count * LevelBudget::shipCost(prototype, gun))) {
        return group;
    }
    for (const Place& place : places) {
        Move* move = makeMove(place.code, vx, vy);
        WeaponObject* gunCopy = gun != nullptr ? gun->copy() : nullptr;
        HullObject* hull = prototype->copy();
        // Each member gets its own copies of hull and gun, and the group passed to EnemyGeneric.
        new EnemyGeneric(place.x, place.y, hull, gunCopy, move, group);
    }
    return group;
}

bool Level::scheduleFull(int ships) const
{
    return waves.size() >= MAX_SCHEDULE_WAVES || ships >= MAX_SCHEDULE_SHIPS;
}

SpawnGroup* Level::makeBossWave(int y, int maxShips, bool* cut)
{
    SpawnGroup* group = new SpawnGroup(y);
    for (const Character* type : bossTypes) {
        if (type->getNumber() > MAX_BOSSES_PER_TYPE) {
            levelMessage("*WARNING* Boss " + type->getName() + " asks for more than "
                         + std::to_string(MAX_BOSSES_PER_TYPE)
                         + " bosses: " + std::to_string(MAX_BOSSES_PER_TYPE) + " are made");
        }
        const int count = std::min(type->getNumber(), MAX_BOSSES_PER_TYPE);
        for (int i = 0; i < count; ++i) {
            // Past the ships the limit leaves, this type stops and cut is set; later types still
            // come to this check.
            if (group->size() >= maxShips) {
                if (cut != nullptr) {
                    *cut = true;
                }
                break;
            }
            const HullObject* prototype = findHull(type->getHullName());
            if (prototype == nullptr) {
                continue;
            }
            // A boss too dear where the bosses meet is left out; a cheaper type may still come.
            if (!work.take(-static_cast<long long>(y), bossLoad(*type, *prototype))) {
                // Counted for sayWorkCut; the type's next boss is still tried.
                ++workCut.bosses;
                continue;
            }
            // A spent memory budget ends the whole boss wave at once.
            if (!budget.take(bossCost(*type, *prototype))) {
                if (cut != nullptr) {
                    *cut = true;
                }
                return group;
            }
            HullObject* hull = prototype->copy();
            Move* move = makeMove(MOVE_FIND, BOSS_SPEED, BOSS_SPEED);
            const int x = randomInt(playfieldWidth);
            EnemyGeneric* boss = new EnemyGeneric(x, y, hull, nullptr, move, group);
            for (const std::string& gunName : type->getGunNames()) {
                const GunEnemy* gun = findGun(gunName);
                if (gun != nullptr) {
                    boss->addGun(gun->copy());
                }
            }
        }
    }
    return group;
}

LevelWork::Load Level::bossLoad(const Character& type, const HullObject& prototype) const
{
    LevelWork::Load load = LevelWork::shipLoad(&prototype, nullptr);
    for (const std::string& gunName : type.getGunNames()) {
        // Guns are matched by name, first match only; a name without a gun adds nothing here.
        for (const GunEnemy* gun : guns) {
            if (gun->getNameString() == gunName) {
                load.add(LevelWork::gunLoad(*gun));
                break;
            }
        }
    }
    return load;
}

long long Level::bossCost(const Character& type, const HullObject& prototype) const
{
    long long cost = LevelBudget::shipCost(&prototype, nullptr);
    for (const std::string& gunName : type.getGunNames()) {
        // The lookup's warning comes when the boss is armed.
        for (const GunEnemy* gun : guns) {
            if (gun->getNameString() == gunName) {
                cost += LevelBudget::gunCost(*gun);
                break;
            }
        }
    }
    return cost;
}

SpawnGroup* Level::makeSpiderWave(int x, int y)
{
    waveLeftOut = false;
    SpawnGroup* group = new SpawnGroup(y);
    // Without spider types or bases the wave stays empty but is still added.
    if (spiderTypes.empty() || spiderBases == nullptr || spiderBases->count() == 0) {
        return group;
    }
    const int index = randomInt(spiderBases->count());
    BITMAP* picture = (*spiderBases->bitmaps())[static_cast<std::size_t>(index)];
    const CollisionShape* shape = (*spiderBases->shapes())[static_cast<std::size_t>(index)];
    if (picture == nullptr) {
        return group;
    }
    const int width = picture->w;
    const int height = picture->h;
    // standingX adjusts x for the chosen base's index and width.
    x = SpiderBaseTable::standingX(index, width, x);
    const float speed = randomInt(10) / 10.0f + 2.5f;

    // Held here until the ShipObject takes it; each refusal below deletes it.
    HullObject* baseHull =
        new HullObject(picture, 1.0f, 1.0f, SPIDER_BASE_PLANE, true, shape, nullptr);
    const long long depth = -static_cast<long long>(y);
    if (!work.take(depth, LevelWork::shipLoad(baseHull, nullptr))) {
        delete baseHull;
        waveLeftOut = true;
        return group;
    }
    if (!budget.take(LevelBudget::SHIP_BYTES + LevelBudget::PART_BYTES)) {
        delete baseHull;
        return group;
    }
    new ShipObject(x, y, 0, baseHull, group, new Move(0.0f, speed), SIDE_LEVEL);

    // Each try picks a point in the base's box around (x, y) and keeps it only inside the base's
    // shape, so a base without a shape carries no spiders; the bound is drawn again each pass.
    for (int t = 0; t < randomInt(20) + 8; ++t) {
        const int px = randomInt(width) + x - width / 2;
        const int py = randomInt(height) + y - height / 2;
        if (shape == nullptr || !shape->containsPoint(x, y, px, py)) {
            continue;
        }
        const Character* type = pickOne(spiderTypes);
        WeaponObject* gun = nullptr;
        if (!type->getGunNames().empty()) {
            const GunEnemy* found = findGun(pickOne(type->getGunNames()));
            gun = found != nullptr ? found->copy() : nullptr;
        }
        Move* move = type->getMoves().empty() ? new Move(0.0f, speed)
                                              : makeMove(pickOne(type->getMoves()), 0.0f, speed);
        const HullObject* prototype = findHull(type->getHullName());
        // With no prototype, worked is false and budget.take is skipped.
        const bool worked =
            prototype != nullptr && work.take(depth, LevelWork::shipLoad(prototype, gun));
        if (!worked || !budget.take(LevelBudget::shipCost(prototype, gun))) {
            delete gun;
            delete move;
            // Past either budget the wave takes no more spiders.
            if (prototype != nullptr) {
                // Only a LevelWork refusal marks the wave as cut by work.
                waveLeftOut = !worked;
                break;
            }
            // A type without a hull just loses this try.
            continue;
        }
        new EnemyGeneric(px, py, prototype->copy(), gun, move, group);
    }
    return group;
}

int Level::densestMeteorFrequency() const
{
    // Without a frequency of its own the level's showers are the schedule's.
    int least = meteorOn > 0 ? meteorOn : meteorOn == 0 ? LEAST_SHOWER_FREQUENCY : INT_MAX;
    for (const trigger* event : triggers) {
        if (event->getKind() == TRIGGER_METEOR_ON && !event->getData().empty()) {
            const int frequency = triggerByteValue(event->getData()[0]);
            if (frequency > 0) {
                least = std::min(least, frequency);
            }
        }
    }
    return least;
}

void Level::sayWorkCut() const
{
    if (workCut.waves == 0 && workCut.bosses == 0) {
        return;
    }
    std::string leftOut;
    if (workCut.waves > 0) {
        // Example: "3 waves (the first wave 2 of enemy NAME) and 1 bosses".
        leftOut = std::to_string(workCut.waves) + " waves (the first " + workCut.first + ")";
    }
    if (workCut.bosses > 0) {
        leftOut += (leftOut.empty() ? "" : " and ") + std::to_string(workCut.bosses) + " bosses";
    }
    // MAX_WORK / 1000000 prints 20, the milliseconds in half a tick of 40000000 ns.
    levelMessage("*WARNING* The ships of level " + name + " would take more than "
                 + std::to_string(LevelWork::MAX_WORK / 1000000)
                 + " ms a tick where they meet: " + leftOut + " are left out");
}

SpawnGroup* Level::makeEmptyWave(int /*x*/, int y) const
{
    return new SpawnGroup(y);
}

Move* Level::makeMove(int code, float vx, float vy)
{
    return makeMoveByCode(code, vx, vy);
}

float Level::rampValue(float x, int n)
{
    // Example: x 2 and n 2 give 2 * 4 * 4 * 0.25 = 8.
    return x * (x + n) * (x + n) * 0.25f;
}
