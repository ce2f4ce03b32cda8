// Named shared memory: a block made by the creator side is seen, byte for byte, through
// OpenFileMappingA, and the calls refuse what would fail or overrun.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/win32/shared_memory.h"

namespace {

constexpr DWORD kBlockBytes = 1024;

// Unique per test process, with a space as the game's own block name has.
std::string blockName(const char* tag) {
    return std::string("CORVANEL TEST ") + tag + " " + std::to_string(getpid());
}

}  // namespace

TEST(SharedMemory, CreatorWritesAndTheOpenerReadsAndAnswers) {
    const std::string name = blockName("exchange");
    HANDLE creator = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockBytes, name.c_str());
    ASSERT_NE(creator, nullptr);
    auto* written = static_cast<unsigned char*>(MapViewOfFile(creator, FILE_MAP_ALL_ACCESS, 0, 0, kBlockBytes));
    ASSERT_NE(written, nullptr);
    for (DWORD i = 0; i < kBlockBytes; ++i) written[i] = static_cast<unsigned char>(i * 7 + 3);

    HANDLE opener = OpenFileMappingA(FILE_MAP_ALL_ACCESS, TRUE, name.c_str());
    ASSERT_NE(opener, nullptr);
    auto* seen = static_cast<unsigned char*>(MapViewOfFile(opener, FILE_MAP_ALL_ACCESS, 0, 0, kBlockBytes));
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(seen, written);  // two views of one block
    EXPECT_EQ(std::memcmp(seen, written, kBlockBytes), 0);
    seen[0] = 0xAB;
    seen[kBlockBytes - 1] = 0xCD;
    EXPECT_EQ(written[0], 0xAB);
    EXPECT_EQ(written[kBlockBytes - 1], 0xCD);

    // A view of 0 bytes reaches to the end of the block.
    auto* whole = static_cast<unsigned char*>(MapViewOfFile(opener, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole[kBlockBytes - 1], 0xCD);

    EXPECT_TRUE(UnmapViewOfFile(whole));
    EXPECT_TRUE(UnmapViewOfFile(seen));
    EXPECT_FALSE(UnmapViewOfFile(seen));  // already gone
    EXPECT_TRUE(CloseHandle(opener));

    // Closing the creator takes the name away; its view stays usable until unmapped.
    EXPECT_TRUE(CloseHandle(creator));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, TRUE, name.c_str()), nullptr);
    EXPECT_EQ(written[0], 0xAB);
    EXPECT_TRUE(UnmapViewOfFile(written));
}

TEST(SharedMemory, AbsentBlocksAndBadRequestsGiveNothing) {
    const std::string name = blockName("limits");
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, TRUE, name.c_str()), nullptr);
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, TRUE, nullptr), nullptr);
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockBytes, "a/b"), nullptr);
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, name.c_str()), nullptr);
    EXPECT_EQ(CreateFileMappingA(nullptr, nullptr, PAGE_READWRITE, 0, kBlockBytes, name.c_str()), nullptr);

    HANDLE creator = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockBytes, name.c_str());
    ASSERT_NE(creator, nullptr);
    // Past the end of the block would fault on first touch.
    EXPECT_EQ(MapViewOfFile(creator, FILE_MAP_ALL_ACCESS, 0, 0, kBlockBytes + 1), nullptr);
    EXPECT_EQ(MapViewOfFile(creator, FILE_MAP_ALL_ACCESS, 0, 100, 16), nullptr);  // offset not on a page

    HANDLE reader = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_WRITE, 0, 0, kBlockBytes), nullptr);  // not granted
    void* view = MapViewOfFile(reader, FILE_MAP_READ, 0, 0, kBlockBytes);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_TRUE(CloseHandle(reader));
    EXPECT_TRUE(CloseHandle(creator));
}
