// A past run's place on the newspaper's form lines: the distance beaten is the total behind the
// winner, as the run comment beside it reads, never the margin to the horse just in front.
#include <gtest/gtest.h>

#include <string>

#include "model/rules/entry_checks.h"
#include "screens/common/screen_texts.h"

namespace {

TEST(FormRunPlace, TheDistanceBeatenIsTheTotalBehindTheWinner) {
    gc::RaceCardView card;
    card.runners = 8;
    const struct {
        int runner, position;
        const char* margin;   // to the runner in front
        const char* beaten;   // behind the winner
        const char* shown;
    } runs[] = {
        {1, 1, "", "3 lengths", "1/8"},                  // the winner: its winning margin is no distance beaten
        {2, 2, "3 lengths", "3 lengths", "2/8 (3 lengths)"},
        {3, 8, "Head", "12 lengths", "8/8 (12 lengths)"},
        {4, 5, "", "", "5/8"},                           // did not finish
    };
    for (const auto& r : runs) {
        card.position[static_cast<std::size_t>(r.runner)] = r.position;
        card.marginText[static_cast<std::size_t>(r.runner)] = r.margin;
        card.marginValue[static_cast<std::size_t>(r.runner)] = r.beaten;
    }
    for (const auto& r : runs) EXPECT_EQ(formRunPlaceText(card, r.runner), r.shown) << r.runner;
    EXPECT_EQ(formRunPlaceText(card, 0), "0/8") << "a horse not found on the card";
}

}  // namespace
