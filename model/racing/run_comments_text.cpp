// The in-running comment of a runner: its comment codes' phrases joined into sentences, with
// the opening price when the market moved.
#include <cstdio>
#include <string>

#include "model/betting/bookmaker.h"
#include "model/racing/run_history.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

bool endsWithSpace(const std::string& text) { return !text.empty() && text.back() == ' '; }

// Collapses ".." and ". ." to "." until neither is left.
void cleanStops(std::string& text) {
    for (bool changed = true; changed;) {
        changed = false;
        if (std::size_t at = text.find(".."); at != std::string::npos) {
            text.erase(at, 1);
            changed = true;
        }
        if (std::size_t at = text.find(". ."); at != std::string::npos) {
            text.erase(at, 2);
            changed = true;
        }
    }
}

}  // namespace

void runHistory::runComment(std::string& out, const int32_t* codes, int openingStep, int startingStep) {
    out.clear();
    bool anyPhrase = false;
    for (int k = 0; codes != nullptr && k < runEntry::kCommentCodes && codes[k] != 0; ++k) {
        const char* phrase = gRules.runCommentText(codes[k]);
        const std::string next = phrase != nullptr ? phrase : "";
        if (!out.empty() && !endsWithSpace(out) && (next.empty() || next.front() != ' ')) out += ". ";
        out += next;
        anyPhrase = true;
    }
    // A runner without comment codes has no comment.
    if (anyPhrase) out += ". ";
    cleanStops(out);
    if (openingStep != 0 && startingStep != 0 && openingStep != startingStep) {
        const char* price = bookmaker::priceText(openingStep, false, 0);
        out += " (opened ";
        out += price != nullptr ? price : "";
        out += "). ";
    }
}

}  // namespace gc
