// Every picture file that the program's code names is in the built data folder: each name written
// out whole exists, and each name the code completes at run time (a number or a name put into
// "%i" or "%s") has at least one file that it can complete to. A picture added to the code without
// its generator fails here rather than drawing as nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "support/data_pictures.h"
#include "support/required_data.h"

namespace {

namespace fs = std::filesystem;

// Names the code may ask for that the data folder lawfully lacks, each with its reason.
const std::set<std::string> kOptional = {
    // The player's own pictures of their trainer and owner, put there by the player.
    "gfx/portraits/custom/owners/%s.jpg",
    "gfx/portraits/custom/trainers/%s.jpg",
    // The jockey game's buttons: this program never runs in that mode.
    "gfx/jockey/buttons/%i.png",
};

std::string folded(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool separator = c == '/' || c == '\\';
        if (separator && !out.empty() && out.back() == '/') continue;
        out += separator ? '/' : c;
    }
    return out;
}

// The picture names written in one source file's code (comment lines are skipped: they quote
// names as examples).
std::set<std::string> namesIn(const fs::path& file) {
    std::ifstream in(file);
    static const std::regex literal(R"re("((gfx|3D|3d)[/\\][^"<>*]*\.(png|jpg|bmp|tga|dds))")re");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) names.insert(folded((*it)[1]));
    }
    return names;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The data folder's pictures as lower-case paths relative to it (the generators write 3D where
// the code also says 3d); the course folders hold no picture the code names.
std::set<std::string> dataFiles(const fs::path& folder) {
    std::set<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = lower(fs::relative(it->path(), folder).generic_string());
        if (it->is_directory() && relative == "3d/courses") it.disable_recursion_pending();
        else if (it->is_regular_file()) files.insert(relative);
    }
    return files;
}

bool completes(const std::set<std::string>& files, const std::string& pattern) {
    std::string expression;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%') {
            std::size_t j = i + 1;
            while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '-')) ++j;
            expression += ".+";
            i = j;
            continue;
        }
        if (std::string(".[]{}()+?^$|\\").find(c) != std::string::npos) expression += '\\';
        expression += c;
    }
    const std::regex re(lower(expression));
    for (const std::string& f : files)
        if (std::regex_match(f, re)) return true;
    return false;
}

TEST(PictureNames, EveryPictureTheCodeNamesIsInTheDataFolder) {
    const fs::path data = testsupport::dataFolderPath();
    if (!testsupport::dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const std::set<std::string> files = dataFiles(data);
    std::set<std::string> names;
    for (const char* folder : {"app", "screens", "race3d", "editors", "commentary", "course", "engine3d", "framework", "facade"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(CORVANEL_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") names.merge(namesIn(entry.path()));
        }
    ASSERT_GT(names.size(), 100u) << "the scan found too few picture names to be reading the sources";
    std::string missing;
    for (const std::string& name : names) {
        if (kOptional.count(name)) continue;
        const bool found = name.find('%') != std::string::npos ? completes(files, name) : files.count(lower(name)) > 0;
        if (!found) missing += "\n  " + name;
    }
    EXPECT_TRUE(missing.empty()) << "pictures named in the code that the data folder lacks:" << missing;
}

}  // namespace
