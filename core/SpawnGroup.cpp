/*
 * Keeps one wave's member list. add appends a pointer, remove erases its first match if present,
 * and the destructor deletes whatever members are still listed.
 */
#include "core/SpawnGroup.h"

#include "core/SpaceObject.h"

#include <algorithm>

SpawnGroup::SpawnGroup(int position) : position(position)
{}

SpawnGroup::~SpawnGroup()
{
    while (!memberList.empty()) {
        SpaceObject* member = memberList.front();
        // The member leaves the list before clearGroup and delete run, so the list never holds a
        // deleted pointer.
        memberList.erase(memberList.begin());
        if (member != nullptr) {
            member->clearGroup();
            delete member;
        }
    }
}

void SpawnGroup::add(SpaceObject* object)
{
    memberList.push_back(object);
}

void SpawnGroup::remove(SpaceObject* object)
{
    auto found = std::find(memberList.begin(), memberList.end(), object);
    if (found != memberList.end()) {
        memberList.erase(found);
    }
}

int SpawnGroup::size() const
{
    return static_cast<int>(memberList.size());
}
