// The race view's head-up display pictures under gfx/race/: the lead read-out's speedo, the
// runner list and runner card backs, camera bar icons, key prompts, order cards, status and fence
// icons, and the riding HUD's start cue, rein slider, position and tactics pictures.
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeRaceHudPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular);

}  // namespace artgen
