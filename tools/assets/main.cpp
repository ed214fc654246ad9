// The asset maker: draws, synthesises and packs the game's data files into data/.
// Usage: zarn_assets PROJECT_ROOT

#include "tools/assets/AssetTool.h"

#include "core/SafeFiles.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROJECT_ROOT\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "install_allegro failed\n");
        return 1;
    }
    // 24-bit pictures: dat converts them to 16 bits, where magenta becomes exactly 0xF81F.
    set_color_depth(24);
    // Fixed seed: the maker must write the same bytes on every run.
    std::srand(1);

    AssetPaths paths;
    paths.root = argv[1];
    paths.scratch = paths.root + "/data/.scratch";
    if (!makeFolder(paths.root + "/data/songs") || !makeFolder(paths.scratch)) {
        std::fprintf(stderr, "cannot create the data folders under %s\n", paths.root.c_str());
        return 1;
    }

    struct Maker {
        const char* what;
        bool (*make)(const AssetPaths&);
    };
    const Maker makers[] = {
        { "graphics datafile", makeGraphicsDatafile },
        { "sound datafile", makeSoundDatafile },
        { "teaser datafile", makeTeaserDatafile },
        { "plain pictures", makePlainPictures },
        { "songs", makeSongs },
    };
    for (const Maker& maker : makers) {
        if (!maker.make(paths)) {
            std::fprintf(stderr, "asset maker: the %s could not be made\n", maker.what);
            return 1;
        }
    }

    // The game checks each datafile against this list before the library's loader, which
    // cannot be trusted with a cut file, sees it.
    std::string manifest;
    for (const char* name : { "velnor.dat", "sound.dat", "teaser.dat" }) {
        std::vector<unsigned char> bytes;
        if (!readRegularFile(paths.data(name), bytes, 1u << 30)) {
            std::fprintf(stderr, "asset maker: %s cannot be read back\n", name);
            return 1;
        }
        manifest += manifestLine(name, bytes) + "\n";
    }
    if (!replaceFile(paths.data(DATAFILE_MANIFEST),
                     reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size())) {
        std::fprintf(stderr, "asset maker: the datafile manifest could not be written\n");
        return 1;
    }

    FILE* stamp = std::fopen(paths.data(".assets-stamp").c_str(), "w");
    if (stamp == nullptr) {
        return 1;
    }
    std::fputs("made by zarn_assets\n", stamp);
    std::fclose(stamp);
    return 0;
}
