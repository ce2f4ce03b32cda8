// Packing charts into pages and turning lumels into texels.
#include <gtest/gtest.h>

#include "course/lightmap/lightmap_pages.h"

namespace {

using namespace lightmap;

// Follows charts from their grid sizes to their place on a page and on to packed texels. Charts
// are grouped in objects: packObject finds one page for all charts of an object, adding a page
// when none has room, and the tree in each page hands out the rectangles. Packing has to come
// before copyLumelsToPage, which relies on the page and position it stores.
TEST(Pages, LumelTexels) {
    struct Case {
        Rgb lumel;
        uint32_t texel;
    };
    // In these cases one channel below 100 of 255 turns the whole texel into 0x50000000, while
    // exactly 100 is kept as 0x64. Rounding is to the nearest: 0.5 × 255 = 127.5 becomes 0x80.
    const Case cases[] = {
        {{200 / 255.f, 99 / 255.f, 200 / 255.f}, 0x50000000u},
        {{100 / 255.f, 100 / 255.f, 100 / 255.f}, 0x00646464u},
        {{5, 1, 0.5f}, 0x00FFFF80u},  // clamped at 255
        {{0, 0, 0}, 0x50000000u},
        {{-1, 2, 2}, 0x50000000u},
    };
    for (const Case& c : cases) EXPECT_EQ(lumelTexel(c.lumel), c.texel) << c.lumel.r << " " << c.lumel.g;

    LightMapPage page(2, 3);
    page.lumel(1, 2) = {1, 1, 1};
    const auto texels = page.texels();
    ASSERT_EQ(texels.size(), 6u);
    // Page texels run row by row, so the index is row × width + column, unlike the column order of
    // a chart's colours.
    EXPECT_EQ(texels[2 * 2 + 1], 0x00FFFFFFu) << "column 1 of row 2";
    EXPECT_EQ(texels[0], 0x50000000u);
}

TEST(Pages, TreeTakesAFullPageChartAndNothingMore) {
    LightMapPageNode root;
    root.width = root.height = 32;
    root.committed = true;
    LightMapPageNode* at = root.insert(32, 32);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->x, 0);
    EXPECT_EQ(root.left->height, 0);
    EXPECT_EQ(root.right->width, 0);
    EXPECT_EQ(root.insert(1, 1), nullptr);

    LightMapPageNode split;
    split.width = split.height = 32;
    ASSERT_NE(split.insert(20, 10), nullptr);
    LightMapPageNode* second = split.insert(10, 20);
    ASSERT_NE(second, nullptr);
    // With the first rectangle at the origin, the two overlap exactly when the second starts left
    // of 20 and above 10, so its corner is enough to check.
    EXPECT_FALSE(second->x < 20 && second->y < 10) << "rectangles overlap";
}

// An object of one chart per size, gridded already.
LightMapObject objectOfCharts(std::initializer_list<std::pair<int, int>> sizes) {
    // Packing needs only the grid sizes, so the charts get no polygons and no colours.
    LightMapObject o;
    for (auto [w, h] : sizes) {
        auto c = std::make_unique<LightMapChart>();
        c->gridWidth = w;
        c->gridHeight = h;
        o.charts.push_back(std::move(c));
    }
    return o;
}

TEST(Pages, ObjectsGoToTheFirstPageWithRoomOrANewOne) {
    std::vector<std::unique_ptr<LightMapPage>> pages;
    pages.push_back(std::make_unique<LightMapPage>(32, 32));
    LightMapObject a = objectOfCharts({{20, 20}});
    // The 20 x 20 chart does not fit in the strips of 12 left on the first page. The 4 x 4 one
    // would, but an object is never divided between pages, so both go to a new one.
    LightMapObject b = objectOfCharts({{20, 20}, {4, 4}});
    LightMapObject c = objectOfCharts({{10, 10}});
    ASSERT_TRUE(packObject(a, pages, 1));
    EXPECT_EQ(a.page, pages[0].get());
    EXPECT_EQ(a.charts[0]->pageX, 1) << "page position of the first lumel inside the border";
    ASSERT_TRUE(packObject(b, pages, 1));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(b.page, pages[1].get());
    ASSERT_TRUE(packObject(c, pages, 1));
    EXPECT_EQ(c.page, pages[0].get()) << "the first page still had room";

    // 33 is wider than a whole page, so even an empty page fails, and the place the 4 x 4 chart
    // may have had there must be given back.
    LightMapObject tooBig = objectOfCharts({{4, 4}, {33, 2}});
    EXPECT_FALSE(packObject(tooBig, pages, 1));
    EXPECT_EQ(tooBig.page, nullptr);
    EXPECT_EQ(pages.size(), 3u) << "the fresh page it was tried on stays";
    EXPECT_TRUE(pages[2]->empty);
    EXPECT_FALSE(pages[2]->tree.split) << "a fresh page is rolled back";
}

TEST(Pages, LumelsFollowTheChartsPlace) {
    std::vector<std::unique_ptr<LightMapPage>> pages;
    pages.push_back(std::make_unique<LightMapPage>(32, 32));
    // The filler takes the full height of the first 10 columns, so the next chart starts at x 10,
    // y 0; the border of 1 makes that 11 and 1.
    LightMapObject filler = objectOfCharts({{10, 32}});
    ASSERT_TRUE(packObject(filler, pages, 1));
    LightMapObject o = objectOfCharts({{3, 2}});
    ASSERT_TRUE(packObject(o, pages, 1));
    LightMapChart& c = *o.charts[0];
    EXPECT_EQ(c.pageX, 11);
    EXPECT_EQ(c.pageY, 1);
    c.colours.assign(6, Rgb{});
    c.colours[2 * 2 + 1] = {0.5f, 0.6f, 0.7f};  // column 2, row 1
    copyLumelsToPage(o, 1);
    // The chart's rectangle starts at pageX - 1 = 10, and column 2 of it is page column 12.
    EXPECT_FLOAT_EQ(pages[0]->lumel(12, 1).g, 0.6f);
    EXPECT_TRUE(c.colours.empty()) << "the chart's colours are freed once copied";
}

}  // namespace
