// Table 2 of the stable menu: the whole field of today's selected meeting, a header row per race
// and a row per runner. Each row's horse and jockey are kept for the handler (0 on header rows).
#pragma once

#include <cstdint>
#include <vector>

constexpr std::int32_t kMeetingFieldTable = 2;
// Columns a click acts on.
constexpr std::int32_t kFieldFormColumn = 2, kFieldHorseColumn = 4, kFieldTrainerColumn = 5, kFieldJockeyColumn = 8;

// The row's horse and jockey of the last field drawn (row n at index n - 1).
std::int32_t fieldRowHorse(std::int32_t row);
std::int32_t fieldRowJockey(std::int32_t row);
// The number of table rows the meeting's field takes: each race's runners plus its header row.
std::int32_t meetingFieldRows(std::int32_t meeting);

// Builds, fills and draws table 2 for g_raceDayMeeting at y top; caption null gives the
// default one. The visible height is the screen height less heightReserve.
void drawMeetingField(std::int32_t top, std::int32_t heightReserve, const char* caption, std::int32_t columns,
                      std::int32_t left, bool keepHeight);
