// Fuzz target: the MilkShape reader.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzmodel::loadAndCheck("fuzz/model.ms3d", data, size, true);
    return 0;
}
