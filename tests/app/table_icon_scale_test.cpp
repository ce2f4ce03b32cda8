// Table cell icons at a scale in a real GUI (under xvfb-run): a scaled icon takes only its scaled
// room, so the icon after it sits right beside it and the pointer finds each where it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"

namespace {

constexpr std::int32_t kTable = 5, kSilks = 401, kSecond = 340;

class TableIconScale : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::openGuiWindow({"fonts/brawler.ttf", false, false, true}); }
    static void TearDownTestSuite() { testsupport::closeGuiWindow(); }
    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        g_gui->clearWidgets();
        g_gui->drawBackdrop(nullptr);
        g_renderTarget.endIfActive();
    }
    void TearDown() override {
        if (g_gui) g_gui->clearWidgets();
    }
    // One frame of the main loop with the pointer at (x, y); the icon under it.
    static std::int32_t iconAt(std::int32_t x, std::int32_t y) {
        testsupport::pushMouse(x, y, 0);
        std::int32_t icon = 0;
        for (int i = 0; i < 2; ++i) {
            g_gui->window()->processEvents();
            g_gui->update(false);
            std::int32_t tag = 0, column = 0, hovered = 0;
            g_gui->takeTableEvent(tag, column, hovered, icon);
            g_gui->endScaledTarget();
            g_gui->presentScaled();
            g_renderTarget.endIfActive();
            g_gui->window()->flipBackBuffer(false);
        }
        return icon;
    }
    // A table whose first row holds, in a column of the kind, the silks at the scale and then a
    // plain icon.
    static void addTable(bool hoverable, float scale, bool withText) {
        g_gui->addTable(kTable, 1, 0, 100, 120, 400, 200, 2, 2, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
        g_gui->defineTableColumn(1, 200, 0xFFFFFFFF, hoverable, false, 0, 0, false, true, 0, 0, 0);
        g_gui->defineTableColumn(2, 100, 0xFFFFFFFF, false, false, 0, 0, false, true, 0, 0, 0);
        if (withText) g_gui->setTableCellText(1, 1, "Ann");
        g_gui->addTableCellIcon(kSilks, 1, 1, 0, 0, nullptr, 0, scale, 255, 255, 255, false);
        g_gui->addTableCellIcon(kSecond, 1, 1, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
        g_gui->drawTable(kTable);
        g_renderTarget.endIfActive();
    }
};

TEST_F(TableIconScale, AHalfSizeIconLeavesRoomForTheNextBesideIt) {
    struct Case {
        bool hoverable, withText;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.hoverable ? "hoverable" : "plain") + (c.withText ? " with text" : ""));
        g_gui->clearWidgets();
        addTable(c.hoverable, 0.5f, c.withText);
        DataTable* t = g_gui->findTable(kTable);
        ASSERT_NE(t, nullptr);
        TableCell* cell = t->cell(1, 1);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->iconCount, 2);
        const Sprite* silks = cell->icons[0].picture;
        ASSERT_NE(silks, nullptr);
        ASSERT_TRUE(silks->isLoaded());
        const std::int32_t full = silks->width(), half = silks->scaledWidth();
        ASSERT_LT(half, full);
        iconAt(0, 0);
        // The icons' left edge: the column's, after the text when there is some.
        const std::int32_t y = t->y + t->extraTop + t->rowStep() / 2;
        std::int32_t left = t->columns[1].left;
        if (c.withText) {
            for (std::int32_t x = left; x < left + 200; ++x)
                if (iconAt(x, y) == kSilks) {
                    left = x;
                    break;
                }
        }
        EXPECT_EQ(iconAt(left + 1, y), kSilks);
        // Just past the half-size silks, inside what the full-size picture would cover: the next icon.
        EXPECT_EQ(iconAt(left + half + 3, y), kSecond);
        EXPECT_LT(half + 3, full);
    }
}

TEST_F(TableIconScale, IconsAtFullSizeKeepTheirPlaces) {
    addTable(false, 1.0f, false);
    DataTable* t = g_gui->findTable(kTable);
    ASSERT_NE(t, nullptr);
    const Sprite* silks = t->cell(1, 1)->icons[0].picture;
    ASSERT_NE(silks, nullptr);
    const std::int32_t y = t->y + t->extraTop + t->rowStep() / 2, left = t->columns[1].left;
    iconAt(0, 0);
    EXPECT_EQ(iconAt(left + silks->width() - 2, y), kSilks);
    EXPECT_EQ(iconAt(left + silks->width() + 3, y), kSecond);
}

}  // namespace
