// A new game needs no shared work file: with a folder standing where saves/temp.db was (a place the
// game may not write, as root sees it), the game starts with its texts and cards read in memory,
// and the folder is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/game/game_state.h"
#include "model/news/lifestyle_cards.h"
#include "model/rules/loc_text.h"
#include "tests/facade/new_game_fixture.h"

namespace {

namespace fs = std::filesystem;

class WorkFile : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 10, nullptr}); }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(WorkFile, ANewGameStartsWithAFolderWhereTheWorkFileWas) {
    deleteGame();
    const fs::path work = dir->path() / "saves" / "temp.db";
    fs::create_directory(work);
    const std::string user = dir->prefix();
    game = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, 12, nullptr);
    ASSERT_TRUE(game);
    EXPECT_STRNE(loc_text(0), gc::kMissingModelText) << "the model texts were read";
    EXPECT_GT(gLifestyleCards.menuCount(), 0) << "the life-style files were read";
    EXPECT_TRUE(fs::is_directory(work) && fs::is_empty(work));
}

}  // namespace
