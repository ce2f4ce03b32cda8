// The crowd's zone files and zone list: hand-made bytes read back, sizes, the folder's list and
// damaged bytes refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "course/scene/crowd_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace course;

// Appends the raw in-memory bytes of v, so the argument's type sets how many bytes go in. Counts
// are spelt std::int32_t for that reason: a wider type would shift everything that follows.
template <typename T> void put(std::vector<std::uint8_t>& b, T v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof(T));
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CrowdZoneFile, HandMadeBytesReadBackAndWriteTheSame) {
    std::vector<std::uint8_t> b;
    for (float v : {1.0f, 2.0f, 3.0f, 40.0f, 9.0f, 8.0f, 7.0f, -9.0f, -8.0f, -7.0f}) put(b, v);
    // The ten floats above take 40 bytes, so this count sits at offset 40 and the people start at
    // 44. Two people of four floats each bring the buffer to 44 + 32 = 76 bytes.
    put(b, std::int32_t{2});
    for (float v : {10.0f, 0.5f, 20.0f, 90.0f, 11.0f, 0.0f, 21.0f, 270.0f}) put(b, v);
    const auto zone = decodeCrowdZone(b.data(), b.size());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->centre, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(zone->radius, 40.0f);
    EXPECT_EQ(zone->maximum, Vec3(9, 8, 7));
    EXPECT_EQ(zone->minimum, Vec3(-9, -8, -7));
    ASSERT_EQ(zone->people.size(), 2u);
    // The angle is the last of a person's four floats, so the second person's 270 also shows that
    // records are stepped through 16 bytes at a time.
    EXPECT_FLOAT_EQ(zone->people[1].angle, 270.0f);
    EXPECT_EQ(encodeCrowdZone(*zone), b);
    // Cut anywhere short of what the header counts: refused.
    for (std::size_t cut = 0; cut < b.size(); ++cut) EXPECT_FALSE(decodeCrowdZone(b.data(), cut)) << cut;
    std::vector<std::uint8_t> negative = b;
    const std::int32_t minus = -1;
    // Offset 40 is the people count. Nothing else changes, so the refusal can only come from the
    // sign of the count.
    std::memcpy(&negative[40], &minus, 4);
    EXPECT_FALSE(decodeCrowdZone(negative.data(), negative.size()));
}

TEST(CrowdZoneFile, AGroupOf180PeopleIs2924Bytes) {
    testsupport::TempDir dir;
    CrowdZoneGroup group;
    group.people.resize(180);
    EXPECT_EQ(crowdZoneFileName("zone-a", 2), "zone-a_3D_2.dat");
    const auto path = dir.file(crowdZoneFileName("zone-a", 0));
    ASSERT_TRUE(writeCrowdZone(path.string(), group));
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 180u * 16u);
}

TEST(CrowdList, NamesEveryZoneFileButItself) {
    testsupport::TempDir dir;
    CrowdZoneGroup group;
    for (int g = 0; g < 3; ++g) ASSERT_TRUE(writeCrowdZone(dir.file(crowdZoneFileName("id", g)).string(), group));
    // A .dat file without the _3D_ pattern belongs in the list, while the .txt file does not.
    std::ofstream(dir.file("other.dat")) << "x";
    std::ofstream(dir.file("notes.txt")) << "x";
    // An old list is already in the folder, so the writer must both skip its name and replace its
    // content.
    std::ofstream(dir.file(kCrowdListName)) << "old";
    ASSERT_TRUE(writeCrowdList(dir.path().string()));
    const auto bytes = readAll(dir.file(kCrowdListName));
    const auto names = decodeCrowdList(bytes.data(), bytes.size());
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"id_3D_0.dat", "id_3D_1.dat", "id_3D_2.dat", "other.dat"}));
}

TEST(CrowdList, DamagedListsAreRefused) {
    const std::vector<std::string> names{"a_3D_0.dat", "b_3D_0.dat"};
    const auto b = encodeCrowdList(names);
    ASSERT_EQ(decodeCrowdList(b.data(), b.size()), names);
    for (std::size_t cut = 0; cut < b.size(); ++cut) EXPECT_FALSE(decodeCrowdList(b.data(), cut)) << cut;
    std::vector<std::uint8_t> longName;
    put(longName, std::int32_t{1});
    put(longName, std::int32_t{300});
    // All 300 bytes of the name are present, so the list is refused for the length itself and not
    // for being cut short.
    longName.resize(longName.size() + 300, 'n');
    EXPECT_FALSE(decodeCrowdList(longName.data(), longName.size()));
    std::vector<std::uint8_t> negative;
    put(negative, std::int32_t{-2});
    EXPECT_FALSE(decodeCrowdList(negative.data(), negative.size()));
}

}  // namespace
