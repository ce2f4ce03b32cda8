// Table cells cut long texts to their column with a trailing "...": how a test reads one back.
#pragma once

#include <string>

namespace testsupport {

// A cell's text is the full text, or its start cut to the column with "...".
inline bool showsText(const std::string& shown, const std::string& full) {
    if (shown == full) return true;
    return shown.size() > 3 && shown.compare(shown.size() - 3, 3, "...") == 0 &&
           full.compare(0, shown.size() - 3, shown, 0, shown.size() - 3) == 0;
}

}  // namespace testsupport
