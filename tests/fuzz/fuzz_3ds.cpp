// Fuzz target: the 3D Studio reader.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzmodel::loadAndCheck("fuzz/model.3ds", data, size, true);
    return 0;
}
