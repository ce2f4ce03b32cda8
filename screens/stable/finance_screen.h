// Screen 18, "Finance and transactions": the current player's cash and stable value over the
// years, the stable's running costs, the recent transactions and the bank loan.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

// The loan amount asked for, 0 none.
extern std::int32_t g_loanRequest;
// Points of the chart: history records + 1 (today), 0 when no chart is drawn.
extern std::int32_t g_financePoints;

void resetFinanceView();
// The cash and stable value chart at (x, y); false when the values vary too little to draw.
bool drawFinanceChart(std::int32_t x, std::int32_t y, bool framed);
void financeScreenSetup();
ScreenId financeScreenHandle();
