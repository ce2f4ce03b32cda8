// The screens' shared buttons and cells in a real window: Back with the history stack, the
// racing-code toggle clicked through the event queue, titles, and country flags in a table.
#include <gtest/gtest.h>

#include "model/game/game_state.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;
namespace fs = std::filesystem;

// Draws shared widgets into a real window and reads them back from g_gui as buttons, table cells,
// input fields and notes. The tests hand input to the routines through g_frameInput, filled by
// hand, and the code toggle test first sends its click through the window's event queue. The GUI,
// the frame input and the game state are global, so tests clear the widgets or notes they are
// about to use and put back values such as the toggle and the home region.
class SharedWidgets : public ScreenWindow {
protected:
    // Clears the stack first, so the number of entries is exact whatever was there before.
    static void historyOf(int entries) {
        g_gui->clearHistory();
        for (int i = 0; i < entries; ++i) g_gui->history().push(10 + i, ScreenState{});
    }
};

// Back is there at any depth tested, while the button to the start appears from three entries on.
// The button sits 2 pixels below the height passed in: 40 gives 42.
TEST_F(SharedWidgets, BackButtonsFollowTheHistory) {
    struct Case {
        int entries;
        bool toStart;
    } cases[] = {{1, false}, {2, false}, {3, true}, {7, true}};
    for (const Case& c : cases) {
        historyOf(c.entries);
        g_gui->clearWidgets();
        addBackButtons(40);
        // Closes the render target if drawing left it active, before the test goes on.
        g_renderTarget.endIfActive();
        GuiButton* back = g_gui->findButton(kButtonBack);
        ASSERT_NE(back, nullptr) << c.entries;
        EXPECT_EQ(back->y, 42);
        EXPECT_EQ(g_gui->findButton(kButtonToStart) != nullptr, c.toStart) << c.entries;
    }
    g_gui->clearHistory();
}

// State 4 marks the button that can be clicked and state 1 the one held back. With the toggle at 0
// the jumps button is offered, and after the click the two states change places.
TEST_F(SharedWidgets, TheCodeToggleShowsOnlyTheOtherCodeAndSwitchesOnAClick) {
    g_gui->clearWidgets();
    g_codeToggle = 0;
    addCodeToggle(0, 0, true);
    g_renderTarget.endIfActive();
    EXPECT_EQ(g_gui->buttonState(kButtonFlatCode), 1);
    EXPECT_EQ(g_gui->buttonState(kButtonJumpsCode), 4);
    // The clicked frame goes through the frame input, as the screen step copies it.
    GuiButton* jumps = g_gui->findButton(kButtonJumpsCode);
    ASSERT_NE(jumps, nullptr);
    const std::int32_t x = jumps->x + jumps->picture.width() / 2, y = jumps->y + jumps->picture.height() / 2;
    // Move, press and release are each processed and followed by an update, so the GUI sees the
    // pointer arrive before the button goes down and comes up.
    pushMouse(x, y, 0);
    g_gui->window()->processEvents();
    g_gui->update(false);
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    g_gui->window()->processEvents();
    g_gui->update(false);
    pushMouse(x, y, SDL_MOUSEBUTTONUP);
    g_gui->window()->processEvents();
    g_gui->update(false);
    // selectCodeToggle reads g_frameInput and not the GUI, so the clicked button has to be copied
    // over. The empty input further down must then report no switch.
    g_frameInput = FrameInput{};
    g_frameInput.button = g_gui->clickedButton();
    g_renderTarget.endIfActive();
    EXPECT_TRUE(selectCodeToggle());
    EXPECT_EQ(g_codeToggle, 1);
    EXPECT_EQ(g_gui->buttonState(kButtonFlatCode), 4);
    EXPECT_EQ(g_gui->buttonState(kButtonJumpsCode), 1);
    g_frameInput = FrameInput{};
    EXPECT_FALSE(selectCodeToggle());
    g_codeToggle = 0;
}

TEST_F(SharedWidgets, TitlesMarkTheTitleShown) {
    // The cast gives the list one element type; a bare nullptr beside the string literals would
    // not let it be deduced.
    for (const char* second : {static_cast<const char*>(nullptr), "short", "a rather long second line of the title text"}) {
        // Reset in each round, so the flag has to be set by that very call.
        g_titleShown = 0;
        drawTitleWithSubtitle(second, "Main title");
        g_renderTarget.endIfActive();
        EXPECT_EQ(g_titleShown, 1);
    }
}

// A flag is left out only when the country equals both gGame.homeRegion and the home passed in.
// Row 2 has country 1 and home region 1, but the given home is 2, so the flag stays.
// putFlagIconCell takes no home and leaves out country 0.
TEST_F(SharedWidgets, CountryFlagsLeaveOutOnlyTheHomeCountryOfBothHomes) {
    g_gui->clearWidgets();
    ASSERT_TRUE(g_gui->addTable(5, 0, 2, 10, 100, 400, 200, 4, 2, 20, 0, false, 0, 0, 255, 0, 0, false, 0));
    gGame.homeRegion = 1;
    putCountryFlagCell(1, 1, 1, 1);   // both homes agree: no flag
    putCountryFlagCell(2, 1, 1, 2);   // the given home differs
    putCountryFlagCell(3, 1, 2, 1);   // another country
    putFlagIconCell(4, 1, 0);         // no country, no flag
    putFlagIconCell(4, 2, 3);
    EXPECT_FALSE(g_gui->tableCellHasIcon(5, 1, 1));
    EXPECT_TRUE(g_gui->tableCellHasIcon(5, 2, 1));
    EXPECT_TRUE(g_gui->tableCellHasIcon(5, 3, 1));
    EXPECT_FALSE(g_gui->tableCellHasIcon(5, 4, 1));
    EXPECT_TRUE(g_gui->tableCellHasIcon(5, 4, 2));
    g_gui->clearWidgets();
    gGame.homeRegion = 0;
}

}  // namespace

#include "screens/common/table_notes.h"

namespace {

// The slot number becomes part of the file name, so slot 6 writes ext6.sav. Notes are kept by id
// and player.
TEST_F(SharedWidgets, TheSlotNotesFileKeepsThePlayersNotes) {
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 6);
    g_gui->clearNotes();
    EXPECT_FALSE(loadExtSave());   // no file yet: nothing read
    g_gui->setNote(4711, "Likes soft ground", 1);
    g_gui->setNote(4712, "Second player's note", 2);
    ASSERT_TRUE(writeExtSave());
    EXPECT_TRUE(fs::exists(fs::path(dataFolder()) / "saves" / "ext6.sav"));
    // Emptied before loading, so the texts checked below must come from the file.
    g_gui->clearNotes();
    ASSERT_TRUE(loadExtSave());
    EXPECT_STREQ(g_gui->noteText(4711, 1), "Likes soft ground");
    EXPECT_STREQ(g_gui->noteText(4712, 2), "Second player's note");
    g_gui->clearNotes();
}

}  // namespace

namespace {

// The arguments are the table, the tooltip column, the edit column and the note's id. The field
// opens with the current player's note already in it, which is why player 1 is set first.
TEST_F(SharedWidgets, TheNoteFieldOpensOverTheEditColumnAndStoresItsEntry) {
    g_gui->clearWidgets();
    g_gui->clearNotes();
    setCurrentPlayer(1);
    g_gui->setNote(77, "Old note", 1);
    g_frameInput = FrameInput{};
    g_frameInput.hoverTable = 3;
    g_frameInput.column = 2;   // the tooltip column shows the note
    updateNoteField(3, 2, 4, 77);
    EXPECT_EQ(g_gui->findInputField(kNoteField), nullptr);
    g_frameInput.column = 4;   // the edit column opens the field on key 38
    g_frameInput.key = 38;
    updateNoteField(3, 2, 4, 77);
    ASSERT_NE(g_gui->findInputField(kNoteField), nullptr);
    EXPECT_TRUE(noteFieldBusy());
    EXPECT_STREQ(g_gui->inputFieldText(kNoteField), "Old note");
    g_gui->setInputFieldText(kNoteField, "New note");
    g_frameInput = FrameInput{};
    EXPECT_FALSE(saveNoteField());   // nothing finished yet
    // The entry is stored only once inputDone names the note field. saveNoteField takes no id, so
    // the 77 given when the field was opened has to be remembered until then.
    g_frameInput.inputDone = kNoteField;
    EXPECT_TRUE(saveNoteField());
    EXPECT_STREQ(g_gui->noteText(77, 1), "New note");
    EXPECT_FALSE(noteFieldBusy());
    g_gui->clearNotes();
    g_gui->clearWidgets();
}

}  // namespace
