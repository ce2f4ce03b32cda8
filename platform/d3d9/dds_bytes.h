// The bytes of an uncompressed 32-bit .dds file of one level, as the texture layer saves a
// picture: for the generators that write textures the layer then reads.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::d3d9 {

// rgba: R, G, B, A bytes, rows from the top.
std::vector<std::uint8_t> ddsFileBytes(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba);

}  // namespace platform::d3d9
