// RaceInfoView, RaceSummaryView and RaceNoteView: a programme race and the current race's
// post-race notes, and their fillers.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getRaceInfoView   -> fillRaceInfoView
//   GameFacade::getRaceSummary    -> fillRaceSummaryView
//   GameFacade::getRaceResultNote -> fillRaceNoteView
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

constexpr int kRaceSummaryTitle = 256;
constexpr int kRaceSummaryDate = 32;
constexpr int kRaceNoteTitle = 200;
constexpr int kRaceNoteDetail = 400;

struct RaceInfoView {
    int32_t raceRef;
    int32_t distance;
    int32_t raceValue;
    const char* title;
    const char* courseName;
    int32_t courseId;
    uint8_t isHomeRegion;
    const char* regionName;
    int32_t day;
    int32_t year;
};

struct RaceSummaryView {
    int32_t courseId;
    char shortDate[kRaceSummaryDate];
    char longDate[kRaceSummaryDate];
    int32_t clearedWord;
    char title[kRaceSummaryTitle];
    int32_t region;
    int32_t reference;
    int32_t slot;
    int32_t type;
};

struct RaceNoteView {
    char title[kRaceNoteTitle];
    char detail[kRaceNoteDetail];
    int32_t horseId;
    int32_t trainerId;
    int32_t amount;
    int32_t valueA;
    int32_t valueB;
    uint8_t flag;
    int32_t secondHorseId;
};

// Fills a text template of the localised table: each %s, %i, %d or %lld takes the next argument
// in turn, "%%" is a percent sign, and any other "%" stands as it is. The template never reaches
// printf, so a text file cannot make it read arguments that are not there.
std::string fillTemplate(const char* text, std::initializer_list<std::string> args);
std::string fillTemplate(const char* text, const std::vector<std::string>& args);

// False for a reference below 1 (the view is then untouched).
bool fillRaceInfoView(RaceInfoView& out, int raceRef);
// False when the reference resolves to day 0.
bool fillRaceSummaryView(RaceSummaryView& out, int raceRef);
// Note n of the current race; always true (a missing note leaves the view cleared).
bool fillRaceNoteView(RaceNoteView& out, int n);
