// Race-card files: one race's form card, its race card and its runners' horses and trainers in a
// zip container, written from the form book and read back as the race of a one-off meeting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/binary_stream.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"
#include "model/world/side_files.h"
#include "model/world/world.h"

namespace {

constexpr int kFirstRegion = 1;
constexpr int kLastRegion = 4;
// Exported horses carry their creator tag with its whole id text.
constexpr int kWholeCreatorId = 0;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The trainer id the card holds for runner i; 0 beyond its arrays.
int cardTrainerId(const gc::runEntry& card, int i) {
    return i >= 0 && at(i) < card.trainerId.size() ? card.trainerId[at(i)] : 0;
}

// The card's runners written after the cards: each runner's horse, then its trainer. False when
// a runner's horse or trainer no longer exists, since the file would not read back.
bool writeRunners(gc::binaryWriter& out, const gc::runEntry& card) {
    const gc::race& r = *card.race;
    for (int i = 1; i <= r.runners; ++i) {
        const gc::horse* h = gWorld.horse(r.runnerId(i));
        const int trainerId = cardTrainerId(card, i);
        const gc::trainer* t = trainerId != 0 && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
        if (h == nullptr || t == nullptr) return false;
        h->write(out, true, kWholeCreatorId, true);
        t->write(out, true);
    }
    return true;
}

// Reads runner i's horse into world horse i and its trainer into world trainer i, and makes the
// card's runner i that horse. False on a bad record or when the world has no such horse or
// trainer; what was read before stays.
bool readRunner(gc::binaryReader& in, gc::runEntry& card, int i) {
    if (at(i) > gWorld.horseSlots.size()) return false;
    gc::horseSlot* slot = gWorld.horseSlots[at(i) - 1];
    gc::horse* h = gWorld.horse(i);
    gc::trainer* t = gWorld.isTrainerRef(i) ? gWorld.trainer(i) : nullptr;
    if (slot == nullptr || h == nullptr || t == nullptr) return false;
    if (!h->read(in, t, true)) return false;
    h->id = i;   // the slot's number, whatever id the writing game gave it
    if (at(i) < card.race->slots.size()) card.race->slots[at(i)] = slot;
    h->setTrainer(t);
    const int trainerId = t->id;
    const int trainerNumber = t->number;
    if (!t->read(in)) return false;
    // The world's numbering stays; the record only brings the trainer's own fields.
    t->id = trainerId;
    t->number = trainerNumber;
    if (at(i) < card.trainerId.size()) card.trainerId[at(i)] = gWorld.trainerListId(t);
    return true;
}

}  // namespace

bool GameFacade::setHomeRegion(int region) {
    if (region < kFirstRegion || region > kLastRegion || region == gGame.homeRegion) return false;
    gGame.homeRegion = region;
    gWorld.currentRegion = region;
    return true;
}

bool GameFacade::exportRaceCard(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    gc::formBook& book = gFormBook;
    // The race file brings the card's race record up to date (the jockey-career file in mode 5).
    book.loadCurrentRaceFile();
    const gc::runEntry* card = book.currentCard();
    if (card == nullptr || !card->race) return false;

    gc::binaryWriter out;
    out.i32(kRaceFileVersion);
    out.i32(gGame.homeRegion);
    out.i32(0);   // files written by the game carry no notes
    book.exportCard(out, 0, false);
    book.exportShownCard(out);
    if (!writeRunners(out, *card)) return false;
    out.i32(kRaceFileVersion);

    // An old file of that name stays until the new one is whole on the disk.
    return gc::replaceContainer(out.buffer(), path);
}

int GameFacade::importRaceFile(gc::RaceCardView* out, const char* path, int* versionOut, char* notesOut,
                               std::size_t notesSize) {
    if (notesOut != nullptr && notesSize > 0) notesOut[0] = '\0';
    if (path == nullptr || path[0] == '\0') return 0;
    // Inflated in memory: importing writes nothing.
    std::vector<std::uint8_t> bytes;
    if (gSaveZip.read(path, bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok) return 0;
    gc::binaryReader in(std::move(bytes));

    const int version = in.i32();
    if (!in.ok()) return 0;
    if (versionOut != nullptr) *versionOut = version;

    // A region the game does not have marks a damaged file: refused before anything changes.
    const int region = in.i32();
    if (!in.ok() || region < kFirstRegion || region > kLastRegion) return 0;
    if (region != gGame.homeRegion) setHomeRegion(region);

    const int notesLength = in.i32();
    if (!in.ok() || notesLength < 0 || at(notesLength) > in.remaining()) return 0;
    std::string notes(at(notesLength), '\0');
    if (notesLength > 0 && !in.bytes(notes.data(), notes.size())) return 0;
    if (notesOut != nullptr && notesSize > 0) {
        const std::size_t n = std::min(notes.size(), notesSize - 1);
        std::memcpy(notesOut, notes.data(), n);
        notesOut[n] = '\0';
    }

    // The card goes into form card 1; an empty book gets that card first.
    gc::formBook& book = gFormBook;
    const bool addedCard = book.cards.empty();
    if (addedCard) book.cards.push_back(std::make_unique<gc::runEntry>());
    if (!book.importCard(in)) {
        if (addedCard) book.cards.clear();
        return 0;
    }
    if (!book.importShownCard(in)) return 0;
    gc::runEntry* card = book.card(1);
    if (card == nullptr || !card->race) return 0;

    for (int i = 1; i <= card->race->runners; ++i)
        if (!readRunner(in, *card, i)) return 0;
    in.i32();   // the closing version
    if (!in.ok()) return 0;

    if (out != nullptr) getFormCard(1, out, false);
    return region;
}
