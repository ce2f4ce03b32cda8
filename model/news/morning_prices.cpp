// The morning prices of the paper's cards and of the meeting preview's tip.
#include "model/news/morning_prices.h"

#include <initializer_list>
#include <span>

#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/racing/race.h"

namespace gc {

namespace {

// The seed of a race's forecast: the same race and field give the same forecast every time it is
// read.
unsigned forecastSeed(const race& r, int courseId, int raceNumber) {
    unsigned seed = 2166136261u;
    const auto mix = [&seed](int v) {
        seed ^= static_cast<unsigned>(v);
        seed *= 16777619u;
    };
    for (int v : {r.year, r.dayOfYear, courseId, raceNumber, r.runners}) mix(v);
    for (int i = 1; i <= r.runners; ++i) mix(r.runnerId(i));
    return seed;
}

// A race whose stalls are not drawn yet: its copy is priced as if the draw favoured no one.
bool drawUnknown(const race& r) {
    for (int i = 1; i <= r.runners && static_cast<std::size_t>(i) < r.draw.size(); ++i)
        if (r.draw[static_cast<std::size_t>(i)] == 0 || r.draw[static_cast<std::size_t>(i)] > r.runners) return true;
    return false;
}

std::unique_ptr<race> pricedCopy(const race& source, const racecourse* layout, int windowDay, int courseId, int raceNumber) {
    if (layout == nullptr || !gGame.bookmaker) return nullptr;
    // Everything the pricing draws or sets stays inside: its stream, its bookmaker and its copy.
    const privateRandomStream stream(forecastSeed(source, courseId, raceNumber));
    auto copy = std::make_unique<race>();
    copy->copyHeaderFrom(source);
    copy->copyFrom(source, true, false);
    if (drawUnknown(*copy)) copy->drawBiasStrength = 0;
    bookmaker book;
    book.margin = gGame.bookmaker->margin;
    book.bookAdjustment = gGame.bookmaker->bookAdjustment;
    book.ladderValue = gGame.bookmaker->ladderValue;
    book.makeBook(*copy, layout, windowDay, nullptr, false);
    return copy;
}

}  // namespace

std::vector<std::uint8_t> morningSteps(const race& source, const racecourse* layout, int windowDay, int courseId,
                                       int raceNumber) {
    const std::unique_ptr<race> copy = pricedCopy(source, layout, windowDay, courseId, raceNumber);
    return copy != nullptr ? copy->currentPrice : std::vector<std::uint8_t>{};
}

std::unique_ptr<race> morningPricedCopy(const race& source, const racecourse* layout, int windowDay, int courseId,
                                        int raceNumber) {
    std::unique_ptr<race> copy = pricedCopy(source, layout, windowDay, courseId, raceNumber);
    if (copy == nullptr) return nullptr;
    const int n = std::min<int>(copy->runners, static_cast<int>(copy->currentPrice.size()) - 1);
    const std::span<const std::uint8_t> prices(copy->currentPrice.data(), copy->currentPrice.size());
    for (int i = 1; i <= n && static_cast<std::size_t>(i) < copy->favourite.size(); ++i)
        copy->favourite[static_cast<std::size_t>(i)] = bookmaker::favouriteKind(prices, i, n) != 0 ? 1 : 0;
    return copy;
}

}  // namespace gc
