// The settings the save-slot and options screens read from their bullets, and the copy of the
// settings block a slot was saved with.
#pragma once

#include <cstdint>

constexpr std::int32_t kBulletFlatOnly = 700;
constexpr std::int32_t kBulletJumpsOnly = 701;
constexpr std::int32_t kBulletBothCodes = 702;
constexpr std::int32_t kBulletEasier = 600;
constexpr std::int32_t kBulletNormal = 601;
constexpr std::int32_t kBulletHarder = 602;
constexpr std::int32_t kBulletFirstRegion = 350;   // + region - 1
constexpr std::int32_t kBulletWeightUnitsBase = 27;  // + weight units

// Regions 1 (UK) and 4 (Ireland) race both codes; the others flat only.
bool regionOffersJumps(std::int32_t region);
// The home region of the general settings, 1 when outside 1..4.
std::int32_t settingsHomeRegion();

// Bullets 28 and 29 give 1 or 2, else 0.
std::int32_t readWeightUnits();
void showWeightUnits(std::int32_t weightUnits);
// Bullet 600 gives 1, 602 gives 3, otherwise 2.
std::int32_t readDifficulty();
// Sets the jumps and flat flags of the general settings from the schedule bullets.
void readRacingCode();
// The schedule bullets are shown and clickable for regions 1 and 4 only.
void showRacingCodeChoice(std::int32_t region);

// Reads "saves/o<slot>.idx" of the current slot over the settings block, keeping the display
// settings of the running program; false when there is no such file.
bool readSlotSettings();
