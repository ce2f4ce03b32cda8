// GameFacade's mail, owner, rename, region, stable and map-position operations.
#include <cstring>
#include <string>

#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "model/core/command_texts.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

using gc::kParamError;
// Carries out changes to mail, names, regions, yards and map positions on behalf of the facade's
// callers. The helpers turn ids into objects and give null for an id that does not resolve, so
// each operation checks once and then leaves the work to the model object. Failure shows in the
// return type: renames return an error text or null for success, yard setters return false, and
// void operations simply do nothing. Numeric settings are either clamped or refused, depending on
// the operation.
constexpr int kTextBadStableName = 116;
constexpr int kTextBadHorseName = 880;
constexpr int kTextHorseNameInUse = 881;
constexpr int kTextFirstGrade = 621;         // + grade 1..3
constexpr int kMinName = 2;
constexpr int kMaxName = 30;
constexpr int kFirstRegion = 1;
constexpr int kLastRegion = 4;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 10;
constexpr int kFirstSetting = 1;
constexpr int kLastSetting = 3;
constexpr int kTabledValues = 4;

gc::trainer* trainerOf(int id) { return id != 0 && gWorld.isTrainerRef(id) ? gWorld.trainer(id) : nullptr; }

// Id 0 stands for trainer 1 here, whereas trainerOf gives null for it. The choice between the two
// helpers decides whether an operation accepts 0.
gc::trainer* trainerOrFirst(int id) { return trainerOf(id == 0 ? 1 : id); }

gc::jockey* jockeyOf(int id) {
    if (id == 0 || !gWorld.isJockeyRef(id)) return nullptr;
    gc::jockey* j = gWorld.jockey(id);
    // The world's null jockey is a real object, so a plain null test would let it through and
    // callers would change the shared placeholder.
    return j != gWorld.nullJockey() ? j : nullptr;
}

gc::horseSlot* slotOf(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id - 1)];
}

gc::horse* horseOf(int id) { return id > 0 ? gWorld.horse(id) : nullptr; }

// Takes a pointer because the callers hand over the facade's own argument; a null pointer, an
// unknown trainer and a trainer without a yard all end as null.
gc::stable* trainerStable(const int* trainer) {
    if (trainer == nullptr) return nullptr;
    const gc::trainer* t = trainerOf(*trainer);
    return t != nullptr ? t->stable() : nullptr;
}

int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The name without blanks at either end.
std::string trimmed(const char* text) {
    // Null and a text of blanks both become the empty string, which validNameLength then refuses.
    // Blanks inside the name stay, and tabs are not treated as blanks.
    if (text == nullptr) return {};
    std::string s = text;
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool validNameLength(const std::string& s) {
    return static_cast<int>(s.size()) >= kMinName && static_cast<int>(s.size()) <= kMaxName;
}

}  // namespace

// ---- mail and owners -----------------------------------------------------------------------

const char* GameFacade::acceptMailOffer(int trainerId, int letter, int* kind, int* moved) {
    gc::trainer* t = trainerOf(trainerId);
    if (t == nullptr) return kParamError;
    if (t->mailbox() == nullptr) return loc_text(gc::kTextNotAnOffer);
    // The results go through locals because kind and moved may be null. They are written whatever
    // acceptOffer returns, but stay untouched on the two early returns above.
    int k = 0;
    int n = 0;
    const char* result = t->mailbox()->acceptOffer(letter, t, k, n);
    if (kind != nullptr) *kind = k;
    if (moved != nullptr) *moved = n;
    return result;
}

void GameFacade::removeMailIfExists(int trainerId, int letter) {
    if (gc::trainer* t = trainerOrFirst(trainerId)) t->removeLetterIfAny(letter);
}

void GameFacade::replyToMail(int trainerId, int letter, int reply) {
    if (gc::trainer* t = trainerOrFirst(trainerId)) {
        // Replying also marks the letter as read, so no separate call is needed for that.
        t->setLetterRead(letter);
        t->setLetterReply(letter, reply);
    }
}

void GameFacade::clearMail(int trainerId, int jockeyId) {
    // A trainer id other than 0 decides the matter: the jockey is not tried even if that trainer
    // does not exist. Callers clear a jockey's mail by passing 0 as the trainer.
    if (trainerId != 0) {
        if (gc::trainer* t = trainerOf(trainerId)) t->clearMail();
    } else if (gc::jockey* j = jockeyOf(jockeyId)) {
        j->clearMail();
    }
}

void GameFacade::removeMail(int trainerId, int jockeyId, int letter) {
    if (trainerId != 0) {
        if (gc::trainer* t = trainerOf(trainerId)) t->removeLetter(letter);
    } else if (gc::jockey* j = jockeyOf(jockeyId)) {
        j->removeLetter(letter);
    }
}

bool GameFacade::sendEvictionNotice(int horseId) {
    gc::horse* h = horseOf(horseId);
    if (h == nullptr || h->owner() == nullptr) return false;
    // The owner decides on the request, so the result is the owner's answer and not merely a sign
    // that the horse was found.
    return h->owner()->removeHorseOnRequest(h);
}

int GameFacade::sendEvictionNoticeAll(int trainerId, int ownerId) {
    gc::trainer* t = trainerOf(trainerId);
    gc::owner* o = ownerId != 0 && gWorld.isOwnerRef(ownerId) ? gWorld.owner(ownerId) : nullptr;
    if (t == nullptr || o == nullptr) return 0;
    return o->removeAllOnRequest(t);
}

void GameFacade::passHorseToTrainerRecord(int horseId, int n) {
    gc::horse* h = horseOf(horseId);
    if (h == nullptr || n < 0 || n >= kTabledValues) return;
    gc::trainer* t = h->trainer();
    if (t == nullptr || t->milestonesRecordOf() == nullptr) return;
    // Values 0 and 1 pick career prize money, 2 and 3 the season's, each pair indexed 0 and 1: n =
    // 3 reads seasonPrizeMoney[1]. The range check above keeps both array accesses inside their
    // bounds.
    const int value = n < 2 ? h->career.prizeMoney[n] : h->career.seasonPrizeMoney[n - 2];
    t->noteHorseMilestone(h->id, value);
}

// ---- renames and regions -------------------------------------------------------------------

const char* GameFacade::renameStable(int stableId, const char* name) {
    gc::stable* s = stableId != 0 ? gWorld.stable(stableId) : nullptr;
    if (s == nullptr) return kParamError;
    const std::string text = trimmed(name);
    // A bad length and a refusal by the yard give the same text. The length is tested first, so
    // rename is not called with a name that is too short or too long.
    if (!validNameLength(text) || !s->rename(text.c_str())) return loc_text(kTextBadStableName);
    return nullptr;
}

const char* GameFacade::renameHorse(int horseId, const char* name) {
    gc::horseSlot* slot = slotOf(horseId);
    if (slot == nullptr || !slot->holdsHorse()) return kParamError;
    std::string text = trimmed(name);
    if (!validNameLength(text) || text.find('(') != std::string::npos) return loc_text(kTextBadHorseName);
    // Room for 30 characters and the closing zero. The length check above is what makes the copy
    // fit, and the zeroed buffer supplies the terminator.
    char buffer[kMaxName + 1] = {};
    std::memcpy(buffer, text.data(), text.size());
    // Capitals are set before the search for duplicates, so that the spelling compared is the one
    // that would be stored.
    capitaliseName(buffer);
    if (gWorld.nameInUse(buffer) != 0) return loc_text(kTextHorseNameInUse);
    if (!slot->setName(buffer)) return loc_text(kTextBadHorseName);
    // Reached after a successful rename alone: the horse then also takes the home region, which a
    // caller may not expect from a change of name.
    slot->horse()->setRegion(gGame.homeRegion);
    return nullptr;
}

int GameFacade::setHomeRegionChecked(int* region) {
    // A null pointer does not mean "leave it": the home region is then set to 1. A value outside
    // 1..4 also becomes 1, and the correction is written back to the caller.
    int r = region != nullptr ? *region : kFirstRegion;
    if (r < kFirstRegion || r > kLastRegion) r = kFirstRegion;
    if (region != nullptr) *region = r;
    gGame.homeRegion = r;
    return r;
}

int GameFacade::qualifiedIdHome(int index) {
    // An index below the factor gets the home region in front; a larger one already carries a
    // region and comes back unchanged. With a factor of 100000 and home region 2, 45 becomes
    // 200045.
    return index < kRegionFactor ? gGame.homeRegion * kRegionFactor + index : index;
}

// ---- stables -------------------------------------------------------------------------------

bool GameFacade::setStableLevel(const int* trainer, int level) {
    gc::stable* s = trainerStable(trainer);
    if (s == nullptr) return false;
    // Out-of-range levels are pulled to the nearest end, so 0 is set as 1 and 15 as 10, and the
    // call still returns true. setStableGrade refuses such values instead.
    s->setFeeLevel(clampTo(level, kFirstLevel, kLastLevel));
    return true;
}

bool GameFacade::setStableGrade(StableGradeRecord* trainer, int grade) {
    if (trainer == nullptr || grade < kFirstSetting || grade > kLastSetting) return false;
    gc::stable* s = trainerStable(&trainer->trainerId);
    if (s == nullptr) return false;
    s->setCareLevel(grade);
    // The level is read back from the yard so that the text matches what the yard holds, not what
    // was asked for. Level 2 gives text 623; a level outside 1..3 gives null.
    const int now = s->careLevel;
    trainer->gradeText = now >= kFirstSetting && now <= kLastSetting ? loc_text(kTextFirstGrade + now) : nullptr;
    return true;
}

bool GameFacade::setStablePair(const int* trainer, int a, int b) {
    gc::stable* s = trainerStable(trainer);
    if (s == nullptr) return false;
    s->setStaffing(clampTo(a, kFirstSetting, kLastSetting), clampTo(b, kFirstSetting, kLastSetting));
    return true;
}

// The stable's flag byte is the yard-event byte that the bookmaker reads as a stable bonus.
bool GameFacade::setStableFlag(const int* trainer, int value) {
    gc::stable* s = trainerStable(trainer);
    if (s == nullptr) return false;
    s->yardEventDays = static_cast<std::uint8_t>(value);
    return true;
}

void GameFacade::setStableLocation(int trainerId, int x, int y, int place) {
    const gc::trainer* t = trainerOf(trainerId);
    gc::stable* s = t != nullptr ? t->stable() : nullptr;
    if (s == nullptr) return;
    // The place feeds the yard's cost level, so moving a yard on the map can change more than its
    // position.
    s->setCostLevel(place);
    s->setMapPosition(x, y);
}

// The trainer's flag byte is its retry-unsuccessful-pairings flag.
void GameFacade::setTrainerFlag(int trainerId, int value) {
    if (gc::trainer* t = trainerOf(trainerId)) stableops::setRetryPairingsFlag(*t, value);
}

void GameFacade::setCourseLayoutPosition(int region, int course, int x, int y) {
    gc::racecourse* c = gWorld.regionCourse(region, course);
    // The location record is optional, and a course without one is left as it is; the call does
    // not create it.
    if (c == nullptr || !c->location) return;
    c->setLocationPoint(x, y);
}

void GameFacade::setCourseMapPosition(int region, int course, int x, int y) {
    gc::racecourse* c = gWorld.regionCourse(region, course);
    if (c == nullptr || !c->location) return;
    c->location->mapX = x;
    c->location->mapY = y;
}
