// The league operations of the tool screens: queued entries declared for their races, a race's
// conditions read back, and a league file that cannot be read kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "facade/game_facade.h"
#include "model/core/user_folder.h"
#include "model/programme/league_races.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from the same small league, built in the global gLeague under a temporary user
// folder: one day holding race 1 with a name and race 2 without. Because the league, its queue and
// the folder setting are all global, SetUp empties or redirects them first and TearDown cleans up
// whatever a test left in them.
class ToolsLeagueOps : public ::testing::Test {
protected:
    void SetUp() override {
        oldFolder = LIB::userFolder();
        LIB::setUserFolder(dir.prefix());
        gLeague.clear();
        gLeague.queue().clear();
        ASSERT_EQ(gLeague.addDay(), 1);
        ASSERT_TRUE(GameFacade::setLeagueDay(1, 6, 12, 2027, 1));
        GameFacade::LeagueRaceValues v;
        v.raceType = 7;
        v.distance = 8.5f;
        v.ageCode = 2;
        v.prize = 5000;
        // Only females is switched off here; males is left unassigned, and the read-back test
        // still expects 1 for it.
        v.females = 0;
        v.maxEntries = 2;
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 1, GameFacade::qualifiedId(1, 3), 1, v, "Cup"));
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 2, GameFacade::qualifiedId(1, 3), 1, v, nullptr));
    }
    void TearDown() override {
        gLeague.clear();
        gLeague.queue().clear();
        // The folder is switched back while dir is still alive, since its destructor runs after
        // TearDown.
        LIB::setUserFolder(oldFolder);
    }
    testsupport::TempDir dir;
    std::string oldFolder;
};

TEST_F(ToolsLeagueOps, ARaceReadsBackAsItWasSet) {
    GameFacade::LeagueRaceValues v;
    int course = 0, sub = 0;
    ASSERT_TRUE(GameFacade::leagueRaceValues(1, 1, 1, &v, &course, &sub));
    EXPECT_EQ(course, GameFacade::qualifiedId(1, 3));
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(v.raceType, 7);
    EXPECT_FLOAT_EQ(v.distance, 8.5f);
    EXPECT_EQ(v.ageCode, 2);
    EXPECT_EQ(v.prize, 5000);
    EXPECT_EQ(v.males, 1);
    EXPECT_EQ(v.females, 0);
    EXPECT_EQ(v.maxEntries, 2);
    EXPECT_EQ(GameFacade::leagueRaceCount(1, 1), 2);
    // Nothing was set up under race 3 or day 2, so both reads must report failure.
    EXPECT_FALSE(GameFacade::leagueRaceValues(1, 1, 3, &v, nullptr, nullptr));
    EXPECT_FALSE(GameFacade::leagueRaceValues(2, 1, 1, &v, nullptr, nullptr));
    EXPECT_EQ(GameFacade::leagueRaceCount(1, 2), 0);
}

TEST_F(ToolsLeagueOps, QueuedEntriesAreDeclaredOnceAndTheQueueEmptied) {
    gLeague.queue().push_back({4, 1, 1, 1});
    gLeague.queue().push_back({5, 1, 1, 2});
    gLeague.queue().push_back({6, 1, 1, 9});   // no such race: dropped
    // Horse 7 is declared before the queue is worked through, so it holds place 1 of race 1 and
    // its own queued entry counts as a duplicate. Of the four queued entries only 4 and 5 go in,
    // which gives the answer 2 and leaves race 1 with 7, then 4.
    ASSERT_TRUE(gLeague.declare(1, 1, 1, 7));
    gLeague.queue().push_back({7, 1, 1, 1});   // declared already: dropped
    EXPECT_EQ(GameFacade::declareQueuedEntries(), 2);
    EXPECT_EQ(GameFacade::queueCount(0), 0);
    EXPECT_EQ(GameFacade::declarationCount(1, 1, 1), 2);
    EXPECT_EQ(GameFacade::leagueDeclaredEntry(1, 1, 1, 1), 7);
    EXPECT_EQ(GameFacade::leagueDeclaredEntry(1, 1, 1, 2), 4);
    EXPECT_EQ(GameFacade::leagueDeclaredEntry(1, 1, 2, 1), 5);
    EXPECT_EQ(GameFacade::leagueDeclaredEntry(1, 1, 1, 3), 0);
    // The emptied queue is written again.
    EXPECT_TRUE(fs::exists(fs::path(dir.prefix()) / "exports/leagueraces/entries_temp.db"));
}

TEST_F(ToolsLeagueOps, OnlyAnUnreadableLeagueFileIsKeptAside) {
    const fs::path file = fs::path(dir.prefix()) / gc::leagueRaces::kFileName;
    EXPECT_EQ(GameFacade::keepDamagedLeagueFile(), "");   // no file at all
    ASSERT_TRUE(GameFacade::backupAndSaveLeague());
    EXPECT_EQ(GameFacade::keepDamagedLeagueFile(), "");   // a sound file stays
    EXPECT_TRUE(fs::exists(file));
    // The lambda closes its input stream on return, so the file is no longer open when it is cut
    // to half its length.
    const std::string bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    // This stream is a temporary: it is flushed and closed at the end of the statement, before the
    // file is examined.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    const std::string kept = GameFacade::keepDamagedLeagueFile();
    EXPECT_EQ(kept, file.string() + ".damaged");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fs::file_size(kept), bytes.size() / 2);
}

}  // namespace
