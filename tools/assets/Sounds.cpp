#include "tools/assets/AssetTool.h"

bool makeSoundDatafile(const AssetPaths& paths)
{
    (void)paths;
    return true;
}
