// What a screen leaves for the form card screen (33) before opening it: the horse name to look up
// or a form card number, the card mode, and no person selected.
#pragma once

#include <cstdint>
#include <string>

// The horse name the form card screen looks up; empty for none ("*" for every card).
extern std::string g_formSearchName;

// Offsets of the request fields in the general settings.
namespace formcardsettings {
constexpr std::size_t kFormCardNumber = 268;   // int32
constexpr std::size_t kFormCardMode = 272;     // byte
constexpr std::size_t kSelectedPersonId = 284; // int32
}  // namespace formcardsettings

// A request for the cards of a horse by name or for one card by number (no name); mode 0, no
// person. A card number below 0 keeps the one set; a card number also goes to the hand-over.
void requestFormCard(const char* horseName, std::int32_t cardNumber);
std::int32_t requestedFormCard();
std::int32_t requestedFormCardMode();
