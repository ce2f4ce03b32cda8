// gc::newspaper: the item list of both papers, the daily purge, the preview index, the saved
// section and the stable story.
#include "model/news/newspaper.h"

#include <initializer_list>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/rules/loc_text.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

gc::newspaper gNews;
gc::newspaper gNewsB;

namespace gc {

namespace {

constexpr int kStableStoryHeadline = 953;   // or the next text, by a coin
constexpr int kStableStoryBody = 955;
// The longest text a saved section may hold (the body buffer's size with its terminator).
constexpr int kSavedTextMax = 4096;

std::optional<std::string> copyOf(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

// The model text with each "%s" replaced by the next of the values in turn; nothing else of
// the text is read as a format, so a text can never make the formatting read past its values.
std::string fillText(const char* pattern, std::initializer_list<const char*> values) {
    std::string out;
    auto next = values.begin();
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next != values.end()) {
                if (*next != nullptr) out += *next;
                ++next;
            }
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

namespace {

unsigned storySeed(int kind) {
    constexpr unsigned kDaysAYear = 400u;
    constexpr unsigned kDateMix = 2654435761u;
    constexpr unsigned kLengthMix = 40503u;
    constexpr unsigned kKindMix = 977u;
    const unsigned date = static_cast<unsigned>(gGame.yearNumber) * kDaysAYear + static_cast<unsigned>(gGame.today);
    return date * kDateMix ^ (static_cast<unsigned>(gNews.itemCount()) * kLengthMix + static_cast<unsigned>(kind) * kKindMix);
}

}  // namespace

storyDraws::storyDraws(int kind) : stream_(storySeed(kind)) {}

void newspaper::addItem(const char* headline, const char* body, int kind, int subject, int valueA,
                        int valueB, int valueC, bool nextDay, int lifetime, const char* extraA,
                        const char* extraB) {
    newsItem item;
    item.date = gGame.today + (nextDay ? 1 : 0);
    item.lifetime = lifetime;
    item.headline = copyOf(headline);
    item.body = copyOf(body);
    item.extraA = copyOf(extraA);
    item.extraB = copyOf(extraB);
    item.subject = subject;
    item.kind = kind;
    item.valueA = valueA;
    item.valueB = valueB;
    item.valueC = valueC;
    items.push_back(std::move(item));
}

void newspaper::removeItem(int n) {
    if (n < 1 || n > itemCount()) return;
    items.erase(items.begin() + (n - 1));
}

void newspaper::freeTexts(int n) {
    if (n < 1 || n > itemCount()) return;
    newsItem& it = items[static_cast<std::size_t>(n - 1)];
    it.headline.reset();
    it.body.reset();
    it.extraA.reset();
    it.extraB.reset();
}

void newspaper::purgeExpired() {
    // The counter moves on after a removal too, so the item that slides into the gap waits
    // for the next day's purge.
    std::size_t at = 0;
    while (at < items.size()) {
        const newsItem& it = items[at];
        // Dates are days of the year: an item from before the new year is dated after today
        // (one dated tomorrow is a day ahead). Counted plainly, an item of the year's last days
        // never expired and every year left more of them in the paper and the saved game.
        int age = gGame.today - it.date;
        if (age < -1) age += kDaysInYear;
        const bool expired = age >= it.lifetime;
        const std::size_t looked = at++;
        if (expired) items.erase(items.begin() + static_cast<std::ptrdiff_t>(looked));
    }
}

bool newspaper::hasItemDated(int day) const {
    for (const newsItem& it : items)
        if (it.date == day) return true;
    return false;
}

const newsItem* newspaper::item(int n) const {
    if (n < 1 || n > itemCount()) return nullptr;
    return &items[static_cast<std::size_t>(n - 1)];
}

const newsItem* newspaper::item(int n, bool throughIndex) const {
    if (!throughIndex) return item(n);
    if (n < 1 || n > previewCount()) return nullptr;
    return item(previewIndex[static_cast<std::size_t>(n - 1)]);
}

int newspaper::buildPreviewIndex() {
    previewIndex.clear();
    for (int n = 1; n <= itemCount(); ++n)
        if (items[static_cast<std::size_t>(n - 1)].kind == kNewsMeetingPreview) previewIndex.push_back(n);
    return previewCount();
}

const char* newspaper::tipParagraph(int n, bool throughIndex) const {
    const newsItem* it = item(n, throughIndex);
    return it != nullptr && it->extraB ? it->extraB->c_str() : nullptr;
}

const char* newspaper::tipLine(int n, bool throughIndex) const {
    const newsItem* it = item(n, throughIndex);
    return it != nullptr && it->extraA ? it->extraA->c_str() : nullptr;
}

void newspaper::raceFavourites(const gc::race& r, int& first, int& second, int& step) {
    first = 0;
    second = 0;
    step = 0;
    for (int i = 1; i <= r.runners; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (at >= r.favourite.size() || r.favourite[at] == 0) continue;
        if (first == 0) first = i;
        else second = i;
        step = at < r.currentPrice.size() ? r.currentPrice[at] : 0;
    }
}

void newspaper::save(binaryWriter& out) const {
    out.i32(static_cast<int32_t>(items.size()));
    for (const newsItem& it : items) {
        out.i32(it.date);
        out.i32(it.lifetime);
        out.zeros(4 * 4);   // the four text slots mean nothing in the file
        out.i32(it.subject);
        out.i32(it.kind);
        out.i32(it.valueA);
        out.i32(it.valueB);
        out.i32(it.valueC);
        out.text(it.headline);
        out.text(it.body);
        out.text(it.extraB);
        out.text(it.extraA);
    }
}

bool newspaper::load(binaryReader& in) {
    const int32_t count = in.count(kNewsItemBytes + 4 * 4, "bad news item count");
    std::vector<newsItem> loaded;
    for (int32_t n = 0; n < count && in.ok(); ++n) {
        newsItem it;
        it.date = in.i32();
        it.lifetime = in.i32();
        in.skip(4 * 4);
        it.subject = in.i32();
        it.kind = in.i32();
        it.valueA = in.i32();
        it.valueB = in.i32();
        it.valueC = in.i32();
        it.headline = in.text(kSavedTextMax);
        it.body = in.text(kSavedTextMax);
        it.extraB = in.text(kSavedTextMax);
        it.extraA = in.text(kSavedTextMax);
        loaded.push_back(std::move(it));
    }
    if (!in.ok()) return false;
    clearAll();
    items = std::move(loaded);
    return true;
}

bool newspaper::writeTrainerStableStory(const gc::trainer* t, const gc::stable& s) {
    if (t == nullptr) return false;
    const char* trainerName = t->nameOrNull() != nullptr ? t->nameOrNull() : "";
    const std::string headline = fillText(loc_text(kStableStoryHeadline + randInt(2)), {trainerName});
    const std::string body = fillText(loc_text(kStableStoryBody), {trainerName, s.name});
    addItem(headline.c_str(), body.c_str(), kStableStoryKind, t->id, gGame.today, 0, 0, false,
            kRacingStoryDays, nullptr, nullptr);
    return true;
}

}  // namespace gc
