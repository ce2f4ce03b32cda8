// The refusal text that the model's and the facade's commands answer for a parameter out of range.
#pragma once

namespace gc {

inline constexpr const char* kParamError = "#GENERAL PARAM ERROR";

}  // namespace gc
