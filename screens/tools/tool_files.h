// The per-user exports folders of the race kit, league and editor screens. Their files come
// from outside: names are checked before they become paths, and listings keep to plain files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toolfiles {

// "<data folder>exports/<sub>/", made when missing.
std::string exportsFolder(const std::string& sub);
// A bare name that stays inside its folder: no separators, no "." or "..", no control bytes.
bool isPlainFileName(const std::string& name);
// The path of name in folder; empty when the name could leave the folder.
std::string pathInFolder(const std::string& folder, const std::string& name);
bool containsNoCase(const std::string& text, const std::string& part);
// The regular files of the folder whose names contain part (case ignored), in name order
// (case ignored, then bytes). Links and folders are left out.
std::vector<std::string> listFiles(const std::string& folder, const std::string& part);
// The file's size in bytes, or -1 when it is not a regular file.
std::int64_t fileSize(const std::string& path);

}  // namespace toolfiles
