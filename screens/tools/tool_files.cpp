/*
 * Builds the exports folders and paths of the tool screens and lists what lies in them. One check,
 * isPlainFileName, stands before both ways a name comes out: pathInFolder joins only names that
 * pass it, and listFiles returns no others. The file system calls take an error code, so a failure
 * shows as an empty or shorter list or a size of -1.
 */
#include "screens/tools/tool_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/app_settings.h"

namespace fs = std::filesystem;

namespace toolfiles {

namespace {

constexpr std::size_t kMaxNameLength = 255;

std::string lower(const std::string& s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string exportsFolder(const std::string& sub) {
    std::string folder = dataFolder() + "exports/" + sub + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// The name is appended directly, so folder must end in a separator, as exportsFolder returns it.
std::string pathInFolder(const std::string& folder, const std::string& name) {
    return isPlainFileName(name) ? folder + name : std::string();
}

// An empty part is found in any text, so listFiles then filters on nothing but the name check.
bool containsNoCase(const std::string& text, const std::string& part) {
    return lower(text).find(lower(part)) != std::string::npos;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& part) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, so a link to a regular file passes it and needs its own
        // test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        std::string name = it->path().filename().string();
        if (isPlainFileName(name) && containsNoCase(name, part)) names.push_back(std::move(name));
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& n : names) keyed.emplace_back(lower(n), std::move(n));
    // Pairs compare the lowered name first and the original bytes on a tie: "B.txt" comes before
    // "b.txt", and both after "a.txt".
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& k : keyed) names.push_back(std::move(k.second));
    return names;
}

std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace toolfiles
