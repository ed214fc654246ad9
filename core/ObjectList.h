#ifndef ZARN_CORE_OBJECTLIST_H
#define ZARN_CORE_OBJECTLIST_H

#include <algorithm>
#include <cstddef>
#include <vector>

class SpaceObject;

// The world's object lists hold their objects by raw pointer; an entry may be null.
using ObjectList = std::vector<SpaceObject*>;

// Objects one of the world's lists takes from what the objects in it fire and release (the
// level's waves always join): a safety net no real level reaches. Guns make no shot for a full
// list, and the world drops the newest of what else would pass it.
constexpr std::size_t MAX_SHOTS_IN_FLIGHT = 5000;

// Whether a gun firing into `shots` has room for one more shot.
inline bool hasShotRoom(const ObjectList& shots)
{
    return shots.size() < MAX_SHOTS_IN_FLIGHT;
}

// One ordered pass with a write index: `takeOut` is asked about every non-null entry and
// answers true when it has disposed of the object. Nulls keep their place (the player list's
// entry 0 marks the scorer). Entries appended to the list during the walk are visited too.
template <typename TakeOut>
void compactList(ObjectList& list, TakeOut&& takeOut)
{
    std::size_t write = 0;
    for (std::size_t read = 0; read < list.size(); ++read) {
        SpaceObject* object = list[read];
        if (object != nullptr && takeOut(object)) {
            continue;
        }
        list[write++] = list[read];
    }
    list.resize(write);
}

// Appends every non-null object of source to destination.
inline void appendNonNull(ObjectList& destination, const ObjectList& source)
{
    for (SpaceObject* object : source) {
        if (object != nullptr) {
            destination.push_back(object);
        }
    }
}

// A short list of objects that keeps its first entries in place: an object meets only a few
// others in one collision pass, and then the list needs no allocation.
class ShortObjectList {
public:
    void push_back(SpaceObject* object)
    {
        if (count < IN_PLACE) {
            inPlace[count] = object;
        } else {
            beyond.push_back(object);
        }
        ++count;
    }
    bool contains(const SpaceObject* object) const
    {
        SpaceObject* const* end = inPlace + std::min(count, IN_PLACE);
        return std::find(static_cast<SpaceObject* const*>(inPlace), end, object) != end
               || std::find(beyond.begin(), beyond.end(), object) != beyond.end();
    }
    void clear()
    {
        count = 0;
        beyond.clear();
    }

private:
    static constexpr std::size_t IN_PLACE = 4;

    SpaceObject* inPlace[IN_PLACE] = {};
    std::size_t count = 0;
    ObjectList beyond;
};

#endif
