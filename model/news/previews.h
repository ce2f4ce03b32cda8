// The racing paper's story generators (model/news/previews.cpp): what they read of a racing day,
// and the price bands of the entry and withdrawal news.
#pragma once

#include <string>
#include <vector>

namespace gc {

class day;
class horse;
class race;
class racecourse;

// One race of a meeting as the generators read it.
struct previewRace {
    const gc::race* race = nullptr;
    int programmeRef = 0;   // the programme's reference of a named race; 0 otherwise
};

// One meeting of the day: its course (sub-course 0), the going there and its races in order.
struct previewMeeting {
    const gc::racecourse* course = nullptr;
    int courseId = 0;
    int going = 0;
    int timeKind = 1;       // the meeting's start-time kind (0 morning, 1 afternoon, 2 evening)
    std::vector<previewRace> races;
};

// The meetings of a racing day of the entries window.
std::vector<previewMeeting> previewMeetingsOf(const gc::day& d);

// Short and long prices for a field of that many runners (by ladder step).
bool isShortPrice(int runners, int step);
bool isLongPrice(int runners, int step);
// A race type's class level: 1..3 for group levels, 4 for listed races and type 33, else 6.
int classLevel(int raceType);
// The off-time text of race n of meeting m ("%i:%i" or "%i:0%i").
std::string raceTimeText(int meeting, int raceNumber, int timeKind);
// The horse's record at a course, trip and going: 0 none, 1 course, 2 distance, 3 going, 4 course
// and distance, 5 course and going, 6 distance and going, 7 all three.
int courseDistanceGoingRecord(const gc::horse& h, int courseId, int subCourse, int furlongs, int going);

}  // namespace gc
