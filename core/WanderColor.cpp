/*
 * Drifts an RGB colour towards targets drawn at random for each channel. Each step moves every
 * channel up to two units and gives a new target to any channel that has arrived. It then makes
 * sure at least one target lies in min..max and that not all three targets are zero.
 */
#include "core/WanderColor.h"

#include "core/Helpers.h"

// Two unit steps towards the target; true when it is reached.
static bool approachByte(unsigned char& value, unsigned char target)
{
    for (int i = 0; i < 2; i++) {
        if (value < target) {
            value++;
        } else if (value > target) {
            value--;
        }
    }
    return value == target;
}

static unsigned char pickLevel(int max, int min)
{
    // With max 200 and min 50 this is 50 + randomInt(150), a level in 50..199.
    return static_cast<unsigned char>(min + randomInt(max - min));
}

static unsigned char& channel(RGB& color, int index)
{
    if (index == 0) {
        return color.r;
    }
    if (index == 1) {
        return color.g;
    }
    return color.b;
}

WanderColor::WanderColor()
{
    target.r = static_cast<unsigned char>(randomInt(255));
    target.g = static_cast<unsigned char>(randomInt(255));
    target.b = static_cast<unsigned char>(randomInt(255));
    target.filler = 0;
    current = target;
}

void WanderColor::step(int max, int min)
{
    for (int i = 0; i < 3; i++) {
        if (approachByte(channel(current, i), channel(target, i))) {
            // Two independent draws of randomInt(12) agree about one time in twelve; the channel
            // then aims for 0.
            if (randomInt(12) == randomInt(12)) {
                channel(target, i) = 0;
            } else {
                channel(target, i) = pickLevel(max, min);
            }
        }
    }
    bool anyInRange = false;
    for (int i = 0; i < 3; i++) {
        const int t = channel(target, i);
        if (t >= min && t <= max) {
            anyInRange = true;
        }
    }
    if (!anyInRange) {
        channel(target, randomInt(3)) = pickLevel(max, min);
    }
    // All three targets at 0 would fade the colour to black, so one channel is drawn up again.
    if (target.r == 0 && target.g == 0 && target.b == 0) {
        channel(target, randomInt(3)) = pickLevel(max, min);
    }
}

int WanderColor::makeColor() const
{
    return makecol(current.r, current.g, current.b);
}
