#ifndef ZARN_LEVELS_LEVELFILE_H
#define ZARN_LEVELS_LEVELFILE_H

#include <cstddef>
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "levels/TextHelpers.h"

class HullDef;
class GunDef;
class LevelDef;
class EnemyDef;
class MeteorDef;
class TriggerDef;

// Opens a file the level reader asks for by name, for reading; null when it cannot be read.
using LevelFileOpener = std::FILE* (*)(const std::string& fileName);

// Where the reader's files come from: regular files on disk unless told otherwise (the fuzzer
// serves its files from memory). Null restores the disk.
void setLevelFileOpener(LevelFileOpener opener);

// One level file read from data/levels with everything it includes, its records checked
// against each other. Reports only on standard output; never fails otherwise.
class LevelFile {
public:
    explicit LevelFile(const std::string& name);
    ~LevelFile();

    LevelFile(const LevelFile&) = delete;
    LevelFile& operator=(const LevelFile&) = delete;

    const std::vector<HullDef*>& hulls() const { return hullList; }
    const std::vector<GunDef*>& guns() const { return gunList; }
    const std::vector<LevelDef*>& levels() const { return levelList; }
    const std::vector<EnemyDef*>& enemies() const { return enemyList; }
    const std::vector<EnemyDef*>& bosses() const { return bossList; }
    const std::vector<EnemyDef*>& spiders() const { return spiderList; }
    const std::vector<MeteorDef*>& meteors() const { return meteorList; }
    const std::vector<TriggerDef*>& triggers() const { return triggerList; }

    // Bytes one level file may read, its includes counted in.
    static constexpr std::size_t MAX_READ_BYTES = 1024 * 1024;
    // Include nesting no real level needs; deeper include lines are refused.
    static constexpr int MAX_INCLUDE_DEPTH = 16;

private:
    struct ReadState {
        std::deque<std::string> allLines;
        LineList lines;
        // Every name read so far, the top-level path first; looked up, never walked.
        std::set<std::string> included;
        std::size_t bytesRead = 0;
        bool capReached = false;
    };

    int readLines(const std::string& fileName, ReadState& state, int depth);

    void readHulls(LineList& lines);
    void readGuns(LineList& lines);
    void readLevels(LineList& lines);
    void readTriggers(LineList& lines);
    void readMeteors(LineList& lines);
    void readEnemies(LineList& lines);
    void readBosses(LineList& lines);
    void readSpiders(LineList& lines);

    void crossCheck();
    void removeInvalid();

    bool checkHullName(const std::string& hull, const std::string& owner) const;
    bool checkGunNames(const std::vector<std::string>& names) const;
    void checkSubHullGuns(HullDef* hull) const;

    void checkDuplicateGun(GunDef* gun) const;
    void checkDuplicateEnemy(EnemyDef* enemy) const;
    void checkDuplicateBoss(EnemyDef* boss) const;
    void checkDuplicateSpider(EnemyDef* spider) const;
    void checkDuplicateMeteor(MeteorDef* meteor) const;
    void checkDuplicateHull(HullDef* hull) const;
    void checkDuplicateTrigger(TriggerDef* trigger) const;
    void checkDuplicateLevel(LevelDef* level) const;

    std::string path;
    std::vector<HullDef*> hullList;
    std::vector<GunDef*> gunList;
    std::vector<LevelDef*> levelList;
    std::vector<EnemyDef*> enemyList;
    std::vector<EnemyDef*> bossList;
    std::vector<EnemyDef*> spiderList;
    std::vector<MeteorDef*> meteorList;
    std::vector<TriggerDef*> triggerList;
};

#endif
