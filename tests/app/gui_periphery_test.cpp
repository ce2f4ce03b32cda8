// The GUI's periphery without a window: particle groups found by id and freed with the widgets,
// and a riding machine whose port does not open.
#include <gtest/gtest.h>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "app/registered_screen.h"
#include "app/particles/particle_group.h"
#include "app/ride/serial_ride_device.h"
#include "framework/core/KMiscTools.h"
#include "tests/platform/scoped_env.h"

namespace {

KWindow* noWindow(int, bool) { return nullptr; }

TEST(GuiPeriphery, ParticleGroupsAreFoundByIdAndClearedWithTheWidgets) {
    g_windowFactory = noWindow;
    GuiManager gui;
    g_windowFactory = createKWindow;
    particleGroup* a = gui.addParticleGroup(3, "gfx//misc//spark.png", 10, 20);
    ASSERT_NE(a, nullptr);
    a->setPerFrame(4);
    EXPECT_EQ(gui.addParticleGroup(3, "other.png", 99, 99), a);   // the existing group, unchanged
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_NE(gui.addParticleGroup(4, "gfx//misc//spark.png", 0, 0), a);
    EXPECT_EQ(gui.particleGroupCount(), 2);
    gui.clearWidgets();
    EXPECT_EQ(gui.particleGroupCount(), 0);
}

TEST(GuiPeriphery, ARideDeviceThatDoesNotOpenIgnoresTheRide) {
    testsupport::ScopedEnv env;
    env.set("CORVANEL_COM7", "/nonexistent/serial-device");
    g_windowFactory = noWindow;
    GuiManager gui;
    g_windowFactory = createKWindow;
    EXPECT_FALSE(gui.openRideDevice());
    ASSERT_NE(gui.rideDevice(), nullptr);
    gui.startRide();
    gui.setRideStep(3, false);
    gui.stopRide();
    EXPECT_FALSE(gui.rideDevice()->isOpen());
}

// The program opens a riding machine's port at start-up only when the port file sets one up:
// no file beside the program, no port touched.
TEST(GuiPeriphery, WithoutThePortFileNoRidePortIsOpened) {
    g_windowFactory = noWindow;
    GuiManager gui;
    g_windowFactory = createKWindow;
    ASSERT_FALSE(SerialRideDevice::portFileExists(KMiscTools::getExecutableFolder()));
    EXPECT_FALSE(gui.openRideDeviceIfSetUp());
    EXPECT_EQ(gui.rideDevice(), nullptr);
}

// The shell draws the backdrop a screen's entry gives at the hour, and keeps the part of the day
// of the last one that had one; a least page and the shell's own steps stand on the paper.
Backdrop clockBackdrop(std::int32_t hour) { return {hour < 12 ? "morning.jpg" : "afternoon.jpg", hour < 12 ? 1 : 2}; }
void noSetup() {}
ScreenId noHandle() { return kResultStay; }

TEST(GuiBackdrop, TheBackdropIsTheScreenEntrysAtTheHour) {
    g_windowFactory = noWindow;
    GuiManager gui;
    g_windowFactory = createKWindow;
    constexpr ScreenId kClockScreen = 78;
    registerScreen(kClockScreen, {{noSetup, noHandle}, screennext::opens, clockBackdrop, keepsItsView});
    EXPECT_STREQ(gui.backdropFor(kClockScreen, 9), "morning.jpg");
    EXPECT_EQ(gui.dayPhase(), 1);
    EXPECT_STREQ(gui.backdropFor(kClockScreen, 15), "afternoon.jpg");
    EXPECT_EQ(gui.dayPhase(), 2);
    EXPECT_STREQ(gui.backdropFor(kScreenRaceFilter, 15), "gfx/oldschool/bd/paper1.jpg");
    EXPECT_STREQ(gui.backdropFor(kScreenNewDay, 15), "gfx/oldschool/bd/paper1.jpg");
    EXPECT_EQ(gui.dayPhase(), 2);
}

}  // namespace
