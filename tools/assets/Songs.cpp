#include "tools/assets/AssetTool.h"

bool makeSongs(const AssetPaths& paths)
{
    (void)paths;
    return true;
}
