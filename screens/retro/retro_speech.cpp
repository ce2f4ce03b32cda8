// The retro screens' spoken hints, kept until a commentator speaks them.
#include "screens/retro/retro_pages.h"

namespace {
std::string& lastSaid() {
    static std::string text;
    return text;
}
}  // namespace

void retroSay(const char* text) { lastSaid() = text ? text : ""; }
const std::string& lastRetroSaid() { return lastSaid(); }
