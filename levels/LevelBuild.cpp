/*
 * Turns a level file's records into the level's parts: power-up and hull wares, enemy guns with
 * their fire points, triggers, and ship, boss, spider and meteor types. buildHull mounts copies of
 * guns looked up with findGun, and linkShotHulls then gives both the level's guns and those
 * mounted copies the hull their shots are. Every gun, hull part, tinted frame and collision shape
 * is priced against the level's budget before it is made. Once the budget is spent, the remaining
 * guns or hulls are left out with one warning. Meteor types are checked against the work and
 * memory their densest shower would take.
 */
#include "core/DataEntries.h"
#include "core/SpaceObject.h"
#include "levels/Level.h"

#include "core/CollisionShape.h"
#include "core/Explosion.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/HullAnimation.h"
#include "core/MediaHelpers.h"
#include "core/PlayerObject.h"
#include "levels/Character.h"
#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/HullWare.h"
#include "levels/LevelFile.h"
#include "levels/LevelRecords.h"
#include "levels/LevelBudget.h"
#include "levels/LevelWork.h"
#include "levels/TextHelpers.h"
#include "levels/Trigger.h"
#include "weapons/enemy/GunEnemy.h"
#include "weapons/enemy/GunEnemy_Beam.h"
#include "weapons/enemy/GunEnemy_Die_Ring.h"
#include "weapons/enemy/GunEnemy_Die_Split.h"
#include "weapons/enemy/GunEnemy_Find.h"
#include "weapons/enemy/Target.h"

#include <algorithm>
#include <climits>

// The build fails unless the ring's shot count times its step is a full circle.
static_assert(GunDef::DIE_RING_SHOTS * GunEnemy_Die_Ring::RING_STEP == DEGREES_IN_CIRCLE,
              "the reader counts the shots of a death ring");

namespace {

// Power-up shapes use this cell size and mask threshold, and their hulls this draw plane; hull
// shapes use HULL_THRESHOLD with the record's own cell size.
const int POWER_UP_CELL_SIZE = 3;
const int POWER_UP_THRESHOLD = 55;
const int HULL_THRESHOLD = 40;
const int POWER_UP_PLANE = 10;

// A built-in ware's name and the graphics datafile entry its frames come from.
struct BuiltInWare {
    const char* name;
    int entry;
};

// After the coin, whose picture follows the player's currency look.
const BuiltInWare BUILT_IN_WARES[] = {
    { "HEALTH", HEALTH_ENTRY },      { "POWER1", POWER_1_ENTRY },
    { "POWER2", POWER_1_ENTRY + 1 }, { "POWER3", POWER_1_ENTRY + 2 },
    { "POWER4", POWER_1_ENTRY + 3 }, { "POWERALL", POWER_ALL_ENTRY },
    { "CLOAK", CLOAK_ENTRY },        { "SHIELDS", SHIELDS_ENTRY },
};

// Any other record type gives TRIGGER_NONE, and the trigger is still made with that kind.
int triggerKind(int recordType)
{
    switch (recordType) {
    case TriggerDef::METEOR_ON:
        return TRIGGER_METEOR_ON;
    case TriggerDef::METEOR_OFF:
        return TRIGGER_METEOR_OFF;
    case TriggerDef::SPIDER_ON:
        return TRIGGER_SPIDER_ON;
    case TriggerDef::SPIDER_OFF:
        return TRIGGER_SPIDER_OFF;
    default:
        return TRIGGER_NONE;
    }
}

// Each gun starts with no carrier and on the level's side; only the death ring takes the ring's x
// and y, and only the beam the record's strength. An unknown type gives null, which addGuns skips.
GunEnemy* makeGun(const GunDef& record)
{
    const std::string& gunName = record.getName();
    const int side = SIDE_LEVEL;
    switch (record.getType()) {
    case GunDef::REGULAR:
        return new GunEnemy(gunName, nullptr, side, record.getShotCounter(), record.getTear(),
                            record.getTearCounter(), record.getStart(), record.isFriendly());
    case GunDef::FIND:
        return new GunEnemy_Find(gunName, nullptr, side, record.getShotCounter(), record.getTear(),
                                 record.getTearCounter(), record.getStart(), record.isFriendly());
    case GunDef::DIE_RING:
        return new GunEnemy_Die_Ring(gunName, nullptr, side, record.getShotCounter(),
                                     record.getTear(), record.getTearCounter(), record.getStart(),
                                     record.isFriendly(), record.getRingX(), record.getRingY());
    case GunDef::DIE_SPLIT:
        return new GunEnemy_Die_Split(gunName, nullptr, side, record.getShotCounter(),
                                      record.getTear(), record.getTearCounter(), record.getStart(),
                                      record.isFriendly());
    case GunDef::BEAM:
        return new GunEnemy_Beam(gunName, nullptr, side, record.getShotCounter(), record.getTear(),
                                 record.getTearCounter(), record.getStart(), record.isFriendly(),
                                 record.getStrength());
    default:
        return nullptr;
    }
}

// The gun takes the fire point unless its shots would not move from it.
bool addMovingPoint(GunEnemy& gun, Target* point)
{
    // A refused point is deleted here, so the caller hands over the point either way.
    if (!gun.shotsMoveFrom(*point)) {
        delete point;
        return false;
    }
    gun.addTarget(point);
    return true;
}

// Each location gives one fire point per angle, its step being speed times cosDeg and negSinDeg of
// that angle, or, with no angles, one point that moves by the location's own dx and dy.
void addFirePoints(GunEnemy& gun, const GunDef& record)
{
    // The reader has said so when a gun asks for more.
    long long pointsLeft = LevelFile::MAX_FIRE_POINTS;
    for (const LocationDef* location : record.getLocations()) {
        const std::vector<int>& loc = location->getLoc();
        // A location with fewer than two coordinates has no place and is skipped without a word.
        if (loc.size() < 2) {
            continue;
        }
        // pointsLeft caps the points this one gun takes, over all its locations together.
        if (pointsLeft <= 0) {
            break;
        }
        const int x = loc[0];
        const int y = loc[1];
        const std::vector<int>& angles = location->getAngles();
        const float speed = location->getSpeed();
        // With no angles the speed goes unused, since the point moves by dx and dy instead, so the
        // file is told.
        if (speed != 0.0f && angles.empty()) {
            levelMessage("No angles given for a location in gun " + gun.getNameString());
        }
        bool allMove = true;
        if (angles.empty()) {
            allMove = addMovingPoint(gun, new Target(x, y, location->getDX(), location->getDY()));
            // The angle-less point counts against the cap whether or not the gun kept it.
            --pointsLeft;
        }
        for (int angle : angles) {
            // Post-decrement: with 2 left and 3 angles, the first two are added and the third
            // breaks on 0.
            if (pointsLeft-- <= 0) {
                break;
            }
            // allMove stays on the right of && so every point is still tried after one is refused.
            allMove = addMovingPoint(
                          gun, new Target(x, y, cosDeg(angle) * speed, negSinDeg(angle) * speed))
                      && allMove;
        }
        // One warning per location, however many of its points were refused.
        if (!allMove) {
            levelMessage("*WARNING* Fire point without speed left out of gun "
                         + gun.getNameString());
        }
    }
}

// Friendly shots join the enemies and fire the guns of their own hull: a shot hull that
// carries a friendly gun would breed shots without end.
bool feedsItself(const GunDef& record, HullObject& shotHull)
{
    // Only a friendly gun's shots fire their hull's guns, so an enemy gun may fire any hull.
    if (!record.isFriendly()) {
        return false;
    }
    for (const WeaponObject* gun : shotHull.getGuns()) {
        if (gun != nullptr && gun->isFriendly()) {
            return true;
        }
    }
    return false;
}

// What shots or meteors in flight, each a copy of its hull, pass: the work they may take a
// tick, or the memory; empty when they pass neither.
std::string tooDearInFlight(long long work, long long mostWork, long long bytes)
{
    // Work is checked first, so when both limits are passed only the work is named; dividing by a
    // million turns the limit into ms, 4,000,000 reading as 4.
    if (work > mostWork) {
        return std::to_string(mostWork / 1000000) + " ms a tick";
    }
    if (bytes > LevelBudget::MAX_IN_FLIGHT_BYTES) {
        return std::to_string(LevelBudget::MAX_IN_FLIGHT_BYTES >> 20) + " MB";
    }
    return std::string();
}

// A list holds thousands of shots: what the gun keeps in flight on one carrier.
std::string tooDearToShoot(const GunEnemy& gun, const HullObject& shotHull)
{
    // Work and memory both scale with the shots kept in flight: 100 shots of a 2,000-byte hull
    // take 200,000 bytes.
    const long long shots = LevelWork::shotsInFlight(gun);
    return tooDearInFlight(shots * LevelWork::shotWork(shotHull, gun.isFriendly()),
                           LevelWork::MAX_WORK, shots * LevelBudget::hullCost(shotHull));
}

// The one line of a level whose guns and hulls pass the budget: what is left out.
void sayOverBudget(const std::string& leftOut)
{
    // Shifting out 20 bits gives MB: MAX_BYTES reads as 128.
    levelMessage("*WARNING* The guns and hulls of this level would take more than "
                 + std::to_string(LevelBudget::MAX_BYTES >> 20) + " MB: " + leftOut + " left out");
}

// The first record of that name wins; null when none matches.
const GunDef* findGunRecord(const std::vector<GunDef*>& records, const std::string& gunName)
{
    for (const GunDef* record : records) {
        if (record->getName() == gunName) {
            return record;
        }
    }
    return nullptr;
}

} // namespace

// The first frame is cut into the shape, which the level keeps in shapes; the power-up hull has
// life 1, strength 0, no explosion and is not translucent.
void Level::addPowerUpWare(const std::string& wareName, int entry)
{
    const std::vector<BITMAP*> frames = datafilePictures(nestedDatafile(graphicsDatafile, entry));
    // Without its pictures the ware is left out, and what needs it is not made.
    if (frames.empty()) {
        return;
    }
    CollisionShape* shape =
        new CollisionShape(frames[0], POWER_UP_CELL_SIZE, spriteMaskColor(), POWER_UP_THRESHOLD);
    shapes.push_back(shape);
    HullObject* prototype =
        new HullAnimation(frames, 1.0f, 0.0f, POWER_UP_PLANE, false, shape, nullptr);
    wares.push_back(new HullWare(wareName, prototype));
}

void Level::addBuiltInWares(const PlayerObject* player)
{
    // With no player the first look is used; any look but 1 or 2 leaves the coin out, while each
    // other ware is still added unless its frames are missing.
    const int look = player != nullptr ? player->getCurrencyLook() : 1;
    if (look == 1) {
        addPowerUpWare("COIN", COIN_LOOK_1_ENTRY);
    } else if (look == 2) {
        addPowerUpWare("COIN", COIN_LOOK_2_ENTRY);
    }
    for (const BuiltInWare& ware : BUILT_IN_WARES) {
        addPowerUpWare(ware.name, ware.entry);
    }
}

void Level::addGuns(const std::vector<GunDef*>& records)
{
    for (const GunDef* record : records) {
        GunEnemy* gun = makeGun(*record);
        if (gun == nullptr) {
            continue;
        }
        // Beams fire no shots and take no fire points.
        if (record->getType() != GunDef::BEAM) {
            addFirePoints(*gun, *record);
        }
        // The price counts the fire points just added; the first gun that does not fit is deleted
        // and ends the list, since every later cost would be refused too.
        if (!budget.take(LevelBudget::gunCost(*gun))) {
            delete gun;
            sayOverBudget("gun " + record->getName() + " and the guns after it are");
            return;
        }
        guns.push_back(gun);
    }
}

void Level::addHullWares(const std::vector<HullDef*>& records)
{
    for (const HullDef* record : records) {
        int x = 0;
        int y = 0;
        // x and y receive the record's offset, which a top-level ware does not use.
        HullObject* hull = buildHull(*record, record->getName(), x, y);
        if (hull != nullptr) {
            wares.push_back(new HullWare(record->getName(), hull));
        } else if (budget.spent()) {
            sayOverBudget("hull " + record->getName() + " and the hulls after it are");
            return;
        }
    }
}

// Builds one hull and, recursively, its nested hulls, handing back the record's offset in x and y
// for the parent to place it; reportName stays the outer name, so messages point at the ware.
HullObject* Level::buildHull(const HullDef& record, const std::string& reportName, int& x, int& y)
{
    x = record.getX();
    y = record.getY();
    const DATAFILE* picturesSet = findPictures(record.getPics(), "hull");
    const DATAFILE* explosionSet = nullptr;
    // Naming noExplosionText leaves explosionSet null, so no explosion pictures are looked up.
    if (record.getExplode() != noExplosionText) {
        explosionSet = findPictures(record.getExplode(), "hull");
    }
    std::vector<BITMAP*> frames = datafilePictures(picturesSet);
    // A set without pictures leaves nothing to draw or to cut a shape from.
    if (frames.empty()) {
        levelMessage(record.getPics() + " invalid pictures for " + reportName);
        return nullptr;
    }

    const std::vector<int>& tint = record.getTint();
    // Missing tint channels count as 0, so a tint of one value changes red only.
    const int red = tint.size() > 0 ? tint[0] : 0;
    const int green = tint.size() > 1 ? tint[1] : 0;
    const int blue = tint.size() > 2 ? tint[2] : 0;
    const bool tinted = red != 0 || green != 0 || blue != 0;
    const bool translucent = record.getTranslucent() != 0;
    // The hull's own part, the frames tinted for it and its shape, before any is made.
    long long cost = LevelBudget::PART_BYTES;
    for (const BITMAP* frame : frames) {
        cost += tinted ? LevelBudget::pictureCost(frame->w, frame->h) : 0;
    }
    if (!translucent) {
        cost += LevelBudget::shapeCost(frames[0]->w, frames[0]->h, record.getDetail());
    }
    // Nothing has been made yet, so a refusal leaves nothing behind; the caller sees spent() and
    // stops.
    if (!budget.take(cost)) {
        return nullptr;
    }
    if (tinted) {
        for (BITMAP*& frame : frames) {
            BITMAP* tinted = tintSprite(frame, red, green, blue);
            // A frame tintSprite could not make keeps its untinted picture; tinted ones are kept
            // in tintedFrames.
            if (tinted != nullptr) {
                tintedFrames.push_back(tinted);
                frame = tinted;
            }
        }
    }

    const std::vector<BITMAP*> explosionFrames = datafilePictures(explosionSet);
    CollisionShape* shape = nullptr;
    if (!translucent) {
        shape =
            new CollisionShape(frames[0], record.getDetail(), spriteMaskColor(), HULL_THRESHOLD);
        shapes.push_back(shape);
    }
    ExplosionClass* explosion = new ExplosionAnimate(explosionFrames);
    HullObject* hull = nullptr;
    if (record.isTilt()) {
        hull = new HullTilt(frames, record.getLife(), record.getStrength(), record.getPlane(),
                            translucent, shape, explosion);
    } else {
        hull = new HullAnimation(frames, record.getLife(), record.getStrength(), record.getPlane(),
                                 translucent, shape, explosion);
    }

    // A hull may name one gun many times, and carries a copy of it for each.
    for (const std::string& gunName : record.getGuns()) {
        // A name not among the level's guns is skipped; each found gun is priced before its copy
        // is mounted, once for every time it is named.
        const GunEnemy* gun = findGun(gunName);
        if (gun == nullptr) {
            continue;
        }
        if (!budget.take(LevelBudget::gunCost(*gun))) {
            // A refusal drops the whole hull, so no half-armed hull reaches a ware.
            delete hull;
            return nullptr;
        }
        hull->addGun(gun->copy());
    }
    for (const HullDef* nested : record.getSubHulls()) {
        int childX = 0;
        int childY = 0;
        HullObject* child = buildHull(*nested, reportName, childX, childY);
        if (child != nullptr) {
            hull->addChild(child, childX, childY);
        } else if (budget.spent()) {
            delete hull;
            return nullptr;
        }
    }
    return hull;
}

void Level::linkShotHulls(const std::vector<GunDef*>& records)
{
    // The copies mounted on the wares' hulls were made before any gun had its shot hull.
    for (const HullWare* ware : wares) {
        const GunList mounted = ware->getHull()->getGuns();
        for (WeaponObject* weapon : mounted) {
            GunEnemy* gun = dynamic_cast<GunEnemy*>(weapon);
            if (gun == nullptr) {
                continue;
            }
            const GunDef* record = findGunRecord(records, gun->getNameString());
            // Beams have no shot hull, and a copy without a record is left as it is.
            if (record == nullptr || record->getType() == GunDef::BEAM) {
                continue;
            }
            if (record->areShotsRefused()) {
                gun->setShotHull(nullptr);
                continue;
            }
            HullObject* shotHull = findHull(record->getHull());
            // A copy is judged by the same rules as its gun but refused silently; the messages
            // come from the second loop, once per gun record.
            const bool refused =
                shotHull != nullptr
                && (feedsItself(*record, *shotHull) || !tooDearToShoot(*gun, *shotHull).empty());
            gun->setShotHull(refused ? nullptr : shotHull);
        }
    }
    for (const GunDef* record : records) {
        // The reader has named the guns whose shots breed shots.
        if (record->getType() == GunDef::BEAM || record->areShotsRefused()) {
            continue;
        }
        GunEnemy* gun = findGun(record->getName());
        HullObject* shotHull = findHull(record->getHull());
        // A gun the budget left out, or a shot hull that does not exist, is passed over, so that
        // gun is given no shot hull here.
        if (gun == nullptr || shotHull == nullptr) {
            continue;
        }
        if (feedsItself(*record, *shotHull)) {
            levelMessage("*ERROR* Friendly gun " + record->getName() + " fires hull "
                         + record->getHull() + ", which carries a friendly gun: no shots");
            continue;
        }
        const std::string tooDear = tooDearToShoot(*gun, *shotHull);
        if (!tooDear.empty()) {
            levelMessage("*ERROR* Gun " + record->getName() + " fires hull " + record->getHull()
                         + ", whose shots in flight would take more than " + tooDear
                         + ": no shots");
            continue;
        }
        gun->setShotHull(shotHull);
    }
}

void Level::addTriggers(const std::vector<TriggerDef*>& records)
{
    for (const TriggerDef* record : records) {
        const std::vector<int>& values = record->getData();
        if (values.empty()) {
            levelMessage("No data given for trigger " + record->getName());
            continue;
        }
        // At least two bytes, so a one-value trigger gets a zeroed second byte; the level reads
        // the first byte as signed.
        std::vector<unsigned char> data(std::max<std::size_t>(values.size(), 2), 0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            data[i] = triggerByte(values[i]);
        }
        // A file gives depths, the schedule positions above the start; INT_MIN has no
        // negation, so it becomes INT_MAX.
        const int y = record->getY() == INT_MIN ? INT_MAX : -record->getY();
        // A depth of 500 is placed at y -500.
        triggers.push_back(
            new trigger(std::move(data), triggerKind(record->getType()), record->getX(), y));
    }
}

void Level::addShipTypes(const std::vector<EnemyDef*>& records, std::vector<Character*>& kindList)
{
    for (const EnemyDef* record : records) {
        Character* type = new Character(record->getName(), record->getHull(), record->getValue(),
                                        record->getNumber(), &record->getGuns(),
                                        &record->getMoves(), &record->getFormations());
        // Each type is listed twice: in characters with every type, and in its kind's own list.
        characters.push_back(type);
        kindList.push_back(type);
    }
}

void Level::addEnemyTypes(const std::vector<EnemyDef*>& records)
{
    addShipTypes(records, enemyTypes);
}

void Level::addBossTypes(const std::vector<EnemyDef*>& records)
{
    addShipTypes(records, bossTypes);
}

void Level::addSpiderTypes(const std::vector<EnemyDef*>& records)
{
    addShipTypes(records, spiderTypes);
}

void Level::addMeteorTypes(const std::vector<MeteorDef*>& records)
{
    // Every meteor that falls is a copy of its hull, and at the densest shower hundreds fall at
    // once.
    const int frequency = densestMeteorFrequency();
    // The ceiling of METEOR_TICKS over the densest frequency: 300 ticks at one in 7 gives (300 +
    // 6) / 7 = 43 at once; a frequency of INT_MAX counts none.
    const long long atOnce =
        frequency == INT_MAX ? 0 : (LevelWork::METEOR_TICKS + frequency - 1) / frequency;
    for (const MeteorDef* record : records) {
        // (A missing hull is named when a meteor would fall.)
        const HullObject* hull = hullNamed(record->getHull());
        // The shower's work is one meteor's load times atOnce; a missing hull costs nothing here.
        const long long shower =
            hull != nullptr ? LevelWork::shipLoad(hull, nullptr).times(atOnce).total() : 0;
        const std::string tooDear =
            tooDearInFlight(shower, LevelWork::MAX_METEOR_WORK,
                            hull != nullptr ? atOnce * LevelBudget::hullCost(*hull) : 0);
        // takeMeteors charges the level's shared meteor work, so a type that passes alone can
        // still be refused after earlier types.
        if (!tooDear.empty() || !work.takeMeteors(shower)) {
            levelMessage("*ERROR* Meteor " + record->getName() + " is of hull " + record->getHull()
                         + ", whose shower would take more than " + tooDear + ": no such meteors");
            continue;
        }
        // Meteor types carry no count, guns, moves or formations.
        Character* type = new Character(record->getName(), record->getHull(), record->getValue(), 0,
                                        nullptr, nullptr, nullptr);
        characters.push_back(type);
        meteorTypes.push_back(type);
    }
}

void Level::applyLevelDefs(const std::vector<LevelDef*>& records)
{
    // Each record overwrites the last, so the final one sets these values; with no records they
    // stay as they were.
    for (const LevelDef* record : records) {
        meteorOn = record->getMeteorOn();
        spiderFrequency = record->getSpiderOn();
        length = record->getLength();
        name = record->getName();
    }
}

// grey falls by 8 for each unit of speed, so faster stars are drawn darker; anyRow false puts a
// star in the top row.
void Level::placeStar(LevelStar& star, bool anyRow)
{
    star.x = randomInt(playfieldWidth);
    star.y = anyRow ? randomInt(playfieldHeight) : 0;
    star.speed = randomInt(5) + 2;
    star.grey = randomInt(40) + 150 - 8 * star.speed;
    star.size = randomInt(1) + 1;
}
