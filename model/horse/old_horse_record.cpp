// The old horse's saved record: its fixed blocks, the reader's checks and repairs, the check
// values, and the two single-horse file readers.
#include <algorithm>
#include <cstring>

#include "model/core/binary_stream.h"
#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"
#include "model/racing/run_history.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The name code: a start value, then each character times a weight falling tenfold from here.
constexpr int32_t kNameCodeStart = 0x1d3;
constexpr int32_t kNameCodeFirstWeight = 100000;
// Only this many leading bytes of the attributes block go into the block sum.
constexpr int kSumAttributeBytes = 123;
// Four of these bytes are the tag, so 31 come from the tail. That range includes the event flag's
// byte, which therefore counts in the sum.
constexpr int kSumTagTailBytes = 35;
constexpr int kEventFlagOffset = 17;   // within the tail block: the byte after sexSeed

// Bytes count as signed values, so 0xFF adds -1. A text shorter than count is summed to its end.
int signedByteSum(const std::string& bytes, std::size_t count) {
    int sum = 0;
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) sum += static_cast<int8_t>(bytes[i]);
    return sum;
}

}  // namespace

// ---- fixed blocks --------------------------------------------------------------------------

void oldEntryTable::write(binaryWriter& out) const {
    // The whole table is written whatever the count, which gives the block a fixed size.
    out.u8(count);
    out.bytes(races.data(), races.size());
    out.bytes(meetings.data(), meetings.size());
    // Filler that read skips; both sides must keep the same three bytes.
    out.zeros(3);
    for (int32_t d : days) out.i32(d);
}

void oldEntryTable::read(binaryReader& in) {
    count = in.u8();
    in.bytes(races.data(), races.size());
    in.bytes(meetings.data(), meetings.size());
    in.skip(3);
    for (int32_t& d : days) d = in.i32();
    // A count beyond the table would make every entry operation read past it.
    if (count > kMaxEntries) count = kMaxEntries;
}

void horse6::oldCareer::write(binaryWriter& out, bool hideLastFigure) const {
    writeHead(out, hideLastFigure);
    out.u8(characterCode);
    // Brings the single byte before it up to four; read skips the same amount.
    out.zeros(3);
    out.i32(originFlag);
    out.i32(addedDay);
    out.u8(noviceHurdles);
    out.u8(noviceFences);
    out.u8(jumpsStage);
    out.u8(jumpsPath);
}

void horse6::oldCareer::read(binaryReader& in) {
    readHead(in);
    characterCode = in.u8();
    in.skip(3);
    originFlag = in.i32();
    addedDay = in.i32();
    noviceHurdles = in.u8();
    noviceFences = in.u8();
    jumpsStage = in.u8();
    jumpsPath = in.u8();
}

void horse6::oldConnections::write(binaryWriter& out) const {
    out.u8(catalogueFlatTrip);
    out.u8(catalogueJumpsTrip);
    out.u8(catalogueGrade);
    out.u8(catalogueGoing);
    out.i32(mateId);
    out.u8(matingDays);
    out.u8(inFoal);
    out.u8(matingKind);
    // Completes a block of 12 bytes: four single bytes, the id, three single bytes and this
    // filler.
    out.zeros(1);
}

void horse6::oldConnections::read(binaryReader& in) {
    catalogueFlatTrip = in.u8();
    catalogueJumpsTrip = in.u8();
    catalogueGrade = in.u8();
    catalogueGoing = in.u8();
    mateId = in.i32();
    matingDays = in.u8();
    inFoal = in.u8();
    matingKind = in.u8();
    in.skip(1);
}

void horse6::writeTagAndTail(binaryWriter& out) const {
    out.i32(tag);
    // The tail goes to a buffer of its own first, so that the event flag can be put over one of
    // its bytes before it is written out.
    binaryWriter t;
    tail.write(t);
    std::string bytes = t.buffer();
    bytes[kEventFlagOffset] = static_cast<char>(eventFlag);
    out.bytes(bytes.data(), bytes.size());
}

void horse6::readTagAndTail(binaryReader& in) {
    tag = in.i32();
    std::string bytes(horseTail::kBytes, '\0');
    in.bytes(bytes.data(), bytes.size());
    // Taken from the raw bytes, because the flag is kept in the horse and not in the tail.
    eventFlag = static_cast<uint8_t>(bytes[kEventFlagOffset]);
    binaryReader t(bytes);
    tail.read(t);
}

// ---- check values --------------------------------------------------------------------------

int32_t horse6::blockSum() const {
    // The sum is made from the fields as they would be written now and not from the bytes read. A
    // value changed by resetBadValues during reading can therefore make it differ from the stored
    // sum.
    binaryWriter a;
    attributes.write(a);
    binaryWriter t;
    writeTagAndTail(t);
    return signedByteSum(a.buffer(), kSumAttributeBytes) + signedByteSum(t.buffer(), kSumTagTailBytes);
}

int32_t horse6::nameCheck() const { return nameChecksumOf(name, age, region); }

int32_t horse6::nameCode(const horse6* h) {
    // For the name AB this gives 467 + 65 x 100000 + 66 x 10000 = 7160467. A null horse or an
    // empty name answers the start value 467.
    int32_t code = kNameCodeStart;
    if (h == nullptr || h->name.empty()) return code;
    int32_t weight = kNameCodeFirstWeight;
    for (char ch : h->name) {
        code += static_cast<int8_t>(ch) * weight;
        // The weight reaches 1 at the sixth character and stays there, so later characters still
        // count.
        if (weight > 1) weight /= 10;
    }
    return code;
}

// A parent without a copy adds the start value, so with neither parent the answer is 467 + 467 =
// 934.
int32_t horse6::parentNameCheck() const { return nameCode(sireCopy()) + nameCode(damCopy()); }

// ---- the record ----------------------------------------------------------------------------

void horse6::write(binaryWriter& out, bool hideLastFigure, int /*ignored*/, int offspringFlag, bool idWithinRegion,
                   int tagArg, bool withNameBlock) const {
    // read takes the parts in exactly this order, and withNameBlock must be the same on both
    // sides, since nothing in the record tells whether the block is there.
    lifeForm6::write(out, nullptr, idWithinRegion);
    attributes.write(out);
    entries.write(out);
    out.bytes(raceRecord.data(), raceRecord.size());
    results.write(out);
    writeTagAndTail(out);
    if (withNameBlock) writeNameBlock(out, name, age);
    career.write(out, hideLastFigure);
    breeding.write(out);
    writeCreatorTagAndCourseWins(out, creatorTag.get(), tagArg, courseWins);
    connections.write(out);
    out.u8(pLinage ? 1 : 0);
    if (pLinage) writeLineage(out);
    // Comes after the lineage because the reader needs the parents' copies to work out its own
    // value.
    if (withNameBlock) out.i32(parentNameCheck());
    out.u8(offspring ? 1 : 0);
    if (offspring) writeOffspring(out, offspringFlag);
    writeRecordEnd(out, legendData.get(), career, runHistory.get());
}

bool horse6::read(binaryReader& in, int /*ignored*/, gc::trainer* trainerContext, bool withNameBlock,
                  int /*ignored2*/) {
    // Read into a fresh record and keep it only when the whole record was there.
    horse6 fresh{blankTag{}};
    if (!fresh.lifeForm6::read(in)) return false;
    fresh.attributes = horseAttributes{};
    fresh.attributes.read(in);
    // Repairs follow directly on reading, so later steps work with the mended values.
    fresh.attributes.resetBadValues();
    fresh.entries.read(in);
    in.bytes(fresh.raceRecord.data(), fresh.raceRecord.size());
    fresh.results.read(in);
    fresh.readTagAndTail(in);
    fresh.tail.resetBadValues();
    if (withNameBlock) readNameBlock(in, fresh.name.size(), fresh.nameBlockName, fresh.nameBlockAge);
    fresh.career.read(in);
    fresh.breeding.read(in);
    // Needs both the career and the age, so it waits until both have been read.
    mendNoviceStage(fresh.career, fresh.age, gWorld.isPlayerTrainer(trainerContext));
    readCreatorTagAndCourseWins(in, fresh.creatorTag, fresh.courseWins);
    fresh.connections.read(in);
    fresh.freeLineage(false);
    if (in.u8() != 0) {
        fresh.pLinage = std::make_unique<oldLineage>();
        fresh.readLineage(in);
    }
    bool namesMatch = true;
    if (withNameBlock) namesMatch = in.i32() == fresh.parentNameCheck();
    fresh.offspring.reset();
    if (in.u8() != 0) {
        fresh.offspring = std::make_unique<std::vector<offspringEntry>>();
        fresh.readOffspring(in, trainerContext);
    }
    readRecordEnd(in, fresh.legendData, fresh.career, fresh.runHistory);
    // Up to here only the fresh record has changed. A failed read leaves this horse as it was,
    // though the stream has moved on.
    if (!in.ok() || !namesMatch) return false;

    // Take over every field of the fresh record.
    lifeForm6::operator=(fresh);
    connections = fresh.connections;
    career = fresh.career;
    // Owned parts are moved, which frees what this horse held before.
    pLinage = std::move(fresh.pLinage);
    offspring = std::move(fresh.offspring);
    runHistory = std::move(fresh.runHistory);
    creatorTag = std::move(fresh.creatorTag);
    legendData = std::move(fresh.legendData);
    attributes = fresh.attributes;
    breeding = fresh.breeding;
    entries = fresh.entries;
    raceRecord = fresh.raceRecord;
    courseWins = std::move(fresh.courseWins);
    results = fresh.results;
    tag = fresh.tag;
    tail = fresh.tail;
    eventFlag = fresh.eventFlag;
    nameBlockName = fresh.nameBlockName;
    nameBlockAge = fresh.nameBlockAge;
    return true;
}

// ---- single-horse files --------------------------------------------------------------------

bool horse6::readCheckedHorseFile(const std::string& path, checkedHorseFile& out) {
    // The answer tells only whether the file could be opened; whether its contents passed the
    // checks is in out.bad.
    out.bad = false;
    out.flag = true;   // the name flag output
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return false;
    out.head = in.u32();
    const uint32_t storedSum = in.u32();
    const bool recordRead = read(in, 0, nullptr, true, 0);
    const uint32_t storedNameCheck = in.u32();
    in.bytes(out.block31, sizeof out.block31);
    // Tested before the text is allocated, so a negative or overlong length never becomes a size.
    if (out.textLength < 0 || static_cast<std::size_t>(out.textLength) > in.remaining()) {
        in.fail("bad text length");
    } else {
        std::string text(static_cast<std::size_t>(out.textLength), '\0');
        in.bytes(text.data(), text.size());
        // Keeps the text up to its first zero byte.
        out.text = text.substr(0, std::strlen(text.c_str()));
    }
    out.word = in.u32();
    out.byteValue = in.u8();
    out.half1 = in.u16();
    out.half2 = in.u16();
    const uint8_t storedCheck = in.u8();
    clearEntries();

    const int32_t sum = blockSum();
    bool bad = !recordRead || !in.ok();
    // The sum is stored twice, whole and as its low byte: a sum of 300 must match 300 and 44.
    bad = bad || storedSum != static_cast<uint32_t>(sum) || storedCheck != static_cast<uint8_t>(sum);
    // A stored name check of 0 means that none is compared.
    bad = bad || (storedNameCheck != 0 && storedNameCheck != static_cast<uint32_t>(nameCheck()));
    if (!bad) bad = !nameBlockMatches(nameBlockName, nameBlockAge, name, age);
    out.bad = bad;
    // The id is replaced even when the file is marked bad.
    if (out.replaceId != 0) id = out.replaceId;
    return true;
}

// Reads a record without a name block, so the block sum is the check made here. An answer of false
// does not mean an unchanged horse: the run history, the entries and possibly the id have already
// been altered.
bool horse6::readIdHorseFile(const std::string& path, int newId) {
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return false;
    in.u32();
    const uint32_t storedSum = in.u32();
    const bool recordRead = read(in, 0, nullptr, false, 0);
    runHistory.reset();
    // A newId of 0 keeps the id the horse already has.
    if (newId != 0) id = newId;
    clearEntries();
    if (!recordRead || storedSum != static_cast<uint32_t>(blockSum())) {
        career.originFlag = 0;
        return false;
    }
    return true;
}

// Left to the current horse's reader, so both kinds of horse find the tag in the same way.
uint32_t horse6::readFileTag(const std::string& path) { return horse::readFileTag(path); }

}  // namespace gc
