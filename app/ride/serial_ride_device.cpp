// The riding machine's serial protocol: 9600 baud 8N1, ASCII commands without terminator, and
// a two-byte report "S<digit>".
#include "app/ride/serial_ride_device.h"

#include <cstdio>
#include <cstring>

#include "platform/win32/files.h"
#include "platform/win32/handles.h"

namespace {

// Steers a riding machine over a Win32 serial port towards a wanted speed step, one command at a
// time. The constructor opens and configures the port; update(), called repeatedly, stores the
// wanted step, reads the machine's report and picks a command from the difference. The machine's
// step changes only through its reports, never because a command was sent. The stop request and
// its time are shared by all devices.
bool g_stopRequested = false;
std::uint32_t gLastStopRequestTime = 0;

}  // namespace

void SerialRideDevice::resetStopRequest() {
    g_stopRequested = false;
    gLastStopRequestTime = 0;
}

std::string SerialRideDevice::portFromFile(const std::string& programFolder) {
    const std::string path = (programFolder.empty() ? std::string(".") : programFolder) + "/" + kPortFile;
    std::FILE* f = platform::openFile(path.c_str(), "rb");
    if (f == nullptr) return kDefaultPort;
    char name[5] = {};
    const std::size_t got = std::fread(name, 1, 4, f);
    std::fclose(f);
    name[got] = '\0';
    return name;
}

bool SerialRideDevice::portFileExists(const std::string& programFolder) {
    const std::string path = (programFolder.empty() ? std::string(".") : programFolder) + "/" + kPortFile;
    std::FILE* f = platform::openFile(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

SerialRideDevice::SerialRideDevice(const char* portName) {
    port_ = CreateFileA(portName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port_ == INVALID_HANDLE_VALUE) return;
    DCB settings;
    if (!GetCommState(port_, &settings)) return;
    settings.BaudRate = CBR_9600;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    // open_ becomes true only once the settings are accepted; a port that opened but failed before
    // this keeps its handle for the destructor to close.
    open_ = SetCommState(port_, &settings) != 0;
}

SerialRideDevice::~SerialRideDevice() {
    close();
    if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
}

void SerialRideDevice::close() {
    if (!open_) return;
    // The last command must go out while open_ is still true, or send() would refuse it.
    slowOrStop();
    CloseHandle(port_);
    port_ = INVALID_HANDLE_VALUE;
    open_ = false;
}

int SerialRideDevice::read(char* buffer, int max) {
    if (!open_ || max <= 0) return -1;
    if (!ClearCommError(port_, &errors_, &status_) || status_.cbInQue == 0) return -1;
    // Asking only for bytes already queued keeps ReadFile from waiting for more: with 5 queued and
    // max 2, it reads 2 and leaves 3.
    const DWORD want = status_.cbInQue < static_cast<DWORD>(max) ? status_.cbInQue : static_cast<DWORD>(max);
    DWORD got = 0;
    if (!ReadFile(port_, buffer, want, &got, nullptr) || got == 0) return -1;
    return static_cast<int>(got);
}

bool SerialRideDevice::send(const char* text) {
    if (!open_) return false;
    const DWORD length = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    if (!WriteFile(port_, text, length, &written, nullptr) || written != length) {
        ClearCommError(port_, &errors_, &status_);
        return false;
    }
    return true;
}

const char* SerialRideDevice::poll() {
    // One buffer serves every device, so a report lasts only until the next poll(); the third byte
    // stays zero as terminator.
    static char report[3];
    std::memset(report, 0, sizeof report);
    return read(report, 2) > 0 ? report : nullptr;
}

void SerialRideDevice::update(int step, std::uint32_t now, bool requestStop) {
    // After a request accepted at 5000, one at 6200 is ignored and one at 6201 counts.
    if (requestStop && now - gLastStopRequestTime > kStopRequestInterval) {
        g_stopRequested = true;
        gLastStopRequestTime = now;
    }
    lastUpdateTime_ = now;
    if (step >= 0) targetStep_ = static_cast<std::int8_t>(step);
    if (const char* report = poll(); report && report[0] == 'S' && report[1] >= '0' && report[1] <= '9')
        deviceStep_ = static_cast<std::int8_t>(report[1] - '0');
    // Reports and requests are taken in above even when it is too early to send, so a stop request
    // waits here until a command may go.
    if (now - lastCommandTime_ <= kCommandInterval) return;

    // Going from 0 to 3 sends start, then speedUp at each reported step below 3, and nothing at 3.
    if (targetStep_ != 0 && deviceStep_ == 0) {
        start();
    } else if (g_stopRequested || (targetStep_ == 0 && deviceStep_ != 0)) {
        slowOrStop();
        g_stopRequested = false;
    } else if (deviceStep_ == targetStep_) {
        // Leaves the command time untouched, so a later change of step need not wait a fresh
        // interval.
        return;
    } else if (deviceStep_ < targetStep_) {
        speedUp();
    } else {
        slowOrStop();
    }
    lastCommandTime_ = now;
}
