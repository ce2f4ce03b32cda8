// A life card's facts for the screens, which see the card only as a handle.
#include "facade/game_facade.h"
#include "model/news/lifestyle_cards.h"

bool GameFacade::lifeCardFacts(const gc::lifestyleCard* card, LifeCardFacts* out) {
    if (out == nullptr) return false;
    *out = LifeCardFacts{};
    if (card == nullptr) return false;
    out->text = card->text.c_str();
    out->food = card->foodAdd;
    out->drink = card->drinkAdd;
    out->mood = card->happyAdd;
    out->health = card->healthAdd;
    out->cash = card->cashAdd;
    out->hoursLost = card->hoursLost;
    out->good = card->isGood != 0;
    return true;
}
