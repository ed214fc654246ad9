#ifndef ZARN_LEVELS_LEVELFILE_H
#define ZARN_LEVELS_LEVELFILE_H

#include <cstddef>
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "levels/TextHelpers.h"

class HullDef;
class GunDef;
class LevelDef;
class EnemyDef;
class MeteorDef;
class TriggerDef;
class NameTally;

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
    // Records of one name whose duplicate lines are all printed; one line stands for the rest.
    static constexpr int MAX_DUPLICATES_LISTED = 10;
    // Fire points one gun takes; the rest of its locations and angles are not read.
    static constexpr long long MAX_FIRE_POINTS = 1000;
    // Shots one death may release through a chain of shot hulls that carry guns; a gun whose
    // chain releases more fires nothing.
    static constexpr long long MAX_SHOTS_PER_DEATH = 1000;

    // The lines the records of a level file are read from, everything it includes in its
    // place: normalised, without comments, blank lines and include lines, in file order. Empty
    // when the file cannot be read whole. For tools that write a level of their own from one.
    static std::vector<std::string> readKeptLines(const std::string& name);

    // True when the top-level file could not be opened or not be read to its end.
    bool readFailed() const { return unreadable; }
    // The top-level path as the messages name it.
    const std::string& getPath() const { return path; }

private:
    LevelFile() = default;

    // "data/levels/" + name, as the reader opens it.
    static std::string pathOf(const std::string& name);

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
    // Guns whose shots carry guns: loops and chains that release too much are refused.
    void checkShotChains();

    bool checkHullName(const std::string& hull, const std::string& owner) const;
    bool checkGunNames(const std::vector<std::string>& names) const;
    void checkSubHullGuns(HullDef* hull) const;

    // Each takes the tally of its own list, in which the record is counted.
    void checkDuplicateGun(GunDef* gun, NameTally& tally) const;
    void checkDuplicateEnemy(EnemyDef* enemy, NameTally& tally) const;
    void checkDuplicateBoss(EnemyDef* boss, NameTally& tally) const;
    void checkDuplicateSpider(EnemyDef* spider, NameTally& tally) const;
    void checkDuplicateMeteor(MeteorDef* meteor, NameTally& tally) const;
    void checkDuplicateHull(HullDef* hull, NameTally& tally) const;
    void checkDuplicateTrigger(TriggerDef* trigger, NameTally& tally) const;
    void checkDuplicateLevel(LevelDef* level, NameTally& tally) const;

    std::string path;
    bool unreadable = false;
    // The names the cross-check looks up, while it runs.
    std::unordered_set<std::string> hullNames;
    std::unordered_set<std::string> gunNames;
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
