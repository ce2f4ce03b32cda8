// The entities mode's catalogue widget: a column of category rows and, for the selected
// category, a scrolled column of model previews with their short names. Items come from folder
// listings of preview pictures: "oak_preview.jpg" stands for the model "oak.k3d" and its property
// file "oak.dat" in the same folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_scroll_bar.h"

class KGraphic;
class KTrueText;
namespace K3D {
class cFileList;
}
using K3D::cFileList;

struct BrowserItem {
    BrowserItem() = default;
    ~BrowserItem();
    BrowserItem(const BrowserItem&) = delete;
    BrowserItem& operator=(const BrowserItem&) = delete;

    std::string shortName;    // at most 11 characters
    std::string previewPath;
    std::string modelPath;    // ".k3d"
    std::string dataPath;     // ".dat"
    std::string folder;       // with its trailing separator
    KGraphic* preview = nullptr;  // owned
};

struct BrowserCategory {
    BrowserCategory() = default;
    ~BrowserCategory();
    BrowserCategory(const BrowserCategory&) = delete;
    BrowserCategory& operator=(const BrowserCategory&) = delete;

    KGraphic* graphic = nullptr;  // owned; draws the row's bar
    std::string name;
    std::vector<std::unique_ptr<BrowserItem>> items;
};

class EntityBrowser {
public:
    static constexpr int kItemSpacing = 90;

    EntityBrowser();
    ~EntityBrowser();
    EntityBrowser(const EntityBrowser&) = delete;
    EntityBrowser& operator=(const EntityBrowser&) = delete;

    void setRect(int x, int y, int width, int height);
    void setRowSize(int width, int height);
    // Appends a category filled from the listing; the scroll range follows the first category.
    void addCategory(const char* name, const cFileList& listing);
    // Fills the first category of that name from the listing's preview pictures.
    void fillCategory(const char* name, const cFileList& listing);
    // Once a frame before draw: a press on a category row or on a shown preview selects it.
    void update();
    // The same step with the mouse given.
    void update(int mouseX, int mouseY, bool leftDown);
    void draw();
    // The selected category's name; empty with no categories.
    const char* selectedCategoryName() const;
    bool hasSelection() const;
    const char* selectedModelPath() const;  // empty without a selection
    const char* selectedDataPath() const;

    KGraphic* background = nullptr;  // owned
    std::unique_ptr<KTrueText> font;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t selectedCategory = 0;
    int32_t selectedItemIndex = 0;
    int32_t rowWidth = 0, rowHeight = 0;
    std::vector<std::unique_ptr<BrowserCategory>> categories;
    std::unique_ptr<EditorScrollBar> scrollBar;
    BrowserItem* selectedItem = nullptr;

private:
    void setScrollRange(size_t itemCount);
    void selectCategory(int index);
};
