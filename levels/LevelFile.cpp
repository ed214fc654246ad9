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

    int count(const std::string& name) const
    {
        const auto found = entries.find(name);
        return found != entries.end() ? found->second.count : 0;
    }

    // The place of the next record of that name among them, 0 for the first.
    int takeNext(const std::string& name) { return entries[name].taken++; }

private:
    struct Entry {
        int count = 0;
        int taken = 0;
    };
    std::unordered_map<std::string, Entry> entries;
};

namespace {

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
    {}

    bool atEnd() const { return finished || capReached; }
    bool failed() const { return readError; }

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
                    readError = true;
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
    bool readError = false;
};

} // namespace

void setLevelFileOpener(LevelFileOpener opener)
{
    fileOpener = opener != nullptr ? opener : openLevelFile;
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
    if (hullNames.count(hull) != 0) {
        return true;
    }
    levelMessage("*ERROR* Could not find hull " + hull + " for " + owner);
    return false;
}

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

void LevelFile::checkShotChains()
{
    // Nodes: the guns, then the hulls. A gun leads to the hull it fires, a hull to every gun
    // it or its nested hulls carry. A shot's guns fire from the shot (a death ring when it
    // dies), so a loop breeds shots without end and a chain multiplies them at every link.
    const int gunCount = static_cast<int>(gunList.size());
    const int nodeCount = gunCount + static_cast<int>(hullList.size());
    std::unordered_map<std::string, int> gunIndex;
    std::unordered_map<std::string, int> hullIndex;
    for (int i = 0; i < gunCount; ++i) {
        if (gunList[static_cast<std::size_t>(i)]->getType() != GunDef::BEAM) {
            gunIndex.emplace(gunList[static_cast<std::size_t>(i)]->getName(), i);
        }
    }
    for (std::size_t i = 0; i < hullList.size(); ++i) {
        hullIndex.emplace(hullList[i]->getName(), gunCount + static_cast<int>(i));
    }
    std::vector<std::vector<int>> next(static_cast<std::size_t>(nodeCount));
    for (int i = 0; i < gunCount; ++i) {
        const GunDef* gun = gunList[static_cast<std::size_t>(i)];
        const auto hull = hullIndex.find(gun->getHull());
        if (gun->getType() != GunDef::BEAM && hull != hullIndex.end()) {
            next[static_cast<std::size_t>(i)].push_back(hull->second);
        }
    }
    for (std::size_t i = 0; i < hullList.size(); ++i) {
        std::vector<int>& carried = next[static_cast<std::size_t>(gunCount) + i];
        std::vector<const HullDef*> parts{ hullList[i] };
        while (!parts.empty()) {
            const HullDef* part = parts.back();
            parts.pop_back();
            for (const std::string& name : part->getGuns()) {
                const auto gun = gunIndex.find(name);
                if (gun != gunIndex.end()) {
                    carried.push_back(gun->second);
                }
            }
            parts.insert(parts.end(), part->getSubHulls().begin(), part->getSubHulls().end());
        }
    }

    // Tarjan's strongly connected components, without recursion: a component comes out after
    // every component it leads to, so each gun's chain is counted before the guns that feed it.
    std::vector<int> order(static_cast<std::size_t>(nodeCount), -1);
    std::vector<int> low(static_cast<std::size_t>(nodeCount), 0);
    std::vector<char> onStack(static_cast<std::size_t>(nodeCount), 0);
    std::vector<int> stack;
    std::vector<std::vector<int>> components;
    int counter = 0;
    for (int root = 0; root < nodeCount; ++root) {
        if (order[static_cast<std::size_t>(root)] >= 0) {
            continue;
        }
        std::vector<std::pair<int, std::size_t>> walk{ { root, 0 } };
        order[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = counter++;
        stack.push_back(root);
        onStack[static_cast<std::size_t>(root)] = 1;
        while (!walk.empty()) {
            const int node = walk.back().first;
            std::size_t& edge = walk.back().second;
            const std::vector<int>& out = next[static_cast<std::size_t>(node)];
            if (edge < out.size()) {
                const int to = out[edge++];
                if (order[static_cast<std::size_t>(to)] < 0) {
                    order[static_cast<std::size_t>(to)] = low[static_cast<std::size_t>(to)] =
                        counter++;
                    stack.push_back(to);
                    onStack[static_cast<std::size_t>(to)] = 1;
                    walk.emplace_back(to, 0);
                } else if (onStack[static_cast<std::size_t>(to)] != 0) {
                    low[static_cast<std::size_t>(node)] = std::min(
                        low[static_cast<std::size_t>(node)], order[static_cast<std::size_t>(to)]);
                }
                continue;
            }
            walk.pop_back();
            if (!walk.empty()) {
                const int parent = walk.back().first;
                low[static_cast<std::size_t>(parent)] = std::min(
                    low[static_cast<std::size_t>(parent)], low[static_cast<std::size_t>(node)]);
            }
            if (low[static_cast<std::size_t>(node)] == order[static_cast<std::size_t>(node)]) {
                components.emplace_back();
                int member = -1;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(member)] = 0;
                    components.back().push_back(member);
                } while (member != node);
            }
        }
    }

    // Shots released by one death of a gun's owner, every link of the chain counted; a
    // refused gun releases none.
    std::vector<long long> released(static_cast<std::size_t>(nodeCount), 0);
    for (const std::vector<int>& component : components) {
        const bool loop =
            component.size() > 1
            || std::find(next[static_cast<std::size_t>(component[0])].begin(),
                         next[static_cast<std::size_t>(component[0])].end(), component[0])
                   != next[static_cast<std::size_t>(component[0])].end();
        std::vector<int> members = component;
        std::sort(members.begin(), members.end());
        for (int node : members) {
            if (node >= gunCount) {
                long long carried = 0;
                if (!loop) {
                    for (int gun : next[static_cast<std::size_t>(node)]) {
                        carried = std::min(MAX_SHOTS_PER_DEATH + 1,
                                           carried + released[static_cast<std::size_t>(gun)]);
                    }
                }
                released[static_cast<std::size_t>(node)] = carried;
                continue;
            }
            GunDef* gun = gunList[static_cast<std::size_t>(node)];
            if (loop) {
                gun->refuseShots();
                levelMessage("*ERROR* Gun " + gun->getName() + " fires hull " + gun->getHull()
                             + ", which carries guns that lead back to it: no shots");
                continue;
            }
            const long long points = gun->shotsPerVolley(MAX_FIRE_POINTS);
            long long carried = 0;
            for (int hull : next[static_cast<std::size_t>(node)]) {
                carried = released[static_cast<std::size_t>(hull)];
            }
            // Saturated: the product must not overflow on its way past the limit.
            const long long total = points * (1 + std::min(carried, MAX_SHOTS_PER_DEATH + 1));
            if (carried > 0 && total > MAX_SHOTS_PER_DEATH) {
                gun->refuseShots();
                levelMessage("*ERROR* Gun " + gun->getName() + " fires hull " + gun->getHull()
                             + ", whose guns release more than "
                             + std::to_string(MAX_SHOTS_PER_DEATH)
                             + " shots from one death: no shots");
                continue;
            }
            released[static_cast<std::size_t>(node)] = std::min(total, MAX_SHOTS_PER_DEATH + 1);
        }
    }
    for (const GunDef* gun : gunList) {
        if (gun->firePointCount() > MAX_FIRE_POINTS) {
            levelMessage("*WARNING* Gun " + gun->getName() + " asks for more than "
                         + std::to_string(MAX_FIRE_POINTS) + " fire points: only the first "
                         + std::to_string(MAX_FIRE_POINTS) + " are kept");
        }
    }
}
