#ifndef ZARN_CORE_EXPLOSION_H
#define ZARN_CORE_EXPLOSION_H

// Short-lived effects outside the object lists, kept in a ring of slots.

#include <allegro.h>

#include <cstddef>
#include <vector>

// A shrinking filled circle coloured from firePalette by its remaining life.
class ExplosionClass {
public:
    ExplosionClass(float x, float y, float dx, float dy, int life);
    virtual ~ExplosionClass();

    // Moves one step and spends one life; true when finished.
    virtual bool update();
    virtual void draw(BITMAP* dest, int yOffset) const;
    // New position and velocity; the remaining life stays.
    virtual void set(float x, float y, float dx, float dy);
    // A fresh copy at the same place with full life, owned by the caller.
    virtual ExplosionClass* clone() const;

    int getX() const { return x; }
    int getY() const { return y; }
    float getExactX() const { return exactX; }
    float getExactY() const { return exactY; }
    float getDx() const { return dx; }
    float getDy() const { return dy; }
    int getLife() const { return life; }
    int getMaxLife() const { return maxLife; }

protected:
    void move();

    int x;
    int y;
    float exactX;
    float exactY;
    float dx;
    float dy;
    int life;
    int maxLife;
};

// A sequence of pictures (owned by the datafile), one per update, drawn centred.
class ExplosionAnimate : public ExplosionClass {
public:
    explicit ExplosionAnimate(const std::vector<BITMAP*>& frames);
    ExplosionAnimate(float x, float y, float dx, float dy, const std::vector<BITMAP*>& frames);
    ~ExplosionAnimate() override;

    // n frames show for n updates; finished at the update after that.
    bool update() override;
    void draw(BITMAP* dest, int yOffset) const override;
    ExplosionClass* clone() const override;

    bool isFinished() const { return currentFrame >= frames.size(); }
    size_t getCurrentFrame() const { return currentFrame; }

private:
    std::vector<BITMAP*> frames;
    size_t currentFrame;
};

// Fixed slots of owned explosions (null = free), filled round-robin through explosionSlot,
// which rings of every size share: it is wrapped into this ring's size before use.
class ExplosionRing {
public:
    explicit ExplosionRing(int size);
    ~ExplosionRing();

    ExplosionRing(const ExplosionRing&) = delete;
    ExplosionRing& operator=(const ExplosionRing&) = delete;

    // Takes ownership; replaces (deletes) the occupant of the slot in turn.
    void addExplosion(ExplosionClass* explosion);
    // The same for a new ExplosionClass(x, y, dx, dy, life): a plain explosion in the slot is
    // made into it, so a hit costs no allocation.
    void addSpark(float x, float y, float dx, float dy, int life);
    // Updates every occupied slot once, deleting the finished ones.
    void update();
    void draw(BITMAP* dest, int yOffset) const;
    void clear();

    int getSize() const { return static_cast<int>(slots.size()); }
    const ExplosionClass* getSlot(int index) const { return slots[static_cast<size_t>(index)]; }
    int countOccupied() const;

private:
    // The slot in turn, which the next addition will not take again; -1 for a ring of none.
    int takeSlot();

    std::vector<ExplosionClass*> slots;
};

// Puts the explosion into the ring; with no ring it is deleted at once.
void addExplosion(ExplosionRing* ring, ExplosionClass* explosion);

#endif
