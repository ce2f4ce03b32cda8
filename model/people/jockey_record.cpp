// The jockey's saved record: the base part, the statistics, the terms, the last ride, the
// booking grid, the mail box, the jockey-mode block and the milestones, little-endian.
#include <utility>

#include "model/core/binary_stream.h"
#include "model/news/mailbox.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace gc {

namespace {

// A reference slot means nothing in the file beyond set or not.
void referenceWord(binaryWriter& out, const void* p) { out.u32(p != nullptr ? 1 : 0); }

// No length goes into the file: the count comes from the array's type alone. Changing the size of
// such an array therefore shifts everything stored after it, and older records no longer line up.
template <std::size_t N>
void writeInts(binaryWriter& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values) out.i32(v);
}

template <std::size_t N>
void readInts(binaryReader& in, std::array<int32_t, N>& values) {
    for (int32_t& v : values) v = in.i32();
}

// A missing trainer is stored as 0 and trainerById turns 0 back into null, so 0 cannot stand for a
// real trainer in the record.
int trainerIdOf(const gc::trainer* t) { return t != nullptr ? t->id : 0; }

gc::trainer* trainerById(int id) { return id != 0 ? gWorld.trainer(id) : nullptr; }

}  // namespace

// ---- last ride and jockey-mode blocks -------------------------------------------------------

void lastRideRecord::write(binaryWriter& out) const {
    // The slot still takes four bytes, which lastRideRecord::read skips.
    out.u32(0);   // the horse is never saved
    for (int32_t v : {reserved, position, runners, distance, going, prize, raceType, featureRace, courseId,
                      tactic, code})
        out.i32(v);
    out.u8(raceByte);
    // Three filler bytes bring raceByte up to a full four-byte word. The reader has to skip the
    // same number here and at every other zeros call.
    out.zeros(3);
    out.i32(raceValue);
    out.i32(runKind);
    out.u8(incidentA);
    out.u8(tiredFlag);
    out.u8(disqualified);
    out.u8(trackFlag);
    out.i32(courseHand);
    out.u8(incidentB);
    out.u8(incidentC);
    out.zeros(2);
    out.i32(recorderValue);
    for (uint8_t v : {incidentD, incidentE, deadHeat, specialA, specialB, incidentF}) out.u8(v);
    out.bytes(skillTests.data(), skillTests.size());
    out.zeros(2);
    writeInts(out, variant);
    out.i32(variant6);
}

// Takes the fields in exactly the order write puts them out. Nothing is reported from here: a
// record that ends early shows up in in.ok(), which jockey::read tests before it keeps anything.
void lastRideRecord::read(binaryReader& in) {
    in.skip(4);
    // The file holds no usable horse, so a loaded ride has none, and rideReport then answers with
    // its "no ride" text although the other fields are filled.
    horse = nullptr;
    for (int32_t* v : {&reserved, &position, &runners, &distance, &going, &prize, &raceType, &featureRace,
                       &courseId, &tactic, &code})
        *v = in.i32();
    raceByte = in.u8();
    in.skip(3);
    raceValue = in.i32();
    runKind = in.i32();
    incidentA = in.u8();
    tiredFlag = in.u8();
    disqualified = in.u8();
    trackFlag = in.u8();
    courseHand = in.i32();
    incidentB = in.u8();
    incidentC = in.u8();
    in.skip(2);
    recorderValue = in.i32();
    for (uint8_t* v : {&incidentD, &incidentE, &deadHeat, &specialA, &specialB, &incidentF}) *v = in.u8();
    in.bytes(skillTests.data(), skillTests.size());
    in.skip(2);
    readInts(in, variant);
    variant6 = in.i32();
}

void jockeyPlayerRecord::write(binaryWriter& out) const {
    out.i32(0);
    out.i32(reputation);
    out.bytes(rideOffers.data(), rideOffers.size());
    out.i32(previousReputation);
    // Five zeros, the signed strength byte and two more zeros make up eight bytes. The read side
    // steps over the same 5 + 1 + 2, so moving strength means changing both.
    out.zeros(5);
    out.i8(strength);
    out.zeros(2);
}

void jockeyPlayerRecord::read(binaryReader& in) {
    in.skip(4);
    reputation = in.i32();
    in.bytes(rideOffers.data(), rideOffers.size());
    previousReputation = in.i32();
    in.skip(5);
    strength = in.i8();
    in.skip(2);
}

// ---- the jockey's record --------------------------------------------------------------------

void jockey::writeStats(binaryWriter& out) const {
    // The order of this list is the file order and has to match the list in jockey::read. The loop
    // takes one pointer type, so the six members must all be arrays of the same type.
    for (const auto* pair : {&careerPrize, &seasonPrize, &careerRides, &seasonRides, &careerWins, &seasonWins})
        writeInts(out, *pair);
    out.u8(isApprentice);
    out.zeros(3);
    out.i32(seasonPenalties);
    writeInts(out, daysSinceRide);
    writeInts(out, daysSinceWin);
    // Written table by table, and within each table code by code, the same nesting the reader
    // uses.
    for (const auto* table : {&winsBySeason, &ridesBySeason, &rankBySeason})
        for (const auto& code : *table) writeInts(out, code);
}

void jockey::writeTerms(binaryWriter& out) const {
    for (int32_t v : {baseWeight, ridingWeight, spareRatingA, spareRatingB, obedience, honesty, skill,
                      weeklyRetainer, retainerFee, rideFee})
        out.i32(v);
    out.i8(raceCraft);
    out.zeros(3);
    // These two words tell only whether a link was set; the reader skips them and restores the
    // links from the two ids written further on.
    referenceWord(out, retainer);
    referenceWord(out, attachedTrainer);
    out.u8(availableForHire);
    out.zeros(3);
    // The ids are taken from the links as the record is written.
    out.i32(trainerIdOf(retainer));
    out.i32(trainerIdOf(attachedTrainer));
    out.u8(tacticSpeciality);
    out.u8(isJumpsJockey);
    out.zeros(2);
}

void jockey::write(binaryWriter& out) const {
    lifeForm::write(out);
    out.u8(isPlayerJockey);
    writeStats(out);
    writeTerms(out);
    lastRide.write(out);
    out.i32(rankNumber);
    writeInts(out, bookings);
    // The flag byte tells the reader whether a mail box follows, so an absent one costs a single
    // byte. The milestones further down work the same way.
    out.u8(mailbox ? 1 : 0);
    if (mailbox) mailbox->write(out);
    player.write(out);
    out.u8(milestones ? 1 : 0);
    if (milestones) milestones->write(out);
}

bool jockey::read(binaryReader& in) {
    // Everything is read into a fresh record first, so that a short record changes nothing.
    jockey fresh;
    // The base part has its own check and stops the load at once, before any field of this jockey
    // has changed.
    if (!fresh.lifeForm::read(in)) return false;
    fresh.isPlayerJockey = in.u8();

    for (auto* pair : {&fresh.careerPrize, &fresh.seasonPrize, &fresh.careerRides, &fresh.seasonRides,
                       &fresh.careerWins, &fresh.seasonWins})
        readInts(in, *pair);
    fresh.isApprentice = in.u8();
    in.skip(3);
    fresh.seasonPenalties = in.i32();
    readInts(in, fresh.daysSinceRide);
    readInts(in, fresh.daysSinceWin);
    for (auto* table : {&fresh.winsBySeason, &fresh.ridesBySeason, &fresh.rankBySeason})
        for (auto& code : *table) readInts(in, code);

    for (int32_t* v : {&fresh.baseWeight, &fresh.ridingWeight, &fresh.spareRatingA, &fresh.spareRatingB,
                       &fresh.obedience, &fresh.honesty, &fresh.skill, &fresh.weeklyRetainer,
                       &fresh.retainerFee, &fresh.rideFee})
        *v = in.i32();
    fresh.raceCraft = in.i8();
    in.skip(3);
    // Two words of four bytes each, as referenceWord wrote them.
    in.skip(8);   // the two reference slots, relinked below
    fresh.availableForHire = in.u8();
    in.skip(3);
    fresh.retainerId = in.i32();
    fresh.attachedTrainerId = in.i32();
    fresh.tacticSpeciality = in.u8();
    fresh.isJumpsJockey = in.u8();
    in.skip(2);

    fresh.lastRide.read(in);
    fresh.rankNumber = in.i32();
    readInts(in, fresh.bookings);

    // Anything but 1 counts as absent, and reading goes on straight after the flag.
    if (in.u8() == 1) {
        // The member mailbox hides the class of the same name in here, hence the gc:: in front.
        fresh.mailbox = std::make_unique<gc::mailbox>();
        if (!fresh.mailbox->read(in)) return false;
    }
    fresh.player.read(in);
    if (in.u8() == 1) {
        fresh.milestones = std::make_unique<milestonesRecord>();
        if (!fresh.milestones->read(in)) return false;
    }
    // The plain fields are read without single checks; this one test covers them all and must stay
    // ahead of the first assignment to this object.
    if (!in.ok()) return false;

    // The casts copy the lifeForm part alone. The jockey's own members follow one by one, so a new
    // saved member needs a line here as well as in the reading and writing.
    static_cast<lifeForm&>(*this) = static_cast<const lifeForm&>(fresh);
    isPlayerJockey = fresh.isPlayerJockey;
    careerPrize = fresh.careerPrize;
    seasonPrize = fresh.seasonPrize;
    careerRides = fresh.careerRides;
    seasonRides = fresh.seasonRides;
    careerWins = fresh.careerWins;
    seasonWins = fresh.seasonWins;
    isApprentice = fresh.isApprentice;
    seasonPenalties = fresh.seasonPenalties;
    daysSinceRide = fresh.daysSinceRide;
    daysSinceWin = fresh.daysSinceWin;
    winsBySeason = fresh.winsBySeason;
    ridesBySeason = fresh.ridesBySeason;
    rankBySeason = fresh.rankBySeason;
    baseWeight = fresh.baseWeight;
    ridingWeight = fresh.ridingWeight;
    spareRatingA = fresh.spareRatingA;
    spareRatingB = fresh.spareRatingB;
    obedience = fresh.obedience;
    honesty = fresh.honesty;
    skill = fresh.skill;
    weeklyRetainer = fresh.weeklyRetainer;
    retainerFee = fresh.retainerFee;
    rideFee = fresh.rideFee;
    raceCraft = fresh.raceCraft;
    availableForHire = fresh.availableForHire;
    retainerId = fresh.retainerId;
    attachedTrainerId = fresh.attachedTrainerId;
    tacticSpeciality = fresh.tacticSpeciality;
    isJumpsJockey = fresh.isJumpsJockey;
    lastRide = fresh.lastRide;
    rankNumber = fresh.rankNumber;
    bookings = fresh.bookings;
    // Ownership passes from fresh to this jockey, and whatever mail box was held before is
    // released.
    mailbox = std::move(fresh.mailbox);
    player = fresh.player;
    milestones = std::move(fresh.milestones);

    // The lookup goes to gWorld at this moment, so the trainers have to be in the world before the
    // jockeys are read.
    retainer = trainerById(retainerId);
    attachedTrainer = trainerById(attachedTrainerId);
    lastRide.horse = nullptr;
    return true;
}

}  // namespace gc
