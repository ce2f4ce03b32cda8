// Texts the screens share: the jockey's claim and retainer lines, count words, and the list of
// text-and-value pairs of the race-day screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JockeyView;
namespace gc {
struct RaceCardView;
}

// The name with its claim in the code ("%s(%i)") and any overweight ("+%ilb", or "+%i<unit>").
std::string jockeyClaimText(const JockeyView& jockey, std::int32_t overweight, std::int32_t code);
// The first name cut to its initial, as racing's cards print a name short of room: "C. Murphy".
// A single word is left whole.
std::string initialledName(const std::string& name);
// "<attached text> <trainer>", "Retained by <trainer>" or "".
std::string retainerText(const JockeyView& jockey, std::int32_t code);
// A past run's place on a form line: "%i/%i (%s)" of its position, the runners and its distance
// beaten (the total behind the winner, which the run comment speaks of), or "%i/%i" for the
// winner and a runner that did not finish; runner 0 is not on the card.
std::string formRunPlaceText(const gc::RaceCardView& card, std::int32_t runner);
// GUI text 719 for 0, 720 for 1, else the number with the suffix.
std::string countText(std::int32_t n, const char* suffix);

// Pairs of a text and a value, read from the front.
class TextValueList {
public:
    void clear() {
        entries_.clear();
        readPosition_ = 0;
    }
    // An entry without a text is kept with an empty one.
    void append(const char* text, std::int32_t value) { entries_.push_back({text ? text : "", value}); }
    // The first pair, or none when the list is empty.
    const char* first(std::int32_t& value);
    // The pair after the last one read, or none at the end.
    const char* next(std::int32_t& value);
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        std::int32_t value;
    };
    const char* at(std::size_t i, std::int32_t& value);
    std::vector<Entry> entries_;
    std::size_t readPosition_ = 0;
};
