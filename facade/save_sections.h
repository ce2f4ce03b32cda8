// The game-state file's sections as the facade writes and reads them (save_game.cpp,
// save_world_section.cpp). Internal to the facade.
#pragma once

#include <cstddef>
#include <string>

namespace gc {
class binaryReader;
class binaryWriter;
}  // namespace gc

namespace savefile {

// Every section of the state file in file order, and the companion's horse records. With
// clearAuctionAfter the auction clears its day as it writes its section.
void writeState(gc::binaryWriter& out, bool clearAuctionAfter);
void writeLiveHorses(gc::binaryWriter& out);
// Reads the sections after the version into the running game. False on a short, bad or
// over-long file, or one with more live horses than a companion of companionBytes can hold;
// the game may then be partly read (the caller restores it).
bool readState(gc::binaryReader& in, int version, int clockMilliseconds, std::size_t companionBytes);
bool readLiveHorses(gc::binaryReader& in);

// The world's own data after the programme: region descriptors, per-region tables that the
// records do not hold, and the world's counters.
void writeWorldTail(gc::binaryWriter& out);
bool readWorldTail(gc::binaryReader& in);

// Files of one save: the state file, its companion (last character x) and the pending pair of
// a save in progress. recover() finishes a save that got as far as its commit mark and drops
// one that did not, so the slot always holds one whole save.
struct SlotFiles {
    explicit SlotFiles(const std::string& statePath);
    std::string state, companion, stateNew, companionNew, commitMark;
    // Puts a marked pair in place when it reads whole and holds its check; any other pending
    // files are dropped and the old pair stays. False when a good pair could not be put in place.
    bool recover() const;
    // Whether a commit mark stands with a pending pair that reads whole and holds its check.
    bool pendingPairHolds() const;
    // The renames after the writer's own mark, unchecked: it has just written the pair.
    bool placeNew() const;
    void dropNew() const;
};

// Why the saved game at statePath cannot be loaded, found without loading it or writing
// anything; "" when nothing speaks against it. A missing or unreadable file, a version this
// program does not read, a state file that fails the companion's checksum, and a load of these
// very files that failed all count. Answers are kept until either file changes.
std::string checkSavedGame(const std::string& statePath);
// Why the state file and the companion, taken as one save, would not load: every check of a
// load that needs no running game, the horses inflated. "" when they make a loadable pair.
std::string checkPair(const std::string& statePath, const std::string& companionPath);

}  // namespace savefile
