// A kit world in a real window for the race kit, league and editor screens: the tools' own game
// made as the main menu makes it, database horses copied from the world, keys typed as the
// window's event callback stores them, and the message the screen showed last.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "app/gui/message_box.h"
#include "app/gui/mouse_cursor.h"
#include "framework/input/KInput.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/screens/screen_window.h"

namespace screentest {

// A race type with conditions only (no handicap, maiden, seller or claimer): sex and age decide.
inline int conditionsType() {
    for (int t = 1; t <= 39; ++t)
        if (GameFacade::isConditionsType(t) && !GameFacade::isMaidenType(t) && !GameFacade::isRatedHandicapType(t) &&
            !GameFacade::isClaimerType(t) && !GameFacade::isSellerType(t))
            return t;
    return 1;
}

class ToolsWindow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        gHorseDatabase.clearAll();
        oldPath = fs::current_path();
        fs::current_path(KMiscTools::getExecutableFolder());
        createToolsGame();
    }
    void TearDown() override {
        endGame();
        gHorseDatabase.clearAll();
    }

    // Database entries copied from racing-age world horses of one sex, under a trainer name.
    static int addDatabaseHorses(int count, bool female, const char* trainer = "Kit Trainer") {
        int added = 0;
        for (std::size_t s = 200; s < gWorld.horseSlots.size() && added < count; ++s) {
            gc::horseSlot* slot = gWorld.horseSlots[s];
            if (slot == nullptr || !slot->holdsHorse()) continue;
            const gc::horse* h = slot->horse();
            if (h->isFemale() != female || h->age() < 4 || h->age() > 6) continue;
            if (gHorseDatabase.addHorse(*h, trainer, 1, nullptr, 0, 0, 0, false)) ++added;
        }
        return added;
    }

    // A text put into a field being edited, then Return through the window's key path.
    static void enterText(std::int32_t field, const std::string& text) {
        if (g_gui->inputFieldState(field) != 2) clickField(field);
        g_gui->setInputFieldText(field, text.c_str());
        typeDigits("");
    }
    static void pressKey(std::int32_t key) {
        g_lastReleasedKey = key;
        frame();
        frame();
    }
    static std::string lastMessage() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    static void settle() {
        frame();
        frame();
    }
    static void writeBytes(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Bytes of no format at all, from a fixed seed.
    static std::string noise(std::size_t size, unsigned seed) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>(seed >> 16);
        }
        return bytes;
    }
};

}  // namespace screentest
