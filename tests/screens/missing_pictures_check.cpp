// Every test of a GUI suite ends by asking the GUI which pictures it could not load: a picture name
// that the screens ask for and the data folder lacks fails the test that met it. Built into each
// suite that draws screens: the screen tests, and the suites tests/CMakeLists.txt adds it to.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/gui/missing_pictures.h"
#include "support/data_pictures.h"

namespace {

// Names the check leaves aside. A name that is no picture: a course without its folder gives its
// map's path for its portrait. A name under a region tag for which the shipped database has no
// folder: the hand-made test worlds tag their regions in their own way, and the data folder holds
// the course plans and stills of the shipped regions only.
bool leftAside(const std::string& name) {
    static const std::regex picture(R"(.*\.(png|jpg|jpeg|bmp|tga|dds))", std::regex::icase);
    if (!std::regex_match(name, picture)) return true;
    static const std::regex tagged(R"((?:gfx/race/tracks_|gfx/portraits/|3D/courses/)([^/_]+)(?:/courses/|[/_]).*)");
    std::smatch m;
    if (!std::regex_match(name, m, tagged)) return false;
    const std::string tag = m[1];
    if (name.rfind("gfx/portraits/", 0) == 0 && name.find("/courses/") == std::string::npos) return false;
    return !std::filesystem::is_directory(testsupport::dataFolderPath() / "db" / tag);
}

class MissingPicturesCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { forgetMissingPictures(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::string names;
        for (const std::string& name : missingPictures())
            if (!leftAside(name)) names += "\n  " + name;
        EXPECT_TRUE(names.empty()) << "pictures the data folder lacks:" << names;
        forgetMissingPictures();
    }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MissingPicturesCheck);
    return true;
}();

}  // namespace
