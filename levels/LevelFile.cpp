/*
 * Loads one level file into record lists it owns. readLines pulls the file's lines, and
 * recursively those of its includes, into one ReadState, whose line list the read* methods cut
 * into blocks by keyword and turn into records. crossCheck then looks each record's hull and gun
 * names up in name sets that it fills and clears itself. It also flags records whose name repeats
 * in their own list, counted by a NameTally. removeInvalid deletes every flagged record before
 * checkShotChains sees the guns and hulls. fileOpener opens every file, and readKeptLines reuses
 * the reading without building records.
 */
#include "levels/LevelFile.h"

#include "core/SafeFiles.h"
#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelRecords.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

// How many records of one list carry each name, and how many of them the duplicate check has
// taken so far: the check needs no walk of the list.
class NameTally {
public:
    template <typename Record>
    explicit NameTally(const std::vector<Record*>& records)
    {
        entries.reserve(records.size());
        for (const Record* record : records) {
            ++entries[record->getName()].count;
        }
    }

    // Returns 0 for a name no record carries; find, unlike operator[], adds no entry for it.
    int count(const std::string& name) const
    {
        const auto found = entries.find(name);
        return found != entries.end() ? found->second.count : 0;
    }

    // The place of the next record of that name among them, 0 for the first.
    int takeNext(const std::string& name) { return entries[name].taken++; }

private:
    // count is fixed once the constructor ends, while taken grows by one on each takeNext.
    struct Entry {
        int count = 0;
        int taken = 0;
    };
    std::unordered_map<std::string, Entry> entries;
};

namespace {

// A line whose raw text is longer than this is dropped with a warning, and the warning's text
// repeats the number.
const std::size_t MAX_LINE_LENGTH = 1023;
const std::size_t MAX_PATH_LENGTH = 255;

// One physical line: its text without the line end, and whether a line end closed it.
struct PhysicalLine {
    std::string text;
    bool ended = false;
};

// Level files are opened only when regular: a directory or a device would never end or never stop.
std::FILE* openLevelFile(const std::string& fileName)
{
    return openRegularFile(fileName, "rb");
}

LevelFileOpener fileOpener = openLevelFile;

template <typename Record>
void deleteAll(std::vector<Record*>& records)
{
    for (Record* record : records) {
        delete record;
    }
    records.clear();
}

// takeNext runs before the count test, so every record advances its name's place. With two or more
// records of a name, every one of them is flagged, not only the later ones. Trace with 12 records:
// min(12, 10) - 1 gives 9, so places 0 to 9 print 9 lines each, place 10 prints one line with the
// count 12, and place 11 prints nothing: 91 lines in all.
template <typename Record>
void checkDuplicate(NameTally& tally, Record* record, const char* kind)
{
    const std::string& name = record->getName();
    const int count = tally.count(name);
    const int place = tally.takeNext(name);
    if (count < 2) {
        return;
    }
    record->setInvalid();
    const std::string line = std::string("*ERROR* Duplicate ") + kind + " " + name;
    // Every record of a name lists every other one, so k records print k(k-1) lines: beyond
    // the first few records one line stands for the rest.
    if (place < LevelFile::MAX_DUPLICATES_LISTED) {
        const int others = std::min(count, LevelFile::MAX_DUPLICATES_LISTED) - 1;
        for (int i = 0; i < others; ++i) {
            levelMessage(line);
        }
    } else if (place == LevelFile::MAX_DUPLICATES_LISTED) {
        levelMessage(line + " (" + std::to_string(count) + " records of this name)");
    }
}

// extra reaches every constructor, so enemies, bosses and spiders, which share EnemyDef, each get
// their kind. The list owns every new record.
template <typename Record, typename... Extra>
void makeRecords(LineList& lines, const char* keyword, std::vector<Record*>& records,
                 Extra... extra)
{
    std::vector<LineList> blocks;
    extractBlocks(lines, blocks, keyword);
    for (const LineList& block : blocks) {
        records.push_back(new Record(block, extra...));
    }
}

// Reads the lines of one open file; stops at its end, on a read error and at the read cap.
class LineReader {
public:
    // bytesRead and capReached belong to the ReadState, by reference, so one count and one cap
    // span the top file and all its includes. Once the cap is hit, the readers of the including
    // files report their end too.
    LineReader(std::FILE* file, const std::string& fileName, std::size_t& bytesRead,
               bool& capReached)
        : file(file), fileName(fileName), bytesRead(bytesRead), capReached(capReached)
    {}

    bool atEnd() const { return finished || capReached; }
    bool failed() const { return readError; }
    // Whether a carriage return came without a line feed after it (an old Mac's line end).
    bool sawLoneReturn() const { return loneReturn; }

    // A CR just before the line feed belongs to the line end; the text ends at a NUL byte,
    // as it would in a C string.
    void read(PhysicalLine& line)
    {
        line.text.clear();
        line.ended = false;
        bool cut = false;
        for (;;) {
            const int c = std::getc(file);
            // Any byte other than a LF after a CR counts, EOF included, so a file whose last byte
            // is a CR is reported too.
            if (afterReturn && c != '\n') {
                loneReturn = true;
            }
            afterReturn = c == '\r';
            if (c == EOF) {
                if (std::ferror(file)) {
                    levelMessage("*ERROR* Read error in " + fileName);
                    readError = true;
                }
                finished = true;
                break;
            }
            // Every byte taken counts, NUL bytes and dropped ones alike. Byte MAX_READ_BYTES + 1
            // stops the read and leaves the line unended.
            if (++bytesRead > LevelFile::MAX_READ_BYTES) {
                levelMessage("*ERROR* Too much to read, stopped in " + fileName);
                capReached = true;
                break;
            }
            if (c == '\n') {
                line.ended = true;
                break;
            }
            // After a NUL the rest of the line is still consumed up to its line feed, so the next
            // read starts on the next line.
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
    bool readError = false;
    bool afterReturn = false;
    bool loneReturn = false;
};

} // namespace

void setLevelFileOpener(LevelFileOpener opener)
{
    fileOpener = opener != nullptr ? opener : openLevelFile;
}

// The cut is made on the joined path, before fixSlashes: a name of 250 characters makes a path of
// 262, which is cut to 255.
std::string LevelFile::pathOf(const std::string& name)
{
    std::string path = "data/levels/" + name;
    if (path.size() > MAX_PATH_LENGTH) {
        path.resize(MAX_PATH_LENGTH);
    }
    fixSlashes(path);
    return path;
}

// If a read error or the cap stops the read, this returns nothing, whereas the constructor still
// builds records from what was read. Marking the top path as included stops an include of that
// same path from reading the file twice.
std::vector<std::string> LevelFile::readKeptLines(const std::string& name)
{
    LevelFile file;
    file.path = pathOf(name);
    ReadState state;
    state.included.insert(file.path);
    if (file.readLines(file.path, state, 0) == -1 || file.unreadable || state.capReached) {
        return {};
    }
    return std::vector<std::string>(state.allLines.begin(), state.allLines.end());
}

// If the file cannot be opened, every list stays empty and readFailed is true.
LevelFile::LevelFile(const std::string& name)
{
    path = pathOf(name);
    levelMessage("Loading " + path);

    {
        // state lives only in this block, so the records are built while its lines exist, and the
        // lines are freed before the checks run.
        ReadState state;
        state.included.insert(path);
        if (readLines(path, state, 0) == -1) {
            levelMessage("Error reading " + path);
            unreadable = true;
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

    // crossCheck only flags records, and removeInvalid deletes them, so checkShotChains sees only
    // the guns and hulls that passed.
    crossCheck();
    removeInvalid();
    checkShotChains();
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

// Returns -1 only when the file cannot be opened. A read error returns 0 and marks the level
// unreadable only at depth 0. An include's lines go in at the place of its include line, so the
// kept lines stay in file order.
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
        // Measured on the raw text, before normaliseLine can change its length.
        const bool tooLong = text.size() > MAX_LINE_LENGTH;
        normaliseLine(text);

        // A line with // anywhere in it is dropped whole, and so is a line that no line feed
        // ended.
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
            // A name already read is skipped without a message, which stops include loops. Names
            // are compared after quotes are stripped and slashes fixed, and they are opened as
            // written, not through pathOf.
            if (state.included.count(includeName) != 0) {
                continue;
            }
            // The top file is depth 0, so a file at depth 16 is still read, but its own includes
            // are refused.
            if (depth + 1 > MAX_INCLUDE_DEPTH) {
                levelMessage("*ERROR* Includes nested too deeply to read " + includeName);
                continue;
            }
            // The name is inserted before the recursive read, so a file that includes itself,
            // directly or through others, finds its name already there.
            state.included.insert(includeName);
            levelMessage("Including file " + includeName);
            // The result is ignored: an include that cannot be opened has already printed its
            // message and adds no lines.
            readLines(includeName, state, depth + 1);
            continue;
        }
        if (!text.empty()) {
            // A deque keeps its elements in place on push_back, so the pointers that lines already
            // holds into allLines stay valid.
            state.allLines.push_back(text);
            state.lines.push_back(&state.allLines.back());
        }
    }
    std::fclose(file);
    // Such a file reads as one long line and leaves nothing but the warnings of an empty level.
    if (reader.sawLoneReturn()) {
        levelMessage("*WARNING* Carriage returns without line feeds end no line in " + fileName);
    }
    // Part of a level is no level; an include that cannot be read costs only its own lines.
    if (depth == 0 && reader.failed()) {
        unreadable = true;
    }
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
    makeRecords(lines, "enemy", enemyList, "enemy");
}

void LevelFile::readBosses(LineList& lines)
{
    makeRecords(lines, "boss", bossList, "boss");
}

void LevelFile::readSpiders(LineList& lines)
{
    makeRecords(lines, "spider", spiderList, "spider");
}

// This only works inside crossCheck, which fills hullNames first and clears it at the end. The
// names of records that their own constructors flagged are found too.
bool LevelFile::checkHullName(const std::string& hull, const std::string& owner) const
{
    if (hullNames.count(hull) != 0) {
        return true;
    }
    levelMessage("*ERROR* Could not find hull " + hull + " for " + owner);
    return false;
}

// Stops at the first unknown name, which is the only one reported; an empty list passes.
bool LevelFile::checkGunNames(const std::vector<std::string>& names) const
{
    for (const std::string& name : names) {
        if (gunNames.count(name) == 0) {
            levelMessage("*ERROR* Could not find gun " + name);
            return false;
        }
    }
    return true;
}

// Flags the sub hull with the unknown gun, not the hull that holds it, then recurses into that sub
// hull's own sub hulls.
void LevelFile::checkSubHullGuns(HullDef* hull) const
{
    if (!checkGunNames(hull->getGuns())) {
        hull->setInvalid();
    }
    for (HullDef* sub : hull->getSubHulls()) {
        checkSubHullGuns(sub);
    }
}

void LevelFile::checkDuplicateGun(GunDef* gun, NameTally& tally) const
{
    checkDuplicate(tally, gun, "gun");
}

void LevelFile::checkDuplicateEnemy(EnemyDef* enemy, NameTally& tally) const
{
    checkDuplicate(tally, enemy, "enemy");
}

void LevelFile::checkDuplicateBoss(EnemyDef* boss, NameTally& tally) const
{
    checkDuplicate(tally, boss, "boss");
}

void LevelFile::checkDuplicateSpider(EnemyDef* spider, NameTally& tally) const
{
    checkDuplicate(tally, spider, "spider");
}

void LevelFile::checkDuplicateMeteor(MeteorDef* meteor, NameTally& tally) const
{
    checkDuplicate(tally, meteor, "meteor");
}

void LevelFile::checkDuplicateHull(HullDef* hull, NameTally& tally) const
{
    checkDuplicate(tally, hull, "hull");
}

void LevelFile::checkDuplicateTrigger(TriggerDef* trigger, NameTally& tally) const
{
    checkDuplicate(tally, trigger, "trigger");
}

void LevelFile::checkDuplicateLevel(LevelDef* level, NameTally& tally) const
{
    checkDuplicate(tally, level, "level");
}

// Each list gets its own NameTally, so a name shared by an enemy and a boss is no duplicate. A
// ship with both an unknown hull and an unknown gun prints both errors.
void LevelFile::crossCheck()
{
    for (const HullDef* hull : hullList) {
        hullNames.insert(hull->getName());
    }
    for (const GunDef* gun : gunList) {
        gunNames.insert(gun->getName());
    }

    NameTally gunTally(gunList);
    for (GunDef* gun : gunList) {
        if (gun->getType() != GunDef::BEAM && !checkHullName(gun->getHull(), gun->getName())) {
            gun->setInvalid();
        }
        checkDuplicateGun(gun, gunTally);
    }

    struct ShipList {
        std::vector<EnemyDef*>& records;
        void (LevelFile::*checkDuplicates)(EnemyDef*, NameTally&) const;
    };
    const ShipList shipLists[] = {
        { enemyList, &LevelFile::checkDuplicateEnemy },
        { bossList, &LevelFile::checkDuplicateBoss },
        { spiderList, &LevelFile::checkDuplicateSpider },
    };
    for (const ShipList& ships : shipLists) {
        NameTally shipTally(ships.records);
        for (EnemyDef* ship : ships.records) {
            if (!checkHullName(ship->getHull(), ship->getName())) {
                ship->setInvalid();
            }
            if (!checkGunNames(ship->getGuns())) {
                ship->setInvalid();
            }
            (this->*ships.checkDuplicates)(ship, shipTally);
        }
    }

    NameTally meteorTally(meteorList);
    for (MeteorDef* meteor : meteorList) {
        if (!checkHullName(meteor->getHull(), meteor->getName())) {
            meteor->setInvalid();
        }
        checkDuplicateMeteor(meteor, meteorTally);
    }

    NameTally hullTally(hullList);
    for (HullDef* hull : hullList) {
        if (!checkGunNames(hull->getGuns())) {
            hull->setInvalid();
        }
        for (HullDef* sub : hull->getSubHulls()) {
            checkSubHullGuns(sub);
        }
        checkDuplicateHull(hull, hullTally);
    }

    NameTally triggerTally(triggerList);
    for (TriggerDef* trigger : triggerList) {
        checkDuplicateTrigger(trigger, triggerTally);
    }
    NameTally levelTally(levelList);
    for (LevelDef* level : levelList) {
        checkDuplicateLevel(level, levelTally);
    }
    hullNames.clear();
    gunNames.clear();
}

// Any record flagged before this point, by its constructor or by crossCheck, is deleted here, and
// the rest keep their order.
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
