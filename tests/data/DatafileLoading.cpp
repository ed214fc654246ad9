/*
 * Helpers for the datafile tests. The counting load sets the password, resets a file-scope counter
 * that the callback increments on each call, and clears the password afterwards. The other two
 * helpers count a datafile's objects up to DAT_END and count the distinct colours on a 7-pixel
 * grid.
 */
#include "tests/data/DatafileLoading.h"

#include <algorithm>
#include <vector>

namespace {

int callbackCount = 0;

void countCallback(DATAFILE* object)
{
    (void)object;
    ++callbackCount;
}

} // namespace

CountedDatafile loadCountedDatafile(const std::string& path, const char* password)
{
    packfile_password(password);
    callbackCount = 0;
    CountedDatafile result;
    result.data = load_datafile_callback(path.c_str(), countCallback);
    result.callbacks = callbackCount;
    packfile_password(nullptr);
    return result;
}

int countObjects(const DATAFILE* data)
{
    int count = 0;
    // A null datafile counts as zero objects.
    while (data != nullptr && data[count].type != DAT_END) {
        ++count;
    }
    return count;
}

int countSampledColours(BITMAP* picture)
{
    std::vector<int> seen;
    for (int y = 0; y < picture->h; y += 7) {
        for (int x = 0; x < picture->w; x += 7) {
            const int colour = getpixel(picture, x, y);
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) {
                seen.push_back(colour);
            }
        }
    }
    return static_cast<int>(seen.size());
}
