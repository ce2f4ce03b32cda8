// The racing paper's generators: the daily meeting preview with the tip of the day, entry,
// withdrawal, favourite and big-race news, the sale, move, result, stable and injury stories,
// the leader stories and the stories from a result's notes.
#include "model/news/previews.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <string>

#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/letters.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/programme/race_notes.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Localised texts of the stories.
constexpr int kTextMoneyPrefix = 921;
// The story code reaches a second wording by adding 1 to the constant, so 922 and 923 are both
// headlines and 923 has no name here. The same holds for many constants below; moving one of them
// means moving its neighbours with it.
constexpr int kWithdrawalHeadline = 922;
constexpr int kWithdrawnFavouriteName = 936;
// Texts 937 and 938 are the two headlines. The bodies 939 to 944 are picked by number in
// writeEntryNews.
constexpr int kEntryHeadline = 937;
// Texts 945 and 946 take the number of runners among their own values, so the separate runners
// sentence, 947, goes only behind the bodies of horses that are not favourite.
constexpr int kEntryFavourite = 945;
constexpr int kEntryRunners = 947;
constexpr int kBigPreviewHeadline = 948;
constexpr int kBigPreviewBody = 949;
constexpr int kBigPreviewFavourite = 951;
constexpr int kBigPreviewJoint = 952;
// Four headlines start here: 957 and 958 are filled with the stable's name, 959 and 960 with the
// trainer's.
constexpr int kDailyStableHeadline = 957;
constexpr int kDailyStableBody = 961;
constexpr int kInjuryHeadline = 968;
constexpr int kInjuryTraining = 969;
constexpr int kInjuryTrainingAlt = 970;
constexpr int kInjuryRace = 971;
// Headline 973 takes the horse and the race, 974 the race alone.
constexpr int kFavouriteHeadline = 973;
// First of eight bodies, 975 to 982. The offset adds 1 for the coin, 2 for a joint favourite and 4
// for the game modes that name the owner.
constexpr int kFavouriteBody = 975;
constexpr int kSaleHeadline = 983;
constexpr int kSaleWinnerHeadline = 985;
constexpr int kMoveHeadline = 987;
constexpr int kMoveWinnerHeadline = 989;
// For this and the two other sale and move bodies, the number itself is the text for a horse
// without a win and the next number the one for a winner; saleBody makes the choice.
constexpr int kPrivateSaleBody = 991;
constexpr int kMoveBody = 993;
constexpr int kAuctionSaleBody = 995;
constexpr int kWinSeasonText = 997;
constexpr int kOwnerMovesHeadline = 999;
constexpr int kOwnerMovesBody = 1000;
constexpr int kResultHeadline = 1001;
constexpr int kResultBody = 1002;

// Three is the largest number of courses a headline names. Any count other than two or three takes
// the one-course wording with the first meeting's name.
constexpr int kMaxHeadlineMeetings = 3;
// Levels run downwards: a smaller number is a better race. Listed races rank at 4, and a race with
// neither a pattern level nor a listed type at 6.
constexpr int kListedLevel = 4;
constexpr int kOtherLevel = 6;
constexpr int kListedType = 23;
constexpr int kListedTypeB = 33;
// Both ends belong to the range: a market move from 20 to 29 can make its runner the subject of
// the favourite story.
constexpr int kNewFavouriteFirst = 20;
constexpr int kNewFavouriteLast = 29;
constexpr int kNoPreviewMode = 5;

bool coin() { return randInt(2) != 0; }
// Chance 1/3 for the first, 1/3 of the rest for the second, else the third.
int oneOfThree() {
    // The chances come out as 1/3, 2/9 and 4/9, so the third wording is the most common. One or
    // two numbers are drawn, depending on the first.
    if (randInt(3) == 0) return 0;
    return randInt(3) == 0 ? 1 : 2;
}

// The pointer leads into the person's own name, so it is good only while that object lives and
// keeps the name. Null gives an empty text, which lets callers name a missing horse, owner or
// trainer without a check.
const char* nameOf(const gc::lifeForm* p) { return p != nullptr ? p->name.c_str() : ""; }

// A text with each %s, %i or %d replaced by the next value in turn; nothing else of the text is
// read as a format, so a localised text can never make the formatting read past its values.
std::string fill(const char* pattern, std::initializer_list<std::string> values) {
    // Values go in strictly by position. Once they run out a placeholder simply vanishes, and
    // surplus values are ignored: "%s and %s" with the single value "A" gives "A and ". Inserted
    // values are not scanned again, so a percent sign in a name stays as it is.
    std::string out;
    auto next = values.begin();
    // A null pattern counts as an empty one, so the result is empty too.
    for (const char* p = pattern != nullptr ? pattern : ""; *p != '\0'; ++p) {
        // The three letters are treated alike because numbers arrive already turned into text. A
        // percent sign at the very end is compared with the terminator, matches nothing here and
        // is copied as an ordinary character.
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'i' || p[1] == 'd')) {
            if (next != values.end()) out += *next++;
            // Steps over the letter; the loop's own step covers the percent sign. It happens even
            // when no value was left, so the letter never shows in the text.
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The limit counts bytes. A text of exactly the limit passes whole, and a longer one loses its end
// without any mark.
std::string cut(std::string text, std::size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string num(int n) { return std::to_string(n); }
// A step is a position on the price ladder, not the odds themselves; a lower step is a shorter
// price.
std::string price(int step) { return gc::bookmaker::priceText(step, false, false); }
std::string distance(const gc::race& r) {
    std::string out;
    gRules.distanceText(out, r.distance);
    return out;
}
// A missing course leaves an empty place in the sentence and does not stop the story.
std::string courseName(const gc::racecourse* c) { return c != nullptr ? c->name : ""; }

// The race's day in the current year, or in the next when it already lies behind in the season.
std::string raceDate(int day) { return dateText(gGame.yearNumber + (gRules.isPastDay(day) ? 1 : 0), day, true); }

// The name of a named race; null for any other.
const char* namedRaceName(const gc::race& r, int programmeRef) {
    // Both references must be set. The race news takes null as the sign to write nothing, while
    // the meeting preview takes it as the sign to describe the card instead.
    if (r.featureRef == 0 || programmeRef == 0) return nullptr;
    return gSchedule.raceName(programmeRef, gGame.homeRegion);
}

// Runner numbers start at 1 and index the price list directly. A runner beyond the list reads as
// step 0, which sorts ahead of all priced runners and passes isShortPrice. A negative number turns
// into a huge index and fails the same bounds test.
int stepOf(const gc::race& r, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return at < r.currentPrice.size() ? r.currentPrice[at] : 0;
}

bool isFavouriteRunner(const gc::race& r, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return at < r.favourite.size() && r.favourite[at] != 0;
}

// The pointer belongs to the jockey's own name. A runner without a jockey, or beyond the list,
// gives an empty text.
const char* jockeyName(const gc::race& r, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return at < r.jockeys.size() && r.jockeys[at] != nullptr ? r.jockeys[at]->name.c_str() : "";
}

// The class phrase of the tip: the horse's latest season with runs against the race's level.
int latestSeasonWithRuns(const gc::horse& h) {
    // Answers 0 when the counters of both codes are negative, and 1 as soon as one of them is 0 or
    // more.
    return h.career.daysSinceRun[kCodeFlat] < 0 && h.career.daysSinceRun[kCodeJumps] < 0 ? 0 : 1;
}

// Each phrase starts with a space and carries no full stop, because the tip templates place it
// straight behind a word and close the sentence themselves. An empty phrase therefore leaves no
// gap.
const char* classPhrase(const gc::horse& h, int raceType) {
    const int level = classLevel(raceType);
    const int s = latestSeasonWithRuns(h);
    if (s == 1 && level >= 3) return " and this is a big drop in class";
    if (s != 0 && s != 1 && level >= 4) return " and this is a drop in class";
    if ((s == 0 || s == 3) && level <= 2) return " but this is a step up in class";
    return "";
}

bool hasWin(const gc::horse& h) { return h.career.wins[0] + h.career.wins[1] > 0; }

}  // namespace

// ---- shared rules -----------------------------------------------------------------------------

bool isShortPrice(int runners, int step) {
    // The limit rises with the size of the field: step 36 is short among 14 runners but not among
    // 8. Together with isLongPrice it leaves a middle band that is neither, for example steps 34
    // to 44 with up to 8 runners or 43 to 52 with more than 18.
    if (runners <= 8) return step <= 33;
    if (runners <= 14) return step <= 36;
    if (runners <= 18) return step <= 39;
    return step <= 42;
}

bool isLongPrice(int runners, int step) {
    // Each limit lies above the short limit for the same field, so no step is both short and long.
    // Changing one table must keep that gap, since the stories treat what is left between them as
    // an ordinary price.
    if (runners <= 8) return step >= 45;
    if (runners <= 14) return step >= 48;
    if (runners <= 18) return step >= 51;
    return step >= 53;
}

int classLevel(int raceType) {
    // A level from the rules wins over the listed types; 0 from the rules means the type has none.
    // The result is what the preview compares to find the best race.
    const int level = gRules.patternLevel(raceType);
    if (level != 0) return level;
    if (raceType == kListedType || raceType == kListedTypeB) return kListedLevel;
    return kOtherLevel;
}

std::string raceTimeText(int meeting, int raceNumber, int timeKind) {
    int minutes = 0;
    // The call returns the hour and fills in the minutes through its last argument. Minutes below
    // 10 get a leading zero and the hour does not: hour 2 with 5 minutes gives "2:05".
    const int hour = dayRaceTime(meeting, raceNumber, timeKind, minutes);
    return std::to_string(hour) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

int courseDistanceGoingRecord(const gc::horse& h, int courseId, int subCourse, int furlongs, int going) {
    // A course win counts only when the sub-course matches as well, so a win on another layout of
    // the same course leaves the horse unproven here.
    const bool course = std::any_of(h.courseWins.begin(), h.courseWins.end(), [&](const courseWin& w) {
        return w.courseId == courseId && w.subCourse == subCourse;
    });
    // Turns furlongs into a row of the results table, whose first row stands for the shortest
    // distance held. The range test stands before the table read in the condition below, so a
    // distance outside the table counts as unproven and reads nothing.
    const int row = furlongs - horseResults::kDistanceMin;
    const bool trip = row >= 0 && row < horseResults::kDistanceRows && h.results.distanceResults[row][0] > 0;
    // Goings 1 to 8 become indexes 0 to 7, and larger values fall on the last one. A going of 0
    // would also land on index 0, which is why the next line asks for a going above 0 before it
    // trusts the entry.
    const int goingAt = std::clamp(going, 1, 8) - 1;
    const bool ground = going > 0 && h.results.goingWin[goingAt] > 0;
    static constexpr int kRecord[2][2][2] = {{{0, 3}, {2, 6}}, {{1, 5}, {4, 7}}};   // [course][trip][going]
    // The three answers index the table as 0 or 1. A horse proven on the course and the ground but
    // not over the trip reads [1][0][1], which is 5; all three give 7 and none gives 0. The
    // numbers are the cases of the switch in writeTip, so the two must change together.
    return kRecord[course][trip][ground];
}

std::vector<previewMeeting> previewMeetingsOf(const gc::day& d) {
    // The result keeps pointers to the races inside the day. It must be used before the day is
    // destroyed or its meetings and races are moved about.
    std::vector<previewMeeting> out;
    for (const gc::meeting& m : d.meetings) {
        previewMeeting p;
        p.courseId = m.courseId;
        // The course is looked up at its sub-course 0 whatever layout is raced; the going below
        // follows the layout of the first race instead.
        p.course = gRules.subCourse(m.courseId, 0);
        // The going where the meeting races: its first race's sub-course (a course's sub-course 0
        // is not always raced on, and its going is then none).
        p.going = m.goingFor(m.races.empty() ? 0 : m.races.front().race.layoutType);
        p.timeKind = m.timeSlot;
        for (const gc::meetingRace& mr : m.races) p.races.push_back({&mr.race, mr.programmeRef});
        out.push_back(std::move(p));
    }
    return out;
}

// ---- the meeting preview and the tip of the day --------------------------------------------------

bool newspaper::writeMeetingPreview(const gc::day& d) { return writeMeetingPreview(previewMeetingsOf(d)); }

bool newspaper::writeMeetingPreview(const std::vector<previewMeeting>& meetings) {
    // The headline and the stored item both read the first meeting, so an empty list has to be
    // turned away here.
    if (meetings.empty()) return false;
    // The preview race: the best race of each meeting in turn, the last meeting's kept.
    int chosenMeeting = 0;
    // Points into the caller's list. The race number is found further down by comparing addresses,
    // so this must not become a pointer to a copy.
    const previewRace* chosen = nullptr;
    for (std::size_t m = 0; m < meetings.size(); ++m) {
        // Starts afresh for each meeting, so races of different meetings are never compared. With
        // a level 1 race at the first meeting and nothing better than level 6 at the second, the
        // second meeting's race is still the one previewed.
        const previewRace* best = nullptr;
        for (const previewRace& pr : meetings[m].races) {
            if (pr.race == nullptr) continue;
            if (best == nullptr) {
                best = &pr;
                continue;
            }
            const int level = classLevel(pr.race->raceType), bestLevel = classLevel(best->race->raceType);
            // Level decides before money: a level 2 race worth 10,000 beats a level 3 race worth
            // 50,000. Both comparisons are strict, so on a full tie the earlier race on the card
            // stays.
            if (level < bestLevel || (level == bestLevel && pr.race->prizeFund > best->race->prizeFund)) best = &pr;
        }
        // A meeting with no usable race leaves the choice made at an earlier meeting standing.
        if (best != nullptr) {
            chosen = best;
            chosenMeeting = static_cast<int>(m);
        }
    }

    const int count = static_cast<int>(meetings.size());
    const std::string a = courseName(meetings[0].course);
    // Drawn before the number of meetings is looked at, so the draws made here do not depend on
    // how many courses race today.
    const int pick = oneOfThree();
    if (count == 2) {
        const std::string b = courseName(meetings[1].course);
        static constexpr const char* kTwo[3] = {"Today's racing is from %s and %s.", "Racing today is at %s and %s.",
                                                "%s is racing today along with %s."};
        headlineText = fill(kTwo[pick], {a, b});
    } else if (count == kMaxHeadlineMeetings) {
        const std::string b = courseName(meetings[1].course), c = courseName(meetings[2].course);
        static constexpr const char* kThree[3] = {"Today's racing is from %s, %s and %s.",
                                                  "Racing today is at %s, %s and %s.",
                                                  "%s is racing today along with %s and %s."};
        headlineText = fill(kThree[pick], {a, b, c});
    } else {
        static constexpr const char* kOne[3] = {"Today's racing is from %s.", "Racing today is at %s.",
                                                "%s is racing today."};
        headlineText = fill(kOne[pick], {a});
    }
    headlineText = cut(headlineText, kHeadlineMax);

    // These stay null until a text is ready, and a null text is stored as none. When set, they
    // point into the composing members, which must not change again before addItem has made its
    // copies.
    const char* body = nullptr;
    const char* line = nullptr;
    const char* paragraph = nullptr;
    // A race with fewer than two runners, or no race at all, gives an item with a headline only.
    if (chosen != nullptr && chosen->race->runners >= 2) {
        const gc::race& r = *chosen->race;
        const previewMeeting& pm = meetings[static_cast<std::size_t>(chosenMeeting)];
        int raceNumber = 1;
        // Finds the race's place on its card by address and counts from 1. Null races skipped in
        // the choice still take up a number.
        for (std::size_t i = 0; i < pm.races.size(); ++i)
            if (&pm.races[i] == chosen) raceNumber = static_cast<int>(i) + 1;
        // The chosen meeting is held from 0, while the time lookup is given meeting and race
        // counted from 1.
        const std::string label = raceTimeText(chosenMeeting + 1, raceNumber, pm.timeKind);
        const char* name = namedRaceName(r, chosen->programmeRef);
        // Without a named race the body describes the first meeting's card, even when the race
        // chosen for the tip belongs to another meeting.
        if (name == nullptr) {
            const previewMeeting& first = meetings[0];
            const std::string races = num(static_cast<int>(first.races.size()));
            const std::string going = gRules.goingName(first.going, false);
            const std::string course = courseName(first.course);
            switch (oneOfThree()) {
                case 0:
                    bodyText = fill("There are %i races on the %s card and the going is expected to be %s.",
                                    {races, course, going});
                    break;
                case 1: bodyText = fill("The going is %s and there are %i races at %s today.", {going, races, course}); break;
                default: bodyText = fill("%i races today at %s and the going is %s.", {races, course, going}); break;
            }
        } else {
            const std::string races = num(static_cast<int>(pm.races.size()));
            const std::string going = gRules.goingName(pm.going, false);
            // The chances are 4/9 for the wording that starts with the number of races, 2/9 for
            // the one that starts with the going and 3/9 for the last. All three end in a space so
            // that the sentence about the big race can follow.
            if (randInt(3) != 0) {
                bodyText = randInt(3) != 0 ? fill("%i races today and the going is %s. ", {races, going})
                                           : fill("The going is %s and there are %i races today. ", {going, races});
            } else {
                bodyText = fill("There are %i races on the card and the going is expected to be %s. ", {races, going});
            }
            bodyText += fill("The big race today is the %s %s. %i run.", {distance(r), name, num(r.runners)});
            int first = 0, second = 0, step = 0;
            raceFavourites(r, first, second, step);
            // A second flagged runner makes the favourites joint. With more than two,
            // raceFavourites keeps the first and the last, so those two are named, and the price
            // is that of the last.
            if (first != 0 && second != 0) {
                bodyText += fill("The joint %s favorites are %s and %s.",
                                 {price(step), nameOf(r.runnerHorse(first)), nameOf(r.runnerHorse(second))});
            } else if (first != 0) {
                // The runner may have no horse, or the horse no trainer. Each case gives an empty
                // name, so the sentence is still written.
                const gc::horse* fav = r.runnerHorse(first);
                bodyText += fill("The %s favorite is the %s trained %s.",
                                 {price(step), nameOf(fav != nullptr ? fav->trainer() : nullptr), nameOf(fav)});
            }
        }
        // The cut has to come before the pointer is taken on the next line, since it gives the
        // member new contents and can leave an older pointer dangling.
        bodyText = cut(bodyText, kBodyMax);
        body = bodyText.c_str();
        // The tip buffers are handed on only after a success. When no tip is written they may
        // still hold an earlier one, which must not be stored with this item.
        if (writeTip(r, pm.course, pm.going, label.c_str())) {
            line = tipLineText.c_str();
            paragraph = tipParagraphText.c_str();
        }
    }
    // The subject is the first meeting's course, whichever meeting the tip came from. The tip line
    // goes into extraA and the paragraph into extraB. With a lifetime of one day, the item has
    // expired by the next day.
    addItem(headlineText.c_str(), body, kNewsMeetingPreview, meetings[0].courseId, gGame.today, 0, 0, false,
            kMeetingPreviewDays, line, paragraph);
    return true;
}

bool newspaper::writeTip(const gc::race& r, const gc::racecourse* course, int going, const char* raceLabel) {
    const int n = r.runners;
    if (n < 2) return false;
    // Holds the runner numbers 1 to n ordered by price, shortest first. The stable sort keeps the
    // lower runner number ahead when prices are equal, so the same field and the same draws give
    // the same tip.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&r](int x, int y) { return stepOf(r, x) < stepOf(r, y); });
    // Keeps the choice near the head of the betting, a little wider in big fields. With 12 runners
    // this draws 0 or 1, so the pick falls among the first 3 or 4; with 18 it can reach the first
    // 5. The minimum below stops the pick from running past a field of two.
    const int a = randInt(n / 6);
    const int pick = randInt(std::min(n, a + 3));
    const int runner = order[static_cast<std::size_t>(pick)];
    const gc::horse* h = r.runnerHorse(runner);
    // Leaves before either tip text is touched, so a failed tip leaves both buffers as they were.
    if (h == nullptr) return false;
    const std::string H = h->name;
    static constexpr const char* kLines[5] = {"%s to take a leading role!", "%s fancied!", "%s expected to figure!",
                                              "%s can come home in front!", "%s looks good!"};
    tipLineText = cut(fill(kLines[randInt(5)], {H}), kTipLineMax);

    const std::string X = classPhrase(*h, r.raceType);
    const int courseId = course != nullptr ? course->worldId : 0;
    // The layout raced stands for the sub-course, and the distance is cut to whole furlongs to fit
    // the rows of the results table.
    const int record = courseDistanceGoingRecord(*h, courseId, r.layoutType, static_cast<int>(r.distance), going);
    const std::string P = price(stepOf(r, runner));
    const std::string R = raceLabel != nullptr ? raceLabel : "";
    const std::string C = courseName(course);
    const std::string J = jockeyName(r, runner);
    const std::string T = nameOf(h->trainer());
    const bool first = coin();
    std::string p;
    // Codes 1, 2 and 3 mean proven on the course, over the distance or on the ground alone; 4 is
    // course and distance, 5 course and ground, 6 distance and ground, 7 all three. The wordings
    // claim exactly that much, so a new sentence must not promise more than its code proves.
    switch (record) {
        case 1:
            // The values stand in the order in which this sentence uses them, and that order
            // differs from template to template. The types are all alike, so the compiler will not
            // notice a swap: reword a sentence and its list must be reordered with it.
            p = first ? fill("Proven over this course %s should go well at %s in the %s at %s%s. Every chance today. "
                             "%s is on-board and %s trains.",
                             {H, P, R, C, X, J, T})
                      : fill("%s is proven over this course and should run well if the distance suits in the %s at "
                             "%s%s. Strong claims today with %s on-board.",
                             {H, R, C, X, J});
            break;
        case 2:
            p = first ? fill("Proven over this distance %s should go well and holds every chance int the %s at %s%s. "
                             "%s takes the ride.",
                             {H, R, C, X, J})
                      : fill("%s is already proven over this distance and is a strong contender in the %s at %s%s. "
                             "Priced at %s and with %s sounding confident the horse should go very well.",
                             {H, R, C, X, P, T});
            break;
        case 3:
            p = first ? fill("The %s trained %s goes well on this ground and should go well if the distance suits in "
                             "the %s at %s%s. %s get's the ride today.",
                             {T, H, R, C, X, J})
                      : fill("The ground will be no problem for %s in the %s at %s%s. Good chance today for the %s "
                             "trained horse.",
                             {H, R, C, X, T});
            break;
        case 4:
            p = first ? fill("Already a course and distance winner %s is sure to run well in the %s at %s%s. %s "
                             "sounds bullish and %s taked the ride.",
                             {H, R, C, X, T, J})
                      : fill("A proven course and distance winner the %s trained %s holds every chance here in the %s "
                             "at %s%s. ",
                             {T, H, R, C, X});
            break;
        case 5:
            p = first ? fill("%s goes well on this ground and has won at %s so should go well in the %s if the "
                             "distance suits%s. %s takes the ride.",
                             {H, C, R, X, J})
                      : fill("The ground will be no problem for %s in the %s who is already a winner at %s%s. ",
                             {H, R, C, X});
            break;
        case 6:
            p = first ? fill("%s is proven over this distance in the %s and goes well on the ground at %s and is well "
                             "fancied today%s. ",
                             {H, R, C, X})
                      : fill("%s is already proven over this distance in the %s and the ground will be no problem. "
                             "Good chance at %s%s. ",
                             {H, R, C, X});
            break;
        case 7:
            p = first ? fill("%s goes well on the ground and has won over %s at this distance in the past so must go "
                             "well in the %s%s. ",
                             {H, C, R, X})
                      : fill("Already a winner at %s over this distance who is proven on the ground %s must have a "
                             "leading chance today in the %s%s. ",
                             {C, H, R, X});
            break;
        default: {
            // The coin above is drawn for every record; an unproven horse draws its template anew.
            switch (randInt(5)) {
                case 0:
                    p = fill("The %s shot %s is a tentative choice to take the %s at %s%s. %s takes the ride and %s "
                             "trains. The horse should go well.",
                             {P, H, R, C, X, J, T});
                    break;
                case 1:
                    // The horse is named twice in this sentence and so appears twice in the list,
                    // because fill uses up one value for each placeholder.
                    p = fill("%s is the selection to take the %s at %s%s. %s is currently priced at %s.",
                             {H, R, C, X, H, P});
                    break;
                case 2:
                    p = fill("In the %s at %s %s is the selection to prevail at %s. While unproven on the conditions "
                             "the horse should go well%s.",
                             {R, C, H, P, X});
                    break;
                case 3:
                    p = fill("%s has suggested that %s should run well in the %s at %s%s. A tentative choice %s is "
                             "currently trading at %s.",
                             {T, H, R, C, X, H, P});
                    break;
                default:
                    p = fill("%s is the selection in the %s at %s in what may be an open race. Priced at %s %s may go "
                             "well%s.",
                             {H, R, C, P, H, X});
                    break;
            }
            break;
        }
    }
    tipParagraphText = cut(p, kTipParagraphMax);
    return true;
}

// ---- race news ------------------------------------------------------------------------------------

bool newspaper::writeEntryNews(gc::horse* h, const gc::race& r, int day, int meeting, int raceNumber, int runner,
                               const gc::racecourse* course, int programmeRef) {
    const char* name = namedRaceName(r, programmeRef);
    // All checks come before the first coin, so a race that yields no story draws nothing and
    // leaves the composing texts alone.
    if (name == nullptr || h == nullptr || h->trainer() == nullptr) return false;
    const std::string H = h->name, T = h->trainer()->name, D = distance(r), C = courseName(course);
    const std::string date = raceDate(day), P = price(stepOf(r, runner)), N = num(r.runners);
    headlineText = cut(fill(loc_text(kEntryHeadline + (coin() ? 0 : 1)), {H, name}), kHeadlineMax);
    if (isFavouriteRunner(r, runner)) {
        bodyText = fill(loc_text(kEntryFavourite + (coin() ? 0 : 1)), {H, D, name, C, date, T, P, N});
    } else {
        const int step = stepOf(r, runner);
        // Holds the second text of a pair, and the line below takes either this number or the one
        // before it: 941 or 942 for a long price, 943 or 944 for a short one, 939 or 940 in
        // between. At step 45 among 8 runners the price is long, so 941 or 942 is used.
        const int u = isLongPrice(r.runners, step) ? 942 : (isShortPrice(r.runners, step) ? 944 : 940);
        bodyText = coin() ? fill(loc_text(u - 1), {T, H, D, name, C, date, P})
                          : fill(loc_text(u), {H, D, name, C, date, T, P});
        bodyText += fill(loc_text(kEntryRunners), {N});
    }
    bodyText = cut(bodyText, kBodyMax);
    // The item itself is dated today. The day, meeting and number of the race travel in the three
    // values, which is how a reader of the item can find the race again.
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsEntry, h->id, day, meeting, raceNumber, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

// The price and the favourite flag of the withdrawn horse come from the caller, while the field
// size and the favourites named at the end are read from the race as it is passed in.
bool newspaper::writeWithdrawalNews(gc::horse* h, int step, bool wasFavourite, const gc::race& r, int day,
                                    int meeting, int raceNumber, const gc::racecourse* course, int programmeRef) {
    const char* name = namedRaceName(r, programmeRef);
    if (name == nullptr || r.runners < 2 || h == nullptr || h->trainer() == nullptr) return false;
    const std::string T = h->trainer()->name, D = distance(r), C = courseName(course), date = raceDate(day);
    const std::string P = price(step);
    std::string H = h->name;
    const int headline = kWithdrawalHeadline + (coin() ? 0 : 1);
    // The coin is tossed only for a favourite, so other horses use one draw less. When it falls
    // that way, text 936 replaces the name in the headline; the body still uses the horse's own
    // name in the wordings that have a place for it.
    const std::string shownName = wasFavourite && coin() ? std::string(loc_text(kWithdrawnFavouriteName)) : H;
    headlineText = cut(fill(loc_text(headline), {shownName, name}), kHeadlineMax);
    const bool first = coin();
    // Having been favourite outranks the price bands. The rest split into long (928, 929),
    // ordinary (926, 927) and short (930, 931). The wordings take different values in different
    // orders, so each list belongs to its own text.
    if (wasFavourite)
        bodyText = first ? fill(loc_text(924), {P, H, D, name, C, date}) : fill(loc_text(925), {H, P, name, C, date});
    else if (isLongPrice(r.runners, step))
        bodyText = first ? fill(loc_text(928), {P, name, C, date}) : fill(loc_text(929), {T, H, D, name, C, date, P});
    else if (!isShortPrice(r.runners, step))
        bodyText = first ? fill(loc_text(926), {H, T, P, D, name, C, date}) : fill(loc_text(927), {T, H, D, name, C, date, P});
    else
        bodyText = first ? fill(loc_text(930), {P, D, name, C, date}) : fill(loc_text(931), {P, D, name, C, date, T, H});
    int fav = 0, second = 0, favStep = 0;
    raceFavourites(r, fav, second, favStep);
    // The closing sentence describes the market as it now stands: 933 or 935 for joint favourites,
    // 932 or 934 otherwise, the later number of each pair when the horse withdrawn was favourite
    // itself. With no runner flagged, 932 is used with step 0 and an empty name.
    if (fav != 0 && second != 0) {
        bodyText += fill(loc_text(wasFavourite ? 935 : 933), {num(r.runners), price(favStep), nameOf(r.runnerHorse(fav)),
                                                             nameOf(r.runnerHorse(second))});
    } else {
        bodyText += fill(loc_text(wasFavourite && fav != 0 ? 934 : 932),
                         {num(r.runners), price(favStep), nameOf(fav != 0 ? r.runnerHorse(fav) : nullptr)});
    }
    bodyText = cut(bodyText, kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsWithdrawal, h->id, day, meeting, raceNumber, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeFavouriteNews(const gc::race& r, int day, int meeting, int raceNumber,
                                   const gc::racecourse* course, int programmeRef) {
    const char* name = namedRaceName(r, programmeRef);
    // No story of this kind is written on day 1 of the year.
    if (name == nullptr || gGame.today == 1) return false;
    int subject = 0;
    for (int i = 1; i <= r.runners && subject == 0; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const int move = at < r.marketMove.size() ? r.marketMove[at] : 0;
        const int before = at < r.previousPrice.size() ? r.previousPrice[at] : 0;
        // The move code alone is not enough: the price must also be shorter than before. A runner
        // without a previous price reads 0 there, and no step lies below 0, so it cannot be
        // chosen. The loop stops at the first runner that fits.
        if (move >= kNewFavouriteFirst && move <= kNewFavouriteLast && stepOf(r, i) < before) subject = i;
    }
    gc::horse* h = subject != 0 ? r.runnerHorse(subject) : nullptr;
    if (h == nullptr) return false;
    int fav = 0, second = 0, favStep = 0;
    raceFavourites(r, fav, second, favStep);
    const bool joint = fav != 0 && second != 0;
    // The runner who shares the favourite's place with the subject. It is 0 for a sole favourite,
    // which leaves that value empty in the text.
    const int other = joint ? (fav == subject ? second : fav) : 0;
    const bool ownerModes = gRules.isGameMode3or4();
    const std::string H = h->name;
    const std::string connection = ownerModes ? nameOf(h->owner()) : nameOf(h->trainer());
    headlineText = cut(coin() ? fill(loc_text(kFavouriteHeadline), {H, name}) : fill(loc_text(kFavouriteHeadline + 1), {name}),
                       kHeadlineMax);
    // For a joint favourite in an owner mode with the coin at true this gives 975 + 2 + 0 + 4 =
    // 981. The owner texts have to lie exactly four above the trainer texts, because the name
    // filled in follows the same flag.
    const int text = kFavouriteBody + (joint ? 2 : 0) + (coin() ? 0 : 1) + (ownerModes ? 4 : 0);
    const std::size_t at = static_cast<std::size_t>(subject);
    const int before = at < r.previousPrice.size() ? r.previousPrice[at] : 0;
    // One list serves all eight bodies, so each of them must use its placeholders in this order:
    // horse, owner or trainer, joint favourite, runners, distance, race, course, date, old price,
    // new price.
    bodyText = cut(fill(loc_text(text), {H, connection, nameOf(other != 0 ? r.runnerHorse(other) : nullptr), num(r.runners),
                                         distance(r), name, courseName(course), raceDate(day), price(before),
                                         price(stepOf(r, subject))}),
                   kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsNewFavourite, h->id, day, meeting, raceNumber, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeBigRacePreview(const gc::race& r, int day, int meeting, int raceNumber,
                                    const gc::racecourse* course, int programmeRef) {
    if (gGame.gameMode == kNoPreviewMode) return false;
    const char* name = namedRaceName(r, programmeRef);
    if (name == nullptr) return false;
    int fav = 0, second = 0, favStep = 0;
    raceFavourites(r, fav, second, favStep);
    const gc::horse* favHorse = fav != 0 ? r.runnerHorse(fav) : nullptr;
    // The sole favourite's sentence below reads the horse and its trainer directly, so the story
    // is dropped here before anything is composed. Joint favourites are named through nameOf,
    // which accepts null, and a race with no favourite flagged is still previewed, without that
    // sentence.
    if (fav != 0 && second == 0 && (favHorse == nullptr || favHorse->trainer() == nullptr)) return false;
    const std::string N = num(r.runners), D = distance(r), C = courseName(course), date = raceDate(day);
    headlineText = cut(fill(loc_text(kBigPreviewHeadline), {N, name}), kHeadlineMax);
    bodyText = coin() ? fill(loc_text(kBigPreviewBody), {N, D, name, C, date})
                      : fill(loc_text(kBigPreviewBody + 1), {D, name, C, date, N});
    if (fav != 0 && second != 0)
        bodyText += fill(loc_text(kBigPreviewJoint), {price(favStep), nameOf(favHorse), nameOf(r.runnerHorse(second))});
    else if (fav != 0)
        bodyText += fill(loc_text(kBigPreviewFavourite), {price(favStep), nameOf(favHorse->trainer()), nameOf(favHorse)});
    bodyText = cut(bodyText, kBodyMax);
    // The subject is 0 because the story is about the race and not about one horse; the race is
    // found through the three values.
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsBigRacePreview, 0, day, meeting, raceNumber, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

// ---- sales, moves, results, stables and injuries ------------------------------------------------------

namespace {

// The sale and move stories' body: a winner's adds the most recent season with a win.
std::string saleBody(const gc::horse& h, int plainText, const std::string& buyer) {
    const std::string age = num(h.age());
    // A horse without a win gets the plain text alone. A winner gets the season sentence first and
    // then the next text number: an auction sale uses 995 for the one, and 997 followed by 996 for
    // the other.
    if (!hasWin(h)) return fill(loc_text(plainText), {buyer, age});
    std::string out = fill(loc_text(kWinSeasonText), {num(latestSeasonWithRuns(h))});
    out += fill(loc_text(plainText + 1), {buyer, age});
    return out;
}

}  // namespace

bool newspaper::writeHorseSaleStory(gc::horse* h, gc::trainer* buyer) {
    // Auction and private sales share the headlines and the news kind; they differ in nothing but
    // the body text passed on.
    return writeSaleStory(h, buyer, kAuctionSaleBody);
}

bool newspaper::writePrivateSaleStory(gc::horse* h, gc::trainer* buyer) {
    return writeSaleStory(h, buyer, kPrivateSaleBody);
}

bool newspaper::writeSaleStory(gc::horse* h, gc::trainer* buyer, int bodyTemplate) {
    if (h == nullptr || buyer == nullptr) return false;
    const std::string H = h->name, B = buyer->name;
    // Winners have headlines of their own, and one of them also takes the word for the horse's
    // sex.
    if (hasWin(*h))
        headlineText = coin() ? fill(loc_text(kSaleWinnerHeadline), {H, B})
                              : fill(loc_text(kSaleWinnerHeadline + 1), {B, H, gRules.sexText(h->tail.sex, nullptr)});
    else
        headlineText = coin() ? fill(loc_text(kSaleHeadline), {H, B}) : fill(loc_text(kSaleHeadline + 1), {B, H});
    headlineText = cut(headlineText, kHeadlineMax);
    bodyText = cut(saleBody(*h, bodyTemplate, B), kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsHorseSold, h->id, gGame.today, 0, 0, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeTrainerChangeStory(gc::horse* h, gc::owner* o, gc::trainer* newTrainer) {
    // The owner may be missing: the story is still written, and the headline that names the owner
    // then has an empty place.
    if (h == nullptr || newTrainer == nullptr) return false;
    const std::string H = h->name, T = newTrainer->name, O = nameOf(o);
    const int headline = hasWin(*h) ? kMoveWinnerHeadline : kMoveHeadline;
    headlineText = cut(coin() ? fill(loc_text(headline), {H, T}) : fill(loc_text(headline + 1), {O, H}), kHeadlineMax);
    // The new trainer takes the place of the buyer, so the move texts share the layout of the sale
    // texts: name first, then age.
    bodyText = cut(saleBody(*h, kMoveBody, T), kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsTrainerChange, h->id, gGame.today, 0, 0, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeOwnerMovesStory(gc::owner* o, gc::trainer* from, gc::trainer* to, int moved) {
    // All three people are named in the texts and read directly, so each must be there. This story
    // has a single wording and draws nothing.
    if (o == nullptr || from == nullptr || to == nullptr) return false;
    headlineText = cut(fill(loc_text(kOwnerMovesHeadline), {o->name, from->name}), kHeadlineMax);
    bodyText = cut(fill(loc_text(kOwnerMovesBody), {o->name, num(moved), from->name, to->name}), kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsOwnerMoves, o->id, gGame.today, 0, 0, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeBigRaceResult(gc::horse* winner, const gc::race& r, int winnerRunner, int programmeRef) {
    const char* name = namedRaceName(r, programmeRef);
    if (name == nullptr || winner == nullptr || winner->trainer() == nullptr) return false;
    // The price is that of the given runner number, which is not checked against the winning
    // horse; the caller must pass the two as a matching pair.
    const std::string H = winner->name, T = winner->trainer()->name, P = price(stepOf(r, winnerRunner));
    headlineText = cut(fill(loc_text(kResultHeadline), {H, name}), kHeadlineMax);
    bodyText = cut(fill(loc_text(kResultBody + (coin() ? 0 : 1)), {H, T, name, P}), kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsBigRaceResult, winner->id, gGame.today, 0, 0, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeStableStory(const gc::trainer* t, const gc::stable& s) {
    if (t == nullptr) return false;
    const std::string T = t->name, S = s.name;
    // The first coin settles whether the stable or the trainer is named, and the second draw picks
    // one of two wordings, so each of the four headlines has a chance of 1/4.
    headlineText = cut(coin() ? fill(loc_text(kDailyStableHeadline + randInt(2)), {S})
                              : fill(loc_text(kDailyStableHeadline + 2 + randInt(2)), {T}),
                       kHeadlineMax);
    bodyText = cut(coin() ? fill(loc_text(kDailyStableBody), {S, T}) : fill(loc_text(kDailyStableBody + 1), {T}),
                   kBodyMax);
    // The item's subject is an owner: that of the first horse in the yard that has one. When no
    // horse there has an owner it stays 0, and the story is still added.
    const gc::owner* o = nullptr;
    for (const yardEntry& e : t->yard)
        if (e.horse != nullptr && e.horse->owner() != nullptr) {
            o = e.horse->owner();
            break;
        }
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsDailyStable, o != nullptr ? o->id : 0, gGame.today, 0, 0,
            false, kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::addHorseStory(gc::horse* h, const gc::racecourse* course) {
    if (h == nullptr || h->trainer() == nullptr) return false;
    const std::string H = h->name, T = h->trainer()->name;
    headlineText = cut(fill(loc_text(kInjuryHeadline), {H}), kHeadlineMax);
    if (course != nullptr)
        bodyText = coin() ? fill(loc_text(kInjuryRace), {T, courseName(course)})
                          : fill(loc_text(kInjuryRace + 1), {H, T, courseName(course)});
    else
        bodyText = coin() ? fill(loc_text(kInjuryTraining), {T}) : fill(loc_text(kInjuryTrainingAlt), {H, T});
    bodyText = cut(bodyText, kBodyMax);
    // The item is dated tomorrow, while valueA keeps today as the day of the injury. The purge
    // allows for items dated one day ahead.
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsInjury, h->id, gGame.today, 0, 0, true, kRacingStoryDays,
            nullptr, nullptr);
    return true;
}

}  // namespace gc

namespace gc {

namespace {

constexpr int kLeaderHeadline = 1007;
constexpr int kCategoryHorse = 1004;
constexpr int kCategoryTrainer = 1005;
constexpr int kCategoryJockey = 1006;
constexpr int kLeaderMoneyBody = 1009;
constexpr int kLeaderJockeyBody = 1011;
constexpr int kResultNoteHeadline = 1012;
// The body numbers form two sets. 1014 and 1017 speak of the trainer, 1015 with 1016 and 1018 with
// 1019 of the horse; in both sets the higher numbers are for notes that carry an amount.
constexpr int kResultNoteBody = 1014;
constexpr int kResultNoteAmountBody = 1017;
constexpr int kResultNoteOtherBody = 1015;
constexpr int kResultNoteOtherAmountBody = 1018;
constexpr int kTrainerCommentHeadline = 963;
constexpr int kTrainerCommentBody = 964;
constexpr int kWinnerAgainHeadline = 1020;
constexpr int kWinnerAgainBody = 1021;
constexpr int kBeatRivalHeadline = 1031;
constexpr int kBeatRivalBody = 1032;
constexpr int kPrizeNoteBody = 1035;
constexpr int kPrizeNoteHeadline = 1036;
constexpr int kCourseStoryHeadline = 1037;
constexpr int kCourseStoryBody = 1038;

// Puts the localised prefix in front of the plain number, without separators: 12500 stays 12500
// behind the prefix.
std::string money(int amount) { return std::string(loc_text(kTextMoneyPrefix)) + std::to_string(amount); }

}  // namespace

bool newspaper::writeLeaderStory(int kind, const gc::lifeForm* leader, int figureA, int figureB) {
    // The category below is found by elimination, so any kind outside 8 to 10 would be written up
    // as a leading horse if it were let through here.
    if (leader == nullptr || kind < kNewsLeadingJockey || kind > kNewsLeadingHorse) return false;
    const int category = kind == kNewsLeadingJockey ? kCategoryJockey
                                                    : (kind == kNewsLeadingTrainer ? kCategoryTrainer : kCategoryHorse);
    const std::string name = leader->name, what = loc_text(category);
    headlineText = cut(fill(loc_text(kLeaderHeadline + (coin() ? 0 : 1)), {name, what}), kHeadlineMax);
    // A jockey's two figures are both plain counts. For trainers and horses the first is shown as
    // money, so the caller has to give the figures in the order that suits the kind.
    if (kind == kNewsLeadingJockey)
        bodyText = fill(loc_text(kLeaderJockeyBody), {name, what, num(figureA), num(figureB)});
    else
        bodyText = fill(loc_text(kLeaderMoneyBody + (coin() ? 0 : 1)), {name, what, money(figureA), num(figureB)});
    bodyText = cut(bodyText, kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kind, leader->id, gGame.today, 0, 0, false, kRacingStoryDays,
            nullptr, nullptr);
    return true;
}

bool newspaper::writeResultNote(const gc::raceNote& note) {
    // Notes carry ids and not pointers, so the horse is looked up when the story is written. An id
    // of 0, or one that finds no horse, gives no story.
    gc::horse* h = note.horseId != 0 ? gWorld.horse(note.horseId) : nullptr;
    if (h == nullptr) return false;
    const std::string H = h->name, T = nameOf(h->trainer()), age = num(h->age());
    headlineText = cut(fill(loc_text(kResultNoteHeadline + (coin() ? 0 : 1)), {H}), kHeadlineMax);
    // The coin chooses between the trainer's texts and the horse's, then the amount decides which
    // set is used. The horse's texts toss a second coin, so the number of draws differs between
    // the two ways.
    if (coin())
        bodyText = note.amount != 0 ? fill(loc_text(kResultNoteAmountBody), {T, money(note.amount), num(note.valueA), age})
                                    : fill(loc_text(kResultNoteBody), {T, num(note.valueA), num(note.valueB), age});
    else if (note.amount != 0)
        bodyText = fill(loc_text(kResultNoteOtherAmountBody + (coin() ? 0 : 1)), {H, money(note.amount), age});
    else
        bodyText = fill(loc_text(kResultNoteOtherBody + (coin() ? 0 : 1)), {H, age});
    bodyText = cut(bodyText, kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsResultNote, h->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeWinnerAgain(const gc::raceNote& note) {
    gc::horse* h = note.horseId != 0 ? gWorld.horse(note.horseId) : nullptr;
    if (h == nullptr || h->trainer() == nullptr) return false;
    const std::string H = h->name, T = h->trainer()->name;
    headlineText = cut(fill(loc_text(kWinnerAgainHeadline), {T}), kHeadlineMax);
    // An amount of 0 means there is no money to mention, so the text without it is used.
    bodyText = note.amount != 0 ? fill(loc_text(kWinnerAgainBody + 1), {H, T, num(note.valueA), money(note.amount)})
                                : fill(loc_text(kWinnerAgainBody), {H, T, num(note.valueA)});
    bodyText = cut(bodyText, kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsWinnerAgain, h->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeBeatRival(const gc::raceNote& note, const gc::race& r, const gc::racecourse* course) {
    gc::horse* h = note.horseId != 0 ? gWorld.horse(note.horseId) : nullptr;
    gc::horse* other = note.secondHorseId != 0 ? gWorld.horse(note.secondHorseId) : nullptr;
    // Both horses are named in the body, so the story needs them both; a missing course only
    // leaves its name empty.
    if (h == nullptr || other == nullptr) return false;
    const std::string H = h->name, C = courseName(course);
    headlineText = cut(fill(loc_text(kBeatRivalHeadline), {H, C}), kHeadlineMax);
    const char* type = gRules.getRaceType(r.raceType, 0, r.featureRef, r.distance, r.ageCode, 0, 0, r.layoutType,
                                          course != nullptr ? course->worldId : 0, nullptr, false);
    // A missing type, or one that starts with '#', is left out of the sentence. The null test has
    // to stand first, as the second reads the first character.
    const std::string typeText = type != nullptr && type[0] != '#' ? type : "";
    bodyText = cut(fill(loc_text(kBeatRivalBody + (coin() ? 0 : 1)),
                        {H, other->name, C, distance(r), typeText, num(note.valueA)}),
                   kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsBeatRival, h->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writePrizeNote(const gc::raceNote& note) {
    gc::trainer* t = note.trainerId != 0 ? gWorld.trainer(note.trainerId) : nullptr;
    if (t == nullptr) return false;
    headlineText = cut(fill(loc_text(kPrizeNoteHeadline), {t->name}), kHeadlineMax);
    // The two values of this note are of different sorts: valueA is shown as a plain number,
    // valueB as money.
    bodyText = cut(fill(loc_text(kPrizeNoteBody), {t->name, num(note.valueA), money(note.valueB)}), kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsPrizeNote, t->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeTrainerComment(gc::horse* h, bool flag) {
    if (h == nullptr || h->trainer() == nullptr) return false;
    const std::string H = h->name, T = h->trainer()->name;
    headlineText = cut(fill(loc_text(kTrainerCommentHeadline), {H}), kHeadlineMax);
    // With the flag clear, text 967 has a chance of 1/3 and 966, 965 and 964 have 2/9 each. With
    // it set the first draw is not made at all, and 964, 965 and 966 get 1/3 each.
    if (!flag && randInt(3) == 0)
        bodyText = fill(loc_text(kTrainerCommentBody + 3), {T});
    else if (randInt(3) == 0)
        bodyText = fill(loc_text(kTrainerCommentBody + 2), {T});
    else
        bodyText = coin() ? fill(loc_text(kTrainerCommentBody), {T, H, H}) : fill(loc_text(kTrainerCommentBody + 1), {T, H});
    bodyText = cut(bodyText, kBodyMax);
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsTrainerComment, h->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

bool newspaper::writeCourseStory(gc::horse* h, const gc::racecourse* course) {
    if (h == nullptr || h->trainer() == nullptr) return false;
    const std::string H = h->name, C = courseName(course), T = h->trainer()->name;
    headlineText = cut(fill(loc_text(kCourseStoryHeadline), {H, C}), kHeadlineMax);
    bodyText = cut(fill(loc_text(kCourseStoryBody), {H, C, T}), kBodyMax);
    // The subject stored is the trainer's id, although the headline is about the horse, so code
    // that follows the subject has to look among trainers for this kind.
    addItem(headlineText.c_str(), bodyText.c_str(), kNewsCourseStory, h->trainer()->id, gGame.today, 0, 0, true,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

}  // namespace gc
