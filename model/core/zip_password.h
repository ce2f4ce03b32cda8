// The password of the game's zip containers: the setting CORVANEL_ZIP_PASSWORD, or our default.
#pragma once

#include <string>

// The environment setting that replaces the built-in password; unset or empty means the default.
inline constexpr const char* kZipPasswordSetting = "CORVANEL_ZIP_PASSWORD";

// Built afresh for every use; the caller wipes it when done (zipsecret::wipe). Every reader and
// writer of the game shares this one password, the data files that ship with the game included,
// so the alternative flag that some readers pass selects the same password.
std::string zipPassword(bool alternative);
