/*
 * Animates a spark that circles its owner on an ellipse. Each draw() shifts the angle history,
 * advances both angles by their speeds, sometimes picks new target speeds and moves the speeds one
 * step toward them. It then draws two segments through the current point and the two before it.
 * The constructor's random start angles and speeds give each spark its own path.
 */
#include "core/RotateHull.h"

#include "core/Helpers.h"

namespace {

int randomSign()
{
    // Maps 0 to -1 and 1 to +1.
    return 2 * randomInt(2) - 1;
}

int stepToward(int value, int target)
{
    if (value < target) {
        return value + 1;
    }
    if (value > target) {
        return value - 1;
    }
    return value;
}

} // namespace

RotateHull::RotateHull(int colorIndex, int spanY, int spanX, int baseSpeed, const int* colors)
    : HullObject(nullptr, 100.0f, 0.0f, 10, false, nullptr, nullptr), baseSpeed(baseSpeed),
      spanX(spanX), spanY(spanY), colors(colors)
{
    color = colorIndex;
    angleX = randomInt(DEGREES_IN_CIRCLE);
    angleY = randomInt(DEGREES_IN_CIRCLE);
    speedX = newSpeed(randomSign());
    speedY = newSpeed(randomSign());
    targetSpeedX = speedX;
    targetSpeedY = speedY;
    // Both history slots start at the start angle, so the first draw shows only one segment.
    prevAngleX = olderAngleX = angleX;
    prevAngleY = olderAngleY = angleY;
}

RotateHull::~RotateHull() = default;

int RotateHull::newSpeed(int sign) const
{
    return (randomInt(SPEED_SPREAD) + baseSpeed) * sign;
}

void RotateHull::draw(BITMAP* dest, int x, int y)
{
    olderAngleX = prevAngleX;
    olderAngleY = prevAngleY;
    prevAngleX = angleX;
    prevAngleY = angleY;
    // The angles and speeds advance even when dest is null, since the early return comes after
    // them.
    angleX = wrapDegrees(angleX + speedX);
    angleY = wrapDegrees(angleY + speedY);

    const int signX = randomSign();
    if (randomInt(RETARGET_CHANCE) == randomInt(RETARGET_CHANCE)) {
        targetSpeedX = newSpeed(signX);
    }
    const int signY = randomSign();
    if (randomInt(RETARGET_CHANCE) == randomInt(RETARGET_CHANCE)) {
        targetSpeedY = newSpeed(signY);
    }
    // Speeds change by at most 1 per draw: going from 5 toward -9 takes 14 draws.
    speedX = stepToward(speedX, targetSpeedX);
    speedY = stepToward(speedY, targetSpeedY);

    if (dest == nullptr || colors == nullptr) {
        return;
    }
    const float halfX = 0.5f * static_cast<float>(spanX);
    const float halfY = 0.5f * static_cast<float>(spanY);
    // angleX drives the horizontal position and angleY the vertical one, each scaled by half its
    // span.
    const int x0 = static_cast<int>(static_cast<float>(x) + halfX * cosDeg(angleX));
    const int y0 = static_cast<int>(static_cast<float>(y) + halfY * negSinDeg(angleY));
    const int x1 = static_cast<int>(static_cast<float>(x) + halfX * cosDeg(prevAngleX));
    const int y1 = static_cast<int>(static_cast<float>(y) + halfY * negSinDeg(prevAngleY));
    const int x2 = static_cast<int>(static_cast<float>(x) + halfX * cosDeg(olderAngleX));
    const int y2 = static_cast<int>(static_cast<float>(y) + halfY * negSinDeg(olderAngleY));
    line(dest, x1, y1, x0, y0, colors[color]);
    line(dest, x1, y1, x2, y2, colors[color]);
}
