#ifndef ZARN_TESTS_CORE_SCRATCHFOLDER_H
#define ZARN_TESTS_CORE_SCRATCHFOLDER_H

#include <dirent.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testobjects {

// A fresh folder under /tmp for the files of one test, removed with everything in it.
class ScratchFolder {
public:
    using Bytes = std::vector<unsigned char>;

    ScratchFolder()
    {
        char name[] = "/tmp/zarn-scratch-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            root = name;
        }
    }
    ~ScratchFolder()
    {
        if (!root.empty()) {
            std::system(("rm -rf '" + root + "'").c_str());
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return root + "/" + name; }
    // What the folder holds, dot files aside, in the folder's order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        if (DIR* dir = opendir(root.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.') {
                    found.emplace_back(entry->d_name);
                }
            }
            closedir(dir);
        }
        return found;
    }
    void write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    Bytes read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root; // empty when no folder could be made
};

} // namespace testobjects

#endif
