// The program's screen entries: every screen the registry holds has all the shell needs of it, and
// the shell's flow after a handler, the backdrop it draws and the view reset the menu bar asks for
// answer for every screen id as the program has always answered.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "screens/info/course_data_screen.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/info/news_screen.h"
#include "screens/info/player_horses_screen.h"
#include "screens/info/rankings_screens.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "screens/raceday/form_book_screen.h"
#include "screens/raceday/multiple_bets_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/raceday/retained_jockeys_screen.h"
#include "screens/stable/breeding_data_screen.h"
#include "screens/stable/breeding_pairs_screen.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/diary_screen.h"
#include "screens/stable/finance_screen.h"
#include "screens/stable/hall_of_fame_screen.h"
#include "screens/stable/training_screen.h"
#include "screens/stable/world_map_screen.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;

// stubHandle takes no arguments, so the answer it must give reaches it through this global and the
// next one. The helper after sets both just before it runs the shell, and the initial values
// matter only until then.
ScreenId g_stubResult = kResultStay;
// When true, the stub raises the catch-up flag while it is running. The flag has to rise inside
// the handler, because after clears g_catchUp beforehand and the shell must see a catch-up that
// began during this very call.
bool g_stubStartsCatchUp = false;
// Stands in for a screen's own handler, so that a test can choose the result and look at nothing
// but what the shell does with it. It draws nothing and reads no input.
ScreenId stubHandle() {
    // The flag is raised before the result is returned, so the shell already finds it set when it
    // decides where that result leads.
    if (g_stubStartsCatchUp) g_catchUp.catchingUp = 1;
    return g_stubResult;
}

// The results a handler is made to answer, beside the screen's own id.
constexpr ScreenId kResults[] = {kResultStay,        kResultRebuild,      kResultBack,          kScreenMainMenu,
                                 kScreenStableMenu,  kScreenGameOptions,  kScreenIncludeLegends, kScreenRaceDay,
                                 kScreenGoRacing,    kScreenAfterDay,     kScreenQuit,          kScreenTeletext,
                                 kScreenNews,        kScreenLoadGame,     kScreenLifeSimHub,    kScreenNewDay};

// Fixture for the tests that work on the shared screen registry and the shell's globals. The
// helpers replace entries and move the current screen, so they must leave nothing behind that the
// next call relies on: after resets what it needs on entry, and TearDown puts the rest back for
// the next test. Its helpers turn the shell's answers into short strings that are compared whole
// with the tables below.
class ScreenRegistryTest : public ScreenWindow {
protected:
    // Puts back the shared state that the helpers change. These are globals, so without this a
    // test's outcome would depend on which test ran before it.
    void TearDown() override {
        // With no gui there is no history to clear, and the calls below would go through a null
        // pointer.
        if (!g_gui) return;
        g_catchUp = CatchUpState{};
        // The flow of screen 46 sets this when its handler answers with the game options, the cell
        // "3.1n", so it can still be set when a test ends.
        g_newGameSlotChosen = 0;
        g_gui->clearHistory();
        setScreen(kScreenMainMenu);
        // The flow test ends with a stub still registered for the last screen it tried, which is
        // 86. Registering the screens again gives that entry its own handler back before another
        // test looks it up.
        registerScreens();
    }

    // Where the screen's handler answering that result leads, as "screen.history" with a trailing
    // "n" when the new game's slot is then taken as chosen: from one history entry, the news.
    static std::string after(ScreenId id, ScreenId result, std::int32_t button, bool catchUp) {
        // A call leaves its stub in the registry, so the entries are registered afresh before the
        // lookup. Otherwise the copy below would be taken from whatever the previous call for this
        // screen left there.
        registerScreens();
        const RegisteredScreen* real = findScreen(id);
        // A screen without an entry gives "none" and nothing is run. No row of kFlowBefore expects
        // that, so a screen of that table that loses its entry shows up as a plain mismatch in the
        // flow test.
        if (!real) return "none";
        // The entry is copied and only its handler is swapped. Whatever else the entry holds stays
        // as registered, so the flow that follows is still this screen's flow and not that of a
        // blank entry.
        RegisteredScreen stub = *real;
        stub.pair.handle = stubHandle;
        registerScreen(id, stub);
        // The history is emptied first so that the push below leaves exactly one entry. The number
        // after the dot in a cell is then read against 1: "34.0" has gone back one, "5.2" has
        // added one.
        g_gui->clearHistory();
        g_catchUp = CatchUpState{};
        g_newGameSlotChosen = 0;
        // The news is set directly as the current screen, so no step of the shell runs for it, and
        // the push then has a known screen to remember. In row 33 the answer "back" gives "34.0":
        // the news is current again and the history is empty.
        g_screenId = kScreenNews;
        pushScreen(id);
        // The stub's answer must be in place before handleScreen runs, since that call is what
        // invokes the stub.
        g_stubResult = result;
        g_stubStartsCatchUp = catchUp;
        // A fresh FrameInput drops what an earlier call left in it, so the button set next is the
        // only input that differs from the defaults.
        g_frameInput = FrameInput{};
        // The main menu's flow looks at the button as well as the result. In row 5 the answer
        // "news" gives "5.1" with button 0, "4.2" with button 4, "999.1" with button 5 and "55.2"
        // with button 220. In the other rows the three button cells match the plain news cell.
        g_frameInput.button = button;
        handleScreen();
        // The catch-up that the stub may have started is ended here, once the shell has made its
        // decision, so it does not run on into whatever the test does next.
        g_catchUp = CatchUpState{};
        // The screen id is written as the shell leaves it, which need not be a screen: row 1 gives
        // "998.2" for "back", the result's own number with the history grown to two. Row 33
        // resolves the same answer to a screen at once.
        std::string out = std::to_string(g_screenId) + "." + std::to_string(g_gui->history().count());
        // The mark is added only when the flag was set during this call, because it was cleared
        // above. In kFlowBefore it appears once, in row 46.
        if (g_newGameSlotChosen) out += "n";
        return out;
    }

    // Builds one row in the cell order of kFlowBefore: 16 cells for kResults, one for the screen's
    // own id, three for the buttons and three for the catch-up, 23 in total. The strings are
    // compared whole, so adding, dropping or moving a result shifts the cells and the table must
    // change with it.
    static std::string flowRow(ScreenId id) {
        std::string row;
        // Puts a space between cells but none before the first, since a leading space would make
        // the whole row differ from the table.
        auto add = [&row](const std::string& s) { row += (row.empty() ? "" : " ") + s; };
        // Asked with button 0 and no catch-up, these cells are the plain answers that the later
        // button and catch-up cells can be read against.
        for (ScreenId r : kResults) add(after(id, r, 0, false));
        // Answering with its own id is not the same as staying. Row 8 gives "8.1" for staying but
        // "8.2" here, so the screen is opened again on top of itself, while row 10 gives "10.1"
        // for both.
        add(after(id, id, 0, false));
        // Buttons the main menu reads its results by, and handlers that start a catch-up.
        for (std::int32_t button : {4, 5, 220}) add(after(id, kScreenNews, button, false));
        // The catch-up makes a difference in rows 3 and 46. In row 3 the legends page goes from
        // "72.1" to "72.2" and the news from "34.1" to "3.1", so the screen stays put. In row 46
        // all three answers stay at "46.1".
        for (ScreenId r : {kScreenIncludeLegends, kScreenNews, kResultStay}) add(after(id, r, 0, true));
        return row;
    }

    // Builds one row in the cell order of kBackdropBefore, one cell for each hour. It asks the gui
    // by id and does not touch the registry, so it also answers for ids 9, 35 and 54, which have a
    // row there but none in kFlowBefore.
    static std::string backdropRow(ScreenId id) {
        std::string row;
        // The hours come in neighbouring pairs, so that each change of the hub's picture is caught
        // on both sides: closed at 7 and day at 8, day at 16 and evening at 17, evening at 21 and
        // closed at 22.
        for (int hour : {7, 8, 16, 17, 21, 22}) {
            const char* picture = g_gui->backdropFor(id, hour);
            // A null picture is turned into the word "none", because building a std::string from a
            // null pointer is undefined.
            std::string s = picture ? picture : "none";
            // A search from the end that is limited to position 0 can match only at the start, so
            // this tests for a prefix. The prefix is 17 characters long and is cut to keep the
            // table readable; a picture from another folder keeps its full path and so cannot pass
            // for one of these.
            if (s.rfind("gfx/oldschool/bd/", 0) == 0) s = s.substr(17);
            // dayPhase takes no hour, so it has to be read after backdropFor was asked for this
            // one. For screen 63 at 7 o'clock the cell becomes "flat_closed.jpg/3".
            if (id == kScreenLifeSimHub) s += "/" + std::to_string(g_gui->dayPhase());
            // The title is part of the cell, so a backdrop that keeps its picture but gains or
            // loses the title still fails. Screen 1 expects "flat_menu.jpg+title", while screen 5
            // has the same picture without it.
            if (g_gui->backdropAt(id, hour).titlePicture) s += "+title";
            row += (row.empty() ? "" : " ") + s;
        }
        return row;
    }
};

// One expected row of either table: the screen asked about and its cells in a single string
// separated by spaces.
struct Row {
    ScreenId id;
    // Compared with a std::string built by flowRow or backdropRow, so it is the text that counts
    // and not the pointer. A single changed cell fails the whole row.
    const char* answers;
};

// Where each screen went after its handler before the entries held it: one "screen.history" per
// result of kResults, then its own id, the main menu's buttons 4, 5 and 220 with an answer it does
// not know, and the legends page, the news and staying answered after a catch-up began.
constexpr Row kFlowBefore[] = {
    {1, "1.1 1.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 1.2 34.2 34.2 34.2 72.2 34.2 1.1"},
    {2, "2.1 2.1 2.1 5.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1"},
    {3, "3.1 997.1 998.1 5.1 10.1 3.1 72.1 20.1 35.1 54.1 999.1 86.1 34.1 46.1 63.1 9.1 3.1 34.1 34.1 34.1 72.2 3.1 3.1"},
    {4, "4.1 4.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 4.2 34.2 34.2 34.2 72.2 34.2 4.1"},
    {5, "5.1 5.1 5.1 5.1 10.1 3.1 5.1 5.1 5.1 5.1 999.1 5.1 5.1 46.1 63.1 9.1 5.1 4.2 999.1 55.2 5.1 5.1 5.1"},
    {6, "6.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 2.1 6.1"},
    {8, "8.1 8.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 8.2 34.2 34.2 34.2 72.2 34.2 8.1"},
    {10, "10.1 10.1 998.2 5.2 10.1 3.2 72.2 20.2 35.1 54.2 999.2 86.2 34.2 46.2 63.2 9.2 10.1 34.2 34.2 34.2 72.2 34.2 10.1"},
    {11, "11.1 11.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 11.2 34.2 34.2 34.2 72.2 34.2 11.1"},
    {12, "12.1 12.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 12.2 34.2 34.2 34.2 72.2 34.2 12.1"},
    {13, "13.1 13.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 13.2 34.2 34.2 34.2 72.2 34.2 13.1"},
    {14, "14.1 14.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 14.2 34.2 34.2 34.2 72.2 34.2 14.1"},
    {15, "15.1 15.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 15.2 34.2 34.2 34.2 72.2 34.2 15.1"},
    {16, "16.1 16.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 16.2 34.2 34.2 34.2 72.2 34.2 16.1"},
    {17, "17.1 17.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 17.1 34.2 34.2 34.2 72.2 34.2 17.1"},
    {18, "18.1 18.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 18.1 34.2 34.2 34.2 72.2 34.2 18.1"},
    {19, "19.1 19.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 19.1 34.2 34.2 34.2 72.2 34.2 19.1"},
    {20, "20.1 20.1 998.2 5.2 10.2 3.2 72.2 20.1 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 20.1 34.2 34.2 34.2 72.2 34.2 20.1"},
    {21, "21.1 21.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 21.2 34.2 34.2 34.2 72.2 34.2 21.1"},
    {22, "22.1 22.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 22.1 34.2 34.2 34.2 72.2 34.2 22.1"},
    {23, "23.1 23.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 23.2 34.2 34.2 34.2 72.2 34.2 23.1"},
    {24, "24.1 24.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 24.1 34.2 34.2 34.2 72.2 34.2 24.1"},
    {25, "25.1 25.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 25.2 34.2 34.2 34.2 72.2 34.2 25.1"},
    {26, "26.1 26.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 26.2 34.2 34.2 34.2 72.2 34.2 26.1"},
    {27, "27.1 27.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 27.2 34.2 34.2 34.2 72.2 34.2 27.1"},
    {28, "28.1 28.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 28.2 34.2 34.2 34.2 72.2 34.2 28.1"},
    {29, "29.1 29.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 29.1 34.2 34.2 34.2 72.2 34.2 29.1"},
    {30, "30.1 30.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 30.1 34.2 34.2 34.2 72.2 34.2 30.1"},
    {31, "31.1 31.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 31.2 34.2 34.2 34.2 72.2 34.2 31.1"},
    {32, "32.1 32.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 32.2 34.2 34.2 34.2 72.2 34.2 32.1"},
    {33, "33.1 33.1 34.0 5.0 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 33.1 34.2 34.2 34.2 72.2 34.2 33.1"},
    {34, "34.1 34.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 34.2 34.2 34.2 34.2 72.2 34.2 34.1"},
    {36, "36.1 36.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 36.2 34.2 34.2 34.2 72.2 34.2 36.1"},
    {37, "37.1 37.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 37.2 34.2 34.2 34.2 72.2 34.2 37.1"},
    {38, "38.1 38.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 38.1 34.2 34.2 34.2 72.2 34.2 38.1"},
    {39, "39.1 39.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 39.1 34.2 34.2 34.2 72.2 34.2 39.1"},
    {40, "40.1 40.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 40.2 34.2 34.2 34.2 72.2 34.2 40.1"},
    {41, "41.1 41.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 41.2 34.2 34.2 34.2 72.2 34.2 41.1"},
    {42, "42.1 42.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 42.2 34.2 34.2 34.2 72.2 34.2 42.1"},
    {43, "43.1 43.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 43.2 34.2 34.2 34.2 72.2 34.2 43.1"},
    {44, "44.1 44.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 44.2 34.2 34.2 34.2 72.2 34.2 44.1"},
    {46, "46.1 997.1 998.1 5.1 10.1 3.1n 72.1 10.1 35.1 54.1 999.1 86.1 34.1 46.1 63.1 9.1 46.1 34.1 34.1 34.1 46.1 46.1 46.1"},
    {47, "47.1 47.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 47.2 34.2 34.2 34.2 72.2 34.2 47.1"},
    {48, "48.1 48.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 48.2 34.2 34.2 34.2 72.2 34.2 48.1"},
    {49, "49.1 49.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 49.2 34.2 34.2 34.2 72.2 34.2 49.1"},
    {50, "50.1 50.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 50.1 34.2 34.2 34.2 72.2 34.2 50.1"},
    {51, "51.1 51.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 51.2 34.2 34.2 34.2 72.2 34.2 51.1"},
    {52, "52.1 52.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 52.1 34.2 34.2 34.2 72.2 34.2 52.1"},
    {53, "53.1 53.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 53.2 34.2 34.2 34.2 72.2 34.2 53.1"},
    {55, "55.1 55.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 55.2 34.2 34.2 34.2 72.2 34.2 55.1"},
    {56, "56.1 56.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 56.2 34.2 34.2 34.2 72.2 34.2 56.1"},
    {57, "57.1 57.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 57.2 34.2 34.2 34.2 72.2 34.2 57.1"},
    {58, "58.1 58.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 58.2 34.2 34.2 34.2 72.2 34.2 58.1"},
    {59, "59.1 997.2 5.0 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 59.1 34.2 34.2 34.2 72.2 34.2 59.1"},
    {60, "60.1 60.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 60.2 34.2 34.2 34.2 72.2 34.2 60.1"},
    {61, "61.1 61.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 61.2 34.2 34.2 34.2 72.2 34.2 61.1"},
    {62, "62.1 62.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 62.1 34.2 34.2 34.2 72.2 34.2 62.1"},
    {63, "63.1 63.1 998.1 5.1 10.1 3.1 72.1 20.1 35.1 54.1 999.1 86.2 34.1 46.1 63.1 9.1 63.1 34.1 34.1 34.1 72.1 34.1 63.1"},
    {64, "64.1 64.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 64.2 34.2 34.2 34.2 72.2 34.2 64.1"},
    {65, "65.1 65.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 65.1 34.2 34.2 34.2 72.2 34.2 65.1"},
    {66, "66.1 66.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 66.2 34.2 34.2 34.2 72.2 34.2 66.1"},
    {67, "67.1 67.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 67.1 34.2 34.2 34.2 72.2 34.2 67.1"},
    {68, "68.1 68.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 68.2 34.2 34.2 34.2 72.2 34.2 68.1"},
    {69, "69.1 69.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 69.2 34.2 34.2 34.2 72.2 34.2 69.1"},
    {70, "70.1 70.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 70.1 34.2 34.2 34.2 72.2 34.2 70.1"},
    {71, "71.1 71.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 71.1 34.2 34.2 34.2 72.2 34.2 71.1"},
    {72, "72.1 72.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 72.2 34.2 34.2 34.2 72.2 34.2 72.1"},
    {73, "73.1 73.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 73.2 34.2 34.2 34.2 72.2 34.2 73.1"},
    {80, "80.1 80.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 80.2 34.2 34.2 34.2 72.2 34.2 80.1"},
    {81, "81.1 81.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 81.2 34.2 34.2 34.2 72.2 34.2 81.1"},
    {82, "82.1 82.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 82.2 34.2 34.2 34.2 72.2 34.2 82.1"},
    {83, "83.1 83.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 83.2 34.2 34.2 34.2 72.2 34.2 83.1"},
    {84, "84.1 84.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 84.2 34.2 34.2 34.2 72.2 34.2 84.1"},
    {85, "85.1 85.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 85.2 34.2 34.2 34.2 72.2 34.2 85.1"},
    {86, "86.1 86.1 998.2 5.2 10.2 3.2 72.2 20.2 35.2 54.2 999.2 86.2 34.2 46.2 63.2 9.2 86.2 34.2 34.2 34.2 72.2 34.2 86.1"},
};

// The backdrop of every screen of the table at 7, 8, 16, 17, 21 and 22 o'clock, with the flat's
// part of the day and the title picture where it stood on the backdrop.
constexpr Row kBackdropBefore[] = {
    {1, "flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title"},
    {2, "flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title"},
    {3, "flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg"},
    {4, "flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg"},
    {5, "flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg flat_menu.jpg"},
    {6, "flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title flat_menu.jpg+title"},
    {8, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {9, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {10, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {11, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {12, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {13, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {14, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {15, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {16, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {17, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {18, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {19, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {20, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {21, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {22, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {23, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {24, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {25, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {26, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {27, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {28, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {29, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {30, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {31, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {32, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {33, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {34, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {35, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {36, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {37, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {38, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {39, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {40, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {41, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {42, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {43, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {44, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {46, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {47, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {48, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {49, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {50, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {51, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {52, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {53, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {54, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {55, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {56, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {57, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {58, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {59, "paper1.jpg+title paper1.jpg+title paper1.jpg+title paper1.jpg+title paper1.jpg+title paper1.jpg+title"},
    {60, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {61, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {62, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {63, "flat_closed.jpg/3 flat_day.jpg/1 flat_day.jpg/1 flat_eve.jpg/2 flat_eve.jpg/2 flat_closed.jpg/3"},
    {64, "oldschool_bet1.jpg oldschool_bet1.jpg oldschool_bet1.jpg oldschool_bet1.jpg oldschool_bet1.jpg oldschool_bet1.jpg"},
    {65, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {66, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {67, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {68, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {69, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {70, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {71, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {72, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {73, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {80, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {81, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {82, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {83, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {84, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {85, "paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg paper1.jpg"},
    {86, "paperfront.jpg paperfront.jpg paperfront.jpg paperfront.jpg paperfront.jpg paperfront.jpg"},
};

// Walks the table of screens and not the registry, so a screen that was listed but not registered
// is found too.
TEST_F(ScreenRegistryTest, EveryScreenOfTheTableHasACompleteEntry) {
    for (const ScreenEntry& e : kScreenTable) {
        const RegisteredScreen* s = findScreen(e.id);
        // A step that belongs to the shell must have no entry at all. Finding one is a failure
        // just as a missing entry is for the other screens, and the loop goes on so that further
        // screens are still checked.
        if (e.flags & screenflag::kShellStep) {
            EXPECT_EQ(s, nullptr) << e.name << " is the shell's own step";
            continue;
        }
        // This has to stop the test, because the next line dereferences the entry.
        ASSERT_NE(s, nullptr) << e.name;
        // Merely being registered is not enough, since an entry can be found and still lack
        // something the shell needs from it.
        EXPECT_TRUE(isComplete(*s)) << e.name;
    }
}

TEST_F(ScreenRegistryTest, TheFlowAfterEachHandlerIsAsBefore) {
    // Every row costs 23 runs of the shell with a stubbed handler. A mismatch does not end the
    // loop, so one run shows all screens whose flow has changed.
    for (const Row& r : kFlowBefore) EXPECT_EQ(flowRow(r.id), r.answers) << "screen " << r.id;
}

TEST_F(ScreenRegistryTest, EachScreensBackdropIsAsBefore) {
    // Counts the rows compared, for the check after the loop.
    std::size_t rows = 0;
    for (const Row& r : kBackdropBefore) {
        EXPECT_EQ(backdropRow(r.id), r.answers) << "screen " << r.id;
        ++rows;
    }
    // Ties the table to the program's list of screens: a screen added to kScreenTable without a
    // row here fails on the count, although no row of its own exists to mismatch. Steps of the
    // shell count too, so they need a row as well.
    EXPECT_EQ(rows, std::size(kScreenTable));
}

// The menu bar's reset of each screen before it opens it is the screen's own.
TEST_F(ScreenRegistryTest, EachScreensResetIsAsBefore) {
    // Pairs a screen with the exact function its entry must hold.
    struct Reset {
        ScreenId id;
        void (*reset)();
    };
    // The function is not always named after its screen: the stable menu resets the declarations
    // view and the race filter resets the diary view. A screen that is left out of this list is
    // expected to hold keepsItsView.
    const Reset resets[] = {
        {kScreenRaceDay, resetRaceDayState},          {kScreenBetSlip, resetBetSlipScreen},
        {kScreenFormBook, resetFormBookView},         {kScreenMultipleBets, resetMultipleBetsScreen},
        {kScreenStableMenu, resetDeclarationsView},   {kScreenDeclarations, openDeclarationsForYard},
        {kScreenTraining, resetTrainingView},         {kScreenRaceFilter, resetDiaryView},
        {kScreenTrainerRankings, resetTrainerRankingsView}, {kScreenJockeyRankings, resetJockeyRankingsView},
        {kScreenOwnerRankings, resetOwnerRankingsView}, {kScreenHallOfFame, resetHallOfFameView},
        {kScreenWorldMap, resetWorldMapView},         {kScreenNews, resetNewsView},
        {kScreenPlayerHorses, resetPlayerHorsesView}, {kScreenFeatureRaceHistory, showCurrentRaceHistory},
        {kScreenCourseData, resetCourseDataView},     {kScreenBreedingData, resetBreedingDataView},
    };
    // Compares function pointers, so the entry must hold the very function listed. A different
    // function with the same effect would fail.
    for (const ScreenEntry& e : kScreenTable) {
        const RegisteredScreen* s = findScreen(e.id);
        // A screen with no entry has no reset to compare; the completeness test decides whether it
        // may lack one. Finance and the breeding pairs are left out because their resets are
        // called below and judged by what they change.
        if (!s || e.id == kScreenFinance || e.id == kScreenBreedingPairs) continue;
        // The default must be set anew for each screen, or one without a row would inherit the
        // function of the screen before it.
        void (*expected)() = keepsItsView;
        for (const Reset& r : resets)
            if (r.id == e.id) expected = r.reset;
        EXPECT_EQ(s->reset, expected) << e.name;
    }
    // The finance screen clears its loan request and the retained jockeys' selection and scroll.
    g_loanRequest = 5000;
    // The values before the reset are all nonzero, so the zeros checked afterwards can only come
    // from the reset.
    g_selectedJockey = 3;
    g_jockeyListScroll = 2;
    findScreen(kScreenFinance)->reset();
    EXPECT_EQ(g_loanRequest, 0);
    EXPECT_EQ(g_selectedJockey, 0);
    EXPECT_EQ(g_jockeyListScroll, 0);
    // The breeding pairs open the current player's own barn, no mare or stallion chosen.
    startGame("Ann Player");
    // The reset below takes the barn from the current player, so a running game is a precondition.
    // Without one the later checks would say nothing about the reset, and the test stops here.
    ASSERT_TRUE(GameFacade::gameRunning());
    // Both start from values the reset has to change: the trainer from 0 to the player's own id,
    // and the mare from 7 to 0.
    g_breedingTrainer = 0;
    g_breedingMare = 7;
    findScreen(kScreenBreedingPairs)->reset();
    EXPECT_EQ(g_breedingTrainer, GameFacade::playerTrainerId(1));
    EXPECT_EQ(g_breedingMare, 0);
    // Ends the game started above, so that the tests that follow do not find one running.
    endGame();
}

// Moved with the backdrops into the entries: the front end, the flat by the play clock, its slip
// and the newspaper's front page.
TEST_F(ScreenRegistryTest, EachScreenHasItsBackdropAndTheHubFollowsThePlayClock) {
    // A small set of cases with full picture paths, where kBackdropBefore holds shortened names.
    // Outside the hub one hour is enough, since the rows of that table show the same picture at
    // all six hours.
    struct Case {
        int screen, hour;
        const char* picture;
        // Also switches the check off: 0 means the phase is not compared, and the hub's own cases
        // use 1 for the day, 2 for the evening and 3 for closed.
        int phase;   // 0: not the hub
    } cases[] = {
        {1, 12, "gfx/oldschool/bd/flat_menu.jpg", 0},    {5, 12, "gfx/oldschool/bd/flat_menu.jpg", 0},
        {63, 7, "gfx/oldschool/bd/flat_closed.jpg", 3},  {63, 8, "gfx/oldschool/bd/flat_day.jpg", 1},
        {63, 16, "gfx/oldschool/bd/flat_day.jpg", 1},    {63, 17, "gfx/oldschool/bd/flat_eve.jpg", 2},
        {63, 21, "gfx/oldschool/bd/flat_eve.jpg", 2},    {63, 22, "gfx/oldschool/bd/flat_closed.jpg", 3},
        {64, 12, "gfx/oldschool/bd/oldschool_bet1.jpg", 0}, {86, 12, "gfx/oldschool/bd/paperfront.jpg", 0},
        {10, 12, "gfx/oldschool/bd/paper1.jpg", 0},
    };
    for (const Case& c : cases) {
        // Compares the characters and not the addresses, and a null picture counts as different
        // from the expected text instead of crashing the test.
        EXPECT_STREQ(g_gui->backdropFor(c.screen, c.hour), c.picture) << c.screen << " at " << c.hour;
        // Must follow the backdropFor call above, which passes the hour. At 16 the hub expects
        // phase 1 and at 17 phase 2, so a phase left from the previous case would be noticed.
        if (c.phase != 0) { EXPECT_EQ(g_gui->dayPhase(), c.phase) << c.hour; }
    }
}

}  // namespace
