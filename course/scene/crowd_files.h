// The crowd's files in a course's "crowd" folder: one zone file per merged group of people
// ("%s_3D_%i.dat": the merged mesh's bounds, then each person's place and turn) and the zone list
// "crowd.dat" naming every zone file. Little-endian 32-bit values throughout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine3d/core/maths_vector.h"

namespace course {

struct CrowdPerson {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float angle = 0.0f;  // about y, degrees
};

struct CrowdZoneGroup {
    Vec3 centre;
    float radius = 0.0f;
    Vec3 maximum, minimum;
    std::vector<CrowdPerson> people;
};

constexpr const char* kCrowdListName = "crowd.dat";
// The bytes of a zone file's header and of one person.
constexpr std::size_t kZoneHeaderBytes = 44;
constexpr std::size_t kZonePersonBytes = 16;

// "%s_3D_%i.dat" with the zone's id and the group's index.
std::string crowdZoneFileName(const std::string& id, int group);
std::vector<std::uint8_t> encodeCrowdZone(const CrowdZoneGroup& group);
// Null for bytes shorter than the header or than the people the header counts.
std::optional<CrowdZoneGroup> decodeCrowdZone(const std::uint8_t* data, std::size_t size);
bool writeCrowdZone(const std::string& path, const CrowdZoneGroup& group);

// The zone list of the names given, in their order.
std::vector<std::uint8_t> encodeCrowdList(const std::vector<std::string>& names);
// Null when a length runs past the bytes or is negative; names longer than 255 characters are
// refused too.
std::optional<std::vector<std::string>> decodeCrowdList(const std::uint8_t* data, std::size_t size);
// Writes the folder's zone list: every "*.dat" file in it but the list itself, in name order.
bool writeCrowdList(const std::string& folder);

}  // namespace course
