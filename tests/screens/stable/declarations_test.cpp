// The advance declarations screen in a trainer's game, driven through the window's events: a
// horse declared through the filters and panels, a refused entry, the race list's filters, the
// layouts, and a yard of 512 horses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/menu_bar.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/world/world.h"
#include "screens/raceday/form_runs_table.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/world_map_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/stable_yard_window.h"

namespace {

using namespace screentest;

constexpr std::int32_t kHorseTable = 1, kRaceTable = 2, kEntriesTable = 3, kSummaryTable = 4, kJockeyTable = 5,
                       kFormTable = 7;
constexpr std::int32_t kDistanceList = 2, kTypeList = 4;
constexpr std::int32_t kEnterButton = 32, kRemoveButton = 36;
constexpr std::int32_t kChooseColumn = 10, kRaceColumn = 3, kPlaceColumn = 14;
constexpr std::int32_t kNameColumn = 3, kGoingColumn = 7, kConditionColumn = 8;
constexpr std::int32_t kLateFeeRow = 8;
constexpr std::int32_t kLateEntryDays = 14, kFeeFreeSeasonDays = 14;

std::string cellText(std::int32_t table, std::int32_t row, std::int32_t column) {
    const char* text = g_gui->tableCellText(table, row, column);
    return text ? text : "";
}

std::vector<std::int32_t> cellIcons(std::int32_t table, std::int32_t row, std::int32_t column) {
    std::vector<std::int32_t> icons;
    const DataTable* t = g_gui->findTable(table);
    const TableCell* c = t ? t->cell(row, column) : nullptr;
    for (std::int32_t k = 0; c && k < c->iconCount; ++k) icons.push_back(c->icons[static_cast<std::size_t>(k)].value);
    return icons;
}

bool hasIcon(std::int32_t table, std::int32_t row, std::int32_t column, std::int32_t number) {
    const auto icons = cellIcons(table, row, column);
    return std::find(icons.begin(), icons.end(), number) != icons.end();
}

bool isSeparator(const DeclRaceRow& at) { return at.day == 0 && at.meeting == 0; }

class DeclarationsScreen : public StableYardWindow {
protected:
    void SetUp() override {
        StableYardWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(GameFacade::programmeDayCount(), 2) << "the entries window holds later days";
    }
    // As the menu bar opens the screen.
    static void openFromMenuBar() {
        resetDeclarationsView();
        g_declFinderRace = g_declFinderDay = g_declFinderMeeting = 0;
        g_declShowHorseList = 1;
        g_declBestDistRange = 0;
        findScreen(kScreenDeclarations)->reset();
        open(kScreenDeclarations);
    }
    static std::int32_t rowOfPlace(std::int32_t place) {
        const std::int32_t rows = g_gui->tableRowCount(kHorseTable);
        for (std::int32_t row = 1; row <= rows; ++row)
            if (static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseTable, row, kPlaceColumn)) == place) return row;
        return 0;
    }
    // The first race row of the list (its table row), 0 when the list holds no race.
    static std::int32_t firstRaceRow(std::int32_t after = 0) {
        for (std::int32_t row = after + 1; row <= g_declRaceRowCount; ++row)
            if (g_declRaceRows[static_cast<std::size_t>(row - 1)].day != 0) return row;
        return 0;
    }
    static const RaceDayRace& listedRace(const DeclRaceRow& at) {
        return declarationDay(at.day)->meetings[at.meeting].races[at.race];
    }
    // Long texts are cut to their column with "...".
    static bool tableHasText(std::int32_t table, std::int32_t column, const char* text) {
        for (std::int32_t row = 1; row <= g_gui->tableRowCount(table); ++row) {
            std::string cell = g_gui->tableCellText(table, row, column);
            if (cell.size() > 3 && cell.compare(cell.size() - 3, 3, "...") == 0) cell.resize(cell.size() - 3);
            if (!cell.empty() && std::string(text).compare(0, cell.size(), cell) == 0) return true;
        }
        return false;
    }
    static std::unique_ptr<RaceDayData> programmeDay(std::int32_t day) {
        auto block = std::make_unique<RaceDayData>();
        EXPECT_TRUE(GameFacade::getProgrammeDay(day, block.get()));
        return block;
    }
    static bool runsIn(std::int32_t day, std::int32_t meeting, std::int32_t race, std::int32_t id) {
        const auto block = programmeDay(day);
        return findRunnerIndex(block->meetings[meeting].races[race], id) != 0;
    }
    // The table row of a listed race, 0 when it is not listed.
    static std::int32_t rowOfRace(const DeclRaceRow& race) {
        for (std::int32_t r = 1; r <= g_declRaceRowCount; ++r) {
            const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(r - 1)];
            if (at.day == race.day && at.meeting == race.meeting && at.race == race.race) return r;
        }
        return 0;
    }
    // Yard place 1 chosen through the horse list, then the first race of a window day in
    // [first, last] that it may enter, through the race list; day 0 when there is none.
    DeclRaceRow chooseRaceBetween(std::int32_t first, std::int32_t last) {
        const std::int32_t horseRow = rowOfPlace(1);
        EXPECT_GT(horseRow, 0);
        EXPECT_TRUE(clickRow(kHorseTable, horseRow, kChooseColumn));
        frame();
        for (const DeclRaceRow& at : g_declRaceRows)
            if (at.day >= first && at.day <= last) {
                EXPECT_TRUE(clickRow(kRaceTable, rowOfRace(at), kRaceColumn));
                frame();
                EXPECT_EQ(g_declRace, at.race);
                return at;
            }
        return {};
    }
    // Today's races run unseen, then the day flow closes the day and begins the next.
    static void nextDay() {
        for (int n = 0; n < 64 && GameFacade::prepareNextRace(&todayRaceDay()); ++n)
            GameFacade::finishRace(&todayRaceDay(), 1, true);
        bool ended = false;
        ASSERT_TRUE(endDayForScreens(ended));
        beginDayForScreens(false);
        setCurrentPlayer(1);
    }
    // Chooses yard place 1 through the horse list and one race of the filtered list; the race.
    DeclRaceRow chooseHorseAndRace() {
        const std::int32_t row = rowOfPlace(1);
        EXPECT_GT(row, 0);
        EXPECT_TRUE(clickRow(kHorseTable, row, kChooseColumn));
        EXPECT_EQ(g_declHorse, 1);
        frame();
        // A distance filter with listed races: the list keeps only races of that trip.
        std::int32_t min = 0, max = 0, none = 0;
        distanceFilterRange(min, max, none);
        std::int32_t trip = 0;
        for (std::int32_t f = min; f <= max && trip == 0; ++f)
            if (g_declDistanceCounts[static_cast<std::size_t>(f)] > 0) trip = f;
        EXPECT_GT(trip, 0) << "the horse can enter some race";
        EXPECT_TRUE(chooseListItem(kDistanceList, trip - min + 1));
        frame();
        EXPECT_EQ(g_declDistanceFilter, trip);
        const std::int32_t raceRow = firstRaceRow();
        EXPECT_GT(raceRow, 0);
        if (raceRow == 0) return {};
        for (std::int32_t r = raceRow; r <= g_declRaceRowCount; ++r) {
            const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(r - 1)];
            if (at.day == 0) continue;
            EXPECT_EQ(static_cast<std::int32_t>(listedRace(at).distance), trip);
            EXPECT_TRUE(GameFacade::canEnterHorse(at.day, at.meeting, at.race, horseId(1)));
        }
        const DeclRaceRow chosen = g_declRaceRows[static_cast<std::size_t>(raceRow - 1)];
        EXPECT_TRUE(clickRow(kRaceTable, raceRow, kRaceColumn));
        frame();
        EXPECT_EQ(g_declDay, chosen.day);
        EXPECT_EQ(g_declMeeting, chosen.meeting);
        EXPECT_EQ(g_declRace, chosen.race);
        return chosen;
    }
};

TEST_F(DeclarationsScreen, AHorseDeclaredThroughTheFiltersAndPanelsRunsInTheRace) {
    openFromMenuBar();
    ASSERT_EQ(g_screenId, kScreenDeclarations);
    EXPECT_EQ(g_declHorseListMode, 1);
    frame("declarations_layout_0.png");
    const DeclRaceRow race = chooseHorseAndRace();
    ASSERT_NE(race.day, 0);
    ASSERT_TRUE(g_gui->hasTable(kEntriesTable)) << "the chosen race's runners are shown";
    ASSERT_TRUE(g_gui->hasTable(kJockeyTable));
    const std::int32_t id = horseId(1);
    HorseView before{};
    ASSERT_TRUE(GameFacade::getHorseView(before, id));

    ASSERT_TRUE(clickButton(kEnterButton));
    frame();
    EXPECT_EQ(g_screenId, kScreenDeclarations);
    EXPECT_EQ(messageText(), "") << "the entry was taken";
    // The facade's entries and the race's field hold the horse; the runners' table shows it.
    HorseView after{};
    ASSERT_TRUE(GameFacade::getHorseView(after, id));
    ASSERT_EQ(after.entryCount, before.entryCount + 1);
    bool found = false;
    for (std::int32_t k = 1; k <= after.entryCount; ++k)
        found = found || (GameFacade::daysUntil(after.entryDay[k]) == race.day && after.entryMeeting[k] == race.meeting &&
                          after.entryRace[k] == race.race);
    EXPECT_TRUE(found);
    EXPECT_TRUE(runsIn(race.day, race.meeting, race.race, id));
    EXPECT_TRUE(tableHasText(kEntriesTable, 2, after.name));
    EXPECT_NE(g_gui->findButton(kRemoveButton)->state, 0) << "a runner can be taken out again";
    frame("declarations_entered.png");

    // Taking it out again empties the entry.
    ASSERT_TRUE(clickButton(kRemoveButton));
    frame();
    EXPECT_FALSE(runsIn(race.day, race.meeting, race.race, id));
    ASSERT_TRUE(GameFacade::getHorseView(after, id));
    EXPECT_EQ(after.entryCount, before.entryCount);
}

TEST_F(DeclarationsScreen, AnEntryTheRulesRefuseShowsTheRefusalAndChangesNothing) {
    openFromMenuBar();
    // A horse and a race of a day on which the horse may also run in another race.
    std::int32_t place = 0;
    DeclRaceRow race{}, other{};
    for (std::int32_t p = 1; p <= kSmallYard && race.day == 0; ++p) {
        const std::int32_t id = horseId(p);
        for (const DeclRaceRow& at : g_declRaceRows) {
            if (at.day == 0 || !GameFacade::canEnterHorse(at.day, at.meeting, at.race, id)) continue;
            const RaceDayData& day = *declarationDay(at.day);
            for (std::int32_t m = 1; m <= day.meetingCount && other.day == 0; ++m)
                for (std::int32_t r = 1; r <= day.meetings[m].raceCount && other.day == 0; ++r)
                    if ((m != at.meeting || r != at.race) && GameFacade::canEnterHorse(at.day, m, r, id))
                        other = {at.day, m, r};
            if (other.day != 0) {
                place = p;
                race = at;
                break;
            }
        }
    }
    ASSERT_NE(place, 0) << "a horse with two races open to it on one day";
    ASSERT_TRUE(clickRow(kHorseTable, rowOfPlace(place), kChooseColumn));
    frame();
    std::int32_t raceRow = 0;
    for (std::int32_t r = 1; r <= g_declRaceRowCount && raceRow == 0; ++r) {
        const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(r - 1)];
        if (at.day == race.day && at.meeting == race.meeting && at.race == race.race) raceRow = r;
    }
    ASSERT_GT(raceRow, 0);
    ASSERT_TRUE(clickRow(kRaceTable, raceRow, kRaceColumn));
    frame();
    ASSERT_EQ(g_declRace, race.race);
    const std::int32_t id = horseId(place);
    // Meanwhile the horse is entered for the other race of that day: the rules allow one a day.
    bool transport = false;
    ASSERT_EQ(GameFacade::enterHorse(other.day, other.meeting, other.race, id, 0, &transport), nullptr);
    HorseView before{};
    ASSERT_TRUE(GameFacade::getHorseView(before, id));

    ASSERT_TRUE(clickButton(kEnterButton));
    frame();
    // The entries window's own refusal, as the facade answers it.
    const char* refusal = GameFacade::enterHorse(race.day, race.meeting, race.race, id, 0, &transport);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(messageText(), refusal);
    EXPECT_EQ(g_screenId, kScreenDeclarations);
    EXPECT_FALSE(runsIn(race.day, race.meeting, race.race, id));
    HorseView after{};
    ASSERT_TRUE(GameFacade::getHorseView(after, id));
    EXPECT_EQ(after.entryCount, before.entryCount);
    EXPECT_EQ(g_declDay, race.day) << "the screen keeps its choices";
    EXPECT_EQ(g_declRace, race.race);
    EXPECT_EQ(g_declHorse, place);
    frame("declarations_refused.png");
}

TEST_F(DeclarationsScreen, TheSummaryShowsTheRoadAndOpensItOnTheWorldMap) {
    openFromMenuBar();
    const DeclRaceRow race = chooseHorseAndRace();
    ASSERT_NE(race.day, 0);
    const std::int32_t trainer = GameFacade::playerTrainerId(1);
    const std::int32_t course = declarationDay(race.day)->meetings[race.meeting].courseId;
    const char* distance = GameFacade::yardDistanceText(trainer, course, false);
    ASSERT_NE(distance, nullptr);
    const std::string road = distance;
    // The summary's travel line and the meeting rows of the list name the road from the yard (a
    // line too long for the row is cut with "...").
    EXPECT_EQ(std::string(g_gui->tableCellText(kSummaryTable, 6, 2)), road);
    std::int32_t meetingRow = 0, roads = 0;
    for (std::int32_t row = 1; row <= g_declRaceRowCount; ++row) {
        const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(row - 1)];
        if (at.day == 0) {
            meetingRow = row;
            const std::string line = g_gui->tableCellText(kRaceTable, row, 1);
            roads += line.find("   [Dist: ") != std::string::npos ? 1 : 0;
        }
        if (at.day == race.day && at.meeting == race.meeting && at.race == race.race) break;
    }
    ASSERT_GT(meetingRow, 0);
    EXPECT_GT(roads, 0);
    const std::string line = g_gui->tableCellText(kRaceTable, meetingRow, 1);
    EXPECT_EQ(line.rfind(windowDateText(race.day), 0), 0u) << line;
    EXPECT_NE(line.find(GameFacade::courseName(course)), std::string::npos) << line;
    const bool cut = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
    EXPECT_TRUE(cut || line.find("   [" + road + "]") != std::string::npos) << line;
    const std::int32_t transport = GameFacade::hasTransportFor(race.day, horseId(1));

    // A click on the summary opens the world map on the route from the yard to the meeting.
    ASSERT_TRUE(clickCell(kSummaryTable, 2, 2));
    frame();
    EXPECT_EQ(g_screenId, kScreenWorldMap);
    EXPECT_EQ(g_routeTrainer, trainer);
    EXPECT_EQ(g_routeCourse, course);
    EXPECT_EQ(g_routeTransport, transport);
    frame("declarations_route.png");
}

TEST_F(DeclarationsScreen, TodayIsNeverListedAndEveryFilterHolds) {
    openFromMenuBar();
    for (const DeclRaceRow& at : g_declRaceRows) EXPECT_NE(at.day, 1) << "today's races are not offered";
    // Each race-type filter lists only races of its kind; a filter left on keeps its meetings'
    // races out of the distance counts.
    struct Case {
        std::int32_t item;
        bool (*passes)(const RaceDayRace&);
    };
    const Case cases[] = {
        {2, [](const RaceDayRace& r) { return GameFacade::isClaimerType(r.raceType); }},
        {3, [](const RaceDayRace& r) { return GameFacade::isMaidenType(r.raceType); }},
        {4, [](const RaceDayRace& r) { return GameFacade::isRatedHandicapType(r.raceType); }},
        {12, [](const RaceDayRace& r) { return r.featureRace != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(chooseListItem(kTypeList, c.item));
        frame();
        EXPECT_EQ(g_declRaceTypeFilter, c.item);
        std::int32_t counted = 0, listed = 0;
        for (std::int32_t n : g_declDistanceCounts) counted += n;
        for (const DeclRaceRow& at : g_declRaceRows) {
            if (at.day == 0) continue;
            ++listed;
            EXPECT_TRUE(c.passes(listedRace(at)));
        }
        EXPECT_EQ(counted, listed) << "no distance filter: every listed race is counted once";
    }
    // The distance counts of list 2 cover the other filters only.
    g_declRaceTypeFilter = 0;
    g_declDistanceFilter = 12;
    g_declHorse = 0;
    setScreen(kScreenDeclarations);
    frame();
    for (const DeclRaceRow& at : g_declRaceRows)
        if (at.day != 0) {
            EXPECT_EQ(static_cast<std::int32_t>(listedRace(at).distance), 12);
        }
    // A filter outside the range the codes allow is dropped.
    std::int32_t min = 0, max = 0, filter = 40;
    distanceFilterRange(min, max, filter);
    EXPECT_EQ(filter, 0);
    EXPECT_EQ(max, GameFacade::hasJumpsRacing() ? 36 : 20);
}

TEST_F(DeclarationsScreen, InRaceFirstModeOnlyHorsesThatMayRunAreListed) {
    openFromMenuBar();
    const std::int32_t raceRow = firstRaceRow();
    ASSERT_GT(raceRow, 0);
    const DeclRaceRow at = g_declRaceRows[static_cast<std::size_t>(raceRow - 1)];
    ASSERT_TRUE(clickRow(kRaceTable, raceRow, 9));
    frame();
    EXPECT_EQ(g_declFinderRace, at.race);
    EXPECT_EQ(g_declFinderDay, at.day);
    EXPECT_EQ(g_declHorse, 0);
    for (std::int32_t row = 1; row <= g_gui->tableRowCount(kHorseTable); ++row) {
        const auto place = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseTable, row, kPlaceColumn));
        EXPECT_TRUE(GameFacade::canEnterHorse(at.day, at.meeting, at.race, horseId(place))) << place;
    }
}

TEST_F(DeclarationsScreen, AYardOf512HorsesListsFiltersAndDeclaresCorrectly) {
    ASSERT_EQ(growPlayerYard(1, 512), 512);
    openFromMenuBar();
    ASSERT_EQ(g_trainerView.yardCount, 512);
    EXPECT_EQ(g_gui->tableRowCount(kHorseTable), 512);
    std::set<std::int32_t> places;
    for (std::int32_t row = 1; row <= 512; ++row)
        places.insert(static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseTable, row, kPlaceColumn)));
    EXPECT_EQ(places.size(), 512u);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), 512);

    // The last horse of the yard, chosen and declared.
    g_declHorse = 512;
    g_declShowHorseList = 0;
    setScreen(kScreenDeclarations);
    frame();
    const std::int32_t raceRow = firstRaceRow();
    ASSERT_GT(raceRow, 0);
    const DeclRaceRow at = g_declRaceRows[static_cast<std::size_t>(raceRow - 1)];
    for (const DeclRaceRow& r : g_declRaceRows)
        if (r.day != 0) {
            EXPECT_TRUE(GameFacade::canEnterHorse(r.day, r.meeting, r.race, horseId(512)));
        }
    ASSERT_TRUE(clickRow(kRaceTable, raceRow, kRaceColumn));
    frame();
    ASSERT_TRUE(clickButton(kEnterButton));
    frame();
    EXPECT_TRUE(runsIn(at.day, at.meeting, at.race, horseId(512)));
}

TEST_F(DeclarationsScreen, TheLateEntryLineAndFeeFollowTheWindowAndTheSeason) {
    // The list for the game's day: one line at most, just before the first day with races whose
    // first race charges no late-entry fee; the summary names the fee of a race that charges one.
    const auto expectLateEntries = [&](const char* when) {
        SCOPED_TRACE(when);
        openFromMenuBar();
        const bool fortnight = GameFacade::seasonDay() < kFeeFreeSeasonDays;
        std::int32_t firstFree = 0;
        for (std::int32_t d = 2; d <= GameFacade::programmeDayCount(); ++d) {
            const RaceDayData* day = declarationDay(d);
            if (day == nullptr || day->meetingCount < 1) continue;
            const std::int32_t fee = GameFacade::lateEntryFee(d, 1, 1);
            EXPECT_EQ(fee == 0, fortnight || d >= kLateEntryDays) << "day " << d << " fee " << fee;
            if (fee == 0 && firstFree == 0) firstFree = d;
        }
        std::int32_t lines = 0, lineRow = 0;
        for (std::int32_t row = 1; row <= g_declRaceRowCount; ++row)
            if (isSeparator(g_declRaceRows[static_cast<std::size_t>(row - 1)])) {
                ++lines;
                lineRow = row;
            }
        ASSERT_EQ(lines, firstFree != 0 ? 1 : 0);
        if (lineRow != 0) {
            EXPECT_FALSE(cellText(kRaceTable, lineRow, 1).empty());
            ASSERT_LT(lineRow, g_declRaceRowCount);
            EXPECT_EQ(g_declRaceRows[static_cast<std::size_t>(lineRow)].meeting, 1) << "a meeting line follows";
            for (std::int32_t row = 1; row <= g_declRaceRowCount; ++row) {
                const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(row - 1)];
                if (at.day == 0) continue;
                EXPECT_EQ(at.day < firstFree, row < lineRow) << "day " << at.day;
            }
        }
        // A race that charges the fee shows it under the action buttons while it may be entered.
        const DeclRaceRow charged = chooseRaceBetween(2, kLateEntryDays - 1);
        ASSERT_NE(charged.day, 0) << "a race before day " << kLateEntryDays;
        ASSERT_NE(g_gui->findButton(kEnterButton)->state, 0);
        const std::int32_t fee = GameFacade::lateEntryFee(charged.day, charged.meeting, charged.race);
        EXPECT_EQ(fee == 0, fortnight);
        const std::string line = cellText(kSummaryTable, kLateFeeRow, 1);
        if (fee == 0) {
            EXPECT_EQ(line, "");
        } else {
            const std::string amount = std::string(GameFacade::currencySymbol()) + std::to_string(fee) + ")";
            EXPECT_EQ(line.rfind("  (", 0), 0u) << line;
            EXPECT_GT(line.size(), amount.size() + 3) << line;
            EXPECT_EQ(line.compare(line.size() - amount.size(), amount.size(), amount), 0) << line;
            frame("declarations_late_fee.png");
            // Once entered, the horse is a runner: the fee line goes with the "Enter horse" button.
            ASSERT_TRUE(clickButton(kEnterButton));
            frame();
            EXPECT_EQ(messageText(), "");
            EXPECT_EQ(cellText(kSummaryTable, kLateFeeRow, 1), "");
        }
    };
    expectLateEntries("the game's first day");
    // Through the day flow until the season is a fortnight old, one day at least.
    std::int32_t days = 0;
    do {
        nextDay();
        ASSERT_FALSE(HasFatalFailure());
        ++days;
    } while (GameFacade::seasonDay() < kFeeFreeSeasonDays && days < 60);
    ASSERT_GE(GameFacade::seasonDay(), kFeeFreeSeasonDays);
    expectLateEntries("a fortnight into the season");
}

TEST_F(DeclarationsScreen, MeetingLinesNameGoingOrNoteAndRaceLinesTheirTag) {
    openFromMenuBar();
    // Meeting lines come in the order of the window's days and meetings.
    std::vector<std::pair<std::int32_t, std::int32_t>> meetings;
    for (std::int32_t d = 2; d <= GameFacade::programmeDayCount(); ++d)
        if (const RaceDayData* day = declarationDay(d))
            for (std::int32_t m = 1; m <= day->meetingCount; ++m) meetings.emplace_back(d, m);
    std::size_t next = 0;
    std::int32_t notes = 0, tags = 0, day = 0;
    for (std::int32_t row = 1; row <= g_declRaceRowCount; ++row) {
        const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(row - 1)];
        if (isSeparator(at)) continue;
        if (at.day == 0) {
            ASSERT_LT(next, meetings.size());
            day = meetings[next].first;
            const RaceDayMeeting& m = declarationDay(day)->meetings[meetings[next++].second];
            const std::string line = cellText(kRaceTable, row, 1);
            const bool cut = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
            if (m.weatherText == nullptr || m.weatherText[0] == '\0') continue;
            const std::string note = std::string(". (") + m.weatherText + ")";
            const bool named = line.find(note) != std::string::npos;
            SCOPED_TRACE(line);
            if (day >= 3 && day <= 5) {
                EXPECT_TRUE(named || cut);
                notes += named ? 1 : 0;
            } else if (day > 5) {
                EXPECT_FALSE(named);
            }
            continue;
        }
        const char* tag = GameFacade::preferenceTagText(listedRace(at));
        if (tag == nullptr || tag[0] == '\0') continue;
        ++tags;
        const std::string line = cellText(kRaceTable, row, kRaceColumn);
        const std::string end = std::string(".  ") + tag;
        const bool cut = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
        EXPECT_TRUE(cut || (line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0))
            << line;
    }
    EXPECT_GT(notes, 0) << "days 3 to 5 name their meetings' notes";
    EXPECT_GT(tags, 0);
}

TEST_F(DeclarationsScreen, TheHorseCellsShowHealthGoingAndBirthplace) {
    // Yard places with a health mark of the model set, and what the condition column shows.
    struct Case {
        std::int32_t place;
        std::uint8_t ailmentDays, diagnosed;
        std::int32_t icon;   // 0: the head lad's condition level
    };
    const Case cases[] = {{1, 5, 0, 106}, {2, 5, 1, 100}, {3, 0, 1, 0}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        gc::horse* h = gWorld.horse(horseId(c.place));
        ASSERT_NE(h, nullptr);
        h->attributes.ailment = c.ailmentDays != 0 ? 1 : 0;
        h->attributes.ailmentDays = c.ailmentDays;
        h->attributes.ailmentDetail = c.diagnosed;
    }
    const std::int32_t abroad = GameFacade::homeRegion() == 1 ? 2 : 1;
    gWorld.horse(horseId(5))->tail.birthRegion = static_cast<std::uint8_t>(abroad);
    openFromMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        HorseView v{};
        ASSERT_TRUE(GameFacade::getHorseView(v, horseId(c.place)));
        const std::int32_t row = rowOfPlace(c.place);
        ASSERT_GT(row, 0);
        const std::vector<std::int32_t> expected{c.icon != 0 ? c.icon : 102 + v.reportLevel};
        EXPECT_EQ(cellIcons(kHorseTable, row, kConditionColumn), expected);
        EXPECT_EQ(cellText(kHorseTable, row, kGoingColumn), "") << "the going column is the widest layout's";
    }
    // A horse born abroad carries its country's flag in the list and in the summary.
    const std::int32_t row = rowOfPlace(5);
    ASSERT_EQ(g_gui->tableFirstVisibleRow(kRaceTable), 1);
    EXPECT_TRUE(hasIcon(kHorseTable, row, kNameColumn, 279 + abroad));
    EXPECT_FALSE(hasIcon(kHorseTable, rowOfPlace(1), kNameColumn, 279 + abroad));
    ASSERT_TRUE(clickRow(kHorseTable, row, kChooseColumn));
    frame();
    frame("declarations_horse_chosen.png");
    EXPECT_EQ(cellText(kSummaryTable, 1, 2), GameFacade::horseName(static_cast<std::uint32_t>(horseId(5))));
    EXPECT_TRUE(hasIcon(kSummaryTable, 1, 2, 279 + abroad));
    // The rebuilds keep the race list where it was: at its top.
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kRaceTable), 1);
}

// The screen in the wider layouts: a child process under a display of the size that makes the
// game choose it; it leaves a screenshot for a person to look at.
std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) /
           ("declarations_layout_" + std::to_string(layout) + ".png");
}

TEST(DeclarationsLayouts, TheWiderLayoutsShowTheScreen) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const LayoutDisplay& d : kLayoutDisplays) {
        if (d.layout == 0) continue;
        std::filesystem::remove(layoutShot(d.layout));
        EXPECT_EQ(runLayoutChild(d.display, d.layout, "DeclarationsLayoutChild.DISABLED_ShowsTheChosenRace"), 0)
            << "layout " << d.layout;
        EXPECT_TRUE(std::filesystem::exists(layoutShot(d.layout))) << layoutShot(d.layout);
        std::cout << "layout " << d.layout << " screenshot: " << layoutShot(d.layout).string() << "\n";
    }
}

class DeclarationsLayoutChild : public DeclarationsScreen {
protected:
    // The form table's replay column: no room and no link without the option; with it, the
    // link on the runs that kept their race file.
    void expectFormReplays() {
        // A run of the chosen horse kept with its race file: entered for its first open race and
        // raced through the day flow with the race files kept.
        const std::int32_t place = g_declHorse;
        const std::int32_t id = horseId(place);
        std::int32_t raceDay = 0;
        for (const DeclRaceRow& at : g_declRaceRows) {
            bool transport = false;
            if (at.day != 0 && raceDay == 0 && GameFacade::enterHorse(at.day, at.meeting, at.race, id, 0, &transport) == nullptr)
                raceDay = at.day;
        }
        ASSERT_NE(raceDay, 0);
        GameFacade::setFormBookOption(1);
        for (std::int32_t d = 1; d <= raceDay; ++d) {
            nextDay();
            ASSERT_FALSE(HasFatalFailure());
        }
        GameFacade::setFormBookOption(0);
        g_declHorse = place;
        std::int32_t replays = 0;
        const std::size_t option = flowsettings::kGameOptionCheck15;
        for (const std::uint8_t on : {0, 1}) {
            SCOPED_TRACE(static_cast<int>(on));
            g_generalSettings.setByte(option, on);
            setScreen(kScreenDeclarations);
            frame();
            const DataTable* table = g_gui->findTable(kFormTable);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->columns[formruns::kReplayColumn].width > 0, on != 0);
            HorseView v{};
            ASSERT_TRUE(GameFacade::getHorseView(v, horseId(g_declHorse)));
            GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0);
            std::int32_t replayRow = 0;
            for (std::int32_t row = 1; row <= g_gui->tableRowCount(kFormTable); ++row) {
                const bool replay = on != 0 && GameFacade::formCardHasReplay(formruns::rowPosition(kFormTable, row));
                EXPECT_EQ(hasIcon(kFormTable, row, formruns::kReplayColumn, 267), replay) << row;
                if (replay && replayRow == 0) replayRow = row;
                replays += replay ? 1 : 0;
            }
            if (on == 0 || g_gui->tableRowCount(kFormTable) == 0) continue;
            frame("declarations_form_replays.png");
            // No race view plays a past run: the click stays.
            const std::int32_t row = replayRow != 0 ? replayRow : 1;
            std::int32_t meeting = 0, raceNumber = 0;
            GameFacade::currentRaceIndices(meeting, raceNumber);
            ASSERT_TRUE(clickRow(kFormTable, row, formruns::kReplayColumn));
            frame();
            EXPECT_EQ(g_screenId, kScreenDeclarations);
            std::int32_t meetingAfter = 0, raceAfter = 0;
            GameFacade::currentRaceIndices(meetingAfter, raceAfter);
            EXPECT_EQ(meetingAfter, meeting);
            EXPECT_EQ(raceAfter, raceNumber);
        }
        g_generalSettings.setByte(option, 0);
        EXPECT_GT(replays, 0) << "the horse's run kept its race file";
    }
};

TEST_F(DeclarationsLayoutChild, DISABLED_ShowsTheChosenRace) {
    const char* expected = std::getenv(kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through DeclarationsLayouts";
    const std::int32_t layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    openFromMenuBar();
    // The widest layout names each horse's going preference.
    for (std::int32_t place = 1; place <= kSmallYard; ++place) {
        HorseView v{};
        ASSERT_TRUE(GameFacade::getHorseView(v, horseId(place)));
        const char* going = v.traitTexts[2];
        EXPECT_EQ(cellText(kHorseTable, rowOfPlace(place), kGoingColumn), layout == 2 && going ? going : "") << place;
    }
    const DeclRaceRow race = chooseHorseAndRace();
    ASSERT_NE(race.day, 0);
    // The widest layout adds the chosen horse's form book runs; the panels lie on the screen.
    EXPECT_EQ(g_gui->hasTable(kFormTable), std::atoi(expected) == 2);
    for (std::int32_t t : {kRaceTable, kEntriesTable, kJockeyTable, kFormTable}) {
        if (t == kFormTable && !g_gui->hasTable(t)) continue;
        const DataTable* table = g_gui->findTable(t);
        ASSERT_NE(table, nullptr) << t;
        EXPECT_LE(table->x + table->width, g_gameWidth) << t;
        EXPECT_LE(table->y + table->height, g_gameHeight) << t;
    }
    frame(layoutShot(layout).filename().string());
    if (layout == 2) expectFormReplays();
}

}  // namespace
