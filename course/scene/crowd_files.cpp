/*
 * Turns crowd zones and the zone list into bytes and back, and writes them to disk. The encoders
 * append field after field through put, and the decoders read them back through get at fixed or
 * running offsets, so both sides must change together. Decoding checks sizes before it reads and
 * gives nullopt for input that does not fit, while writing reports failure as false. The zone
 * files have to exist before writeCrowdList runs, because it builds the list from what is in the
 * folder.
 */
#include "course/scene/crowd_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/win32/files.h"

namespace course {

namespace {

constexpr std::size_t kMaxNameLength = 255;

template <typename T> void put(std::vector<std::uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Copies through memcpy because an offset may be unaligned: in a list, after a first name of five
// characters, the next length starts at byte 13.
template <typename T> T get(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

void putVec(std::vector<std::uint8_t>& out, const Vec3& v) {
    put(out, v.x);
    put(out, v.y);
    put(out, v.z);
}

Vec3 getVec(const std::uint8_t* at) { return {get<float>(at), get<float>(at + 4), get<float>(at + 8)}; }

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = platform::openFile(path.c_str(), "wb");
    if (!f) return false;
    const bool whole = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and its result
    // counts because buffered bytes may fail only then.
    return std::fclose(f) == 0 && whole;
}

}  // namespace

std::string crowdZoneFileName(const std::string& id, int group) { return id + "_3D_" + std::to_string(group) + ".dat"; }

std::vector<std::uint8_t> encodeCrowdZone(const CrowdZoneGroup& group) {
    std::vector<std::uint8_t> out;
    out.reserve(kZoneHeaderBytes + group.people.size() * kZonePersonBytes);
    putVec(out, group.centre);
    put(out, group.radius);
    putVec(out, group.maximum);
    putVec(out, group.minimum);
    put(out, static_cast<std::int32_t>(group.people.size()));
    for (const CrowdPerson& p : group.people) {
        put(out, p.x);
        put(out, p.y);
        put(out, p.z);
        put(out, p.angle);
    }
    return out;
}

std::optional<CrowdZoneGroup> decodeCrowdZone(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kZoneHeaderBytes) return std::nullopt;
    CrowdZoneGroup g;
    g.centre = getVec(data);
    g.radius = get<float>(data + 12);
    g.maximum = getVec(data + 16);
    g.minimum = getVec(data + 28);
    const std::int32_t n = get<std::int32_t>(data + 40);
    // Dividing the bytes that remain avoids a product that a huge count could overflow. With 76
    // bytes, (76 - 44) / 16 allows up to 2 people; bytes left over are ignored.
    if (n < 0 || static_cast<std::size_t>(n) > (size - kZoneHeaderBytes) / kZonePersonBytes) return std::nullopt;
    g.people.resize(static_cast<std::size_t>(n));
    const std::uint8_t* at = data + kZoneHeaderBytes;
    for (CrowdPerson& p : g.people) {
        p = {get<float>(at), get<float>(at + 4), get<float>(at + 8), get<float>(at + 12)};
        at += kZonePersonBytes;
    }
    return g;
}

bool writeCrowdZone(const std::string& path, const CrowdZoneGroup& group) { return writeBytes(path, encodeCrowdZone(group)); }

std::vector<std::uint8_t> encodeCrowdList(const std::vector<std::string>& names) {
    std::vector<std::uint8_t> out;
    put(out, static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) {
        put(out, static_cast<std::int32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

std::optional<std::vector<std::string>> decodeCrowdList(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 4) return std::nullopt;
    const std::int32_t count = get<std::int32_t>(data);
    if (count < 0) return std::nullopt;
    std::vector<std::string> names;
    std::size_t at = 4;
    for (std::int32_t k = 0; k < count; ++k) {
        // at never passes size, so this unsigned subtraction cannot wrap.
        if (size - at < 4) return std::nullopt;
        const std::int32_t length = get<std::int32_t>(data + at);
        at += 4;
        if (length < 0 || static_cast<std::size_t>(length) > kMaxNameLength ||
            static_cast<std::size_t>(length) > size - at)
            return std::nullopt;
        names.emplace_back(reinterpret_cast<const char*>(data + at), static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    return names;
}

bool writeCrowdList(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        // The list itself ends in .dat too, and a single name over the limit would make
        // decodeCrowdList refuse the whole list.
        if (name == kCrowdListName || name.size() > kMaxNameLength || entry.path().extension() != ".dat") continue;
        names.push_back(name);
    }
    // A folder that cannot be opened yields no entries and sets error, so no list is written.
    if (error) return false;
    // Directory order is unspecified. The sort compares characters, so a_3D_10.dat comes before
    // a_3D_2.dat.
    std::sort(names.begin(), names.end());
    return writeBytes((std::filesystem::path(folder) / kCrowdListName).string(), encodeCrowdList(names));
}

}  // namespace course
