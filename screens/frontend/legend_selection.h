// Which legends a new game includes, chosen by racing code and region (0: every region). Each
// routine sets the included flag of every legend, so one that does not qualify is switched off.
#pragma once

#include <cstdint>

void includeLegendsAll(std::int32_t region);
// Flat legends; a region picks those that ran most in it.
void includeLegendsFlat(std::int32_t region);
void includeLegendsJumps(std::int32_t region);
