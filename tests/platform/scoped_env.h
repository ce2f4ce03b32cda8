// Test helpers that change the process environment or working folder for one scope and put back
// what was there before.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Keeps the values variables had before this object first touched them and puts them back in the
// destructor, so a test that returns early or throws still cleans up.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const std::string& name, const std::string& value) {
        remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        // The first value seen wins. Setting PATH to a and then to b saves the value from before
        // a, not a itself.
        if (saved_.count(name)) return;
        const char* value = std::getenv(name.c_str());
        // The text is copied because the setenv or unsetenv that follows may invalidate getenv's
        // pointer. An empty optional marks a variable that was not set, which differs from one set
        // to empty text.
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

class ScopedCurrentFolder {
public:
    ScopedCurrentFolder() : saved_(std::filesystem::current_path()) {}
    ~ScopedCurrentFolder() {
        // The error_code form reports failure without throwing; an exception leaving a destructor
        // would end the test process.
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

// Writes an executable shell script (tests use these as stand-ins for desktop tools).
inline void writeScript(const std::filesystem::path& path, const std::string& body) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::string text = "#!/bin/sh\n" + body;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    // fopen creates the file without execute permission, so this must come before anything runs
    // it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace testsupport
