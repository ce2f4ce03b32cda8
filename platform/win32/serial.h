// The serial port of the Windows interface over termios. "COM1".."COM9" open the device named by
// the environment setting CORVANEL_COMn, else /dev/ttyS0../dev/ttyS8. Reads never wait: they take
// only the bytes already received. Handles are closed with CloseHandle.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/win32_types.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD OPEN_EXISTING = 3;

constexpr DWORD CBR_1200 = 1200;
constexpr DWORD CBR_2400 = 2400;
constexpr DWORD CBR_4800 = 4800;
constexpr DWORD CBR_9600 = 9600;
constexpr DWORD CBR_19200 = 19200;
constexpr DWORD CBR_38400 = 38400;
constexpr DWORD CBR_57600 = 57600;
constexpr DWORD CBR_115200 = 115200;

constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE TWOSTOPBITS = 2;

// The line settings of a port. The port is always binary: no echo, no line editing, no
// translation of line ends.
struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    BYTE ByteSize = 8;          // 5..8 data bits
    BYTE Parity = NOPARITY;     // NOPARITY, ODDPARITY, EVENPARITY
    BYTE StopBits = ONESTOPBIT; // ONESTOPBIT, TWOSTOPBITS
};

struct COMSTAT {
    DWORD holdFlags = 0;  // waits on flow-control lines: none here
    DWORD cbInQue = 0;    // bytes received and not yet read
    DWORD cbOutQue = 0;   // bytes written and not yet sent
};

// Opens "COMn" (n 1..9, any case) for reading and/or writing; creation must be OPEN_EXISTING.
// The line is made binary at once. INVALID_HANDLE_VALUE for any other name, a device that is not a
// terminal, or one that cannot be opened: plain files are opened with platform::openFile.
HANDLE CreateFileA(LPCSTR name, DWORD desiredAccess, DWORD shareMode, void* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL GetCommState(HANDLE port, DCB* settings);
// False, with the line unchanged, for a speed, byte size, parity or stop-bit value not listed above.
BOOL SetCommState(HANDLE port, const DCB* settings);
// errors receives 0 (line errors are not reported); status the queue lengths.
BOOL ClearCommError(HANDLE port, DWORD* errors, COMSTAT* status);
// Reads at most toRead of the bytes already waiting; *read is 0 when none are.
BOOL ReadFile(HANDLE port, LPVOID buffer, DWORD toRead, DWORD* read, void* overlapped);
// Writes the bytes, waiting a short while when the line's buffer is full; *written tells how many
// went out.
BOOL WriteFile(HANDLE port, LPCVOID buffer, DWORD toWrite, DWORD* written, void* overlapped);

namespace platform {

// The device that "COMn" stands for, or nothing when the name is no port name.
std::optional<std::string> serialDevicePath(const std::string& portName);

}  // namespace platform
