// The picture files the GUI was asked to load and could not: each file once, in the order they
// were first asked for, so that a picture the data folder lacks is named rather than drawn as
// nothing. Main thread only, as the pictures are.
#pragma once

#include <string>
#include <vector>

// One spelling of a file however the caller wrote its separators ("gfx//a.png" is "gfx/a.png").
std::string pictureKey(const std::string& path);

void noteMissingPicture(const char* path);
const std::vector<std::string>& missingPictures();
void forgetMissingPictures();
