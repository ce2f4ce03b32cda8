// The per-screen help page: built from db/<region>/h/<screen>.txt (and an optional picture of the
// same name) into a render target while the help button is held, freed as soon as it is not.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/general_settings.h"
#include "app/gui/gui_font.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

namespace {

constexpr int kTitleBytes = 98;
constexpr std::size_t kBodyBytes = 3499;
constexpr std::int32_t kPageTop = 50;
constexpr std::int32_t kTitleFont = 2, kBodyFont = 79;
constexpr int kPictureAlpha = 180;

// The help file of the current screen, relative to the program folder.
std::string helpFile(const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "db/%i/h//%i.%s", g_generalSettings.getInt(GeneralSettings::kHomeRegion),
                  g_screenId, extension);
    return name;
}

}  // namespace

void GuiManager::helpPagePass() {
    if (!g_helpRequested) {
        helpPage_.release();
        return;
    }
    if (helpPage_.isLoaded()) {
        helpPage_.blit((g_gameWidth - helpPage_.width()) / 2, kPageTop);
        return;
    }
    std::FILE* f = platform::openFile(KMiscTools::makeFilePath(helpFile("txt").c_str()), "rb");
    if (f == nullptr) return;   // no help for this screen: tried again next frame
    char title[kTitleBytes + 1] = {};
    std::string body(kBodyBytes + 1, '\0');
    if (std::fgets(title, sizeof title, f) != nullptr) {
        // The title line keeps its line end only when it is too short to have one.
        const std::size_t n = std::strlen(title);
        if (n > 2) title[n - 2] = '\0';
    }
    body.resize(std::fread(body.data(), 1, kBodyBytes, f));
    std::fclose(f);
    if (!helpPage_.loadIntoRenderTarget("gfx//misc//helpback.png", true)) return;
    const std::int32_t width = helpPage_.width(), height = helpPage_.height();
    if (fonts_) {
        fonts_->restoreColour(kTitleFont);
        GuiFont& titleFont = fonts_->entry(kTitleFont);
        const std::int32_t tw = titleFont.measure(title, nullptr, nullptr);
        titleFont.drawText(title, static_cast<float>(width / 2 - tw / 2), 5);
    }
    std::int32_t top = 35;
    const std::string picturePath = helpFile("bmp");
    if (KMiscTools::fileExists(KMiscTools::makeFilePath(picturePath.c_str()))) {
        Sprite picture;
        if (picture.load(picturePath.c_str(), kPictureAlpha)) {
            picture.blit(width / 2 - picture.width() / 2, 24);
            top = picture.height() + 15;
        }
    }
    if (fonts_) fonts_->entry(kBodyFont).drawWrapped(body.data(), 10, top, width - 5, top + height, nullptr);
    g_renderTarget.end();
    g_renderTarget.resume();
}
