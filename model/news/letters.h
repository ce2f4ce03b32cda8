// Helpers of the letter writers (model/news/letters.cpp) that other mail code shares.
#pragma once

#include <string>

namespace gc {

class horse;

// The date text of a day of the current year as the letters give it (weekday, day, month and
// year; a day past the year's end falls in the next year).
std::string letterDateText(int day);
// The finishing position of the horse's last run: 0 when that run has no placing, -1 when the
// horse has no result at all.
int lastFinishPosition(const gc::horse& h);

}  // namespace gc
