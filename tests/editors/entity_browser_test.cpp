// The entity browser filled from listings of hand-made preview folders, its selection by presses
// (given mouse states, and real mouse events through the game window), and the resource
// catalogue read from a hand-made runtime folder.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "editors/entity_browser.h"
#include "editors/resources.h"
#include "engine3d/services/file_list.h"
#include "engine3d/services/folder_change.h"
#include "framework/graphics/KGraphic.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A small picture of one colour, encoded by the file's extension.
void writePicture(const fs::path& path, uint8_t red) {
    fs::create_directories(path.parent_path());
    auto* pixels = new uint32_t[16 * 16];  // the image owns them
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = kImagePixel(red, 80, 40, 255);
    KImage image;
    image.setImage(16, 16, false, pixels);
    unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(path.extension() == ".png" ? kImageFormatPng : kImageFormatJpeg, data, size));
    testsupport::writeFile(path, std::string(reinterpret_cast<char*>(data), size));
    delete[] data;
}

class EntityBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        K3D::fileSystemListing = true;
        track_ = temp_.path() / "entities" / "track";
        for (const char* name : {"rail_preview.jpg", "grandstand_big_roof_preview.jpg", "post_preview.jpg",
                                 "Fence_14_preview.jpg"})
            writePicture(track_ / name, 200);
        // A model's own picture beside it is no preview.
        writePicture(track_ / "rail.jpg", 10);
        fs::create_directories(temp_.path() / "entities" / "people");
        trackList_.list(track_.string().c_str(), "*.jpg", "_preview");
        emptyList_.list((temp_.path() / "entities" / "people").string().c_str(), "*.jpg", "_preview");
        browser_.setRect(0, 100, 200, 500);
        browser_.setRowSize(70, 24);
        browser_.addCategory("track", trackList_);
        browser_.addCategory("people", emptyList_);
    }
    void TearDown() override { K3D::fileSystemListing = false; }

    const BrowserItem* item(const std::string& shortName) const {
        for (const auto& i : browser_.categories[0]->items)
            if (i->shortName == shortName) return i.get();
        return nullptr;
    }

    testsupport::TempDir temp_;
    fs::path track_;
    K3D::cFileList trackList_, emptyList_;
    EntityBrowser browser_;
};

TEST_F(EntityBrowserTest, ItemsNameTheirModelAndDataFilesBesideThePreview) {
    ASSERT_EQ(browser_.categories.size(), 2u);
    EXPECT_EQ(browser_.categories[0]->name, "track");
    ASSERT_EQ(browser_.categories[0]->items.size(), 4u) << "only the names with _preview";
    EXPECT_TRUE(browser_.categories[1]->items.empty());

    const std::string folder = track_.string() + "/";
    struct Case {
        const char* shortName;
        const char* stem;
    } cases[] = {{"rail", "rail"}, {"grandstand_", "grandstand_big_roof"}, {"Fence_14", "Fence_14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const BrowserItem* i = item(c.shortName);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->folder, folder);
        EXPECT_EQ(i->previewPath, folder + c.stem + "_preview.jpg");
        EXPECT_EQ(i->modelPath, folder + c.stem + ".k3d");
        EXPECT_EQ(i->dataPath, folder + c.stem + ".dat");
    }
    // The first category's first item is selected from the start.
    ASSERT_TRUE(browser_.hasSelection());
    EXPECT_EQ(browser_.selectedItem, browser_.categories[0]->items[0].get());
    EXPECT_STREQ(browser_.selectedCategoryName(), "track");
    EXPECT_EQ(browser_.selectedModelPath(), browser_.selectedItem->modelPath);
    EXPECT_EQ(browser_.selectedDataPath(), browser_.selectedItem->dataPath);
    // Four items: 4 x 90 + 90 = 450 is not below the 408 shown, so the column scrolls.
    EXPECT_TRUE(browser_.scrollBar->enabled);
}

TEST_F(EntityBrowserTest, PressesOnRowsAndPreviewsSelect) {
    // The "people" row (y 144..167 for row 1): an empty category leaves no selection.
    browser_.update(30, 150, true);
    EXPECT_EQ(browser_.selectedCategory, 1);
    EXPECT_FALSE(browser_.hasSelection());
    EXPECT_STREQ(browser_.selectedModelPath(), "");
    EXPECT_STREQ(browser_.selectedDataPath(), "");
    EXPECT_FALSE(browser_.scrollBar->enabled) << "0 x 90 + 90 is below the 408 shown";
    browser_.update(30, 150, false);

    // Back on "track": its first item at once.
    browser_.update(30, 125, true);
    browser_.update(30, 125, false);
    EXPECT_EQ(browser_.selectedCategory, 0);
    EXPECT_EQ(browser_.selectedItem, browser_.categories[0]->items[0].get());

    // Item j's preview spans y 129 + 90 j + 20 .. + 84 and x 85..149.
    browser_.update(100, 129 + 90 * 2 + 40, true);
    browser_.update(100, 129 + 90 * 2 + 40, false);
    EXPECT_EQ(browser_.selectedItemIndex, 2);
    EXPECT_EQ(browser_.selectedItem, browser_.categories[0]->items[2].get());
    // Beside the previews nothing changes; a press without the button held does nothing.
    browser_.update(160, 129 + 90 + 40, true);
    browser_.update(100, 129 + 90 + 40, false);
    EXPECT_EQ(browser_.selectedItemIndex, 2);
    browser_.update(100, 0, false);
    // Scrolled so far that the first preview lies below the drawn part of the column (its top
    // past y 536): a press where it would be picks nothing.
    browser_.scrollBar->offset_ = 600;
    browser_.update(100, 640, true);
    EXPECT_EQ(browser_.selectedItemIndex, 2);
}

TEST_F(EntityBrowserTest, ATreeListingTakesItsSuffixAndFolders) {
    const fs::path stands = temp_.path() / "entities" / "stands";
    writePicture(stands / "grandstand_large_preview.jpg", 120);
    writePicture(stands / "covered" / "stand_roof_preview.jpg", 60);
    writePicture(stands / "covered" / "roof.jpg", 60);
    K3D::cFileList tree;
    tree.scanTree(stands.string().c_str(), "jpg", "_preview", false);
    EntityBrowser browser;
    browser.setRowSize(70, 24);
    browser.addCategory("stands", tree);
    ASSERT_EQ(browser.categories[0]->items.size(), 2u);
    for (const auto& i : browser.categories[0]->items) {
        SCOPED_TRACE(i->previewPath);
        EXPECT_TRUE(fs::exists(platform::nativePath(i->previewPath)));
        const std::string model = i->shortName == "stand_roof" ? "stand_roof.k3d" : "grandstand_large.k3d";
        EXPECT_EQ(i->modelPath, i->folder + model);
    }
}

// The browser in the game window: real mouse events through the window's pump pick a preview.
TEST_F(EntityBrowserTest, AClickInTheWindowSelectsAnItem) {
    testsupport::GuiWindowSetup setup;
    setup.probe = "3D/zovivi.ttf";
    setup.noDirect3D11 = true;
    if (!testsupport::openGuiWindow(setup)) GTEST_SKIP() << "no window";
    {
        // Pictures made now, with the window's renderer.
        EntityBrowser browser;
        browser.setRect(0, 100, 200, 500);
        browser.setRowSize(70, 24);
        browser.addCategory("track", trackList_);
        ASSERT_NE(browser.categories[0]->items[1]->preview, nullptr);
        const auto frame = [&] {
            g_gui->window()->processEvents();
            browser.update();
            browser.draw();
            g_gui->window()->flipBackBuffer(false);
        };
        frame();
        testsupport::clickOver(117, 129 + 90 + 50, frame);
        EXPECT_EQ(browser.selectedItemIndex, 1);
        EXPECT_EQ(browser.selectedItem, browser.categories[0]->items[1].get());
        EXPECT_EQ(browser.selectedModelPath(), browser.categories[0]->items[1]->modelPath);
    }
    testsupport::closeGuiWindow();
}

// The built data folder: every model of the browser's folders has a preview of 128 x 128 that
// the browser lists under the model's name. A picture of the column is left to look at.
TEST(EntityBrowserData, EveryShippedModelHasAPreview) {
    testsupport::GuiWindowSetup setup;
    setup.probe = "3D/entities/track/stall_preview.jpg";
    setup.noDirect3D11 = true;
    if (!testsupport::openGuiWindow(setup)) {
        if (!fs::exists(fs::path(CORVANEL_BIN_DIR) / setup.probe)) CORVANEL_SKIP_WITHOUT_DATA() << "the entity previews";
        GTEST_SKIP() << "no window";
    }
    K3D::fileSystemListing = true;
    {
        EntityBrowser browser;
        browser.setRect(0, 100, 200, 500);
        browser.setRowSize(70, 24);
        std::vector<K3D::cFileList> listings(11);
        const char* names[] = {"track", "stands", "trees", "foliage", "misc", "vehicles", "people", "buildings",
                               "fences", "billboards", "photos"};
        int models = 0;
        for (size_t c = 0; c < listings.size(); ++c) {
            const fs::path folder = fs::path(CORVANEL_BIN_DIR) / "3D/entities" / names[c];
            listings[c].list(folder.string().c_str(), "*.jpg", "_preview");
            browser.addCategory(names[c], listings[c]);
            std::error_code missing;
            for (const fs::directory_entry& e : fs::directory_iterator(folder, missing)) {
                if (e.path().extension() != ".k3d") continue;
                ++models;
                SCOPED_TRACE(e.path().string());
                const auto& items = browser.categories[c]->items;
                const auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) {
                    return fs::path(i->modelPath).filename() == e.path().filename();
                });
                ASSERT_NE(it, items.end());
                ASSERT_NE((*it)->preview, nullptr);
                EXPECT_EQ((*it)->preview->getWidth(), 128.0f);
                EXPECT_EQ((*it)->preview->getHeight(), 128.0f);
            }
        }
        EXPECT_GT(models, 10);
        g_gui->window()->processEvents();
        browser.draw();
        const fs::path shots = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
        fs::create_directories(shots);
        g_gui->window()->saveBackBuffer((shots / "entity_browser.png").string().c_str(), kImageFormatPng, 0, 0);
        g_gui->window()->flipBackBuffer(false);
    }
    K3D::fileSystemListing = false;
    testsupport::closeGuiWindow();
}

// A hand-made runtime folder: trees with and without data files, horses with a data file over
// several lines, nothing for the sky.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path runtime = temp_.path() / "runtime";
        fs::create_directories(runtime / "trees");
        fs::create_directories(runtime / "horses");
        testsupport::writeFile(runtime / "trees" / "oak.x", "x");
        testsupport::writeFile(runtime / "trees" / "oak.dat", "scale=2 lights=1");
        testsupport::writeFile(runtime / "trees" / "pine.x", "x");
        testsupport::writeFile(runtime / "trees" / "notes.txt", "not a model");
        testsupport::writeFile(runtime / "horses" / "bay.k3d", "k");
        testsupport::writeFile(runtime / "horses" / "bay.dat", "scale = 1.5\r\nnormals\t1\nlonely");
        K3D::folderChange here(temp_.path().string().c_str());
        ASSERT_TRUE(here.entered());
        resources_.fill();
    }
    testsupport::TempDir temp_;
    cResources resources_;
};

TEST_F(ResourcesTest, EntriesCarryTheirDataFilesPairs) {
    ASSERT_EQ(resources_.countOfType(kResourceTree), 2);
    const int oak = resources_.findEntry("runtime/trees/oak.x", kResourceTree);
    const int pine = resources_.findEntry("runtime/trees/pine.x", kResourceTree);
    ASSERT_GE(oak, 0);
    ASSERT_GE(pine, 0);
    EXPECT_STREQ(resources_.entryPath(kResourceTree, oak), "runtime/trees/oak.x");
    EXPECT_STREQ(resources_.entryDataPath(kResourceTree, oak), "runtime/trees/oak.dat");
    ASSERT_EQ(resources_.propertyCount(kResourceTree, oak), 2);
    EXPECT_STREQ(resources_.propertyKey(kResourceTree, oak, 0), "scale");
    EXPECT_STREQ(resources_.propertyValue(kResourceTree, oak, 0), "2");
    EXPECT_STREQ(resources_.propertyKey(kResourceTree, oak, 1), "lights");
    EXPECT_STREQ(resources_.propertyValue(kResourceTree, oak, 1), "1");
    // Without a data file: no data path and no pairs.
    EXPECT_STREQ(resources_.entryDataPath(kResourceTree, pine), "");
    EXPECT_EQ(resources_.propertyCount(kResourceTree, pine), 0);

    // Line ends separate pairs as spaces do; a last key without a value is dropped.
    ASSERT_EQ(resources_.countOfType(kResourceHorse), 1);
    ASSERT_EQ(resources_.propertyCount(kResourceHorse, 0), 2);
    EXPECT_STREQ(resources_.propertyKey(kResourceHorse, 0, 0), "scale");
    EXPECT_STREQ(resources_.propertyValue(kResourceHorse, 0, 0), "1.5");
    EXPECT_STREQ(resources_.propertyKey(kResourceHorse, 0, 1), "normals");
    EXPECT_STREQ(resources_.propertyValue(kResourceHorse, 0, 1), "1");

    // A folder that is missing or was never scanned holds nothing; indexes outside answer empty.
    EXPECT_EQ(resources_.countOfType(kResourceSkybox), 0);
    EXPECT_EQ(resources_.countOfType(kResourceShadow), 0);
    EXPECT_EQ(resources_.findEntry("runtime/trees/oak.x", kResourceShadow), -1);
    EXPECT_EQ(resources_.findEntry("runtime/trees/elm.x", kResourceTree), -1);
    EXPECT_STREQ(resources_.entryPath(kResourceTree, 7), "");
    EXPECT_STREQ(resources_.propertyKey(kResourceTree, oak, 5), "");
}

TEST(Resources, TypeNamesBothWays) {
    const struct {
        int type;
        const char* name;
    } table[] = {{0, "skybox"}, {1, "ground"},  {2, "tree"},   {3, "foliage"},   {4, "horse"},   {5, "shadow"},
                 {6, "marker"}, {7, "debug"},   {8, "rail"},   {10, "grid"},     {11, "building"}, {12, "people"}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(cResources::typeFromName(t.name), t.type);
        EXPECT_STREQ(cResources::typeName(t.type), t.name);
    }
    // Unknown ones report a failed check and carry on.
    EXPECT_EQ(cResources::typeFromName("stand"), 14);
    EXPECT_EQ(cResources::typeFromName(nullptr), 14);
    for (int type : {9, 13, 14, 20, -1}) EXPECT_STREQ(cResources::typeName(type), "") << type;
}

}  // namespace
