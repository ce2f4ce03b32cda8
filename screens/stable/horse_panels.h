// Panels the horse screens share: the head lad's health report, the condition panel (the
// condition bars of the player's horse, or the buttons to follow another trainer's) and the
// horse stats panel of the hidden qualities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HorseView;

constexpr std::int32_t kHorseFollowButton = 332, kHorseFollowQuietlyButton = 343, kHorseUnfollowButton = 333;
constexpr std::int32_t kHorseStatsHelpButton = 79;
constexpr std::int32_t kDiagnosisBullet = 15;

// The bars the last condition or stats panel drew, top to bottom or left to right: its label
// and percentage.
struct ShownBar {
    std::string label;
    std::int32_t percent = 0;
};
extern std::vector<ShownBar> g_conditionBarsShown;
extern std::vector<ShownBar> g_statBarsShown;

// The head lad's report on a player's horse with symptoms or an injury; empty otherwise.
std::string horseHealthReportText(const HorseView& h);

// The vet's diagnosis is offered for a player's horse whose symptoms are not yet diagnosed.
bool diagnosisOffered(const HorseView& h);
// The "Buy diagnosis." bullet at (x, y).
void addDiagnosisBullet(std::int32_t x, std::int32_t y);
// The current player pays the vet to diagnose the horse; tells the player how it went and resets
// the bullet. True when the vet found what ails it.
bool buyDiagnosis(std::int32_t horseId);

// At (x, y), 0 for the defaults (10, 120); noHelpButton leaves out the stats help button.
void drawHorseConditionPanel(const HorseView& h, std::int32_t x, std::int32_t y, bool noHelpButton);
// The panel's width with the help texts (most of the screen) or without (400).
std::int32_t horseStatsPanelWidth(bool withHelp);
void drawHorseStatsPanel(const HorseView& h, std::int32_t x, std::int32_t y, bool withHelp);
