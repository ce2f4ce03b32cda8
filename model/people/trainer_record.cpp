// gc::trainer: the saved record, written field by field and read back into a fresh copy first.
#include <optional>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_status_list.h"
#include "model/news/mailbox.h"
#include "model/people/bank_loan.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"

namespace gc {

namespace {
// Size of the fixed block from careerPrizeMoney to rankBySeason: 80 bytes for the eight pairs and
// the single fields with their padding, the rest for seven season tables. Changing kSeasonHistory
// or a field of the block means changing this number as well.
constexpr int kStatsBytes = 780;
// The extra four bytes are the horse's id, which follows the entry's own fields.
constexpr int kYardRecordBytes = yardEntry::kBytes + 4;
constexpr int kStudRecordBytes = 8;
// The text of a note varies in length, so this is a lower bound and not the true size of a record.
constexpr int kRideNoteMinBytes = RideNote::kBytes + 4;

// The base part read on its own, without the random draws of a new record.
struct scratchBase : lifeForm {
    // The tag picks the constructor that makes no draws, so loading a record does not use up
    // random numbers.
    scratchBase() : lifeForm(noRollTag{}) {}
};

// A record of a region's list by id: region x 100000 + 1-based position, or a position in the
// current region; null for 0 or an id that names nothing.
template <typename T>
T* listedById(int id, std::vector<T*> regionRecord::*list) {
    // Example: 300012 is position 12 in region 3, while 45 is position 45 in the current region. A
    // short id therefore depends on gWorld.currentRegion at the time of the call.
    if (id <= 0) return nullptr;
    int region = gWorld.currentRegion;
    int index = id;
    if (id > 99999) {
        region = id / 100000;
        index = id % 100000;
    }
    const regionRecord* tables = gWorld.regionTables(region);
    // The test on the index catches ids such as 300000, which name a region but no position and
    // would otherwise read before the start of the list.
    if (tables == nullptr || index < 1) return nullptr;
    const std::vector<T*>& entries = tables->*list;
    if (static_cast<std::size_t>(index) > entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(index - 1)];
}

void writeEntryBytes(binaryWriter& out, const yardEntry& e) {
    // The zero keeps the place of the reference, and readEntry skips the same four bytes. The two
    // functions have to list the fields in the same order, as the file holds no field names.
    out.u32(0);   // the horse reference means nothing in the file
    out.u8(e.qualityView);
    out.u8(e.tripKnown);
    out.u8(e.goingKnown);
    out.u8(e.pacifier);
    out.u8(e.turnedOut);
    out.u8(e.geldingPlanned);
    out.u8(e.thirdKnowledge);
    out.bytes(e.spare.data(), e.spare.size());
    // An empty entry is written with id 0 and comes back as an entry without a horse, so the
    // positions in the yard stay the same.
    out.i32(e.horse != nullptr ? e.horse->id : 0);
}

yardEntry readEntry(binaryReader& in) {
    yardEntry e;
    in.u32();
    e.qualityView = in.u8();
    e.tripKnown = in.u8();
    e.goingKnown = in.u8();
    e.pacifier = in.u8();
    e.turnedOut = in.u8();
    e.geldingPlanned = in.u8();
    e.thirdKnowledge = in.u8();
    in.bytes(e.spare.data(), e.spare.size());
    const int32_t id = in.i32();
    // The id is turned into a pointer at once, so gWorld has to know the horses before a trainer
    // is read. The entry stays in the yard even when the lookup finds nothing, which is why the
    // loops over the yard test for null.
    e.horse = id != 0 ? gWorld.horse(id) : nullptr;
    return e;
}

template <std::size_t N>
void writeInts(binaryWriter& out, const std::array<int32_t, N>& values) {
    // The length is not written; reader and writer agree on it only through the array type.
    for (int32_t v : values) out.i32(v);
}

template <std::size_t N>
void readInts(binaryReader& in, std::array<int32_t, N>& values) {
    for (int32_t& v : values) v = in.i32();
}
}  // namespace

void trainer::write(binaryWriter& out, bool omitPlayerLists) const {
    // The base part comes first and read expects it there. From here on the order of the calls is
    // the file format: a field added, dropped or moved here needs the same change in read.
    lifeForm::write(out);

    out.i64(cash_);
    out.i32(saleDayKey);
    out.i32(salesToday);
    out.i32(studBoxCount);
    out.i32(spareC);
    out.u8(playerSlot);
    // Fills up the four bytes begun by the single byte before it; read skips the same number. The
    // later runs of zeros do the same job.
    out.zeros(3);
    out.i32(betStakesTotal);
    out.i32(winningsTotal);
    out.u8(gallopsHeldToday);
    out.u8(flatTrainer);
    out.zeros(2);
    out.u8(training.spare);
    out.bytes(training.workDays.data(), training.workDays.size());
    out.u8(training.fastPace);
    out.u8(training.workFurlongs);
    out.u8(training.fastExtent);
    out.u8(training.steadyLevel);
    out.bytes(training.weeklyPlan.data(), training.weeklyPlan.size());
    out.i32(skill);
    out.i32(traitA);
    out.i32(ridingTemperament);
    out.i32(spareB);
    // Only a flag for whether a jockey is set. The ids that read uses for the lookup follow
    // further down, and the flags themselves are read and dropped.
    out.u32(firstJockey_ != nullptr ? 1 : 0);
    out.u32(claimingJockey_ != nullptr ? 1 : 0);
    out.i16(silks[0][0]);
    out.i16(silks[0][1]);
    out.i16(silks[1][0]);
    out.i16(silks[1][1]);
    out.u32(stable_ != nullptr ? 1 : 0);
    out.u8(prestige);
    out.u8(prizeShareLevel);
    out.zeros(2);
    out.u32(stud_ != nullptr ? 1 : 0);

    out.i32(firstJockey_ != nullptr ? firstJockey_->id : 0);
    out.i32(claimingJockey_ != nullptr ? claimingJockey_->id : 0);
    out.i32(stable_ != nullptr ? stable_->id : 0);
    out.i32(stud_ != nullptr ? stud_->id : 0);

    // Each optional part is led by one byte that says whether it follows. With omitPlayerLists the
    // mail, requests and watch list are written as absent, so a trainer read from that record ends
    // up without them. The loan and the milestones are written in either case.
    const bool withMail = !omitPlayerLists && mailbox_ != nullptr;
    out.u8(withMail ? 1 : 0);
    if (withMail) mailbox_->write(out);
    const bool withRequests = !omitPlayerLists && requests_ != nullptr;
    out.u8(withRequests ? 1 : 0);
    if (withRequests) requests_->write(out);
    const bool withWatch = !omitPlayerLists && watchList_ != nullptr;
    out.u8(withWatch ? 1 : 0);
    if (withWatch) watchList_->write(out);
    out.u8(loan_ ? 1 : 0);
    if (loan_) loan_->write(out);
    out.u8(milestones_ ? 1 : 0);
    if (milestones_) milestones_->write(out);

    // Each list of varying length is led by its count, which read checks against the size of one
    // record before it loops.
    out.i32(yardSize());
    for (const yardEntry& e : yard) writeEntryBytes(out, e);
    out.i32(static_cast<int32_t>(studCompanions.size()));
    for (const yardEntry& e : studCompanions) writeEntryBytes(out, e);
    out.i32(foalCount());
    for (int32_t id : foals) out.i32(id);

    // Start of the fixed block measured by kStatsBytes; it has no count of its own.
    writeInts(out, careerPrizeMoney);
    writeInts(out, seasonPrizeMoney);
    writeInts(out, seasonWins);
    writeInts(out, seasonRuns);
    writeInts(out, careerWins);
    writeInts(out, careerRuns);
    out.i32(spareA);
    out.i32(stewardsPenalties);
    out.u8(suspensionDays);
    out.zeros(3);
    out.i32(banDays);
    writeInts(out, daysSinceRun);
    writeInts(out, daysSinceWin);
    for (const auto& code : winsBySeason) writeInts(out, code);
    for (const auto& code : runsBySeason) writeInts(out, code);
    writeInts(out, yardSizeBySeason);
    for (const auto& code : rankBySeason) writeInts(out, code);

    out.i32(studListSize());
    for (const studListEntry& e : studList) {
        // Horse and stud are stored as ids, with 0 for a missing one, so an incomplete pair still
        // takes up its eight bytes.
        out.i32(e.horse != nullptr ? e.horse->id : 0);
        out.i32(e.stud != nullptr ? e.stud->id : 0);
    }
    out.i32(ledgerCount());
    for (const LedgerEntry& e : ledger) {
        out.i32(e.day);
        out.i32(e.code);
        out.i32(e.hundredths);
    }
    out.i32(cashSnapshotCount());
    for (const CashSnapshot& s : snapshots) {
        out.i32(s.year);
        // Four bytes of filling between the 32-bit year and the 64-bit amounts; read skips them.
        out.zeros(4);
        out.i64(s.cash);
        out.i64(s.value);
    }
    out.i32(rideNoteCount());
    for (const RideNote& n : rideNotes) {
        out.u32(0);   // the text reference
        out.i32(n.day);
        out.i32(n.year);
        out.u32(0);   // the race data reference
        out.i32(n.raceKey);
        out.i32(n.horseId);
        out.i32(n.jockeyId);
        out.text(n.text.c_str());
    }
}

bool trainer::read(binaryReader& in) {
    // The base is read into a separate object as well, so a failure here leaves this trainer
    // untouched.
    scratchBase base;
    if (!base.read(in)) return false;

    // Everything is read into locals and kept only when the whole record has been read.
    const int64_t newCash = in.i64();
    const int32_t newSaleDayKey = in.i32();
    const int32_t newSalesToday = in.i32();
    const int32_t newStudBoxes = in.i32();
    const int32_t newSpareC = in.i32();
    const uint8_t newPlayerSlot = in.u8();
    in.skip(3);
    const int32_t newBetStakes = in.i32();
    const int32_t newWinnings = in.i32();
    const uint8_t newGallops = in.u8();
    const uint8_t newFlat = in.u8();
    in.skip(2);
    trainingSettings newTraining;
    newTraining.spare = in.u8();
    in.bytes(newTraining.workDays.data(), newTraining.workDays.size());
    newTraining.fastPace = in.u8();
    newTraining.workFurlongs = in.u8();
    newTraining.fastExtent = in.u8();
    newTraining.steadyLevel = in.u8();
    in.bytes(newTraining.weeklyPlan.data(), newTraining.weeklyPlan.size());
    // This field is not in the file, so it gets a fixed value and not a leftover one.
    newTraining.spareEnd = 0;
    const int32_t newSkill = in.i32();
    const int32_t newTraitA = in.i32();
    const int32_t newTemperament = in.i32();
    const int32_t newSpareB = in.i32();
    // The flag is not needed: an id of 0 further down already says that there is no jockey.
    in.u32();   // first jockey reference
    in.u32();   // claiming jockey reference
    std::array<std::array<int16_t, 2>, 2> newSilks{};
    newSilks[0][0] = in.i16();
    newSilks[0][1] = in.i16();
    newSilks[1][0] = in.i16();
    newSilks[1][1] = in.i16();
    in.u32();   // stable reference
    const uint8_t newPrestige = in.u8();
    const uint8_t newShareLevel = in.u8();
    in.skip(2);
    in.u32();   // stud reference

    const int32_t firstJockeyId = in.i32();
    const int32_t claimingJockeyId = in.i32();
    const int32_t stableIdRead = in.i32();
    const int32_t studIdRead = in.i32();

    std::unique_ptr<gc::mailbox> newMail;
    if (in.u8() != 0) {
        newMail = std::make_unique<gc::mailbox>();
        // A bad part marks the stream as failed and does not return at once. The parts and loops
        // that follow test in.ok() and do nothing more, and the single test after the ride notes
        // rejects the record.
        if (!newMail->read(in)) in.fail("bad mailbox");
    }
    std::unique_ptr<gc::pendingRequests> newRequests;
    // The stream is tested before the presence byte, so no object is built from a byte read after
    // a failure.
    if (in.ok() && in.u8() != 0) {
        newRequests = std::make_unique<gc::pendingRequests>();
        if (!newRequests->read(in)) in.fail("bad request list");
    }
    std::unique_ptr<gc::horseStatusList> newWatch;
    if (in.ok() && in.u8() != 0) {
        newWatch = std::make_unique<gc::horseStatusList>();
        if (!newWatch->read(in)) in.fail("bad watch list");
    }
    std::unique_ptr<gc::bankLoan> newLoan;
    if (in.ok() && in.u8() != 0) {
        newLoan = std::make_unique<gc::bankLoan>();
        if (!newLoan->read(in)) in.fail("bad bank loan");
    }
    std::unique_ptr<gc::milestonesRecord> newMilestones;
    if (in.ok() && in.u8() != 0) {
        newMilestones = std::make_unique<gc::milestonesRecord>();
        if (!newMilestones->read(in)) in.fail("bad milestones");
    }

    std::vector<yardEntry> newYard;
    const int32_t n = in.count(kYardRecordBytes, "bad yard size");
    // The loop ends as soon as the stream fails, so a damaged record does not fill the list with
    // empty entries up to its count.
    for (int32_t i = 0; i < n && in.ok(); ++i) newYard.push_back(readEntry(in));
    std::vector<yardEntry> newCompanions;
    const int32_t m = in.count(kYardRecordBytes, "bad stud companion count");
    for (int32_t i = 0; i < m && in.ok(); ++i) newCompanions.push_back(readEntry(in));
    std::vector<int32_t> newFoals;
    const int32_t k = in.count(4, "bad foal count");
    for (int32_t i = 0; i < k && in.ok(); ++i) newFoals.push_back(in.i32());

    // Checked once for the whole block, because the readInts calls below do not test the stream
    // themselves.
    if (in.remaining() < static_cast<std::size_t>(kStatsBytes)) in.fail("short statistics");
    std::array<int32_t, 2> newCareerPrize{}, newSeasonPrize{}, newSeasonWins{}, newSeasonRuns{},
        newCareerWins{}, newCareerRuns{}, newDaysSinceRun{}, newDaysSinceWin{};
    readInts(in, newCareerPrize);
    readInts(in, newSeasonPrize);
    readInts(in, newSeasonWins);
    readInts(in, newSeasonRuns);
    readInts(in, newCareerWins);
    readInts(in, newCareerRuns);
    const int32_t newSpareA = in.i32();
    const int32_t newPenalties = in.i32();
    const uint8_t newSuspension = in.u8();
    in.skip(3);
    const int32_t newBan = in.i32();
    readInts(in, newDaysSinceRun);
    readInts(in, newDaysSinceWin);
    std::array<std::array<int32_t, kSeasonHistory>, 2> newWinsBy{}, newRunsBy{}, newRankBy{};
    std::array<int32_t, kSeasonHistory> newYardBy{};
    for (auto& code : newWinsBy) readInts(in, code);
    for (auto& code : newRunsBy) readInts(in, code);
    readInts(in, newYardBy);
    for (auto& code : newRankBy) readInts(in, code);

    std::vector<studListEntry> newStudList;
    const int32_t s = in.count(kStudRecordBytes, "bad stud list size");
    for (int32_t i = 0; i < s && in.ok(); ++i) {
        const int32_t horseId = in.i32();
        const int32_t studId = in.i32();
        // Either half of the pair may come back null, when its id is 0 or names nothing; the pair
        // is kept all the same.
        newStudList.push_back({horseId != 0 ? gWorld.horse(horseId) : nullptr,
                               studId != 0 ? listedById(studId, &regionRecord::studs) : nullptr});
    }
    std::vector<LedgerEntry> newLedger;
    const int32_t ledgerSize = in.count(LedgerEntry::kBytes, "bad ledger size");
    for (int32_t i = 0; i < ledgerSize && in.ok(); ++i) {
        LedgerEntry e;
        e.day = in.i32();
        e.code = in.i32();
        e.hundredths = in.i32();
        newLedger.push_back(e);
    }
    std::vector<CashSnapshot> newSnapshots;
    const int32_t snapshotCount = in.count(CashSnapshot::kBytes, "bad snapshot count");
    for (int32_t i = 0; i < snapshotCount && in.ok(); ++i) {
        CashSnapshot c;
        c.year = in.i32();
        in.skip(4);
        c.cash = in.i64();
        c.value = in.i64();
        newSnapshots.push_back(c);
    }
    std::vector<RideNote> newNotes;
    const int32_t noteCount = in.count(kRideNoteMinBytes, "bad ride note count");
    for (int32_t i = 0; i < noteCount && in.ok(); ++i) {
        RideNote note;
        in.u32();
        note.day = in.i32();
        note.year = in.i32();
        in.u32();
        note.raceKey = in.i32();
        note.horseId = in.i32();
        note.jockeyId = in.i32();
        // The text has an upper limit, and a refused length gives no string. The note is still
        // added, but only to the local list, which is thrown away if the stream has failed.
        std::optional<std::string> text = in.text(kRideNotePartMax, "bad ride note length");
        if (text) note.text = std::move(*text);
        newNotes.push_back(std::move(note));
    }
    // The only gate between reading and keeping. Up to here just the locals have changed; below it
    // nothing returns false, so the trainer is either wholly replaced or left as it was.
    if (!in.ok()) return false;

    // The colours are brought back into the game's range.
    const int colours = gGame.colourCount;
    // With 20 colours a stored 27 becomes 7, and all four slots take that value. When the first
    // slot is within range, the second pair is kept as read.
    if (colours > 0 && newSilks[0][0] > colours) {
        const auto reduced = static_cast<int16_t>(newSilks[0][0] - colours);
        for (auto& slot : newSilks) slot.fill(reduced);
    }
    // Within the first pair the second value is not independent: whatever the file holds, it
    // follows the first.
    newSilks[0][1] = newSilks[0][0];

    // The base goes in first, so that what it holds is in place before isPlayer is asked at the
    // end.
    copyFrom(base);
    cash_ = newCash;
    saleDayKey = newSaleDayKey;
    salesToday = newSalesToday;
    studBoxCount = newStudBoxes;
    spareC = newSpareC;
    playerSlot = newPlayerSlot;
    betStakesTotal = newBetStakes;
    winningsTotal = newWinnings;
    gallopsHeldToday = newGallops;
    flatTrainer = newFlat;
    training = newTraining;
    skill = newSkill;
    traitA = newTraitA;
    ridingTemperament = newTemperament;
    spareB = newSpareB;
    silks = newSilks;
    prestige = newPrestige;
    prizeShareLevel = newShareLevel;
    // Jockeys, stable and stud are looked up in the region lists and not created here, so those
    // lists have to be filled before this call. An id that names nothing leaves a null pointer.
    firstJockey_ = listedById(firstJockeyId, &regionRecord::jockeys);
    claimingJockey_ = listedById(claimingJockeyId, &regionRecord::jockeys);
    stable_ = listedById(stableIdRead, &regionRecord::stables);
    stud_ = listedById(studIdRead, &regionRecord::studs);
    // These parts are owned by the trainer. The move frees the former object, and a part that was
    // absent from the file leaves null, not the old one.
    mailbox_ = std::move(newMail);
    requests_ = std::move(newRequests);
    watchList_ = std::move(newWatch);
    loan_ = std::move(newLoan);
    milestones_ = std::move(newMilestones);
    yard = std::move(newYard);
    studCompanions = std::move(newCompanions);
    foals = std::move(newFoals);
    careerPrizeMoney = newCareerPrize;
    seasonPrizeMoney = newSeasonPrize;
    seasonWins = newSeasonWins;
    seasonRuns = newSeasonRuns;
    careerWins = newCareerWins;
    careerRuns = newCareerRuns;
    spareA = newSpareA;
    stewardsPenalties = newPenalties;
    suspensionDays = newSuspension;
    banDays = newBan;
    daysSinceRun = newDaysSinceRun;
    daysSinceWin = newDaysSinceWin;
    winsBySeason = newWinsBy;
    runsBySeason = newRunsBy;
    yardSizeBySeason = newYardBy;
    rankBySeason = newRankBy;
    studList = std::move(newStudList);
    ledger = std::move(newLedger);
    snapshots = std::move(newSnapshots);
    rideNotes = std::move(newNotes);
    // The old guard belongs to the former balance, so it is cleared for everyone. It is set again
    // for the player only, once the new cash is in place.
    cashGuard_ = 0;
    if (isPlayer()) setGuard();
    return true;
}

}  // namespace gc
