// Mail and owners, renames, trainers' stables, the programme and its editors, the horse
// database, legends and all-time greats, and counts.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- mail, owners, renames, stables, schedule editor, database and legends, counts (world_ops.cpp) ----
// Mail and owners. Trainers and jockeys are world ids; horses are horse-slot numbers.
// Accepts the offer in the letter (kind and moved horses out); text 1293 without a mailbox.
const char* acceptMailOffer(int trainerId, int letter, int* kind, int* moved);
// Trainer 0 means trainer 1 in these two.
void removeMailIfExists(int trainerId, int letter);
void replyToMail(int trainerId, int letter, int reply);
// Trainer t's letters, or jockey j's when t is 0.
void clearMail(int trainerId, int jockeyId);
void removeMail(int trainerId, int jockeyId, int letter);
// The owner gives the horse's trainer notice for it; false when the owner refuses.
bool sendEvictionNotice(int horseId);
// The same for all of owner o's horses with trainer t; answers how many (0 refused).
int sendEvictionNoticeAll(int trainerId, int ownerId);
// Value n (0..3: career flat, jumps, season flat, jumps prize money) goes to the trainer's
// milestones record with the horse.
void passHorseToTrainerRecord(int horseId, int n);

// Renames and regions: null on success, else a localised text.
const char* renameStable(int stableId, const char* name);
const char* renameHorse(int horseId, const char* name);
int setHomeRegionChecked(int* region);
int qualifiedIdHome(int index);

// Stables of trainers: trainer points at the trainer's world id (a view's id field).
bool setStableLevel(const int* trainer, int level);
struct StableGradeRecord {
    std::int32_t trainerId = 0;
    const char* gradeText = nullptr;   // localised text 621 + the grade; none outside 1..3
};
bool setStableGrade(StableGradeRecord* trainer, int grade);
bool setStablePair(const int* trainer, int a, int b);
bool setStableFlag(const int* trainer, int value);
void setStableLocation(int trainerId, int x, int y, int place);
// The road from the trainer's yard to the course, "Dist: 120 miles" (or km with the metric
// setting; without "Dist: " when bare), in a shared buffer; none when either is missing.
const char* yardDistanceText(int trainerId, int courseId, bool bare);
// The running expenses level (1..5) the yard's place set; 0 without a trainer or yard.
int stableCostLevel(int trainerId);
// What taking a horse from the trainer's yard to the course costs in the vehicle of that
// transport code (hired transport's rate without one), in whole money units; 0 when the
// trainer, yard or course is missing or has no place on the map.
int transportCost(int trainerId, int courseId, int transportCode);
// The going class of a meeting of a race-day block for its table icon: 0 for a going code
// of 1 or less on the layout of its first race, 1 for 2, 2 for 3 to 5, 3 for 6 and above.
int goingIconClass(const RaceDayMeeting& meeting);
void setTrainerFlag(int trainerId, int value);
void setCourseLayoutPosition(int region, int course, int x, int y);
void setCourseMapPosition(int region, int course, int x, int y);

// The programme and its slot editor.
struct RaceInfo {
    std::int32_t definitionWord = 0;    // the definition's reference word
    std::int32_t layout = 0;
    std::int32_t courseId = 0;
    std::uint8_t sexBytes[5] = {};
    std::uint8_t ageCode = 0;
    const char* raceName = nullptr;     // none for a placeholder name
    float distance = 0.0f;              // furlongs
    std::int32_t prize = 0;             // home-region money
    std::uint8_t extraBytes[2] = {};    // flat flag, month
    std::int32_t raceType = 0;
    std::int32_t definitionValue = 0;
    std::int32_t definitionIndex = 0;   // 0 when n is beyond the list
    std::int32_t reference = 0;         // filled by the programme's slot lookup, 0 here
    std::int32_t slotNumber = 0;
};
// Definition n of a region's list (region 0: home), or of its showcase list for a kind
// other than 0 and 2; false for n of 0 or beyond the list.
bool getRaceInfo(int region, int n, RaceInfo* out, int kind);
int showcaseCount(int index, int kind);
bool scheduleAddLink(int slot, int other);
bool scheduleRemoveLink(int slot, int n);
bool scheduleRemoveRace(int day, int meeting, int race);
int scheduleAddRace(int reference, int day, int timeCode, int time, int region, int value,
                    const int* prepList);
void scheduleClear();
void scheduleSetSlotValue(int day, int meeting, int value);
// False (nothing written) for a name that is not a plain file name.
bool writeCustomSchedule(int start, int end, int startFlat, int endFlat, int startJumps,
                         int endJumps, const char* name, int pool);
// The home region's season days of a code.
void setRegionCourseSetting(int code, int startDay, int endDay);
// The showcase season editor: the programme's meetings and slots of a day, a slot as the
// editor shows it, the slot holding a feature race (0 none), a meeting's time of day
// (answers the slots changed), a code's season dates (false for days outside the year,
// nothing changed) and the world's schedule pool.
struct ScheduleSlotView {
    std::int32_t slot = 0, reference = 0, day = 0, meeting = 0, raceNumber = 0;
    std::int32_t courseId = 0, layoutType = 0, region = 0, time = 1, value = 0;
    std::vector<std::int32_t> links;
    const char* name = nullptr;
};
int scheduleMeetingCount(int day);
std::vector<int> scheduleMeetingSlots(int day, int meeting);
bool scheduleSlotView(int slot, ScheduleSlotView* out);
int scheduleSlotOfRace(int reference);
int scheduleSetMeetingTime(int day, int meeting, int time);
bool setSeasonDates(int start, int end, int code);
int schedulePoolSize();

// Horse database, legends and all-time greats.
bool deleteDatabaseHorse(int n);
void renameDatabaseHorse(int n, const char* name);
void setDatabaseRatings(int n, int code, int value, int flag);
bool applyLegendEdit(const HorseView* view, int n);
int legendCount();
void refreshLegendStates();
int legendsDatabaseValue();
// Position 1..100 of the first list, 101..200 of the second; by rank: the first list.
// 1, or 0 (view untouched) when there is no such entry.
int getGreatHorseView(HorseView* view, int table, int n);
int getGreatHorseViewByRank(HorseView* view, int table, int n);

// Counts, tests and conversions.
bool isWithinWindow(int n);
bool isEntireMale(int horseId);
bool canBreed(int horseId);
int apprenticeAllowance(int jockeyId, int code);
int regionListSize(int region);
int topSires(int code);
int missingHorseCount();
int missingBreedingCount();
int worldCounts(int* racing, int* breeding, int* retired, int* courses, int region);
int summaryCount(int region);
int daysUntil(int day);
int seasonDaysFromToday(int day);
int seasonDayIndex(int day);
int dayAfterToday(int windowDay);
int furlongsToMetres(float furlongs);
const char* distanceText(float furlongs);
bool isBestInField(const RaceDayRace* race, int runner, int stat);
int ownedListSize(int n);
int ownedListSizeAlt(int n);
int seasonDayToDate(int n);
int dateToSeasonDay(int day);
int daysToSeasonEnd();
int dayOfYear(int month, int day);
void splitTens(int value, int* units, int* tens);
void fourPlacesFigures(char* figures);
int noValueMarker(int v);
int doubleValue(float x);
bool courseHasKind4(int course);
bool courseHasKind8or6(int course);
bool courseHasKind1(int course);
void setFourPlacesForm(int value);
void setFormBookSize(int size);
// The form book screen's lists: the k-th (1-based) racing horse of a region, 0 beyond; the
// size item (1..3) the book's capacity shows; whether search position p's card keeps a race
// file to replay.
int regionHorseId(int region, int k);
int formBookSizeItem();
bool formCardHasReplay(int position);
void setFormBookOption(int value);
void forEachPlayerTrainer();

}  // namespace GameFacade
