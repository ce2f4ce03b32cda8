// gc::meetingGenerator: builds the meetings and races of a new racing day of the entries window.
#pragma once

namespace gc {

class day;
class racecourse;

// How a day is made:
//  1. The programme's races on that day of the year (gSchedule.raceOnDay) come first; races of
//     one course form one meeting (day::addRace), in the programme's placing order.
//  2. When the home region's season of a code is running, the generator adds meetings of its
//     own up to the weekday's meeting count (kMeetingsByWeekday), each at the next course of
//     the home region's flat or jumps course list. gWorld.meetingCycleState is the cursor of
//     that rotation (kMeetingCycleStart: draw a starting course afresh), so that every course
//     gets its turn. With both codes in season the meetings alternate flat and jumps.
//     Out of the turf flat season the flat goes on on the all-weather: flat meetings go only
//     to the courses with an all-weather (dirt) layout and run every race on it, and the jumps
//     open three days in five, the all-weather two, on the days of the game's own season (a
//     flat-only game's season is the turf season). A region without such a course has no
//     flat racing out of its season. In the turf season the all-weather courses race too: a
//     turf course's turn now and then goes to an all-weather course not racing that day, whose
//     meeting runs every race on the all-weather, so that an all-weather course races about
//     four times as often as a turf course.
//     A jumps course has its own season (jumpsCourseInSeason): a course that also has a flat
//     track races over jumps from October to April only, as the big dual courses do, while a
//     jumps-only course races all year, so the summer's jumps meetings go to those: a course
//     out of its season hands its turn in the rotation to a course in season drawn at random
//     (and keeps it when none is).
//  3. A generated meeting runs 6 or 7 races over the course's layouts (distanceLimit, read as
//     99 when 0, bounds the trips; winter flat races go to the course's first dirt layout
//     when it has one, a home programme meeting's card keeps to its first race's surface),
//     its races drawn by weight in about the shares of real racing: on the flat mostly
//     handicaps of the lower bands, maidens, conditions races, claimers, sellers and now and
//     then a Listed race, with two-year-old races growing in number and trip through the
//     season (five furlongs in spring, up to a mile in autumn); over jumps about
//     half the hurdle races and most chases handicaps in rating bands, novice, maiden and
//     juvenile races, hunter chases only from February to June, and a bumper (within a
//     bumper's trips, about two miles, on whichever course) closing some
//     cards (run without obstacles: see the engine).
//     A programme meeting at a home course gets such a card around its races too.
//  4. The second meeting of a day shares the afternoon band with the first; a third is an
//     evening meeting (on a floodlit course when the course has lights). Every meeting gets
//     its going per layout type and its weather rolled from a ground value that follows the
//     month's climate of its region and the region's last going in the window, so that spells
//     of wet or dry ground last and a meeting's days follow one another.
// Whether the course holds jumps meetings in the month: a course with a flat track from
// October to April only, a jumps-only course in every month.
bool jumpsCourseInSeason(const racecourse& course, int month);

class meetingGenerator {
public:
    // Builds day d for window row `row` (its day of the year is gRules.dayAfterToday(row)).
    void build(gc::day& d, int row) const;

private:
    // The surface of a card's flat races: any of the course's (the all-weather in winter where
    // it has one), all on the all-weather, or on turf where the course has turf.
    enum class flatSurface { any, allWeather, turf };
    // Of `turns` turns of the flat rotation, `handed` go from a turf course to an all-weather one.
    struct allWeatherShare {
        int handed = 0;
        int turns = 1;
    };
    void addProgrammeRaces(gc::day& d) const;
    // A meeting at the next course of the rotation; false when no course could take one.
    // With allWeatherOnly a flat meeting goes only to a course with an all-weather layout;
    // otherwise a turf course's turn goes to an all-weather course as handOver says.
    bool addGeneratedMeeting(gc::day& d, int code, int slot, bool allWeatherOnly, allWeatherShare handOver) const;
    // Races of a generated card at the course's meeting until it holds `races`; answers the
    // races added.
    int addCard(gc::day& d, gc::racecourse& course, int code, int slot, int races, flatSurface surface = flatSurface::any) const;
    static void rollConditions(gc::day& d, int row);
};

}  // namespace gc
