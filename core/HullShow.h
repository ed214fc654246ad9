#ifndef ZARN_CORE_HULLSHOW_H
#define ZARN_CORE_HULLSHOW_H

#include "core/HullObject.h"

// The number a collected coin leaves behind: it grows by a pixel each way per draw, changes
// colour with its age and loses one life per draw, so it is gone after 19 frames.
class HullShow : public HullObject {
public:
    static constexpr int AGE_COUNT = 20;
    static constexpr int TEXT_HEIGHT = 10;
    static constexpr int RAINBOW_ABOVE = 800;

    explicit HullShow(int value);
    ~HullShow() override;

    void draw(BITMAP* dest, int x, int y) override;

    int getValue() const { return value; }
    int getAge() const { return age; }
    int getAgeColor(int ageIndex) const { return colors[ageIndex]; }
    const BITMAP* getTextBitmap() const { return textBitmap; }

private:
    int value = 0;
    int age = 0;
    int colors[AGE_COUNT] = {};
    BITMAP* textBitmap = nullptr;
};

#endif
