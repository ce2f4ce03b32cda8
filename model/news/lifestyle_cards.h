// The life-style event cards of the life-simulation mode, gLifestyleCards.
#pragma once

namespace gc {

class lifestyleCards {
public:
    // Resets the life-simulation state and reads the card decks for a new game.
    void loadDecks();
};

}  // namespace gc

extern gc::lifestyleCards gLifestyleCards;
