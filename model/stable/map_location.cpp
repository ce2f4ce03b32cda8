// gc::mapLocation: travel distances and the saved record; the site settings.
#include "model/stable/map_location.h"

#include <algorithm>
#include <cstdlib>

#include "model/core/binary_stream.h"

gc::siteSettings gSiteSettings;

namespace gc {

void mapLocation::setPlaceName(const char* text) {
    if (text == nullptr) placeName.reset();
    else placeName = text;
}

int32_t mapLocation::travelDistance(const mapLocation& other) const {
    // Differences in 64 bits: coordinates far apart must not overflow before the cap.
    const int64_t a = std::llabs(static_cast<int64_t>(mapY) - other.mapY);
    const int64_t b = std::llabs(static_cast<int64_t>(mapX) - other.mapX);
    const int64_t d = a < b ? b + a / 3 : a + b / 3;
    const int32_t miles = static_cast<int32_t>(std::min<int64_t>(d, kMaxMapDistance)) * kMilesPerMapUnit;
    if (gSiteSettings.kilometres) return static_cast<int32_t>(static_cast<float>(miles) * kKilometresPerMile);
    return miles;
}

void mapLocation::write(binaryWriter& out) const {
    out.i32(region);
    out.i32(mapX);
    out.i32(mapY);
    out.i32(placeName ? 1 : 0);   // the text slot means nothing in the file
    out.f32(scale);
    out.i32(extra);
    out.text(placeName);
}

bool mapLocation::read(binaryReader& in) {
    mapLocation fresh;
    fresh.region = in.i32();
    fresh.mapX = in.i32();
    fresh.mapY = in.i32();
    in.i32();
    fresh.scale = in.f32();
    fresh.extra = in.i32();
    fresh.placeName = in.text(kMaxStoredPlaceName, "bad place name length");
    if (!in.ok()) return false;
    *this = std::move(fresh);
    return true;
}

}  // namespace gc
