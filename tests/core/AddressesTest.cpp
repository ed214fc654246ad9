#include "core/Globals.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Allegro 4 keeps addresses in long in places (its text drawing, the packfile password path,
// the screen's lock): every address the game hands it must fit one.
TEST(Addresses, EveryAddressFitsTheLibrarysLong)
{
    if (sizeof(long) >= 8) {
        // Linux's long is as wide as any address.
        EXPECT_GE(sizeof(long), sizeof(void*));
        return;
    }
    // Windows keeps long at 32 bits. The game is a 32-bit program that is not
    // large-address-aware, so its process gets no address above 2 GB: taken in blocks until
    // the system gives no more, its address space never passes that.
    ASSERT_EQ(sizeof(void*), sizeof(long));
    constexpr std::size_t BLOCK = 64u << 20;
    constexpr std::uintptr_t HIGHEST = 0x7FFFFFFF;
    std::vector<void*> blocks;
    std::uintptr_t highest = 0;
    for (int i = 0; i < 64; ++i) {
        void* block = std::malloc(BLOCK);
        if (block == nullptr) {
            break;
        }
        blocks.push_back(block);
        highest = std::max(highest, reinterpret_cast<std::uintptr_t>(block) + BLOCK - 1);
    }
    for (void* block : blocks) {
        std::free(block);
    }
    EXPECT_LE(highest, HIGHEST);
    // Far enough to have met the limit: a gigabyte and more.
    EXPECT_GE(blocks.size(), 16u);
    EXPECT_LT(blocks.size(), 32u);

    BITMAP* picture = create_bitmap(640, 480);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(picture->line[479]), HIGHEST);
    destroy_bitmap(picture);
}
