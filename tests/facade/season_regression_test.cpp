// The stored season regression: seeded new games of the shipped world, a betting game and an
// owner game, each played headless through the facade for a whole season, two players betting on
// its first days. Their summary (the champions, each player's cash, the top of the trainers',
// jockeys' and owners' tables, and a hash of each week's race results) must match
// tests/facade/data/season_regression.txt line for line. When a change is meant to alter
// results, regenerate the file with tools/regen-season-regression.sh and commit it with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/race_result_hash.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStoredSummary = fs::path(CORVANEL_SOURCE_DIR) / "tests" / "facade" / "data" / "season_regression.txt";
constexpr const char* kRegenerateVariable = "CORVANEL_REGENERATE_REGRESSION";
constexpr const char* kRegenerateCommand = "tools/regen-season-regression.sh";
constexpr const char* kOwnProcessVariable = "CORVANEL_SEASON_REGRESSION_PROCESS";

constexpr unsigned kSeed = 20261227u;
constexpr int kPlayers = 2;
constexpr int kMaxSeasonDays = 400;    // more than a season has: one that never ends fails
constexpr int kMaxRacesADay = 3 * 8;
constexpr int kBettingDays = 20;       // player n backs runner n of every race on these days
constexpr int kTableTop = 5;           // places of each table in the summary
constexpr int kShownDifferences = 12;

using testsupport::hashRaceResult;
using testsupport::ResultHash;

std::string nameOr(const char* name) { return name != nullptr && *name != '\0' ? name : "-"; }

// What a table shows of a record over the flat season.
struct SeasonFigures {
    std::int64_t runs, wins, prize;
};

// The top places of a flat table over a region's list, by the facade's table places (ties in
// list order): "<title> 1: <name>, <wins> wins, prize <money>". Records that never ran stay out.
template <class Record, class FiguresOf>
void addTable(std::vector<std::string>& out, const char* title, const std::vector<Record*>& list, int region,
              int (*placeOf)(int code, int id), const char* (*nameOf)(int id), FiguresOf figuresOf) {
    struct Row {
        int place;
        std::size_t position;
        std::string text;
    };
    std::vector<Row> rows;
    for (std::size_t n = 0; n < list.size(); ++n) {
        if (list[n] == nullptr) continue;
        const SeasonFigures f = figuresOf(*list[n]);
        const int id = GameFacade::qualifiedId(region, static_cast<int>(n) + 1);
        const int place = placeOf(0, id);
        if (place <= 0 || f.runs == 0) continue;
        rows.push_back({place, n,
                        nameOr(nameOf(id)) + ", " + std::to_string(f.wins) + " wins, prize " + std::to_string(f.prize)});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.place != b.place ? a.place < b.place : a.position < b.position;
    });
    for (std::size_t n = 0; n < rows.size() && n < static_cast<std::size_t>(kTableTop); ++n)
        out.push_back(std::string(title) + " " + std::to_string(n + 1) + ": " + rows[n].text);
}

// The champions and the top of the flat tables, read as the season's last day closes.
std::vector<std::string> seasonTables() {
    std::vector<std::string> out;
    const int home = GameFacade::homeRegion();
    out.push_back("champion trainer: " + nameOr(GameFacade::trainerName(GameFacade::topTrainerId(0, true))));
    out.push_back("champion jockey: " + nameOr(GameFacade::jockeyName(GameFacade::topJockeyId(0, true))));
    out.push_back("champion owner: " + nameOr(GameFacade::ownerName(GameFacade::topOwnerId(0, true))));
    out.push_back("champion horse: " + nameOr(GameFacade::horseName(static_cast<std::uint32_t>(GameFacade::topHorseId(true)))));
    out.push_back("champion stayer: " + nameOr(GameFacade::horseName(static_cast<std::uint32_t>(GameFacade::topStayerId(true)))));
    int two = 0, three = 0, older = 0;
    GameFacade::topHorsesByAge(&two, &three, &older);
    out.push_back("champion two-year-old: " + nameOr(GameFacade::horseName(static_cast<std::uint32_t>(two))));
    out.push_back("champion three-year-old: " + nameOr(GameFacade::horseName(static_cast<std::uint32_t>(three))));
    out.push_back("champion older horse: " + nameOr(GameFacade::horseName(static_cast<std::uint32_t>(older))));

    // The trainers' table is the current region's, the others the home region's.
    const int current = gWorld.currentRegion;
    addTable(out, "flat trainers", gWorld.regionTables(current)->trainers, current, GameFacade::trainerTablePlace,
             GameFacade::trainerName, [](const gc::trainer& t) {
                 return SeasonFigures{t.seasonRuns[0], t.seasonWins[0], t.seasonPrizeMoney[0]};
             });
    const gc::regionRecord& region = *gWorld.regionTables(home);
    addTable(out, "flat jockeys", region.jockeys, home, GameFacade::jockeyTablePlace, GameFacade::jockeyName,
             [](const gc::jockey& j) { return SeasonFigures{j.seasonRides[0], j.seasonWins[0], j.seasonPrize[0]}; });
    addTable(out, "flat owners", region.owners, home, GameFacade::ownerTablePlace, GameFacade::ownerName,
             [](const gc::owner& o) { return SeasonFigures{o.seasonRuns[0], o.seasonWins[0], o.seasonPrize[0]}; });
    return out;
}

// The key of a summary line: what comes before its first ": ".
std::string keyOf(const std::string& line) { return line.substr(0, line.find(": ")); }

std::vector<std::string> factLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// The facts that differ, expected ("-") against played ("+"), matched by key.
std::string differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::map<std::string, std::string> want, got;
    std::vector<std::string> order;
    for (const std::string& l : expected) {
        if (want.emplace(keyOf(l), l).second) order.push_back(keyOf(l));
    }
    for (const std::string& l : actual) {
        if (got.emplace(keyOf(l), l).second && want.count(keyOf(l)) == 0) order.push_back(keyOf(l));
    }
    std::vector<std::string> lines;
    std::string firstResults;
    for (const std::string& key : order) {
        const auto w = want.find(key);
        const auto g = got.find(key);
        if (w != want.end() && g != got.end() && w->second == g->second) continue;
        if (firstResults.empty() && key.find(" days ") != std::string::npos) firstResults = key;
        lines.push_back("  - " + (w != want.end() ? w->second : std::string("(no such line)")) + "\n" +
                        "  + " + (g != got.end() ? g->second : std::string("(no such line)")) + "\n");
    }
    std::ostringstream out;
    // Where the results part first: what comes after may all follow from that race.
    if (!firstResults.empty()) out << "  the race results first differ in " << firstResults << "\n";
    for (std::size_t n = 0; n < lines.size() && n < static_cast<std::size_t>(kShownDifferences); ++n) out << lines[n];
    if (lines.size() > static_cast<std::size_t>(kShownDifferences))
        out << "  ... and " << lines.size() - static_cast<std::size_t>(kShownDifferences) << " more\n";
    return out.str();
}

class SeasonRegression : public testsupport::NewGameFixture {
protected:
    // The day's close reseeds from the clock; held, the run draws the same numbers each time.
    void SetUp() override { holdSeed(true); }
    void TearDown() override {
        holdSeed(false);
        if (game) endGame();
    }

    // A new game of the shipped world in that mode from the fixed seed, with two players.
    static void startSeededGame(int mode) {
        seedRandom(kSeed);
        testsupport::NewGameSetup setup;
        setup.gameMode = mode;
        setup.moneyBase = 10;
        setup.players = kPlayers;
        startGame(setup);
    }

    // Plays the season to its end as the shell's skip-forward does; the summary's lines start
    // with the prefix. The results are hashed by week of the year (days 1-7, 8-14, ...).
    std::vector<std::string> playSeason(const std::string& prefix) {
        std::vector<std::string> weeks, tables;
        int racesRun = 0, dayCount = 0, weekRaces = 0, week = 0, weekYear = 0;
        ResultHash hash;
        auto closeWeek = [&] {
            if (weekRaces > 0)
                weeks.push_back(prefix + "year " + std::to_string(weekYear) + " days " + std::to_string(week * 7 + 1) +
                                "-" + std::to_string(week * 7 + 7) + ": " + std::to_string(weekRaces) +
                                " races, results " + hash.hex());
            hash = ResultHash{};
            weekRaces = 0;
        };
        bool ended = false;
        for (; dayCount < kMaxSeasonDays && !ended; ++dayCount) {
            const int today = gGame.today;
            if ((today - 1) / 7 != week || gGame.yearNumber != weekYear) {
                closeWeek();
                week = (today - 1) / 7;
                weekYear = gGame.yearNumber;
            }
            int racesToday = 0;
            GameFacade::beginDay(block_.get(), true, true);
            while (GameFacade::prepareNextRace(block_.get())) {
                if (racesToday == kMaxRacesADay) {
                    ADD_FAILURE() << "a race came round again on day " << today;
                    return {};
                }
                const int m = gGame.currentMeeting;
                const int r = gGame.currentDay->meetingAt(m)->nextRace;
                if (dayCount < kBettingDays && m < kBlockMeetingEntries && r < kBlockRaceEntries) {
                    for (int p = 1; p <= kPlayers; ++p) {
                        int stake = 1;
                        char text[64] = {};
                        GameFacade::placeBetOnCurrentRace(p, &block_->meetings[m].races[r], p, 0, 1, &stake, text);
                    }
                }
                GameFacade::finishRace(block_.get(), 0, true);
                if (!gRaceEngine.finished()) continue;
                ++racesToday;
                hash.add(today);
                hashRaceResult(hash, m, r);
            }
            if (gGame.today == gWorld.seasonEnd()) tables = seasonTables();
            if (!GameFacade::endDay(&ended)) {
                ADD_FAILURE() << "day " << today << " refused to close";
                return {};
            }
            racesRun += racesToday;
            weekRaces += racesToday;
        }
        closeWeek();
        EXPECT_TRUE(ended) << dayCount << " days played";

        std::vector<std::string> out;
        out.push_back(prefix + "days played: " + std::to_string(dayCount));
        out.push_back(prefix + "races run: " + std::to_string(racesRun));
        for (const std::string& l : tables) out.push_back(prefix + l);
        for (int p = 1; p <= kPlayers; ++p) {
            const gc::trainer* t = GameFacade::playerTrainer(p);
            out.push_back(prefix + "player " + std::to_string(p) +
                          " cash: " + (t != nullptr ? std::to_string(t->cash()) : "-"));
        }
        out.insert(out.end(), weeks.begin(), weeks.end());
        return out;
    }

    std::unique_ptr<RaceDayData> block_ = std::make_unique<RaceDayData>();
};

TEST_F(SeasonRegression, TheSeededSeasonMatchesTheStoredSummary) {
    // A new game begun after an earlier test of this program has begun a day does not play
    // quite as one begun in a fresh process, so the season plays in a process of its own.
    if (std::getenv(kOwnProcessVariable) == nullptr) {
        const testsupport::TempDir scratch;
        const fs::path output = scratch.path() / "season.out";
        setenv(kOwnProcessVariable, "1", 1);
        const int status = testsupport::runTool(
            {"/proc/self/exe", "--gtest_filter=SeasonRegression.TheSeededSeasonMatchesTheStoredSummary"}, output.string());
        unsetenv(kOwnProcessVariable);
        EXPECT_EQ(status, 0) << testsupport::readFile(output);
        return;
    }
    // The betting game, and the owner game, the one mode that keeps the owners' table.
    std::vector<std::string> actual{"seed: " + std::to_string(kSeed)};
    const std::pair<int, const char*> games[] = {{gc::kBettingLifeMode, "betting game "},
                                                 {gc::kOwnerGameMode, "owner game "}};
    for (const auto& [mode, prefix] : games) {
        startSeededGame(mode);
        ASSERT_TRUE(game) << prefix;
        const std::vector<std::string> lines = playSeason(prefix);
        endGame();
        ASSERT_FALSE(lines.empty()) << prefix;
        actual.insert(actual.end(), lines.begin(), lines.end());
    }

    std::string text =
        "# Seeded seasons played headless (tests/facade/season_regression_test.cpp), one fact a line.\n"
        "# Written by " + std::string(kRegenerateCommand) + "; do not edit by hand.\n";
    for (const std::string& l : actual) text += l + "\n";
    const char* regenerate = std::getenv(kRegenerateVariable);
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        fs::create_directories(kStoredSummary.parent_path());
        testsupport::writeFile(kStoredSummary, text);
        GTEST_SKIP() << "wrote " << kStoredSummary.string();
    }
    // Beside the test programs, for a diff against the stored file.
    const fs::path played = fs::path(CORVANEL_BIN_DIR) / "season_regression.played.txt";
    testsupport::writeFile(played, text);

    ASSERT_TRUE(fs::exists(kStoredSummary)) << kStoredSummary.string() << " is missing; run " << kRegenerateCommand;
    const std::vector<std::string> expected = factLines(testsupport::readFile(kStoredSummary));
    EXPECT_TRUE(expected == actual)
        << "the season played differs from " << kStoredSummary.string() << " (- stored, + played):\n"
        << differences(expected, actual) << "the whole summary played is in " << played.string() << ".\n"
        << "If the change is meant to alter results, regenerate the file with " << kRegenerateCommand
        << " and commit it with the change.";
}

}  // namespace
