// Free heap memory goes back to the system when asked, so a process that let go of pictures or a
// race's course is seen to shrink.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/memory.h"

namespace {

TEST(ProcessMemory, FreedHeapBlocksGoBackToTheSystem) {
    if (platform::residentAnonymousBytes() == 0) GTEST_SKIP() << "no /proc/self/status here";
    // Blocks under the allocator's own-mapping size come from the heap and stay in its free
    // lists when freed; the last one stays, so the heap cannot simply shrink from its top.
    constexpr std::size_t kBlock = 64 * 1024, kBlocks = 1600;   // 100 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), static_cast<int>(i | 1), kBlock);
    }
    std::unique_ptr<char[]> last(new char[kBlock]);
    std::memset(last.get(), 7, kBlock);
    const std::size_t full = platform::residentAnonymousBytes();
    blocks.clear();
    platform::returnFreeMemory();
    const std::size_t after = platform::residentAnonymousBytes();
    EXPECT_LT(after + kBlock * kBlocks / 2, full) << "resident " << full << " then " << after;
    EXPECT_EQ(last[kBlock - 1], 7);
}

}  // namespace
