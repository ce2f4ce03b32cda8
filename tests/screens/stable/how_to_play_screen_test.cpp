// The how-to-play page: its texts drawn, and the forums button opening the set address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "screens/stable/how_to_play_screen.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using namespace screentest;

// Replaces the global page-opening hook with one that records the address here, then clicks the
// forums button under several settings of the environment variable. The hook and the variable are
// process-wide, so tear-down restores the one and unsets the other.
std::string g_opened;

class HowToPlay : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        saved = g_openWebPage;
        // A lambda assigned to a plain function pointer cannot capture, so the address goes to a
        // namespace-level string.
        g_openWebPage = [](const char* url) { g_opened = url; };
        g_opened.clear();
    }
    void TearDown() override {
        g_openWebPage = saved;
        unsetenv("CORVANEL_FORUMS_URL");
        TrainerGameWindow::TearDown();
    }
    void (*saved)(const char*) = nullptr;
};

TEST_F(HowToPlay, TheForumsButtonOpensTheSetAddressOrTheDefault) {
    struct Case {
        const char* setting;
        std::string expected;
    };
    // A null setting stands for a variable that is not set at all.
    const Case cases[] = {{nullptr, howtoplay::kDefaultForumsUrl},
                          {"", howtoplay::kDefaultForumsUrl},
                          {"https://example.org/board", "https://example.org/board"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        if (c.setting) setenv("CORVANEL_FORUMS_URL", c.setting, 1);
        else unsetenv("CORVANEL_FORUMS_URL");
        // Cleared in each round, so an address left from the previous case cannot satisfy the
        // check.
        g_opened.clear();
        open(kScreenHowToPlay);
        ASSERT_EQ(g_screenId, kScreenHowToPlay);
        ASSERT_TRUE(clickButton(howtoplay::kForumsButton));
        frame();
        EXPECT_EQ(g_opened, c.expected);
        EXPECT_EQ(g_screenId, kScreenHowToPlay) << "the page stays";
    }
    frame("how_to_play_layout_0.png");
}

}  // namespace
