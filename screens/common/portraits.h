// Portrait and picture paths with their fall-backs, the course redirect file, silks, and the
// portraits the screens draw.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct TrainerView;
struct RacecourseView;

constexpr std::int32_t kHorsePicturesPerCoat = 30;
constexpr std::int32_t kSilksPatternImageBase = 400;
constexpr std::int32_t kSilksColoursImageBase = 1400;

// The number of the horse being shown (its portrait variant follows from it).
extern std::int32_t g_shownHorseNumber;

// "gfx//portraits//horses//<coat>_<variant>.jpg", else the plain coat picture when that file
// does not open.
std::string horsePortraitPath(std::int32_t coatKind);
std::string jockeyPortraitPath(const char* regionTag, const char* jockeyName);
std::string ownerPortraitPath(const char* regionTag, const char* ownerName, bool playerOwner);
// byId: the trainer was given by id (the double-slash form of the folder).
std::string trainerPortraitPath(const char* regionTag, const char* trainerName, bool playerTrainer, bool byId);
std::string raceTrackPicturePath(const char* regionTag, const char* courseName, bool jumps);

// The target of a course's "redirect.txt": its folder, region and course name.
struct CourseRedirect {
    std::string folderPath;   // "3D\\courses\\<folder>\\"
    std::string region;       // the folder's text up to its first "_"
    std::string courseName;   // with ".map" unless noMap
};
// Reads the first two lines of an open redirect file and closes it; false when the first is missing.
bool readCourseRedirect(std::FILE* file, CourseRedirect& out, bool noMap);
// The course's portrait, or the course's own map path when it has neither map nor redirect.
std::string coursePortraitPath(const char* regionTag, const char* courseName);
std::string coursePortraitPath(const RacecourseView& course);

// Draws the pattern and then the colours picture; answers the width.
std::int32_t drawSilks(std::int32_t pattern, std::int32_t colours, std::int32_t x, std::int32_t y, float scale);
// The pattern image id; the colours image id through the out-value.
std::int32_t silksImageIds(std::int32_t pattern, std::int32_t colours, std::int32_t& coloursImage);
// Design 0 is a person without silks of their own: nothing is drawn for it.
bool hasSilks(std::int32_t pattern);

void drawTrainerPortrait(const TrainerView& trainer, std::int32_t x, std::int32_t y, bool showCloud, bool showTopBadge,
                         float scale, bool showStars);
// The trainer's portrait at the top right, at a quarter of its size.
void drawSmallTrainerPortrait(const TrainerView& trainer);
struct JockeyView;
struct OwnerView;
// The jockey's and the owner's portraits; the top mark when asked and the person leads the
// toggle's code (the owner: the top owner).
void drawJockeyPortrait(const JockeyView& jockey, std::int32_t x, std::int32_t y, float scale, bool showTopMark);
void drawOwnerPortrait(const OwnerView& owner, bool playerOwner, std::int32_t x, std::int32_t y, float scale,
                       bool showTopMark);
// Draws a person's portrait scaled, with the frame at full size and the top mark when asked.
void drawPersonPortrait(const std::string& path, std::int32_t x, std::int32_t y, float scale, bool topMark);
