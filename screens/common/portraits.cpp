// Portrait paths and their fall-backs, course redirects, silks and the drawn portraits.
#include "screens/common/portraits.h"

#include <algorithm>
#include <cstring>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"
#include "screens/common/screen_state.h"

// Builds picture paths from region tags, names and ids, tries most of them on disk, and draws
// portraits and silks through g_gui. The person paths fall back to a generic picture when the
// wanted file does not open, while a course without its own map is looked up through its redirect
// file. The trainer, jockey and owner drawing functions work out a path and a top mark from a view
// and hand both to drawPersonPortrait. g_shownHorseNumber is shared state: set it before asking
// for a horse's path.
std::int32_t g_shownHorseNumber = 0;

namespace {

constexpr const char* kPortraitFrame = "gfx//portraits//pframe.png";
constexpr std::int32_t kTopMarkImage = 230;
constexpr std::size_t kRedirectLine = 256;

// Presence is tested by opening and closing the file at once, so a file that exists but cannot be
// opened counts as absent.
bool opens(const char* path) {
    std::FILE* f = platform::openFile(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Only the test uses the path made by makeFilePath; callers go on to return the relative path they
// passed in.
bool opensInProgramFolder(const std::string& path) { return opens(KMiscTools::makeFilePath(path.c_str())); }

// A null argument becomes empty text, and the result is cut at 511 characters. A pattern with a
// single %s ignores b.
std::string format(const char* pattern, const char* a, const char* b) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, a ? a : "", b ? b : "");
    return text;
}

// One line of the redirect file without its line end; false at the end of the file.
bool readLine(std::FILE* file, std::string& line) {
    // fgets takes at most 256 characters here, the line end included; a longer line comes back in
    // pieces over several calls.
    char buffer[kRedirectLine + 2] = {};
    if (!std::fgets(buffer, static_cast<int>(kRedirectLine + 1), file)) return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

// Uses g_gui unchecked, so callers test it first.
void drawTableIcon(std::int32_t image, std::int32_t x, std::int32_t y, float scale) {
    char name[64];
    std::snprintf(name, sizeof name, "gfx//tables//bmp//%i.png", image);
    g_gui->drawImageScaled(name, 0, 255, x, y, scale, 0, 255, 255, 255);
}

}  // namespace

std::string horsePortraitPath(std::int32_t coatKind) {
    // The sign is dropped before the remainder, because % keeps the sign of a negative number. The
    // variant runs from 1 to 30: number 29 gives 30, 30 gives 1 again, and -31 gives 2.
    const std::int32_t variant = 1 + (g_shownHorseNumber < 0 ? -g_shownHorseNumber : g_shownHorseNumber) % kHorsePicturesPerCoat;
    char path[128];
    std::snprintf(path, sizeof path, "gfx//portraits//horses//%i_%i.jpg", coatKind, variant);
    if (opens(path)) return path;
    // This fall-back is returned without being tested.
    std::snprintf(path, sizeof path, "gfx//portraits//horses//%i.jpg", coatKind);
    return path;
}

std::string jockeyPortraitPath(const char* regionTag, const char* jockeyName) {
    const std::string path = format("gfx//portraits//%s//jockeys//%s.jpg", regionTag, jockeyName);
    return opensInProgramFolder(path) ? path : "gfx//portraits//genericjockey.bmp";
}

// Tried in order: the player's custom picture, the region's picture, the generic one. A player's
// owner without a custom file is therefore treated like any other owner.
std::string ownerPortraitPath(const char* regionTag, const char* ownerName, bool playerOwner) {
    if (playerOwner) {
        const std::string custom = format("gfx//portraits//custom//owners//%s.jpg", ownerName, nullptr);
        if (opensInProgramFolder(custom)) return custom;
    }
    const std::string path = format("gfx//portraits//%s/owners//%s.jpg", regionTag, ownerName);
    return opensInProgramFolder(path) ? path : "gfx//portraits//genericowner.bmp";
}

std::string trainerPortraitPath(const char* regionTag, const char* trainerName, bool playerTrainer, bool byId) {
    if (playerTrainer) {
        const std::string custom = format("gfx//portraits//custom//trainers//%s.jpg", trainerName, nullptr);
        if (opensInProgramFolder(custom)) return custom;
    }
    // byId changes only the separator after the region folder; the custom and generic paths are
    // the same either way.
    const std::string path =
        format(byId ? "gfx//portraits//%s//trainers//%s.jpg" : "gfx//portraits//%s/trainers//%s.jpg", regionTag, trainerName);
    return opensInProgramFolder(path) ? path : "gfx//portraits//generictrainer.bmp";
}

// The path is not tested and has no fall-back; with jumps the file name ends in " jumps.png".
std::string raceTrackPicturePath(const char* regionTag, const char* courseName, bool jumps) {
    char path[256];
    std::snprintf(path, sizeof path, "gfx//race//tracks_%s//%s%s.png", regionTag ? regionTag : "", courseName ? courseName : "",
                  jumps ? " jumps" : "");
    return path;
}

// Takes over the file and closes it whatever the outcome; null is accepted, so the result of
// openFile can be passed straight in. On false, out is left as it was. A missing second line still
// counts as success, with an empty name.
bool readCourseRedirect(std::FILE* file, CourseRedirect& out, bool noMap) {
    if (!file) return false;
    std::string folder, name;
    const bool first = readLine(file, folder);
    if (first) readLine(file, name);
    std::fclose(file);
    if (!first) return false;
    out.folderPath = "3D\\courses\\" + folder + "\\";
    // "AB_Some_Course" gives "AB". Without an underscore find answers npos, and the whole folder
    // name becomes the region.
    out.region = folder.substr(0, folder.find('_'));
    out.courseName = noMap ? name : name + ".map";
    return true;
}

std::string coursePortraitPath(const char* regionTag, const char* courseName) {
    const std::string tag = regionTag ? regionTag : "", name = courseName ? courseName : "";
    const std::string map = "3D\\courses\\" + tag + "_" + name + "\\" + name + ".map";
    // Forward slashes serve the test alone; the path returned at the end keeps its backslashes.
    std::string forward = map;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    if (opensInProgramFolder(forward)) return format("gfx//portraits//%s/courses//%s_0.jpg", tag.c_str(), name.c_str());
    const std::string redirect = "3D//courses//" + tag + "_" + name + "//redirect.txt";
    CourseRedirect target;
    // noMap is true because the course name goes into a .jpg file name, where ".map" must not
    // appear.
    if (readCourseRedirect(platform::openFile(KMiscTools::makeFilePath(redirect.c_str()), "rb"), target, true))
        return format("gfx//portraits//%s/courses//%s_0.jpg", target.region.c_str(), target.courseName.c_str());
    return map;
}

std::string coursePortraitPath(const RacecourseView& course) {
    return coursePortraitPath(GameFacade::regionTag(course.region), course.name);
}

bool hasSilks(std::int32_t pattern) { return pattern != 0; }

// Pattern 3 with colours 12 gives images 403 and 1412.
std::int32_t silksImageIds(std::int32_t pattern, std::int32_t colours, std::int32_t& coloursImage) {
    coloursImage = kSilksColoursImageBase + colours;
    return kSilksPatternImageBase + pattern;
}

std::int32_t drawSilks(std::int32_t pattern, std::int32_t colours, std::int32_t x, std::int32_t y, float scale) {
    if (!g_gui || !hasSilks(pattern)) return 0;
    std::int32_t coloursImage = 0;
    const std::int32_t patternImage = silksImageIds(pattern, colours, coloursImage);
    char name[64];
    std::snprintf(name, sizeof name, "gfx//tables//bmp//%i.png", patternImage);
    // Only the pattern picture is measured; when it is not found the answer is 0, though both
    // pictures are still asked for. The scaled width is truncated: 33 pixels at 0.5 answer 16.
    const Sprite* measure = g_gui->pictures().find(name);
    drawTableIcon(patternImage, x, y, scale);
    drawTableIcon(coloursImage, x, y, scale);
    return measure ? static_cast<std::int32_t>(static_cast<float>(measure->width()) * scale) : 0;
}

void drawPersonPortrait(const std::string& path, std::int32_t x, std::int32_t y, float scale, bool topMark) {
    if (!g_gui) return;
    g_gui->beginOffscreen();
    g_gui->drawImageScaled(path.c_str(), 0, 255, x, y, scale, 0, 255, 255, 255);
    // The frame fits the full-size portrait only.
    if (scale == 1.0f) g_gui->drawImage(kPortraitFrame, 255, x, y, 0, 255, 255, 255, nullptr, false);
    // The mark keeps its full size and 2 pixel inset whatever the portrait's scale.
    if (topMark) drawTableIcon(kTopMarkImage, x + 2, y + 2, 1.0f);
}

void drawTrainerPortrait(const TrainerView& trainer, std::int32_t x, std::int32_t y, bool showCloud, bool showTopBadge,
                         float scale, bool showStars) {
    if (!g_gui) return;
    bool player = false;
    // Looks for the trainer among all players, not just the current one, since a match allows the
    // custom picture. Id 0 matches nobody.
    for (std::int32_t p = 1; p <= playerCount() && !player; ++p) {
        player = trainer.id != 0 && GameFacade::playerTrainerId(p) == trainer.id;
    }
    const std::string path = trainerPortraitPath(GameFacade::regionTag(trainer.region), trainer.name, player, true);
    const bool top = showTopBadge && trainer.id != 0 && GameFacade::topTrainerId(0, false) == trainer.id;
    drawPersonPortrait(path, x, y, scale, top);
    // Banned trainers carry the mark (no cloud state is kept in the view, so that mark stays off).
    (void)showCloud;
    if (trainer.banDays > 0) g_gui->drawImage("gfx//icons//banned.png", 255, x + 12, y + 2, 0, 255, 255, 255, nullptr, false);
    if (showStars) {
        // The height is needed to place the stars near the bottom edge; it is 0 when the picture
        // is not found.
        const Sprite* measure = g_gui->pictures().find(path.c_str());
        const std::int32_t height = measure ? static_cast<std::int32_t>(static_cast<float>(measure->height()) * scale) : 0;
        // One star per full ten points plus one, at most ten: 9 gives 1, 57 gives 6, and 90 or
        // more gives 10.
        const std::int32_t stars = std::min(trainer.trainerValue / 10 + 1, 10);
        for (std::int32_t i = 0; i < stars; ++i)
            g_gui->drawImage("gfx//icons//star.png", 255, x + 3 + 7 * i, y + height - 11, 0, 255, 255, 255, nullptr, false);
    }
}

void drawSmallTrainerPortrait(const TrainerView& trainer) {
    drawTrainerPortrait(trainer, g_gameWidth - 24, 2, false, false, 0.25f, false);
}

void drawJockeyPortrait(const JockeyView& jockey, std::int32_t x, std::int32_t y, float scale, bool showTopMark) {
    // Jockeys are compared with the leader of the toggle's code, unlike trainers and owners, which
    // pass 0 whatever the toggle.
    const bool top = showTopMark && jockey.id != 0 && GameFacade::topJockeyId(g_codeToggle == 1 ? 1 : 0, false) == jockey.id;
    drawPersonPortrait(jockeyPortraitPath(GameFacade::regionTag(jockey.region), jockey.name), x, y, scale, top);
}

void drawOwnerPortrait(const OwnerView& owner, bool playerOwner, std::int32_t x, std::int32_t y, float scale,
                       bool showTopMark) {
    // The id test keeps a person with id 0 from matching a leader id of 0.
    const bool top = showTopMark && owner.id != 0 && GameFacade::topOwnerId(0, false) == owner.id;
    drawPersonPortrait(ownerPortraitPath(GameFacade::regionTag(owner.region), owner.name, playerOwner), x, y, scale, top);
}
