// The legend edit form's sliders and silks lists in a real window: every slider shows its
// legend value within the range the view gives, a dragged slider or a chosen picture writes the
// legend at once, a value the slider cannot show survives an edit elsewhere, and the edited
// legend, once included, races in the world with what the form wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/programme/legends_list.h"
#include "screens/tools/legend_form.h"
#include "screens/tools/legend_screens.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/tools_window.h"

namespace {

using screentest::ToolsWindow;

class LegendForm : public ToolsWindow {
protected:
    void SetUp() override {
        ToolsWindow::SetUp();
        if (IsSkipped() || HasFatalFailure() || !GameFacade::gameRunning()) return;
        gLegends.init();
        for (std::size_t s = 200; s < gWorld.horseSlots.size() && GameFacade::legendCount() < 2; ++s) {
            gc::horseSlot* slot = gWorld.horseSlots[s];
            if (slot != nullptr && slot->holdsHorse() && slot->horse()->age() >= 3)
                GameFacade::addHorseToLegends(slot->horse()->id);
        }
    }
    void TearDown() override {
        gLegends.init();
        ToolsWindow::TearDown();
    }
    static HorseView legend(int n) {
        HorseView v{};
        EXPECT_TRUE(GameFacade::getLegendView(v, n));
        return v;
    }
    static void openForm(int n) {
        g_chosenLegend = n;
        setScreen(kScreenLegendEdit);
        settle();
        ASSERT_EQ(g_screenId, kScreenLegendEdit);
    }
    // Presses the knob and drags it to the offset along the track, then lets go.
    static void dragSlider(std::int32_t id, std::int32_t offset) {
        const GuiSlider* s = g_gui->findSlider(id);
        ASSERT_NE(s, nullptr) << id;
        const std::int32_t y = s->y + s->length / 2;
        const std::int32_t from = s->start() + s->knobOffset() + 2, to = s->start() + offset;
        pushMouse(from, y, 0);
        frame();
        pushMouse(from, y, SDL_MOUSEBUTTONDOWN);
        frame();
        pushMouse(to, y, 0);
        frame();
        pushMouse(to, y, SDL_MOUSEBUTTONUP);
        frame();
        settle();
    }
    static std::int32_t trackSpan(std::int32_t id) {
        const GuiSlider* s = g_gui->findSlider(id);
        return s != nullptr ? s->pictureWidth - s->knobSize - 5 : 0;
    }
    static gc::horse* worldHorse(const std::string& name) {
        for (gc::horseSlot* slot : gWorld.horseSlots)
            if (slot != nullptr && slot->holdsHorse() && slot->horse()->name == name) return slot->horse();
        return nullptr;
    }
};

TEST_F(LegendForm, EverySliderShowsItsLegendsValueWithinTheViewsRange) {
    ASSERT_TRUE(GameFacade::gameRunning());
    openForm(1);
    const HorseView view = legend(1);
    std::int32_t count = 0;
    const LegendSlider* sliders = legendSliders(count);
    for (std::int32_t k = 0; k < count; ++k) {
        const LegendSlider& s = sliders[k];
        SCOPED_TRACE(s.label);
        const GuiSlider* shown = g_gui->findSlider(s.id);
        ASSERT_NE(shown, nullptr);
        const std::int32_t min = legendSliderMinimum(s), max = legendSliderMaximum(s, view);
        EXPECT_EQ(shown->minimum, min);
        EXPECT_EQ(shown->steps, max - min + 1);
        EXPECT_EQ(g_gui->sliderValue(s.id), std::clamp(s.get(view), min, max));
        if (s.maxIndex >= 0) {
            EXPECT_EQ(max, std::max(min, view.legendEdit.maxima[s.maxIndex]));
        }
    }
    // A few maxima as the view fixes them.
    struct Case {
        std::int32_t id, max;
    };
    for (const Case c : {Case{1, 50}, Case{4, 800}, Case{100, 144}, Case{116, 255}, Case{122, 370}, Case{305, 180},
                         Case{310, 15}, Case{121, 5}})
        EXPECT_EQ(legendSliderMaximum(*findLegendSlider(c.id), view), c.max) << c.id;
    // The pictures offer "None" and every silks design, on the legend's own.
    EXPECT_EQ(g_gui->listBoxSelection(kLegendPatternList), view.legendEdit.pictureLow + 1);
    EXPECT_EQ(g_gui->listBoxSelection(kLegendColoursList), view.legendEdit.pictureHigh + 1);
    frame("legend_form_0.png");
}

TEST_F(LegendForm, DraggedSlidersAndChosenSilksWriteTheLegendAndTheWorldRacesWithThem) {
    ASSERT_TRUE(GameFacade::gameRunning());
    // A value the improvement slider cannot show stays the legend's until that slider moves.
    HorseView start = legend(1);
    start.legendEdit.improvementMature = 400;
    ASSERT_TRUE(GameFacade::applyLegendEdit(&start, 1));
    openForm(1);
    EXPECT_EQ(g_gui->sliderValue(122), 370);

    dragSlider(3, trackSpan(3));
    EXPECT_EQ(legend(1).legendEdit.topSpeed, 150) << "the top of the track is the maximum";
    dragSlider(121, 0);
    EXPECT_EQ(legend(1).legendEdit.sex, 1) << "the sex slider starts at 1";
    dragSlider(116, trackSpan(116) / 2);
    const std::int32_t battler = g_gui->sliderValue(116);
    EXPECT_GT(battler, 0);
    EXPECT_LT(battler, 255);
    EXPECT_EQ(legend(1).legendEdit.battler, battler);
    EXPECT_EQ(legend(1).legendEdit.improvementMature, 400);

    // The pattern list takes the colours list with it; the colours list goes alone.
    ASSERT_TRUE(chooseListItem(kLegendPatternList, 6));
    settle();
    EXPECT_EQ(legend(1).legendEdit.pictureLow, 5);
    EXPECT_EQ(legend(1).legendEdit.pictureHigh, 5);
    EXPECT_EQ(g_gui->listBoxSelection(kLegendColoursList), 6);
    ASSERT_TRUE(chooseListItem(kLegendColoursList, 3));
    settle();
    EXPECT_EQ(legend(1).legendEdit.pictureLow, 5);
    EXPECT_EQ(legend(1).legendEdit.pictureHigh, 2);
    // The gelding bullet is shown and taken too.
    const std::uint8_t gelding = legend(1).legendEdit.benefitsFromGelding;
    ASSERT_TRUE(clickBullet(kGeldingBullet));
    settle();
    EXPECT_EQ(legend(1).legendEdit.benefitsFromGelding, gelding != 0 ? 0 : 1);
    frame("legend_form_edited.png");

    // Renamed, included and entered this year, the legend's horse in the world carries the edits.
    enterText(kLegendNameField, "Quillon Starlight");
    const std::string name = legend(1).name;
    ASSERT_EQ(name, "Quillon starlight");
    GameFacade::setLegendIncluded(1, 1);
    GameFacade::setLegendEntryYear(1, gGame.yearNumber);
    ASSERT_EQ(worldHorse(name), nullptr);
    GameFacade::enterLegends();
    const gc::horse* h = worldHorse(name);
    ASSERT_NE(h, nullptr) << name;
    HorseView inWorld{};
    ASSERT_TRUE(GameFacade::getHorseView(inWorld, h->id));
    EXPECT_EQ(inWorld.sex, 1);
    EXPECT_EQ(inWorld.legendEdit.topSpeed, 150);
    EXPECT_EQ(inWorld.legendEdit.battler, battler);
    EXPECT_EQ(inWorld.legendEdit.pictureLow, 5);
    EXPECT_EQ(inWorld.legendEdit.pictureHigh, 2);
}

// The form in the wider layouts, each in a child process on a display of its size.
std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("legend_form_layout_" + std::to_string(layout) + ".png");
}

// The location list chooses whose showcase races the form offers, and a click on one makes it
// a target of the legend, shown in the feature schedule with its course.
TEST_F(LegendForm, TheLocationListOffersThatRegionsShowcasesAndAClickMakesOneATarget) {
    ASSERT_TRUE(GameFacade::gameRunning());
    g_legendEditorRegion = 0;
    openForm(1);
    ASSERT_GE(GameFacade::regionCount(), 2);
    std::int32_t chosen = 0;
    for (std::int32_t r = 1; r <= GameFacade::regionCount() && chosen == 0; ++r) {
        if (r == g_legendEditorRegion) continue;
        GameFacade::RaceInfo first;
        if (GameFacade::getRaceInfo(r, 1, &first, 1)) chosen = r;
    }
    ASSERT_NE(chosen, 0) << "no other region has showcase races";
    ASSERT_TRUE(chooseListItem(kLegendLocationList, chosen));
    settle();
    EXPECT_EQ(g_legendEditorRegion, chosen);
    GameFacade::RaceInfo first;
    ASSERT_TRUE(GameFacade::getRaceInfo(chosen, 1, &first, 1));
    ASSERT_GE(g_gui->tableRowCount(kLegendShowcasesTable), 1);
    const char* shown = g_gui->tableCellText(kLegendShowcasesTable, 1, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(showsWhole(shown, first.raceName ? first.raceName : "-")) << shown;

    const int before = GameFacade::legendTargetCount(1);
    ASSERT_TRUE(clickCell(kLegendShowcasesTable, 1, 1));
    settle();
    ASSERT_EQ(GameFacade::legendTargetCount(1), before + 1);
    GameFacade::LegendTargetRecord t{};
    ASSERT_TRUE(GameFacade::legendTarget(1, before + 1, &t));
    EXPECT_EQ(t.region, chosen);
    EXPECT_EQ(t.raceRef, chosen * GameFacade::kRegionFactor + first.definitionIndex);
    ASSERT_NE(t.raceName, nullptr);
    EXPECT_EQ(std::string(t.raceName), first.raceName ? first.raceName : "");
    ASSERT_GE(g_gui->tableRowCount(kLegendTargetsTable), before + 1);
    frame("legend_form_showcases.png");
}

TEST(LegendFormLayouts, TheFormReadsInEveryLayout) {
    screentest::expectShotInEveryLayout("LegendFormLayoutChild.DISABLED_ShowsTheForm", layoutShot);
}

class LegendFormLayoutChild : public LegendForm {};

TEST_F(LegendFormLayoutChild, DISABLED_ShowsTheForm) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through LegendFormLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    openForm(1);
    // Every slider lies inside the form and on the screen.
    std::int32_t count = 0;
    const LegendSlider* sliders = legendSliders(count);
    for (std::int32_t k = 0; k < count; ++k) {
        const GuiSlider* s = g_gui->findSlider(sliders[k].id);
        ASSERT_NE(s, nullptr);
        if (!legendFormBottomBeside()) { EXPECT_LE(s->start() + s->pictureWidth, 622) << sliders[k].label; }
        EXPECT_LE(s->start() + s->pictureWidth, g_gameWidth) << sliders[k].label;
        EXPECT_LE(s->y + s->length, g_gameHeight) << sliders[k].label;
    }
    frame(layoutShot(layout).filename().string());
}

}  // namespace
