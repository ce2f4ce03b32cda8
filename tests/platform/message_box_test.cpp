// Message boxes never wait in tests or without a display: the text goes to standard error and the
// box gives its default answer at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/win32/message_box.h"
#include "tests/platform/scoped_env.h"

namespace {

// What one box did: the button it answered with, the text it wrote to standard error, and how long
// the call took.
struct Shown {
    int answer;
    std::string errorOutput;
    long long ms;
};

Shown show(LPCSTR text, LPCSTR caption, UINT type) {
    auto start = std::chrono::steady_clock::now();
    // The capture must end before the checks run, so the text is collected right after the call
    // and returned by value.
    testing::internal::CaptureStderr();
    int answer = MessageBoxA(nullptr, text, caption, type);
    std::string output = testing::internal::GetCapturedStderr();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return {answer, output, ms};
}

}  // namespace

TEST(MessageBox, SwitchedOffBoxesAnswerAtOnceWithTheirDefault) {
    testsupport::ScopedEnv env;
    env.set("CORVANEL_NO_DIALOGS", "1");
    env.set("DISPLAY", ":0");  // even with a display there
    struct Case {
        UINT type;
        int answer;
    };
    // The answer depends on the set of buttons: OK where there is one, Yes for a yes/no box. Icons
    // and window flags do not change it.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_SYSTEMMODAL | MB_ICONERROR, IDOK},
        {MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
    };
    for (const Case& c : cases) {
        Shown shown = show("The data folder is missing.", "ERROR!", c.type);
        EXPECT_EQ(shown.answer, c.answer) << c.type;
        EXPECT_EQ(shown.errorOutput, "ERROR!: The data folder is missing.\n");
        // The bound is wide enough for a slow machine, yet a box waiting for a click would exceed
        // it.
        EXPECT_LT(shown.ms, 1000);
    }
    EXPECT_EQ(show("text", nullptr, MB_OK).errorOutput, "Error: text\n");  // the default caption
    // A null text counts as empty, so the caption and its separator are still written.
    EXPECT_EQ(show(nullptr, "Info", MB_OK).errorOutput, "Info: \n");
}

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardError) {
    testsupport::ScopedEnv env;
    // The variable may be set for the whole test run, and then the missing display would not be
    // what is tested.
    env.unset("CORVANEL_NO_DIALOGS");
    env.unset("DISPLAY");
    env.unset("WAYLAND_DISPLAY");
    Shown shown = show("Saved.", "Info", MB_YESNO);
    EXPECT_EQ(shown.answer, IDYES);
    EXPECT_EQ(shown.errorOutput, "Info: Saved.\n");
    EXPECT_LT(shown.ms, 1000);
}
