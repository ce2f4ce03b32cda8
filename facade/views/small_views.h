// The small people views: MilestoneView, LetterView, StudView and TipsterView, and their fillers.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getTrainerMilestone      -> fillTrainerMilestone
//   GameFacade::getJockeyMilestone       -> fillJockeyMilestone
//   GameFacade::milestoneIsNew           -> milestoneIsNew
//   GameFacade::clearMilestoneNew        -> clearMilestoneNew
//   GameFacade::jockeyMilestonesAchieved -> jockeyMilestonesAchieved
//   GameFacade::jockeyMilestoneCount     -> jockeyMilestoneCount
//   GameFacade::getTrainerLetter         -> fillTrainerLetter
//   GameFacade::getJockeyLetter          -> fillJockeyLetter
//   GameFacade::getStudView              -> fillStudView
//   GameFacade::getRegionStudView        -> fillRegionStudView
//   GameFacade::getTipsterView           -> fillTipsterView
#pragma once

#include <cstdint>

namespace gc {
struct mailLetter;
}  // namespace gc

// Room for the longest date text ("30 September 2099").
constexpr int kLetterDateText = 20;
constexpr int kLetterDueText = 20;

struct MilestoneView {
    int32_t achieved;
    const char* title;
    int32_t day;
    int32_t year;
    int32_t value;
};

struct LetterView {
    int32_t kind;
    int32_t day;
    int32_t values[2];
    int32_t ids[3];          // owner, trainer, other trainer; 0 where none
    uint8_t reply;           // 'c' or a number of days
    char dateText[kLetterDateText];
    char dueText[kLetterDueText];
    int32_t furtherValue;
    int32_t unwritten;
    int32_t fiveValues[5];
    uint8_t bytes[3];        // read flag, replied flag, reply
};

struct StudView {
    int32_t firstValue;
    int32_t unwritten;
    int32_t secondValue;
    uint8_t flagByte;
    int32_t stallionCount;
};

struct TipsterView {
    const char* name;
    const char* textBlock;
    const char* napText;
    int32_t figures[3];      // tips, winners, level-stakes profit
};

// The n-th achieved milestone (1-based among the achieved ones); false when there is none.
bool fillTrainerMilestone(MilestoneView& out, int trainerId, int n);
bool fillJockeyMilestone(MilestoneView& out, int jockeyId, int n);
bool milestoneIsNew(int trainerId, int n);
void clearMilestoneNew(int trainerId, int n);
int jockeyMilestonesAchieved(int jockeyId);
int jockeyMilestoneCount(int jockeyId);
// Letter n of the mailbox; person id 0 means 1. False when there is none.
bool fillTrainerLetter(LetterView& out, int trainerId, int n);
bool fillJockeyLetter(LetterView& out, int jockeyId, int n);
// The rule of both letter fillers on one letter.
void fillLetterView(LetterView& out, const gc::mailLetter& letter);
// False for id 0 or a stud that does not exist.
bool fillStudView(StudView& out, int studId);
bool fillRegionStudView(StudView& out, int region, int index);
// False unless n is 1..5 and the tipster exists.
bool fillTipsterView(TipsterView& out, int n);
