// gc::racecourse: the saved record of a course with its layouts nested inside it.
#include <cstring>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/racing/racecourse.h"

namespace gc {

namespace {

// Values go out row by row: the 32 distances of table 0, then those of table 1. A two-byte type
// such as the years keeps its width; the other tables take four bytes a value and pass through u32
// without losing their sign.
template <typename T>
void writeTable(binaryWriter& out, const racecourse::recordTable<T>& table) {
    for (const auto& row : table)
        for (T v : row) {
            if constexpr (sizeof(T) == 2) out.i16(static_cast<int16_t>(v));
            else out.u32(static_cast<uint32_t>(v));
        }
}

template <typename T>
void readTable(binaryReader& in, racecourse::recordTable<T>& table) {
    for (auto& row : table)
        for (T& v : row) {
            // The width is chosen from T exactly as in writeTable, so changing a table's element
            // type changes the saved layout on both sides.
            if constexpr (sizeof(T) == 2) v = static_cast<T>(in.i16());
            else v = static_cast<T>(in.u32());
        }
}

// A text field keeps its bytes as stored; one without any NUL gets one in its last byte.
template <std::size_t N>
void terminate(char (&field)[N]) {
    if (std::memchr(field, 0, N) == nullptr) field[N - 1] = '\0';
}

}  // namespace

void racecourse::write(binaryWriter& out) const {
    out.i32(worldId);
    writeTable(out, recordTime);
    writeTable(out, recordHolderId);
    // One int per slot tells the reader which holder names follow the tables. With these, the six
    // tables take 64 * (5 * 4 + 2) = 1408 bytes, which is kRecordBlockBytes.
    for (const auto& row : recordHolderName)
        for (const auto& holder : row) out.i32(holder ? 1 : 0);
    writeTable(out, recordYear);
    writeTable(out, timeSum);
    writeTable(out, timeCount);
    // Names run by distance first and table second, the other way round from the flags above; the
    // reader loops the same way, or names would land in the wrong slots.
    for (int d = 0; d < kRecordDistances; ++d)
        for (int t = 0; t < kRecordTables; ++t)
            if (recordHolderName[t][d]) out.text(recordHolderName[t][d]);

    out.bytes(name, sizeof name);
    out.i32(kind);
    out.i32(layoutType);
    out.i32(obstacleKind);
    out.i32(drawBiasDistance);
    out.i32(drawBiasStrength);
    out.i32(drawBiasSide);
    out.i32(fenceSeverity);
    out.u8(floodlights);
    // Zero bytes after the one-byte fields fill them up to four; the reader skips the same counts.
    out.zeros(3);

    out.i32(direction);
    out.i32(straightMaxDistance);
    out.u8(distanceLimit);
    out.u8(fieldLimit);
    out.zeros(2);
    out.i32(displayValue);
    out.u8(displayFlag);
    out.zeros(3);

    out.i32(location ? 1 : 0);
    out.i32(surface);
    out.bytes(drawText, sizeof drawText);
    out.i32(shape);
    out.i32(finishType);
    out.i32(finishLength);
    out.i32(racesCounted);
    out.i32(favouriteWins);

    out.i32(trackBiasKind);
    out.u8(trackBiasDrawLimit);
    out.u8(trackBiasStrength);
    out.i8(trackBiasGoing);
    out.zeros(1);
    out.i32(trackBiasDay);
    out.i8(trackBiasFirstRace);
    out.zeros(3);

    // Layouts are complete records of the same form, nested between the count and this course's
    // own location.
    out.i32(static_cast<int32_t>(subCourses.size()));
    for (const auto& s : subCourses) s->write(out);
    out.u8(location ? 1 : 0);
    if (location) location->write(out);
}

bool racecourse::read(binaryReader& in) { return readNested(in, 0); }

bool racecourse::readNested(binaryReader& in, int depth) {
    // Everything is read into a separate course and moved over at the very end, so a failure at
    // any depth leaves this one as it was.
    racecourse fresh;
    fresh.worldId = in.i32();
    readTable(in, fresh.recordTime);
    readTable(in, fresh.recordHolderId);
    recordTable<int32_t> nameSlots{};
    readTable(in, nameSlots);
    readTable(in, fresh.recordYear);
    readTable(in, fresh.timeSum);
    readTable(in, fresh.timeCount);
    for (int d = 0; d < kRecordDistances; ++d)
        for (int t = 0; t < kRecordTables; ++t)
            if (nameSlots[t][d] != 0) fresh.recordHolderName[t][d] = in.text(kMaxStoredName, "bad holder name length");

    in.bytes(fresh.name, sizeof fresh.name);
    terminate(fresh.name);
    fresh.kind = in.i32();
    fresh.layoutType = in.i32();
    fresh.obstacleKind = in.i32();
    fresh.drawBiasDistance = in.i32();
    fresh.drawBiasStrength = in.i32();
    fresh.drawBiasSide = in.i32();
    fresh.fenceSeverity = in.i32();
    fresh.floodlights = in.u8();
    in.skip(3);

    fresh.direction = in.i32();
    fresh.straightMaxDistance = in.i32();
    fresh.distanceLimit = in.u8();
    fresh.fieldLimit = in.u8();
    in.skip(2);
    fresh.displayValue = in.i32();
    fresh.displayFlag = in.u8();
    in.skip(3);

    in.i32();   // the location slot; the flag after the layouts says whether one follows
    fresh.surface = in.i32();
    in.bytes(fresh.drawText, sizeof fresh.drawText);
    terminate(fresh.drawText);
    fresh.shape = in.i32();
    fresh.finishType = in.i32();
    fresh.finishLength = in.i32();
    fresh.racesCounted = in.i32();
    fresh.favouriteWins = in.i32();

    fresh.trackBiasKind = in.i32();
    fresh.trackBiasDrawLimit = in.u8();
    fresh.trackBiasStrength = in.u8();
    fresh.trackBiasGoing = in.i8();
    in.skip(1);
    fresh.trackBiasDay = in.i32();
    fresh.trackBiasFirstRace = in.i8();
    in.skip(3);

    // The smallest record, with no names, layouts or location, takes 4 + 1408 + 64 + 20 + 72 + 16
    // + 4 + 1 = 1589 bytes; any new fixed field must be added to that sum.
    const int32_t n = in.count(kMinRecordBytes, "bad layout count");
    // The outer course is depth 0, so layouts may sit at depths 1 to 4, and a record at depth 4
    // must have none of its own.
    if (n > 0 && depth >= kMaxNesting) in.fail("layouts nested too deeply");
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        auto sub = std::make_unique<racecourse>();
        if (!sub->readNested(in, depth + 1)) break;
        fresh.subCourses.push_back(std::move(sub));
    }
    // A new course starts with a location in the home region; without the reset, a course saved
    // without one would gain it here.
    fresh.location.reset();
    if (in.u8() != 0) {
        auto place = std::make_unique<mapLocation>();
        if (place->read(in)) fresh.location = std::move(place);
    }
    if (!in.ok()) return false;
    // Taken only once the whole record has proved good, and before the move below overwrites it.
    // That move also destroys the old layouts and location, so pointers to them end here.
    fresh.description = std::move(description);   // never saved: the course keeps its own
    *this = std::move(fresh);
    return true;
}

}  // namespace gc
