// The player's notes on table rows: the note field opened over a table, its tooltip, and the
// slot's notes file.
#pragma once

#include <cstdint>
#include <string>

constexpr std::int32_t kNoteField = 9;

// Opens the note field over the edit column (key 38 or the middle button), shows the row's
// note over the tooltip column, and clears the tooltip otherwise.
void updateNoteField(std::int32_t tableId, std::int32_t tooltipColumn, std::int32_t editColumn, std::int32_t noteKey);
// Stores a finished entry of the note field for the remembered row; true when it stored.
bool saveNoteField();
bool noteFieldBusy();
// "<data folder>saves/ext<slot>.sav" of the current slot.
std::string extSavePath();
// Reads the current slot's notes file into the GUI's notes when it exists.
bool loadExtSave();
// Writes the GUI's notes to the current slot's notes file.
bool writeExtSave();
