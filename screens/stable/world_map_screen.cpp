// The world map's setup pass and handler, and the rules for placing a player's stable.
#include "screens/stable/world_map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/map_windows.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_menu_state.h"

using namespace worldmap;

// 0 shows the world picture; any other value is the region whose own map is shown. Setup and
// handler both branch on it, and bullet ids mean different things in the two cases.
std::int32_t g_mapRegion = 0;
// Screen pixels per map unit on the world picture. Flags and route ends both use it, so they move
// together.
float g_mapWorldScale = 0.25f;
// g_mapLocationMode is nonzero while the player is still placing the stable. g_mapRezoom asks for
// one setup pass that picks the region from the route and is cleared by that pass.
std::uint8_t g_mapLocationMode = 0, g_mapShowCourses = 1, g_mapShowPlayerStables = 1, g_mapShowAllStables = 0,
             g_mapLabels = 0, g_mapRezoom = 0;
// Screen position of the region picture's top left corner, set by drawRegionMap. Bullets are
// placed and clicks are converted relative to it.
std::int32_t g_mapLeft = 0, g_mapTop = kPictureTop;
// A route exists only when trainer and course are both nonzero. Transport 0 leaves the vehicle
// picture out of the route panel.
std::int32_t g_routeTrainer = 0, g_routeCourse = 0, g_routeTransport = 0;

namespace {

constexpr std::int32_t kFlatCourseBullet = 52, kJumpsCourseBullet = 53, kStableBullet = 54;
constexpr std::int32_t kFlagBulletBase = 16, kSmallFlagBullet = 58, kOptionBullet = 14;
constexpr std::int32_t kBulletTip = 133, kRegionFlagTip = 443, kSmallFlagTip = 445, kZoomOutTip = 444, kFixTip = 442;
constexpr std::int32_t kLabelFont = 48, kLabelHoverFont = 39, kTitleFont = 26, kValueFont = 20, kHintFont = 16;
constexpr std::int32_t kWorldPictureWidth = mapwindows::kWorldWidth, kWorldPictureHeight = mapwindows::kWorldHeight;
constexpr std::int32_t kSmallFlagGap = 28;
constexpr std::int32_t kRouteStep = 5;
constexpr std::int32_t kRouteTop = 200, kRouteHeight = 180, kLowRouteTop = 424, kLowRouteHeight = 132;
constexpr std::int32_t kPlaceSound = 2, kPlaceVolume = 100;
constexpr std::int32_t kHomeMapRegion = 1, kInnerMapRegion = 4;
constexpr std::int32_t kMessageStyle = 2;

// The region map's bullets in the order they were added; a bullet's id is its index + 1. The list
// is refilled by drawRegionMap alone, so it keeps its old entries while the world picture is shown
// and is only meaningful when g_mapRegion is not 0.
std::vector<MapBullet> g_bullets;

std::int32_t worldLeft() { return (g_gameWidth - kWorldPictureWidth) / 2; }

void refreshPlayerViews() { GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, currentPlayer()); }

// All four edges count as inside.
bool insideWindow(const GameFacade::MapWindow& w, std::int32_t x, std::int32_t y) {
    return w.left <= x && x <= w.right && w.top <= y && y <= w.bottom;
}

// Answers 0, which is no region, when the course can't be read.
std::int32_t courseRegion(std::int32_t courseId) {
    RacecourseView c{};
    return GameFacade::getCourseView(c, courseId, 0, 0) ? c.region : 0;
}

void drawTitle() {
    drawScreenHeader(true, false, true, g_trainerView.id);
    if (g_mapRegion != 0) {
        char sub[200];
        if (g_mapLocationMode != 0) {
            std::snprintf(sub, sizeof sub, "Stable: %s .Location/running expenses level: %i",
                          GameFacade::stableName(g_trainerView.stableId), GameFacade::stableCostLevel(g_trainerView.id));
        } else {
            std::snprintf(sub, sizeof sub, "%s", viewCode() == 1 ? "(Jumps courses)" : "(Flat courses)");
        }
        drawTitleWithSubtitle(sub, GameFacade::regionName(g_mapRegion));
    } else if (g_routeTrainer == 0 || g_routeCourse == 0) {
        drawTitleWithSubtitle("Click on a flag to zoom in.", "World Map");
    } else {
        // A local view, so that the player's data in g_trainerView is not overwritten just to
        // write the title.
        TrainerView t{};
        GameFacade::getTrainerView(t, g_routeTrainer);
        char sub[300];
        std::snprintf(sub, sizeof sub, "From %s %s to %s %s", GameFacade::stableName(t.stableId),
                      GameFacade::regionShortName(t.region), GameFacade::courseName(g_routeCourse),
                      GameFacade::regionShortName(courseRegion(g_routeCourse)));
        drawTitleWithSubtitle(sub, "Route details");
    }
}

// Start and end of the route in screen units of the shown picture.
bool routeEnds(float& sx, float& sy, float& ex, float& ey) {
    if (g_routeTrainer == 0 || g_routeCourse == 0) return false;
    TrainerView t{};
    if (!GameFacade::getTrainerView(t, g_routeTrainer)) return false;
    int tx = 0, ty = 0, cx = 0, cy = 0;
    if (GameFacade::trainerMapPosition(0, g_routeTrainer, &tx, &ty, 1.0f) == 0) return false;
    if (!GameFacade::coursePosition(g_routeCourse, 0, &cx, &cy, 1.0f)) return false;
    if (g_mapRegion != 0) {
        // Both ends are measured from the shown region's frame and scaled to picture pixels; the
        // caller adds the picture's screen position.
        const GameFacade::MapFrame f = GameFacade::regionMapFrame(g_mapRegion);
        sx = (tx - f.left) * f.scale;
        sy = (ty - f.top) * f.scale;
        ex = (cx - f.left) * f.scale;
        ey = (cy - f.top) * f.scale;
    } else {
        // On the world picture each region has its own offset, so the two ends are shifted
        // separately. With scale 0.25, a map x of 400 and an offset of 100 give 200.
        const mapwindows::WorldOffset from = mapwindows::worldOffset(t.region);
        const mapwindows::WorldOffset to = mapwindows::worldOffset(courseRegion(g_routeCourse));
        sx = tx * g_mapWorldScale + from.x;
        sy = ty * g_mapWorldScale + from.y;
        ex = cx * g_mapWorldScale + to.x;
        ey = cy * g_mapWorldScale + to.y;
    }
    return true;
}

// Walks from the stable towards the course, one dot per kRouteStep pixels along the longer axis.
// For dx 103 and dy -50 that is 20 dots, each 5 to the right and about 2.4 up; the last is drawn
// 95 pixels along, so the line stops just short of the course.
void drawRouteDots(std::int32_t left, std::int32_t top, std::int32_t height) {
    float x = 0, y = 0, ex = 0, ey = 0;
    if (!routeEnds(x, y, ex, ey)) return;
    const float dx = ex - x, dy = ey - y;
    const float longer = std::max(std::fabs(dx), std::fabs(dy));
    // A route shorter than one step still gets a dot. When both ends coincide, longer is 0 and the
    // steps below are set to 0 instead of dividing by it.
    const std::int32_t dots = std::max(1, static_cast<std::int32_t>(longer) / kRouteStep);
    const float stepX = longer > 0 ? dx / longer * kRouteStep : 0, stepY = longer > 0 ? dy / longer * kRouteStep : 0;
    for (std::int32_t n = 0; n < dots; ++n, x += stepX, y += stepY) {
        const std::int32_t px = static_cast<std::int32_t>(x) + left - 2, py = static_cast<std::int32_t>(y) + top - 2;
        // Dots outside the picture are skipped, not moved to its edge. The right limit mirrors the
        // left one, which works because the pictures are centred in the window.
        if (px > left && px < g_gameWidth - left - 8 && py > top && py < top + height)
            g_gui->drawImage("gfx//world//blob_2.png", 255, px, py, 0, 255, 255, 255, nullptr, false);
    }
}

void drawRoutePanel() {
    if (g_routeTrainer == 0 || g_routeCourse == 0) return;
    TrainerView t{};
    GameFacade::getTrainerView(t, g_routeTrainer);
    const std::int32_t x = g_gameWidth - 250;
    // The world picture's flags lie under the panel's place where the picture reaches it; the
    // panel then sits lower, below the flags and above the side tables.
    const bool belowFlags = g_mapRegion == 0 && worldLeft() + kWorldPictureWidth > x;
    const std::int32_t top = belowFlags ? kLowRouteTop : kRouteTop;
    g_gui->drawFramedPanel(2, x, top, 240, belowFlags ? kLowRouteHeight : kRouteHeight, "Route", 230, true);
    const std::int32_t region = courseRegion(g_routeCourse);
    const bool abroad = region != t.region;
    char buf[200];
    std::int32_t y = top - 3;
    // Writes one row and moves y down by 17, so the order of the calls is the order of the rows:
    // the first lands at top + 17, the fourth at top + 68, just above the vehicle picture at top +
    // 78.
    auto line = [&](const char* label, const char* value) {
        g_gui->setFont(kTitleFont);
        g_gui->drawText(label, g_gameWidth - 240, y + 20, 0);
        g_gui->setFont(kValueFont);
        g_gui->drawText(value, g_gameWidth - 200, y + 20, 0);
        y += 17;
    };
    if (abroad) std::snprintf(buf, sizeof buf, "%s %s.", GameFacade::courseName(g_routeCourse), GameFacade::regionShortName(region));
    else std::snprintf(buf, sizeof buf, "%s.", GameFacade::courseName(g_routeCourse));
    line("To:", buf);
    if (abroad) std::snprintf(buf, sizeof buf, "%s %s.", GameFacade::stableName(t.stableId), GameFacade::regionShortName(t.region));
    else std::snprintf(buf, sizeof buf, "%s.", GameFacade::stableName(t.stableId));
    line("From:", buf);
    const char* distance = GameFacade::yardDistanceText(g_routeTrainer, g_routeCourse, true);
    // A missing distance text is printed as empty, since passing null to %s is undefined.
    std::snprintf(buf, sizeof buf, abroad ? "%s (land/air)." : "%s", distance ? distance : "");
    line("Dist:", buf);
    std::snprintf(buf, sizeof buf, "%s%i", GameFacade::currencySymbol(),
                  GameFacade::transportCost(g_routeTrainer, g_routeCourse, g_routeTransport));
    line("Cost:", buf);
    if (g_routeTransport != 0) {
        std::snprintf(buf, sizeof buf, "gfx//stables//trailer%i.png", g_routeTransport);
        // The value returned by drawImage serves as the trailer's width, so that the air picture
        // can follow it with a gap of 4 pixels.
        const std::int32_t w = g_gui->drawImage(buf, 255, g_gameWidth - 240, top + 78, 0, 255, 255, 255, nullptr, false);
        if (abroad)
            g_gui->drawImage("gfx//stables//air.png", 255, g_gameWidth - 240 + w + 4, top + 78, 0, 255, 255, 255, nullptr, false);
    }
}

void drawWorldOverview() {
    const std::int32_t left = worldLeft();
    g_gui->drawImage("gfx//world//world_1024.png", 255, left, kPictureTop, 0, 255, 255, 255, nullptr, false);
    for (std::int32_t r = 1; r <= GameFacade::regionCount(); ++r) {
        const MapPlace flag = worldFlagPosition(r);
        // The region number itself is the bullet id; worldMapScreenHandle and showTooltip read it
        // back as the region.
        g_gui->addBullet(kFlagBulletBase + r, r, 0, 255, flag.x, flag.y, 4, false, nullptr, 0, 0, kRegionFlagTip, 0, 0, 0, 0, 0);
        // The small flag (the region's side tables) sits left of the region's, clear of it.
        if (g_gameHeight >= 768)
            g_gui->addBullet(kSmallFlagBullet, kSmallFlagBase + r, 0, 255, flag.x - kSmallFlagGap, flag.y - 9, 4, false, nullptr,
                             0, 0, kSmallFlagTip, 0, 0, 0, 0, 0);
    }
    drawRouteDots(left, kPictureTop, kWorldPictureHeight);
}

// Stores the bullet and hands it to the GUI under the same id. The id must be taken before the
// push: the third bullet gets id 3 and lies at index 2, where bulletOf looks for it.
void addMapBullet(std::int32_t picture, std::int32_t objectId, MapObjectKind kind, std::int32_t px, std::int32_t py,
                  const char* label) {
    MapBullet b;
    b.id = static_cast<std::int32_t>(g_bullets.size()) + 1;
    b.objectId = objectId;
    b.kind = kind;
    b.x = px + g_mapLeft - 3;
    b.y = py + g_mapTop - 3;
    g_bullets.push_back(b);
    g_gui->addBullet(picture, b.id, 0, 255, b.x, b.y, 4, false, label, 0, 0, kBulletTip, kLabelFont, kLabelHoverFont, 0,
                     objectId, static_cast<float>(kind));
}

// Kind 0 shows only in the flat view and kind 1 only in the jumps view; a course of any other kind
// shows in both.
bool showsCode(const RacecourseView& c) {
    return viewCode() == 1 ? c.courseKind != 0 : c.courseKind != 1;
}

// Adds nothing when the course can't be read, doesn't fit the chosen code, has no position or
// falls outside the picture. This holds for the route's course too; alwaysLabel only forces its
// name.
void addCourseBullet(std::int32_t courseId, bool alwaysLabel) {
    RacecourseView c{};
    if (!GameFacade::getCourseView(c, courseId, 0, 0) || !showsCode(c)) return;
    int x = 0, y = 0;
    if (!GameFacade::coursePosition(courseId, 0, &x, &y, 1.0f)) return;
    std::int32_t px = 0, py = 0;
    if (!mapToPicture(g_mapRegion, x, y, px, py)) return;
    // Every kind but 0 takes the jumps picture, so a course that shows under both codes keeps that
    // picture in the flat view.
    addMapBullet(c.courseKind != 0 ? kJumpsCourseBullet : kFlatCourseBullet, courseId, MapObjectKind::racecourse, px, py,
                 g_mapLabels != 0 || alwaysLabel ? c.name : nullptr);
}

// The bullet carries the trainer's id, not the stable's; showTooltip finds the stable through the
// trainer.
void addStableBullet(std::int32_t trainerId, std::int32_t x, std::int32_t y) {
    std::int32_t px = 0, py = 0;
    if (!mapToPicture(g_mapRegion, x, y, px, py)) return;
    addMapBullet(kStableBullet, trainerId, MapObjectKind::stable, px, py, g_mapLabels != 0 ? GameFacade::trainerName(trainerId) : nullptr);
}

void drawOptionBullets() {
    struct Option {
        std::int32_t id;
        const char* label;
        std::uint8_t on;
    };
    const Option options[] = {{kShowCourses, "Show racecourses.", g_mapShowCourses},
                              {kShowPlayerStables, "Show all player Stables.", g_mapShowPlayerStables},
                              {kShowAllStables, "Show ALL Stables.", g_mapShowAllStables},
                              {kShowLabels, "Display Labels.", g_mapLabels},
                              {kClearRoute, "Clear route.", 0}};
    std::int32_t x = g_mapLeft + 8;
    bool first = true;
    for (const Option& o : options) {
        if (o.id == kClearRoute && g_routeCourse == 0) continue;
        g_gui->addBullet(kOptionBullet, o.id, 0, 255, x, g_gameHeight - 55, 4, false, o.label, 1, 0, 0, 0, 0, 0, 0, 0);
        // Passes the stored flag to the new bullet. The handler copies the bullets' states back
        // into the flags each time it runs, so without this a rebuild would lose the player's
        // choice.
        if (o.id != kClearRoute) g_gui->setBulletSelected(o.id, o.on != 0);
        const GuiBullet* b = g_gui->findBullet(o.id);
        // The next option starts after the measured width of this one, or 120 pixels if the bullet
        // can't be found, plus a gap of 28 after the first and 20 after the others.
        x += (b != nullptr ? b->totalWidth : 120) + (first ? 28 : 20);
        first = false;
    }
}

// The picture's position is set first, because the bullets added below and a later click in
// placeStable are both measured from it.
void drawRegionMap() {
    g_mapLeft = (g_gameWidth - kPictureWidth) / 2;
    g_mapTop = kPictureTop;
    char file[64];
    std::snprintf(file, sizeof file, "gfx//world//%i_1000.png", g_mapRegion);
    g_gui->drawImage(file, 255, g_mapLeft, g_mapTop, 0, 255, 255, 255, nullptr, false);
    // Ids start again from 1 with each pass, so the list must be emptied before the first bullet
    // is added.
    g_bullets.clear();
    // Only the shown region's own objects: the regions' map units overlap, so another
    // region's positions would land on this picture as well.
    const std::int32_t region = g_mapRegion;
    if (g_mapShowCourses != 0)
        for (std::int32_t n = 1; n <= GameFacade::regionCourseCount(region); ++n) addCourseBullet(GameFacade::qualifiedId(region, n), false);
    // The route's course is added with its name even when racecourses are switched off. With them
    // switched on, it gets a second, labelled bullet on the same spot.
    if (g_routeCourse != 0 && courseRegion(g_routeCourse) == region) addCourseBullet(g_routeCourse, true);
    if (g_mapShowAllStables != 0)
        for (std::int32_t n = 1; n <= GameFacade::regionStableCount(region); ++n) {
            const std::int32_t trainer = GameFacade::stableTrainerId(GameFacade::qualifiedId(region, n));
            // A stable without a trainer has no id to put on a bullet and is passed over.
            if (trainer == 0) continue;
            int x = 0, y = 0;
            GameFacade::stableMapPosition(region, n, &x, &y, 1.0f);
            addStableBullet(trainer, x, y);
        }
    if (GameFacade::gameMode() != 5)
        for (std::int32_t p = 1; p <= playerCount(); ++p) {
            // With the option off, the current player's own stable still shows.
            if (g_mapShowPlayerStables == 0 && p != currentPlayer()) continue;
            TrainerView t{};
            int x = 0, y = 0;
            if (!GameFacade::getTrainerView(t, GameFacade::playerTrainerId(p)) || t.region != region) continue;
            if (GameFacade::playerStablePosition(p, &x, &y, 1.0f)) addStableBullet(t.id, x, y);
        }
    drawRouteDots(g_mapLeft, g_mapTop, 570);
    g_gui->addImageButton(kZoomOutButton, g_gameWidth - 110, g_mapTop - 10, 4, false, kZoomOutTip);
    g_gui->drawFramedPanel(2, g_mapLeft - 2, g_gameHeight - 51, 1008, 16, nullptr, 255, true);
    // Placing the stable replaces the option bullets with the hint, which is why the handler does
    // not read the options in this mode.
    if (g_mapLocationMode != 0) {
        g_gui->setFont(kHintFont);
        g_gui->drawTextBox("Please set your Stable location now by clicking on a SPACE on the map. Note: You may only set "
                           "your stable location this once. Stable = PINK icon.",
                           g_mapLeft + 8, g_gameHeight - 58, g_mapLeft + 1000, g_gameHeight - 20);
        // The button appears only once a place has been accepted. Until it is pressed the mode
        // stays on, and another click on the map moves the stable.
        if (stableLocationSet()) g_gui->addTextButton(kFixStableButton, 4, g_gameHeight - 130, 120, "Fix Stable");
    } else {
        drawOptionBullets();
    }
}

// Null for an id outside the list. The pointer holds only until g_bullets is next changed.
const MapBullet* bulletOf(std::int32_t id) {
    return id >= 1 && id <= static_cast<std::int32_t>(g_bullets.size()) ? &g_bullets[static_cast<std::size_t>(id - 1)] : nullptr;
}

// Turns the mouse position into picture pixels, has it checked and converted to map units, and
// stores the result for the current player. A refused click shows a message and changes nothing.
ScreenId placeStable() {
    // g_trainerView is shared, and the route functions load the route's trainer into it; the
    // player's own view must be back before its region and id are used.
    refreshPlayerViews();
    const std::int32_t x = static_cast<std::int32_t>(g_gui->mouseX()) - g_mapLeft;
    const std::int32_t y = static_cast<std::int32_t>(g_gui->mouseY()) - g_mapTop;
    std::int32_t mapX = 0, mapY = 0;
    std::uint8_t level = 0;
    if (!isValidStableLocation(x, y, g_mapRegion, mapX, mapY, level)) {
        g_gui->showMessage("Invalid location!", kMessageStyle, 0, 0);
        return kResultStay;
    }
    // The player can zoom to any region while placing, so a point that is valid on its map may
    // still lie in the wrong country.
    if (g_mapRegion != g_trainerView.region) {
        g_gui->showMessage("You must select a location in your local country!", kMessageStyle, 0, 0);
        return kResultStay;
    }
    GameFacade::setStableLocation(g_trainerView.id, mapX, mapY, level);
    setStableLocationSet(true);
    g_gui->playSoundAtVolume(kPlaceSound, false, kPlaceVolume);
    // The rebuild draws the stable at its new place and brings up the Fix Stable button.
    return kResultRebuild;
}

// The name under the mouse: a racecourse, a stable with its trainer, or a region's flag.
bool showTooltip() {
    // Static, so the text behind the pointer given to setTooltip still exists after this function
    // returns.
    static std::string tip;
    if (g_mapRegion != 0) {
        for (const MapBullet& b : g_bullets) {
            if (!g_gui->isBulletHovered(b.id)) continue;
            if (b.kind == MapObjectKind::racecourse) {
                tip = GameFacade::courseName(b.objectId);
            } else {
                TrainerView t{};
                GameFacade::getTrainerView(t, b.objectId);
                const char* stable = GameFacade::stableName(t.stableId);
                // Either name may be null, and building a std::string from null is undefined, so
                // an empty text takes its place.
                tip = std::string(stable ? stable : "") + " (" + (t.name ? t.name : "") + ")";
            }
            g_gui->setTooltip(tip.c_str());
            return true;
        }
        return false;
    }
    for (std::int32_t r = 1; r <= GameFacade::regionCount(); ++r)
        if (g_gui->isBulletHovered(r)) {
            tip = GameFacade::regionName(r);
            g_gui->setTooltip(tip.c_str());
            return true;
        }
    return false;
}

}  // namespace

const std::vector<MapBullet>& mapBullets() { return g_bullets; }

// Screen position of the top left corner of the region's window on the world picture. A window
// left of 200 at scale 0.25 gives 50, to which the region's offset and the picture's left edge are
// added.
MapPlace worldFlagPosition(std::int32_t region) {
    const GameFacade::MapWindow w = GameFacade::regionMapWindow(region);
    const mapwindows::WorldOffset o = mapwindows::worldOffset(region);
    return {static_cast<std::int32_t>(w.left * g_mapWorldScale) + o.x + worldLeft(),
            static_cast<std::int32_t>(w.top * g_mapWorldScale) + o.y + kPictureTop};
}

// The region whose map can show both a and b, or 0 if none does. Regions 1 and 4 share map 1, so
// (1, 4) and (4, 4) both give 1; (2, 2) gives 2 and (2, 3) gives 0. Numbers outside 0 to 11 give
// 0, which also guards the table.
std::int32_t regionMapGroup(std::int32_t a, std::int32_t b) {
    static constexpr std::int32_t kGroups[12] = {0, 1, 2, 3, 1, 5, 6, 7, 5, 2, 3, 11};
    if (a < 0 || b < 0 || a > 11 || b > 11) return 0;
    const bool shared = (a == kHomeMapRegion || a == kInnerMapRegion) && (b == kHomeMapRegion || b == kInnerMapRegion);
    return a == b || shared ? kGroups[a] : 0;
}

// Without a route the shown region stays. Otherwise a route within one region opens that region,
// one between regions 1 and 4 opens map 1, and other pairs open the world picture. It overwrites
// g_trainerView and g_courseView with the route's ends.
std::int32_t routeZoomRegion() {
    if (g_routeTrainer == 0 || g_routeCourse == 0) return g_mapRegion;
    GameFacade::getTrainerView(g_trainerView, g_routeTrainer);
    GameFacade::getCourseView(g_courseView, g_routeCourse, 0, 0);
    return g_courseView.region == g_trainerView.region ? g_trainerView.region
                                                       : regionMapGroup(g_trainerView.region, g_courseView.region);
}

// Also clears the route, so a route to be shown must be set after this call, not before.
void resetWorldMapView() {
    g_mapShowCourses = 1;
    g_mapShowPlayerStables = 1;
    g_mapShowAllStables = 0;
    g_mapLabels = 0;
    g_mapRezoom = 1;
    g_routeTrainer = g_routeCourse = g_routeTransport = 0;
    g_mapWorldScale = 0.25f;
    g_mapLocationMode = 0;
    // A player without a stable starts on the home region's map in placing mode instead of on the
    // world picture.
    if (!stableLocationSet()) {
        g_mapRegion = GameFacade::homeRegion();
        g_mapLocationMode = 1;
    } else {
        g_mapRegion = 0;
    }
}

// Needs g_routeTrainer and g_routeCourse set beforehand; without both it leaves the region alone.
// Unlike routeZoomRegion, it sends a route between regions 1 and 4 to the world picture.
void prepareWorldMapRoute() {
    if (g_routeTrainer == 0 || g_routeCourse == 0) return;
    GameFacade::getTrainerView(g_trainerView, g_routeTrainer);
    GameFacade::getCourseView(g_courseView, g_routeCourse, 0, 0);
    g_mapRegion = g_courseView.region == g_trainerView.region ? g_trainerView.region : 0;
}

// Map units to pixels from the picture's corner, the reverse of the conversion in
// isValidStableLocation. With a frame left of 100 and scale 1.5, map x 300 becomes 300. x and y
// are written only when the answer is true.
bool mapToPicture(std::int32_t region, std::int32_t mapX, std::int32_t mapY, std::int32_t& x, std::int32_t& y) {
    const GameFacade::MapFrame f = GameFacade::regionMapFrame(region);
    const GameFacade::MapWindow w = GameFacade::regionMapWindow(region);
    // A region with an empty window has no map to place anything on.
    if (w.right <= w.left) return false;
    const std::int32_t dx = mapX - f.left, dy = mapY - f.top;
    if (dx < 0 || dy < 0 || dx >= kPictureWidth || dy >= kPictureHeight) return false;
    x = static_cast<std::int32_t>(static_cast<float>(dx) * f.scale);
    y = static_cast<std::int32_t>(static_cast<float>(dy) * f.scale);
    return true;
}

// x and y are picture pixels, not map units. The level is 1 to 5 in region 1 and 1 to 3 elsewhere.
std::int32_t runningCostLevel(std::int32_t region, std::int32_t x, std::int32_t y) {
    switch (region) {
    case 1:
        // The level rises by one every 65 pixels down the picture and is one lower left of x 223.
        // At y 300 the division gives 4, so x 300 is level 4 and x 200 level 3; y 40 gives 0 and
        // is raised to 1.
        return std::clamp(y / 65 - (x < 223 ? 1 : 0), 1, 5);
    case 2:
        return 130 <= x && x <= 577 && y < 406 ? 1 : 3;
    case 3:
        // The two boxes overlap, and the cheaper one is tested first: (520, 200) lies in both and
        // gets 1, while (600, 200) lies only in the second and gets 2.
        if (x < 473 || (479 <= x && x <= 579 && 180 < y && y < 293)) return 1;
        return 510 <= x && x <= 612 && 174 <= y && y <= 368 ? 2 : 3;
    case 4:
        return 74 <= x && x <= 113 && 254 <= y && y <= 308 ? 2 : 3;
    default:
        return 3;
    }
}

// mapX, mapY and level are written only when the place is accepted.
bool isValidStableLocation(std::int32_t x, std::int32_t y, std::int32_t region, std::int32_t& mapX, std::int32_t& mapY,
                           std::uint8_t& level) {
    // The click is in picture pixels; the windows are in map units, so the point is tested
    // where it lies on the map.
    const GameFacade::MapFrame f = GameFacade::regionMapFrame(region);
    // The scale is divided by below, so a region without a usable one is refused here.
    if (f.scale <= 0) return false;
    // With scale 1.5 and a frame left of 100, a click at pixel 150 lies at map x 200.
    const std::int32_t mx = static_cast<std::int32_t>(static_cast<float>(x) / f.scale) + f.left;
    const std::int32_t my = static_cast<std::int32_t>(static_cast<float>(y) / f.scale) + f.top;
    if (!insideWindow(GameFacade::regionMapWindow(region), mx, my)) return false;
    // Region 1's map also covers region 4's window, and a click there does not count as a place in
    // region 1.
    if (region == kHomeMapRegion && insideWindow(GameFacade::regionMapWindow(kInnerMapRegion), mx, my)) return false;
    // The cost bands are laid out in picture pixels, so the click itself goes in, not the
    // converted point.
    level = static_cast<std::uint8_t>(runningCostLevel(region, x, y));
    mapX = mx;
    mapY = my;
    return true;
}

// The region is settled before anything is drawn, because the title, the map and the route panel
// all depend on it.
void worldMapScreenSetup() {
    refreshPlayerViews();
    if (g_mapRezoom != 0) g_mapRegion = routeZoomRegion();
    drawTitle();
    addCodeToggle(0, 0, false);
    addBackButtons(0);
    if (g_mapRegion != 0) drawRegionMap();
    else drawWorldOverview();
    drawRoutePanel();
    if (g_mapRegion == 0 && g_rankRegion != 0) drawRegionSideTables(g_rankRegion);
    // Cleared after one pass. Otherwise each rebuild with a route set would return to the route's
    // region and undo the player's own zooming.
    g_mapRezoom = 0;
}

// The checks run in order and the first match ends the frame's handling. Table rows come first,
// then bullets and zooming out, then the tooltip, and last the placing of the stable.
ScreenId worldMapScreenHandle() {
    const FrameInput& in = g_frameInput;
    // The option bullets exist only on a region map outside placing mode; in other states there is
    // nothing to read, and the flags must keep their values.
    if (g_mapRegion != 0 && g_mapLocationMode == 0) {
        g_mapShowCourses = g_gui->isBulletSelected(kShowCourses) ? 1 : 0;
        g_mapShowPlayerStables = g_gui->isBulletSelected(kShowPlayerStables) ? 1 : 0;
        g_mapShowAllStables = g_gui->isBulletSelected(kShowAllStables) ? 1 : 0;
        g_mapLabels = g_gui->isBulletSelected(kShowLabels) ? 1 : 0;
    }
    if (g_mapRegion == 0 && in.table == kFeatureRacesTable && in.column == kFeatureRaceColumn && in.row >= 1) {
        const std::int32_t race = featureRaceOfRow(in.row);
        if (race != 0) {
            g_featureRaceId = race;
            std::int32_t runs = 0;
            GameFacade::strikeRateText(race, &runs);
            resetFeatureRaceHistoryScroll();
            return kScreenFeatureRaceHistory;
        }
        return kResultStay;
    }
    if (g_mapRegion == 0 && in.table == kTrainerRankTable && in.column == kTrainerNameColumn && in.row >= 1) {
        const std::int32_t trainer = rankedTrainerOfRow(in.row);
        if (trainer == 0) return kResultStay;
        g_handOver.id = trainer;
        return kScreenTrainerData;
    }
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    if (selectCodeToggle()) {
        setViewCode(g_codeToggle);
        return kResultRebuild;
    }
    // On a region map the low ids are entries of g_bullets. Only a racecourse opens a screen; a
    // click on a stable does nothing.
    if (g_mapRegion != 0 && bullet >= 1 && bullet <= 999) {
        const MapBullet* b = bulletOf(bullet);
        if (b != nullptr && b->kind == MapObjectKind::racecourse) {
            g_handOver.id = b->objectId;
            return kScreenCourseData;
        }
        return kResultStay;
    }
    // The same low ids mean regions on the world picture.
    if (g_mapRegion == 0 && bullet >= 1 && bullet <= GameFacade::regionCount()) {
        g_mapRegion = bullet;
        return kResultRebuild;
    }
    if (g_mapRegion == 0 && bullet > kSmallFlagBase && bullet <= GameFacade::regionCount() + kSmallFlagBase) {
        // This region's tables are already on show, so no rebuild is needed.
        if (g_rankRegion == bullet - kSmallFlagBase) return kResultStay;
        g_rankRegion = bullet - kSmallFlagBase;
        return kResultRebuild;
    }
    // Placing mode is left on, so a player who zooms out while placing can pick a flag and carry
    // on.
    if (in.button == kZoomOutButton) {
        g_mapWorldScale = 0.25f;
        g_mapRegion = 0;
        return kResultRebuild;
    }
    // Any option click rebuilds, so that the flags read at the top of this function take effect on
    // the map.
    if (bullet >= kShowCourses) {
        if (bullet == kClearRoute) g_routeTrainer = g_routeCourse = g_routeTransport = 0;
        return kResultRebuild;
    }
    // While the mouse is over a map bullet or a region's flag the function ends here, so a stable
    // can only be placed on a free spot.
    if (showTooltip()) return kResultStay;
    if (in.button == kFixStableButton) {
        g_mapLocationMode = 0;
        return kResultRebuild;
    }
    // The test for no button keeps a press on a button from also counting as a click on the map
    // beneath it.
    if (g_mapRegion != 0 && g_mapLocationMode != 0 && g_gui->mouseClicked() && in.button == 0) return placeStable();
    // Nothing is under the mouse any more, so the last name shown is taken away.
    g_gui->setTooltip(nullptr);
    return kResultStay;
}
