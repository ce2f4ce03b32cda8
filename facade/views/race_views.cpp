// Filling the race information, race summary and race note views.
#include "facade/views/race_views.h"

#include <cstdio>
#include <cstring>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/race_notes.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Builds display data for programme races and post-race notes from the schedule, the rules and the
// world. The race fillers ask gSchedule for a raceInfo and share one title helper; the information
// view keeps pointers to its texts, while the summary and note views copy theirs into fixed
// arrays. Note texts come from localised templates, filled by fillTemplate with names and amounts
// already turned into strings.
constexpr int kTextNoteTitle = 1023;
constexpr int kTextNoteKind1 = 1026;
constexpr int kTextNoteKind2 = 1027;
constexpr int kTextNoteKind3 = 1024;
constexpr int kTextNoteKind4 = 1025;
constexpr int kTextNoteKind5Title = 1028;
constexpr int kTextNoteKind5Flagged = 1029;
constexpr int kTextNoteKind5 = 1030;
constexpr int kTextNoteKind6Title = 1034;
constexpr int kTextNoteKind6 = 1035;
constexpr int kTrainerNoteKind = 6;

const char* raceTitle(const gc::raceInfo& info, int raceRef) {
    return gRules.getRaceType(info.raceType, gc::racecourse::obstacleKindOfLayoutType(info.layoutType), info.featureRef, info.distance, info.ageCode, 0, 0,
                              info.layoutType, info.courseId, gSchedule.raceName(raceRef, gGame.homeRegion), false);
}

// Building a std::string from a null pointer is undefined, so a missing text becomes an empty one
// here.
std::string text(const char* t) { return t != nullptr ? t : ""; }

std::string horseNameOf(int id) { return id > 0 ? text(gWorld.horseName(id)) : std::string(); }

// A missing horse, or a horse without a trainer, yields an empty name, so the sentence is still
// built with a gap in it.
std::string trainerNameOfHorse(int horseId) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    return t != nullptr ? text(t->nameOrNull()) : std::string();
}

}  // namespace

// Arguments are used strictly in order and the letter after "%" does not affect the formatting:
// "%s won %d%%" with "A" and "5" gives "A won 5%". When the arguments run out, further
// placeholders disappear; surplus arguments are ignored.
std::string fillTemplate(const char* tmpl, const std::vector<std::string>& args) {
    std::string out;
    if (tmpl == nullptr) return out;
    auto next = args.begin();
    for (const char* p = tmpl; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char c = p[1];
        // Length of the placeholder, or 0 if this is none. Reading p[1] is fine even for a "%" at
        // the very end, where it is the terminator, and the "%" is then copied as it stands.
        const std::size_t mark = (c == 's' || c == 'i' || c == 'd') ? 2 : std::strncmp(p, "%lld", 4) == 0 ? 4 : 0;
        if (c == '%') {
            out += '%';
            ++p;
        } else if (mark != 0) {
            if (next != args.end()) out += *next++;
            // Skips one character less than the placeholder's length, because the loop's own step
            // moves past the last one.
            p += mark - 1;
        } else {
            out += '%';
        }
    }
    return out;
}

std::string fillTemplate(const char* tmpl, std::initializer_list<std::string> args) {
    return fillTemplate(tmpl, std::vector<std::string>(args));
}

bool fillRaceInfoView(RaceInfoView& out, int raceRef) {
    if (raceRef < 1) return false;
    gc::raceInfo info;
    const int day = gSchedule.fillRaceInfo(raceRef, info, 0);
    RaceInfoView v{};
    v.raceRef = raceRef;
    // Drops the fraction of a furlong, so 7.5 is shown as 7, while the title helper gets the full
    // distance.
    v.distance = static_cast<int>(info.distance);
    v.raceValue = info.value;
    v.title = raceTitle(info, raceRef);
    v.courseName = GameFacade::courseName(info.courseId);
    v.courseId = info.courseId;
    const gc::racecourse* course = info.courseId != 0 ? gRules.subCourse(info.courseId, 0) : nullptr;
    // Only a course that is found and is foreign clears this flag; a race without a course counts
    // as home and takes its region from the race record.
    v.isHomeRegion = course != nullptr && course->isForeign() ? 0 : 1;
    v.regionName = gRules.regionName(course != nullptr ? course->region() : info.region);
    v.day = day;
    v.year = gGame.yearNumber;
    out = v;
    return true;
}

bool fillRaceSummaryView(RaceSummaryView& out, int raceRef) {
    gc::raceInfo info;
    const int day = gSchedule.fillRaceInfo(raceRef, info, 0);
    // The view is assigned only at the end, so it is untouched when this returns false.
    if (day == 0) return false;
    RaceSummaryView v{};
    v.courseId = info.courseId;
    // The "%s" format keeps percent signs in the text from being read as placeholders, and the
    // size cuts a long text to 31 characters plus the terminator.
    std::snprintf(v.shortDate, sizeof v.shortDate, "%s", text(GameFacade::dateText(day, 0, 0)).c_str());
    std::snprintf(v.longDate, sizeof v.longDate, "%s", text(GameFacade::dateText(day, 0, 1)).c_str());
    std::snprintf(v.title, sizeof v.title, "%s", text(raceTitle(info, raceRef)).c_str());
    const gc::racecourse* course = info.courseId != 0 ? gRules.subCourse(info.courseId, 0) : nullptr;
    v.region = course != nullptr ? course->region() : info.region;
    v.reference = info.reference;
    v.slot = info.featureRef;
    v.type = info.raceType;
    out = v;
    return true;
}

bool fillRaceNoteView(RaceNoteView& out, int n) {
    out = RaceNoteView{};
    const gc::raceNote* note = gRaceNotes.note(n);
    if (note == nullptr) return true;
    out.horseId = note->horseId;
    out.amount = note->amount;
    out.valueA = note->valueA;
    out.valueB = note->valueB;
    out.flag = note->flag;
    out.secondHorseId = note->secondHorseId;
    const std::string horse = horseNameOf(note->horseId);
    const std::string currency = GameFacade::currencySymbol();
    const std::string amount = std::to_string(note->amount);
    const std::string a = std::to_string(note->valueA);
    const std::string b = std::to_string(note->valueB);
    std::string title;
    std::string detail;
    // Each argument list must follow the order of the placeholders in its localised text, since
    // fillTemplate cannot reorder them. Kinds 2 and 4 differ from 1 and 3 by adding valueA before
    // the horse and valueB after it.
    switch (note->kind) {
        case 1:
            title = fillTemplate(loc_text(kTextNoteTitle), {horse});
            detail = fillTemplate(loc_text(kTextNoteKind1), {trainerNameOfHorse(note->horseId), currency, amount, horse});
            break;
        case 2:
        case 4:
            title = fillTemplate(loc_text(kTextNoteTitle), {horse});
            detail = fillTemplate(loc_text(note->kind == 2 ? kTextNoteKind2 : kTextNoteKind4),
                                  {trainerNameOfHorse(note->horseId), currency, amount, a, horse, b});
            break;
        case 3:
            title = fillTemplate(loc_text(kTextNoteTitle), {horse});
            detail = fillTemplate(loc_text(kTextNoteKind3), {trainerNameOfHorse(note->horseId), currency, amount, horse});
            break;
        case 5:
            title = fillTemplate(loc_text(kTextNoteKind5Title), {horse});
            // The race point's name has no rule of the model yet: it stays empty.
            detail = fillTemplate(loc_text(note->flag != 0 ? kTextNoteKind5Flagged : kTextNoteKind5),
                                  {horse, horseNameOf(note->secondHorseId), std::string()});
            break;
        case kTrainerNoteKind: {
            // The note's id is a trainer's.
            out.trainerId = note->horseId;
            // The id was copied into horseId before the switch, so it is cleared here to keep a
            // trainer's id from being read as a horse's.
            out.horseId = 0;
            const gc::trainer* t = gWorld.isTrainerRef(note->horseId) ? gWorld.trainer(note->horseId) : nullptr;
            const std::string trainer = t != nullptr ? text(t->nameOrNull()) : std::string();
            title = fillTemplate(loc_text(kTextNoteKind6Title), {trainer});
            detail = fillTemplate(loc_text(kTextNoteKind6), {trainer, a, currency, amount});
            break;
        }
        default:
            // Other kinds carry their own finished text, which is copied without template filling,
            // so a "%s" in it would stay visible.
            title = note->title;
            detail = note->detail;
            break;
    }
    std::snprintf(out.title, sizeof out.title, "%s", title.c_str());
    std::snprintf(out.detail, sizeof out.detail, "%s", detail.c_str());
    return true;
}
