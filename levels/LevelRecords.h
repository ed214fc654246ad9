#ifndef ZARN_LEVELS_LEVELRECORDS_H
#define ZARN_LEVELS_LEVELRECORDS_H

// The small level-file records: enemy (also boss and spider), meteor, trigger and level blocks.

#include <string>
#include <vector>

#include "levels/LevelRecord.h"
#include "levels/TextHelpers.h"

// An enemy, boss or spider block: one record kind, kept in three lists.
class EnemyDef : public LevelRecord {
public:
    // `kind` ("enemy", "boss" or "spider") names the record in the messages.
    EnemyDef(const LineList& block, const char* kind);

    const std::string& getName() const { return name; }
    const std::string& getHull() const { return hull; }
    int getValue() const { return value; }
    int getNumber() const { return number; }
    const std::vector<int>& getMoves() const { return moves; }
    const std::vector<int>& getFormations() const { return formations; }
    const std::vector<std::string>& getGuns() const { return guns; }

    void print() const;

private:
    std::string name;
    std::string hull;
    int value = 0;
    int number = 1;
    std::vector<int> moves;
    std::vector<int> formations;
    std::vector<std::string> guns;
};

class MeteorDef : public LevelRecord {
public:
    explicit MeteorDef(const LineList& block);

    const std::string& getName() const { return name; }
    const std::string& getHull() const { return hull; }
    int getValue() const { return value; }

    void print() const;

private:
    std::string name;
    std::string hull;
    int value = 0;
};

class TriggerDef : public LevelRecord {
public:
    static constexpr int NONE = 0;
    static constexpr int METEOR_ON = 1;
    static constexpr int METEOR_OFF = 2;
    static constexpr int SPIDER_ON = 3;
    static constexpr int SPIDER_OFF = 4;

    explicit TriggerDef(const LineList& block);

    const std::string& getName() const { return name; }
    int getType() const { return type; }
    int getX() const { return x; }
    // Distance into the level at which the trigger fires.
    int getY() const { return y; }
    const std::vector<int>& getData() const { return data; }

    void print() const;

private:
    std::string name;
    int type = NONE;
    int x = 0;
    int y = 0;
    std::vector<int> data;
};

class LevelDef : public LevelRecord {
public:
    explicit LevelDef(const LineList& block);

    int getMeteorOn() const { return meteorOn; }
    int getSpiderOn() const { return spiderOn; }
    int getLength() const { return length; }
    const std::string& getName() const { return name; }

    void print() const;

private:
    int meteorOn = 0;
    int spiderOn = 0;
    int length = 0;
    std::string name;
};

#endif
