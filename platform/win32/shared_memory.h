// Named shared memory of the Windows interface over POSIX shared memory: a block named "NAME" is
// the shared-memory object "/NAME". Handles are closed with CloseHandle.
#pragma once

#include <cstddef>

#include "platform/win32/handles.h"
#include "platform/win32/win32_types.h"

constexpr DWORD FILE_MAP_COPY = 0x0001;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

// Makes the named block of the given size (or opens it when it is there already, made at least
// that large). Only blocks that are not backed by a file: file must be INVALID_HANDLE_VALUE.
// Closing the handle that made the block removes its name; views stay valid until unmapped.
// Null on failure, for a missing or empty name, a name with '/' and a size of 0.
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name);
// Opens a block made by someone else; null when there is no block of that name.
HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// Maps bytes of the block from the offset (a multiple of the page size; bytes 0: up to the end).
// Null when the range lies outside the block or the access was not granted by the handle.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     std::size_t bytesToMap);
// False for an address that MapViewOfFile did not return.
BOOL UnmapViewOfFile(LPCVOID address);
