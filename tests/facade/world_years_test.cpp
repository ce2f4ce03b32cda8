// Ten game years of a game of both codes played headless through the facade: each new year's
// crop keeps the AI trainers' racing population near its first season's, every age keeps its
// horses, the fields of each code keep their size and the programme keeps finding runners. On
// each season's last day, its races run, the game saves, loads back and saves the same again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/programme/day.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/core/zip_container.h"
#include "tests/facade/new_game_fixture.h"

namespace {

constexpr int kYears = 10;
constexpr int kYoungest = 2;
constexpr int kOldest = 12;   // counted with the older ones
constexpr int kObstacleKinds = 3;   // flat, fences, hurdles
// The game reseeds from the clock each day, so every run plays another world: the hurdle races
// that find nobody swing from none to a few dozen a season between runs, while the fault this
// guards against leaves hundreds empty.
constexpr int kEmptyRaceSlack = 60;

struct YearFigures {
    int racing = 0;
    std::array<int, kOldest + 1> byAge{};
    std::array<int, kObstacleKinds> medianField{};
    std::array<int, kObstacleKinds> emptyRaces{};   // programme races that found no runner
};

class WorldYearsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 10, "Years Player", true}); }
    static void TearDownTestSuite() { endGame(); }

    // The AI trainers' racing horses of every region, by age.
    static void countHorses(YearFigures& out) {
        for (const gc::horseSlot* slot : gWorld.horseSlots) {
            if (slot == nullptr || !slot->holdsHorse()) continue;
            if (slot->state != gc::kSlotRacing && slot->state != gc::kSlotRacingApart) continue;
            const gc::horse* h = slot->horse();
            const gc::trainer* t = h->trainer();
            if (t == nullptr || t->isPlayer() || gWorld.isPlayerTrainer(t)) continue;
            ++out.racing;
            ++out.byAge[static_cast<std::size_t>(std::clamp(h->age(), 0, kOldest))];
        }
    }

    // Today's programme races without a runner, by obstacle kind.
    static void countEmptyRaces(YearFigures& out) {
        const gc::day* today = gGame.currentDay;
        if (today == nullptr) return;
        for (int m = 1; m <= today->meetingCount(); ++m)
            for (int r = 1; r <= today->raceCount(m); ++r) {
                const gc::meetingRace* mr = today->raceAt(m, r);
                if (mr == nullptr || mr->runnerCount() != 0) continue;
                const gc::racecourse* layout = gc::layoutByWorldId(mr->courseId, mr->race.layoutType);
                const int kind = layout != nullptr ? std::clamp(layout->obstacleKind, 0, kObstacleKinds - 1) : 0;
                ++out.emptyRaces[static_cast<std::size_t>(kind)];
            }
    }

    static std::string slot(int n) { return dir->prefix() + "saves/" + std::to_string(n) + ".sav"; }

    static std::string companionContent(const std::string& path) {
        const std::string work = dir->prefix() + "saves/check.db";
        if (!gSaveZip.extract(path.substr(0, path.size() - 1) + "x", work)) return "";
        std::string bytes = testsupport::readFile(work);
        std::filesystem::remove(work);
        return bytes;
    }

    // The game saved, loaded back into itself and saved again: both saves hold the same bytes.
    static void expectSaveLoadSaveTheSame() {
        const int today = gGame.today;
        ASSERT_TRUE(GameFacade::saveGame(slot(1).c_str(), dir->prefix().c_str(), 0));
        std::uint8_t difficulty = 0;
        int mode = 0;
        ASSERT_TRUE(GameFacade::loadGame(slot(1).c_str(), 0, 0, 0, dir->prefix().c_str(), &difficulty, &mode, 0))
            << "day " << today << ": " << GameFacade::lastLoadError();
        EXPECT_EQ(gGame.today, today);
        ASSERT_TRUE(GameFacade::saveGame(slot(2).c_str(), dir->prefix().c_str(), 0));
        const std::string first = testsupport::readFile(slot(1));
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == testsupport::readFile(slot(2))) << "day " << today;
        EXPECT_TRUE(companionContent(slot(1)) == companionContent(slot(2))) << "day " << today;
    }

    // One game year of racing days, every race run without the view; the median field of each
    // obstacle kind. The season's last day is saved and loaded once its races have run.
    static void playYear(RaceDayData& block, YearFigures& out) {
        std::array<std::vector<int>, kObstacleKinds> fields;
        for (int d = 0; d < gc::kDaysInYear; ++d) {
            GameFacade::beginDay(&block, true, true);
            countEmptyRaces(out);
            while (GameFacade::prepareNextRace(&block)) {
                GameFacade::finishRace(&block, 0, true);
                if (!gRaceEngine.finished()) continue;
                const int kind = std::clamp(gRaceEngine.field.obstacleKind, 0, kObstacleKinds - 1);
                fields[static_cast<std::size_t>(kind)].push_back(gRaceEngine.runnerCount());
            }
            if (gGame.today == gWorld.seasonEnd()) {
                expectSaveLoadSaveTheSame();
                if (::testing::Test::HasFatalFailure()) return;
            }
            bool ended = false;
            ASSERT_TRUE(GameFacade::endDay(&ended));
        }
        for (int k = 0; k < kObstacleKinds; ++k) {
            std::vector<int>& f = fields[static_cast<std::size_t>(k)];
            ASSERT_FALSE(f.empty()) << "races of kind " << k;
            std::nth_element(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(f.size() / 2), f.end());
            out.medianField[static_cast<std::size_t>(k)] = f[f.size() / 2];
        }
    }
};

TEST_F(WorldYearsTest, TheCropKeepsPopulationAgesAndFieldsForTenYears) {
    auto block = std::make_unique<RaceDayData>();
    std::vector<YearFigures> years;
    bool someBred = false;
    for (int y = 1; y <= kYears; ++y) {
        YearFigures figures;
        playYear(*block, figures);
        if (HasFatalFailure()) return;
        countHorses(figures);
        years.push_back(figures);

        // The new year's horses are listed: young, placed with a trainer, some bred at the studs.
        ASSERT_GT(GameFacade::newHorseCount(), 0) << "year " << y;
        EXPECT_EQ(GameFacade::newHorseId(0), 0);
        EXPECT_EQ(GameFacade::newHorseId(GameFacade::newHorseCount() + 1), 0);
        int placed = 0;
        for (int n = 1; n <= GameFacade::newHorseCount(); ++n) {
            const gc::horse* h = gWorld.horse(GameFacade::newHorseId(n));
            ASSERT_NE(h, nullptr) << "new horse " << n << " of year " << y;
            if (h->legendData) continue;
            EXPECT_LE(h->age(), kYoungest + 1);
            EXPECT_STRNE(h->name.c_str(), "");
            if (h->trainer() != nullptr) ++placed;
            someBred = someBred || (h->connections.damId != 0 && h->connections.sireId != 0);
        }
        EXPECT_GE(placed * 10, GameFacade::newHorseCount() * 9) << "year " << y << ": new horses without a trainer";
    }
    EXPECT_TRUE(someBred) << "no new horse had a dam and a sire at the studs";

    const YearFigures& first = years.front();
    for (std::size_t y = 0; y < years.size(); ++y) {
        const YearFigures& now = years[y];
        EXPECT_GE(now.racing * 10, first.racing * 9) << "year " << y + 1;
        EXPECT_LE(now.racing * 10, first.racing * 11) << "year " << y + 1;
        for (int age = kYoungest; age <= kOldest; ++age)
            EXPECT_GT(now.byAge[static_cast<std::size_t>(age)], 0) << "no horse of " << age << " in year " << y + 1;
        for (int k = 0; k < kObstacleKinds; ++k) {
            const auto at = static_cast<std::size_t>(k);
            // A new world's jumps fields start small and fill out as its crops age into jumping:
            // two runners of play either way.
            EXPECT_LE(std::abs(now.medianField[at] - first.medianField[at]), 2)
                << "median field of kind " << k << " in year " << y + 1 << ": " << now.medianField[at] << " against "
                << first.medianField[at];
            // A few races a season find nobody (long summer jumps races, say); the horses coming
            // in each year keep that at the first season's count, not hundreds of races.
            EXPECT_LE(now.emptyRaces[at], 2 * first.emptyRaces[at] + kEmptyRaceSlack)
                << "races without runners of kind " << k << " in year " << y + 1;
        }
    }
}

}  // namespace
