// The owner's saved record: the base part, the 80-byte terms block, the statistics, the buy
// counters, the stud, horses, preferred jockey, ledger, cash snapshots and trainers by id.
#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"

namespace gc {

namespace {

// No length is written, because N is part of the type. Changing the size of an array therefore
// changes the record layout, and readInts must be given an array of the same N to stay in step.
template <std::size_t N>
void writeInts(binaryWriter& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values) out.i32(v);
}

template <std::size_t N>
void readInts(binaryReader& in, std::array<int32_t, N>& values) {
    for (int32_t& v : values) v = in.i32();
}

// Searches the studs of each region in turn and skips empty slots. Both id 0 and an id that
// matches no stud answer null, so a saved reference to a stud that is gone simply becomes "no
// stud".
studFarm* studById(int id) {
    if (id == 0) return nullptr;
    for (const regionRecord& r : gWorld.regions)
        for (studFarm* s : r.studs)
            if (s != nullptr && s->id == id) return s;
    return nullptr;
}

// The world has a null jockey object that a lookup can answer. It is turned into a real null
// pointer here, because write() tests preferredJockey against nullptr before taking its id.
jockey* jockeyById(int id) {
    if (id == 0) return nullptr;
    jockey* j = gWorld.jockey(id);
    return j != gWorld.nullJockey() ? j : nullptr;
}

}  // namespace

// The fields carry no tags, so the zero runs are part of the layout. read() skips the same 5, 1,
// 3, 2 and 3 bytes at the same places, and a change to one side alone shifts every later field.
void owner::writeTerms(binaryWriter& out) const {
    out.zeros(5);
    for (int8_t r : trainerRelation) out.i8(r);
    out.zeros(1);
    for (uint8_t d : trainerLoyaltyDays) out.u8(d);
    out.u8(isPlayerOwner);
    out.zeros(3);
    out.i64(cash);
    out.u8(racesFlat);
    out.u8(racesJumps);
    for (const auto& colour : silksColours)
        for (int16_t c : colour) out.i16(c);
    out.zeros(2);
    // Eight values of 4 bytes each, 32 bytes together. read() lists the same eight in the same
    // order, and swapping two on one side would exchange their values without any error.
    for (int32_t v : {betStakesTotal, winningsTotal, horsesPrizeSum, bestHorsePrize, worstHorsePrize,
                      enquiryFromTrainerId, enquiryToTrainerId, enquiryHorseCount})
        out.i32(v);
    out.u8(enquiryDaysLeft);
    out.zeros(3);
    // Only a flag of 1 or 0 goes out here. The stud's id follows later in write(), and that is the
    // value read() uses to find the stud again.
    out.u32(stud != nullptr ? 1 : 0);   // the stud slot means nothing in the file
    out.i32(0);
}

void owner::writeStats(binaryWriter& out) const {
    // Season wins and runs come before the career ones, although the prize pairs start with the
    // career. The list in read() repeats this order exactly.
    for (const auto* pair : {&careerPrize, &seasonPrize, &seasonWins, &seasonRuns, &careerWins, &careerRuns})
        writeInts(out, *pair);
    out.i32(reservedStat);
    writeInts(out, dayCounterA);
    writeInts(out, dayCounterB);
    for (const auto& code : winsBySeason) writeInts(out, code);
    for (const auto& code : runsBySeason) writeInts(out, code);
    writeInts(out, horsesBySeason);
    for (const auto& code : rankBySeason) writeInts(out, code);
}

// With anonymous set, each horse id goes out as 1 and each trainer id as 0, while the horse count,
// stud id and preferred jockey id stay real. The record keeps the same length either way, so
// read() needs no flag to parse it.
void owner::write(binaryWriter& out, bool anonymous) const {
    lifeForm::write(out);
    writeTerms(out);
    writeStats(out);
    out.i32(lastBuyDay);
    out.i32(buysThatDay);
    out.i32(stud != nullptr ? stud->id : 0);
    // The count must equal the number of ids the next loop writes, or the reader takes ids for the
    // fields that follow.
    out.i32(horseCount());
    for (const gc::horse* h : horses) out.i32(anonymous ? 1 : (h != nullptr ? h->id : 0));
    out.i32(preferredJockey != nullptr ? preferredJockey->id : 0);
    out.i32(ledgerCount());
    for (const LedgerEntry& e : ledger) {
        out.i32(e.day);
        out.i32(e.code);
        out.i32(e.hundredths);
    }
    out.i32(static_cast<int32_t>(cashSnapshots.size()));
    for (const CashSnapshot& s : cashSnapshots) {
        out.i32(s.year);
        // Four filler bytes after the year bring a snapshot to 4 + 4 + 8 + 8 = 24 bytes, the
        // kBytes that read() passes when it takes the count. The reader skips them.
        out.i32(0);
        out.i64(s.cash);
        out.i64(s.value);
    }
    for (const gc::trainer* t : trainers) out.i32(anonymous || t == nullptr ? 0 : t->id);
}

// Works in three stages: parse into locals, check the stream once, then copy and resolve ids. A
// new saved field needs a line in the writer, in the parsing part and in the copying part; without
// the last it is read and then lost.
bool owner::read(binaryReader& in) {
    // Everything is read into locals first, so that a short record changes nothing.
    owner fresh{noRollTag{}};
    if (!fresh.lifeForm::read(in)) return false;

    in.skip(5);
    for (int8_t& r : fresh.trainerRelation) {
        r = in.i8();
        // A relation outside 0..kRelationMax is replaced instead of failing the record. The byte
        // is signed, so a stored 0xFF arrives as -1 and is repaired too.
        if (r < 0 || r > kRelationMax) r = kRepairedRelation;
    }
    in.skip(1);
    for (uint8_t& d : fresh.trainerLoyaltyDays) d = in.u8();
    fresh.isPlayerOwner = in.u8();
    in.skip(3);
    fresh.cash = in.i64();
    fresh.racesFlat = in.u8();
    fresh.racesJumps = in.u8();
    for (auto& colour : fresh.silksColours)
        for (int16_t& c : colour) c = in.i16();
    in.skip(2);
    for (int32_t* v : {&fresh.betStakesTotal, &fresh.winningsTotal, &fresh.horsesPrizeSum, &fresh.bestHorsePrize,
                       &fresh.worstHorsePrize, &fresh.enquiryFromTrainerId, &fresh.enquiryToTrainerId,
                       &fresh.enquiryHorseCount})
        *v = in.i32();
    fresh.enquiryDaysLeft = in.u8();
    // Eleven bytes: 3 of padding, 4 for the stud flag and 4 for the zero word that end the terms
    // block.
    in.skip(3 + 4 + 4);   // padding, the stud slot and the reserved word

    for (auto* pair : {&fresh.careerPrize, &fresh.seasonPrize, &fresh.seasonWins, &fresh.seasonRuns,
                       &fresh.careerWins, &fresh.careerRuns})
        readInts(in, *pair);
    fresh.reservedStat = in.i32();
    readInts(in, fresh.dayCounterA);
    readInts(in, fresh.dayCounterB);
    for (auto& code : fresh.winsBySeason) readInts(in, code);
    for (auto& code : fresh.runsBySeason) readInts(in, code);
    readInts(in, fresh.horsesBySeason);
    for (auto& code : fresh.rankBySeason) readInts(in, code);

    fresh.lastBuyDay = in.i32();
    fresh.buysThatDay = in.i32();
    const int32_t studId = in.i32();
    // The ids are only collected here. Looking them up waits until the whole record has proved
    // readable.
    std::vector<int32_t> horseIds(static_cast<std::size_t>(in.count(4, "bad horse count")));
    for (int32_t& h : horseIds) h = in.i32();
    const int32_t jockeyId = in.i32();
    std::vector<LedgerEntry> ledgerRead(static_cast<std::size_t>(in.count(LedgerEntry::kBytes, "bad ledger count")));
    for (LedgerEntry& e : ledgerRead) {
        e.day = in.i32();
        e.code = in.i32();
        e.hundredths = in.i32();
    }
    std::vector<CashSnapshot> snapshotsRead(
        static_cast<std::size_t>(in.count(CashSnapshot::kBytes, "bad snapshot count")));
    for (CashSnapshot& s : snapshotsRead) {
        s.year = in.i32();
        in.skip(4);
        s.cash = in.i64();
        s.value = in.i64();
    }
    std::array<int32_t, kOwnerTrainerSlots> trainerIds{};
    readInts(in, trainerIds);
    // The only stream check after the base part. Nothing in this owner has been touched before it,
    // so a false answer leaves the old state whole.
    if (!in.ok()) return false;

    // Assigns just the base part through the base reference; the owner's own fields follow one by
    // one.
    static_cast<lifeForm&>(*this) = static_cast<const lifeForm&>(fresh);
    trainerRelation = fresh.trainerRelation;
    trainerLoyaltyDays = fresh.trainerLoyaltyDays;
    isPlayerOwner = fresh.isPlayerOwner;
    cash = fresh.cash;
    racesFlat = fresh.racesFlat;
    racesJumps = fresh.racesJumps;
    silksColours = fresh.silksColours;
    betStakesTotal = fresh.betStakesTotal;
    winningsTotal = fresh.winningsTotal;
    horsesPrizeSum = fresh.horsesPrizeSum;
    bestHorsePrize = fresh.bestHorsePrize;
    worstHorsePrize = fresh.worstHorsePrize;
    enquiryFromTrainerId = fresh.enquiryFromTrainerId;
    enquiryToTrainerId = fresh.enquiryToTrainerId;
    enquiryHorseCount = fresh.enquiryHorseCount;
    enquiryDaysLeft = fresh.enquiryDaysLeft;
    careerPrize = fresh.careerPrize;
    seasonPrize = fresh.seasonPrize;
    seasonWins = fresh.seasonWins;
    seasonRuns = fresh.seasonRuns;
    careerWins = fresh.careerWins;
    careerRuns = fresh.careerRuns;
    reservedStat = fresh.reservedStat;
    dayCounterA = fresh.dayCounterA;
    dayCounterB = fresh.dayCounterB;
    winsBySeason = fresh.winsBySeason;
    runsBySeason = fresh.runsBySeason;
    horsesBySeason = fresh.horsesBySeason;
    rankBySeason = fresh.rankBySeason;
    lastBuyDay = fresh.lastBuyDay;
    buysThatDay = fresh.buysThatDay;

    // From here ids become pointers through gWorld, so studs, horses, jockeys and trainers must
    // already be in the world when an owner is read. Otherwise their references are lost.
    stud = studById(studId);
    horses.clear();
    // A horse that no longer exists in the world is left out of the list.
    for (int32_t hid : horseIds)
        if (gc::horse* h = gWorld.horse(hid)) horses.push_back(h);
    preferredJockey = jockeyById(jockeyId);
    ledger = std::move(ledgerRead);
    cashSnapshots = std::move(snapshotsRead);
    // Unlike the horses, trainers keep their slot numbers: an id of 0 leaves its slot null and
    // does not move later ones forward.
    for (int i = 0; i < kOwnerTrainerSlots; ++i)
        trainers[static_cast<std::size_t>(i)] = trainerIds[static_cast<std::size_t>(i)] != 0
                                                    ? gWorld.trainer(trainerIds[static_cast<std::size_t>(i)])
                                                    : nullptr;
    return true;
}

}  // namespace gc
