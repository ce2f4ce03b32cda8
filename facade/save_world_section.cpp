// The world tail of the game-state file: the region descriptors, the per-region tables that the
// people's and courses' records do not hold, and the world's own counters.
#include <cstring>
#include <vector>

#include "facade/save_sections.h"
#include "model/core/binary_stream.h"
#include "model/world/world.h"

namespace {

// A list of ids longer than this is taken as corrupted.
constexpr int kMaxIds = 1000000;

// A list is stored as a 32-bit count followed by one 32-bit value per id, so three ids take 4 + 3
// × 4 = 16 bytes and an empty list only the 4 bytes of its count. readIds expects exactly this
// layout.
void writeIds(gc::binaryWriter& out, const std::vector<int>& ids) {
    out.i32(static_cast<std::int32_t>(ids.size()));
    for (int id : ids) out.i32(id);
}

bool readIds(gc::binaryReader& in, std::vector<int>& ids) {
    const int count = in.count(4, "bad id list");
    // The count is checked before the vector is sized from it, so a corrupted count cannot ask for
    // a huge allocation. Exactly kMaxIds still passes.
    if (!in.ok() || count > kMaxIds) return false;
    // The ids go into a separate vector first. The caller's list is replaced only after all of
    // them were read and keeps its old content when the read fails.
    std::vector<int> fresh(static_cast<std::size_t>(count));
    for (int& id : fresh) id = in.i32();
    if (!in.ok()) return false;
    ids = std::move(fresh);
    return true;
}

// The text fields are written whole, at their declared sizes and without a length. Changing a
// field's size or the order of the values changes the file format, and readDescriptor has to
// change with it.
void writeDescriptor(gc::binaryWriter& out, const gc::regionDescriptor& d) {
    out.bytes(d.name, sizeof d.name);
    out.bytes(d.shortName, sizeof d.shortName);
    out.bytes(d.adjective, sizeof d.adjective);
    for (int v : {d.value1, d.value2, d.value3}) out.i32(v);
    out.f32(d.value4);
    for (int v : {d.value5, d.value6, d.value7, d.value8, d.value9, d.value10}) out.i32(v);
    out.u8(d.flatFeatures ? 1 : 0);
    out.u8(d.jumpsFeatures ? 1 : 0);
}

void readDescriptor(gc::binaryReader& in, gc::regionDescriptor& d) {
    in.bytes(d.name, sizeof d.name);
    in.bytes(d.shortName, sizeof d.shortName);
    in.bytes(d.adjective, sizeof d.adjective);
    // The texts always end inside their fields.
    d.name[sizeof d.name - 1] = '\0';
    d.shortName[sizeof d.shortName - 1] = '\0';
    d.adjective[sizeof d.adjective - 1] = '\0';
    for (int* v : {&d.value1, &d.value2, &d.value3}) *v = in.i32();
    d.value4 = in.f32();
    for (int* v : {&d.value5, &d.value6, &d.value7, &d.value8, &d.value9, &d.value10}) *v = in.i32();
    d.flatFeatures = in.u8() != 0;
    d.jumpsFeatures = in.u8() != 0;
}

void writeRegion(gc::binaryWriter& out, const gc::regionRecord& r) {
    for (const auto& list : r.horseLists) writeIds(out, list);
    for (int v : {r.firstJumpsOwner, r.firstJumpsTrainer, r.firstJumpsJockey, r.featureKind}) out.i32(v);
    // The season and weight tables carry no count: writer and reader walk the same arrays, so the
    // array sizes are part of the format.
    for (const gc::seasonDays& s : r.seasons) {
        out.i32(s.startDay);
        out.i32(s.endDay);
    }
    for (const gc::weightLimits& w : r.weights) {
        out.i32(w.minimum);
        out.i32(w.range);
    }
    writeIds(out, r.flatCourses);
    writeIds(out, r.jumpsCourses);
}

bool readRegion(gc::binaryReader& in, gc::regionRecord& r) {
    for (auto& list : r.horseLists)
        if (!readIds(in, list)) return false;
    for (int* v : {&r.firstJumpsOwner, &r.firstJumpsTrainer, &r.firstJumpsJockey, &r.featureKind}) *v = in.i32();
    for (gc::seasonDays& s : r.seasons) {
        s.startDay = in.i32();
        s.endDay = in.i32();
    }
    for (gc::weightLimits& w : r.weights) {
        w.minimum = in.i32();
        w.range = in.i32();
    }
    return readIds(in, r.flatCourses) && readIds(in, r.jumpsCourses);
}

}  // namespace

namespace savefile {

void writeWorldTail(gc::binaryWriter& out) {
    const gc::world& w = gWorld;
    // The region count leads the tail so that readWorldTail can refuse a world of another size
    // before it overwrites any region.
    out.i32(w.regionCount());
    for (const gc::regionDescriptor& d : w.descriptors) writeDescriptor(out, d);
    for (const gc::regionRecord& r : w.regions) writeRegion(out, r);
    for (int v : {w.firstPlayerTrainer, w.firstPlayerOwner, w.firstPlayerJockey, w.daysPerYear,
                  w.prizePool, w.leadingRegion, w.jumpsPathsAssigned})
        out.i32(v);
    out.f32(w.prizePoolFlatShare);
    // The positions are std::size_t in memory, whose width depends on the platform; the file holds
    // them as 32 bits.
    for (std::size_t next : w.namePoolNext) out.u32(static_cast<std::uint32_t>(next));
    for (int v : w.jumpsPathCounts) out.i32(v);
}

bool readWorldTail(gc::binaryReader& in) {
    gc::world& w = gWorld;
    // The world made for the slot has the saved game's regions; the records read before the
    // tail went into them.
    if (in.i32() != w.regionCount() || !in.ok()) return false;
    for (gc::regionDescriptor& d : w.descriptors) readDescriptor(in, d);
    // Regions are read straight into gWorld, so after a failure here the world holds a mixture of
    // old and loaded values.
    for (gc::regionRecord& r : w.regions)
        if (!readRegion(in, r)) return false;
    for (int* v : {&w.firstPlayerTrainer, &w.firstPlayerOwner, &w.firstPlayerJockey, &w.daysPerYear,
                   &w.prizePool, &w.leadingRegion, &w.jumpsPathsAssigned})
        *v = in.i32();
    w.prizePoolFlatShare = in.f32();
    for (std::size_t& next : w.namePoolNext) next = in.u32();
    for (int& v : w.jumpsPathCounts) v = in.i32();
    // A year of 0 or fewer days is refused even when every byte could be read.
    if (w.daysPerYear < 1) return false;
    // readDescriptor and the plain number loops report no failure of their own; this last check
    // covers them.
    return in.ok();
}

}  // namespace savefile
