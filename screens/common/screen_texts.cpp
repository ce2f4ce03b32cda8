// The jockey claim and retainer lines, count words and the text-and-value list.
#include "screens/common/screen_texts.h"

#include <cstdio>

#include "app/game_flow.h"
#include "facade/door/texts.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/screen_header.h"

// Turns jockey, count and race card values into short display texts, and walks the text-and-value
// list. The jockey functions take a racing code of 0 or 1 as an index into the claim allowances;
// any other code counts as no claim. A claim of 5 with 2 overweight reads "Name(5) +2lb", and a
// zero part is left out.
std::string jockeyClaimText(const JockeyView& jockey, std::int32_t overweight, std::int32_t code) {
    const std::string name = jockey.name ? jockey.name : "";
    const std::int32_t claim = code >= 0 && code <= 1 ? jockey.claimAllowance[code] : 0;
    char text[160];
    if (claim != 0 && overweight != 0) std::snprintf(text, sizeof text, "%s(%i) +%ilb", name.c_str(), claim, overweight);
    else if (claim != 0) std::snprintf(text, sizeof text, "%s(%i)", name.c_str(), claim);
    else if (overweight != 0) std::snprintf(text, sizeof text, "%s +%i%s", name.c_str(), overweight, guiTextOr(714, "lb"));
    else return name;
    return text;
}

std::string initialledName(const std::string& name) {
    const std::size_t gap = name.find(' ');
    // "Ab Cd Ef" becomes "A. Cd Ef". A name without a space, with a leading one, or with nothing
    // after its first space comes back whole.
    if (gap == 0 || gap == std::string::npos || gap + 1 >= name.size()) return name;
    return name.substr(0, 1) + ". " + name.substr(gap + 1);
}

std::string retainerText(const JockeyView& jockey, std::int32_t code) {
    const std::int32_t claim = code >= 0 && code <= 1 ? jockey.claimAllowance[code] : 0;
    // Attachment goes before a retainer: a jockey with both shows only the attachment.
    if (jockey.attachedTrainerId != 0)
        return std::string((claim != 0 ? guiTextOr(578, "Claims riding for") : guiTextOr(715, "Rides for"))) + " " + GameFacade::trainerName(jockey.attachedTrainerId);
    if (jockey.retainingTrainerId != 0) return std::string("Retained by ") + GameFacade::trainerName(jockey.retainingTrainerId);
    return "";
}

std::string countText(std::int32_t n, const char* suffix) {
    if (n == 0) return guiTextOr(719, "None");
    if (n == 1) return guiTextOr(720, "One");
    return std::to_string(n) + (suffix ? suffix : "");
}

const char* TextValueList::at(std::size_t i, std::int32_t& value) {
    // Past the end, value and the read position stay unchanged, so next keeps answering null until
    // first starts over. A hit moves the position one beyond the entry.
    if (i >= entries_.size()) return nullptr;
    readPosition_ = i + 1;
    value = entries_[i].value;
    return entries_[i].text.c_str();
}

const char* TextValueList::first(std::int32_t& value) { return at(0, value); }

const char* TextValueList::next(std::int32_t& value) { return at(readPosition_, value); }

std::string formRunPlaceText(const gc::RaceCardView& card, std::int32_t runner) {
    // Runner 0 and numbers from kEntries up are off the card; they read as place 0, for example
    // "0/12".
    const bool onCard = runner > 0 && runner < gc::RaceCardView::kEntries;
    const std::size_t at = onCard ? static_cast<std::size_t>(runner) : 0;
    const std::int32_t place = onCard ? card.position[at] : 0;
    char text[160];
    // The margin to the runner in front is empty for the winner and a runner that did not finish.
    if (onCard && !card.marginText[at].empty() && !card.marginValue[at].empty())
        std::snprintf(text, sizeof text, "%i/%i (%s)", place, card.runners, card.marginValue[at].c_str());
    else
        std::snprintf(text, sizeof text, "%i/%i", place, card.runners);
    return text;
}
