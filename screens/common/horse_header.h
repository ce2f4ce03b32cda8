// The horse header panel that the horse screens share: portrait, name and the horse's line.
#pragma once

#include <cstdint>

constexpr std::int32_t kButtonHorseRaceTable = 100;

// Draws the panel of the horse at (x, y) with its race-table button; false for no such horse.
bool drawHorseHeaderPanel(std::int32_t horseId, std::int32_t x, std::int32_t y, std::int32_t width);
