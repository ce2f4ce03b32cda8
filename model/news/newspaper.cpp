// gc::newspaper: the item list of both papers and the stable story.
#include "model/news/newspaper.h"

#include <initializer_list>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/stable/stable.h"

gc::newspaper gNews;
gc::newspaper gNewsB;

namespace gc {

namespace {

constexpr int kStableStoryHeadline = 953;   // or the next text, by a coin
constexpr int kStableStoryBody = 955;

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

const newsItem* newspaper::item(int n) const {
    if (n < 1 || n > itemCount()) return nullptr;
    return &items[static_cast<std::size_t>(n - 1)];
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
