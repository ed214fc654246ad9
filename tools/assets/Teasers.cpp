#include "tools/assets/AssetTool.h"

bool makeTeaserDatafile(const AssetPaths& paths)
{
    (void)paths;
    return true;
}
