#include "core/ConfigText.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown(const char* value)
{
    return value == nullptr ? "(none)" : "\"" + std::string(value) + "\"";
}

} // namespace

// The game reads its sections as the library's reader reads a whole file: the same lines are
// sections, entries and comments, and the same entry counts for a name. (The sections here are
// none of the game's, which the library hands to the game once the file is open.)
TEST(ConfigText, ReadsAsTheLibraryReads)
{
    struct Case {
        std::string text;
        const char* section;
        std::string name;
    };
    const Case cases[] = {
        { "[a]\nk = 1\n", "a", "k" },
        { "[a]\nk = 1\n", "A", "K" },
        { "[a]\nx#=1\n", "a", "x" },
        { "[a]\n#k=1\n;k=2\n", "a", "k" },
        { "[a]\n#k=1\n;k=2\n", "a", ";k" },
        { "[a]\n  n  = = v w \t\x0b\n", "a", "n" },
        { "[a]\nk\nj =\n", "a", "k" },
        { "[a]\nk\nj =\n", "a", "j" },
        { "[a]\nk = 1\0m = 2\n", "a", "k" },
        { std::string("[a]\nk = 1\0m = 2\n", 16), "a", "m" },
        { std::string("[a]\nk = 1\0\nm = 2\n", 17), "a", "m" },
        { "[a]\n\rk=1\n\r[b]\r\nk=2\r\rj=3", "a", "k" },
        { "[a]\n\rk=1\n\r[b]\r\nk=2\r\rj=3", "b", "k" },
        { "[a]\n\rk=1\n\r[b]\r\nk=2\r\rj=3", "b", "j" },
        { "[a]junk\nk=1\n", "a", "k" },
        { "[a] junk\nk=1\n", "a", "k" },
        { "[a]=x\nk=1\n", "a", "k" },
        { "[a]b]\nk=1\n", "a]b", "k" },
        { "[a b]\nk=1\n", "a", "k" },
        { "[a]\n[k\nk=1", "a", "k" },
        { "k=0\n[a]\n", "a", "k" },
        { "[a]\nk=1\n[b]\n[A]\nk=2\nj=3\n", "a", "k" },
        { "[a]\nk=1\n[b]\n[A]\nk=2\nj=3\n", "a", "j" },
        { "[a]\n\xC0=1\n\xD7=2\n", "a", "\xE0" },
        { "[a]\n\xC0=1\n\xD7=2\n", "a", "\xF7" },
        { "[a]\n\xA0k=1\n", "a", "k" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.section + " / " + c.name);
        const ConfigText text(c.text);
        set_config_data(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(shown(text.find(c.section, c.name)),
                  shown(get_config_string(c.section, c.name.c_str(), nullptr)));
    }
    set_config_data("", 0);
}
