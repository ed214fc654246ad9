#ifndef ZARN_WEAPONS_ENEMY_TARGET_H
#define ZARN_WEAPONS_ENEMY_TARGET_H

// A fire point of an enemy gun: an offset from the carrier and the velocity its shot leaves
// with, in pixels per shot update.
class Target {
public:
    Target(int x, int y, float dx, float dy);
    virtual ~Target();

    virtual int getX() const;
    virtual int getY() const;
    virtual float getDX() const;
    virtual float getDY() const;
    // A new fire point with the same values, owned by the caller.
    virtual Target* clone() const;

private:
    int x = 0;
    int y = 0;
    float dx = 0.0f;
    float dy = 0.0f;
};

#endif
