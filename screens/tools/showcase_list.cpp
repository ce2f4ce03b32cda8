/*
 * Turns a region's race definitions into the texts and controls of a showcase table. The caller
 * gathers the races with showcaseRacesOf and opens a table; setShowcasesCaption and
 * fillShowcaseRow then write to it without naming a table, so they belong between opening that
 * table and opening another. Nothing is kept here between calls.
 */
#include "screens/tools/showcase_list.h"

#include <cstdio>

#include "app/gui/gui_manager.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "screens/stable/declarations_screen.h"

namespace {

constexpr std::int32_t kListPicture = 1;

// A null text becomes an empty one, because building a std::string from null is undefined.
const char* text(const char* t) { return t ? t : ""; }

// Layouts 4 and 5 are the flat family's dirt tracks.
bool dirtLayout(std::int32_t layout) { return layout == 4 || layout == 5; }

}  // namespace

std::vector<GameFacade::RaceInfo> showcaseRacesOf(std::int32_t region) {
    std::vector<GameFacade::RaceInfo> races;
    // Races are numbered from 1 and their count is not asked for: the first number getRaceInfo
    // refuses ends the list, so a region without races gives an empty vector.
    for (std::int32_t n = 1;; ++n) {
        GameFacade::RaceInfo info;
        if (!GameFacade::getRaceInfo(region, n, &info, 1)) break;
        races.push_back(info);
    }
    return races;
}

std::string showcaseCourseText(std::int32_t courseId, std::int32_t layout) {
    return std::string(text(GameFacade::courseShortName(courseId))) + (dirtLayout(layout) ? " (dirt)" : " (turf)");
}

const char* showcaseAgeText(std::int32_t ageCode) {
    // A code outside the table, negative ones included, gives an empty text instead of reading
    // past kAgeGroupTexts.
    return ageCode >= 0 && ageCode < kAgeGroupItems ? kAgeGroupTexts[ageCode] : "";
}

void setShowcasesCaption(std::int32_t count) {
    char caption[48];
    std::snprintf(caption, sizeof caption, "Available showcases (%i)   ", count);
    g_gui->setTableCaption(caption, 0, false);
}

// Column 5 is left untouched.
void fillShowcaseRow(std::int32_t row, const GameFacade::RaceInfo& r) {
    g_gui->setTableCellText(row, 1, r.raceName ? r.raceName : "-");
    g_gui->setTableCellText(row, 2, text(GameFacade::distanceText(r.distance)));
    g_gui->setTableCellText(row, 3, text(GameFacade::raceTypeName(r.raceType)));
    g_gui->setTableCellText(row, 4, showcaseAgeText(r.ageCode));
    g_gui->setTableCellText(row, 6, showcaseCourseText(r.courseId, r.layout).c_str());
}

void drawShowcaseLocationList(std::int32_t listId, std::int32_t region, std::int32_t x, std::int32_t y) {
    g_gui->setFont(16);
    g_gui->drawTextAt("Location:", x, y + 2);
    const std::int32_t listX = x + g_gui->textWidth("Location:") + 10;
    g_gui->addListBox(kListPicture, listId, 0, 255, listX, y, 0, GameFacade::regionName(region), 0, 0, 40, 0, false);
    for (std::int32_t r = 1; r <= GameFacade::regionCount(); ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(listId, region);
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", region);
    g_gui->drawImage(flag, 255, listX + 200, y, 0, 255, 255, 255, nullptr, false);
}
