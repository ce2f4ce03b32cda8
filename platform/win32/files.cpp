// Files, folders and special folders of the Windows interface over std::filesystem, with the
// case-insensitive path resolution that lets the game's mixed spellings find the data files.
#include "platform/win32/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/win32/spawn.h"

namespace fs = std::filesystem;

namespace {

// Seconds between 1601-01-01 (the FILETIME epoch) and 1970-01-01.
constexpr ULONGLONG kFileTimeEpochOffsetSeconds = 11644473600ULL;
// FILETIME counts in steps of 100 ns, ten million to the second; toFileTime divides the
// nanoseconds by 100 to reach the same unit.
constexpr ULONGLONG kFileTimeTicksPerSecond = 10'000'000ULL;

// Only A to Z change. Every other byte, including the bytes of UTF-8 letters, passes as it is, so
// matching does not depend on the locale and accented letters must agree exactly.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(const std::string& text) {
    std::string lower(text);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

// '\' becomes '/' and runs of separators become one.
std::string slashed(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // Looks at the last character written, after '\' was turned, so a mixed run counts as one:
        // "data\\/maps//x" gives "data/maps/x". A separator at the end is kept as a single '/'.
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

std::string joined(const std::string& folder, const std::string& name) {
    // An empty folder means the current one; adding '/' here would turn a relative name into one
    // at the root.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool entryExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // entry. A failed look counts as no entry.
    return fs::exists(fs::symlink_status(path, ec));
}

// The entry of folder whose name equals name without regard to case; of several, the first in
// byte order, so that the answer never depends on the order the system lists them in.
std::optional<std::string> findIgnoringCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        // With "Map.dat" and "map.dat" both present, 'M' (0x4D) sorts before 'm' (0x6D), so
        // "Map.dat" is the answer.
        if (equalsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

// '*' and '?' wildcards, matched without regard to case.
bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // starP is the place of the last '*' met and starN the place in name where the text it
    // swallows ends for now. On a mismatch that star takes one character more and matching resumes
    // behind it. "*b" against "abb": the star takes "a", 'b' matches but a character is left over,
    // so the star takes "ab" and the last 'b' ends the match.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            // Going back to the last star is enough: whatever an earlier star could take in
            // addition, the later one can take too.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// As the Windows listing does, "name.*" also takes "name" without an extension ("*.*" takes all).
bool maskMatches(const std::string& pattern, const std::string& name) {
    if (wildcardMatch(pattern, name)) return true;
    // "readme.*" fails against "readme" at the dot, so the mask is tried again as "readme" and
    // matches. "*.*" becomes "*" in the same way.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0)
        return wildcardMatch(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

FILETIME toFileTime(const struct timespec& time) {
    // The sum is unsigned, so a time shortly before 1970 also comes out right: -1 second wraps
    // and, with the offset added, gives 11644473599 seconds since 1601. The offset must be added
    // before the multiplication for this to hold.
    ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + kFileTimeEpochOffsetSeconds) * kFileTimeTicksPerSecond +
                      static_cast<ULONGLONG>(time.tv_nsec) / 100u;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

DWORD attributesOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // Looks at the owner's write bit alone, not at whether this process may write: mode 0644 is
    // NORMAL, 0444 is READONLY.
    return (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

void copyName(char* destination, std::size_t capacity, const std::string& name) {
    // capacity must be at least 1, since 0 - 1 would wrap to a huge length; callers with a size
    // from outside rule out zero first. A capacity of 10 keeps up to 9 characters and the
    // terminating zero.
    std::size_t length = std::min(name.size(), capacity - 1);
    std::memcpy(destination, name.data(), length);
    destination[length] = '\0';
}

// One listing, taken whole when FindFirstFileA runs.
class FindObject final : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAA> entries;
    // Index of the entry the next FindNextFileA hands out; equal to entries.size() once the
    // listing is used up.
    std::size_t next = 0;
};

std::optional<WIN32_FIND_DATAA> findData(const std::string& path, const std::string& name) {
    struct stat info{};
    // stat describes the target of a link. When the target is gone, lstat describes the link
    // itself, so it still shows up in a listing. If both fail, the entry vanished after it was
    // listed and the caller leaves it out.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return std::nullopt;
    WIN32_FIND_DATAA data{};
    data.dwFileAttributes = attributesOf(info);
    data.ftCreationTime = toFileTime(info.st_ctim);
    data.ftLastAccessTime = toFileTime(info.st_atim);
    data.ftLastWriteTime = toFileTime(info.st_mtim);
    if (!S_ISDIR(info.st_mode)) {
        // The size is split into two 32-bit halves: 5368709120 bytes (5 GiB) give high 1 and low
        // 1073741824. Folders keep the zeros from the initialisation.
        auto size = static_cast<ULONGLONG>(info.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    }
    copyName(data.cFileName, sizeof data.cFileName, name);
    return data;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user database is asked instead.
    if (home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then only result is null, so both
    // are tested. pw_dir points into buffer; the returned string copies it before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string documentsFolder() {
    std::string home = withoutTrailingSeparators(homeFolder());
    if (home.empty()) return {};
    // The tool answers the home folder itself when no documents folder is set up.
    if (auto answer = platform::runAndCapture({"xdg-user-dir", "DOCUMENTS"})) {
        // The answer ends in a line break, which has to go before the trailing separators behind
        // it can be seen.
        std::string folder = *answer;
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
        folder = withoutTrailingSeparators(folder);
        // Only a single absolute path other than home is taken. Both sides have lost their
        // trailing separators, so an answer of "/home/user/" is recognised as the home folder and
        // the fallback below is used.
        if (!folder.empty() && folder.front() == '/' && folder.find('\n') == std::string::npos && folder != home)
            return folder;
    }
    return home + "/Documents";
}

std::string applicationDataFolder() {
    // A relative XDG_DATA_HOME is not valid and is ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return withoutTrailingSeparators(data);
    std::string home = withoutTrailingSeparators(homeFolder());
    if (home.empty()) return {};
    return home + "/.local/share";
}

}  // namespace

namespace platform {

// Walks the path from the left and looks up each component inside the part already corrected, so a
// wrong case high up does not hide what lies below. With "data/maps" on disk, "Data\MAPS\new.dat"
// gives "data/maps/new.dat": a name that does not exist stays as written, which lets callers
// create it.
std::string nativePath(const std::string& path) {
    std::string written = slashed(path);
    if (written.empty()) return written;

    const bool absolute = written.front() == '/';
    // "/" alone is not counted as trailing, or the separator added at the end would make it "//".
    const bool trailing = written.size() > 1 && written.back() == '/';
    std::string resolved = absolute ? "/" : "";
    bool resolving = true;  // past a component that exists in no spelling, the rest stays as written

    std::size_t start = absolute ? 1 : 0;
    while (start < written.size()) {
        std::size_t end = written.find('/', start);
        if (end == std::string::npos) end = written.size();
        std::string component = written.substr(start, end - start);
        std::string candidate = joined(resolved, component);
        // The exact spelling wins, and the folder is listed only when it is absent. "." and ".."
        // are passed through because a directory listing does not contain them.
        if (resolving && component != "." && component != ".." && !entryExists(candidate)) {
            if (auto match = findIgnoringCase(resolved, component)) {
                candidate = joined(resolved, *match);
            } else {
                resolving = false;
            }
        }
        resolved = candidate;
        start = end + 1;
    }
    if (trailing) resolved += '/';
    return resolved;
}

FILE* openFile(const char* path, const char* mode) {
    // Checked first because building a std::string from a null pointer is undefined.
    if (!path || !mode) return nullptr;
    std::string byteMode;
    for (const char* c = mode; *c; ++c) {
        if (*c != 't') byteMode += *c;
    }
    return std::fopen(nativePath(path).c_str(), byteMode.c_str());
}

int openRegularForReading(const std::string& path) {
    struct stat info {};
    // The look before opening keeps devices from being opened at all, as an open alone can have
    // effects on some of them.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    // Without blocking, in case a FIFO took the file's place since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The question is put again to the descriptor itself: this answer is about the file really
    // opened, whatever happened to the path in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Reads on the descriptor block as usual again. The caller owns it and has to close it.
    return fd;
}

bool isRegularFileOrMissing(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

FILE* openRegularFile(const char* path) {
    if (!path) return nullptr;
    const int fd = openRegularForReading(nativePath(path));
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // and is closed below.
    FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

}  // namespace platform

using platform::nativePath;

LONG SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path) {
    if (!path) return E_FAIL;
    // Set before the folder is looked at, so that the failures below leave an empty string.
    path[0] = '\0';
    std::string found;
    // The flag bits are taken off before the choice: 0x801a (CSIDL_APPDATA with CSIDL_FLAG_CREATE)
    // becomes 0x001a.
    switch (folder & ~CSIDL_FLAG_MASK) {
        case CSIDL_PERSONAL:
            found = documentsFolder();
            break;
        case CSIDL_APPDATA:
            found = applicationDataFolder();
            break;
        default:
            return E_FAIL;
    }
    // A path of MAX_PATH characters is already too long, as the terminating zero needs a place; so
    // copyName never cuts it.
    if (found.empty() || found.size() >= MAX_PATH) return E_FAIL;

    std::error_code ec;
    // Missing parents are made too. The error is not looked at here because the test for a folder
    // on the next line decides, and also fails when a file has the name.
    if (folder & CSIDL_FLAG_CREATE) fs::create_directories(found, ec);
    if (!fs::is_directory(found, ec)) return E_FAIL;
    copyName(path, MAX_PATH, found);
    return S_OK;
}

DWORD GetModuleFileNameA(HMODULE module, char* path, DWORD size) {
    if (!path || size == 0) return 0;
    std::error_code ec;
    std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) {
        path[0] = '\0';
        return 0;
    }
    copyName(path, size, self);
    // The comparison is strict because of the terminating zero: with size 10, a path of 9
    // characters returns 9, while one of 12 is cut to 9 characters and returns 10.
    return self.size() < size ? static_cast<DWORD>(self.size()) : size;
}

BOOL CreateDirectoryA(LPCSTR path, void* security) {
    if (!path || !*path) return FALSE;
    std::string native = nativePath(path);
    if (entryExists(withoutTrailingSeparators(native))) return FALSE;
    // One level only: the parent must exist, as on Windows.
    return ::mkdir(native.c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
    if (!path || !*path) return FALSE;
    return ::rmdir(nativePath(path).c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path || !*path) return FALSE;
    std::string native = nativePath(path);
    std::error_code ec;
    // The link itself is examined, not its target: a link to a folder is not a folder here, and
    // unlink removes the link and leaves the folder alone.
    if (fs::is_directory(fs::symlink_status(native, ec))) return FALSE;
    return ::unlink(native.c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetFileAttributesA(LPCSTR path) {
    if (!path || !*path) return INVALID_FILE_ATTRIBUTES;
    struct stat info{};
    if (::stat(nativePath(path).c_str(), &info) != 0) return INVALID_FILE_ATTRIBUTES;
    return attributesOf(info);
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    std::error_code ec;
    std::string current = fs::current_path(ec).string();
    if (ec) return 0;
    // The size asked for includes the terminating zero, the length returned on success does not.
    // "/tmp" with size 5 is copied and returns 4; with size 4, or with a null buffer, the result
    // is 5.
    if (!buffer || current.size() + 1 > size) return static_cast<DWORD>(current.size() + 1);
    copyName(buffer, size, current);
    return static_cast<DWORD>(current.size());
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path || !*path) return FALSE;
    // The current folder belongs to the whole process, so relative paths given to the other
    // functions start from the new folder afterwards.
    return ::chdir(nativePath(path).c_str()) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFileA(LPCSTR mask, WIN32_FIND_DATAA* data) {
    if (!mask || !data) return INVALID_HANDLE_VALUE;
    std::string written = slashed(mask);
    std::size_t cut = written.rfind('/');
    std::string folder = cut == std::string::npos ? "" : written.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? written : written.substr(cut + 1);
    if (pattern.empty()) return INVALID_HANDLE_VALUE;

    // Only the folder goes through nativePath. The mask may hold wildcards and is compared without
    // regard to case on its own.
    std::string where = folder.empty() ? "." : nativePath(folder);
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    if (ec) return INVALID_HANDLE_VALUE;

    auto listing = std::make_unique<FindObject>();
    // The directory iterator leaves out "." and "..", so they are tested against the mask by hand,
    // ahead of the sorted names.
    for (const char* dots : {".", ".."}) {
        if (!maskMatches(pattern, dots)) continue;
        if (auto entry = findData(joined(where, dots), dots)) listing->entries.push_back(*entry);
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (maskMatches(pattern, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names that differ only in case fall back to byte order, which gives the listing one
        // fixed order.
        std::string la = lowerAscii(a), lb = lowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
    for (const std::string& name : names) {
        if (auto entry = findData(joined(where, name), name)) listing->entries.push_back(*entry);
    }
    if (listing->entries.empty()) return INVALID_HANDLE_VALUE;

    *data = listing->entries[0];
    // Entry 0 has just been handed out, so FindNextFileA goes on with 1. From the release below,
    // the handle owns the listing until FindClose deletes it.
    listing->next = 1;
    return listing.release();
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
    // INVALID_HANDLE_VALUE is not null and points to no object, so it must be sorted out before
    // dynamic_cast looks at it. The cast then turns down null and handles of other kinds.
    auto* listing = find == INVALID_HANDLE_VALUE ? nullptr : dynamic_cast<FindObject*>(find);
    if (!listing || !data || listing->next >= listing->entries.size()) return FALSE;
    *data = listing->entries[listing->next++];
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    auto* listing = find == INVALID_HANDLE_VALUE ? nullptr : dynamic_cast<FindObject*>(find);
    if (!listing) return FALSE;
    delete listing;
    return TRUE;
}
