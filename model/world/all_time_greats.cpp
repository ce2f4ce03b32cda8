// The all-time greats: their file, their ranks and the entering of a horse.
#include "model/world/all_time_greats.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/stable/map_location.h"
#include "model/world/side_files.h"

// Keeps ranked tables of horses by prize money, in two lists, and stores them in one file. Each
// entry owns a copy of its horse together with the trainer's name, the date and the game year.
// Ranks count from 1 and index the arrays directly, so slot 0 stays out of use. Entering a horse
// changes only memory; save has to be called to put it on disk, and load clears everything before
// it reads.
gc::allTimeGreats gAllTimeGreats;

namespace gc {

namespace {

// Larger than any saved horse record that the reader accepts; guards the snapshot count.
constexpr std::size_t kMinStoredHorse = 16;

template <std::size_t N>
void copyText(std::array<char, N>& out, const std::string& text) {
    // Clearing first and copying at most N - 1 characters leaves a terminator in place; longer
    // text is cut.
    out.fill('\0');
    text.copy(out.data(), N - 1);
}

}  // namespace

void greatEntry::writeStored(binaryWriter& out) const {
    out.bytes(dateText.data(), dateText.size());
    out.i32(year);
    out.bytes(trainerName.data(), trainerName.size());
    out.u8(playerFlag);
    out.u8(valueByte);
    out.zeros(3);
    out.i32(position);
    out.u8(difficulty);
    out.zeros(3);
    out.u32(horse ? 1u : 0u);   // the pointer slot: meaningless in the file
}

void greatEntry::readStored(binaryReader& in) {
    in.bytes(dateText.data(), dateText.size());
    // Forces an end to the text, since the bytes come straight from the file.
    dateText.back() = '\0';
    year = in.i32();
    in.bytes(trainerName.data(), trainerName.size());
    trainerName.back() = '\0';
    playerFlag = in.u8();
    valueByte = in.u8();
    in.skip(3);
    position = in.i32();
    difficulty = in.u8();
    in.skip(3);
    in.u32();
}

allTimeGreats::allTimeGreats() = default;
allTimeGreats::~allTimeGreats() = default;

void allTimeGreats::clear() {
    for (int t = 0; t < kTables; ++t) {
        for (greatEntry& e : first_[static_cast<std::size_t>(t)]) e = greatEntry{};
        for (greatEntry& e : second_[static_cast<std::size_t>(t)]) e = greatEntry{};
    }
    firstCount_.fill(0);
    secondCount_.fill(0);
}

const greatEntry* allTimeGreats::firstEntry(int t, int rank) const {
    if (!valid(t) || rank < 1 || rank > firstCount(t)) return nullptr;
    return &first_[static_cast<std::size_t>(t)][static_cast<std::size_t>(rank)];
}

const greatEntry* allTimeGreats::secondEntry(int t, int rank) const {
    if (!valid(t) || rank < 1 || rank > secondCount(t)) return nullptr;
    return &second_[static_cast<std::size_t>(t)][static_cast<std::size_t>(rank)];
}

// Positions above kSecondListOffset belong to the second list, whose rank is what remains after
// taking off the offset.
const greatEntry* allTimeGreats::entryByPosition(int t, int position) const {
    return position > kSecondListOffset ? secondEntry(t, position - kSecondListOffset) : firstEntry(t, position);
}

// An entry without a horse is followed by a blank one, because readList expects a horse record
// after each entry.
void allTimeGreats::writeList(binaryWriter& out, const table& entries, int count) const {
    out.i32(count);
    for (int i = 1; i <= count; ++i) {
        const greatEntry& e = entries[static_cast<std::size_t>(i)];
        e.writeStored(out);
        if (e.horse) e.horse->write(out, false, 0, false);
        else horse(horse::blankTag{}).write(out, false, 0, false);
    }
}

bool allTimeGreats::readList(binaryReader& in, table& entries, int32_t& count) {
    const int32_t n = in.count(greatEntry::kStoredSize + kMinStoredHorse, "bad all-time greats count");
    // The count is checked before the loop, which uses it to index the fixed-size table.
    if (!in.ok() || n > kMaxEntries) return false;
    for (int i = 1; i <= n; ++i) {
        greatEntry& e = entries[static_cast<std::size_t>(i)];
        e.readStored(in);
        e.horse = std::make_unique<horse>(horse::blankTag{});
        if (!in.ok() || !e.horse->read(in, nullptr, false)) return false;
        // Raised only once an entry and its horse are both read, so the count never covers a
        // half-read entry.
        count = i;
    }
    return in.ok();
}

bool allTimeGreats::load(const std::string& folder) {
    clear();
    const std::string archive = folder + kFileName;
    if (!std::filesystem::exists(archive)) return false;
    // Inflated in memory: reading the table writes nothing.
    std::vector<uint8_t> bytes;
    if (gSaveZip.isEnabled() && gSaveZip.read(archive, bytes, ZipArchive::kDefaultEntryLimit) != zipReadResult::ok) return false;
    // With the container switched off, the file is read directly as plain bytes.
    binaryReader in = gSaveZip.isEnabled() ? binaryReader(std::move(bytes)) : binaryReader::fromFile(archive);
    if (!in.ok()) return false;
    for (int t = 0; t < kTables; ++t) {
        const auto at = static_cast<std::size_t>(t);
        // A broken file gives an empty hall of fame rather than half of one.
        if (!readList(in, first_[at], firstCount_[at]) || !readList(in, second_[at], secondCount_[at])) {
            clear();
            return false;
        }
    }
    return true;
}

bool allTimeGreats::save(const std::string& folder) const {
    binaryWriter out;
    for (int t = 0; t < kTables; ++t) {
        const auto at = static_cast<std::size_t>(t);
        writeList(out, first_[at], firstCount_[at]);
        writeList(out, second_[at], secondCount_[at]);
    }
    // Without the container nothing is written and the answer is false.
    if (!gSaveZip.isEnabled()) return false;
    // The old file stays until the new one is whole on the disk.
    return replaceContainer(out.buffer(), folder + kFileName);
}

// Puts the horse at the bottom of table t, then moves it up to its rank. The offset is 0 for the
// first list and kSecondListOffset for the second, and serves to number the positions.
bool allTimeGreats::enterInto(std::array<table, kTables>& list, std::array<int32_t, kTables>& counts, int offset,
                              int t, const horse& h, uint8_t valueByte, const trainer& tr) {
    table& entries = list[static_cast<std::size_t>(t)];
    int32_t& count = counts[static_cast<std::size_t>(t)];
    const int money = h.career.prizeMoney[t];
    int rank = 0;
    if (count >= kMaxEntries) {
        const greatEntry& last = entries[kMaxEntries];
        // A full table takes only a horse with strictly more money than its last entry; equal
        // money is refused here.
        if (!last.horse || money <= last.horse->career.prizeMoney[t]) return false;
        // The last entry is overwritten and the count stays as it is.
        rank = kMaxEntries;
    } else {
        rank = ++count;
    }

    greatEntry fresh;
    // A copy, so the entry does not follow the living horse's later career.
    fresh.horse = std::make_unique<horse>(h);
    // The entry keeps the trainer as a name and a player flag, so the copy needs no pointer to a
    // trainer who may be gone later.
    fresh.horse->setTrainer(nullptr);
    if (offset == 0) fresh.horse->tail.birthRegion = static_cast<uint8_t>(gGame.homeRegion);
    fresh.position = rank + offset;
    fresh.year = gGame.yearNumber;
    fresh.playerFlag = tr.isPlayer() ? 1 : 0;
    fresh.valueByte = valueByte;
    fresh.difficulty = static_cast<uint8_t>(gSiteSettings.difficulty);
    copyText(fresh.trainerName, tr.nameOrNull() ? tr.nameOrNull() : "");
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char date[greatEntry::kDateSize + 16] = {};
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. If the local time is not
    // available, the date stays empty.
    if (local) std::snprintf(date, sizeof date, "%i/%i/%i", local->tm_mday, local->tm_mon + 1, local->tm_year + 1900);
    copyText(fresh.dateText, date);
    entries[static_cast<std::size_t>(rank)] = std::move(fresh);

    // Move up past every entry that has no more prize money: a later horse ranks above an
    // earlier one with the same money.
    for (int i = rank; i > 1; --i) {
        greatEntry& above = entries[static_cast<std::size_t>(i) - 1];
        if (above.horse && above.horse->career.prizeMoney[t] > money) break;
        std::swap(above, entries[static_cast<std::size_t>(i)]);
    }
    // The swaps carry the old positions along with the entries, so the whole table is numbered
    // again.
    for (int i = 1; i <= count; ++i) entries[static_cast<std::size_t>(i)].position = i + offset;
    return true;
}

bool allTimeGreats::enterHorse(const horse& h, uint8_t valueByte, const trainer* tr, bool skip) {
    // A horse without an id or without a single run in the two counters is not entered.
    if (skip || h.id == 0 || h.career.runs[0] + h.career.runs[1] == 0) return false;
    // A trainer passed in takes precedence over the horse's own; either way only a player's horse
    // goes further.
    if (!tr) tr = h.trainer();
    if (!tr || !tr->isPlayer()) return false;
    for (int t = 0; t < kTables; ++t)
        if (!enterInto(first_, firstCount_, 0, t, h, valueByte, *tr)) return false;
    for (int t = 0; t < kTables; ++t)
        if (!enterInto(second_, secondCount_, kSecondListOffset, t, h, valueByte, *tr)) return false;
    return true;
}

}  // namespace gc
