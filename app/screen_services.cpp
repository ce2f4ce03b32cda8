// The one set of screens the shell calls.
#include "app/screen_services.h"

#include <cstdio>
#include <cstdlib>

namespace {

ScreenServices* g_installed = nullptr;

}  // namespace

ScreenServices* installScreenServices(ScreenServices* services) {
    ScreenServices* before = g_installed;
    g_installed = services;
    return before;
}

ScreenServices& screenServices() {
    if (g_installed == nullptr) {
        // A program built without its screens has nothing to show: it must not run on silently.
        std::fputs("No screens are installed: the game cannot run.\n", stderr);
        std::abort();
    }
    return *g_installed;
}
