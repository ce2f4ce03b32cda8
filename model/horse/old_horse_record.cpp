// The old horse's saved record: its fixed blocks, the reader's checks and repairs, the check
// values, and the two single-horse file readers.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/core/binary_stream.h"
#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"
#include "model/racing/run_history.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The name-block key and the name check's constant are those of the current horse record: an
// old file and a current one scramble and check names alike.
constexpr uint8_t kNameBlockKey[32] = {0x17, 0x4b, 0x2e, 0x61, 0x09, 0x3c, 0x55, 0x12,
                                       0x70, 0x23, 0x5f, 0x0d, 0x44, 0x31, 0x6a, 0x1e,
                                       0x58, 0x07, 0x3a, 0x65, 0x29, 0x4e, 0x13, 0x76,
                                       0x0b, 0x40, 0x35, 0x5c, 0x1a, 0x67, 0x2c, 0x51};
constexpr int32_t kNameChecksumConstant = 0x2b17e5;
// The name code: a start value, then each character times a weight falling tenfold from here.
constexpr int32_t kNameCodeStart = 0x1d3;
constexpr int32_t kNameCodeFirstWeight = 100000;
constexpr int kMaxDefeatRun = 100;
constexpr int kSumAttributeBytes = 123;
constexpr int kSumTagTailBytes = 35;
constexpr int kEventFlagOffset = 17;   // within the tail block: the byte after sexSeed
// A run history of an old horse names its runners by slot, as the current one does.
constexpr bool kRunHistoryCopies = false;

void writeForm(binaryWriter& out, const char (&form)[9], bool hideLast) {
    char shown[9];
    std::memcpy(shown, form, sizeof shown);
    shown[8] = '\0';
    if (hideLast) {
        const std::size_t len = std::strlen(shown);
        if (len > 0) shown[len - 1] = '\0';
    }
    out.bytes(shown, sizeof shown);
}

void readForm(binaryReader& in, char (&form)[9]) {
    in.bytes(form, sizeof form);
    form[8] = '\0';
}

int signedByteSum(const std::string& bytes, std::size_t count) {
    int sum = 0;
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) sum += static_cast<int8_t>(bytes[i]);
    return sum;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// ---- fixed blocks --------------------------------------------------------------------------

void oldEntryTable::write(binaryWriter& out) const {
    out.u8(count);
    out.bytes(races.data(), races.size());
    out.bytes(meetings.data(), meetings.size());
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
    out.u32(trainer != nullptr ? 1 : 0);
    out.u32(owner != nullptr ? 1 : 0);
    writeForm(out, flatForm, hideLastFigure);
    writeForm(out, jumpsForm, hideLastFigure);
    out.zeros(2);
    for (int32_t v : rating) out.i32(v);
    for (int32_t v : handicapWinRating) out.i32(v);
    for (const int32_t* pair : {daysSinceRun, daysSinceWin, prizeMoney, seasonPrizeMoney, wins, seasonWins, runs,
                                seasonRuns}) {
        out.i32(pair[0]);
        out.i32(pair[1]);
    }
    out.u8(characterCode);
    out.zeros(3);
    out.i32(originFlag);
    out.i32(addedDay);
    out.u8(noviceHurdles);
    out.u8(noviceFences);
    out.u8(jumpsStage);
    out.u8(jumpsPath);
}

void horse6::oldCareer::read(binaryReader& in) {
    in.u32();   // the reference words mean nothing in the file
    in.u32();
    trainer = nullptr;
    owner = nullptr;
    readForm(in, flatForm);
    readForm(in, jumpsForm);
    in.skip(2);
    for (int32_t& v : rating) v = in.i32();
    for (int32_t& v : handicapWinRating) v = in.i32();
    for (int32_t* pair : {daysSinceRun, daysSinceWin, prizeMoney, seasonPrizeMoney, wins, seasonWins, runs,
                          seasonRuns}) {
        pair[0] = in.i32();
        pair[1] = in.i32();
    }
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
    eventFlag = static_cast<uint8_t>(bytes[kEventFlagOffset]);
    binaryReader t(bytes);
    tail.read(t);
}

// ---- check values --------------------------------------------------------------------------

int32_t horse6::blockSum() const {
    binaryWriter a;
    attributes.write(a);
    binaryWriter t;
    writeTagAndTail(t);
    return signedByteSum(a.buffer(), kSumAttributeBytes) + signedByteSum(t.buffer(), kSumTagTailBytes);
}

int32_t horse6::nameCheck() const {
    int32_t sum = age + region + kNameChecksumConstant;
    for (char ch : name) sum += static_cast<int8_t>(ch);
    return sum;
}

int32_t horse6::nameCode(const horse6* h) {
    int32_t code = kNameCodeStart;
    if (h == nullptr || h->name.empty()) return code;
    int32_t weight = kNameCodeFirstWeight;
    for (char ch : h->name) {
        code += static_cast<int8_t>(ch) * weight;
        if (weight > 1) weight /= 10;
    }
    return code;
}

int32_t horse6::parentNameCheck() const { return nameCode(sireCopy()) + nameCode(damCopy()); }

// ---- the record ----------------------------------------------------------------------------

void horse6::write(binaryWriter& out, bool hideLastFigure, int /*ignored*/, int offspringFlag, bool idWithinRegion,
                   int tagArg, bool withNameBlock) const {
    lifeForm6::write(out, nullptr, idWithinRegion);
    attributes.write(out);
    entries.write(out);
    out.bytes(raceRecord.data(), raceRecord.size());
    results.write(out);
    writeTagAndTail(out);
    if (withNameBlock) {
        const std::string shown = lifeForm::nameAsRead(name);
        const std::size_t n = std::min(shown.size(), static_cast<std::size_t>(kHorseNameMax));
        for (std::size_t i = 0; i < n; ++i)
            out.u8(static_cast<uint8_t>(static_cast<uint8_t>(shown[i]) + kNameBlockKey[i]));
        out.u8(static_cast<uint8_t>(age + kNameBlockKey[1]));
    }
    career.write(out, hideLastFigure);
    breeding.write(out);
    out.u8(creatorTag ? 1 : 0);
    if (creatorTag) creatorTag->write(out, tagArg != 0);
    out.i32(static_cast<int32_t>(courseWins.size()));
    for (const courseWin& w : courseWins) w.write(out);
    connections.write(out);
    out.u8(pLinage ? 1 : 0);
    if (pLinage) writeLineage(out);
    if (withNameBlock) out.i32(parentNameCheck());
    out.u8(offspring ? 1 : 0);
    if (offspring) writeOffspring(out, offspringFlag);
    out.u8(legendData ? 1 : 0);
    if (legendData) legendData->write(out);
    out.i32(gWorld.trainerListId(career.trainer));
    out.i32(gWorld.ownerListId(career.owner));
    out.i32(runHistory ? 1 : 0);
    if (runHistory) runHistory->write(out, kRunHistoryCopies);
}

bool horse6::read(binaryReader& in, int /*ignored*/, gc::trainer* trainerContext, bool withNameBlock,
                  int /*ignored2*/) {
    // Read into a fresh record and keep it only when the whole record was there.
    horse6 fresh{blankTag{}};
    if (!fresh.lifeForm6::read(in)) return false;
    fresh.attributes = horseAttributes{};
    fresh.attributes.read(in);
    if (fresh.attributes.defeatRun > kMaxDefeatRun) fresh.attributes.defeatRun = 0;
    fresh.entries.read(in);
    in.bytes(fresh.raceRecord.data(), fresh.raceRecord.size());
    fresh.results.read(in);
    fresh.readTagAndTail(in);
    if (fresh.tail.distanceDrift < -kDistanceDriftLimit || fresh.tail.distanceDrift > kDistanceDriftLimit)
        fresh.tail.distanceDrift = 0;
    if (static_cast<int8_t>(fresh.tail.regionRef) < 0 || fresh.tail.regionRef > gWorld.regionCount())
        fresh.tail.regionRef = 0;
    if (withNameBlock) {
        const std::size_t len = std::min(fresh.name.size(), static_cast<std::size_t>(kHorseNameMax));
        std::string decoded(len, '\0');
        for (std::size_t i = 0; i < len; ++i)
            decoded[i] = static_cast<char>(static_cast<uint8_t>(in.u8() - kNameBlockKey[i]));
        fresh.nameBlockName = decoded;
        fresh.nameBlockAge = static_cast<uint8_t>(in.u8() - kNameBlockKey[1]);
    }
    fresh.career.read(in);
    fresh.breeding.read(in);
    if (gWorld.isPlayerTrainer(trainerContext) && fresh.age <= 4 && fresh.career.jumpsForm[0] == '\0' &&
        (fresh.career.noviceHurdles == 0 || fresh.career.noviceFences == 0) && fresh.career.jumpsStage >= 3) {
        fresh.career.noviceHurdles = 1;
        fresh.career.noviceFences = 1;
        fresh.career.jumpsStage = 2;
    }
    if (in.u8() != 0) {
        fresh.creatorTag = std::make_unique<gc::creatorTag>();
        if (!fresh.creatorTag->read(in)) in.fail("bad creator tag");
    }
    const int32_t m = in.count(courseWin::kBytes, "bad course-win count");
    fresh.courseWins.resize(static_cast<std::size_t>(m));
    for (courseWin& w : fresh.courseWins) w.read(in);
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
    if (in.u8() != 0) {
        fresh.legendData = std::make_unique<gc::legendData>();
        if (!fresh.legendData->read(in)) in.fail("bad legend data");
    }
    const int32_t trainerId = in.i32();
    const int32_t ownerId = in.i32();
    if (trainerId != 0 && gWorld.isTrainerRef(trainerId)) fresh.career.trainer = gWorld.trainer(trainerId);
    if (ownerId != 0 && gWorld.isOwnerRef(ownerId)) fresh.career.owner = gWorld.owner(ownerId);
    if (in.i32() != 0) {
        fresh.runHistory = std::make_unique<gc::runHistory>();
        if (!fresh.runHistory->read(in, kRunHistoryCopies)) in.fail("bad run history");
    }
    if (!in.ok() || !namesMatch) return false;

    // Take over every field of the fresh record.
    lifeForm6::operator=(fresh);
    connections = fresh.connections;
    career = fresh.career;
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
    out.bad = false;
    out.flag = true;   // the name flag output
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return false;
    out.head = in.u32();
    const uint32_t storedSum = in.u32();
    const bool recordRead = read(in, 0, nullptr, true, 0);
    const uint32_t storedNameCheck = in.u32();
    in.bytes(out.block31, sizeof out.block31);
    if (out.textLength < 0 || static_cast<std::size_t>(out.textLength) > in.remaining()) {
        in.fail("bad text length");
    } else {
        std::string text(static_cast<std::size_t>(out.textLength), '\0');
        in.bytes(text.data(), text.size());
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
    bad = bad || storedSum != static_cast<uint32_t>(sum) || storedCheck != static_cast<uint8_t>(sum);
    bad = bad || (storedNameCheck != 0 && storedNameCheck != static_cast<uint32_t>(nameCheck()));
    if (!bad) bad = nameBlockAge != age || !equalIgnoringCase(nameBlockName, name);
    out.bad = bad;
    if (out.replaceId != 0) id = out.replaceId;
    return true;
}

bool horse6::readIdHorseFile(const std::string& path, int newId) {
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return false;
    in.u32();
    const uint32_t storedSum = in.u32();
    const bool recordRead = read(in, 0, nullptr, false, 0);
    runHistory.reset();
    if (newId != 0) id = newId;
    clearEntries();
    if (!recordRead || storedSum != static_cast<uint32_t>(blockSum())) {
        career.originFlag = 0;
        return false;
    }
    return true;
}

uint32_t horse6::readFileTag(const std::string& path) { return horse::readFileTag(path); }

}  // namespace gc
