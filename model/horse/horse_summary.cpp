// gc::horseSummary: filled from a retiring horse, its reads, and its saved form.
#include "model/horse/horse_summary.h"

#include <algorithm>
#include <cstring>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"

namespace gc {

namespace {
// Turns a horse into a short record, saves and reloads it, and answers pedigree questions from it.
// fromHorse copies the career and attribute values and squeezes the mean winning distances into
// bytes. On disk the lifeForm part comes first, then the block of writeBlock, then list ids for
// trainer and owner and the optional legend data; read and readBlock must take them back in that
// order. Parents are kept as ids and looked up in gWorld on demand.
constexpr int kSexTextBase = 650;
constexpr int kCharacterTextBase = 643;
constexpr float kMinDerivedFlatMean = 4.0f;

horseSlot* slotOf(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
}
}  // namespace

horseSummary::horseSummary() : lifeForm(noRollTag{}) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// legendData type, which the header only forward declares.
horseSummary::~horseSummary() = default;

horseSummary::horseSummary(const horseSummary& other) : lifeForm(other) { *this = other; }

// Written by hand because the unique_ptr member cannot be copied; the copy gets a legendData of
// its own. A field added to the class must be added here too, and the copy constructor relies on
// this operator.
horseSummary& horseSummary::operator=(const horseSummary& other) {
    if (this == &other) return *this;
    lifeForm::operator=(other);
    legendData = other.legendData ? std::make_unique<gc::legendData>(*other.legendData) : nullptr;
    sex = other.sex;
    trainer = other.trainer;
    owner = other.owner;
    reserved = other.reserved;
    std::copy(std::begin(other.rating), std::end(other.rating), rating);
    std::copy(std::begin(other.prizeMoney), std::end(other.prizeMoney), prizeMoney);
    std::copy(std::begin(other.wins), std::end(other.wins), wins);
    std::copy(std::begin(other.runs), std::end(other.runs), runs);
    std::memcpy(flatForm, other.flatForm, sizeof flatForm);
    std::memcpy(jumpsForm, other.jumpsForm, sizeof jumpsForm);
    characterCode = other.characterCode;
    std::copy(std::begin(other.prefDist), std::end(other.prefDist), prefDist);
    prefGoing = other.prefGoing;
    tier = other.tier;
    damId = other.damId;
    sireId = other.sireId;
    std::copy(std::begin(other.meanWinDistanceQ), std::end(other.meanWinDistanceQ), meanWinDistanceQ);
    foalCount = other.foalCount;
    marked = other.marked;
    return *this;
}

void horseSummary::fromHorse(const horse& h, int newId) {
    copyFrom(h);
    if (newId != 0) id = newId;
    number = 0;
    sex = static_cast<uint8_t>(h.tail.sex);
    trainer = h.career.trainer;
    owner = h.career.owner;
    for (int k = 0; k < 3; ++k) rating[k] = h.career.rating[k];
    for (int c = 0; c < 2; ++c) {
        prizeMoney[c] = h.career.prizeMoney[c];
        wins[c] = h.career.wins[c];
        runs[c] = h.career.runs[c];
    }
    std::memcpy(flatForm, h.career.flatForm, sizeof flatForm);
    std::memcpy(jumpsForm, h.career.jumpsForm, sizeof jumpsForm);
    characterCode = h.career.characterCode;
    std::copy(std::begin(h.attributes.prefDist), std::end(h.attributes.prefDist), prefDist);
    prefGoing = h.attributes.prefGoing;
    tier = h.attributes.tier;
    damId = h.connections.damId;
    sireId = h.connections.sireId;
    foalCount = h.career.foalCount;
    marked = h.connections.marked;
    float means[2] = {h.career.meanWinDistance[0], h.career.meanWinDistance[1]};
    // A horse with a jumps mean only gets a flat mean drawn from 0.3 of it upwards, but at least
    // 4: a jumps mean of 20 with a draw of 2 gives 10, and one of 10 with a draw of 0 gives 3,
    // raised to 4.
    if (means[0] == 0.0f && means[1] != 0.0f)
        means[0] = std::max(kMinDerivedFlatMean, static_cast<float>((0.3 + randInt(6) * 0.1) * means[1]));
    // The product is cut, not rounded, so a mean of 10.6 is stored as 42; the clamp holds long
    // means at 255 instead of letting the byte wrap.
    for (int c = 0; c < 2; ++c)
        meanWinDistanceQ[c] = means[c] != 0.0f ? static_cast<uint8_t>(std::clamp(static_cast<int>(4.0f * means[c]), 0, 255)) : 0;
    legendData = h.legendData ? std::make_unique<gc::legendData>(*h.legendData) : nullptr;
}

// Zero bytes pad the single bytes out to four-byte steps, so the parts add up to kBlockBytes: 76
// up to tier, 8 for the parent ids, 4 for the means with padding and 8 for the rest.
void horseSummary::writeBlock(binaryWriter& out) const {
    out.u8(sex);
    out.zeros(3);
    out.u32(trainer != nullptr ? 1 : 0);   // reference words mean nothing in the file
    out.u32(owner != nullptr ? 1 : 0);
    out.i32(reserved);
    for (int32_t v : rating) out.i32(v);
    for (const int32_t* pair : {prizeMoney, wins, runs}) {
        out.i32(pair[0]);
        out.i32(pair[1]);
    }
    out.bytes(flatForm, sizeof flatForm);
    out.bytes(jumpsForm, sizeof jumpsForm);
    out.u8(characterCode);
    out.bytes(prefDist, sizeof prefDist);
    out.u8(prefGoing);
    out.u8(tier);
    out.i32(damId);
    out.i32(sireId);
    out.bytes(meanWinDistanceQ, sizeof meanWinDistanceQ);
    out.zeros(2);
    out.i32(foalCount);
    out.u8(marked);
    out.zeros(3);
}

void horseSummary::readBlock(binaryReader& in) {
    sex = in.u8();
    in.skip(3);
    in.u32();
    in.u32();
    trainer = nullptr;
    owner = nullptr;
    reserved = in.i32();
    for (int32_t& v : rating) v = in.i32();
    for (int32_t* pair : {prizeMoney, wins, runs}) {
        pair[0] = in.i32();
        pair[1] = in.i32();
    }
    in.bytes(flatForm, sizeof flatForm);
    // The terminator is set again whatever the file held, so that formFigures hands out a proper C
    // string even from a damaged record.
    flatForm[8] = '\0';
    in.bytes(jumpsForm, sizeof jumpsForm);
    jumpsForm[8] = '\0';
    characterCode = in.u8();
    in.bytes(prefDist, sizeof prefDist);
    prefGoing = in.u8();
    tier = in.u8();
    damId = in.i32();
    sireId = in.i32();
    in.bytes(meanWinDistanceQ, sizeof meanWinDistanceQ);
    in.skip(2);
    foalCount = in.i32();
    marked = in.u8();
    in.skip(3);
}

void horseSummary::write(binaryWriter& out) const {
    lifeForm::write(out);
    writeBlock(out);
    out.i32(gWorld.trainerListId(trainer));
    out.i32(gWorld.ownerListId(owner));
    out.u8(legendData ? 1 : 0);
    if (legendData) legendData->write(out);
}

bool horseSummary::read(binaryReader& in) {
    horseSummary fresh;
    if (!fresh.lifeForm::read(in)) return false;
    fresh.readBlock(in);
    const int32_t trainerId = in.i32();
    const int32_t ownerId = in.i32();
    // An id of 0, or one the world does not accept, leaves the pointer null and does not fail the
    // read.
    if (trainerId != 0 && gWorld.isTrainerRef(trainerId)) fresh.trainer = gWorld.trainer(trainerId);
    if (ownerId != 0 && gWorld.isOwnerRef(ownerId)) fresh.owner = gWorld.owner(ownerId);
    if (in.u8() != 0) {
        fresh.legendData = std::make_unique<gc::legendData>();
        if (!fresh.legendData->read(in)) in.fail("bad legend data");
    }
    // Short reads are caught here and not at each field. Since the values went into fresh,
    // returning false costs the old summary nothing.
    if (!in.ok()) return false;
    *this = fresh;
    return true;
}

int horseSummary::savedSize() const {
    return memoryFootprint() + 46 * bigWinCount() + 220 + static_cast<int>(name.size());
}

// Quarters round to the nearest furlong with halves going up: 41 gives 10, while 42 and 43 give
// 11. An index outside 0 to 2 gives 0.
int horseSummary::tripOf(int k) const {
    if (k < 0 || k > 2) return 0;
    const int q = prefDist[k];
    return q / 4 + (q % 4) / 2;
}

const char* horseSummary::formFigures(bool jumps) const { return jumps ? jumpsForm : flatForm; }
const char* horseSummary::sexText() const { return loc_text(kSexTextBase + sex); }
const char* horseSummary::characterText() const { return loc_text(kCharacterTextBase + characterCode); }
horseSlot* horseSummary::dam() const { return damId != 0 ? slotOf(damId) : nullptr; }
horseSlot* horseSummary::sire() const { return sireId != 0 ? slotOf(sireId) : nullptr; }
const char* horseSummary::damName() const { return damId != 0 ? gWorld.horseName(damId) : nullptr; }
const char* horseSummary::sireName() const { return sireId != 0 ? gWorld.horseName(sireId) : nullptr; }

namespace {

// s moved halfway toward d, in integer halves.
int halfwayToward(int s, int d) {
    // The halved difference is cut, so an odd gap leaves the result nearer to s: 12 toward 9 gives
    // 11, and 9 toward 12 gives 10.
    if (s > d) return s - (s - d) / 2;
    if (s < d) return s + (d - s) / 2;
    return s;
}

// A parent of a retired horse: the world's horse of that id, else its summary.
struct pedigreeParent {
    const horse* h = nullptr;
    const horseSummary* s = nullptr;

    // h is declared before s, so it is set first and s can test it. Check found before the other
    // methods, since they read s when h is null.
    explicit pedigreeParent(int id) : h(gWorld.horse(id)), s(h == nullptr ? gWorld.summaryById(id) : nullptr) {}
    bool found() const { return h != nullptr || s != nullptr; }
    int trip(int k) const { return h != nullptr ? h->bestTrip(k) : s->tripOf(k); }
    int jumpsTrip() const { return (trip(2) + trip(1)) / 2; }
    int band() const { return h != nullptr ? h->bestGroupWin(0) : s->bestGroupWin(0); }
    int going() const { return h != nullptr ? h->attributes.prefGoing : s->prefGoing; }
};

}  // namespace

// With a parent id missing, the summary's own record answers. With both ids set but a parent not
// found, the three outputs are left untouched, so the caller must give them values first.
// Otherwise the parents are blended, odd gaps falling nearer the sire.
void horseSummary::pedigreeEstimate(int& trip, int& band, int& mark, int kind) const {
    if (damId == 0 || sireId == 0) {
        // The summary keeps mean winning distances for the two codes only.
        const int q = meanWinDistanceQ[kind == 0 ? 0 : 1];
        trip = q / 4 + ((q % 4) >= 2 ? 1 : 0);
        band = 4 - tier;
        mark = prefGoing;
        return;
    }
    const pedigreeParent dam(damId);
    const pedigreeParent sire(sireId);
    if (!dam.found() || !sire.found()) return;
    if (kind == 0) {
        trip = halfwayToward(sire.trip(0), dam.trip(0));
        band = sire.band();
        const int damBand = dam.band();
        // Band 0 means none, so the smaller non-zero band is taken: sire 0 and dam 2 give 2, sire
        // 1 and dam 2 give 1.
        if (damBand != 0 && (damBand < band || band == 0)) band = damBand;
    } else {
        trip = halfwayToward(sire.jumpsTrip(), dam.jumpsTrip());
        band = 0;
    }
    mark = halfwayToward(sire.going(), dam.going());
}

}  // namespace gc
