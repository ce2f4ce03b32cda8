// The programme's two saved-game sections: the feature races of every region (112-byte
// records), then the slots with their links. Both are read into fresh tables and kept only
// when the whole of them reads and agrees.
#include <algorithm>
#include <cstring>

#include "model/programme/schedule.h"

namespace gc {

namespace {

constexpr int kMaxMonth = 12;
constexpr int kMinSlotMeeting = 1;
constexpr int kMinRegionBytes = 8;   // first jumps race and count

}  // namespace

void featureRace::write(binaryWriter& out) const {
    char nameBytes[kNameBytes] = {};
    std::memcpy(nameBytes, name.data(), std::min(name.size(), static_cast<std::size_t>(kNameBytes)));
    out.bytes(nameBytes, kNameBytes);
    out.i32(raceType);
    out.f32(distance);
    out.i32(age);
    out.bytes(sexFlags.data(), sexFlags.size());
    out.u8(isFlat);
    out.u8(month);
    out.u8(layoutType);
    out.i32(prize);
    out.i32(forceField);
    out.i32(ratingLimit);
    out.i32(extFieldSpec);
    out.i32(courseId);
    out.i32(conditions);
    out.i32(key);
}

bool featureRace::read(binaryReader& in) {
    featureRace f;
    char nameBytes[kNameBytes] = {};
    in.bytes(nameBytes, kNameBytes);
    f.name.assign(nameBytes, strnlen(nameBytes, kNameBytes));
    f.raceType = in.i32();
    f.distance = in.f32();
    f.age = in.i32();
    in.bytes(f.sexFlags.data(), f.sexFlags.size());
    f.isFlat = in.u8();
    f.month = in.u8();
    f.layoutType = in.u8();
    f.prize = in.i32();
    f.forceField = in.i32();
    f.ratingLimit = in.i32();
    f.extFieldSpec = in.i32();
    f.courseId = in.i32();
    f.conditions = in.i32();
    f.key = in.i32();
    if (!in.ok()) return false;
    if (f.name.empty() || f.month > kMaxMonth || f.isFlat > 1) {
        in.fail("bad feature race");
        return false;
    }
    *this = std::move(f);
    return true;
}

void programmeSlot::write(binaryWriter& out) const {
    out.i32(featureRef);
    out.i32(key);
    out.i32(value);
    out.i32(day);
    out.i32(region);
    out.i32(courseId);
    out.i32(layoutType);
    out.u8(timeCode);
    out.u8(time);
    out.u8(meeting);
    out.u8(raceNumber);
    out.i32(static_cast<int32_t>(links.size()));
    for (int32_t link : links) out.i32(link);
}

bool programmeSlot::read(binaryReader& in) {
    programmeSlot s;
    s.featureRef = in.i32();
    s.key = in.i32();
    s.value = in.i32();
    s.day = in.i32();
    s.region = in.i32();
    s.courseId = in.i32();
    s.layoutType = in.i32();
    s.timeCode = in.u8();
    s.time = in.u8();
    s.meeting = in.u8();
    s.raceNumber = in.u8();
    const int32_t links = in.count(4, "bad link count");
    if (links > schedule::kMaxLinks) in.fail("bad link count");
    for (int i = 0; in.ok() && i < links; ++i) s.links.push_back(in.i32());
    if (!in.ok()) return false;
    if (s.day < 1 || s.day > schedule::kDaysInYear || s.meeting < kMinSlotMeeting ||
        s.meeting > schedule::kMaxMeetingsPerDay || s.raceNumber < 1 || s.raceNumber > schedule::kMaxRacesPerMeeting ||
        s.time > 2) {
        in.fail("bad programme slot");
        return false;
    }
    *this = std::move(s);
    return true;
}

void schedule::save(binaryWriter& out) const {
    // Section 1: the feature races, region by region up to the last region that has any.
    int regions = 0;
    for (int r = 1; r <= kMaxRegions; ++r)
        if (!features_[static_cast<std::size_t>(r)].empty() || firstJumps_[static_cast<std::size_t>(r)] != 0) regions = r;
    out.i32(regions);
    for (int r = 1; r <= regions; ++r) {
        const auto& list = features_[static_cast<std::size_t>(r)];
        out.i32(firstJumps_[static_cast<std::size_t>(r)]);
        out.i32(static_cast<int32_t>(list.size()));
        for (const featureRace& f : list) f.write(out);
    }
    // Section 2: the slots.
    out.i32(static_cast<int32_t>(slots_.size()));
    for (const programmeSlot& s : slots_) s.write(out);
}

bool schedule::load(binaryReader& in) {
    std::array<std::vector<featureRace>, kMaxRegions + 1> features;
    std::array<int32_t, kMaxRegions + 1> firstJumps{};
    const int32_t regions = in.count(kMinRegionBytes, "bad region count");
    if (regions > kMaxRegions) in.fail("bad region count");
    for (int r = 1; in.ok() && r <= regions; ++r) {
        firstJumps[static_cast<std::size_t>(r)] = in.i32();
        const int32_t count = in.count(featureRace::kRecordBytes, "bad feature race count");
        auto& list = features[static_cast<std::size_t>(r)];
        for (int i = 1; in.ok() && i <= count; ++i) {
            featureRace f;
            if (!f.read(in)) break;
            if (f.key != r * kRegionRef + i) in.fail("bad feature race key");
            list.push_back(std::move(f));
        }
        const int32_t jumps = firstJumps[static_cast<std::size_t>(r)];
        if (jumps < 0 || jumps > count) in.fail("bad first jumps race");
    }
    const int32_t slotCount = in.count(programmeSlot::kMinRecordBytes, "bad slot count");
    std::vector<programmeSlot> slots;
    for (int i = 0; in.ok() && i < slotCount; ++i) {
        programmeSlot s;
        if (!s.read(in)) break;
        const int region = s.featureRef / kRegionRef;
        const int index = s.featureRef % kRegionRef;
        if (region < 1 || region > kMaxRegions || index < 1 ||
            index > static_cast<int>(features[static_cast<std::size_t>(region)].size()))
            in.fail("bad slot feature race");
        for (int32_t link : s.links)
            if (link < 1 || link > slotCount) in.fail("bad slot link");
        slots.push_back(std::move(s));
    }
    if (!in.ok()) return false;
    features_ = std::move(features);
    firstJumps_ = firstJumps;
    slots_ = std::move(slots);
    return true;
}

}  // namespace gc
