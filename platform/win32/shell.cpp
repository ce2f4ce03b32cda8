// ShellExecuteA over xdg-open, started with an argument vector so that no address or file name is
// ever read by a shell.
#include "platform/win32/shell.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win32/files.h"
#include "platform/win32/spawn.h"

namespace fs = std::filesystem;

namespace {

// Any value above 32 means success to the callers.
constexpr std::intptr_t kStarted = 42;

HINSTANCE result(std::intptr_t value) {
    return reinterpret_cast<HINSTANCE>(value);
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "scheme:..." with a scheme of two characters or more (so "c:\..." is no address).
bool isAddress(const std::string& target) {
    std::size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2 || !isLetter(target[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        char c = target[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR target, LPCSTR parameters,
                        LPCSTR directory, INT showCommand) {
    if (operation && std::string(operation) != "open") return result(SE_ERR_NOASSOC);
    if (!target || !*target) return result(SE_ERR_FNF);

    std::error_code ec;
    std::string folder;
    if (directory && *directory) {
        folder = platform::nativePath(directory);
        if (!fs::is_directory(folder, ec)) return result(SE_ERR_PNF);
    }

    std::string argument = target;
    if (!isAddress(argument)) {
        std::string path = platform::nativePath(argument);
        if (!fs::exists(path, ec)) return result(SE_ERR_FNF);
        // A whole path: it cannot be taken for an option, and the working folder cannot change it.
        argument = fs::absolute(path, ec).string();
        if (ec) return result(SE_ERR_FNF);
    }
    if (!platform::startProgram({"xdg-open", argument}, folder)) return result(SE_ERR_NOASSOC);
    return result(kStarted);
}
