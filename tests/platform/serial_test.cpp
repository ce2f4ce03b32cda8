// The serial port over a pseudo-terminal: COM7 names the terminal's far end through CORVANEL_COM7,
// bytes pass both ways unchanged, the receive queue is reported, and reads never wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/win32/serial.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

using testsupport::PseudoTerminal;

// Gives the length of the port's receive queue and, on each call, checks that the port reports no
// line errors. A failed check marks the test as failed but still returns a number.
DWORD waitingBytes(HANDLE port) {
    COMSTAT status;
    // Starts nonzero, so the zero expected below must have been stored by the call.
    DWORD errors = 99;
    EXPECT_TRUE(ClearCommError(port, &errors, &status));
    EXPECT_EQ(errors, 0u);
    return status.cbInQue;
}

// The bytes reach the port a moment after the far end wrote them.
bool waitForQueue(HANDLE port, DWORD count) {
    auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        // Accepts more bytes than asked for, so callers that need an exact number check
        // waitingBytes again afterwards.
        if (waitingBytes(port) >= count) return true;
        usleep(2000);
    }
    return false;
}

// Opens an existing port for reading and writing. Failure comes back as INVALID_HANDLE_VALUE, not
// null, so callers compare with that.
HANDLE openPort(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

TEST(SerialPort, PortNamesMapToDevices) {
    testsupport::ScopedEnv env;
    // Clears any override inherited from the shell that runs the tests, so COM1 and COM9 show the
    // built-in mapping while COM3 shows an override.
    env.unset("CORVANEL_COM1");
    env.unset("CORVANEL_COM9");
    env.set("CORVANEL_COM3", "/dev/ttyUSB0");
    struct Case {
        const char* name;
        const char* device;  // null: no port name
    };
    // The device number is one less than the port number: COM1 gives ttyS0 and com9 gives ttyS8,
    // whatever the letter case. COM0 and COM10 fall just outside the accepted range of 1 to 9.
    const Case cases[] = {
        {"COM1", "/dev/ttyS0"}, {"com9", "/dev/ttyS8"}, {"COM3", "/dev/ttyUSB0"},
        {"COM0", nullptr},      {"COM10", nullptr},     {"LPT1", nullptr},
        {"COM", nullptr},       {"notes.txt", nullptr},
    };
    for (const Case& c : cases) {
        auto device = platform::serialDevicePath(c.name);
        if (c.device) {
            // value_or turns a missing path into readable text in the failure message, where
            // value() would throw.
            EXPECT_EQ(device.value_or("(none)"), c.device) << c.name;
        } else {
            EXPECT_FALSE(device.has_value()) << c.name;
            EXPECT_EQ(openPort(c.name), INVALID_HANDLE_VALUE) << c.name;
        }
    }
}

TEST(SerialPort, OnlyTerminalsThatExistOpen) {
    testsupport::TempDir dir;
    // A regular file exists and could be opened, so a refusal here shows that the port checks for
    // a terminal and not just for a file.
    testsupport::writeFile(dir.file("plain"), "not a terminal");
    testsupport::ScopedEnv env;
    env.set("CORVANEL_COM7", dir.file("plain").string());
    EXPECT_EQ(openPort("COM7"), INVALID_HANDLE_VALUE);
    env.set("CORVANEL_COM7", dir.file("missing").string());
    EXPECT_EQ(openPort("COM7"), INVALID_HANDLE_VALUE);

    PseudoTerminal terminal;
    // The two refusals above need no pseudo-terminal, so they are checked even on a machine where
    // the rest is skipped.
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal";
    env.set("CORVANEL_COM7", terminal.name());
    // Differs from openPort in the creation mode alone: a port can be opened but not created, even
    // when its device is there.
    EXPECT_EQ(CreateFileA("COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, 1 /* CREATE_NEW */, 0, nullptr),
              INVALID_HANDLE_VALUE);
    HANDLE port = openPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialPort, BytesPassBothWaysUnchangedAndReadsNeverWait) {
    PseudoTerminal terminal;
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal";
    testsupport::ScopedEnv env;
    env.set("CORVANEL_COM7", terminal.name());
    HANDLE port = openPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);

    // Nothing waiting: the read returns at once with nothing.
    char buffer[64];
    // Starts at a value the read cannot leave by accident, so the zero below shows that ReadFile
    // stored its count.
    DWORD read = 99;
    auto start = Clock::now();
    EXPECT_TRUE(ReadFile(port, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    // The bound is loose enough for a busy machine but would catch a read that waits for input.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 100);
    EXPECT_EQ(waitingBytes(port), 0u);

    // Line ends, control characters and high bytes arrive as sent: the line is binary.
    const std::string incoming("\x01\x02\n\x03\xff\r\x00\x1a", 8);
    // The string was built with an explicit length because its seventh byte is zero. In a
    // terminal's usual mode 0x03 would raise an interrupt and a carriage return could become a
    // newline, so all eight arriving intact proves raw input.
    ASSERT_EQ(write(terminal.controller(), incoming.data(), incoming.size()), 8);
    ASSERT_TRUE(waitForQueue(port, 8));
    EXPECT_EQ(waitingBytes(port), 8u);

    // Takes 5 of the 8 waiting bytes. The other 3 must stay queued, and the next read returns them
    // although it offers room for 64.
    EXPECT_TRUE(ReadFile(port, buffer, 5, &read, nullptr));
    ASSERT_EQ(read, 5u);
    EXPECT_EQ(waitingBytes(port), 3u);
    std::string got(buffer, 5);
    EXPECT_TRUE(ReadFile(port, buffer, sizeof buffer, &read, nullptr));
    ASSERT_EQ(read, 3u);
    got.append(buffer, 3);
    EXPECT_EQ(got, incoming);
    EXPECT_EQ(waitingBytes(port), 0u);

    // Nine bytes: "ping", a newline, a zero and three control codes. 0x13 and 0x11 are the stop
    // and start codes of software flow control, which a line with that turned on would act on.
    const std::string outgoing("ping\n\x00\x7f\x13\x11", 9);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(port, outgoing.data(), static_cast<DWORD>(outgoing.size()), &written, nullptr));
    EXPECT_EQ(written, 9u);
    EXPECT_EQ(terminal.receive(9), outgoing);  // no echo, no "\r\n" for "\n"

    EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialPort, LineSettingsApplyThroughTermiosAndBadOnesAreRefused) {
    PseudoTerminal terminal;
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal";
    testsupport::ScopedEnv env;
    env.set("CORVANEL_COM7", terminal.name());
    termios before{};
    // Taken before the port is opened, since opening may already change the line; the end of the
    // test compares against it.
    ASSERT_EQ(tcgetattr(terminal.device(), &before), 0);
    HANDLE port = openPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);

    DCB settings;
    // Starting from the port's current state keeps the fields this test does not set at values the
    // port itself reported.
    ASSERT_TRUE(GetCommState(port, &settings));
    EXPECT_EQ(settings.DCBlength, sizeof(DCB));
    settings.BaudRate = CBR_9600;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    ASSERT_TRUE(SetCommState(port, &settings));

    DCB applied;
    ASSERT_TRUE(GetCommState(port, &applied));
    EXPECT_EQ(applied.BaudRate, CBR_9600);
    EXPECT_EQ(applied.ByteSize, 8);
    EXPECT_EQ(applied.Parity, NOPARITY);
    EXPECT_EQ(applied.StopBits, ONESTOPBIT);
    termios line{};
    // Reads the settings through the terminal's own descriptor, so the check does not rely on what
    // GetCommState says about itself.
    ASSERT_EQ(tcgetattr(terminal.device(), &line), 0);
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
    // No line buffering, no echo and no signals from control characters, which binary traffic
    // needs.
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);

    settings.BaudRate = CBR_19200;
    settings.StopBits = TWOSTOPBITS;
    ASSERT_TRUE(SetCommState(port, &settings));
    ASSERT_TRUE(GetCommState(port, &applied));
    EXPECT_EQ(applied.BaudRate, CBR_19200);
    EXPECT_EQ(applied.StopBits, TWOSTOPBITS);

    struct Bad {
        DWORD baud;
        BYTE size;
        BYTE parity;
        BYTE stop;
    };
    // Each case spoils one field of an otherwise accepted setting: an unlisted speed, 9 and 4 data
    // bits around the valid sizes, an unknown parity, and a stop value that is neither ONESTOPBIT
    // nor TWOSTOPBITS.
    for (Bad bad : {Bad{12345, 8, NOPARITY, ONESTOPBIT}, Bad{CBR_9600, 9, NOPARITY, ONESTOPBIT},
                    Bad{CBR_9600, 4, NOPARITY, ONESTOPBIT}, Bad{CBR_9600, 8, 7, ONESTOPBIT},
                    Bad{CBR_9600, 8, NOPARITY, 1}}) {
        DCB wrong;
        wrong.BaudRate = bad.baud;
        wrong.ByteSize = bad.size;
        wrong.Parity = bad.parity;
        wrong.StopBits = bad.stop;
        EXPECT_FALSE(SetCommState(port, &wrong)) << bad.baud << " " << int(bad.size);
    }
    ASSERT_TRUE(GetCommState(port, &applied));
    // Four of the refused settings carry CBR_9600, so a refusal that had applied its speed first
    // would show here.
    EXPECT_EQ(applied.BaudRate, CBR_19200);  // unchanged by the refusals

    // Closing leaves the line as it was found.
    EXPECT_TRUE(CloseHandle(port));
    // The terminal's own descriptor is still open after the port is closed, which makes the
    // restored settings readable.
    ASSERT_EQ(tcgetattr(terminal.device(), &line), 0);
    EXPECT_EQ(line.c_lflag & ICANON, before.c_lflag & ICANON);
    EXPECT_EQ(cfgetospeed(&line), cfgetospeed(&before));

    EXPECT_FALSE(GetCommState(nullptr, &applied));
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, nullptr, 0, nullptr, nullptr));
}
