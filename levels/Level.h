#ifndef ZARN_LEVELS_LEVEL_H
#define ZARN_LEVELS_LEVEL_H

// The run-time form of one level: its prototypes (hulls, guns, enemy types) built from the
// level file, the schedule of waves and triggers laid out at construction, and the level step
// that scrolls, releases and fires them while the level is played.

#include "core/LevelLink.h"
#include "core/ObjectList.h"
#include "levels/LevelBudget.h"
#include "levels/LevelWork.h"

#include <allegro.h>

#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

class Character;
class CollisionShape;
class EnemyDef;
class GunDef;
class GunEnemy;
class HullDef;
class HullObject;
class HullWare;
class LevelDef;
class MeteorDef;
class Move;
class PlayerObject;
class SpawnGroup;
class SpiderBaseTable;
class TriggerDef;
class trigger;

// One background star.
struct LevelStar {
    int x = 0;
    int y = 0;
    int grey = 0;
    int speed = 0; // rows per drawing, 2..6
    int size = 1;
};

class Level : public LevelLink {
public:
    static constexpr int STAR_COUNT = 200;
    // The scroll position falls by this much every level step.
    static constexpr int SCROLL_STEP = 2;
    // Waves are released this far before the scroll reaches them and enter this far above.
    static constexpr int RELEASE_LEAD = 1000;
    // Triggers fire this far before their place.
    static constexpr int TRIGGER_LEAD = 100;
    // End tests that answer false once no wave is pending.
    static constexpr int GRACE_STEPS = 60;
    // The whole schedule together, waves of every kind and the ships in them: the per-type
    // caps alone let a few thousand types ask for millions of ships. No real level comes near.
    static constexpr std::size_t MAX_SCHEDULE_WAVES = 10000;
    static constexpr int MAX_SCHEDULE_SHIPS = 20000;

    // Reads the level file; the player (may be null) is read, not kept; the spider-base table
    // is borrowed for the spider waves.
    Level(const std::string& fileName, PlayerObject* player, SpiderBaseTable* spiderBases);
    ~Level() override;

    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Lookups shared by construction and play. The answers are the prototypes themselves.
    GunEnemy* findGun(const std::string& name) const;
    HullObject* findHull(const std::string& name) const;
    HullObject* findHull(const char* name) const;
    DATAFILE* findPictures(const std::string& name, const char* owner) const;

    // The level step and what the play loop and the world view ask.
    void update(ObjectList& objects, ObjectList& meteors) override;
    bool scheduleDone() override;
    SpaceObject* makeWeaponPowerUp(int x, int y) const;
    SpaceObject* makeDrop(int x, int y, PlayerObject* player) override;
    const std::string& getName() const override { return name; }
    bool isInvalid() const override { return invalid; }
    int loadError() const { return loadFailed; }
    // One star field for the whole width: the camera column does not move it. Each drawing
    // also moves the stars down (a null destination only moves them).
    void drawStars(BITMAP* dest, int cameraX, int yOffset) override;
    // One meteor of the type from a copy of the prototype, at a random place just above the
    // playfield; null without a type or a prototype (a missing type or copy is reported).
    static SpaceObject* makeMeteor(const Character* type, const HullObject* prototype, float dx,
                                   float dy);
    Character* findCharacter(const char* name) const;
    int alwaysZero() const { return 0; }

    // Waves and the move factory (the schedule uses them; each answers a new object). Each
    // ship is paid for from the level's budgets: a wave whose ships the memory budget cannot
    // pay for is left without them and the budget is spent; one whose ships would pass the
    // work of a tick where it flies is left without them (a spider wave without the rest of
    // its spiders), for the schedule's line to count.
    SpawnGroup* makeEnemyWave(int x, int y, const Character* type, float countFactor);
    // At most maxShips bosses; `cut` (may be null) is set when some were left out.
    SpawnGroup* makeBossWave(int y, int maxShips = INT_MAX, bool* cut = nullptr);
    SpawnGroup* makeSpiderWave(int x, int y);
    SpawnGroup* makeEmptyWave(int x, int y) const;
    static Move* makeMove(int code, float vx, float vy);
    static float rampValue(float x, int n);

    // Difficulty factor of the schedule and the span it stretches the level to.
    static float difficultyFactor(int difficulty);
    static int scheduleDifficulty(const PlayerObject* player);

    // The state, for the world view and for tests.
    int getPosition() const { return position; }
    int getMeteorFrequency() const { return meteorFrequency; }
    int getSpiderFrequency() const { return spiderFrequency; }
    int getMeteorOn() const { return meteorOn; }
    int getLength() const { return length; }
    int getGraceCounter() const { return graceCounter; }
    const std::vector<trigger*>& getTriggers() const { return triggers; }
    const std::vector<SpawnGroup*>& getWaves() const { return waves; }
    const std::vector<Character*>& getCharacters() const { return characters; }
    const std::vector<Character*>& getEnemyTypes() const { return enemyTypes; }
    const std::vector<Character*>& getBossTypes() const { return bossTypes; }
    const std::vector<Character*>& getSpiderTypes() const { return spiderTypes; }
    const std::vector<Character*>& getMeteorTypes() const { return meteorTypes; }
    const std::vector<GunEnemy*>& getGuns() const { return guns; }
    const std::vector<HullWare*>& getWares() const { return wares; }
    const std::vector<CollisionShape*>& getShapes() const { return shapes; }
    const std::vector<BITMAP*>& getTintedFrames() const { return tintedFrames; }
    const LevelBudget& memoryBudget() const { return budget; }
    const LevelWork& workBudget() const { return work; }
    const std::array<LevelStar, STAR_COUNT>& getStars() const { return stars; }

private:
    // Construction (LevelBuild.cpp).
    void addPowerUpWare(const std::string& wareName, int entry);
    void addBuiltInWares(const PlayerObject* player);
    void addGuns(const std::vector<GunDef*>& records);
    void addHullWares(const std::vector<HullDef*>& records);
    // The ware's hull of that name, or null, without findHull's warning.
    HullObject* hullNamed(const std::string& name) const;
    // Null when the record's pictures are missing or the budget cannot pay for the hull.
    HullObject* buildHull(const HullDef& record, const std::string& reportName, int& x, int& y);
    void linkShotHulls(const std::vector<GunDef*>& records);
    void addTriggers(const std::vector<TriggerDef*>& records);
    // Enemy, boss and spider records make the same kind of type, kept in characters and in
    // the list of its kind.
    void addShipTypes(const std::vector<EnemyDef*>& records, std::vector<Character*>& kindList);
    void addEnemyTypes(const std::vector<EnemyDef*>& records);
    void addBossTypes(const std::vector<EnemyDef*>& records);
    void addSpiderTypes(const std::vector<EnemyDef*>& records);
    void addMeteorTypes(const std::vector<MeteorDef*>& records);
    void applyLevelDefs(const std::vector<LevelDef*>& records);
    // A new star at a random column, on a random row or on the top row.
    static void placeStar(LevelStar& star, bool anyRow);

    // The schedule (Schedule.cpp).
    void buildSchedule(const PlayerObject* player);
    // The span the schedule lays the level out over at that difficulty.
    int scheduleSpan(int difficulty) const;
    void addScheduleTrigger(int kind, unsigned char firstByte, int span, int depthDivisor);
    bool scheduleFull(int ships) const;
    void addWave(SpawnGroup* wave, int& ships);
    // One boss of the type with its guns, in bytes and in work.
    long long bossCost(const Character& type, const HullObject& prototype) const;
    LevelWork::Load bossLoad(const Character& type, const HullObject& prototype) const;
    // The meteors' fastest shower: the least frequency the level or its triggers give.
    int densestMeteorFrequency() const;
    // The one line of what the work budget left out of the schedule.
    void sayWorkCut() const;

    // The level step (LevelStep.cpp).
    void releaseWaves(ObjectList& objects);
    void fireTriggers(ObjectList& objects);
    void fireTrigger(const trigger& event, ObjectList& objects);
    void rollMeteor(ObjectList& meteors);

    // A file that ends with no level record is invalid; one that could not be read failed.
    // Any other fault leaves only the faulty piece out.
    bool invalid = false;
    int loadFailed = 0;
    int position = 0;
    int meteorFrequency = 0;
    std::vector<trigger*> triggers;
    std::vector<SpawnGroup*> waves;
    // A level without a level record keeps these.
    int meteorOn = 0;
    int spiderFrequency = 0;
    int length = 0;
    int graceCounter = 0;
    std::string name;
    std::vector<Character*> characters;
    std::vector<GunEnemy*> guns;
    std::vector<Character*> enemyTypes;
    std::vector<Character*> spiderTypes;
    std::vector<Character*> meteorTypes;
    std::vector<Character*> bossTypes;
    std::vector<HullWare*> wares;
    std::vector<CollisionShape*> shapes;
    std::vector<BITMAP*> tintedFrames;
    // What the level's own guns and hulls, then its schedule's ships, may still take.
    LevelBudget budget;
    // What its ships, shots and meteors may cost a tick, and what the schedule left out for it.
    LevelWork work;
    struct WorkCut {
        int waves = 0;
        int bosses = 0;
        std::string first;
    };
    WorkCut workCut;
    bool waveLeftOut = false;
    SpiderBaseTable* spiderBases = nullptr;
    std::array<LevelStar, STAR_COUNT> stars;
};

#endif
