// The shell's tests run on the stand-in screens from the start, as the program runs on its own.
#include "tests/app/stand_in_screens.h"

#include <gtest/gtest.h>

namespace testsupport {

StandInScreens& standInScreens() {
    static StandInScreens screens;
    return screens;
}

}  // namespace testsupport

namespace {

const bool g_standInInstalled = (installScreenServices(&testsupport::standInScreens()), true);

// Without screens the shell must not run on as if it had some: the first call ends the program.
TEST(ScreenServicesDeathTest, TheFirstCallWithoutScreensEndsTheProgram) {
    ASSERT_TRUE(g_standInInstalled);
    EXPECT_DEATH(
        {
            installScreenServices(nullptr);
            screenServices();
        },
        "No screens are installed");
}

}  // namespace
