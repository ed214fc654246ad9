#ifndef ZARN_CORE_SPAWNGROUP_H
#define ZARN_CORE_SPAWNGROUP_H

#include "core/ObjectList.h"

// One wave: its members and the scroll position at which the level releases them. It owns its
// members only while it waits in the level's schedule; the destructor deletes what is left.
class SpawnGroup {
public:
    explicit SpawnGroup(int position);
    SpawnGroup(const SpawnGroup&) = delete;
    SpawnGroup& operator=(const SpawnGroup&) = delete;
    ~SpawnGroup();

    void add(SpaceObject* object);
    void remove(SpaceObject* object);
    int size() const;
    int getPosition() const { return position; }
    ObjectList& members() { return memberList; }
    const ObjectList& members() const { return memberList; }

private:
    ObjectList memberList;
    int position = 0;
};

#endif
