#ifndef ZARN_LEVELS_LEVELRECORD_H
#define ZARN_LEVELS_LEVELRECORD_H

#include <vector>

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

// Deletes the flagged records of a list the caller owns; the rest keep their order.
template <typename Record>
void removeFlagged(std::vector<Record*>& records)
{
    std::vector<Record*> valid;
    valid.reserve(records.size());
    for (Record* record : records) {
        if (record->isInvalid()) {
            delete record;
        } else {
            valid.push_back(record);
        }
    }
    records.swap(valid);
}

#endif
