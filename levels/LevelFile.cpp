#include "levels/LevelFile.h"

#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelRecords.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

const std::size_t MAX_LINE_LENGTH = 1023;
const std::size_t MAX_PATH_LENGTH = 255;

// One physical line: its text without the line end, and whether a line end closed it.
struct PhysicalLine {
    std::string text;
    bool ended = false;
};

// Opens only regular files: a directory or a device would never end or never stop.
std::FILE* openRegularFile(const std::string& fileName)
{
    struct stat info;
    if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

LevelFileOpener fileOpener = openRegularFile;

template <typename Record>
void deleteAll(std::vector<Record*>& records)
{
    for (Record* record : records) {
        delete record;
    }
    records.clear();
}

template <typename Record>
void checkDuplicate(const std::vector<Record*>& records, Record* record, const char* kind)
{
    for (const Record* other : records) {
        if (other != record && other->getName() == record->getName()) {
            levelMessage(std::string("*ERROR* Duplicate ") + kind + " " + record->getName());
            record->setInvalid();
        }
    }
}

template <typename Record>
void makeRecords(LineList& lines, const char* keyword, std::vector<Record*>& records)
{
    std::vector<LineList> blocks;
    extractBlocks(lines, blocks, keyword);
    for (const LineList& block : blocks) {
        records.push_back(new Record(block));
    }
}

// Reads the lines of one open file; stops at its end, on a read error and at the read cap.
class LineReader {
public:
    LineReader(std::FILE* file, const std::string& fileName, std::size_t& bytesRead,
               bool& capReached)
        : file(file), fileName(fileName), bytesRead(bytesRead), capReached(capReached)
    {
    }

    bool atEnd() const { return finished || capReached; }

    // A CR just before the line feed belongs to the line end; the text ends at a NUL byte,
    // as it would in a C string.
    void read(PhysicalLine& line)
    {
        line.text.clear();
        line.ended = false;
        bool cut = false;
        for (;;) {
            const int c = std::getc(file);
            if (c == EOF) {
                if (std::ferror(file)) {
                    levelMessage("*ERROR* Read error in " + fileName);
                }
                finished = true;
                break;
            }
            if (++bytesRead > LevelFile::MAX_READ_BYTES) {
                levelMessage("*ERROR* Too much to read, stopped in " + fileName);
                capReached = true;
                break;
            }
            if (c == '\n') {
                line.ended = true;
                break;
            }
            if (c == '\0') {
                cut = true;
            }
            if (!cut) {
                line.text += static_cast<char>(c);
            }
        }
        if (line.ended && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
    }

private:
    std::FILE* file;
    const std::string& fileName;
    std::size_t& bytesRead;
    bool& capReached;
    bool finished = false;
};

}  // namespace

void setLevelFileOpener(LevelFileOpener opener)
{
    fileOpener = opener != nullptr ? opener : openRegularFile;
}

LevelFile::LevelFile(const std::string& name)
{
    path = "data/levels/" + name;
    if (path.size() > MAX_PATH_LENGTH) {
        path.resize(MAX_PATH_LENGTH);
    }
    fixSlashes(path);
    levelMessage("Loading " + path);

    {
        ReadState state;
        state.included.insert(path);
        if (readLines(path, state, 0) == -1) {
            levelMessage("Error reading " + path);
            return;
        }
        readHulls(state.lines);
        readGuns(state.lines);
        readLevels(state.lines);
        readTriggers(state.lines);
        readMeteors(state.lines);
        readEnemies(state.lines);
        readBosses(state.lines);
        readSpiders(state.lines);
    }

    crossCheck();
    removeInvalid();
    if (bossList.empty()) {
        levelMessage("*WARNING* No bosses given for " + path);
    }
    if (enemyList.empty()) {
        levelMessage("*WARNING* No enemies given for " + path);
    }
    levelMessage("Done loading " + path);
}

LevelFile::~LevelFile()
{
    deleteAll(hullList);
    deleteAll(gunList);
    deleteAll(levelList);
    deleteAll(triggerList);
    deleteAll(enemyList);
    deleteAll(spiderList);
    deleteAll(bossList);
    deleteAll(meteorList);
}

int LevelFile::readLines(const std::string& fileName, ReadState& state, int depth)
{
    std::FILE* file = fileOpener(fileName);
    if (file == nullptr) {
        levelMessage("Could not open " + fileName);
        return -1;
    }

    LineReader reader(file, fileName, state.bytesRead, state.capReached);
    PhysicalLine line;
    while (!reader.atEnd()) {
        reader.read(line);
        if (state.capReached) {
            break;
        }
        std::string& text = line.text;
        const bool tooLong = text.size() > MAX_LINE_LENGTH;
        normaliseLine(text);

        if (text.find("//") != std::string::npos || !line.ended) {
            continue;
        }
        if (text.find("/*") != std::string::npos) {
            while (text.find("*/") == std::string::npos && !reader.atEnd()) {
                reader.read(line);
                normaliseLine(text);
            }
            continue;
        }
        if (tooLong) {
            levelMessage("*WARNING* Line longer than 1023 characters dropped in " + fileName);
            continue;
        }
        if (nthWord(text, 1) == "#INCLUDE") {
            std::string includeName = nthWord(text, 2);
            stripQuotes(includeName);
            fixSlashes(includeName);
            if (state.included.count(includeName) != 0) {
                continue;
            }
            if (depth + 1 > MAX_INCLUDE_DEPTH) {
                levelMessage("*ERROR* Includes nested too deeply to read " + includeName);
                continue;
            }
            state.included.insert(includeName);
            levelMessage("Including file " + includeName);
            readLines(includeName, state, depth + 1);
            continue;
        }
        if (!text.empty()) {
            state.allLines.push_back(text);
            state.lines.push_back(&state.allLines.back());
        }
    }
    std::fclose(file);
    return 0;
}

void LevelFile::readHulls(LineList& lines)
{
    makeRecords(lines, "hull", hullList);
}

void LevelFile::readGuns(LineList& lines)
{
    makeRecords(lines, "gun", gunList);
}

void LevelFile::readLevels(LineList& lines)
{
    makeRecords(lines, "level", levelList);
}

void LevelFile::readTriggers(LineList& lines)
{
    makeRecords(lines, "trigger", triggerList);
}

void LevelFile::readMeteors(LineList& lines)
{
    makeRecords(lines, "meteor", meteorList);
}

void LevelFile::readEnemies(LineList& lines)
{
    makeRecords(lines, "enemy", enemyList);
}

void LevelFile::readBosses(LineList& lines)
{
    makeRecords(lines, "boss", bossList);
}

void LevelFile::readSpiders(LineList& lines)
{
    makeRecords(lines, "spider", spiderList);
}

bool LevelFile::checkHullName(const std::string& hull, const std::string& owner) const
{
    for (const HullDef* record : hullList) {
        if (record->getName() == hull) {
            return true;
        }
    }
    levelMessage("*ERROR* Could not find hull " + hull + " for " + owner);
    return false;
}

bool LevelFile::checkGunNames(const std::vector<std::string>& names) const
{
    for (const std::string& name : names) {
        bool found = false;
        for (const GunDef* gun : gunList) {
            if (gun->getName() == name) {
                found = true;
                break;
            }
        }
        if (!found) {
            levelMessage("*ERROR* Could not find gun " + name);
            return false;
        }
    }
    return true;
}

void LevelFile::checkSubHullGuns(HullDef* hull) const
{
    if (!checkGunNames(hull->getGuns())) {
        hull->setInvalid();
    }
    for (HullDef* sub : hull->getSubHulls()) {
        checkSubHullGuns(sub);
    }
}

void LevelFile::checkDuplicateGun(GunDef* gun) const
{
    checkDuplicate(gunList, gun, "gun");
}

void LevelFile::checkDuplicateEnemy(EnemyDef* enemy) const
{
    checkDuplicate(enemyList, enemy, "enemy");
}

void LevelFile::checkDuplicateBoss(EnemyDef* boss) const
{
    checkDuplicate(bossList, boss, "boss");
}

void LevelFile::checkDuplicateSpider(EnemyDef* spider) const
{
    checkDuplicate(spiderList, spider, "spider");
}

void LevelFile::checkDuplicateMeteor(MeteorDef* meteor) const
{
    checkDuplicate(meteorList, meteor, "meteor");
}

void LevelFile::checkDuplicateHull(HullDef* hull) const
{
    checkDuplicate(hullList, hull, "hull");
}

void LevelFile::checkDuplicateTrigger(TriggerDef* trigger) const
{
    checkDuplicate(triggerList, trigger, "trigger");
}

void LevelFile::checkDuplicateLevel(LevelDef* level) const
{
    checkDuplicate(levelList, level, "level");
}

void LevelFile::crossCheck()
{
    for (GunDef* gun : gunList) {
        if (gun->getType() != GunDef::BEAM && !checkHullName(gun->getHull(), gun->getName())) {
            gun->setInvalid();
        }
        checkDuplicateGun(gun);
    }

    struct ShipList {
        std::vector<EnemyDef*>& records;
        void (LevelFile::*checkDuplicates)(EnemyDef*) const;
    };
    const ShipList shipLists[] = {
        {enemyList, &LevelFile::checkDuplicateEnemy},
        {bossList, &LevelFile::checkDuplicateBoss},
        {spiderList, &LevelFile::checkDuplicateSpider},
    };
    for (const ShipList& ships : shipLists) {
        for (EnemyDef* ship : ships.records) {
            if (!checkHullName(ship->getHull(), ship->getName())) {
                ship->setInvalid();
            }
            if (!checkGunNames(ship->getGuns())) {
                ship->setInvalid();
            }
            (this->*ships.checkDuplicates)(ship);
        }
    }

    for (MeteorDef* meteor : meteorList) {
        if (!checkHullName(meteor->getHull(), meteor->getName())) {
            meteor->setInvalid();
        }
        checkDuplicateMeteor(meteor);
    }

    for (HullDef* hull : hullList) {
        if (!checkGunNames(hull->getGuns())) {
            hull->setInvalid();
        }
        for (HullDef* sub : hull->getSubHulls()) {
            checkSubHullGuns(sub);
        }
        checkDuplicateHull(hull);
    }

    for (TriggerDef* trigger : triggerList) {
        checkDuplicateTrigger(trigger);
    }
    for (LevelDef* level : levelList) {
        checkDuplicateLevel(level);
    }
}

void LevelFile::removeInvalid()
{
    removeFlagged(hullList);
    removeFlagged(gunList);
    removeFlagged(enemyList);
    removeFlagged(bossList);
    removeFlagged(spiderList);
    removeFlagged(levelList);
    removeFlagged(triggerList);
    removeFlagged(meteorList);
}
