// CORVANEL_SEED set as a test needs it (ctest sets it for every test) and put back at the end.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class SeedVariable {
public:
    // The value to set, or nullptr to unset it (the seeds then follow the clock).
    explicit SeedVariable(const char* value) {
        if (const char* was = std::getenv("CORVANEL_SEED")) was_ = was;
        if (value != nullptr) setenv("CORVANEL_SEED", value, 1);
        else unsetenv("CORVANEL_SEED");
    }
    ~SeedVariable() {
        if (was_) setenv("CORVANEL_SEED", was_->c_str(), 1);
        else unsetenv("CORVANEL_SEED");
    }
    SeedVariable(const SeedVariable&) = delete;
    SeedVariable& operator=(const SeedVariable&) = delete;

private:
    std::optional<std::string> was_;
};

}  // namespace testsupport
