// The cells the screens' tables share: silks, country flags, ownership and selection marks,
// person badges and rating texts.
#pragma once

#include <cstdint>

struct HorseView;
struct TrainerView;
struct JockeyView;

constexpr std::int32_t kOwnershipIcon = 210;        // + 0, 1, 2 by the ownership kind
constexpr std::int32_t kSelectedIcon = 230;
constexpr std::int32_t kTopOwnershipIcon = 231;     // + 0, 1, 2 on the top item
constexpr std::int32_t kCountryFlagBase = 279;
constexpr std::int32_t kSilksBadgeBase = 324;
constexpr std::int32_t kStarIcon = 384;
constexpr std::int32_t kPlayerBadgeBase = 979;

// What the icon cells show of a horse.
struct HorseMarks {
    std::int32_t id = 0;
    bool ownership[3] = {false, false, false};   // the first set one wins
    bool starred = false;
    std::int32_t country = 0;
};

// Whether the tables show handicap ratings beside the official ones.
extern bool g_handicapDisplay;

void putSilksCell(std::int32_t row, std::int32_t column, std::int32_t pattern, std::int32_t colours);
// No flag when both the game's home country and the given home equal the country.
void putCountryFlagCell(std::int32_t row, std::int32_t column, std::int32_t country, std::int32_t home);
// A flag unless the country is 0.
void putFlagIconCell(std::int32_t row, std::int32_t column, std::int32_t country);
void putOwnershipIcon(std::int32_t row, std::int32_t column, bool topCheck, const HorseMarks& horse, bool plain);
// Star, ownership icon and, when asked, the country flag.
void putHorseIconsCell(std::int32_t row, std::int32_t column, bool flagCell, const HorseMarks& horse, std::int32_t home);
// The runner's silks badge (when the badges are on), ownership icon, country flag and star.
void putRunnerBadgeIconsCell(std::int32_t row, std::int32_t column, std::int32_t jockeyColour, bool silksBadges,
                             const HorseMarks& runner, std::int32_t home);
void putSelectedMark(std::int32_t row, std::int32_t column, const JockeyView& jockey, std::int32_t code);
void putOwnerSelectionImage(std::int32_t row, std::int32_t column, std::int32_t ownerId);
// raceSource: where the shown race comes from (0 a game race); badges only for game races.
void putPersonIconsCell(std::int32_t row, std::int32_t column, const TrainerView& trainer, std::int32_t raceSource);
void putRatingCell(std::int32_t row, std::int32_t column, const HorseView& horse);
void putDualRatingCell(std::int32_t row, std::int32_t column, const HorseView& horse);
