// The life-style decks, the kebab menu and the football teams are silent when their file is
// missing (an empty deck, an empty menu, a league without divisions), but each missing file is
// named once on standard error however often it is asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/core/user_folder.h"
#include "model/news/football_league.h"
#include "model/news/lifestyle_cards.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// What the load writes to standard error.
std::string errorsOf(const std::function<void()>& load) {
    testing::internal::CaptureStderr();
    load();
    return testing::internal::GetCapturedStderr();
}

class MissingNewsData : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder_ = LIB::userFolder();
        fs::create_directories(dir_.path() / "saves");
        LIB::setUserFolder(dir_.prefix());
    }
    void TearDown() override { LIB::setUserFolder(savedFolder_); }

    testsupport::TempDir dir_;

private:
    std::string savedFolder_;
};

TEST_F(MissingNewsData, EachMissingDeckAndTheMenuAreNamedOnceAndStayEmpty) {
    gc::lifestyleCards cards;
    const std::string errors = errorsOf([&] {
        cards.loadDecks(dir_.prefix());
        cards.loadDecks(dir_.prefix());
    });
    EXPECT_EQ(count(errors, "missing data file"), 4u) << errors;
    for (const char* file : {gc::lifestyleCards::kBeachFile, gc::lifestyleCards::kPubFile,
                             gc::lifestyleCards::kSkintFile, gc::lifestyleCards::kMenuFile})
        EXPECT_EQ(count(errors, "missing data file '" + dir_.prefix() + file + "'"), 1u) << file << "\n" << errors;
    EXPECT_EQ(cards.drawBeachCard(), nullptr);
    EXPECT_EQ(cards.drawPubCard(true), nullptr);
    EXPECT_EQ(cards.drawPubCard(false), nullptr);
}

TEST_F(MissingNewsData, AMissingTeamsFileIsNamedOnceAndLeavesNoDivisions) {
    gc::footballLeague league;
    const std::string errors = errorsOf([&] {
        league.loadTeams(dir_.prefix());
        league.loadTeams(dir_.prefix());
    });
    EXPECT_EQ(count(errors, "missing data file"), 1u) << errors;
    EXPECT_EQ(count(errors, "db/_fb/teams.db'"), 1u) << errors;
    EXPECT_EQ(league.divisionCount(), 0);
}

TEST_F(MissingNewsData, FilesThatAreThereAreNotNamed) {
    fs::create_directories(dir_.path() / "db" / "_fb");
    testsupport::writeFile(dir_.path() / "db" / "_fb" / "teams.db", "1\r\nA\r\nB\r\n");
    gc::footballLeague league;
    EXPECT_EQ(errorsOf([&] { league.loadTeams(dir_.prefix()); }), "");
    EXPECT_EQ(league.divisionCount(), 1);
}

}  // namespace
