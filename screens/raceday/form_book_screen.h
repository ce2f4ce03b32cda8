// Screen 25, the form book: horses looked up by the start of their name, and the chosen horse's
// runs in the form book, newest first, each leading to its form card.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_ids.h"

extern std::string g_formQueryText;
extern std::int32_t g_formQueryLength;
extern std::int32_t g_formBookHorse;
extern std::int32_t g_horseFormCount;
extern std::uint8_t g_includeExpired;
// The location choice of the name search: 1 ALL, k > 1 region k - 1.
extern std::int32_t g_formLocation;

void formBookScreenSetup();
ScreenId formBookScreenHandle();
void resetFormBookView();
// True when the name begins with the query, ignoring case; an empty query matches nothing.
bool nameStartsWith(const char* name, const std::string& query);
