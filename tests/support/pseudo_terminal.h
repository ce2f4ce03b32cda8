// A pseudo-terminal for serial-port tests: its far end (the device) is what the game opens as a
// COM port; the test reads and writes the controller end. Where the machine offers no
// pseudo-terminals (a container without /dev/pts), ok() is false and the tests skip.
#pragma once

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace testsupport {

class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (openpty(&controller_, &device_, name, nullptr, nullptr) == 0) name_ = name;
    }
    ~PseudoTerminal() {
        if (controller_ >= 0) close(controller_);
        if (device_ >= 0) close(device_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    int controller() const { return controller_; }
    int device() const { return device_; }

    // What the port sent, collected until count bytes came or two seconds passed.
    std::string receive(std::size_t count) {
        std::string bytes;
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (bytes.size() < count && Clock::now() < deadline) readInto(bytes, 50);
        return bytes;
    }
    // Everything sent so far: waits up to `patience` for the first bytes and stops once the line
    // falls quiet. A test that expects bytes gives a long patience (a busy machine may be slow to
    // pass them over the line); one that expects none a short one.
    std::string receiveAll(std::chrono::milliseconds patience = std::chrono::milliseconds(200)) {
        std::string bytes;
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline)
            if (!readInto(bytes, 20) && !bytes.empty()) break;
        return bytes;
    }

private:
    using Clock = std::chrono::steady_clock;

    // Appends what arrives within the wait; false when nothing did.
    bool readInto(std::string& bytes, int waitMs) {
        pollfd ready{controller_, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0) return false;
        char buffer[256];
        const ssize_t got = read(controller_, buffer, sizeof buffer);
        if (got <= 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int controller_ = -1;
    int device_ = -1;
    std::string name_;
};

}  // namespace testsupport
