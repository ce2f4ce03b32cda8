// The model text table: the numbered, localised texts of the racing model for the home region.
#pragma once

namespace gc {

// Slots 0..1320; a file with more lines than that keeps only the first 1321.
constexpr int kModelTextSlots = 1321;
constexpr const char* kMissingModelText = "ERROR: Missing loc_text item!";

}  // namespace gc

// Text number n, owned by the table and valid until it is cleared. A number outside the table or
// a slot that holds nothing gives "ERROR: Missing loc_text item!".
const char* loc_text(int n);
// Appends a line as the next numbered text (a null line counts as empty). False once the table
// is full; the file reader stops at the first false.
bool addModelText(const char* line);
// Frees every text and starts numbering from 0 again.
void clearModelTexts();
