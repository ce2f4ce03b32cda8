// The GUI's periphery without a window: particle groups found by id and freed with the widgets,
// and a riding machine whose port does not open.
#include <gtest/gtest.h>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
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

TEST(GuiBackdrop, EachScreenHasItsBackdropAndTheHubFollowsThePlayClock) {
    g_windowFactory = noWindow;
    GuiManager gui;
    g_windowFactory = createKWindow;
    struct Case {
        int screen, hour;
        const char* picture;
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
        EXPECT_STREQ(gui.backdropFor(c.screen, c.hour), c.picture) << c.screen << " at " << c.hour;
        if (c.phase != 0) EXPECT_EQ(gui.dayPhase(), c.phase) << c.hour;
    }
}

}  // namespace
