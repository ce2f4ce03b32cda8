// The owned horses summary of the wide stable menu and the horse filter that the stable and
// training screens share: a form test on the days since the last flat and jumps runs, with an
// age class and a trip window for the training screen.
#pragma once

#include <array>
#include <cstdint>

#include "screens/stable/training_screen.h"

struct HorseView;
struct TrainerView;

constexpr std::int32_t kOwnedHorsesTable = 1;
// The filter clears the training screen's gallop choice (g_trainGallopSelected) of the horses
// that fail it.
constexpr std::int32_t kYardPlaces = kMaxYardPlaces;

// The age-class and trip tests on view (when given), then the form test on g_horseView.
bool horsePassesFilter(std::int32_t form, const HorseView* view, std::int32_t ageClass, std::int32_t window,
                       std::int32_t target);
// The horses in training that pass; clears the gallop choice of every one that fails.
std::int32_t countFilteredHorses(const TrainerView& trainer, std::int32_t form, std::int32_t ageClass,
                                 std::int32_t window, std::int32_t target);
// The yard place of the n-th horse in training that passes the form test; 0 when fewer pass.
std::int32_t filteredHorseIndex(std::int32_t form, std::int32_t n);
// The rows the summary table shows: every horse in training, or those the stable menu's filter keeps.
std::int32_t ownedHorseRows(const TrainerView& trainer);
// The yard place behind row n of the summary (in yard order, whatever the table's sort).
std::int32_t ownedHorseYardPlace(std::int32_t row);
void drawOwnedHorsesSummary();
