#ifndef ZARN_WEAPONS_HULLWEAPON_H
#define ZARN_WEAPONS_HULLWEAPON_H

#include "core/HullObject.h"

// The body of a shot: no picture (it draws itself), plane 9, solid. It tests its target with
// its shape when it has one, else with the single point where it stands.
class HullWeapon : public HullObject {
public:
    static constexpr int SHOT_PLANE = 9;

    HullWeapon(float life, float strength);

    bool collidesWith(int x, int y, SpaceObject* other) override;
    ReachBox probeBox(int x, int y) const override;
};

// The box of points a body tests from (x, y): from (x + left, y + top) to
// (x + right, y + bottom).
ReachBox pointsBox(int x, int y, int left, int top, int right, int bottom);
// The box of a ring of points at radius about (x, y), the centre included; everywhere for a
// radius no box can hold.
ReachBox ringBox(int x, int y, float radius);

// hsv_to_rgb packed with makecol; hues above 360 fold back.
int hsvColor(float hue, float saturation, float value);

#endif
