// Race-card files: export and import of a form card with its runners, the region and notes
// fields of the file, and files that are missing, short or not containers at all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/rules/entry_checks.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Drives the race-card export and import of GameFacade against one running game that all the tests
// share. A card is built from world horses, exported to a container, then often unpacked, changed
// byte by byte and packed again before it is imported, so the tests also pin down the byte layout
// of the file. An import writes into the world, the form book and the home region, so the book and
// the region are reset around each test, while changes to the world's horses stay for the tests
// that follow.
constexpr int kRunners = 4;

class RaceCardFilesTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 1000, nullptr});
    }
    // The cards point at horse slots of the world, so entries, form book and current day are let
    // go while the game still runs, and endGame() comes last.
    static void TearDownTestSuite() {
        gEntries.reset();
        gFormBook.clearAll();
        gGame.currentDay = nullptr;
        endGame();
    }
    void SetUp() override {
        // A test may leave the home region at 3 or 2. An exported card must carry region 1, or the
        // checks of the region field and the plain import result 1 would not hold.
        GameFacade::setHomeRegion(1);
        gFormBook.clearAll();
    }
    void TearDown() override {
        GameFacade::setHomeRegion(1);
        gFormBook.clearAll();
    }

    // A form card of kRunners world horses that have trainers, taken from the slots above the
    // ones an import takes over; made the book's current card.
    static gc::runEntry& makeCard(std::vector<std::string>& names) {
        auto card = std::make_unique<gc::runEntry>(kRunners);
        card->race = std::make_unique<gc::race>(kRunners);
        gc::race& r = *card->race;
        int i = 0;
        for (std::size_t s = 100; s < gWorld.horseSlots.size() && i < kRunners; ++s) {
            gc::horseSlot* slot = gWorld.horseSlots[s];
            if (slot == nullptr || !slot->holdsHorse()) continue;
            gc::horse* h = slot->horse();
            const int trainerId = gWorld.trainerListId(h->trainer());
            // List id 0 means the trainer is not in the world's list. Such a horse is passed over,
            // because the card stores a list id for each runner.
            if (trainerId == 0) continue;
            // Counted up before the writes, so runners sit at 1 to kRunners and index 0 stays
            // unused, while names is zero-based: runner i is names[i - 1].
            ++i;
            r.slots[static_cast<std::size_t>(i)] = slot;
            r.jockeys[static_cast<std::size_t>(i)] = gWorld.nullJockey();
            // Gives 123, 126, 129 and 132. Each runner has its own weight, so runners that change
            // places in the file are noticed.
            r.weight[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(120 + 3 * i);
            card->trainerId[static_cast<std::size_t>(i)] = trainerId;
            names.push_back(h->name);
        }
        // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function.
        // With too few horses the card is still built and the test goes on.
        EXPECT_EQ(i, kRunners);
        r.distance = 10.0f;
        r.raceType = 5;
        card->going = 6;
        card->layout = gWorld.regionCourse(1, 1);
        gFormBook.cards.push_back(std::move(card));
        // Cards are numbered from 1, so cardCount() is the number of the one just added. The
        // reference must not be used after the book is cleared.
        return *gFormBook.card(gFormBook.cardCount());
    }

    static std::string path(const char* name) { return (dir->path() / name).string(); }

    // The container's plain content, and a container made from plain content.
    static std::string contentOf(const std::string& file) {
        const std::string work = dir->prefix() + "unpacked.db";
        EXPECT_TRUE(gSaveZip.extract(file, work));
        std::string bytes = testsupport::readFile(work);
        fs::remove(work);
        return bytes;
    }
    // A failed ASSERT here leaves only pack(), not the test that called it, which then goes on
    // with whatever file is there.
    static void pack(const std::string& bytes, const std::string& file) {
        const std::string work = dir->prefix() + "packed.db";
        testsupport::writeFile(work, bytes);
        // Removes an older container of that name, so the new one never mixes with it. A path that
        // does not exist is no error.
        fs::remove(file);
        ASSERT_TRUE(gSaveZip.store(work, file, true));
    }
    // Overwrites four bytes in place, lowest byte first, and never lengthens the string, so at + 3
    // must lie inside it. 3003 is 0x0BBB and becomes BB 0B 00 00; -5 becomes FB FF FF FF.
    static void putI32(std::string& bytes, std::size_t at, std::int32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xff);
    }
    static std::int32_t getI32(const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        // The step through uint8_t stops a byte such as 0xBB from being sign-extended where char
        // is signed, which would set all the higher bits. BB 0B gives 187 + 11 * 256 = 3003.
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + k])) << (8 * k);
        return static_cast<std::int32_t>(v);
    }
};

TEST_F(RaceCardFilesTest, ExportThenImportGivesTheSameRunnersWeightsAndGoing) {
    std::vector<std::string> names;
    makeCard(names);
    const std::string file = path("race.grac");
    ASSERT_TRUE(GameFacade::exportRaceCard(file.c_str()));
    EXPECT_FALSE(fs::exists(dir->prefix() + "saves/temp.db"));   // the work file is gone

    const std::string bytes = contentOf(file);
    // Three leading integers and the closing one make 16 bytes. It is an ASSERT because size() - 4
    // below would wrap round on a shorter string.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(getI32(bytes, 0), 3003);
    EXPECT_EQ(getI32(bytes, 4), 1);
    EXPECT_EQ(getI32(bytes, 8), 0);   // no notes
    EXPECT_EQ(getI32(bytes, bytes.size() - 4), 3003);

    // With the book emptied, the one card counted below can only come from the import.
    gFormBook.clearAll();
    gc::RaceCardView view;
    int version = 0;
    // Filled beforehand, so the empty string expected afterwards shows that the import writes the
    // terminator even when the file has no notes.
    char notes[64] = "left over";
    EXPECT_EQ(GameFacade::importRaceFile(&view, file.c_str(), &version, notes, sizeof notes), 1);
    EXPECT_EQ(version, 3003);
    EXPECT_STREQ(notes, "");
    EXPECT_FALSE(fs::exists(dir->prefix() + "saves/temp.db"));

    ASSERT_EQ(view.runners, kRunners);
    EXPECT_EQ(view.going, 6);
    EXPECT_FLOAT_EQ(view.distance, 10.0f);
    const gc::runEntry* card = gFormBook.currentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(gFormBook.cardCount(), 1);
    for (int i = 1; i <= kRunners; ++i) {
        EXPECT_EQ(view.weight[static_cast<std::size_t>(i)], 120 + 3 * i) << "runner " << i;
        EXPECT_EQ(view.horseName[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(i) - 1]);
        // The import takes over world horse i and world trainer i.
        EXPECT_EQ(card->race->runnerId(i), i);
        const gc::horse* h = gWorld.horse(i);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->name, names[static_cast<std::size_t>(i) - 1]);
        EXPECT_EQ(h->trainer(), gWorld.trainer(i));
        EXPECT_EQ(card->trainerId[static_cast<std::size_t>(i)], gWorld.trainerListId(gWorld.trainer(i)));
    }

    // The imported race goes out again as it came in.
    const std::string again = path("again.grac");
    ASSERT_TRUE(GameFacade::exportRaceCard(again.c_str()));
    gFormBook.clearAll();
    gc::RaceCardView second;
    // Version and notes are optional outputs: null pointers and a size of 0 are accepted.
    EXPECT_EQ(GameFacade::importRaceFile(&second, again.c_str(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(second.runners, kRunners);
    EXPECT_EQ(second.horseName[2], names[1]);
}

TEST_F(RaceCardFilesTest, ExportIsRefusedWithoutAPathOrACard) {
    EXPECT_FALSE(GameFacade::exportRaceCard(""));
    EXPECT_FALSE(GameFacade::exportRaceCard(nullptr));
    // The path is good here; the refusal comes from the book that SetUp() emptied.
    EXPECT_FALSE(GameFacade::exportRaceCard(path("none.grac").c_str()));   // no current card
    EXPECT_FALSE(fs::exists(path("none.grac")));
}

TEST_F(RaceCardFilesTest, AFileOfAnotherRegionSwitchesTheHomeRegionFirst) {
    std::vector<std::string> names;
    makeCard(names);
    const std::string file = path("region.grac");
    ASSERT_TRUE(GameFacade::exportRaceCard(file.c_str()));
    std::string bytes = contentOf(file);
    // Offset 4 holds the region, after the version. The file now says 3 while the home region is
    // still 1.
    putI32(bytes, 4, 3);
    pack(bytes, file);
    EXPECT_EQ(GameFacade::importRaceFile(nullptr, file.c_str(), nullptr, nullptr, 0), 3);
    EXPECT_EQ(gGame.homeRegion, 3);

    // A region the game does not have is refused and changes nothing.
    GameFacade::setHomeRegion(1);
    std::string foreign = bytes;
    putI32(foreign, 4, 7);
    pack(foreign, file);
    EXPECT_EQ(GameFacade::importRaceFile(nullptr, file.c_str(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(gGame.homeRegion, 1);

    // Only the region is read of a file cut short after it; the switch has happened.
    GameFacade::setHomeRegion(1);
    // Ten bytes hold the version, the region 3 set above and half of the notes length. A result of
    // 0 therefore does not mean that nothing changed.
    pack(bytes.substr(0, 10), file);
    EXPECT_EQ(GameFacade::importRaceFile(nullptr, file.c_str(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(gGame.homeRegion, 3);
}

TEST_F(RaceCardFilesTest, NotesOfALeagueFileAreReadAndCutToTheBuffer) {
    std::vector<std::string> names;
    makeCard(names);
    const std::string file = path("notes.rac");
    ASSERT_TRUE(GameFacade::exportRaceCard(file.c_str()));
    std::string bytes = contentOf(file);
    const std::string notes = "Handicap for the league, round 3";
    // The length field counts 32 characters and the text goes in right behind it at offset 12,
    // pushing the card back. Length and text must agree, or the card would be read from the wrong
    // place.
    putI32(bytes, 8, static_cast<std::int32_t>(notes.size()));
    bytes.insert(12, notes);   // no closing zero byte in the file
    pack(bytes, file);

    char text[64];
    // No zero byte is left in the buffer, so the comparison holds only if the import closes the
    // text itself.
    std::memset(text, 'x', sizeof text);
    gc::RaceCardView view;
    EXPECT_EQ(GameFacade::importRaceFile(&view, file.c_str(), nullptr, text, sizeof text), 1);
    EXPECT_STREQ(text, notes.c_str());
    EXPECT_EQ(view.runners, kRunners);

    // Room for eight characters and the zero byte. The card behind the notes must still be found,
    // so the import has to step over all 32 characters, not just the eight it keeps.
    char small[9];
    EXPECT_EQ(GameFacade::importRaceFile(&view, file.c_str(), nullptr, small, sizeof small), 1);
    EXPECT_STREQ(small, "Handicap");
}

TEST_F(RaceCardFilesTest, MissingShortAndForeignFilesAreRefusedWithZero) {
    std::vector<std::string> names;
    gc::runEntry& kept = makeCard(names);
    const std::string file = path("good.grac");
    ASSERT_TRUE(GameFacade::exportRaceCard(file.c_str()));
    const std::string bytes = contentOf(file);

    gc::RaceCardView view;
    // A value no file here carries, so it shows whether the import wrote to it: a missing file
    // leaves it alone.
    int version = -1;
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("missing.grac").c_str(), &version, nullptr, 0), 0);
    EXPECT_EQ(version, -1);

    // Not a container at all.
    testsupport::writeFile(path("garbage.grac"), "this is not a race card");
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("garbage.grac").c_str(), &version, nullptr, 0), 0);

    // A notes length beyond the file, and a negative one.
    std::string badNotes = bytes;
    putI32(badNotes, 8, 1 << 30);
    pack(badNotes, path("notes.grac"));
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("notes.grac").c_str(), nullptr, nullptr, 0), 0);
    putI32(badNotes, 8, -5);
    pack(badNotes, path("notes.grac"));
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("notes.grac").c_str(), nullptr, nullptr, 0), 0);

    // Cut inside the form card: the form book keeps its card.
    const gc::runEntry* before = gFormBook.currentCard();
    // Copied as a number, since kept refers to the card inside the book and would follow any
    // change the import made to it.
    const int going = kept.going;
    // Sixty bytes are the 12-byte header and 48 bytes of what follows, so version and region are
    // read before the card breaks off. That is why version becomes 3003 although the result is 0.
    pack(bytes.substr(0, 60), path("short.grac"));
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("short.grac").c_str(), &version, nullptr, 0), 0);
    EXPECT_EQ(version, 3003);
    EXPECT_EQ(gFormBook.cardCount(), 1);
    EXPECT_EQ(gFormBook.currentCard(), before);
    EXPECT_EQ(gFormBook.card(1)->going, going);

    // An empty book stays empty.
    gFormBook.clearAll();
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("short.grac").c_str(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(gFormBook.cardCount(), 0);

    // Cut without its closing version.
    pack(bytes.substr(0, bytes.size() - 2), path("noend.grac"));
    // Half of the closing integer is gone but the card before it is whole, so a complete card
    // alone is not enough to be accepted.
    EXPECT_EQ(GameFacade::importRaceFile(&view, path("noend.grac").c_str(), nullptr, nullptr, 0), 0);
}

TEST_F(RaceCardFilesTest, TheHomeRegionChangesOnlyToAnotherRegionOneToFour) {
    // The order matters, as each case starts from the region the last one left: 1 is refused
    // because it is already home, 0 and 5 lie outside the range, then 1 goes to 4 and 4 to 2.
    const struct { int region; bool changes; } cases[] = {{1, false}, {0, false}, {5, false}, {4, true}, {2, true}};
    for (const auto& c : cases) {
        const int before = gGame.homeRegion;
        EXPECT_EQ(GameFacade::setHomeRegion(c.region), c.changes) << "region " << c.region;
        EXPECT_EQ(gGame.homeRegion, c.changes ? c.region : before);
        // The world keeps its own copy of the region, which must match after a refusal as well as
        // after a change.
        EXPECT_EQ(gWorld.currentRegion, gGame.homeRegion);
    }
}

}  // namespace
