// The entities mode's catalogue widget: a column of category rows and, for the selected
// category, a scrolled column of model previews with their short names.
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

struct BrowserItem {
    std::string shortName;    // at most 11 characters
    std::string previewPath;
    std::string modelPath;    // ".k3d"
    std::string dataPath;     // ".dat"
    std::string folder;       // with its trailing separator
    KGraphic* preview = nullptr;
};

struct BrowserCategory {
    KGraphic* graphic = nullptr;
    std::string name;
    std::vector<std::unique_ptr<BrowserItem>> items;
};

class EntityBrowser {
public:
    EntityBrowser();
    ~EntityBrowser();
    EntityBrowser(const EntityBrowser&) = delete;
    EntityBrowser& operator=(const EntityBrowser&) = delete;

    void setRect(int x, int y, int width, int height);
    void setRowSize(int width, int height);
    void addCategory(const char* name, const K3D::cFileList& listing);
    void fillCategory(const char* name, const K3D::cFileList& listing);
    void update();
    void draw();
    const char* selectedCategoryName() const;
    bool hasSelection() const;
    const char* selectedModelPath() const;  // none without a selection
    const char* selectedDataPath() const;

    KGraphic* background = nullptr;
    std::unique_ptr<KTrueText> font;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t selectedCategory = 0;
    int32_t selectedItemIndex = 0;
    int32_t rowWidth = 0, rowHeight = 0;
    std::vector<std::unique_ptr<BrowserCategory>> categories;
    std::unique_ptr<EditorScrollBar> scrollBar;
    BrowserItem* selectedItem = nullptr;
};
