// gc::formBook race files under saves/fbr/<slot>/ in the per-user folder: names, writing and
// reading back, missing and damaged files, the last-race file, and the replay state.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::RaceWorld;

// Records small races into a form book and checks the race files that result, the card the book
// shows and the live running record. A test fills card_ and gRunningRecord, lets recordRace store
// both, and compares the file with bytes built from the same two sources. Loading goes the other
// way, from the file of the selected card into shownCard. The replay setting and the game mode
// decide whether a race gets a file of its own, none, or the shared last.r.
class FormBookFiles : public RaceWorld {
protected:
    // The base sets up the world first; the three horses then take slots 1 to 3, the ids that the
    // tests pass to raceOf.
    void SetUp() override {
        RaceWorld::SetUp();
        for (const char* n : {"Ash Grove", "Bell Tower", "Corn Dolly"}) addHorse(n);
        book_ = std::make_unique<gc::formBook>();
    }
    // The book goes before the world, because its cards point to slots and layouts that the world
    // fixture owns.
    void TearDown() override {
        book_.reset();
        RaceWorld::TearDown();
    }

    // Records a three-runner race on the given day with the live running record's frames.
    gc::runEntry* record(int dayOfYear, std::vector<uint8_t> frames, const std::vector<int>& order = {1, 2, 3}) {
        races_.push_back(raceOf({1, 2, 3}));
        races_.back()->dayOfYear = dayOfYear;
        fillCard(card_, *races_.back(), order);
        // The frames must be in the live record before recordRace runs, since that call writes the
        // race file from it.
        gRunningRecord.frames = std::move(frames);
        EXPECT_TRUE(book_->recordRace(card_, false));
        return book_->cards.back().get();
    }

    // The bytes a race file of the current card holds: the card and the live running record.
    std::string expectedFile() {
        // Works on a copy so that card_ itself gets no running record and can be used for the next
        // race.
        gc::raceCard copy;
        copy.copyFrom(card_);
        copy.running = std::make_unique<gc::runningRecord>(gRunningRecord);
        gc::binaryWriter w;
        copy.write(w);
        return w.buffer();
    }

    // Written out as bytes so that one comparison shows whether a failed load touched any saved
    // part of the shown card.
    std::string shownBytes() {
        gc::binaryWriter w;
        book_->shownCard.write(w);
        return w.buffer();
    }

    std::filesystem::path raceFolder() { return temp_.path() / "saves" / "fbr" / "2"; }

    std::unique_ptr<gc::formBook> book_;
    std::vector<std::unique_ptr<gc::race>> races_;
    // Keeps the last race recorded after record() returns, because expectedFile() builds its bytes
    // from it.
    gc::raceCard card_;
};

TEST_F(FormBookFiles, RaceFileNames) {
    gc::racecourse other;
    // Year, day and race number are padded to three digits each, then come an underscore and the
    // course id without padding: year 3, day 45, race 2 at course 100005 gives 003045002_100005.
    struct Case {
        int year, day, raceNumber, courseId;
        const char* name;
    } cases[] = {
        {123, 7, 12, 200001, "123007012_200001"},
        {3, 45, 2, 100005, "003045002_100005"},
        {0, 100, 9, 1, "000100009_1"},
        {99, 365, 10, 400012, "099365010_400012"},
    };
    for (const Case& c : cases) {
        gc::runEntry e;
        e.race = std::make_unique<gc::race>(0);
        e.race->year = c.year;
        e.race->dayOfYear = c.day;
        e.raceNumber = static_cast<uint8_t>(c.raceNumber);
        other.worldId = c.courseId;
        e.layout = &other;
        EXPECT_EQ(gc::formBook::raceFileName(e), c.name);
    }
    gc::runEntry e;
    e.race = std::make_unique<gc::race>(0);
    e.layout = &other;
    other.worldId = 1;
    // The flag picks the fixed name last.r over the name made from the race. The entry's year, day
    // and number are still zero, which gives 000000000_1 in the second case.
    EXPECT_EQ(gc::formBook::raceFilePath(e, true), temp_.prefix() + "saves/fbr/2/last.r");
    EXPECT_EQ(gc::formBook::raceFilePath(e, false), temp_.prefix() + "saves/fbr/2/000000000_1.r");
}

TEST_F(FormBookFiles, RaceFileIsWrittenAndReadBackUnchanged) {
    // Set before the race is recorded, as recordRace decides at that moment whether to write a
    // file.
    gReplaySetting = true;
    gc::runEntry* e = record(120, {4, 5, 6, 7});
    ASSERT_EQ(e->hasRaceFile, 1);
    const std::string path = gc::formBook::raceFilePath(*e, false);
    const std::string onDisk = testsupport::readFile(path);
    ASSERT_FALSE(onDisk.empty());
    EXPECT_EQ(onDisk, expectedFile());
    EXPECT_TRUE(book_->raceFileExists(*e));

    // Emptied first, so the bytes compared below can have come from nowhere but the file.
    book_->shownCard.clear(0, 0);
    ASSERT_TRUE(book_->loadCurrentRaceFile());
    EXPECT_EQ(shownBytes(), onDisk);
    ASSERT_NE(book_->shownCard.running, nullptr);
    EXPECT_EQ(book_->shownCard.running->frames, (std::vector<uint8_t>{4, 5, 6, 7}));

    gc::raceCard copy;
    book_->copyShownCardTo(copy);
    EXPECT_EQ(copy.finishOrder(3), 3);

    EXPECT_TRUE(book_->deleteRaceFile(*e));
    EXPECT_FALSE(std::filesystem::exists(path));
    // With the flag at 0 and the file already gone, a second delete has nothing to do and reports
    // false.
    e->hasRaceFile = 0;
    EXPECT_FALSE(book_->deleteRaceFile(*e));
}

TEST_F(FormBookFiles, MissingOrDamagedRaceFileLeavesShownCardAndCards) {
    gReplaySetting = true;
    gc::runEntry* first = record(120, {1, 1});
    gc::runEntry* second = record(121, {2, 2, 2}, {3, 2, 1});
    // The state that every failed load below must leave as it is.
    const std::string before = shownBytes();
    ASSERT_EQ(book_->cardCount(), 2);

    std::filesystem::remove(gc::formBook::raceFilePath(*first, false));
    EXPECT_FALSE(book_->raceFileExists(*first));
    EXPECT_FALSE(book_->openRaceFile(*first, false, false));
    // Recording made the second card current; this selects the first, whose file was just removed,
    // for loadCurrentRaceFile.
    book_->card(1);
    EXPECT_FALSE(book_->loadCurrentRaceFile());
    EXPECT_EQ(shownBytes(), before);

    const std::string path = gc::formBook::raceFilePath(*second, false);
    const std::string full = testsupport::readFile(path);
    // An empty file, one cut partway and one short by two bytes at the end. The 5000 is a real cut
    // as long as a full file is longer than that; otherwise substr would return it whole and the
    // open would succeed.
    for (std::size_t cut : {std::size_t{0}, std::size_t{5000}, full.size() - 2}) {
        testsupport::writeFile(path, full.substr(0, cut));
        EXPECT_TRUE(book_->raceFileExists(*second)) << cut;   // the file opens
        EXPECT_FALSE(book_->openRaceFile(*second, false, false)) << cut;
        EXPECT_EQ(shownBytes(), before) << cut;
    }
    ASSERT_EQ(book_->cardCount(), 2);
    // Compares addresses, so the card must still be the same object and not an equal replacement.
    EXPECT_EQ(book_->cards[0].get(), first);
    EXPECT_EQ(book_->cards[1]->finishOrder, (std::vector<int32_t>{0, 3, 2, 1}));

    // The whole file reads again.
    testsupport::writeFile(path, full);
    // Shows that the failures above came from the cuts and not from the card or its path.
    EXPECT_TRUE(book_->openRaceFile(*second, false, false));
}

TEST_F(FormBookFiles, NoRaceFilesWithoutTheReplaySetting) {
    // Relies on the replay setting being off when the test starts. Then neither the file nor its
    // folder is created.
    gc::runEntry* e = record(120, {1});
    EXPECT_EQ(e->hasRaceFile, 0);
    EXPECT_FALSE(std::filesystem::exists(raceFolder()));
}

TEST_F(FormBookFiles, JockeyCareerOverwritesTheLastRaceFile) {
    gGame.gameMode = gc::kJockeyCareerMode;
    record(120, {1, 1});
    gc::runEntry* second = record(121, {2, 2, 2}, {2, 3, 1});
    // Built after the second race, so it matches last.r only if that race replaced the first.
    const std::string expected = expectedFile();
    // The flag stands for a file of the race's own and stays 0 here, yet loadCurrentRaceFile still
    // finds last.r further down.
    EXPECT_EQ(second->hasRaceFile, 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(raceFolder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"last.r"}));
    EXPECT_EQ(testsupport::readFile(raceFolder() / "last.r"), expected);

    book_->shownCard.clear(0, 0);
    ASSERT_TRUE(book_->loadCurrentRaceFile());
    // The second race was won by runner 2, while the first was won by runner 1, so this tells the
    // two apart.
    EXPECT_EQ(book_->shownCard.finishOrder(1), 2);
}

TEST_F(FormBookFiles, ReplayShowsCardsAndFeedsTheLiveRecord) {
    EXPECT_FALSE(book_->replaying());
    races_.push_back(raceOf({1, 2}));
    fillCard(card_, *races_.back(), {1, 2});
    book_->addCard(card_);
    EXPECT_EQ(book_->shownCard.runnerCount(), 0);   // nothing shown without replays

    book_->beginReplay(true);
    EXPECT_TRUE(book_->replaying());
    book_->addCard(card_);
    EXPECT_EQ(book_->shownCard.runnerCount(), 2);
    ASSERT_NE(book_->shownCard.running, nullptr);   // an empty record for a card without one

    // The shown record and the live one are made different, so the next call has to copy from the
    // first to the second to pass.
    book_->shownCard.running->frames = {8, 8};
    gRunningRecord.frames.clear();
    book_->beginReplay(false);
    EXPECT_EQ(gRunningRecord.frames, (std::vector<uint8_t>{8, 8}));

    gc::binaryWriter w;
    // Passes the shown card to another book through bytes, and the running record has to travel
    // with it.
    book_->exportShownCard(w);
    gc::formBook other;
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(other.importShownCard(in));
    EXPECT_EQ(other.shownCard.running->frames, (std::vector<uint8_t>{8, 8}));
}

}  // namespace
