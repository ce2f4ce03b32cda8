// gc::race saved record: the 144-byte header, the per-runner arrays, then the runners' ids or
// their runner copies with the horses' records.
#include <utility>

#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/racing/race.h"
#include "model/world/world.h"

namespace gc {

namespace {

// A reference slot of the file: it says only whether the reference was set.
void writeSlot(binaryWriter& out, bool set) { out.u32(set ? 1u : 0u); }

// Writes exactly n bytes whatever the length of a: a shorter or empty array is padded with zeros
// and a longer one is cut. The reader finds each field by position alone, so one byte more or less
// would shift everything after it.
void writeBytes(binaryWriter& out, const std::vector<uint8_t>& a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out.u8(i < a.size() ? a[i] : 0);
}

// The size of a sets how many bytes are taken, so a must have its final size before this call;
// read sees to that with makeArrays.
void readBytes(binaryReader& in, std::vector<uint8_t>& a) {
    for (uint8_t& v : a) v = in.u8();
}

// The world's slot of a stored id; none for 0 or an id beyond the slots.
gc::horseSlot* slotOfId(int32_t id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
}

}  // namespace

// Must match readHeader field for field, padding included, because the stream carries no names or
// tags. The slots written here all say the same thing: whether draw has been allocated, which
// stands for the whole set of arrays.
void race::writeHeader(binaryWriter& out) const {
    const bool arrays = !draw.empty();
    out.i32(plannedField);
    out.i32(raceType);
    out.i32(featureRef);
    for (int i = 0; i < 7; ++i) writeSlot(out, arrays);   // draw .. previousPrice
    out.u32(statusWord);
    writeSlot(out, arrays);                               // favourite
    out.u8(marketFlag);
    out.zeros(3);
    writeSlot(out, arrays);                               // slots
    writeSlot(out, arrays);                               // jockeys
    out.i8(gradeByte);
    out.i8(planByte);
    out.zeros(2);
    for (int i = 0; i < 3; ++i) writeSlot(out, arrays);   // marketMove, bookAdjust, confidence
    out.u8(ageCode);
    out.zeros(3);
    writeSlot(out, arrays);                               // colourCode
    writeSlot(out, arrays);                               // colourCode2
    for (uint8_t flag : sexAllowed) out.u8(flag);
    out.zeros(3);
    out.i32(conditionsNumber);
    out.i32(year);
    out.i32(dayOfYear);
    out.i32(drawBiasDistance);
    out.i32(drawBiasStrength);
    out.i32(drawBiasSide);
    out.i32(prizeFund);
    out.f32(distance);
    out.i32(layoutType);
    out.i32(runners);
    out.u8(maxField);
    out.zeros(3);
    writeSlot(out, arrays);                               // runnerCopies
}

void race::readHeader(binaryReader& in) {
    plannedField = in.i32();
    raceType = in.i32();
    featureRef = in.i32();
    // The set marks are skipped, not checked: read sizes the arrays from maxField, so the marks
    // carry nothing it needs. The same goes for the other skipped slots below.
    in.skip(7 * 4);
    statusWord = in.u32();
    in.skip(4);
    marketFlag = in.u8();
    in.skip(3);
    in.skip(2 * 4);
    gradeByte = in.i8();
    planByte = in.i8();
    in.skip(2);
    in.skip(3 * 4);
    ageCode = in.u8();
    in.skip(3);
    in.skip(2 * 4);
    for (uint8_t& flag : sexAllowed) flag = in.u8();
    in.skip(3);
    conditionsNumber = in.i32();
    year = in.i32();
    dayOfYear = in.i32();
    drawBiasDistance = in.i32();
    drawBiasStrength = in.i32();
    drawBiasSide = in.i32();
    prizeFund = in.i32();
    distance = in.f32();
    layoutType = in.i32();
    runners = in.i32();
    maxField = in.u8();
    in.skip(3);
    in.skip(4);
}

void race::write(binaryWriter& out, bool anonymousIds, bool withCopies) const {
    writeHeader(out);
    // A race without runners ends after its header, even when its arrays exist; read likewise
    // expects no arrays when the count is 0.
    if (runners <= 0) return;

    // The arrays are indexed by runner number, so the unused entry 0 is written as well. With
    // maxField 16, n is 17 and the eleven byte arrays take 187 bytes.
    const std::size_t n = static_cast<std::size_t>(maxField) + 1;
    for (const std::vector<uint8_t>* a : {&draw, &weight, &allowance, &tactics, &openingPrice, &currentPrice,
                                          &previousPrice, &favourite, &marketMove, &bookAdjust, &confidence})
        writeBytes(out, *a, n);
    for (std::size_t i = 0; i < n; ++i) writeSlot(out, i < slots.size() && slots[i] != nullptr);
    for (std::size_t i = 0; i < n; ++i) writeSlot(out, i < jockeys.size() && jockeys[i] != nullptr);
    for (std::size_t i = 0; i < n; ++i) out.i16(i < colourCode.size() ? colourCode[i] : 0);
    for (std::size_t i = 0; i < n; ++i) out.i16(i < colourCode2.size() ? colourCode2[i] : 0);
    for (std::size_t i = 0; i < n; ++i) writeSlot(out, i < runnerCopies.size() && runnerCopies[i] != nullptr);

    if (!withCopies) {
        // The zero fills entry 0 of the id list, so read can load count + 1 values and index them
        // by runner number. Three runners give 0, a, b, c, and runner 1 finds a at index 1.
        out.i32(0);
        for (int i = 1; i <= runners; ++i) out.i32(anonymousIds ? 1 : runnerId(i));
        out.i32(0);
        for (int i = 1; i <= runners; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            const gc::jockey* j = at < jockeys.size() ? jockeys[at] : nullptr;
            out.i32(j != nullptr ? j->id : 0);
        }
        return;
    }

    for (int i = 1; i <= runners; ++i) {
        // The mark, the entry bytes and a horse record go out for each runner, copy or not,
        // because read takes all three for each of them.
        const runnerCopy* copy = copyOf(i);
        writeSlot(out, copy != nullptr && copy->horseCopy != nullptr);
        if (copy != nullptr) {
            out.bytes(copy->entry.data(), copy->entry.size());
        } else {
            out.zeros(runnerCopy::kEntryBytes);
        }
        // Clearing the trainer changes the race's own copy although write is const, since
        // constness does not reach through the owning pointer: after a save the copy in memory has
        // no trainer either.
        if (copy != nullptr && copy->horseCopy) {
            // The copy travels without its trainer, who is not in the reader's world.
            copy->horseCopy->setTrainer(nullptr);
            copy->horseCopy->write(out, false, 1, false);
        } else {
            // A runner without its copy still gets a record, so the file stays readable.
            const gc::horse blank{gc::horse::blankTag{}};
            blank.write(out, false, 1, false);
        }
    }
}

bool race::read(binaryReader& in, bool withCopies) {
    // Everything is read into a separate race that replaces this one only at the end, so a failed
    // read leaves this race as it was.
    race fresh(0);
    fresh.readHeader(in);
    if (!in.ok()) return false;
    const int32_t count = fresh.runners;
    // Keeps the runner indexes 1..count inside arrays of maxField + 1 entries: with maxField 16, a
    // count of 16 passes and 17 fails.
    if (count < 0 || count > fresh.maxField) {
        in.fail("bad runner count");
        return false;
    }
    fresh.makeArrays(fresh.maxField);
    fresh.runners = count;

    if (fresh.maxField != 0 && count != 0) {
        for (std::vector<uint8_t>* a : {&fresh.draw, &fresh.weight, &fresh.allowance, &fresh.tactics,
                                        &fresh.openingPrice, &fresh.currentPrice, &fresh.previousPrice,
                                        &fresh.favourite, &fresh.marketMove, &fresh.bookAdjust,
                                        &fresh.confidence})
            readBytes(in, *a);
        const std::size_t n = static_cast<std::size_t>(fresh.maxField) + 1;
        in.skip(n * 4);   // slots, rebuilt from the ids
        in.skip(n * 4);   // jockeys, likewise
        for (int16_t& v : fresh.colourCode) v = in.i16();
        for (int16_t& v : fresh.colourCode2) v = in.i16();
        in.skip(n * 4);   // runner copies, read below when present
    }
    if (!in.ok()) return false;

    if (count > 0 && !withCopies) {
        std::vector<int32_t> horseIds(static_cast<std::size_t>(count) + 1);
        std::vector<int32_t> jockeyIds(static_cast<std::size_t>(count) + 1);
        for (int32_t& id : horseIds) id = in.i32();
        for (int32_t& id : jockeyIds) id = in.i32();
        if (!in.ok()) return false;
        for (int i = 1; i <= count; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            // An id without a slot leaves the runner's slot empty and does not fail the read.
            fresh.slots[at] = slotOfId(horseIds[at]);
            fresh.jockeys[at] = gWorld.jockey(jockeyIds[at]);
        }
    }

    // Nothing in the stream is consulted to tell the two endings apart, so withCopies must have
    // the value that was given to write.
    if (withCopies) {
        for (int i = 1; i <= count; ++i) {
            auto copy = std::make_unique<runnerCopy>();
            // The mark is skipped because a record follows in either case. A runner saved without
            // a copy therefore comes back with one, made from the blank horse.
            in.skip(4);
            in.bytes(copy->entry.data(), copy->entry.size());
            copy->horseCopy = std::make_unique<gc::horse>(gc::horse::blankTag{});
            if (!copy->horseCopy->read(in, nullptr, false)) {
                in.fail("bad runner copy");
                return false;
            }
            copy->horseCopy->setTrainer(nullptr);
            const std::size_t at = static_cast<std::size_t>(i);
            fresh.slots[at] = nullptr;
            fresh.jockeys[at] = gWorld.nullJockey();
            fresh.runnerCopies[at] = std::move(copy);
        }
    }
    if (!in.ok()) return false;
    *this = std::move(fresh);
    return true;
}

}  // namespace gc
