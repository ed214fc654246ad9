#ifndef ZARN_CORE_WANDERCOLOR_H
#define ZARN_CORE_WANDERCOLOR_H

#include <allegro.h>

// A colour that drifts two units per step towards random targets; now and then a channel
// aims for 0, but never all three at once.
class WanderColor {
public:
    WanderColor();

    // Called once per drawn frame; new targets lie in min..max-1 (or are 0).
    void step(int max, int min);
    int makeColor() const;

    RGB current;
    RGB target;
};

#endif
