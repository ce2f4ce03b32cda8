// SerialRideDevice: a riding machine on a serial port, told to start, to go one speed step
// faster or slower and to stop, and reporting the speed step it is at.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/serial.h"
#include "platform/win32/win32_types.h"

class SerialRideDevice {
public:
    // At most one command goes out per this many milliseconds.
    static constexpr std::uint32_t kCommandInterval = 1050;
    // A stop request within this many milliseconds of the last accepted one is ignored.
    static constexpr std::uint32_t kStopRequestInterval = 1200;
    static constexpr const char* kDefaultPort = "COM7";
    static constexpr const char* kPortFile = "db/IJOY_COMM.TXT";

    explicit SerialRideDevice(const char* portName);
    ~SerialRideDevice();
    SerialRideDevice(const SerialRideDevice&) = delete;
    SerialRideDevice& operator=(const SerialRideDevice&) = delete;

    // The port named by the first four bytes of the port file of the program folder; "COM7"
    // when the file is missing.
    static std::string portFromFile(const std::string& programFolder);
    // A riding machine is set up by writing the port file: without one no port is touched.
    static bool portFileExists(const std::string& programFolder);

    void close();
    bool isOpen() const { return open_; }
    // Reads at most max of the bytes waiting; -1 when nothing was read.
    int read(char* buffer, int max);
    bool send(const char* text);
    // Up to two bytes of the device's report, or none.
    const char* poll();
    // The game's wanted step (-1 keeps it), the time, and whether it asks the ride to stop.
    void update(int targetStep, std::uint32_t now, bool requestStop);

    bool start() { return send("iJOY_START"); }
    bool speedUp() { return send("iJOY_SPEED"); }
    bool slowOrStop() { return send("iJOY_SSTOP"); }
    bool queryState() { return send("iJOY_STATE"); }

    int deviceStep() const { return deviceStep_; }
    int targetStep() const { return targetStep_; }

    // The process-wide stop request, shared by every device.
    static void resetStopRequest();

private:
    HANDLE port_ = INVALID_HANDLE_VALUE;
    DWORD errors_ = 0;
    COMSTAT status_{};
    std::uint32_t lastCommandTime_ = 0;
    std::uint32_t lastUpdateTime_ = 0;
    std::int8_t deviceStep_ = 0;
    std::int8_t targetStep_ = 0;
    bool open_ = false;
};
