// Views of horses, people, courses and races, form-book queries, lookups and the info pages.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- views (facade/views/, forwarded by facade_views.cpp) ----
bool getHorseView(HorseView& out, int horseId);
// The coat code of a live horse (the view's colour), -1 for none. Reads only: the race view
// dresses its runners with it while the race engine's draws must stay untouched.
int horseCoatCode(int horseId);
bool getRegionHorseView(HorseView& out, int n, int region);
bool getPlayerListHorseView(int player, int n, HorseView& out);
bool getDatabaseHorseView(HorseView& out, int n);
bool getDatabaseHorseViewFull(DatabaseHorseView& out, int n);
bool getTransferHorseView(HorseView& out, int n);
bool getLegendView(HorseView& out, int n);
bool getCourseView(RacecourseView& out, int courseId, int layoutType, int region);
bool getStableView(StableView& out, int stableId);
bool getTrainerView(TrainerView& out, int trainerId);
bool getJockeyView(JockeyView& out, int jockeyId);
bool getPlayerJockeyView(JockeyView& out, int player);
bool getPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player);
bool getOwnerView(OwnerView& out, int ownerId);
bool getRaceInfoView(RaceInfoView& out, int raceRef);
bool getRaceSummary(RaceSummaryView& out, int raceRef);
bool getRaceResultNote(RaceNoteView& out, int n);
// The number of stewards' notes of the race just run (getRaceResultNote fills 1..count).
int raceNoteCount();
bool getHorseRunView(RunView& out, int horseId, int k);
// Entry n (from 1) of the owned-horses list of the code, all horses or player-owned only.
bool getOwnedHorseEntry(OwnedHorseEntryView& out, int n, int code);
bool getOwnedHorseEntryAlt(OwnedHorseEntryView& out, int n, int code);
bool getJockeyRunView(RunView& out, int jockeyId, int k);
bool getTrainerRunView(RunView& out, int trainerId, int k);
bool getOwnerRunView(RunView& out, int ownerId, int k);
bool getTrainerMilestone(MilestoneView& out, int trainerId, int n);
bool getJockeyMilestone(MilestoneView& out, int jockeyId, int n);
bool getTrainerLetter(LetterView& out, int trainerId, int n);
bool getJockeyLetter(LetterView& out, int jockeyId, int n);
bool getStudView(StudView& out, int studId);
bool getTipsterView(TipsterView& out, int n);

// ---- remaining views, form-book queries, lookups and bet lines (engineer "gaps") ----
// Horse, jockey and stud views from further lists (list_views.cpp). Each answers whether
// the view was filled; the view is untouched otherwise.
// Kind 1..3 of region R's breeding lists, or 0 for the three in turn.
bool getBreedingListHorseView(HorseView& out, int n, int region, int kind);
bool getLegendListView(HorseView& out, int n);
// Horse n of the leading sires, by their offspring's prize money over both codes.
bool getTopSireView(HorseView& out, int n);
// With code 1, n counts from the home region's first jumps jockey.
bool getJockeyViewInCode(JockeyView& out, int n, int code);
bool getRegionStudView(StudView& out, int region, int n);
bool getRegionFoalView(HorseView& out, int n, int region);
bool milestoneIsNew(int trainerId, int n);
void clearMilestoneNew(int trainerId, int n);
int jockeyMilestonesAchieved(int jockeyId);
int jockeyMilestoneCount(int jockeyId);
bool getCurrentRaceRunView(RaceRunView& out, const RaceDayData& data);
// The current form card becomes the race card; false (nothing copied) without one.
bool useFormCardAsRaceCard(RaceRunView& out);

// Form-book queries by race key (form_book_queries.cpp). cardFlag, when given, receives
// the card's flag.
bool findFormCard(gc::RaceCardView* view, int year, int raceKey, std::uint8_t* cardFlag = nullptr);
bool findFormCardByKey(gc::RaceCardView* view, int raceKey, int n, std::uint8_t* cardFlag = nullptr);
// "wins/runs (p%)"; runs receives the number of cards of the key.
const char* strikeRateText(int raceKey, int* runs);
bool trainerKeyCounts(int trainerId, int raceKey, int* count, int* n);
bool getHorseDatabaseFormCard(int entry, int run, gc::RaceCardView* view, std::uint8_t* hasNote,
                              int family);
// Name "*" answers the last result's size without searching.
int searchFormBook(const char* name, bool pairFlag, int raceTypeFilter, int placingFilter,
                   int distance, bool prefixFlag, int includeFlag, int layoutFamily, int legend);
int searchFormBookForHorse(const HorseView* horse, const TrainerView* trainer, int raceTypeFilter,
                           int placingFilter, int distance, int layoutFamily);
bool rebuildFormCard();
// Form card n's record in the trainer's race-record list; 0 for none.
int findTrainerEntry(int card, int trainerId, int key);

// Lookups (lookups.cpp).
const char* raceBlockTitleText(const RaceDayRace* race, int courseId, const char* name, bool alternativeClass);
// The race-day hub's card: the form card number of result k of the current form-book search
// (0 outside it), whether the horse has run in either code, the title of a form card's race
// and the horse's equipment icon from its trainer's yard (0 none).
inline int formSearchResultCard(int k) { return facadeops::searchResultCardNumber(k); }
inline bool horseHasRun(int horse) { return facadeops::hasRun(horse); }
const char* formCardTitleText(const gc::RaceCardView& card, bool alternativeClass);
int horseYardIcon(int horse);
// Written into out (256 characters; a buffer of its own when out is none). The model keeps no
// weight-allowance or penalty rules yet, so the text is empty.
const char* raceConditionsText(int dayOfYear, const gc::race* race, char* out, bool obstacleLayout);
void currentRaceSlotFromState(int* meeting, int* race);
int meetingCategory(const RaceDayMeeting* meeting);
int followedHorse(int n);
int legendTargetRegion(int n);
inline constexpr int kOffspringCounters = 12;
bool offspringSummary(int region, int out[kOffspringCounters]);
int ownerCounterA(int ownerId, int code);
int ownerCounterB(int ownerId, int code);
int ownerCounterC(int ownerId, int code);
gc::owner* ownerById(int ownerId);
// Triple k of the owner's race record; false for no owner or k out of range.
bool ownerRecord(int ownerId, int k, int* runs, int* wins, int* places);
int regionListValueA(int region);
int regionListValueB(int region);
int regionTableValue();
inline constexpr int kRegionMapValues = 6;
const char* regionMapName(int region);
bool regionMapValues(int region, int out[kRegionMapValues]);
int stableSettingByte(int trainerId);
int worldRecordCount(int* a, int* b);
int worldYearValue();
int expiredHorseCount(int region);
int breedingListCount(int kind, int region);
int regionFoalCount(int region);
// The layout id of the course's n-th layout of a family (0 flat, 1 jumps, 2 any); 0 for none.
int findSubCourseId(int courseId, int family, int n);
int findTrainerForName(const char* name, int count, int trainerId, std::int16_t colourA,
                       std::int16_t colourB);
bool renameHorseTrainer(const char* text, int horseId);
// The course note of the current meeting once its first race has come; none before or
// without one. noteRace is set when the current race is the note's first race.
const char* currentMeetingNote(bool* noteRace);
// The info pages' sub-courses, records and horse values (info_ops.cpp). The layout type
// (1..10) of the course's n-th layout of a family (0 flat, 1 jumps, 2 any); 0 for none.
int subCourseType(int courseId, int family, int n);
// The horse's sale value in money units; 0 for no such horse.
int horseValue(int horseId);
// The best time at each distance over every racecourse layout of the world with the view's
// obstacle kind, into the view's region record arrays (the second set: two-year-olds' races).
void fillDistanceRecords(RacecourseView& view);
// The form book's cards with the jockey among the runners (oldest first, read through
// getFormCardFiltered); 0 for no such jockey.
int searchFormBookByJockey(int jockeyId);

}  // namespace GameFacade
