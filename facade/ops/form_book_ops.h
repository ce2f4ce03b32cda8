// The facade's form-book browsing: cards by number, the newest card, the search result and
// its runners, past performances, and the settings screen's capacity class.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::formBookDateText, GameFacade::getFormCard, getLatestFormCard, getFormCardAt, currentFormCardIndex,
//   getFormCardFiltered, searchResultCardNumber, formSearchCount, todaysSearchResults,
//   horsePastPerformances, getFormCardRunner, getFormCardRunnerByTrainer,
//   getFormCardRunnerByName, searchMemoryEstimate, trimName, formBookCapacityClass.
// Card numbers and search positions are 1-based; getFormCardAt takes a zero-based position.
#pragma once

#include <string>

namespace gc {
struct RaceCardView;
class runEntry;
}

namespace facadeops {

// Capacities the settings screen offers beyond the standard one.
constexpr int kLargeFormBook = 30000;
constexpr int kExtraLargeFormBook = 50000;

// The date text of the date the form book keeps (its oldest dropped card's); none for year 0.
const char* formBookDateText();
// Each fills the view from the card it makes current; false (view untouched) without one.
bool getFormCard(int card, gc::RaceCardView* view, bool fromRunHistory);
bool getLatestFormCard(gc::RaceCardView* view);
bool getFormCardAt(gc::RaceCardView* view, int position);
int currentFormCardIndex();
// The card at search position p fills the view; the form book's current card, none outside.
gc::runEntry* getFormCardFiltered(int position, gc::RaceCardView* view);
int searchResultCardNumber(int position);
int formSearchCount();
int todaysSearchResults();
// The search result becomes the cards the horse ran on; answers their number.
int horsePastPerformances(int horse);
// The in-running comment of a runner of the card at search position p.
bool getFormCardRunner(int position, int horse, std::string* line);
bool getFormCardRunnerByTrainer(int position, int trainer, std::string* line);
bool getFormCardRunnerByName(int position, const char* name, std::string* line);
int searchMemoryEstimate();
// Trailing, then leading spaces removed in place; always false.
bool trimName(char* text);
int formBookCapacityClass();

}  // namespace facadeops
