// Form-book queries by race key (the archive of feature-race cards), name searches, the horse
// database's own run histories and the rebuild of the current card.
#include <cstdio>
#include <cstring>
#include <string>

#include "facade/formats.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/racing/form_book.h"
#include "model/rules/entry_checks.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

constexpr const char* kRepeatSearch = "*";
constexpr int kNeverRun = -1;

bool fillCard(gc::RaceCardView* view, const gc::runEntry* card, bool fromRunHistory) {
    if (view == nullptr || card == nullptr || !card->race) return false;
    *view = gc::RaceCardView{};
    const char* conditions = formats::raceConditionText(card->race->conditionsNumber);
    gc::fillRaceCardView(*view, *card, *card->race, fromRunHistory, conditions != nullptr ? conditions : "");
    return true;
}

int percentOf(int whole, int part) {
    return whole != 0 ? static_cast<int>(100.0f / static_cast<float>(whole) * static_cast<float>(part)) : 0;
}

}  // namespace

bool GameFacade::findFormCard(gc::RaceCardView* view, int year, int raceKey, std::uint8_t* cardFlag) {
    if (view == nullptr) return false;
    bool hasRaceFile = false;
    const gc::runEntry* card = gFormBook.findFeatureCardByYear(year, raceKey, &hasRaceFile);
    if (!fillCard(view, card, false)) return false;
    if (cardFlag != nullptr) *cardFlag = hasRaceFile ? 1 : 0;
    return true;
}

bool GameFacade::findFormCardByKey(gc::RaceCardView* view, int raceKey, int n, std::uint8_t* cardFlag) {
    if (view == nullptr || n < 1) return false;
    if (!fillCard(view, gFormBook.nthLatestFeatureCard(raceKey, n), false)) return false;
    if (cardFlag != nullptr) *cardFlag = 1;
    return true;
}

const char* GameFacade::strikeRateText(int raceKey, int* runs) {
    static char text[64];
    int runnings = 0;
    int wins = 0;
    gFormBook.featureFavouriteRecord(raceKey, runnings, wins);
    if (runs != nullptr) *runs = runnings;
    std::snprintf(text, sizeof text, "%i/%i (%i%%)", wins, runnings, percentOf(runnings, wins));
    return text;
}

bool GameFacade::trainerKeyCounts(int trainerId, int raceKey, int* count, int* n) {
    int wins = 0;
    int runners = 0;
    const bool any = gFormBook.featureTrainerRecord(trainerId, raceKey, wins, runners);
    if (count != nullptr) *count = wins;
    if (n != nullptr) *n = runners;
    return any;
}

bool GameFacade::getHorseDatabaseFormCard(int entry, int run, gc::RaceCardView* view, std::uint8_t* hasNote,
                                          int family) {
    if (view == nullptr || entry < 1 || entry > gHorseDatabase.entryCount()) return false;
    const gc::horse* h = gHorseDatabase.entryHorse(entry);
    if (h == nullptr || !h->runHistory) return false;
    std::string note;
    const gc::runEntry* card = h->runHistory->entryOf(run, family, note);
    if (!fillCard(view, card, true)) return false;
    if (hasNote != nullptr) *hasNote = note.empty() ? 0 : 1;
    return true;
}

// The model's name search has no legend pre-selection and no include switch: both are taken
// and not used.
int GameFacade::searchFormBook(const char* name, bool pairFlag, int raceTypeFilter, int placingFilter,
                               int distance, bool prefixFlag, int /*includeFlag*/, int layoutFamily,
                               int /*legend*/) {
    if (name != nullptr && std::strcmp(name, kRepeatSearch) == 0) return gFormBook.filteredCount();
    return gFormBook.searchByName(name, pairFlag, raceTypeFilter, placingFilter, distance, prefixFlag, layoutFamily);
}

// The search goes by the horse's name; the model's search has no trainer filter, so the trainer
// view only has to be there or not.
int GameFacade::searchFormBookForHorse(const HorseView* horse, const TrainerView* /*trainer*/, int raceTypeFilter,
                                       int placingFilter, int distance, int layoutFamily) {
    if (horse == nullptr) return 0;
    if (horse->lastRunDay[0] == kNeverRun && horse->lastRunDay[1] == kNeverRun) return 0;
    return searchFormBook(horse->name, false, raceTypeFilter, placingFilter, distance, false, 0, layoutFamily, 0);
}

// Reads the current card's race file again; the jockey career reads its last-race variant.
bool GameFacade::rebuildFormCard() { return gFormBook.loadCurrentRaceFile(); }

// The trainers keep no race-record list in this model, so no card has a record: the card and
// the trainer are checked and the answer is none.
int GameFacade::findTrainerEntry(int card, int trainerId, int /*key*/) {
    if (card < 1 || card > gFormBook.cardCount() || gWorld.trainer(trainerId) == nullptr) return 0;
    return 0;
}
