/*
 * Builds a level's ship or meteor type by copying the given name, hull name, numbers and any lists
 * given, and matches a C string against the stored name by exact length and bytes.
 */
#include "levels/Character.h"

#include <cstring>

Character::Character(const std::string& name, const std::string& hullName, int value, int number,
                     const std::vector<std::string>* gunNames, const std::vector<int>* moves,
                     const std::vector<int>* formations)
    : name(name), hullName(hullName), value(value), number(number)
{
    if (gunNames != nullptr) {
        this->gunNames = *gunNames;
    }
    if (moves != nullptr) {
        this->moves = *moves;
    }
    if (formations != nullptr) {
        this->formations = *formations;
    }
}

bool Character::nameIs(const char* text) const
{
    if (text == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(text);
    // The length test rejects prefixes: with the name "Wasp", the text "Was" fails here even
    // though its three bytes agree.
    return length == name.size() && name.compare(0, length, text, length) == 0;
}
