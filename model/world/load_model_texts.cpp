// The model texts reader: the home region's db/menu_%i.db, a zip container whose lines are stored
// shifted, read line by line into the numbered model-text table.
#include <cstring>
#include <string>

#include "model/core/fatal.h"
#include "model/core/text_stream.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/rules/loc_text.h"
#include "model/stable/map_location.h"
#include "model/world/world_loading.h"

namespace {
// Lines of the texts file are stored shifted for this language only.
constexpr int kShiftedLanguage = 1;
}  // namespace

void shiftText(char* text, int amount) {
    if (text == nullptr) return;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i + 2 < n; ++i) text[i] = static_cast<char>(text[i] - amount);
}

void loadModelTexts() {
    clearModelTexts();
    const std::string source = std::string(kDataFolder) + "db/menu_" + std::to_string(gGame.homeRegion) + ".db";
    std::string path = source;
    // The texts are inflated into memory: loading them writes nothing in the per-user folder.
    zipMemoryFile texts;
    if (gSaveZip.isEnabled()) {
        const zipReadResult read = texts.open(source, zipContainer::kDataFileLimit);
        if (read == zipReadResult::noArchive) LIB::fatalErrorFile("Can't get trans text file!", source.c_str());
        path = texts.path();
    }
    textStream in(gSiteSettings.country == kShiftedLanguage);
    if (!in.open(path.c_str(), "rb")) LIB::fatalErrorFile("Can't get translation text file!", source.c_str());
    char line[kTextLineSize];
    while (in.readLine(line, false))
        if (!addModelText(line)) break;
}
