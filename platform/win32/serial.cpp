// The serial port over termios: a COMn name maps to a device, the line is raw and reads take only
// what has already arrived, so the game's per-frame polling never blocks.
#include "platform/win32/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace {

// How long a write may wait, in all, for room in the line's buffer.
constexpr int kWriteTimeoutMs = 500;
constexpr int kHighestPort = 9;

struct Speed {
    DWORD baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {CBR_1200, B1200},   {CBR_2400, B2400},   {CBR_4800, B4800},   {CBR_9600, B9600},
    {CBR_19200, B19200}, {CBR_38400, B38400}, {CBR_57600, B57600}, {CBR_115200, B115200},
};

class SerialPort final : public KernelObject {
public:
    SerialPort(int fd, const termios& original) : fd(fd), original(original) {}
    ~SerialPort() override {
        tcsetattr(fd, TCSANOW, &original);  // leave the line as we found it
        close(fd);
    }

    int fd;
    termios original;
};

SerialPort* portOf(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
    return dynamic_cast<SerialPort*>(handle);
}

int bytesWaiting(int fd) {
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? count : 0;
}

}  // namespace

namespace platform {

std::optional<std::string> serialDevicePath(const std::string& portName) {
    if (portName.size() != 4) return std::nullopt;
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(portName[0]) != 'C' || upper(portName[1]) != 'O' || upper(portName[2]) != 'M')
        return std::nullopt;
    int number = portName[3] - '0';
    if (number < 1 || number > kHighestPort) return std::nullopt;

    std::string setting = "CORVANEL_COM" + std::to_string(number);
    const char* device = std::getenv(setting.c_str());
    if (device && *device) return std::string(device);
    return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace platform

HANDLE CreateFileA(LPCSTR name, DWORD desiredAccess, DWORD shareMode, void* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
    if (!name || creationDisposition != OPEN_EXISTING) return INVALID_HANDLE_VALUE;
    auto device = platform::serialDevicePath(name);
    const bool reads = (desiredAccess & GENERIC_READ) != 0;
    const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
    if (!device || (!reads && !writes)) return INVALID_HANDLE_VALUE;

    int mode = reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    // Non-blocking so that neither the open (modem lines) nor a read can hang the game.
    int fd = open(device->c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    termios original{};
    if (!isatty(fd) || tcgetattr(fd, &original) != 0) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    termios raw = original;
    cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return new SerialPort(fd, original);
}

BOOL GetCommState(HANDLE port, DCB* settings) {
    SerialPort* serial = portOf(port);
    termios line{};
    if (!serial || !settings || tcgetattr(serial->fd, &line) != 0) return FALSE;

    DCB result;
    speed_t speed = cfgetospeed(&line);
    for (const Speed& known : kSpeeds) {
        if (known.code == speed) result.BaudRate = known.baud;
    }
    switch (line.c_cflag & CSIZE) {
        case CS5: result.ByteSize = 5; break;
        case CS6: result.ByteSize = 6; break;
        case CS7: result.ByteSize = 7; break;
        default: result.ByteSize = 8; break;
    }
    if (!(line.c_cflag & PARENB)) result.Parity = NOPARITY;
    else result.Parity = (line.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    result.StopBits = (line.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    *settings = result;
    return TRUE;
}

BOOL SetCommState(HANDLE port, const DCB* settings) {
    SerialPort* serial = portOf(port);
    termios line{};
    if (!serial || !settings || tcgetattr(serial->fd, &line) != 0) return FALSE;

    const Speed* speed = nullptr;
    for (const Speed& known : kSpeeds) {
        if (known.baud == settings->BaudRate) speed = &known;
    }
    if (!speed || settings->ByteSize < 5 || settings->ByteSize > 8 || settings->Parity > EVENPARITY ||
        (settings->StopBits != ONESTOPBIT && settings->StopBits != TWOSTOPBITS))
        return FALSE;

    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    line.c_cflag |= kSizes[settings->ByteSize - 5] | CLOCAL | CREAD;
    if (settings->Parity != NOPARITY) line.c_cflag |= PARENB;
    if (settings->Parity == ODDPARITY) line.c_cflag |= PARODD;
    if (settings->StopBits == TWOSTOPBITS) line.c_cflag |= CSTOPB;
    if (cfsetispeed(&line, speed->code) != 0 || cfsetospeed(&line, speed->code) != 0) return FALSE;
    return tcsetattr(serial->fd, TCSANOW, &line) == 0 ? TRUE : FALSE;
}

BOOL ClearCommError(HANDLE port, DWORD* errors, COMSTAT* status) {
    SerialPort* serial = portOf(port);
    if (!serial) return FALSE;
    if (errors) *errors = 0;
    if (status) {
        int outgoing = 0;
        *status = COMSTAT{};
        status->cbInQue = static_cast<DWORD>(bytesWaiting(serial->fd));
        if (ioctl(serial->fd, TIOCOUTQ, &outgoing) == 0 && outgoing > 0)
            status->cbOutQue = static_cast<DWORD>(outgoing);
    }
    return TRUE;
}

BOOL ReadFile(HANDLE port, LPVOID buffer, DWORD toRead, DWORD* read, void* overlapped) {
    SerialPort* serial = portOf(port);
    if (read) *read = 0;
    if (!serial || (!buffer && toRead > 0)) return FALSE;
    auto wanted = static_cast<std::size_t>(toRead);
    auto waiting = static_cast<std::size_t>(bytesWaiting(serial->fd));
    std::size_t count = wanted < waiting ? wanted : waiting;
    if (count == 0) return TRUE;
    ssize_t got;
    do {
        got = ::read(serial->fd, buffer, count);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return errno == EAGAIN ? TRUE : FALSE;
    if (read) *read = static_cast<DWORD>(got);
    return TRUE;
}

BOOL WriteFile(HANDLE port, LPCVOID buffer, DWORD toWrite, DWORD* written, void* overlapped) {
    SerialPort* serial = portOf(port);
    if (written) *written = 0;
    if (!serial || (!buffer && toWrite > 0)) return FALSE;

    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    while (sent < toWrite) {
        ssize_t put = ::write(serial->fd, bytes + sent, toWrite - sent);
        if (put > 0) {
            sent += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN) {
            if (written) *written = static_cast<DWORD>(sent);
            return FALSE;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;  // timed out: report what went out, as Windows does
        pollfd room{serial->fd, POLLOUT, 0};
        poll(&room, 1, static_cast<int>(left.count()));
    }
    if (written) *written = static_cast<DWORD>(sent);
    return TRUE;
}
