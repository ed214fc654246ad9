#include "tools/assets/AssetTool.h"

bool makeGraphicsDatafile(const AssetPaths& paths)
{
    (void)paths;
    return true;
}
