// The riding machine over a pseudo-terminal: the port settings, the commands sent as the game's
// wanted step and the device's reports change, the pause between commands, and stop requests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/ride/serial_ride_device.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace {

// The machine's end of the line: what the game sent, and reports written back.
class FakeMachine : public testsupport::PseudoTerminal {
public:
    int deviceFd() const { return device(); }
    // What the game sent: waits for a command as long as a busy machine may take to pass it on.
    std::string sent() { return receiveAll(std::chrono::seconds(10)); }
    // What the game sent where it should send nothing: a short look at the line.
    std::string sentIfAny() { return receiveAll(); }
    // A report written back, and waited for until the game's end of the line can read it whole.
    void report(int step) {
        int waiting = 0;
        ASSERT_EQ(ioctl(device(), FIONREAD, &waiting), 0);
        const char bytes[2] = {'S', static_cast<char>('0' + step)};
        ASSERT_EQ(::write(controller(), bytes, 2), 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int now = waiting; now < waiting + 2 && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(ioctl(device(), FIONREAD, &now), 0);
        }
    }
};

class RideDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (!machine_.ok()) GTEST_SKIP() << "no pseudo-terminal";
        env_.set("CORVANEL_COM3", machine_.name());
        SerialRideDevice::resetStopRequest();
    }
    FakeMachine machine_;
    testsupport::ScopedEnv env_;
};

TEST_F(RideDevice, OpensAtNineSixHundredEightNOne) {
    SerialRideDevice device("COM3");
    ASSERT_TRUE(device.isOpen());
    termios t{};
    ASSERT_EQ(tcgetattr(machine_.deviceFd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    env_.set("CORVANEL_COM9", "/nonexistent/serial-device");
    SerialRideDevice missing("COM9");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.start());
}

TEST_F(RideDevice, StartsThenClimbsOneStepPerCommandPause) {
    SerialRideDevice device("COM3");
    ASSERT_TRUE(device.isOpen());
    std::uint32_t now = 100000;
    machine_.report(0);
    device.update(3, now, false);
    EXPECT_EQ(machine_.sent(), "iJOY_START");   // from a standstill the first command is start
    machine_.report(1);
    device.update(-1, now + 500, false);        // within the pause: nothing
    EXPECT_EQ(machine_.sentIfAny(), "");
    device.update(-1, now += 1100, false);
    EXPECT_EQ(machine_.sent(), "iJOY_SPEED");
    machine_.report(2);
    device.update(-1, now += 1100, false);
    EXPECT_EQ(machine_.sent(), "iJOY_SPEED");
    machine_.report(3);
    device.update(-1, now += 1100, false);
    EXPECT_EQ(machine_.sentIfAny(), "");
    EXPECT_EQ(device.deviceStep(), 3);
}

TEST_F(RideDevice, TargetZeroStopsUntilTheDeviceReportsZero) {
    SerialRideDevice device("COM3");
    ASSERT_TRUE(device.isOpen());
    std::uint32_t now = 200000;
    machine_.report(2);
    device.update(0, now, false);
    EXPECT_EQ(machine_.sent(), "iJOY_SSTOP");
    machine_.report(1);
    device.update(-1, now += 1100, false);
    EXPECT_EQ(machine_.sent(), "iJOY_SSTOP");
    machine_.report(0);
    device.update(-1, now += 1100, false);
    EXPECT_EQ(machine_.sentIfAny(), "");
}

TEST_F(RideDevice, StopRequestsTooCloseTogetherAreIgnored) {
    SerialRideDevice device("COM3");
    ASSERT_TRUE(device.isOpen());
    std::uint32_t now = 300000;
    machine_.report(2);
    device.update(2, now, true);   // accepted: stop although the device is at its target
    EXPECT_EQ(machine_.sent(), "iJOY_SSTOP");
    machine_.report(2);
    device.update(2, now + 1100, true);   // 1100 ms after the accepted one: ignored
    EXPECT_EQ(machine_.sentIfAny(), "");
    device.update(2, now + 2300, true);   // later than 1200 ms: accepted again
    EXPECT_EQ(machine_.sent(), "iJOY_SSTOP");
}

TEST_F(RideDevice, ClosingSendsAFinalStop) {
    SerialRideDevice device("COM3");
    ASSERT_TRUE(device.isOpen());
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(machine_.sent(), "iJOY_SSTOP");
}

TEST(RidePortFile, FirstFourBytesNameThePort) {
    testsupport::TempDir dir;
    EXPECT_EQ(SerialRideDevice::portFromFile(dir.prefix()), "COM7");
    EXPECT_FALSE(SerialRideDevice::portFileExists(dir.path().string())) << "no machine set up";
    std::filesystem::create_directories(dir.path() / "db");
    testsupport::writeFile(dir.file("db/IJOY_COMM.TXT"), "COM3 and the rest");
    EXPECT_EQ(SerialRideDevice::portFromFile(dir.path().string()), "COM3");
    EXPECT_TRUE(SerialRideDevice::portFileExists(dir.path().string()));
}

}  // namespace
