// RunView: one notable win of a horse, jockey, trainer or owner, and its fillers.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getHorseRunView   -> fillHorseRunView (sources other than 1 and 3: the slot)
//   GameFacade::getJockeyRunView  -> fillJockeyRunView
//   GameFacade::getTrainerRunView -> fillTrainerRunView
//   GameFacade::getOwnerRunView   -> fillOwnerRunView
#pragma once

#include <cstdint>

namespace gc {
class lifeForm;
}  // namespace gc

constexpr int kRunViewTitle = 200;
constexpr int kRunViewDate = 20;

struct RunView {
    char title[kRunViewTitle];
    char dateText[kRunViewDate];
    int32_t runValue;
    const char* goingText;
    int32_t going;
    const char* goingTextAlt;
    int32_t course;
    int32_t layout;
    int32_t raceValue;
    int32_t distance;
    int32_t entryValues[3];
    int32_t entryValue;
    int32_t raceRef;
    int32_t day;
    int32_t year;
    // People's entries: the winning horse; 0 on a horse's own entries.
    int32_t horseId;
};

// The k-th notable win of a record counted from the latest; false when there is none.
bool fillRunView(RunView& out, const gc::lifeForm& record, int k);
// The horse or summary of world slot horseId.
bool fillHorseRunView(RunView& out, int horseId, int k);
bool fillJockeyRunView(RunView& out, int jockeyId, int k);
bool fillTrainerRunView(RunView& out, int trainerId, int k);
bool fillOwnerRunView(RunView& out, int ownerId, int k);
// Every "Group" of a title overwritten in place with the first five characters of the word.
void replaceGroupWord(char* title, const char* word);
