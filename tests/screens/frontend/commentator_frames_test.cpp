// The spoken commentator in the shell's frames: the title starts its speech thread, every frame
// hands it the next sentence, and the set-up pass of any screen drops what is still waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "commentary/commentary.h"
#include "commentary/silent_speech.h"
#include "tests/screens/main_menu_window.h"

namespace {

using screentest::MainMenuWindow;

bool speechIdleWithin(int milliseconds) {
    for (int waited = 0; waited < milliseconds; ++waited) {
        if (g_speechState.load() == kSpeechIdle) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g_speechState.load() == kSpeechIdle;
}

TEST_F(MainMenuWindow, TheCommentatorSpeaksEachFrameAndFallsSilentWhenAScreenIsBuilt) {
    ASSERT_NE(g_gui, nullptr);
    useSilentSpeech();
    open(kScreenTitle);
    ASSERT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_TRUE(speechIdleWithin(2000));

    // A frame hands the sentence to the thread, which speaks it and is idle again.
    ASSERT_TRUE(g_commentary.queueText("A word from the commentary box.", 0, 1));
    frame();
    EXPECT_EQ(g_commentary.queueLength(), 0u);
    EXPECT_TRUE(speechIdleWithin(5000)) << "the thread speaks the sentence and is ready again";

    // Sentences queued for one screen are not heard on the next.
    g_commentary.queueText("One more thing.", 0, 1);
    g_commentary.queueText("And another.", 0, 1);
    open(kScreenMainMenu);
    EXPECT_EQ(g_commentary.queueLength(), 0u);
    frame();
    EXPECT_TRUE(speechIdleWithin(2000));
}

}  // namespace
