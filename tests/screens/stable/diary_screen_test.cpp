// The diary and notes screen in a trainer's game: the notes table after a save and a load, the
// options the day skip reads, and the diary's meetings.
#include <gtest/gtest.h>

#include <string>

#include "app/general_settings.h"
#include "screens/slots/load_game_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/diary_screen.h"
#include "tests/screens/stable_yard_window.h"
#include "tests/support/cut_text.h"

namespace {

using namespace screentest;
using namespace diary;

// Opens the diary page in a running game and compares the tables it builds with what g_gui,
// g_generalSettings and the facade hold. The small helpers read the tables of the screen now open,
// so a test opens the page before it asks for cells or row counts. Notes and options live outside
// the screen, which is why the tests set or clear them first and then open the page to have them
// shown.
class DiaryScreen : public StableYardWindow {
protected:
    static std::string cell(std::int32_t table, std::int32_t row, std::int32_t column) {
        const char* text = g_gui->tableCellText(table, row, column);
        return text ? text : "";
    }
    // Gives -1 for a table that is not on the screen, so a missing table can't pass for one with
    // no rows.
    static std::int32_t rows(std::int32_t table) {
        DataTable* t = g_gui->findTable(table);
        return t ? t->rowCount : -1;
    }
};

TEST_F(DiaryScreen, NotesAreReadBackAfterASaveAndALoad) {
    const std::string longNote(200, 'x');
    const std::string unicodeNote = "Fährt gern weich \xe2\x80\x94 \xe9\x80\x9f\xe3\x81\x84 \xe2\x9c\x93";
    struct Note {
        std::int32_t horse;
        std::string text;
    };
    // An emptied note is no note: the second horse's goes again.
    g_gui->setNote(horseId(2), "soon gone", 1);
    // The order counts here: entry k is expected in table row k + 1, so horse 1's note is row 1
    // and horse 3's is row 2.
    const Note notes[] = {{horseId(1), longNote}, {horseId(3), unicodeNote}};
    for (const Note& n : notes) g_gui->setNote(n.horse, n.text.c_str(), 1);
    g_gui->setNote(horseId(2), "", 1);

    resetDiaryView();
    open(kScreenRaceFilter);
    ASSERT_EQ(g_screenId, kScreenRaceFilter);
    ASSERT_EQ(rows(kNotesTable), 2);
    frame("diary_layout_0.png");

    ScreenId result = kResultStay;
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    // The notes, the game and its records go before the load, so that what the page shows
    // afterwards has to come from the save and not from memory.
    g_gui->clearNotes();
    deleteGame();
    gWorld.releaseRecords();
    open(kScreenLoadGame);
    ASSERT_TRUE(clickButton(kLoadSlotBase + 1));
    ASSERT_TRUE(GameFacade::gameRunning());
    setCurrentPlayer(1);

    open(kScreenRaceFilter);
    ASSERT_EQ(rows(kNotesTable), 2);
    for (std::int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("note " + std::to_string(k + 1));
        EXPECT_EQ(diaryNoteHorse(k + 1), notes[k].horse);
        const char* stored = g_gui->noteText(notes[k].horse, 1);
        EXPECT_EQ(std::string(stored ? stored : ""), notes[k].text);
        // The table cells show the note and the horse's name, each maybe cut to its column.
        const std::string shown = cell(kNotesTable, k + 1, kNoteTextColumn);
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(testsupport::showsText(shown, notes[k].text)) << shown;
        const std::string horse = cell(kNotesTable, k + 1, kNoteHorseColumn);
        EXPECT_TRUE(testsupport::showsText(horse, GameFacade::horseName(static_cast<std::uint32_t>(notes[k].horse)))) << horse;
    }
}

TEST_F(DiaryScreen, WithoutNotesThereIsNoNotesTableAndTheDiaryIsTaller) {
    g_gui->clearNotes();
    open(kScreenRaceFilter);
    EXPECT_EQ(g_gui->findTable(kNotesTable), nullptr);
    DataTable* diaryTable = g_gui->findTable(kDiaryTable);
    ASSERT_NE(diaryTable, nullptr);
    EXPECT_GT(diaryTable->rowCount, 0) << "the season has meetings";
    EXPECT_GT(diaryTable->height, 350) << "taller than beside the notes";
}

TEST_F(DiaryScreen, TheOptionBulletsSetWhatTheDaySkipReads) {
    open(kScreenRaceFilter);
    const std::size_t bytes[] = {daysettings::kSkipStopOnWatchedHorse, daysettings::kSkipStopOnFeatureToday,
                                 daysettings::kSkipStopOnFeatureTomorrow, daysettings::kSkipStopOnMail};
    for (std::int32_t b = 2; b <= kOptionBullets; ++b) {
        SCOPED_TRACE("bullet " + std::to_string(b));
        // Reads the state before the click, because the test expects a flip from whatever was set
        // and not a fixed value. Bullets start at 2 here, so bullet 2 goes with bytes[0] and
        // bullet 5 with bytes[3]. A further bullet needs a further entry in the list.
        const bool before = g_generalSettings.getByte(bytes[b - 2]) != 0;
        ASSERT_TRUE(clickBullet(b));
        frame();
        EXPECT_EQ(g_generalSettings.getByte(bytes[b - 2]) != 0, !before);
    }
}

}  // namespace
