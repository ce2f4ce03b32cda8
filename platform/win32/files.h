// Files, folders and special folders of the Windows interface, over std::filesystem.
// Paths may use '\' or '/', and doubled separators; each component is matched without regard to
// case when the exact spelling does not exist.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win32/win32_types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr int CSIDL_PERSONAL = 0x0005;   // the documents folder
constexpr int CSIDL_APPDATA = 0x001a;    // roaming application data
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr int CSIDL_FLAG_MASK = 0xFF00;
constexpr LONG S_OK = 0;
constexpr LONG E_FAIL = static_cast<LONG>(0x80004005);

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};

// Fills path (MAX_PATH bytes) with the special folder, without a trailing separator.
// CSIDL_PERSONAL: the documents folder (`xdg-user-dir DOCUMENTS` when it names a folder other than
// the home folder, else $HOME/Documents). CSIDL_APPDATA: $XDG_DATA_HOME, else $HOME/.local/share.
// With CSIDL_FLAG_CREATE in folder the folder is made when missing. E_FAIL (and an empty path) for
// other folders, or when the folder does not exist and cannot or may not be made.
LONG SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);
// The program's own path (the running executable). Returns the length copied; a buffer too short
// gets the path cut to size - 1 characters and the result is size.
DWORD GetModuleFileNameA(HMODULE module, char* path, DWORD size);
BOOL CreateDirectoryA(LPCSTR path, void* security);   // false when it exists or cannot be made
BOOL RemoveDirectoryA(LPCSTR path);                   // empty folders only
BOOL DeleteFileA(LPCSTR path);                        // files only, not folders
// FILE_ATTRIBUTE_DIRECTORY alone for a folder; FILE_ATTRIBUTE_NORMAL, or FILE_ATTRIBUTE_READONLY
// when the owner may not write it, for a file; INVALID_FILE_ATTRIBUTES when there is nothing.
DWORD GetFileAttributesA(LPCSTR path);
// Copies the current folder and returns its length; when it does not fit in size bytes, returns
// the size needed (with the terminating zero) and leaves the buffer alone.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// Lists a folder with a mask such as "dir\\*.*" or "*.dat": "." and ".." first (for "*" masks),
// then the names in case-insensitive order; the mask matches without regard to case.
HANDLE FindFirstFileA(LPCSTR mask, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

namespace platform {

// The path as this machine spells it: '\' becomes '/', doubled separators collapse, and each
// component that does not exist as written is looked up without regard to case.
std::string nativePath(const std::string& path);

// fopen of nativePath(path). A 't' in the mode is dropped: files are always read as bytes.
FILE* openFile(const char* path, const char* mode);

// Opens the file at path (as written) for reading only when it is a regular file: a FIFO, device,
// socket or folder in its place is refused at once, never waited on. -1 when refused.
int openRegularForReading(const std::string& path);
// Whether nothing but a regular file (or nothing at all) stands at path (as written): a folder,
// FIFO, device or socket there is neither to be read (a FIFO would block) nor replaced.
bool isRegularFileOrMissing(const std::string& path);
// The same through openFile's path lookup, as a stream read as bytes; null when refused.
FILE* openRegularFile(const char* path);

}  // namespace platform
