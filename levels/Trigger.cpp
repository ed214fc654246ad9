/*
 * Builds a trigger, moving its parameter bytes in rather than copying them.
 */
#include "levels/Trigger.h"

#include <utility>

trigger::trigger(std::vector<unsigned char> data, int kind, int x, int y)
    : data(std::move(data)), kind(kind), x(x), y(y)
{}
