// Fuzz target: the Wavefront reader. The input is a model text, optionally followed by a line
// "#mtl" and the text of the material library that every "mtllib" line then reads.
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "\n#mtl\n";
    std::size_t split = input.find(kSeparator);
    std::string_view model = input.substr(0, split);
    fuzzmodel::libraryText() =
        split == std::string_view::npos ? std::string() : std::string(input.substr(split + kSeparator.size()));
    fuzzmodel::loadAndCheck("fuzz/model.obj", reinterpret_cast<const std::uint8_t*>(model.data()), model.size(), false);
    return 0;
}
