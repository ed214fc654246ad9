#ifndef ZARN_LEVELS_CHARACTER_H
#define ZARN_LEVELS_CHARACTER_H

#include <string>
#include <vector>

// One enemy, boss, spider or meteor type of a level: the hull its ships wear and the guns,
// moves and formations to choose from.
class Character {
public:
    // Copies everything it is given; a null list gives an empty one.
    Character(const std::string& name, const std::string& hullName, int value, int number,
              const std::vector<std::string>* gunNames, const std::vector<int>* moves,
              const std::vector<int>* formations);
    virtual ~Character() = default;

    virtual const std::vector<std::string>& getGunNames() const { return gunNames; }
    virtual const std::vector<int>& getMoves() const { return moves; }
    virtual const std::vector<int>& getFormations() const { return formations; }
    virtual const std::string& getHullName() const { return hullName; }
    // Waves per level for an enemy type, ships per boss wave for a boss type.
    virtual int getNumber() const { return number; }
    virtual const std::string& getName() const { return name; }
    virtual int getValue() const { return value; }
    // Byte for byte, case included; a null text matches nothing.
    virtual bool nameIs(const char* text) const;

private:
    std::string name;
    std::string hullName;
    int value;
    std::vector<std::string> gunNames;
    std::vector<int> moves;
    std::vector<int> formations;
    int number;
};

#endif
