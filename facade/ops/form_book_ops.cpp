// The facade's form-book browsing over gFormBook.
#include "facade/ops/form_book_ops.h"

#include <cstring>

#include "facade/formats.h"
#include "model/game/game_state.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/rules/entry_checks.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"

namespace facadeops {
namespace {

// Fills the view from a card for the four card getters. Every refusal comes before the first
// write, so a false answer leaves the caller's view as it was.
bool fill(gc::RaceCardView* view, const gc::runEntry* card, bool fromRunHistory) {
    if (view == nullptr || card == nullptr || !card->race) return false;
    *view = gc::RaceCardView{};
    // A conditions number without a text gives a null pointer here; the call below passes an empty
    // string in its place.
    const char* conditions = formats::raceConditionText(card->race->conditionsNumber);
    gc::fillRaceCardView(*view, *card, *card->race, fromRunHistory, conditions != nullptr ? conditions : "");
    return true;
}

// The search position's card made current, or none.
gc::runEntry* searchCard(int position) { return gFormBook.filteredCard(position); }

// Runner numbers start at 1 and index the race's price arrays directly, without subtracting one.
// The number has to come from a lookup on this same card, as it does in the three callers below.
bool commentOf(gc::runEntry* card, int runner, std::string* line) {
    if (card == nullptr || runner < 1 || line == nullptr) return false;
    gFormBook.runComment(*line, runner, card->race->openingPrice[static_cast<std::size_t>(runner)],
                         card->race->currentPrice[static_cast<std::size_t>(runner)]);
    return true;
}

}  // namespace

const char* formBookDateText() {
    // Year 0 doubles as the sign that the form book has no date to show, so it must stay the
    // starting value here.
    int year = 0;
    int day = 0;
    gFormBook.droppedDate(year, day);
    return year != 0 ? gc::dateText(year, day, false) : nullptr;
}

bool getFormCard(int card, gc::RaceCardView* view, bool fromRunHistory) {
    if (view == nullptr) return false;
    return fill(view, gFormBook.card(card), fromRunHistory);
}

bool getLatestFormCard(gc::RaceCardView* view) { return view != nullptr && fill(view, gFormBook.selectLastCard(), false); }

bool getFormCardAt(gc::RaceCardView* view, int position) {
    // The position is zero-based while the form book counts cards from 1, so position 0 reads card
    // 1.
    return view != nullptr && fill(view, gFormBook.card(position + 1), false);
}

// Turns the 1-based current index into a zero-based position for getFormCardAt. Index 5 gives 4;
// index 1 and index 0 (no current card) both give 0, so the result alone cannot tell them apart.
int currentFormCardIndex() { return gFormBook.currentIndex > 0 ? static_cast<int>(gFormBook.currentIndex) - 1 : 0; }

gc::runEntry* getFormCardFiltered(int position, gc::RaceCardView* view) {
    gc::runEntry* card = searchCard(position);
    if (card == nullptr) return nullptr;
    // The answer of fill is not consulted: a card without a race is still returned, with the view
    // unchanged.
    fill(view, card, false);
    return gFormBook.currentCard();
}

int searchResultCardNumber(int position) {
    if (position < 1 || position > gFormBook.filteredCount()) return 0;
    // The filtered list holds 1-based card numbers, not positions. A number beyond the present
    // card count answers 0, which callers treat as no card.
    const int n = static_cast<int>(gFormBook.filtered[static_cast<std::size_t>(position - 1)]);
    return n <= gFormBook.cardCount() ? n : 0;
}

int formSearchCount() { return gFormBook.filteredCount(); }

int todaysSearchResults() {
    int count = 0;
    // Walks back from the last search position and stops at the first card not dated today. It
    // therefore counts the unbroken run of today's cards at the end of the result: with 10 results
    // of which the last 3 are today's, it answers 3.
    for (int p = gFormBook.filteredCount(); p >= 1; --p) {
        const int n = searchResultCardNumber(p);
        // Reads the card list directly instead of going through searchCard, so counting leaves the
        // form book's current card alone.
        const gc::runEntry* card = n > 0 ? gFormBook.cards[static_cast<std::size_t>(n - 1)].get() : nullptr;
        if (card == nullptr || !card->race || card->race->dayOfYear != gGame.today || card->race->year != gGame.yearNumber)
            break;
        ++count;
    }
    return count;
}

int horsePastPerformances(int horse) {
    // No horse means an empty search result, not the previous one left standing; formSearchCount
    // answers 0 afterwards.
    if (horse <= 0) {
        gFormBook.filtered.clear();
        return 0;
    }
    return gFormBook.searchByHorse(horse, 0, 0, 0, 0, gc::formBook::kAllLayouts);
}

bool getFormCardRunner(int position, int horse, std::string* line) {
    const int runner = horse > 0 ? gFormBook.runnerOfHorse(position, horse) : 0;
    return runner != 0 && commentOf(searchCard(position), runner, line);
}

bool getFormCardRunnerByTrainer(int position, int trainer, std::string* line) {
    gc::runEntry* card = trainer != 0 ? searchCard(position) : nullptr;
    if (card == nullptr) return false;
    // Trainer ids are indexed by runner number from 1, and the loop is held to both the runner
    // count and the length of the list. When a trainer has several runners, the lowest number is
    // the one described.
    for (int i = 1; i <= card->runnerCount && static_cast<std::size_t>(i) < card->trainerId.size(); ++i)
        if (card->trainerId[static_cast<std::size_t>(i)] == trainer) return commentOf(card, i, line);
    return false;
}

bool getFormCardRunnerByName(int position, const char* name, std::string* line) {
    const int runner = name != nullptr ? gFormBook.runnerOfName(position, name) : 0;
    return runner != 0 && commentOf(searchCard(position), runner, line);
}

int searchMemoryEstimate() {
    const int n = gFormBook.filteredCount();
    if (n == 0) return 0;
    // The first result stands for the whole search: if its card has a race file, every result is
    // counted at the larger size.
    const int first = searchResultCardNumber(1);
    const gc::runEntry* card = first > 0 ? gFormBook.cards[static_cast<std::size_t>(first - 1)].get() : nullptr;
    const bool full = card != nullptr && card->hasRaceFile != 0;
    return n * (full ? gc::formBook::kCardBytesWithFile : gc::formBook::kCardBytes);
}

bool trimName(char* text) {
    if (text == nullptr) return false;
    // Trailing spaces go first so that end marks the final text before anything moves. A text of
    // spaces alone shrinks to length 0, and the leading scan then stops at once on the terminator.
    std::size_t end = std::strlen(text);
    while (end > 0 && text[end - 1] == ' ') --end;
    text[end] = '\0';
    std::size_t start = 0;
    while (text[start] == ' ') ++start;
    // Source and target overlap, hence memmove, and the extra byte carries the terminator. For two
    // spaces, "ab" and one space, end is 4 and start is 2, so 3 bytes move.
    if (start > 0) std::memmove(text, text + start, end - start + 1);
    return false;
}

int formBookCapacityClass() {
    // Only the two exact capacities are recognised; any other size reports class 1.
    if (gFormBook.capacity == kLargeFormBook) return 2;
    if (gFormBook.capacity == kExtraLargeFormBook) return 3;
    return 1;
}

}  // namespace facadeops
