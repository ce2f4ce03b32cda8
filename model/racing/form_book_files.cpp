// gc::formBook race files under saves/fbr/<slot>/ in the per-user folder, the shown card, the
// card import and export, and the replay state.
#include <filesystem>
#include <string>
#include <system_error>

#include "model/core/binary_stream.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/racing/running_record.h"

namespace gc {

namespace {

// The fixed name gives a save slot a single last-race path, whatever card is passed in.
constexpr const char* kLastRaceFile = "last";
constexpr const char* kRaceFileExtension = ".r";

// Three digits for values below 100; larger values as they are.
std::string threeDigits(int v) {
    if (v <= 9) return "00" + std::to_string(v);
    if (v <= 99) return "0" + std::to_string(v);
    return std::to_string(v);
}

}  // namespace

// Joins year, day of year and race number, each padded to three digits, then the course id: year
// 7, day 45, race 12 at course 3 gives 007045012_3. Two cards that agree in all four share one
// file. A card without a race counts as year 0, day 0, one without a layout as course 0.
std::string formBook::raceFileName(const runEntry& formCard) {
    const int year = formCard.race ? formCard.race->year : 0;
    const int day = formCard.race ? formCard.race->dayOfYear : 0;
    const int raceNumber = formCard.raceNumber;
    const std::string raceText = raceNumber <= 9 ? "00" + std::to_string(raceNumber) : "0" + std::to_string(raceNumber);
    const int courseId = formCard.layout != nullptr ? formCard.layout->worldId : 0;
    return threeDigits(year) + threeDigits(day) + raceText + "_" + std::to_string(courseId);
}

// The slot is read from gSaveSlot at each call, so the same card leads to another folder once the
// slot changes.
std::string formBook::raceFilePath(const runEntry& formCard, bool lastFile) {
    return LIB::userFolder() + "saves/fbr/" + std::to_string(gSaveSlot) + "/" +
           (lastFile ? std::string(kLastRaceFile) : raceFileName(formCard)) + kRaceFileExtension;
}

void formBook::writeRaceFile(const runEntry& formCard, const raceCard& source, bool lastFile) {
    const std::filesystem::path path = raceFilePath(formCard, lastFile);
    std::error_code ignored;
    // A folder that already exists is no error here; a real failure shows up when the file is
    // saved.
    std::filesystem::create_directories(path.parent_path(), ignored);
    binaryWriter out;
    source.write(out);
    // A file that cannot be written is skipped: the form card stands without it.
    (void)out.saveToFile(path.string());
}

bool formBook::openRaceFile(const runEntry& formCard, bool checkOnly, bool lastFile) {
    binaryReader in = binaryReader::fromFile(raceFilePath(formCard, lastFile));
    if (!in.ok()) return false;
    // The check stops before parsing, so true means the file could be opened, not that its record
    // is good.
    if (checkOnly) return true;
    // A short or damaged file leaves the shown card as it was.
    return shownCard.read(in);
}

bool formBook::raceFileExists(const runEntry& formCard) { return openRaceFile(formCard, true, false); }

bool formBook::loadCurrentRaceFile() {
    if (current == nullptr) return false;
    // In jockey career mode the last-race file is read, whichever card is current.
    return openRaceFile(*current, false, gGame.gameMode == kJockeyCareerMode);
}

bool formBook::deleteRaceFile(const runEntry& formCard) {
    // The card's own flag decides first: with 0 the disk is not touched. The flag stays as it is
    // after a removal, so the caller has to update it.
    if (formCard.hasRaceFile == 0) return false;
    std::error_code ignored;
    return std::filesystem::remove(raceFilePath(formCard, false), ignored);
}

void formBook::copyShownCardTo(raceCard& target) const { target.copyFrom(shownCard); }

bool formBook::importShownCard(binaryReader& in) { return shownCard.read(in); }

void formBook::exportShownCard(binaryWriter& out) const { shownCard.write(out); }

bool formBook::importCard(binaryReader& in) {
    if (cards.empty()) return false;
    // Read into a temporary, then moved into the existing object rather than swapping the pointer,
    // so current stays valid if it points at the oldest card.
    runEntry fresh;
    if (!fresh.read(in, false)) return false;
    *cards.front() = std::move(fresh);
    return true;
}

void formBook::exportCard(binaryWriter& out, int n, bool anonymousIds) const {
    // n counts from 1, so card 1 is cards[0]. Any other n without a card writes no bytes at all,
    // not even a marker.
    const runEntry* e = n == 0 ? current : (n >= 1 && n <= cardCount() ? cards[static_cast<std::size_t>(n) - 1].get() : nullptr);
    if (e != nullptr) e->write(out, anonymousIds, false);
}

void formBook::beginReplay(bool replayingNow) {
    if (replayingNow) gRaceReplaying = true;
    // gRunningRecord receives its own copy, so later changes to it leave the shown card as loaded.
    if ((gReplaySetting || replaying()) && shownCard.running) gRunningRecord = *shownCard.running;
}

bool formBook::replaying() const { return gRaceReplaying; }

}  // namespace gc
