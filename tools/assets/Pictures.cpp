#include "tools/assets/AssetTool.h"

bool makePlainPictures(const AssetPaths& paths)
{
    (void)paths;
    return true;
}
