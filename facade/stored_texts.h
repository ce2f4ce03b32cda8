// The rotating per-line character shift of the stored text files (the model's text files, the
// GUI texts, tips and tutorial pages), for the shell's readers of those files.
#pragma once

#include <cstdint>

#include "model/core/text_stream.h"

constexpr std::uint8_t kTextShiftStart = kLineShiftStart;
constexpr std::uint8_t kTextShiftMax = kLineShiftMax;
