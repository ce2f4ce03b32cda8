// Installs a set of screens for a scope's time; the ones installed before come back after it.
#pragma once

#include "app/screen_services.h"

namespace testsupport {

class ScopedScreens {
public:
    explicit ScopedScreens(ScreenServices& screens) : before_(installScreenServices(&screens)) {}
    ~ScopedScreens() { installScreenServices(before_); }
    ScopedScreens(const ScopedScreens&) = delete;
    ScopedScreens& operator=(const ScopedScreens&) = delete;

private:
    ScreenServices* before_;
};

}  // namespace testsupport
