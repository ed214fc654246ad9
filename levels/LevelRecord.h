#ifndef ZARN_LEVELS_LEVELRECORD_H
#define ZARN_LEVELS_LEVELRECORD_H

// The flag every level-file record carries: set by the record's own checks or by the
// cross-checks, and the reason the record is dropped.
class LevelRecord {
public:
    void setInvalid() { invalid = true; }
    bool isInvalid() const { return invalid; }

protected:
    LevelRecord() = default;
    ~LevelRecord() = default;

private:
    bool invalid = false;
};

#endif
