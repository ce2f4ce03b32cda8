// The vehicles offered on the stable upgrades page, seen from the side: the trailer, the van and
// the transporter, small enough to stand beside a line of the list.
#pragma once

#include <filesystem>

namespace artgen {

bool writeUpgradeVehiclePictures(const std::filesystem::path& out);

}  // namespace artgen
