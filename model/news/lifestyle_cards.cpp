// The life-style event cards.
#include "model/news/lifestyle_cards.h"

gc::lifestyleCards gLifestyleCards;

namespace gc {

void lifestyleCards::loadDecks() {}

}  // namespace gc
