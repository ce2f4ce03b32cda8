// The programme's links between slots (race targets), its showcase lists, the slot editor, the
// custom schedule writer and the resolving of legend targets to programme races.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/programme/schedule.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// These values are the stored time of day of a slot, and setMeetingTime relies on their order:
// morning is the lowest and evening the highest accepted value.
constexpr int kMorning = 0;
constexpr int kAfternoon = 1;
constexpr int kEvening = 2;
constexpr const char* kLineEnd = "\r\n";
constexpr int kForeignPoolPercent = 12;

// Compares without regard to letter case. A null on either side never matches, not even another
// null. The loop stops at the first terminator, so the last line tells a full match from a mere
// prefix: "Derby" and "Derby Trial" differ there.
bool sameText(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

// ---- links ---------------------------------------------------------------------------------

int schedule::nextLikeRace(int ref, int n) const {
    const programmeSlot* start = slot(ref);
    const featureRace* kind = start != nullptr ? feature(start->featureRef) : nullptr;
    // An unknown ref leaves kind null and returns here, before raceCount() serves as a divisor
    // below.
    if (kind == nullptr || n < 1) return 0;
    int found = 0;
    // Steps through 1-based numbers with wrap: with 5 slots, 3 leads to 4 and 5 leads to 1. With a
    // single slot the first step is already ref, so the loop never runs.
    for (int i = ref % raceCount() + 1; i != ref; i = i % raceCount() + 1) {
        const featureRace* f = feature(slots_[static_cast<std::size_t>(i) - 1].featureRef);
        if (f != nullptr && f->raceType == kind->raceType && f->isFlat == kind->isFlat && ++found == n) return i;
    }
    return 0;
}

// Walks the slots after r once, in order and wrapping; a slot that lists the previous link
// (at first r itself) is the next link.
int schedule::nextLinkedRace(int r, int n) const {
    // An empty programme has no valid slot, so this check also keeps the modulus below from
    // dividing by zero.
    if (!validSlot(r) || n < 1) return 0;
    int previous = r;
    int found = 0;
    for (int i = r % raceCount() + 1; i != r; i = i % raceCount() + 1) {
        if (!slotListsRace(i, previous)) continue;
        if (++found == n) return i;
        // From here the walk looks for slots listing this one, no longer r. If slots 5 and 7 list
        // 2 and slot 9 lists 5, then from r = 2 link 1 is 5 and link 2 is 9; slot 7 is passed
        // over.
        previous = i;
    }
    return 0;
}

// Takes the same walk as nextLinkedRace but to its end, so the result is the largest n for which
// that method finds a link. The two loops must stay in step.
int schedule::linkedRaceCount(int r) const {
    if (!validSlot(r)) return 0;
    int previous = r;
    int found = 0;
    for (int i = r % raceCount() + 1; i != r; i = i % raceCount() + 1)
        if (slotListsRace(i, previous)) {
            ++found;
            previous = i;
        }
    return found;
}

// The parameter cannot be called slot as in the header, because the body calls the method of that
// name. The test runs one way: true means reference leads into slotNumber.
bool schedule::slotListsRace(int slotNumber, int reference) const {
    const programmeSlot* s = slot(slotNumber);
    return s != nullptr && std::find(s->links.begin(), s->links.end(), reference) != s->links.end();
}

// ---- showcase lists ------------------------------------------------------------------------

void schedule::showcaseBounds(int region, int code, int& first, int& last) const {
    // Both bounds are cleared first, so every path that finds nothing leaves the empty list 0, 0
    // that showcaseCount depends on.
    first = 0;
    last = 0;
    const int count = featureCount(region);
    if (count == 0) return;
    const int jumps = firstJumpsFeature(region);
    switch (code) {
        case 0:   // flat: the races before the first jumps race
            // One index splits the list, so flat races must stand ahead of the jumps races. With
            // 40 races and the first jumps race at 31, flat is 1..30 and jumps 31..40; a first
            // jumps race at 1 leaves no flat list.
            if (jumps != 1) {
                first = 1;
                last = jumps == 0 ? count : jumps - 1;
            }
            break;
        case 1:
            if (jumps != 0) {
                first = jumps;
                last = count;
            }
            break;
        default:
            first = 1;
            last = count;
            break;
    }
}

int schedule::showcaseCount(int region, int kind) const {
    int first = 0;
    int last = 0;
    showcaseBounds(region, gGame.racingCode, first, last);
    switch (kind) {
        case 2: return last;
        case 1: return first == 0 ? 0 : last - first + 1;
        // For bounds 31..40 kind 2 gives 40, kind 1 gives 10 and kind 0 gives 30. An empty list
        // has last 0 too, so every kind then gives 0.
        default: return first == 0 ? last : first - 1;
    }
}

// ---- the slot editor -----------------------------------------------------------------------

bool schedule::addLink(int slotNumber, int other) {
    if (!validSlot(slotNumber) || !validSlot(other) || other == slotNumber) return false;
    programmeSlot& s = slots_[static_cast<std::size_t>(slotNumber) - 1];
    if (static_cast<int>(s.links.size()) >= kMaxLinks) return false;
    if (std::find(s.links.begin(), s.links.end(), other) != s.links.end()) return false;
    // Counts the days forward from this slot to the other, wrapping at the year's end. Adding the
    // year keeps the remainder from going negative: from day 350 to day 5 is 20 days and refused,
    // to day 60 is 75 and accepted.
    const int after = (slots_[static_cast<std::size_t>(other) - 1].day - s.day + kDaysInYear) % kDaysInYear;
    if (after <= kLinkWindowDays) return false;
    s.links.push_back(other);
    return true;
}

bool schedule::removeLink(int slotNumber, int n) {
    if (!validSlot(slotNumber)) return false;
    auto& links = slots_[static_cast<std::size_t>(slotNumber) - 1].links;
    if (n < 1 || n > static_cast<int>(links.size())) return false;
    // n is a position in the list, not a slot number. Later links close up, so the same n then
    // names the next link.
    links.erase(links.begin() + (n - 1));
    return true;
}

bool schedule::removeSlot(int day, int meeting, int raceNumber) {
    const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const programmeSlot& s) {
        return s.day == day && s.meeting == meeting && s.raceNumber == raceNumber;
    });
    if (it == slots_.end()) return false;
    // The number is taken before the erase, which invalidates the iterator.
    const int removed = static_cast<int>(it - slots_.begin()) + 1;
    slots_.erase(it);
    for (programmeSlot& s : slots_) {
        // Links to the removed slot must go before the higher ones are lowered, or a link to the
        // next slot would take the removed number and be dropped with it. Removing slot 4 turns
        // links 3, 4, 5 into 3, 4.
        s.links.erase(std::remove(s.links.begin(), s.links.end(), removed), s.links.end());
        for (int32_t& link : s.links)
            if (link > removed) --link;
        if (s.day == day && s.meeting == meeting && s.raceNumber > raceNumber) --s.raceNumber;
    }
    // An emptied meeting leaves no gap among the day's meetings.
    if (meetingSlots(day, meeting).empty())
        for (programmeSlot& s : slots_)
            if (s.day == day && s.meeting > meeting) --s.meeting;
    return true;
}

int schedule::addSlot(int reference, int day, int timeCode, int time, int region, int value, const int* prepList) {
    int meeting = 0;
    if (!addScheduledRace(reference, prepList, day, timeCode, time, region, meeting)) return 0;
    // The new slot is last only until the sort, so its value has to be set first.
    slots_.back().value = value;
    sortSlots();
    // Sorting may have moved the slot, so it is found again by its feature race, which is unique
    // because a race already placed is refused.
    for (int n = 1; n <= raceCount(); ++n)
        if (slots_[static_cast<std::size_t>(n) - 1].featureRef == reference) return n;
    return 0;
}

int schedule::setSlotValue(int day, int meeting, int value) {
    int changed = 0;
    for (programmeSlot& s : slots_)
        if (s.day == day && s.meeting == meeting) {
            s.value = value;
            ++changed;
        }
    return changed;
}

int schedule::setMeetingTime(int day, int meeting, int time) {
    // Checked before the narrowing cast below, which would turn 256 into 0, a morning. An answer
    // of 0 means either a bad time or no slot in that meeting.
    if (time < kMorning || time > kEvening) return 0;
    int changed = 0;
    for (programmeSlot& s : slots_)
        if (s.day == day && s.meeting == meeting) {
            s.time = static_cast<uint8_t>(time);
            ++changed;
        }
    return changed;
}

// ---- the custom schedule writer ------------------------------------------------------------

std::string schedule::scheduleFileName(const char* name, int racingCode) {
    static constexpr std::array<const char*, 3> kPrefixes = {"sched_f_", "sched_j_", "sched_fj_"};
    // A code outside 0..2 falls back to the flat prefix instead of indexing past the table. Code 2
    // with the name "custom" gives "sched_fj_custom.db".
    const int code = racingCode >= 0 && racingCode <= 2 ? racingCode : 0;
    return std::string(kPrefixes[static_cast<std::size_t>(code)]) + (name != nullptr ? name : "") + ".db";
}

// The reader takes a time line for the races after it on the same day, and the afternoon for
// a new day or a change of region; an afternoon race after an evening or morning one of the
// same day therefore gets its own "_afternoon" line, so that the file reads back as written.
std::string schedule::scheduleText(int start, int end, int startFlat, int endFlat, int startJumps, int endJumps,
                                   int pool, int racingCode) const {
    std::string text;
    char line[256];
    auto put = [&text](const std::string& s) { text += s + kLineEnd; };
    std::snprintf(line, sizeof line, "[pool]%i", pool);
    put(line);
    std::snprintf(line, sizeof line, "[fpoolperc]%i", kForeignPoolPercent);
    put(line);
    // Only code 2 writes all six days. The single codes write their own pair under the plain start
    // and end keys and ignore the start and end arguments.
    if (racingCode == 2) {
        const int days[6] = {start, end, startFlat, endFlat, startJumps, endJumps};
        const char* keys[6] = {"start=", "end=", "start_flat=", "end_flat=", "start_jmps=", "end_jmps="};
        for (int i = 0; i < 6; ++i) put(std::string(keys[i]) + std::to_string(days[i]));
    } else if (racingCode == 1) {
        put("start=" + std::to_string(startJumps));
        put("end=" + std::to_string(endJumps));
    } else {
        put("start=" + std::to_string(startFlat));
        put("end=" + std::to_string(endFlat));
    }
    // No slot has day or region -1, so the first race written starts from the afternoon default.
    // These three variables mirror what the reader will assume at each point.
    int previousDay = -1;
    int previousRegion = -1;
    int readTime = kAfternoon;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const programmeSlot& s = slots_[i];
        const featureRace* f = feature(s.featureRef);
        const racecourse* course = courseByWorldId(s.courseId);
        // A skipped slot writes nothing and leaves the mirrored reader state alone, so that state
        // follows the lines actually in the text.
        if (f == nullptr || course == nullptr) continue;
        int dayOfMonth = 0;
        const int month = gRules.monthAndDay(s.day, dayOfMonth);
        put(std::to_string(month) + "," + std::to_string(dayOfMonth));
        // Integer division takes the region out of the reference: 300012 gives 3.
        const int region = s.featureRef / kRegionRef;
        if (s.day != previousDay || region != previousRegion) readTime = kAfternoon;
        if (s.time == kEvening) put("_evening");
        else if (s.time == kMorning) put("_morning");
        else if (readTime != kAfternoon) put("_afternoon");
        readTime = s.time;
        previousDay = s.day;
        previousRegion = region;
        // A second meeting at the course that day carries its number after the name.
        std::string courseLine = course->name;
        // Counts this meeting and the earlier ones of the day at the same course, judging each by
        // its first race. If meetings 1 and 3 share a course, races of meeting 3 get the suffix 2,
        // and those of meeting 1 keep the bare name.
        int meetingAtCourse = 1;
        for (int m = 1; m < s.meeting; ++m) {
            const std::vector<int> races = meetingSlots(s.day, m);
            if (!races.empty() && slots_[static_cast<std::size_t>(races.front()) - 1].courseId == s.courseId)
                ++meetingAtCourse;
        }
        if (meetingAtCourse >= 2 && meetingAtCourse <= 4) courseLine += std::to_string(meetingAtCourse);
        put(courseLine);
        // Preps are written by race name, since slot numbers do not appear in the text. A link
        // without a name is left out.
        if (!s.links.empty()) {
            std::string preps = "_preps";
            for (int32_t link : s.links)
                if (const char* name = raceName(link, 0)) preps += std::string(",") + name;
            put(preps);
        }
        put(f->name);
    }
    return text;
}

void schedule::writeSchedule(int start, int end, int startFlat, int endFlat, int startJumps, int endJumps,
                             const char* name, int pool) const {
    const std::string file = scheduleFileName(name, gGame.racingCode);
    const std::string folder = LIB::userFolder() + "exports/schedules/" + std::to_string(gGame.homeRegion) + "/";
    const std::string path = folder + file;
    // The name comes from the player: it must stay a file of the schedules folder.
    const std::string plain = name != nullptr ? name : "";
    // Tested before any folder or file is created, so a name such as "a/b" ends in the fatal error
    // with nothing written.
    if (plain.find('/') != std::string::npos || plain.find('\\') != std::string::npos || plain.find("..") != std::string::npos)
        LIB::fatalErrorFile("Fatal: Can't open data file:", path.c_str());
    std::error_code ec;
    // The error code form does not throw. A folder that could not be made shows up when the stream
    // fails to open.
    std::filesystem::create_directories(folder, ec);
    // Binary mode keeps the CR LF endings as built; text mode on Windows would add a second CR. An
    // existing file of that name is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) LIB::fatalErrorFile("Fatal: Can't open data file:", path.c_str());
    out << scheduleText(start, end, startFlat, endFlat, startJumps, endJumps, pool, gGame.racingCode);
}

// ---- legend targets ------------------------------------------------------------------------

// A target names its race by name and course (raceText); failing that, by its month and the
// three match bytes: race type, distance in whole furlongs and age code. The target then keeps
// the slot number (the slot's index + 1) and the race's key.
void schedule::resolveLegendTargets(gc::horse& h) const {
    if (!h.legendData) return;
    for (legendTarget& t : h.legendData->targets) {
        int found = 0;
        if (t.raceName)
            for (int n = 1; n <= raceCount() && found == 0; ++n) {
                const programmeSlot& s = slots_[static_cast<std::size_t>(n) - 1];
                // The first slot in programme order wins. A target without course text accepts the
                // name at any course.
                if (!sameText(raceName(n, 0), t.raceName->c_str())) continue;
                const racecourse* course = courseByWorldId(s.courseId);
                if (!t.raceText || t.raceText->empty() || (course != nullptr && sameText(course->name, t.raceText->c_str())))
                    found = n;
            }
        // Runs only while the name search has found nothing, because found is part of the loop
        // condition.
        for (int n = 1; n <= raceCount() && found == 0; ++n) {
            const programmeSlot& s = slots_[static_cast<std::size_t>(n) - 1];
            const featureRace* f = feature(s.featureRef);
            if (f == nullptr || gRules.monthOfDay(s.day) != t.month) continue;
            // A target region of 0 accepts races of every region.
            if (t.region != 0 && s.featureRef / kRegionRef != t.region) continue;
            // The cast drops the fraction, so a race over 8.5 furlongs matches a target byte of 8.
            if (f->raceType == t.matchA && static_cast<int>(f->distance) == t.matchB && f->ageCode() == t.matchC)
                found = n;
        }
        // An unresolved target keeps the reference and key it had before.
        if (found == 0) continue;
        // This is a position in the programme. removeSlot renumbers later slots without touching
        // legend targets, so the number holds only for the programme as it stands now.
        t.raceRef = found;
        t.raceKey = slots_[static_cast<std::size_t>(found) - 1].key;
    }
}

}  // namespace gc
