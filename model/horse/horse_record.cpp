// The horse saved record: its blocks field by field (with the parts the previous edition's
// record shares), the reader's checks and repairs, the relinking of trainer and owner by id,
// and the two checked single-horse file readers.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/creator_tag.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/racing/run_history.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The day counters and the trainer's effect a record may carry: thousands of years' worth, far
// from where a day's step could overflow them.
constexpr int kDayCounterLimit = 1000000;

// The fixed key of the scrambled name block; the same in writer and reader, and in both
// editions' records.
constexpr uint8_t kNameBlockKey[32] = {0x17, 0x4b, 0x2e, 0x61, 0x09, 0x3c, 0x55, 0x12,
                                       0x70, 0x23, 0x5f, 0x0d, 0x44, 0x31, 0x6a, 0x1e,
                                       0x58, 0x07, 0x3a, 0x65, 0x29, 0x4e, 0x13, 0x76,
                                       0x0b, 0x40, 0x35, 0x5c, 0x1a, 0x67, 0x2c, 0x51};
// Part of the stored format: nameChecksumOf adds it to every sum, so a new value would make the
// name checksums in existing files fail.
constexpr int32_t kNameChecksumConstant = 0x2b17e5;
// The longest run a record may carry: 100 is kept, and 101 or more is reset to 0 by
// horseAttributes::resetBadValues.
constexpr int kMaxDefeatRun = 100;
// horseAttributes::write puts out 124 bytes and the checksum takes the first 123; the one left out
// is the final padding zero. A field added to that block moves this boundary.
constexpr int kChecksumAttributeBytes = 123;
constexpr int kChecksumTailBytes = 31;
constexpr int kNoLegendSavedBytes = 80;
constexpr int kFixedSavedBytes = 748;
// A horse's run history names its races' runners by slot; it carries no private horse copies.
constexpr bool kRunHistoryCopies = false;

// Writes the full nine-byte field whatever the length of the form. With hideLast the last figure
// is dropped from a local copy, so the horse's own form is unchanged: "12345" goes out as "1234",
// and an empty form stays empty.
void writeForm(binaryWriter& out, const char (&form)[9], bool hideLast) {
    char shown[9];
    std::memcpy(shown, form, sizeof shown);
    // Must come before strlen, which would run past the array if all nine bytes were in use.
    shown[8] = '\0';
    if (hideLast) {
        const std::size_t len = std::strlen(shown);
        if (len > 0) shown[len - 1] = '\0';
    }
    out.bytes(shown, sizeof shown);
}

void readForm(binaryReader& in, char (&form)[9]) {
    in.bytes(form, sizeof form);
    form[8] = '\0';  // at most 8 figures, always terminated
}

// Counts each byte as signed, so 0xFF adds -1 and 0x80 adds -128. The index is not checked, so the
// caller must keep from + count within the string.
int signedByteSum(const std::string& bytes, std::size_t from, std::size_t count) {
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<int8_t>(bytes[from + i]);
    return sum;
}

// Settles a difference in length first, so the loop can index both strings with i. The casts to
// unsigned char keep tolower defined for bytes above 127.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// ---- name block and name checksum ----------------------------------------------------------

void writeNameBlock(binaryWriter& out, const std::string& name, int age) {
    // As many bytes as the reader will take: the name as it reads back.
    const std::string shown = lifeForm::nameAsRead(name);
    // No length is stored with the block. The reader takes it from the name it has already read,
    // so both sides must arrive at the same count. kHorseNameMax must not exceed the 32 bytes of
    // the key, which i also indexes.
    const std::size_t n = std::min(shown.size(), static_cast<std::size_t>(kHorseNameMax));
    for (std::size_t i = 0; i < n; ++i)
        out.u8(static_cast<uint8_t>(static_cast<uint8_t>(shown[i]) + kNameBlockKey[i]));
    // The age is stored modulo 256, so only an age from 0 to 255 can compare equal after reading.
    out.u8(static_cast<uint8_t>(age + kNameBlockKey[1]));
}

// Undoes the writer's addition by subtracting modulo 256, so a sum that wrapped comes back whole:
// 250 plus a key value of 10 is stored as 4, and 4 minus 10 gives 250. Nothing is compared here;
// readCheckedHorseFile does that through nameBlockMatches.
void readNameBlock(binaryReader& in, std::size_t nameLength, std::string& blockName, int& blockAge) {
    const std::size_t len = std::min(nameLength, static_cast<std::size_t>(kHorseNameMax));
    std::string decoded(len, '\0');
    for (std::size_t i = 0; i < len; ++i)
        decoded[i] = static_cast<char>(static_cast<uint8_t>(in.u8() - kNameBlockKey[i]));
    blockName = decoded;
    blockAge = static_cast<uint8_t>(in.u8() - kNameBlockKey[1]);
}

// The two copies of the name may differ in letter case, but the ages must be equal.
bool nameBlockMatches(const std::string& blockName, int blockAge, const std::string& name, int age) {
    return blockAge == age && equalIgnoringCase(blockName, name);
}

// The name's bytes are added as signed values, whatever the platform's char is. For "Ab", age 3
// and region 1 the result is 65 + 98 + 3 + 1, that is 167, plus the constant.
int32_t nameChecksumOf(const std::string& name, int age, int region) {
    int32_t sum = age + region + kNameChecksumConstant;
    for (char ch : name) sum += static_cast<int8_t>(ch);
    return sum;
}

// ---- parts both editions' records share ----------------------------------------------------

void writeCreatorTagAndCourseWins(binaryWriter& out, const creatorTag* tag, int tagArg,
                                  const std::vector<courseWin>& wins) {
    // This byte tells the reader whether a tag follows; without a tag the course-win count comes
    // next.
    out.u8(tag != nullptr ? 1 : 0);
    if (tag != nullptr) tag->write(out, tagArg != 0);
    out.i32(static_cast<int32_t>(wins.size()));
    for (const courseWin& win : wins) win.write(out);
}

// A tag that cannot be read marks the reader as failed, but reading goes on. The caller has to
// test in.ok() afterwards, as horse::read does at its end.
void readCreatorTagAndCourseWins(binaryReader& in, std::unique_ptr<creatorTag>& tag, std::vector<courseWin>& wins) {
    if (in.u8() != 0) {
        tag = std::make_unique<creatorTag>();
        if (!tag->read(in)) in.fail("bad creator tag");
    }
    const int32_t m = in.count(courseWin::kBytes, "bad course-win count");
    wins.resize(static_cast<std::size_t>(m));
    for (courseWin& win : wins) win.read(in);
}

void writeRecordEnd(binaryWriter& out, const legendData* legend, const careerHead& career, const runHistory* history) {
    out.u8(legend != nullptr ? 1 : 0);
    if (legend != nullptr) legend->write(out);
    // Pointers mean nothing outside the running game, so both links are saved as list ids, which
    // readRecordEnd turns back into pointers.
    out.i32(gWorld.trainerListId(career.trainer));
    out.i32(gWorld.ownerListId(career.owner));
    // The presence word only says whether the run history follows.
    out.i32(history != nullptr ? 1 : 0);
    if (history != nullptr) history->write(out, kRunHistoryCopies);
}

// Expects career.trainer and career.owner to be null already, as readHead leaves them, because it
// sets them only when an id resolves. The world's trainers and owners must be in place before this
// runs.
void readRecordEnd(binaryReader& in, std::unique_ptr<legendData>& legend, careerHead& career,
                   std::unique_ptr<runHistory>& history) {
    if (in.u8() != 0) {
        legend = std::make_unique<legendData>();
        if (!legend->read(in)) in.fail("bad legend data");
    }
    const int32_t trainerId = in.i32();
    const int32_t ownerId = in.i32();
    // An id of 0, or one the world does not recognise, leaves the link null and does not fail the
    // record.
    if (trainerId != 0 && gWorld.isTrainerRef(trainerId)) career.trainer = gWorld.trainer(trainerId);
    if (ownerId != 0 && gWorld.isOwnerRef(ownerId)) career.owner = gWorld.owner(ownerId);
    if (in.i32() != 0) {
        // The copies flag passed here must equal the one writeRecordEnd uses, hence the shared
        // constant.
        history = std::make_unique<runHistory>();
        if (!history->read(in, kRunHistoryCopies)) in.fail("bad run history");
    }
}

// ---- the blocks ----------------------------------------------------------------------------

void raceEntry::write(binaryWriter& out) const {
    out.u8(zero0);
    out.u8(race);
    out.u8(meeting);
    out.u8(zero3);
    out.i32(day);
}

void raceEntry::read(binaryReader& in) {
    zero0 = in.u8();
    race = in.u8();
    meeting = in.u8();
    zero3 = in.u8();
    day = in.i32();
}

// Three zeros pad the five bytes of data to eight, again the size savedSize counts for each win.
void courseWin::write(binaryWriter& out) const {
    out.i32(courseId);
    out.u8(subCourse);
    out.zeros(3);
}

void courseWin::read(binaryReader& in) {
    courseId = in.i32();
    subCourse = in.u8();
    in.skip(3);
}

// The single zeros after the three catalogue bytes and after marked fill groups of four, making 24
// bytes in all. The reader skips them at the same places.
void horseConnections::write(binaryWriter& out) const {
    out.i32(damId);
    out.i32(sireId);
    out.i32(foaledYear);
    out.u8(catalogueFlatTrip);
    out.u8(catalogueJumpsTrip);
    out.u8(catalogueGoing);
    out.zeros(1);
    out.i32(mateId);
    out.u8(matingDays);
    out.u8(inFoal);
    out.u8(marked);
    out.zeros(1);
}

void horseConnections::read(binaryReader& in) {
    damId = in.i32();
    sireId = in.i32();
    foaledYear = in.i32();
    catalogueFlatTrip = in.u8();
    catalogueJumpsTrip = in.u8();
    catalogueGoing = in.u8();
    in.skip(1);
    mateId = in.i32();
    matingDays = in.u8();
    inFoal = in.u8();
    marked = in.u8();
    in.skip(1);
}

void careerHead::writeHead(binaryWriter& out, bool hideLastFigure) const {
    // These words say only whether a link exists; the ids themselves are written later, by
    // writeRecordEnd.
    out.u32(trainer != nullptr ? 1 : 0);
    out.u32(owner != nullptr ? 1 : 0);
    writeForm(out, flatForm, hideLastFigure);
    writeForm(out, jumpsForm, hideLastFigure);
    // The two nine-byte forms take 18 bytes, and these two bring the total to a multiple of four.
    out.zeros(2);
    for (int32_t v : rating) out.i32(v);
    for (int32_t v : handicapWinRating) out.i32(v);
    // The order of this list is the order in the file, each pair written first element then
    // second. readHead has to list the same members in the same order.
    for (const int32_t* pair : {daysSinceRun, daysSinceWin, prizeMoney, seasonPrizeMoney, wins,
                                seasonWins, runs, seasonRuns}) {
        out.i32(pair[0]);
        out.i32(pair[1]);
    }
}

void careerHead::readHead(binaryReader& in) {
    in.u32();  // the reference words mean nothing in the file
    in.u32();
    // Cleared here so that readRecordEnd, which runs later in the same record, starts from null
    // and fills in only the links it can resolve.
    trainer = nullptr;
    owner = nullptr;
    readForm(in, flatForm);
    readForm(in, jumpsForm);
    in.skip(2);
    for (int32_t& v : rating) v = in.i32();
    for (int32_t& v : handicapWinRating) v = in.i32();
    for (int32_t* pair : {daysSinceRun, daysSinceWin, prizeMoney, seasonPrizeMoney, wins, seasonWins,
                          runs, seasonRuns}) {
        pair[0] = in.i32();
        pair[1] = in.i32();
    }
}

// hideLastFigure affects only the two form strings written by writeHead; all other career values
// go out in full.
void horseCareer::write(binaryWriter& out, bool hideLastFigure) const {
    writeHead(out, hideLastFigure);
    out.f32(meanWinDistance[0]);
    out.f32(meanWinDistance[1]);
    out.u8(characterCode);
    out.u8(noviceHurdles);
    out.u8(noviceFences);
    out.u8(jumpsStage);
    out.u8(jumpsPath);
    out.zeros(3);
    out.i32(foalCount);
}

void horseCareer::read(binaryReader& in) {
    readHead(in);
    meanWinDistance[0] = in.f32();
    meanWinDistance[1] = in.f32();
    characterCode = in.u8();
    noviceHurdles = in.u8();
    noviceFences = in.u8();
    jumpsStage = in.u8();
    jumpsPath = in.u8();
    in.skip(3);
    foalCount = in.i32();
}

// The lists follow file order, grouped by width, and read must mirror them exactly, since nothing
// in the file names a field. The checksum is also taken over these bytes, so swapping two fields
// of different widths or moving the padding affects both.
void horseAttributes::write(binaryWriter& out) const {
    for (int32_t v : {abilityFloor, abilityCeiling, ability, topSpeed, reserve, ageing, weight, idealWeight})
        out.i32(v);
    for (uint8_t v : {deterioration, prefTactics, prefGoing, prefGoingDirt, lazyFactor, startingAbility,
                      finishStrength, tier, build, maxAccel, trackHand, pullUpInFront})
        out.u8(v);
    out.i32(courseSpecialist);
    out.bytes(prefDist, 3);
    out.bytes(pdRange, 3);
    for (uint8_t v : {peakForm, peakFormIntensity, distSpecific, goingSpecific, youngOverrace}) out.u8(v);
    out.zeros(1);
    out.i32(playerRuns);
    out.u8(ailment);
    out.u8(ailmentDays);
    out.u8(ailmentDetail);
    out.zeros(1);
    out.i32(growthDays);
    out.i32(improvementMature);
    for (uint8_t v : {workload, workDistance, schoolingKind, green, requiresPacifier, benefitsFromGelding,
                      breathProbAge, outOfPositionVersatile})
        out.u8(v);
    out.i32(freshness);
    for (uint8_t v : {fitness, constitution, condition, stateDisposition, battler, schoolingNeed, allOutBoost,
                      unusualBehaviour, jumpAbility, slowJumpToAge, jumpAbilityCap, jumpingSpeed,
                      jumpsExperience, agility})
        out.u8(v);
    out.zeros(2);
    out.i32(hurdleExperience);
    out.i32(fenceExperience);
    out.i32(jumpingErrors);
    for (uint8_t v : {pastJuvenile, prefersFences, fencePeakAge, defeatLimit, defeatRun, behaviourIntensity})
        out.u8(v);
    out.zeros(2);
}

void horseAttributes::read(binaryReader& in) {
    for (int32_t* v : {&abilityFloor, &abilityCeiling, &ability, &topSpeed, &reserve, &ageing, &weight,
                       &idealWeight})
        *v = in.i32();
    for (uint8_t* v : {&deterioration, &prefTactics, &prefGoing, &prefGoingDirt, &lazyFactor,
                       &startingAbility, &finishStrength, &tier, &build, &maxAccel, &trackHand,
                       &pullUpInFront})
        *v = in.u8();
    courseSpecialist = in.i32();
    in.bytes(prefDist, 3);
    in.bytes(pdRange, 3);
    for (uint8_t* v : {&peakForm, &peakFormIntensity, &distSpecific, &goingSpecific, &youngOverrace})
        *v = in.u8();
    // Skipped bytes are not kept. The checksum is taken over a fresh write of the block, where
    // padding is zero, so their contents in the file do not count.
    in.skip(1);
    playerRuns = in.i32();
    ailment = in.u8();
    ailmentDays = in.u8();
    ailmentDetail = in.u8();
    in.skip(1);
    growthDays = in.i32();
    improvementMature = in.i32();
    for (uint8_t* v : {&workload, &workDistance, &schoolingKind, &green, &requiresPacifier,
                       &benefitsFromGelding, &breathProbAge, &outOfPositionVersatile})
        *v = in.u8();
    freshness = in.i32();
    for (uint8_t* v : {&fitness, &constitution, &condition, &stateDisposition, &battler, &schoolingNeed,
                       &allOutBoost, &unusualBehaviour, &jumpAbility, &slowJumpToAge, &jumpAbilityCap,
                       &jumpingSpeed, &jumpsExperience, &agility})
        *v = in.u8();
    in.skip(2);
    hurdleExperience = in.i32();
    fenceExperience = in.i32();
    jumpingErrors = in.i32();
    for (uint8_t* v : {&pastJuvenile, &prefersFences, &fencePeakAge, &defeatLimit, &defeatRun,
                       &behaviourIntensity})
        *v = in.u8();
    in.skip(2);
}

// The two repairs differ: an excessive defeatRun goes back to 0, while growthDays is pulled to the
// nearest limit, so 2000000 becomes 1000000. horse::read calls this before any checksum is taken,
// so the file readers sum the repaired values.
void horseAttributes::resetBadValues() {
    if (defeatRun > kMaxDefeatRun) defeatRun = 0;
    growthDays = std::clamp(growthDays, -kDayCounterLimit, kDayCounterLimit);
}

// The fields share names with some in horseAttributes but stand in a different order, for instance
// jumpAbilityCap before slowJumpToAge, so neither block's reader can serve for the other. The
// block takes 40 bytes.
void horseBreeding::write(binaryWriter& out) const {
    for (int32_t v : {abilityFloor, abilityCeiling, ability, topSpeed, reserve}) out.i32(v);
    out.bytes(prefDist, 3);
    out.u8(maxAccel);
    out.i32(improvementMature);
    for (uint8_t v : {jumpAbility, jumpAbilityCap, slowJumpToAge, agility, startingAbility, battler,
                      defeatLimit, behaviourIntensity, breathProbAge})
        out.u8(v);
    out.zeros(3);
}

void horseBreeding::read(binaryReader& in) {
    for (int32_t* v : {&abilityFloor, &abilityCeiling, &ability, &topSpeed, &reserve}) *v = in.i32();
    in.bytes(prefDist, 3);
    maxAccel = in.u8();
    improvementMature = in.i32();
    for (uint8_t* v : {&jumpAbility, &jumpAbilityCap, &slowJumpToAge, &agility, &startingAbility, &battler,
                       &defeatLimit, &behaviourIntensity, &breathProbAge})
        *v = in.u8();
    in.skip(3);
}

void horseResults::write(binaryWriter& out) const {
    out.bytes(maiden, sizeof maiden);
    out.bytes(goingWin, sizeof goingWin);
    out.bytes(distanceResults, sizeof distanceResults);
    out.bytes(spare, sizeof spare);
    // The byte arrays above are copied whole, but these counts go through i32 one by one, band
    // after band.
    for (const auto& band : goingBandResults)
        for (int32_t v : band) out.i32(v);
}

void horseResults::read(binaryReader& in) {
    in.bytes(maiden, sizeof maiden);
    in.bytes(goingWin, sizeof goingWin);
    in.bytes(distanceResults, sizeof distanceResults);
    in.bytes(spare, sizeof spare);
    for (auto& band : goingBandResults)
        for (int32_t& v : band) v = in.i32();
}

void horseTail::write(binaryWriter& out) const {
    out.i32(lastRunDay);
    out.i32(sex);
    out.i32(trainerEffect);
    out.i32(lastCareDay);
    out.u8(sexSeed);
    out.zeros(1);
    out.i16(distanceDrift);
    out.i8(pendingAbility);
    out.u8(regionRef);
    // Kept and written back unchanged, so a record that is read and saved again keeps this byte.
    out.u8(reserved);
    out.bytes(schoolingCount, sizeof schoolingCount);
    out.u8(birthRegion);
    out.u8(flags298);
    out.zeros(3);
}

void horseTail::read(binaryReader& in) {
    lastRunDay = in.i32();
    sex = in.i32();
    trainerEffect = in.i32();
    lastCareDay = in.i32();
    sexSeed = in.u8();
    in.skip(1);
    distanceDrift = in.i16();
    pendingAbility = in.i8();
    regionRef = in.u8();
    reserved = in.u8();
    in.bytes(schoolingCount, sizeof schoolingCount);
    birthRegion = in.u8();
    flags298 = in.u8();
    in.skip(3);
}

// Needs the world's regions in place, since regionCount sets the upper bound. A drift outside its
// limit becomes 0, while trainerEffect is clamped to the nearest limit.
void horseTail::resetBadValues() {
    if (distanceDrift < -kDistanceDriftLimit || distanceDrift > kDistanceDriftLimit) distanceDrift = 0;
    // Values from 0 up to and including regionCount are kept. With 5 regions, 5 stays and 6
    // becomes 0; 128 and above turn negative as int8_t and become 0 whatever the count.
    if (static_cast<int8_t>(regionRef) < 0 || regionRef > gWorld.regionCount()) regionRef = 0;
    trainerEffect = std::clamp(trainerEffect, -kDayCounterLimit, kDayCounterLimit);
}

// ---- the horse record ----------------------------------------------------------------------

void horse::write(binaryWriter& out, bool hideLastFigure, int tagArg, bool withNameBlock) const {
    lifeForm::write(out);
    out.i32(static_cast<int32_t>(entries.size()));
    for (const raceEntry& entry : entries) entry.write(out);
    attributes.write(out);
    results.write(out);
    tail.write(out);
    if (withNameBlock) writeNameBlock(out, name, age());
    career.write(out, hideLastFigure);
    breeding.write(out);
    writeCreatorTagAndCourseWins(out, creatorTag.get(), tagArg, courseWins);
    connections.write(out);
    writeRecordEnd(out, legendData.get(), career, runHistory.get());
}

bool horse::read(binaryReader& in, gc::trainer* trainerContext, bool withNameBlock) {
    // Everything is read into a separate horse, and this one is replaced only after the last
    // check, so a failed read leaves it as it was.
    horse fresh{blankTag{}};
    if (!fresh.lifeForm::read(in)) return false;

    const int32_t n = in.count(raceEntry::kBytes, "bad entry count");
    fresh.entries.resize(static_cast<std::size_t>(n));
    for (raceEntry& entry : fresh.entries) entry.read(in);

    fresh.attributes.read(in);
    fresh.attributes.resetBadValues();
    fresh.results.read(in);
    fresh.tail.read(in);
    fresh.tail.resetBadValues();

    // Has to follow lifeForm::read, because the length of the block is the length of the name read
    // there.
    if (withNameBlock) readNameBlock(in, fresh.name.size(), fresh.nameBlockName, fresh.nameBlockAge);

    fresh.career.read(in);
    // The daily step counts these on: -1 (never) up to the limit.
    for (int32_t* days : {&fresh.career.daysSinceRun[0], &fresh.career.daysSinceRun[1], &fresh.career.daysSinceWin[0],
                          &fresh.career.daysSinceWin[1]})
        *days = std::clamp(*days, -1, kDayCounterLimit);
    fresh.breeding.read(in);
    // The trainer comes from the caller because career.trainer is still null at this point;
    // readRecordEnd links it further down. The career block must already have been read.
    mendNoviceStage(fresh.career, fresh.age(), gWorld.isPlayerTrainer(trainerContext));

    readCreatorTagAndCourseWins(in, fresh.creatorTag, fresh.courseWins);
    fresh.connections.read(in);
    // The gc:: is needed because the horse's own member runHistory hides the type name inside this
    // function.
    std::unique_ptr<gc::runHistory> history;
    readRecordEnd(in, fresh.legendData, fresh.career, history);
    fresh.runHistory = std::move(history);
    // One test covers the blocks after lifeForm, whose readers report trouble through the reader
    // and not by a return value.
    if (!in.ok()) return false;

    *this = std::move(fresh);
    return true;
}

// Adds eight bytes for each entry and course win to the fixed part, less 80 when there is no
// legend data. With 2 entries, 3 wins and no legend that is memoryFootprint() + 16 + 24 + 748 -
// 80, or memoryFootprint() + 708.
int horse::savedSize() const {
    int size = memoryFootprint() + 8 * static_cast<int>(entries.size()) +
               8 * static_cast<int>(courseWins.size()) + kFixedSavedBytes;
    if (!legendData) size -= kNoLegendSavedBytes;
    return size;
}

// Writes the attribute and tail blocks afresh and sums the start of each, so the result depends on
// the layout of both write methods and on the values as they stand in memory, after any repair.
int32_t horse::blockChecksum() const {
    binaryWriter a;
    attributes.write(a);
    binaryWriter t;
    tail.write(t);
    return signedByteSum(a.buffer(), 0, kChecksumAttributeBytes) + signedByteSum(t.buffer(), 0, kChecksumTailBytes);
}

int32_t horse::nameChecksum() const { return nameChecksumOf(name, age(), region); }

// ---- single-horse files --------------------------------------------------------------------

bool horse::readCheckedHorseFile(const std::string& path, checkedHorseFile& out) {
    out.bad = false;
    out.flag = false;
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) {
        out.flag = true;
        return false;
    }
    out.head = in.u32();
    const uint32_t storedBlockSum = in.u32();
    horse fresh{blankTag{}};
    // The result is kept for the verdict below and reading goes on, so a failed record ends in bad
    // along with the other checks.
    const bool recordRead = fresh.read(in, nullptr, out.withNameBlock);
    uint32_t storedNameSum = 0;
    if (out.withNameBlock) storedNameSum = in.u32();
    in.bytes(out.block31, sizeof out.block31);
    if (out.textLength < 0) in.fail("bad text length");
    else if (in.ok() && static_cast<std::size_t>(out.textLength) <= in.remaining()) {
        std::string text(static_cast<std::size_t>(out.textLength), '\0');
        in.bytes(text.data(), text.size());
        // The field has a fixed width and the text ends at its first zero byte: a 40-byte field
        // starting with "Hello" and a zero gives five characters. Without a zero the whole field
        // is kept.
        out.text = text.substr(0, std::strlen(text.c_str()));
    } else {
        in.fail("unexpected end of record");
    }
    out.word = in.u32();
    out.byteValue = in.u8();
    out.half1 = in.u16();
    out.half2 = in.u16();
    const uint8_t checkByte = in.u8();
    // The horse is handed over without race entries. They play no part in either checksum, so
    // clearing them here does not affect the checks.
    fresh.entries.clear();

    const int32_t sum = fresh.blockChecksum();
    bool bad = !recordRead || !in.ok();
    bad = bad || storedBlockSum != static_cast<uint32_t>(sum);
    // The file holds the sum twice, as a full word and as its low byte. A sum of -3 must appear as
    // 0xFFFFFFFD in the first and 0xFD here.
    bad = bad || checkByte != static_cast<uint8_t>(sum);
    if (out.withNameBlock) {
        bad = bad || storedNameSum != static_cast<uint32_t>(fresh.nameChecksum());
        bad = bad || !nameBlockMatches(fresh.nameBlockName, fresh.nameBlockAge, fresh.name, fresh.age());
    }
    out.bad = bad;
    if (bad) return false;
    // Zero keeps the id from the record; any other value replaces it.
    if (out.replaceId != 0) fresh.id = out.replaceId;
    *this = std::move(fresh);
    return true;
}

// The file holds the checksum, an id and then a record without a name block. This horse is
// replaced only when the record reads and its checksum agrees.
bool horse::readIdHorseFile(const std::string& path, int& idOut) {
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return false;
    const uint32_t storedBlockSum = in.u32();
    const int32_t storedId = in.i32();
    horse fresh{blankTag{}};
    if (!fresh.read(in, nullptr, false)) return false;
    // Set before the checksum is compared, so idOut also changes when that comparison fails; it is
    // untouched when the file or record cannot be read.
    idOut = storedId;
    if (storedBlockSum != static_cast<uint32_t>(fresh.blockChecksum())) return false;
    fresh.runHistory.reset();
    // A stored id of 0 leaves the record's own id in place.
    if (storedId != 0) fresh.id = storedId;
    fresh.entries.clear();
    *this = std::move(fresh);
    return true;
}

}  // namespace gc
