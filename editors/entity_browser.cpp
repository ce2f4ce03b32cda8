/*
 * Builds preview lists from folder listings, tests the mouse against them and draws them beside a
 * scroll bar. A category is added first and then filled from its listing, after which the bar is
 * sized to an item count. update and draw both place item j at scrollBar->offset() + 90 * j with a
 * 64-pixel picture 20 below, so a layout change in one must be made in the other. The selection is
 * kept as an index and a plain pointer into the category's items, set together.
 */
#include "editors/entity_browser.h"

#include <algorithm>
#include <cstring>

#include "engine3d/services/file_list.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"

namespace {

constexpr size_t kShortNameLength = 11;

}  // namespace

// Defined here because the header only forward-declares KGraphic, and delete needs the complete
// type to run its destructor.
BrowserItem::~BrowserItem() { delete preview; }

BrowserCategory::~BrowserCategory() { delete graphic; }

EntityBrowser::EntityBrowser()
    : font(std::make_unique<KTrueText>("3D//zovivi.ttf")), scrollBar(std::make_unique<EditorScrollBar>()) {
    font->setHeight(12);
    // These are fixed screen coordinates, not offsets from setRect, so placing the panel elsewhere
    // does not move the bar.
    scrollBar->setArea(168, 135, 200, 524);
}

EntityBrowser::~EntityBrowser() { delete background; }

void EntityBrowser::setRect(int px, int py, int pw, int ph) {
    x = px;
    y = py;
    width = pw;
    height = ph;
    delete background;
    background = createKGraphic();
}

void EntityBrowser::setRowSize(int w, int h) {
    rowWidth = w;
    rowHeight = h;
}

// The content ends at 90 * itemCount + 90, and 408 of it shows. Ten items end at 990, so the bar
// scrolls by up to 990 - (129 + 408) = 453; four end at 450, short of 537, and the bar is
// disabled.
void EntityBrowser::setScrollRange(size_t itemCount) {
    scrollBar->setRange(2, 129, 510, 129, static_cast<int>(itemCount) * kItemSpacing + kItemSpacing, 408);
}

void EntityBrowser::addCategory(const char* name, const cFileList& listing) {
    auto category = std::make_unique<BrowserCategory>();
    category->graphic = createKGraphic();
    category->name = name ? name : "";
    // The category must be in the list before fillCategory runs, which looks it up by name.
    categories.push_back(std::move(category));
    fillCategory(name, listing);
    setScrollRange(categories.front()->items.size());
}

void EntityBrowser::fillCategory(const char* name, const cFileList& listing) {
    const std::string wanted = name ? name : "";
    const auto found =
        std::find_if(categories.begin(), categories.end(), [&](const auto& c) { return c->name == wanted; });
    if (found == categories.end()) return;
    BrowserCategory& category = **found;
    const size_t suffix = std::strlen(listing.filterText());
    for (int i = 0; i < listing.count(); ++i) {
        if (listing.entryKind(i) != 1) continue;  // a folder of the listing is no preview
        char folder[256];
        listing.entryFolder(i, folder);
        auto item = std::make_unique<BrowserItem>();
        const std::string file = listing.entryName(i);
        item->folder = folder;
        item->previewPath = item->folder + file;
        // The stem: the name without its extension and the listing's suffix ("_preview").
        std::string stem = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
        // "oak_preview.jpg" has 15 characters: less 4 for the extension and 8 for the suffix
        // leaves "oak". The extension is taken to be a dot and three letters. A name too short for
        // a cut gives an empty stem instead of wrapping the unsigned size.
        stem.resize(stem.size() >= suffix ? stem.size() - suffix : 0);
        item->shortName = stem.substr(0, kShortNameLength);
        item->modelPath = item->folder + stem + ".k3d";
        item->dataPath = item->folder + stem + ".dat";
        item->preview = createKGraphic();
        if (item->preview)
            item->preview->loadPicture(item->previewPath.c_str(), true, true, false, kLoadDecodeAndUpload, nullptr);
        category.items.push_back(std::move(item));
    }
    // While the first category is selected, filling any category puts the selection back on the
    // first one's first item. The pointer survives later additions, since a growing vector moves
    // the unique_ptrs and not the items.
    if (selectedCategory == 0 && !categories.front()->items.empty()) {
        selectedItemIndex = 0;
        selectedItem = categories.front()->items.front().get();
    }
}

// The index is not checked, so it must name an existing category. An empty category leaves
// selectedItem null with the item index at 0.
void EntityBrowser::selectCategory(int index) {
    selectedCategory = index;
    selectedItemIndex = 0;
    const auto& items = categories[static_cast<size_t>(index)]->items;
    setScrollRange(items.size());
    selectedItem = items.empty() ? nullptr : items.front().get();
}

void EntityBrowser::update() { update(getMouseX(), getMouseY(), isLeftButtonDown()); }

void EntityBrowser::update(int mx, int my, bool leftDown) {
    if (leftDown) {
        for (size_t i = 0; i < categories.size(); ++i) {
            const int row = static_cast<int>(i);
            const int top = y + 20 + row * rowHeight;
            if (mx >= x && mx <= x + rowWidth && my >= top && my < top + rowHeight) {
                selectCategory(row);
                scrollBar->update(mx, my, leftDown);
                return;
            }
            if (row != selectedCategory) continue;
            // Read before the bar moves this frame, so the test matches the rows as last drawn.
            const int off = scrollBar->offset();
            const auto& items = categories[i]->items;
            for (size_t j = 0; j < items.size(); ++j) {
                const int o = off + kItemSpacing * static_cast<int>(j);
                // Only a preview that is drawn can be picked.
                const bool shown = y < o + 20 && o + 20 < y + height - 64;
                if (shown && mx >= x + 85 && mx <= x + 149 && my >= o + 20 && my <= o + 84) {
                    selectedItemIndex = static_cast<int>(j);
                    selectedItem = items[j].get();
                    // Leaves the preview loop alone; category rows further down are still tested.
                    break;
                }
            }
        }
    }
    // Every frame, so that the bar sees the release that ends a drag.
    scrollBar->update(mx, my, leftDown);
}

void EntityBrowser::draw() {
    if (background)
        background->drawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                             static_cast<float>(y + height), 0.5f, 0.5f, 0.5f, 0.8f);
    for (size_t i = 0; i < categories.size(); ++i) {
        const float top = static_cast<float>(y + 20 + static_cast<int>(i) * rowHeight);
        if (KGraphic* bar = categories[i]->graphic)
            bar->drawRect(static_cast<float>(x + 1), top, static_cast<float>(x + 1 + rowWidth), top + 20, 0, 0, 1, 1);
    }
    for (size_t i = 0; i < categories.size(); ++i) {
        const bool selected = static_cast<int>(i) == selectedCategory;
        font->setColor(selected ? 0.0f : 1.0f, 1.0f, selected ? 0.0f : 1.0f, 1.0f);
        font->drawStringFromLeft(categories[i]->name.c_str(), x + 2, y + 20 + static_cast<int>(i) * rowHeight);
    }
    font->setColor(1, 1, 1, 1);
    if (selectedCategory >= 0 && static_cast<size_t>(selectedCategory) < categories.size()) {
        const int off = scrollBar->offset();
        const auto& items = categories[static_cast<size_t>(selectedCategory)]->items;
        for (size_t j = 0; j < items.size(); ++j) {
            const BrowserItem& item = *items[j];
            const int o = off + kItemSpacing * static_cast<int>(j);
            // The name at o and the picture at o + 20 are clipped separately. With y = 0 and
            // height = 600, an item at o = 520 shows its name (520 < 535) but not its picture (540
            // is past 536).
            if (y < o && o < y + height - 65) font->drawStringFromLeft(item.shortName.c_str(), x + 85, o);
            if (!(y < o + 20 && o + 20 < y + height - 64)) continue;
            const float f = static_cast<float>(o + 20), left = static_cast<float>(x + 83),
                        right = static_cast<float>(x + 151);
            // The frame is a green quad two pixels larger on each side, drawn first so that the
            // preview covers all but its border.
            if (&item == selectedItem && background)
                background->drawQuad(left, f - 2, right, f - 2, right, f + 66, left, f + 66, 0, 1, 0, 1);
            if (item.preview)
                item.preview->stretchAlphaRect(0, 0, 128, 128, static_cast<float>(x + 85), f, static_cast<float>(x + 149),
                                               f + 64, 1.0f, 0.0f);
        }
    }
    scrollBar->draw();
}

const char* EntityBrowser::selectedCategoryName() const {
    if (selectedCategory < 0 || static_cast<size_t>(selectedCategory) >= categories.size()) return "";
    return categories[static_cast<size_t>(selectedCategory)]->name.c_str();
}

bool EntityBrowser::hasSelection() const { return selectedItem != nullptr; }

const char* EntityBrowser::selectedModelPath() const { return selectedItem ? selectedItem->modelPath.c_str() : ""; }

const char* EntityBrowser::selectedDataPath() const { return selectedItem ? selectedItem->dataPath.c_str() : ""; }
