#ifndef ZARN_LEVELS_TRIGGER_H
#define ZARN_LEVELS_TRIGGER_H

#include <vector>

// What a trigger does when the level reaches it.
const int TRIGGER_SPENT = -1;
const int TRIGGER_NONE = 0;
const int TRIGGER_POWER_UP = 1;
const int TRIGGER_METEOR_ON = 2;
const int TRIGGER_METEOR_OFF = 3;
const int TRIGGER_HEALTH = 4;
const int TRIGGER_SPIDER_ON = 5;
const int TRIGGER_SPIDER_OFF = 6;

// A parameter as a trigger keeps it, its low 8 bits, and as the level reads the first one back:
// a signed byte, so that 200 comes back as -56.
inline unsigned char triggerByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}
inline int triggerByteValue(unsigned char byte)
{
    return static_cast<signed char>(byte);
}

// One level event waiting at a level position (negative, like every level position).
class trigger {
public:
    trigger(std::vector<unsigned char> data, int kind, int x, int y);
    virtual ~trigger() = default;

    // The parameter bytes themselves; only the first is ever read.
    virtual const std::vector<unsigned char>& getData() const { return data; }
    virtual int getDataLength() const { return static_cast<int>(data.size()); }
    virtual int getKind() const { return kind; }
    virtual int getX() const { return x; }
    virtual int getY() const { return y; }
    virtual void disable() { kind = TRIGGER_SPENT; }

private:
    std::vector<unsigned char> data;
    int kind;
    int x;
    int y;
};

#endif
