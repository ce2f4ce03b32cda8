// Fuzz target: the game-state reader. The input is a state file and a companion's horse records,
// framed as i32 length of the state file, the state file (version first), then the horse
// records; both are read into a world of one region whose lists start empty, as a load reads
// them. Run with CORVANEL_FUZZ_SEED=<file> it writes the state of that empty world as a seed
// and stops.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "facade/save_sections.h"
#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/world/world.h"

namespace {

// One region with no records: what every input is read into.
void emptyWorld() {
    gWorld.releaseRecords();
    gWorld.descriptors.resize(1);
    gWorld.regions.resize(1);
    gWorld.daysPerYear = 365;
    gGame.homeRegion = 1;
    gGame.gameMode = gc::kBettingLifeMode;
}

void writeSeed(const char* path) {
    emptyWorld();
    gc::binaryWriter state, horses;
    savefile::writeState(state, false);
    savefile::writeLiveHorses(horses);
    gc::binaryWriter framed;
    framed.i32(static_cast<std::int32_t>(state.size()));
    framed.bytes(state.buffer().data(), state.size());
    framed.bytes(horses.buffer().data(), horses.size());
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) std::exit(1);
    std::fwrite(framed.buffer().data(), 1, framed.size(), f);
    std::exit(std::fclose(f) == 0 ? 0 : 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seed = std::getenv("CORVANEL_FUZZ_SEED")) writeSeed(seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    gc::binaryReader frame{input.substr(0, 4)};
    const std::uint32_t stateSize = frame.u32();
    if (!frame.ok() || stateSize > input.size() - 4) return 0;
    emptyWorld();
    gc::binaryReader state{input.substr(4, stateSize)};
    gc::binaryReader horses{input.substr(4 + stateSize)};
    const int version = state.i32();
    if (state.ok() && savefile::readState(state, version, 0, horses.size())) savefile::readLiveHorses(horses);
    gWorld.releaseRecords();
    return 0;
}
