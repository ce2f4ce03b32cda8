// GameFacade's members over the facade's operation families answer what the families answer,
// over the shipped world.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

// A result as text, so that numbers, flags and texts sit in one table; a text is copied at
// once, before the next call overwrites its buffer.
std::string shown(int v) { return std::to_string(v); }
std::string shown(const char* v) { return v != nullptr ? std::string("\"") + v + "\"" : "<none>"; }

class ForwardersTest : public shippedworld::ShippedWorld {};

TEST_F(ForwardersTest, MembersAnswerAsTheFamilies) {
    const gc::regionRecord& home = *gWorld.regionTables(1);
    ASSERT_FALSE(home.horseLists[gc::kRacingHorseList].empty());
    const int horse = home.horseLists[gc::kRacingHorseList].front();
    const int trainer = GameFacade::qualifiedId(1, 1);

    struct Case {
        const char* call;
        std::function<std::string()> member;
        std::function<std::string()> family;
    };
// One call made through the member and through its family's function.
#define VIA(family, call) Case{#call, [&] { return shown(GameFacade::call); }, [&] { return shown(family::call); }}
    const Case cases[] = {
        VIA(facadeops, regionCount()),
        VIA(facadeops, regionTrainerCount(0)),
        VIA(facadeops, horseAge(horse)),
        VIA(facadeops, horseTrainerId(horse)),
        VIA(facadeops, placeResult(4, 16, 5)),
        VIA(facadeops, ageFitsGroup(4, 6)),
        VIA(facadeops, newsItemCount()),
        VIA(facadeops, formSearchCount()),
        VIA(facadeops, raceTargetCount(1)),
        VIA(facadeops, seasonYear()),
        VIA(formats, horseName(horse)),
        VIA(formats, trainerName(trainer)),
        VIA(formats, regionName(1)),
        VIA(formats, calendarYear(1)),
        VIA(formats, numberOrDashText(0)),
        VIA(formats, weightText(140, true)),
    };
#undef VIA
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string viaMember = c.member();
        EXPECT_EQ(viaMember, c.family());
        EXPECT_NE(viaMember, "<none>");
    }
    // The world answers something worth comparing.
    EXPECT_EQ(GameFacade::regionCount(), 4);
    EXPECT_GT(GameFacade::regionTrainerCount(0), 0);
    EXPECT_NE(std::string(GameFacade::horseName(horse)), "");
}

}  // namespace
