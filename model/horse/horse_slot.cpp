// gc::horseSlot: reads through the slot to its horse or summary, state refresh, archiving and
// the slot's saved forms.
#include "model/horse/horse_slot.h"

#include <atomic>

#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/horse/horse_summary.h"
#include "model/world/world.h"

namespace gc {

namespace {
constexpr int kEmptyValue = 2;   // what the reads answer for an empty slot (not for counts)
std::atomic<std::uint64_t> gHorsesTaken{0};

// Ids count from 1, so id 1 is element 0. The test for id < 1 comes first because a negative id
// cast to size_t would become huge; an id past the end also answers null.
horseSlot* slotOf(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
}
}  // namespace

horseSlot::horseSlot() = default;
// Defined here rather than in the header because destroying object_ needs the complete lifeForm
// type, which the header only forward-declares.
horseSlot::~horseSlot() = default;

void horseSlot::init() {
    state = kSlotEmpty;
    hold(nullptr);
}

// Relaxed order is enough for a bare count: no increment is lost, but other writes by the counting
// thread are not made visible.
std::uint64_t horseSlot::horsesTaken() { return gHorsesTaken.load(std::memory_order_relaxed); }

// The one place that sets horse_ and summary_, which are plain pointers into object_ and would
// dangle if it were replaced elsewhere. The assignment frees the former object, and a null
// argument leaves both pointers null. state is not touched, so the caller has to set it to match.
void horseSlot::hold(std::unique_ptr<lifeForm> o) {
    object_ = std::move(o);
    horse_ = dynamic_cast<gc::horse*>(object_.get());
    summary_ = dynamic_cast<gc::horseSummary*>(object_.get());
    if (horse_ != nullptr) gHorsesTaken.fetch_add(1, std::memory_order_relaxed);
}

void horseSlot::copy(horseSlot& other) {
    // Without this test a self-copy would put the object back and then have init() empty the slot.
    if (this == &other) return;
    state = other.state;
    hold(std::move(other.object_));
    // The move left other.object_ null, but other.horse_ and other.summary_ still point at the
    // object that now belongs here; init() clears them and the state.
    other.init();
}

void horseSlot::setHorse(std::unique_ptr<gc::horse> h, int newState) {
    hold(std::move(h));
    state = static_cast<uint8_t>(newState);
}

void horseSlot::setSummary(std::unique_ptr<horseSummary> s, int newState) {
    hold(std::move(s));
    state = static_cast<uint8_t>(newState);
}


int horseSlot::age() const { return object_ ? object_->age() : kEmptyValue; }
int horseSlot::ageInYear(int year) const { return object_ ? object_->ageInYear(year) : kEmptyValue; }
const char* horseSlot::name() const { return object_ ? object_->nameOrNull() : nullptr; }
int horseSlot::region() const { return object_ ? object_->region : 0; }
int horseSlot::id() const { return object_ ? object_->id : 0; }

// The type is written gc::trainer, as gc::horse is below, because inside the class those names
// mean the methods. The lookup goes by the object held, not by state.
gc::trainer* horseSlot::trainer() const {
    if (const gc::horse* h = horse()) return h->career.trainer;
    if (const horseSummary* s = summary()) return s->trainer;
    return nullptr;
}

gc::owner* horseSlot::owner() const {
    if (const gc::horse* h = horse()) return h->career.owner;
    if (const horseSummary* s = summary()) return s->owner;
    return nullptr;
}

int horseSlot::sex() const {
    if (const gc::horse* h = horse()) return h->tail.sex;
    if (const horseSummary* s = summary()) return s->sex;
    return kEmptyValue;
}

int horseSlot::rating(int k) const {
    if (k < 0 || k > 2) return kEmptyValue;
    if (const gc::horse* h = horse()) return h->career.rating[k];
    if (const horseSummary* s = summary()) return s->rating[k];
    return kEmptyValue;
}

int horseSlot::prizeMoney(int c) const {
    if (c < 0 || c > 1) return 0;
    if (const gc::horse* h = horse()) return h->career.prizeMoney[c];
    if (const horseSummary* s = summary()) return s->prizeMoney[c];
    return 0;
}

int horseSlot::wins(int c) const {
    if (c < 0 || c > 1) return 0;
    if (const gc::horse* h = horse()) return h->career.wins[c];
    if (const horseSummary* s = summary()) return s->wins[c];
    return 0;
}

int horseSlot::runs(int c) const {
    if (c < 0 || c > 1) return 0;
    if (const gc::horse* h = horse()) return h->career.runs[c];
    if (const horseSummary* s = summary()) return s->runs[c];
    return 0;
}

int horseSlot::prizeTotal() const { return prizeMoney(0) + prizeMoney(1); }

int horseSlot::characterCode() const {
    if (const gc::horse* h = horse()) return h->career.characterCode;
    if (const horseSummary* s = summary()) return s->characterCode;
    return kEmptyValue;
}

int horseSlot::prefGoing() const {
    if (const gc::horse* h = horse()) return h->attributes.prefGoing;
    if (const horseSummary* s = summary()) return s->prefGoing;
    return kEmptyValue;
}

int horseSlot::marked() const {
    if (const gc::horse* h = horse()) return h->connections.marked;
    if (const horseSummary* s = summary()) return s->marked;
    return 0;
}

bool horseSlot::isFemale() const {
    if (!object_) return false;
    const int code = sex();
    // Any code outside kSexColt..kSexHorse counts as female. The empty slot is answered earlier,
    // so kEmptyValue is not taken for a sex code.
    return !(code >= kSexColt && code <= kSexHorse);
}

// An empty slot names no parent: an id of 2 would point at another horse.
int horseSlot::damId() const {
    if (const gc::horse* h = horse()) return h->connections.damId;
    if (const horseSummary* s = summary()) return s->damId;
    return 0;
}

int horseSlot::sireId() const {
    if (const gc::horse* h = horse()) return h->connections.sireId;
    if (const horseSummary* s = summary()) return s->sireId;
    return 0;
}

int horseSlot::bestTrip(int k) const {
    if (const gc::horse* h = horse()) return h->bestTrip(k);
    if (const horseSummary* s = summary()) return s->tripOf(k);
    return kEmptyValue;
}

// The link is an id looked up in the world on each call. The answer is null for id 0 or an id past
// the slots, so callers have to test it.
horseSlot* horseSlot::dam() const {
    const int id = damId();
    return id != 0 ? slotOf(id) : nullptr;
}

horseSlot* horseSlot::sire() const {
    const int id = sireId();
    return id != 0 ? slotOf(id) : nullptr;
}

float horseSlot::meanWinDistance(int c) const {
    if (c < 0 || c > 1) return 0.0f;
    if (const gc::horse* h = horse()) return h->career.meanWinDistance[c];
    // The summary keeps the distance in quarters: a stored 41 answers 10.25.
    if (const horseSummary* s = summary()) return s->meanWinDistanceQ[c] * 0.25f;
    return kEmptyValue;
}

float horseSlot::meanWinDistanceOrParents(int c) const {
    const float own = meanWinDistance(c);
    // Exactly 0 counts as no value of its own. Only then are the parents asked, and no further
    // back than them, since they are read with meanWinDistance().
    if (own != 0.0f) return own;
    const horseSlot* d = dam();
    const horseSlot* s = sire();
    const float damValue = d != nullptr ? d->meanWinDistance(c) : 0.0f;
    const float sireValue = s != nullptr ? s->meanWinDistance(c) : 0.0f;
    if (damValue != 0.0f && sireValue != 0.0f) return sireValue + damValue / 2;
    // With one parent's value at 0 the other's is answered as it stands; when both are 0, so is
    // the answer.
    if (sireValue != 0.0f) return sireValue;
    return damValue;
}

int horseSlot::bigWinCount() const { return object_ ? object_->bigWinCount() : 0; }
int horseSlot::bestGroupWin(int c) const { return object_ ? object_->bestGroupWin(c) : 0; }

int horseSlot::groupRecord(int& runs, int& places, int& wins, int level, int c, bool cumulative) const {
    if (!object_) {
        runs = places = wins = 0;
        return 0;
    }
    return object_->groupRecord(runs, places, wins, level, c, cumulative);
}

int horseSlot::classRecord(int& runs, int& places, int& wins, int raceClass, int c, bool cumulative) const {
    if (!object_) {
        runs = places = wins = 0;
        return 0;
    }
    return object_->classRecord(runs, places, wins, raceClass, c, cumulative);
}

int horseSlot::refreshState() {
    const int a = age();
    if (state == kSlotYoung) {
        if (a > 1) state = kSlotRacing;
    } else if (state >= kSlotRacing && state <= kSlotRacingApart) {
        if (a < 2) state = kSlotYoung;
    } else {
        return state;
    }
    return a;
}

bool horseSlot::archive(int newState, bool deleteHorse, std::unique_ptr<gc::horse>* kept) {
    gc::horse* h = horse();
    if (!holdsHorseState(state) || h == nullptr) return false;
    auto s = std::make_unique<horseSummary>();
    s->fromHorse(*h, 0);
    // The horse is moved out first because hold() would free it when it replaces object_. Unless
    // kept takes it over, old frees it on return, and that includes deleteHorse false with kept
    // null.
    std::unique_ptr<lifeForm> old = std::move(object_);
    if (!deleteHorse && kept != nullptr) kept->reset(static_cast<gc::horse*>(old.release()));
    hold(std::move(s));
    state = static_cast<uint8_t>(newState);
    return true;
}

// Drops the object but leaves state as it is: a slot released in state 2 still says 2, while
// writtenState() turns it into 0 for a save.
bool horseSlot::release() {
    if (!object_) return false;
    hold(nullptr);
    return true;
}

int horseSlot::countFoal() const {
    const gc::horse* h = horse();
    if (!holdsHorseState(state) || h == nullptr) return 0;
    // One more than the stored count, which is not changed: a foalCount of 3 answers 4.
    return h->career.foalCount + 1;
}

bool horseSlot::setName(const char* text) {
    if (!object_) return false;
    return object_->setName(text, false);
}

// ---- saved forms ---------------------------------------------------------------------------

// The state the writers store: a state whose object is missing is written as empty, so the
// file stays readable.
int horseSlot::writtenState() const {
    if (holdsHorseState(state)) return horse() != nullptr ? state : kSlotEmpty;
    if (holdsSummaryState(state)) return summary() != nullptr ? state : kSlotEmpty;
    return kSlotEmpty;
}

// Second half of the two-pass form: the bare horse record without a state byte. readHorse() relies
// on the state set by readSummaryOnly() to know whether a record is there.
void horseSlot::writeHorse(binaryWriter& out) const {
    if (const gc::horse* h = horse(); h != nullptr && holdsHorseState(state)) h->write(out, false, 0, false);
}

void horseSlot::write(binaryWriter& out) const {
    const int s = writtenState();
    out.u8(static_cast<uint8_t>(s));
    if (holdsHorseState(s)) horse()->write(out, false, 0, false);
    else if (holdsSummaryState(s)) summary()->write(out);
}

// First half of the two-pass form: a horse state gets its byte here and its record from
// writeHorse(). For a horse state without a horse this writes 0 and writeHorse() writes nothing,
// so the passes agree.
void horseSlot::writeSummaryOnly(binaryWriter& out) const {
    const int s = writtenState();
    out.u8(static_cast<uint8_t>(s));
    if (holdsSummaryState(s)) summary()->write(out);
}

bool horseSlot::readHorse(binaryReader& in) {
    if (!holdsHorseState(state)) return true;
    auto fresh = std::make_unique<gc::horse>(gc::horse::blankTag{});
    if (!fresh->read(in, nullptr, false)) return false;
    // Assigning into the existing horse keeps its address, so pointers to it stay valid, and
    // horsesTaken() does not rise.
    if (gc::horse* h = horse()) *h = std::move(*fresh);
    else hold(std::move(fresh));
    return true;
}

bool horseSlot::read(binaryReader& in) {
    const uint8_t s = in.u8();
    if (!in.ok()) return false;
    if (s > kSlotLastState) {
        in.fail("bad slot state");
        return false;
    }
    if (holdsHorseState(s)) {
        // Read into a fresh object, with state set last, so that a failed read leaves the slot's
        // object and state untouched.
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        if (!h->read(in, nullptr, false)) return false;
        hold(std::move(h));
    } else if (holdsSummaryState(s)) {
        auto sum = std::make_unique<horseSummary>();
        if (!sum->read(in)) return false;
        hold(std::move(sum));
    } else {
        hold(nullptr);
    }
    state = s;
    return true;
}

bool horseSlot::readSummaryOnly(binaryReader& in) {
    const uint8_t s = in.u8();
    if (!in.ok()) return false;
    if (s > kSlotLastState) {
        in.fail("bad slot state");
        return false;
    }
    if (holdsSummaryState(s)) {
        auto sum = std::make_unique<horseSummary>();
        if (!sum->read(in)) return false;
        hold(std::move(sum));
    } else if (!holdsHorseState(s) || horse() == nullptr) {
        // Reached for an empty state or for a horse state with no horse yet. A horse already here
        // is kept, so that readHorse() can fill the same object.
        hold(nullptr);   // the horse record follows in the second pass (readHorse)
    }
    state = s;
    return true;
}

}  // namespace gc
