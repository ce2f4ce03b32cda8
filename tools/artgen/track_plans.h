// The racecourses' plans over the course facts panel (see track_plans.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeTrackPlans(const std::filesystem::path& out, const std::filesystem::path& dbSource);

}  // namespace artgen
