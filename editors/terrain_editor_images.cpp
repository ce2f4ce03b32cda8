// The pictures of the terrain editor's layer list: the rows' thumbnails and the image chooser
// that the add tile and a row's image icon open over the panel, in game coordinates of the
// 1024 x 768 screen.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/gui/gui_manager.h"
#include "course/terrain/terrain_texture_cache.h"
#include "editors/terrain_editor.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"

namespace {

constexpr int kKeyEscape = 24;
// The chooser's panel, its grid of thumbnails and its Cancel box.
constexpr int kPanelX0 = 150, kPanelY0 = 100, kPanelX1 = 840, kPanelY1 = 640;
// Six by four cells show up to 24 pictures. The last thumbnail spans 720 to 784 across and 510 to
// 574 down, which leaves its label clear of the Cancel box at 596.
constexpr int kCellsAcross = 6, kCellsDown = 4;
constexpr int kCellWidth = 108, kCellHeight = 120, kThumb = 64;
constexpr int kGridX = 180, kGridY = 150;
constexpr int kCancelX0 = 730, kCancelY0 = 596, kCancelX1 = 826, kCancelY1 = 626;
constexpr const char* kLayerFileText = "Data1/Layer2s.png";

constexpr uint32_t kPanelColour = 0xF0182028u;
constexpr uint32_t kFrameColour = 0xFFFFFFFFu;
constexpr uint32_t kEmptyThumb = 0xFF305020u;
constexpr uint32_t kCancelColour = 0xFF800000u;
constexpr uint32_t kListedColour = 0xFF808080u;

// Both edges count as inside, so a box from 0 to 64 accepts 65 positions.
bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

}  // namespace

// Gives the sorted names of the pictures in the texture cache's folder, or an empty list when
// there is no terrain or cache. A folder that cannot be read does not throw; the names found so
// far are returned.
std::vector<std::string> TerrainEditor::layerImages() const {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const cTerrainTextureCache* cache = terrain_ ? terrain_->textureCache() : nullptr;
    if (!cache) return names;
    std::error_code error;
    for (fs::directory_iterator it(cache->folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        const std::string ext = it->path().extension().string();
        // The extension test is case-sensitive, so "grass.JPG" is passed over, and so is any name
        // containing "_n.", such as "grass_n.png".
        if ((ext != ".jpg" && ext != ".png") || name.find("_n.") != std::string::npos) continue;
        names.push_back(name);
    }
    // Directory order is unspecified, so sorting gives the chooser a stable layout.
    std::sort(names.begin(), names.end());
    return names;
}

// A row that is not in the list becomes -1, which means the choice adds a new layer. The folder is
// read once here, so files added while the chooser is open do not appear until it is opened again.
void TerrainEditor::openImageChooser(int row) {
    chooserImages_ = layerImages();
    chooserRow_ = row >= 0 && static_cast<size_t>(row) < layers_.size() ? row : -1;
    chooserOpen_ = true;
    // The Escape that may still be down from an earlier press does not close it at once.
    escapeHeld_ = isKeyDown(kKeyEscape);
}

void TerrainEditor::closeImageChooser() {
    chooserOpen_ = false;
    chooserRow_ = -1;
    chooserImages_.clear();
}

void TerrainEditor::chooseImage(const std::string& file) {
    // The row is copied first because closing resets chooserRow_ to -1, which would turn a
    // replacement into an added layer. Closing also clears chooserImages_, so the file argument
    // must not refer to an element of that list.
    const int row = chooserRow_;
    closeImageChooser();
    if (file.empty()) return;
    if (row < 0) addLayer(file.c_str(), kLayerFileText);
    else replaceLayerImage(row, file);
}

void TerrainEditor::replaceLayerImage(int row, const std::string& file) {
    if (row < 0 || static_cast<size_t>(row) >= layers_.size() || file.empty()) return;
    layers_[static_cast<size_t>(row)].image = file;
    // Row numbers double as layer indices in the tiles, so the same index is updated in the
    // editor's list and in every tile.
    for (cTerrainEdit* t : tiles_) t->setLayerTexture(row, file.c_str());
}

// Cells fill row by row from the left: n = 8 is column 2 of row 1, giving x = 180 + 2 * 108 = 396
// and y = 150 + 120 = 270.
void TerrainEditor::chooserCell(int n, int& x, int& y) {
    x = kGridX + (n % kCellsAcross) * kCellWidth;
    y = kGridY + (n / kCellsAcross) * kCellHeight;
}

void TerrainEditor::drawThumbnail(const std::string& file, float x0, float y0, float x1, float y1) {
    // Pictures are loaded on first use and kept by file name. A failed load is kept as null, so a
    // bad file is not read from disk again every frame.
    auto found = thumbnails_.find(file);
    if (found == thumbnails_.end()) {
        const cTerrainTextureCache* cache = terrain_ ? terrain_->textureCache() : nullptr;
        std::unique_ptr<KGraphic> picture(createKGraphic());
        const std::string path = cache ? (std::filesystem::path(cache->folder) / file).string() : file;
        if (!picture || !picture->loadPicture(path.c_str(), true, false, false, 0, nullptr)) picture.reset();
        found = thumbnails_.emplace(file, std::move(picture)).first;
    }
    KGraphic* picture = found->second.get();
    // Without a usable picture nothing is drawn, and whatever the caller painted underneath stays
    // visible.
    if (!picture || picture->getWidth() <= 0 || picture->getHeight() <= 0) return;
    picture->stretchAlphaRect(0, 0, picture->getWidth(), picture->getHeight(), x0, y0, x1, y1, 1.0f, 0.0f, false, false);
}

// The chooser's frame: a click on a picture takes it; Cancel, Escape or a click outside the panel
// closes it. Pictures already in the list cannot be added twice and are shown greyed.
void TerrainEditor::drawImageChooser(GuiManager& gui) {
    const int mx = getMouseX(), my = getMouseY();
    gui.fillRect(kPanelX0 - 2, kPanelY0 - 2, kPanelX1 + 2, kPanelY1 + 2, kFrameColour);
    gui.fillRect(kPanelX0, kPanelY0, kPanelX1, kPanelY1, kPanelColour);
    gui.drawPlainText(chooserRow_ < 0 ? "Choose the picture of the new layer" : "Choose the layer's new picture",
                      kPanelX0 + 20, kPanelY0 + 14);
    if (chooserImages_.empty()) gui.drawPlainText("(no pictures in the terrain folder)", kGridX, kGridY + 20);
    const int shown = std::min<int>(static_cast<int>(chooserImages_.size()), kCellsAcross * kCellsDown);
    // The choice is recorded and applied after the loop, because chooseImage clears the list that
    // the loop and its file reference are still using. As a separate copy, picked survives that.
    std::string picked;
    bool cancelled = false;
    for (int n = 0; n < shown; ++n) {
        const std::string& file = chooserImages_[static_cast<size_t>(n)];
        bool listed = false;
        for (const LayerEntry& l : layers_) listed = listed || file == l.name;
        // A picture already listed is barred for a new layer but may still be given to an existing
        // row.
        const bool takeable = chooserRow_ >= 0 || !listed;
        int x = 0, y = 0;
        chooserCell(n, x, y);
        gui.fillRect(static_cast<float>(x - 2), static_cast<float>(y - 2), static_cast<float>(x + kThumb + 2),
                     static_cast<float>(y + kThumb + 2), takeable ? kFrameColour : kListedColour);
        gui.fillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kThumb),
                     static_cast<float>(y + kThumb), kEmptyThumb);
        drawThumbnail(file, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kThumb),
                      static_cast<float>(y + kThumb));
        char label[40];
        std::snprintf(label, sizeof label, "%.12s", file.c_str());
        gui.drawPlainText(label, x, y + kThumb + 6);
        if (takeable && leftButton_ == 2 && inside(mx, my, x, y, x + kThumb, y + kThumb)) picked = file;
    }
    gui.fillRect(kCancelX0, kCancelY0, kCancelX1, kCancelY1, kCancelColour);
    gui.drawPlainText("Cancel", kCancelX0 + 22, kCancelY0 + 7);
    if (leftButton_ == 2 &&
        (inside(mx, my, kCancelX0, kCancelY0, kCancelX1, kCancelY1) || !inside(mx, my, kPanelX0, kPanelY0, kPanelX1, kPanelY1)))
        cancelled = true;
    const bool escape = isKeyDown(kKeyEscape);
    // Escape counts on the change from up to down, so a key held since the chooser opened has to
    // be released and pressed again.
    if (escape && !escapeHeld_) cancelled = true;
    escapeHeld_ = escape;
    // A picture clicked in the same frame as an Escape press wins over the cancel.
    if (!picked.empty()) chooseImage(picked);
    else if (cancelled) closeImageChooser();
}
