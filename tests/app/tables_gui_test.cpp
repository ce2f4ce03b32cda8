// Tables, input fields and list boxes in a real GUI with its window (under xvfb-run): the pointer,
// clicks, wheel and keys go through the cursor poll and the GUI's frame pass as in the game. A
// picture of a table is left in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/tips.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TablesGui : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::openGuiWindow({"fonts/brawler.ttf", false, false, true});
    }
    static void TearDownTestSuite() { testsupport::closeGuiWindow(); }
    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        g_gui->clearWidgets();
        g_gui->drawBackdrop(nullptr);
        g_renderTarget.endIfActive();
        g_lastReleasedKey = kNoKey;
        frame();
    }
    void TearDown() override {
        if (g_gui) g_gui->clearWidgets();
    }

    // The window's events as the system would queue them, in game pixels.
    static void pushMotion(float x, float y) {
        testsupport::pushMouse(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0);
    }
    static void pushButton(float x, float y, bool down) {
        testsupport::pushMouse(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                               down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    }
    // One frame of the main loop: events, the GUI's pass, the picture shown. The frame's table and
    // list-box results are taken before the picture is shown.
    static void frame(const std::string& screenshot = {}) {
        g_gui->window()->processEvents();
        g_gui->update(false);
        clickedTable = g_gui->takeTableEvent(clickedTag, clickedColumn, hoveredTable, hoveredIcon);
        changedBox = g_gui->takeListBoxChange(changedItem, changedPlaceholder);
        g_gui->drawCursorAndTooltip();
        g_gui->endScaledTarget();
        g_gui->presentScaled();
        g_renderTarget.endIfActive();
        if (!screenshot.empty()) saved = g_gui->window()->saveBackBuffer(screenshot.c_str(), kImageFormatPng, 0, 0);
        g_gui->window()->flipBackBuffer(false);
    }
    static void moveTo(float x, float y) {
        pushMotion(x, y);
        frame();
    }
    // Moves there, presses and releases over frames: the results are those of the release frame.
    static void click(float x, float y) {
        moveTo(x, y);
        pushButton(x, y, true);
        frame();
        pushButton(x, y, false);
        frame();
    }
    static void wheel(float x, float y, int notches) {
        pushMotion(x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
        frame();
    }
    // A released key, as the program's window event handler stores it.
    static void key(int virtualKey) {
        g_lastReleasedKey = virtualKeyToKey(virtualKey);
        frame();
    }
    static void type(const char* text) {
        for (const char* c = text; *c; ++c) key(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    }

    static inline std::int32_t clickedTable = 0, clickedTag = 0, clickedColumn = 0, hoveredTable = 0, hoveredIcon = 0;
    static inline bool saved = false;
    static inline std::int32_t changedBox = 0, changedItem = 0, changedPlaceholder = 0;
};

// A table of horses at (100, 1): name, age and prize columns, 12 rows shown.
constexpr float kTableX = 100, kTableY = 120;
constexpr std::int32_t kRowHeight = 20;
void addHorseTable(std::int32_t id, std::int32_t rows) {
    g_gui->addTable(id, 1, 0, static_cast<std::int32_t>(kTableX), static_cast<std::int32_t>(kTableY), 420, 12 * kRowHeight,
                    rows, 3, kRowHeight, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->defineTableColumn(1, 200, 0xFFFFFFFF, true, true, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(2, 80, 0xFFFFFFFF, true, true, 0, 0, false, true, 0, 0, 0);
    g_gui->defineTableColumn(3, 120, 0xFFFF4040, true, true, 0, 0, false, true, 0, 0, 0);
    g_gui->setTableCellText(0, 1, "Horse");
    g_gui->setTableCellText(0, 2, "Age");
    g_gui->setTableCellText(0, 3, "Prize");
    const char* names[] = {"Copper Lane", "Ballyhoo", "Night Ferry", "Amber Gale", "Quiet Storm", "Dunmore Lad"};
    for (std::int32_t r = 1; r <= rows; ++r) {
        g_gui->setTableCellText(r, 1, (std::string(names[(r - 1) % 6]) + " " + std::to_string(r)).c_str());
        g_gui->setTableCellNumber(r, 2, 2 + (r * 5) % 9);
        g_gui->setTableCellNumber(r, 3, (r * 7919) % 20011);
    }
    g_gui->drawTable(id);
    g_renderTarget.endIfActive();
}

float rowCentre(std::int32_t visibleRow) { return kTableY + static_cast<float>((visibleRow - 1) * kRowHeight) + 10; }

TEST_F(TablesGui, HeadingClickSortsWheelScrollsAndARowClickReportsItsTag) {
    addHorseTable(11, 40);
    frame();
    // A click on the "Age" heading sorts ascending, a second descending.
    click(kTableX + 210, kTableY - 10);
    EXPECT_EQ(g_gui->tableSortKey(11), 10002);
    for (std::int32_t r = 1; r < 40; ++r)
        ASSERT_LE(g_gui->tableCellNumber(11, r, 2), g_gui->tableCellNumber(11, r + 1, 2));
    click(kTableX + 210, kTableY - 10);
    EXPECT_EQ(g_gui->tableSortKey(11), 20002);
    EXPECT_GE(g_gui->tableCellNumber(11, 1, 2), g_gui->tableCellNumber(11, 40, 2));
    // The wheel over the rows scrolls by one row.
    wheel(kTableX + 50, rowCentre(3), -1);
    wheel(kTableX + 50, rowCentre(3), -1);
    EXPECT_EQ(g_gui->tableScrollRow(11), 2 * kRowHeight);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(11), 3);
    // A click on the first visible row reports the tag of the row shown there.
    const std::int32_t tag = static_cast<std::int32_t>(
        std::stoi(std::string(g_gui->tableCellText(11, 3, 1)).substr(std::string(g_gui->tableCellText(11, 3, 1)).rfind(' ') + 1)));
    click(kTableX + 50, rowCentre(1));
    EXPECT_EQ(clickedTable, 11);
    EXPECT_EQ(clickedTag, tag);
    EXPECT_EQ(clickedColumn, 1);
    EXPECT_EQ(g_gui->findTableRow(11, clickedTag), 3);
    frame();
    EXPECT_EQ(clickedTable, 0);   // the click was that frame's only
    EXPECT_EQ(hoveredTable, 11);   // the pointer still hovers the row
    EXPECT_EQ(clickedTag, tag);
}

TEST_F(TablesGui, TwoThousandRowsSortAndScrollAndTheReadersStopAtTwoThousand) {
    addHorseTable(12, 2000);
    frame();
    click(kTableX + 300, kTableY - 10);   // "Prize" ascending
    for (std::int32_t r = 1; r < 2000; ++r)
        ASSERT_LE(g_gui->tableCellNumber(12, r, 3), g_gui->tableCellNumber(12, r + 1, 3)) << r;
    g_gui->scrollTableToEnd(12);
    frame();
    EXPECT_EQ(g_gui->tableFirstVisibleRow(12), 2000 - 12 + 1);
    // A 2,001st row can be appended (rows have no fixed limit), but the cell readers refuse it.
    g_gui->addTableTextLines("A late entry");
    EXPECT_EQ(g_gui->tableRowCount(12), 2001);
    EXPECT_NE(g_gui->tableCellText(12, 2000, 1), nullptr);
    EXPECT_EQ(g_gui->tableCellText(12, 2001, 1), nullptr);
    EXPECT_EQ(g_gui->tableCellNumber(12, 2001, 1), 0u);
    EXPECT_FALSE(g_gui->tableCellHasIcon(12, 2001, 1));
}

TEST_F(TablesGui, SortKeysAndReAddingATable) {
    addHorseTable(13, 20);
    g_gui->setTableSortKey(20003);
    EXPECT_EQ(g_gui->tableSortKey(13), 20003);
    EXPECT_GE(g_gui->tableCellNumber(13, 1, 3), g_gui->tableCellNumber(13, 20, 3));
    for (std::int32_t bad : {30003, 0, -5}) {
        g_gui->setTableSortKey(bad);
        EXPECT_EQ(g_gui->tableSortKey(13), 20003) << bad;
    }
    g_gui->setTableSortKey(10003);
    EXPECT_LE(g_gui->tableCellNumber(13, 1, 3), g_gui->tableCellNumber(13, 20, 3));
    g_gui->sortTableAscending(2);
    frame();
    click(kTableX + 300, kTableY - 10);   // headings no longer react
    EXPECT_EQ(g_gui->tableSortKey(13), 10002);
    g_gui->scrollTableRows(13, 3);
    EXPECT_EQ(g_gui->tableScrollRow(13), 60);
    EXPECT_FALSE(g_gui->addTable(13, 1, 0, 100, 120, 420, 240, 20, 3, 20, 0, false, 0, 0, 255, 0, 0, false, 0));
    EXPECT_EQ(g_gui->tableScrollRow(13), 60);
    EXPECT_EQ(g_gui->tableCellText(13, 1, 1), nullptr);
    g_gui->addTable(13, 1, 0, 100, 120, 420, 240, 25, 3, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    EXPECT_EQ(g_gui->tableScrollRow(13), 0);
    EXPECT_FALSE(g_gui->setTableCellText(1, 1, "x", 99));   // no such table
    g_renderTarget.endIfActive();
}

TEST_F(TablesGui, AScreenshotOfATable) {
    addHorseTable(14, 30);
    g_gui->setTableMarkedRow(3);
    frame();
    click(kTableX + 300, kTableY - 10);
    moveTo(kTableX + 40, rowCentre(2));   // the hovered cell is drawn in the hover font
    EXPECT_EQ(hoveredTable, 14);
    // Beside it a field being edited and an open list box.
    g_gui->addInputField(1, 41, 0, 600, 520, 1, "Name: ", 20, true, true, false, 0, 0, 30, false);
    g_gui->setInputFieldText(41, "Copper Lane and Company Ltd");
    g_gui->addListBox(1, 42, 0, 255, 600, 150, 0, "Going", 0, 0, 0, 0, false);
    const char* goings[] = {"Firm", "Good", "Soft", "Heavy"};
    for (int i = 1; i <= 4; ++i) g_gui->addListBoxItem(i, goings[i - 1], 0);
    click(610, 525);
    click(610, 155);
    moveTo(610, 155 + 2.5f * static_cast<float>(g_gui->findListBox(42)->rowStep()));
    const std::string picture = CORVANEL_BIN_DIR "/../tables_screenshot.png";
    fs::remove(picture);
    frame(picture);
    ASSERT_TRUE(saved);
    const std::string bytes = testsupport::readFile(picture);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::cout << "table picture: " << fs::weakly_canonical(picture).string() << "\n";
}

constexpr float kFieldX = 200, kFieldY = 600;
constexpr int kVkReturn = 0x0D, kVkBack = 0x08, kVkEscape = 0x1B, kVkDelete = 0x2E, kVkSpace = 0x20, kVkMinus = 0xBD;

TEST_F(TablesGui, TypingAndEditingAField) {
    g_gui->addInputField(1, 21, 0, static_cast<std::int32_t>(kFieldX), static_cast<std::int32_t>(kFieldY), 1, "Name: ", 12,
                         true, true, false, 0, 0, 30, false);
    g_gui->setInputFieldText(21, "Old");
    frame();
    EXPECT_TRUE(g_gui->noFieldEditing());
    click(kFieldX + 10, kFieldY + 5);   // starts editing; a short old text makes way
    EXPECT_EQ(g_gui->inputFieldState(21), 2);
    EXPECT_FALSE(g_gui->noFieldEditing());
    EXPECT_STREQ(g_gui->inputFieldText(21), "");
    type("big dog");
    key(kVkMinus);                    // punctuation is not allowed in this field
    EXPECT_STREQ(g_gui->inputFieldText(21), "big dog");
    key(kVkBack);
    key(kVkBack);
    EXPECT_STREQ(g_gui->inputFieldText(21), "big d");
    key(kVkEscape);                   // Escape is no key of a field: nothing changes
    EXPECT_EQ(g_gui->inputFieldState(21), 2);
    type("ocket99999999");            // stops at 12 characters
    EXPECT_STREQ(g_gui->inputFieldText(21), "big docket99");
    EXPECT_EQ(g_gui->takeEnteredField(), 0);
    key(kVkReturn);
    EXPECT_EQ(g_gui->inputFieldState(21), 1);
    EXPECT_EQ(g_gui->takeEnteredField(), 21);
    EXPECT_EQ(g_gui->takeEnteredField(), 0);
    EXPECT_STREQ(g_gui->inputFieldText(21), "big docket99");
    // A second edit keeps a long text; Delete empties it; a click off the field ends the edit.
    g_gui->setInputFieldText(21, "A much longer name kept");
    click(kFieldX + 10, kFieldY + 5);
    EXPECT_STREQ(g_gui->inputFieldText(21), "A much longer name kept");
    key(kVkDelete);
    EXPECT_STREQ(g_gui->inputFieldText(21), "");
    key(kVkBack);   // nothing left to remove
    type("7");
    key(kVkSpace);
    click(900, 100);
    EXPECT_EQ(g_gui->inputFieldState(21), 1);
    EXPECT_EQ(g_gui->takeEnteredField(), 21);
    EXPECT_EQ(g_gui->inputFieldNumber(21), 7);
    g_gui->enableInputField(21, false);
    EXPECT_EQ(g_gui->inputFieldText(21), nullptr);
    EXPECT_EQ(g_gui->inputFieldNumber(21), 0);
    g_gui->enableInputField(21, true);
    EXPECT_EQ(g_gui->inputFieldState(21), 1);
}

TEST_F(TablesGui, TheWheelStepsANumberField) {
    g_gui->addInputField(1, 22, 0, static_cast<std::int32_t>(kFieldX), static_cast<std::int32_t>(kFieldY), 1, "", 5, true,
                         false, false, 0, 0, 30, true);
    g_gui->setInputFieldNumber(22, 1);
    wheel(kFieldX + 5, kFieldY + 5, 1);
    wheel(kFieldX + 5, kFieldY + 5, 1);
    EXPECT_EQ(g_gui->inputFieldNumber(22), 3);
    EXPECT_TRUE(g_gui->altCursor());
    for (int i = 0; i < 5; ++i) wheel(kFieldX + 5, kFieldY + 5, -1);
    EXPECT_EQ(g_gui->inputFieldNumber(22), 0);   // never below 0
    moveTo(900, 100);
    EXPECT_FALSE(g_gui->altCursor());
}

constexpr float kBoxX = 600, kBoxY = 150;

TEST_F(TablesGui, AListBoxChoice) {
    g_gui->addListBox(1, 31, 0, 255, static_cast<std::int32_t>(kBoxX), static_cast<std::int32_t>(kBoxY), 0, "Choose a going",
                      0, 0, 0, 0, false);
    const char* goings[] = {"Firm", "Good", "Soft", "Heavy"};
    for (int i = 1; i <= 4; ++i) g_gui->addListBoxItem(i, goings[i - 1], 0);
    g_gui->addListBoxPlaceholder(5, "Any going");
    frame();
    GuiListBox* box = g_gui->findListBox(31);
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->width, 0);
    const float step = static_cast<float>(box->rowStep());
    click(kBoxX + 10, kBoxY + 3);   // opens
    EXPECT_EQ(box->state, 1);
    click(kBoxX + 10, kBoxY + 3 * step + step / 2);   // the third row: "Soft"
    // The choice closes the list and shows in the closed box.
    EXPECT_EQ(box->state, 0);
    EXPECT_EQ(g_gui->listBoxSelection(31), 3);
    EXPECT_EQ(box->itemText(0), "Soft");
    // Choosing the placeholder reads as no choice.
    click(kBoxX + 10, kBoxY + 3);
    click(kBoxX + 10, kBoxY + 5 * step + step / 2);
    EXPECT_EQ(changedBox, 31);
    EXPECT_EQ(changedItem, 0);
    EXPECT_EQ(changedPlaceholder, 1);
    EXPECT_EQ(g_gui->listBoxSelection(31), 0);
    EXPECT_EQ(box->itemText(0), "Choose a going");
    // The wheel over the closed box steps the choice, never beyond the items.
    g_gui->selectListBoxItem(31, 2);
    wheel(kBoxX + 10, kBoxY + 3, -1);
    EXPECT_EQ(g_gui->listBoxSelection(31), 3);
    g_gui->selectListBoxItem(31, 99);
    EXPECT_EQ(box->selected, 5);
    g_gui->hideListBox(31);
    click(kBoxX + 10, kBoxY + 3);
    EXPECT_EQ(box->state, 2);
}

TEST_F(TablesGui, AnOpenListBoxKeepsTheClickFromATableBeneath) {
    addHorseTable(15, 10);
    g_gui->addListBox(1, 32, 0, 255, static_cast<std::int32_t>(kTableX + 20), static_cast<std::int32_t>(kTableY - 5), 0,
                      "Pick", 0, 0, 0, 0, false);
    for (int i = 1; i <= 6; ++i) g_gui->addListBoxItem(i, ("Item " + std::to_string(i)).c_str(), 0);
    frame();
    GuiListBox* box = g_gui->findListBox(32);
    const float step = static_cast<float>(box->rowStep());
    click(kTableX + 25, kTableY - 2);
    ASSERT_EQ(box->state, 1);
    click(kTableX + 25, kTableY - 5 + 2 * step + step / 2);
    EXPECT_EQ(clickedTable, 0);
    EXPECT_EQ(changedBox, 32);
    EXPECT_EQ(changedItem, 2);
}

TEST_F(TablesGui, TheTipsFileIsReadAndATipShowsBesideThePointer) {
    TipPopup* tips = g_gui->tipPopup();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->count(), kTipLines);
    EXPECT_STREQ(tips->item(138), "Click to sort by this column; click again to reverse the order.");
    EXPECT_STREQ(tips->item(0), "ERROR: Missing loc_text item!");
    EXPECT_STREQ(tips->item(549), "ERROR: Missing loc_text item!");
    EXPECT_EQ(tips->draw(5, 100, 100, nullptr), 0);   // an empty tip draws nothing
    tips->draw(138, 100, 100, nullptr);
    EXPECT_EQ(tips->lastX(), 138);
    EXPECT_EQ(tips->lastY(), 139);
    tips->draw(138, g_gameWidth - 20, g_gameHeight - 10, nullptr);
    EXPECT_LT(tips->lastX(), g_gameWidth - 100);   // moved left to keep the box on the screen
    EXPECT_LE(tips->lastY(), g_gameHeight);
    // A sortable heading under the pointer makes the sort tip the frame's tip.
    addHorseTable(16, 5);
    moveTo(kTableX + 210, kTableY - 10);
    EXPECT_EQ(g_gui->tipNumber(), kTableSortTip);
    moveTo(900, 700);
    EXPECT_EQ(g_gui->tipNumber(), 0);
}

TEST_F(TablesGui, TutorialHintsPagesAndTheStepCounter) {
    const std::uint8_t tipsBefore = g_appSettings.tutorialTips;
    g_appSettings.tutorialTips = 1;
    TutorialPopup tutorial;
    tutorial.setScreenSize(1024, 768);
    std::int32_t counter = 5;
    tutorial.setHintSeen(23, counter);
    EXPECT_EQ(counter, 6);
    tutorial.setHintSeen(23, counter);   // already seen
    tutorial.setHintSeen(22, counter);   // below the stepping hints
    EXPECT_EQ(counter, 6);
    EXPECT_TRUE(tutorial.hintSeen(22));
    counter = 32;
    tutorial.setHintSeen(30, counter);
    EXPECT_EQ(counter, 0);
    // A short hint text uses the half-height bubble; 70 characters or an enlarged pop-up the full one.
    std::string shortText(69, 'a'), longText(70, 'b');
    tutorial.addLine(shortText.data(), true);
    tutorial.addLine(longText.data(), true);
    tutorial.drawHint(1, 0, 100, 100, 0, 0, 50, 20);
    EXPECT_EQ(tutorial.lastMode(), 2);
    tutorial.drawHint(2, 0, 100, 100, 0, 0, 50, 20);
    EXPECT_EQ(tutorial.lastMode(), 1);
    g_popupScale = 1.4f;
    tutorial.drawHint(1, 0, 100, 100, 0, 0, 50, 20);
    EXPECT_EQ(tutorial.lastMode(), 1);
    g_popupScale = 1.0f;
    tutorial.drawHint(1, 3, 0, 0, 0, 0, 0, 0);   // a widget at (0, 0): the bubble in the corner
    EXPECT_EQ(tutorial.lastBubbleX(), 1);
    EXPECT_EQ(tutorial.lastBubbleY(), 1);
    // A page: its title from the first line, dismissed only by a click on it.
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "4.txt", "Stable yard\r\nYour horses live here.\r\n");
    tutorial.loadPage((dir.path() / "4.txt").c_str());
    EXPECT_EQ(tutorial.pageTitle(), "Tutorial (Stable yard)");
    EXPECT_EQ(tutorial.pageBody(), "Your horses live here.\r\n");
    EXPECT_FALSE(tutorial.drawPage(4, 0, 0, true));
    EXPECT_FALSE(tutorial.pageSeen(4));
    EXPECT_TRUE(tutorial.isOverPage(4, 512, 384));
    EXPECT_TRUE(tutorial.drawPage(4, 512, 384, true));
    EXPECT_TRUE(tutorial.pageSeen(4));
    EXPECT_FALSE(tutorial.drawPage(4, 512, 384, true));
    tutorial.loadPage((dir.path() / "missing.txt").c_str());
    EXPECT_TRUE(tutorial.pageBody().empty());
    EXPECT_EQ(loadTutorial(7), nullptr);   // game mode 7 has no tutorial
    g_appSettings.tutorialTips = tipsBefore;
}

TEST_F(TablesGui, CellIconsShareOnePicturePerIconAndLookAndOutliveTheirTables) {
    addHorseTable(7, 4);
    g_gui->addTableCellIcon(340, 1, 2, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    g_gui->addTableCellIcon(340, 2, 2, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    g_gui->addTableCellIcon(340, 3, 2, 0, 0, nullptr, 0, 1.0f, 255, 0, 0, false);   // tinted
    g_gui->addTableCellIcon(340, 4, 2, 0, 0, nullptr, 0, 0.5f, 255, 255, 255, false);   // scaled
    Sprite* plain = g_gui->tableCellIcon(7, 1, 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isLoaded());
    EXPECT_EQ(g_gui->tableCellIcon(7, 2, 2), plain);
    EXPECT_NE(g_gui->tableCellIcon(7, 3, 2), plain);
    EXPECT_NE(g_gui->tableCellIcon(7, 4, 2), plain);
    EXPECT_FLOAT_EQ(plain->scale(), 1.0f);
    // A rebuilt table gets the same picture, still whole after the first table went.
    g_gui->clearWidgets();
    addHorseTable(7, 1);
    g_gui->addTableCellIcon(340, 1, 2, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    EXPECT_EQ(g_gui->tableCellIcon(7, 1, 2), plain);
    EXPECT_TRUE(plain->isLoaded());
    frame();
}

}  // namespace
