#ifndef ZARN_CORE_PLAYEROBJECT_H
#define ZARN_CORE_PLAYEROBJECT_H

#include "core/EngineTrail.h"
#include "core/HullObject.h"
#include "core/ShipObject.h"

class PlayerHull;

// The player's ship and the player's game state: it flies by the keyboard, holds the money
// (also the score), the next level, the difficulty and the nine key bindings of the "keys"
// section of the configuration, which it writes back whenever one changes.
class PlayerObject : public ShipObject {
public:
    enum Control {
        CONTROL_UP,
        CONTROL_DOWN,
        CONTROL_LEFT,
        CONTROL_RIGHT,
        CONTROL_SHOOT,
        CONTROL_NEXT_SLOT_1,
        CONTROL_NEXT_SLOT_2,
        CONTROL_PREV_SLOT_1,
        CONTROL_PREV_SLOT_2,
        CONTROL_COUNT
    };

    static constexpr float STEER_TARGET = 11.23f;
    static constexpr float STEER_STEP = 3.9f;
    static constexpr float DRAG = 1.69f;
    static constexpr int START_MONEY = 10000;
    static constexpr int SLOT_KEY_DELAY = 8;
    static constexpr int BOTTOM_MARGIN = 30;
    static constexpr int EXHAUST_OFFSET = 7;
    // Below it the ship smokes, the view pulses red and the level drops health more often.
    static constexpr int LOW_LIFE = 30;
    static constexpr int RADAR_RADIUS = 1;

    // One step of a velocity toward its steering target: the step follows the target's sign,
    // and drag (while steering) eats small speeds whole.
    static float steerAxis(float velocity, float target);

    // The hull should be a PlayerHull: the bays, the slot keys and the shields live there.
    PlayerObject(int x, int y, int difficulty, PlayerHull* hull);
    // Writes the key bindings back to the configuration.
    ~PlayerObject() override;

    // A damaged ship smokes (into the ring, when one is given), then the trail, then the ship.
    void draw(BITMAP* dest, ExplosionRing* explosions, int plane, int yOffset) override;
    bool countsAsKill() override;
    bool canCollect() const override;
    bool update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                RowGrid* grid, const DATAFILE* sounds) override;
    void drawRadar(BITMAP* radar) override;

    // The hull as the player's own kind; null while it holds another (as a test may give it).
    PlayerHull* playerHull();
    const PlayerHull* playerHull() const;
    // These forward to the PlayerHull and do nothing (or answer nothing) for another hull.
    virtual void rechargeUp();
    virtual GunList getAllGuns();
    virtual void deleteDiscarded();

    void clampToPlayfield();

    int getKey(Control control) const;
    // Stores the scancode and writes it to the configuration file at once.
    void setKey(Control control, int scancode);
    static const char* configKeyName(Control control);
    static int defaultKey(Control control);

    void setKeyUp(int scancode) { setKey(CONTROL_UP, scancode); }
    void setKeyDown(int scancode) { setKey(CONTROL_DOWN, scancode); }
    void setKeyLeft(int scancode) { setKey(CONTROL_LEFT, scancode); }
    void setKeyRight(int scancode) { setKey(CONTROL_RIGHT, scancode); }
    void setKeyShoot(int scancode) { setKey(CONTROL_SHOOT, scancode); }
    void setKeyNextSlot1(int scancode) { setKey(CONTROL_NEXT_SLOT_1, scancode); }
    void setKeyNextSlot2(int scancode) { setKey(CONTROL_NEXT_SLOT_2, scancode); }
    void setKeyPrevSlot1(int scancode) { setKey(CONTROL_PREV_SLOT_1, scancode); }
    void setKeyPrevSlot2(int scancode) { setKey(CONTROL_PREV_SLOT_2, scancode); }
    int getKeyUp() const { return keyUp; }
    int getKeyDown() const { return keyDown; }
    int getKeyLeft() const { return keyLeft; }
    int getKeyRight() const { return keyRight; }
    int getKeyShoot() const { return keyShoot; }
    int getKeyNextSlot1() const { return keyNextSlot1; }
    int getKeyNextSlot2() const { return keyNextSlot2; }
    int getKeyPrevSlot1() const { return keyPrevSlot1; }
    int getKeyPrevSlot2() const { return keyPrevSlot2; }

    int getCurrencyLook() const { return currencyLook; }
    void setCurrencyLook(int look) { currencyLook = look; }
    int getFrameCounter() const { return frameCounter; }
    int getSlotKeyDelay() const { return slotKeyDelay; }
    const EngineTrail& getTrail() const { return trail; }

    // Set by the new-game code and the loader, advanced by the game cycle.
    int levelIndex = 0;
    int difficulty = 1;

private:
    struct Binding {
        const char* configKey;
        int defaultScancode;
        int PlayerObject::*field;
    };
    static const Binding BINDINGS[CONTROL_COUNT];

    void steer();
    void selectSlots(PlayerHull* body);
    void fireGuns(ObjectList& otherSpawn, const ObjectList& targets);
    void writeKeys() const;

    int currencyLook = 1;
    int frameCounter = 0;
    int slotKeyDelay = 0;
    EngineTrail trail;
    int keyUp = 0;
    int keyDown = 0;
    int keyLeft = 0;
    int keyRight = 0;
    int keyShoot = 0;
    int keyNextSlot1 = 0;
    int keyNextSlot2 = 0;
    int keyPrevSlot1 = 0;
    int keyPrevSlot2 = 0;
    // Scratch list for the bay guns that are not selected, refilled every update.
    GunList idleGuns;
};

#endif
