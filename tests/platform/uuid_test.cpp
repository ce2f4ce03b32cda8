// Random UUIDs: the standard text form with the version and variant of a random UUID, and no
// repeats over many draws.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/uuid.h"

namespace {

TEST(RandomUuid, TextHasTheRandomVersionAndVariant) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = platform::randomUuidText();
        ASSERT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(RandomUuid, BytesAreWrittenInOrderWithTheirMarkBitsSet) {
    platform::UuidBytes all{};
    all.fill(0xFF);
    EXPECT_EQ(platform::uuidText(all), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    platform::UuidBytes counting{};
    for (int i = 0; i < 16; ++i) counting[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(platform::uuidText(counting), "00010203-0405-4607-8809-0a0b0c0d0e0f");
}

}  // namespace
