// A life card's facts as the place screens read them, field by field, and the empty answer for
// no card (a deck that gave none).
#include <gtest/gtest.h>

#include <string>

#include "facade/game_facade.h"
#include "model/news/lifestyle_cards.h"

namespace {

TEST(LifeCardFacts, EveryChangeIsHandedOverAndNoCardGivesNothing) {
    gc::lifestyleCard card;
    card.text = "You find a fiver in the sand.";
    card.foodAdd = -3;
    card.drinkAdd = 7;
    card.happyAdd = 11;
    card.healthAdd = -13;
    card.cashAdd = 500;
    card.hoursLost = 2;
    card.isGood = 1;
    LifeCardFacts f;
    ASSERT_TRUE(GameFacade::lifeCardFacts(&card, &f));
    EXPECT_EQ(std::string(f.text), card.text);
    EXPECT_EQ(f.text, card.text.c_str()) << "the deck's own text, not a copy that could dangle";
    EXPECT_EQ(f.food, -3);
    EXPECT_EQ(f.drink, 7);
    EXPECT_EQ(f.mood, 11);
    EXPECT_EQ(f.health, -13);
    EXPECT_EQ(f.cash, 500);
    EXPECT_EQ(f.hoursLost, 2);
    EXPECT_TRUE(f.good);

    // No card: false, and what an earlier card left is cleared.
    EXPECT_FALSE(GameFacade::lifeCardFacts(nullptr, &f));
    EXPECT_STREQ(f.text, "");
    EXPECT_EQ(f.drink, 0);
    EXPECT_EQ(f.cash, 0);
    EXPECT_FALSE(f.good);
    EXPECT_FALSE(GameFacade::lifeCardFacts(&card, nullptr));
}

}  // namespace
