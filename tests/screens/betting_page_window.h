// The betting game's pages driven as a player does: clicks and entries with the rebuilds they
// cause, and the pages' screenshots taken in each GUI layout by child runs of the test program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>

#include "framework/input/KInput.h"
#include "tests/screens/betting_game_window.h"
#include "tests/screens/layout_child.h"

namespace screentest {

class BettingPageWindow : public BettingGameWindow {
protected:
    static constexpr int kVirtualReturn = 13;
    // The frame that rebuilds the page after a click or an entry, and the one whose held input the
    // rebuild drops.
    static void settle() {
        frame();
        frame();
    }
    // A button clicked, and the page rebuilt after it.
    static bool press(std::int32_t id) {
        if (!clickButton(id)) return false;
        settle();
        return true;
    }
    static bool pressBullet(std::int32_t id) {
        if (!clickBullet(id)) return false;
        settle();
        return true;
    }
    // Digits as the window hook hands released keys over, then Return ends the entry.
    static void enterDigits(const std::string& digits) {
        for (char c : digits) pressKey(virtualKeyToKey(c));
        pressKey(virtualKeyToKey(kVirtualReturn));
        settle();
    }
    // In a layout child: the layout it must have got.
    static std::string childLayout() {
        const char* expected = std::getenv(kLayoutVariable);
        return expected ? expected : "";
    }
};

inline std::filesystem::path layoutShot(const std::string& page, int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / (page + "_layout_" + std::to_string(layout) + ".png");
}

// Runs the child test of the filter in each layout; each saves "<page>_layout_<n>.png" of its pages.
inline void shootLayouts(const char* filter, std::initializer_list<const char*> pages) {
    for (const LayoutDisplay& d : kLayoutDisplays) {
        for (const char* page : pages) std::filesystem::remove(layoutShot(page, d.layout));
        EXPECT_EQ(runLayoutChild(d.display, d.layout, filter), 0) << d.display;
        for (const char* page : pages) {
            EXPECT_TRUE(std::filesystem::exists(layoutShot(page, d.layout))) << layoutShot(page, d.layout);
            std::cout << "layout " << d.layout << " screenshot: " << layoutShot(page, d.layout).string() << "\n";
        }
    }
}

}  // namespace screentest
