// The old horse's lineage of ancestor copies (foaling, copies, kinship, the parents' estimate
// and its saved form) and its offspring list.
#include <algorithm>

#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/game/game_state.h"
#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"
#include "model/world/world.h"

namespace gc {

namespace {

// foal sets this last, because the resets and rolls before it run on a mirror that carries the
// whole attributes block back over the record.
constexpr int kFoalCondition = 80;

// Row and slot count from 0 here and the rows lie one after another, so row 1, slot 2 is at
// kLineageSlots + 2. Nothing is range-checked; callers keep both in bounds.
std::size_t slotIndex(int row, int slot) { return static_cast<std::size_t>(row * horse6::kLineageSlots + slot); }

// The half step is rounded down, so an odd gap leaves the result nearer s: 10 and 13 give 11, but
// 13 and 10 give 12. The order of the arguments therefore matters.
int halfwayToward(int s, int d) {
    if (s > d) return s - (s - d) / 2;
    if (s < d) return s + (d - s) / 2;
    return s;
}

}  // namespace

// ---- foaling and copies --------------------------------------------------------------------

void horse6::foal(int flatTrip, int jumpsTrip, int grade, int going, horse6& sire, horse6& dam,
                  int breedingArg) {
    resetRaceRecord();
    foalBaseRoll();
    // Set after foalBaseRoll, whose mirror carries the two catalogue trips and the going back over
    // the record. The values are narrowed to a byte.
    connections.catalogueFlatTrip = static_cast<uint8_t>(flatTrip);
    connections.catalogueJumpsTrip = static_cast<uint8_t>(jumpsTrip);
    connections.catalogueGrade = static_cast<uint8_t>(grade);
    connections.catalogueGoing = static_cast<uint8_t>(going);
    // foalBaseRoll ends by freeing the lineage, so one found here means that step no longer does
    // so.
    if (pLinage) LIB::fatalError("Fatal: pHorse->pLinage should be NULL on birth - check released! ");
    buildLineage(sire, dam);
    // Must follow foalBaseRoll, which sets the flag to 0.
    eventFlag = 1;
    // The parents get a list, possibly empty, but the foal is not entered in it here.
    sire.ensureOffspringList();
    dam.ensureOffspringList();
    // Only the breeding block is taken back. Whatever else the snapshot changes on the mirror is
    // dropped, unlike in horse6::snapshotBreedingValues, which takes back every shared field.
    gc::horse m = mirror();
    m.snapshotBreedingValues(breedingArg);
    breeding = m.breeding;
    attributes.condition = kFoalCondition;
}

// The parents' own rows 0 and 1 move down one generation and their row 2 is not carried on. For
// the dam's row 1, side 1 and r 1 give start 4, so her first entry there lands in row 2, slot 4.
void horse6::buildLineage(const horse6& sire, const horse6& dam) {
    pLinage = std::make_unique<oldLineage>();
    // Parent side s (0 sire, 1 dam): its row r goes to row r + 1 from slot s x 2^(r+1).
    const horse6* parents[2] = {&sire, &dam};
    for (int side = 0; side < 2; ++side) {
        const oldLineage* from = parents[side]->lineage();
        // A parent without a lineage leaves its share of rows 1 and 2 empty.
        if (from == nullptr) continue;
        for (int r = 0; r < 2; ++r) {
            const int start = side * (2 << r);
            for (int k = 0; k < kLineageSlots && start + k < kLineageSlots; ++k) {
                const horse6* a = (*from)[slotIndex(r, k)].get();
                // The first empty slot ends the row, so ancestors standing after a gap are not
                // carried over.
                if (a == nullptr) break;
                ancestorCopy(r + 1, start + k, *a);
            }
        }
    }
    // The parents themselves fill row 0, the sire in slot 0 and the dam in slot 1.
    ancestorCopy(0, 0, sire);
    ancestorCopy(0, 1, dam);
}

// Row and slot count from 0. The copy is owned by the lineage, and an ancestor already in the slot
// is freed when the new one is moved in.
void horse6::ancestorCopy(int row, int slot, const horse6& source) {
    if (!pLinage) pLinage = std::make_unique<oldLineage>();
    auto a = std::make_unique<horse6>(blankTag{});
    // Assigns the lifeForm6 part alone. The horse6 fields follow one by one, because the pointers
    // it owns cannot be copied by plain assignment.
    a->lifeForm6::operator=(source);   // its own name and big-win texts
    a->connections = source.connections;
    a->career = source.career;
    a->attributes = source.attributes;
    a->breeding = source.breeding;
    a->entries = source.entries;
    a->raceRecord = source.raceRecord;
    a->courseWins = source.courseWins;
    a->results = source.results;
    a->tag = source.tag;
    a->tail = source.tail;
    a->eventFlag = source.eventFlag;
    // An ancestor has no lineage, offspring list, run history, creator tag or legend data.
    if (a->career.trainer != nullptr) a->clearPairing();
    (*pLinage)[slotIndex(row, slot)] = std::move(a);
}

// Makes a deep copy that keeps each ancestor in its slot, gaps included. The source must not be
// this horse's own lineage, which the first statement destroys.
void horse6::copyLineage(const oldLineage& source) {
    pLinage = std::make_unique<oldLineage>();
    for (int row = 0; row < kLineageRows; ++row)
        for (int slot = 0; slot < kLineageSlots; ++slot)
            if (const horse6* a = source[slotIndex(row, slot)].get()) ancestorCopy(row, slot, *a);
}

// The other horse must not be this one, since the lineage is freed before the other's is read. A
// bare copy ends without a lineage; legendData is replaced only when the copy is not bare and the
// other horse has some.
void horse6::copyOwnedFrom(const horse6& other, bool bare) {
    freeLineage(false);
    if (!bare) {
        if (other.pLinage) copyLineage(*other.pLinage);
        if (other.legendData) legendData = std::make_unique<gc::legendData>(*other.legendData);
    }
    lifeForm6::copyFrom(other);
}

// Unlike copyOwnedFrom, a source without a lineage leaves this horse's lineage as it was.
void horse6::copyLineageFrom(const horse6& other) {
    if (other.pLinage) {
        freeLineage(false);
        copyLineage(*other.pLinage);
    }
    lifeForm6::copyFrom(other);
}

void horse6::freeLineage(bool forgetOnly) {
    // Ancestors are owned by the lineage; forgetting without freeing would leak them, so both
    // forms leave the horse without a lineage and the ancestors freed.
    (void)forgetOnly;
    // Resetting an empty pointer does nothing, so callers need not test for a lineage first.
    pLinage.reset();
}

// Takes ownership; passing null leaves the horse without a lineage.
void horse6::setLineage(std::unique_ptr<oldLineage> lineage) {
    freeLineage(false);
    pLinage = std::move(lineage);
}

// ---- reading the lineage -------------------------------------------------------------------

horse6* horse6::ancestor(int row, int slot) const {
    // Row and slot count from 1 here, so (1, 1) is the sire's copy and (1, 2) the dam's. The
    // pointer handed out belongs to the lineage and dies with it.
    if (!pLinage || row < 1 || row > kLineageRows || slot < 1 || slot > kLineageSlots) return nullptr;
    return (*pLinage)[slotIndex(row - 1, slot - 1)].get();
}

// Rows are searched from the nearest, so a name that occurs twice answers its closest generation:
// 1 for a parent, 2 for a grandparent, 0 when absent.
int horse6::generationOf(const oldLineage* lineage, const std::string& name) {
    if (lineage == nullptr) return 0;
    for (int row = 0; row < kLineageRows; ++row)
        for (int slot = 0; slot < kLineageSlots; ++slot) {
            const horse6* a = (*lineage)[slotIndex(row, slot)].get();
            if (a != nullptr && a->name == name) return row + 1;
        }
    return 0;
}

// Asks whether either horse is named in the other's lineage. Two horses that merely share a sire
// get 0; a parent and its foal get 1.
int horse6::kinship(const horse6& other) const {
    if (!pLinage && !other.pLinage) return 0;
    const int a = generationOf(pLinage.get(), other.name);
    const int b = generationOf(other.pLinage.get(), name);
    if (a != 0 && b != 0) return std::min(a, b);
    return a != 0 ? a : b;
}

// Without a lineage the horse's own catalogue values serve as the estimate; with one, it is worked
// out from the two parent copies.
void horse6::parentEstimate(int& trip, int& grade, int& going, bool jumps) const {
    if (!pLinage) {
        trip = jumps ? connections.catalogueJumpsTrip : connections.catalogueFlatTrip;
        grade = connections.catalogueGrade;
        going = connections.catalogueGoing;
        return;
    }
    const horse6* first = sireCopy();
    const horse6* other = damCopy();
    // The outputs are left untouched here, so the caller must give them values beforehand.
    if (first == nullptr || other == nullptr) return;
    const gc::horse s = first->mirror();
    const gc::horse d = other->mirror();
    if (!jumps) {
        trip = halfwayToward(s.bestTrip(kKindFlat), d.bestTrip(kKindFlat));
        grade = s.bestGroupWin(kCodeFlat);
        const int otherGrade = d.bestGroupWin(kCodeFlat);
        // A lower grade is better and 0 means none: 0 and 2 give 2, 2 and 1 give 1, 1 and 3 stay
        // at 1.
        if (otherGrade != 0 && (otherGrade < grade || grade == 0)) grade = otherGrade;
    } else {
        // Each parent's hurdles and fences trips are averaged first, rounding down: 16 and 21 give
        // 18.
        trip = halfwayToward((s.bestTrip(kKindHurdles) + s.bestTrip(kKindFences)) / 2,
                             (d.bestTrip(kKindHurdles) + d.bestTrip(kKindFences)) / 2);
        grade = 0;
    }
    going = halfwayToward(first->attributes.prefGoing, other->attributes.prefGoing);
}

// ancestorCopy takes the career block whole, trainer pointer included. This forgets the pointers
// and leaves the ancestors' pairing fields alone.
void horse6::clearAncestorTrainers() {
    if (!pLinage) return;
    for (auto& a : *pLinage)
        if (a) a->career.trainer = nullptr;
}

void horse6::clearAncestorOwners() {
    if (!pLinage) return;
    for (auto& a : *pLinage)
        if (a) a->career.owner = nullptr;
}

// Counts up to the first empty slot. A row with slots 0 and 1 empty and 2 and 3 filled answers 0,
// whereas knownAncestors would count those two.
int horse6::ancestorsInRow(int row) const {
    if (!pLinage || row < 1 || row > kLineageRows) return 0;
    int n = 0;
    while (n < kLineageSlots && (*pLinage)[slotIndex(row - 1, n)]) ++n;
    return n;
}

int horse6::knownAncestors() const {
    if (!pLinage) return 0;
    return static_cast<int>(std::count_if(pLinage->begin(), pLinage->end(), [](const auto& a) { return a != nullptr; }));
}

// Looks at the first slot of each row, the sire's side. If the dam alone has a lineage, the answer
// is still 1.
int horse6::lineageDepth() const {
    for (int row = kLineageRows; row >= 1; --row)
        if (ancestor(row, 1) != nullptr) return row;
    return 0;
}

// A presence byte goes before every slot, so gaps keep their place when read back.
void horse6::writeLineage(binaryWriter& out) const {
    out.i32(kLineageCount);
    for (int i = 0; i < kLineageCount; ++i) {
        const horse6* a = pLinage ? (*pLinage)[static_cast<std::size_t>(i)].get() : nullptr;
        out.u8(a != nullptr ? 1 : 0);
        // The last argument leaves out the name block; readLineage passes the matching false, and
        // the two must change together.
        if (a != nullptr) a->write(out, false, 0, 0, false, 0, false);
    }
}

void horse6::readLineage(binaryReader& in) {
    pLinage = std::make_unique<oldLineage>();
    in.i32();   // always 24 slots follow, whatever the stored count says
    for (int i = 0; i < kLineageCount && in.ok(); ++i) {
        if (in.u8() == 0) continue;
        auto a = std::make_unique<horse6>(blankTag{});
        if (!a->read(in, 0, nullptr, false, 0)) {
            // Marking the stream as failed makes the enclosing read refuse the whole horse.
            in.fail("bad ancestor record");
            break;
        }
        (*pLinage)[static_cast<std::size_t>(i)] = std::move(a);
    }
}

// ---- the offspring list --------------------------------------------------------------------

void horse6::ensureOffspringList() {
    // Having no list differs from having an empty one: write stores a byte telling which it is.
    if (!offspring) offspring = std::make_unique<std::vector<offspringEntry>>();
}

void horse6::addOffspring(gc::horse* h) {
    if (h == nullptr) return;
    ensureOffspringList();
    offspringEntry e;
    e.year = gGame.yearNumber;
    // The entry holds the horse by pointer and horseId is not filled in; setOffspring turns an
    // entry into one found by id.
    e.horse = h;
    e.female = h->isMale() ? 0 : 1;
    offspring->push_back(e);
}

// Entries count from 1. The pointer gives way to the id and the year stays; with a null horse only
// the pointer is dropped.
void horse6::setOffspring(int n, gc::horse* h) {
    if (!offspring || n < 1 || n > static_cast<int>(offspring->size())) return;
    offspringEntry& e = (*offspring)[static_cast<std::size_t>(n - 1)];
    e.horse = nullptr;
    if (h == nullptr) return;
    e.horseId = h->id;
    e.spare1 = 0;
    e.spare3 = 0;
    e.female = h->isMale() ? 0 : 1;
}

// fromMemory is set only when the entry holds a pointer, and a bad n leaves both it and female
// untouched, so the caller must preset them.
gc::horse* horse6::offspringAt(int n, int& spare, int& year, int& fromMemory, int& female) const {
    if (!offspring || n < 1 || n > static_cast<int>(offspring->size())) {
        spare = 0;
        year = 0;
        return nullptr;
    }
    const offspringEntry& e = (*offspring)[static_cast<std::size_t>(n - 1)];
    spare = e.spare1;
    year = e.year;
    female = e.female;
    if (e.horse != nullptr) {
        fromMemory = 1;
        return e.horse;
    }
    return gWorld.horse(e.horseId);
}

// Removing an entry renumbers those after it, so a position obtained earlier may no longer fit.
int horse6::purgeOffspring() {
    if (!offspring) return 0;
    std::erase_if(*offspring, [](const offspringEntry& e) { return e.female != 0 && e.female != 1; });
    return static_cast<int>(offspring->size());
}

// Counting purges first, which is why it is not const; afterwards the entries run from 1 to the
// answer.
int horse6::offspringCount() { return offspring ? purgeOffspring() : 0; }

void horse6::eraseOffspring(int entry) {
    if (!offspring || entry < 1 || entry > static_cast<int>(offspring->size())) return;
    offspring->erase(offspring->begin() + (entry - 1));
}

// An entry is seven four-byte values, and readOffspring must take them in this same order.
void horse6::writeOffspring(binaryWriter& out, int /*offspringFlag*/) const {
    const std::size_t n = offspring ? offspring->size() : 0;
    out.i32(static_cast<int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const offspringEntry& e = (*offspring)[i];
        out.i32(e.horseId);
        out.i32(e.spare1);
        out.i32(e.year);
        out.i32(e.spare3);
        out.u32(e.horse != nullptr ? 1 : 0);   // the pointer slot means nothing in the file
        out.i32(e.female);
        out.i32(0);   // the value asked of the offspring, always 0
    }
}

void horse6::readOffspring(binaryReader& in, gc::trainer* /*trainerContext*/) {
    ensureOffspringList();
    offspring->clear();
    const bool shortEntries = readingSaveVersion == kShortOffspringVersion;
    const int32_t n = in.count(shortEntries ? offspringEntry::kShortBytes + 4 : offspringEntry::kBytes + 4,
                               "bad offspring count");
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        offspringEntry e;
        e.horseId = in.i32();
        e.spare1 = in.i32();
        e.year = in.i32();
        e.spare3 = in.i32();
        in.u32();   // a pointer from a file is never used
        // Short entries have no sex word in the file; reading one would shift everything after it
        // by four bytes.
        e.female = shortEntries ? offspringEntry::kSexUnknown : in.i32();
        in.i32();
        offspring->push_back(e);
    }
    // Drops the entries whose sex is neither 0 nor 1.
    purgeOffspring();
}

}  // namespace gc
