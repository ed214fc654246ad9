#ifndef ZARN_TESTS_CORE_SCRATCHFOLDER_H
#define ZARN_TESTS_CORE_SCRATCHFOLDER_H

#include "tests/support/TestSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testobjects {

// A fresh folder among the system's temporary ones for the files of one test, removed with
// everything in it.
class ScratchFolder {
public:
    using Bytes = std::vector<unsigned char>;

    ScratchFolder() : root(testSystem::makeScratchFolder("zarn-scratch")) {}
    ~ScratchFolder()
    {
        if (!root.empty()) {
            testSystem::removeTree(root);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return root + "/" + name; }
    // What the folder holds, dot files aside, in the folder's order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.') {
                found.push_back(name);
            }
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
