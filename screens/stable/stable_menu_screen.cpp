// The stable menu's setup pass and panels.
#include "screens/stable/stable_menu_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "app/app_settings.h"
#include "screens/common/form_card_request.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/current_race_line.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/meeting_field.h"
#include "screens/stable/owned_horses.h"
#include "screens/stable/stable_menu_state.h"
#include "screens/stable/stable_tabs.h"

using namespace stablemenu;

std::uint8_t g_debugStats = 0;
constexpr const char* kDetailsCaption = "Racecourse details";

std::int32_t g_panelShift = 0, g_meetingPanelTop = 95, g_punterShift = 0, g_meetingTabsWidth = 0;
std::int32_t g_stableMenuWasSkipping = 0;

namespace {

using betcells::icon;

constexpr std::int32_t kLabelFont = 17, kValueFont = 15, kSmallFont = 11;
constexpr std::int32_t kJumpsCourseIcon = 314, kMeetingKindIcon = 85, kConditionsIcon = 360;
constexpr std::int32_t kDetailsColumns = 8;
constexpr std::int32_t kFieldGap = 10, kFieldReserve = 470, kFieldColumns = 13, kFieldLeft = 2;
constexpr std::int32_t kPunterPanelShift = 220;
constexpr std::int32_t kNewsLineMinLength = 10;

StableView g_stableView{};

std::int32_t meetingCount() { return std::clamp(todayRaceDay().meetingCount, 0, kBlockMeetingEntries - 1); }

const RaceDayMeeting* selectedMeeting() {
    if (g_raceDayMeeting < 1 || g_raceDayMeeting > meetingCount()) return nullptr;
    return &todayRaceDay().meetings[g_raceDayMeeting];
}

void refreshPlayerViews() {
    if (GameFacade::gameRunning()) GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, currentPlayer());
}

void fillCourseView(std::int32_t courseId, std::int32_t layout) {
    if (!GameFacade::getCourseView(g_courseView, courseId, layout, 0)) g_courseView = RacecourseView{};
}

std::string text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

void drawStableMenuTitle() {
    drawScreenHeader(true, false, true, g_trainerView.id);
    std::vector<std::int32_t> courses;
    for (std::int32_t m = 1; m <= meetingCount(); ++m) {
        const std::int32_t c = todayRaceDay().meetings[m].courseId;
        if (trainerRunsAtMeeting(g_trainerView, m) && std::find(courses.begin(), courses.end(), c) == courses.end())
            courses.push_back(c);
    }
    std::string subtitle = "No runners today.";
    if (!courses.empty()) {
        subtitle = stablePunterMode() ? "Racing at " : "Traveling to ";
        for (std::size_t i = 0; i < courses.size(); ++i) {
            if (i > 0) subtitle += " and ";
            subtitle += GameFacade::courseName(courses[i]);
        }
        subtitle += ".";
    }
    drawTitleWithSubtitle(subtitle.c_str(), "Stable/Home menu");
}

void drawStableYardPanel() {
    const std::int32_t x = g_gameWidth - 275;
    refreshPlayerViews();
    GameFacade::getStableView(g_stableView, g_trainerView.stableId);
    g_gui->addTable(kYardTable, 2, 1, x, 145, 258, 181, 1, 1, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->defineTableColumn(1, 258, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    // GUI text 50 is data: its numbers are put in by hand rather than used as a format.
    char caption[200];
    std::snprintf(caption, sizeof caption, "%s (%i/%i)", GameFacade::stableName(g_trainerView.stableId),
                  g_trainerView.yardCount, g_stableView.capacity);
    g_gui->setTableCaption(caption, 0, false);
    g_gui->drawTable(kYardTable);
    g_gui->drawStableYard(g_stableView, g_trainerView, x - 1, 145, 0.5f, 0, 0);
    g_gui->addBullet(64, kSpokenBullet, 0, 255, x + 163, 316, 4, false, nullptr, 1, 0, 380, 0, 0, 0, 0, 0);
    g_gui->setBulletSelected(kSpokenBullet, g_appSettings.spokenMessages != 0);
    g_gui->addBullet(63, kTipsBullet, 0, 255, x + 218, 316, 4, false, nullptr, 1, 0, 379, 0, 0, 0, 0, 0);
    g_gui->setBulletSelected(kTipsBullet, g_appSettings.tutorialTips != 0);
}

// The sub-course tabs over the details table; answers the x where the last tab ends, 0 when
// the course has a single sub-course and no tabs are drawn.
std::int32_t drawSubCourseTabs(std::int32_t x, std::int32_t y, std::int32_t width) {
    const std::int32_t family = g_courseView.courseKind == 0 || g_courseView.courseKind == 1 ? g_courseView.courseKind : 2;
    const std::int32_t count = GameFacade::subCourseCount(g_courseView.id, family);
    if (count < 2) return 0;
    g_gui->addFramedPanel(kSubCoursePanel, 2, x, y, width, 70, "", 180, true);
    RacecourseView layout{};
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t id = GameFacade::subCourseType(g_courseView.id, family, n);
        const bool known = GameFacade::getCourseView(layout, g_courseView.id, id, 0);
        std::string label = known && layout.surfaceText ? layout.surfaceText : "Course";
        label += " " + std::to_string(n);
        g_gui->addPanelTab(n, label.c_str(), 0, true);
    }
    g_gui->selectPanelTab(g_subCourseTab, kSubCoursePanel);
    const FramedPanel* panel = g_gui->findPanel(kSubCoursePanel);
    if (panel == nullptr || panel->tabCount < 1) return 0;
    const auto last = static_cast<std::size_t>(panel->tabCount);
    return panel->tabX[last] + panel->tabWidths[last];
}

void fillDetailsRows(const RaceDayMeeting& m, std::int32_t races) {
    char buf[512];
    const std::int32_t layout = std::clamp(m.races[1].layout, 0, kBlockLayoutEntries - 1);
    const char* going = m.goingName[layout];
    const bool auctionDay = GameFacade::isWeeklyAuctionDay();
    std::snprintf(buf, sizeof buf, auctionDay ? "%s    (%s). [WEEKLY AUCTION TODAY]" : "%s    (%s)",
                  GameFacade::courseName(m.courseId), going ? going : "");
    g_gui->setTableCellText(1, 1, buf);
    if (g_courseView.region != GameFacade::homeRegion()) putCountryFlagCell(1, 1, g_courseView.region, GameFacade::homeRegion());
    if (g_courseView.courseKind != 0) icon(kJumpsCourseIcon, 1, 1);
    if (m.timeSlotKind == 2) icon(kMeetingKindIcon, 1, 1);
    std::snprintf(buf, sizeof buf, "%s  DRAW: %s.  Winning Fav's: %i%s", g_courseView.description ? g_courseView.description : "",
                  m.races[1].drawText, g_courseView.layoutPercent, "%");
    g_gui->setTableCellText(2, 3, buf);
    if (races == 0) return;
    g_gui->setTableCellText(3, 2, text(61, "Races").c_str());
    std::int32_t row = 3;
    for (std::int32_t j = 1; j <= races; ++j) {
        const RaceDayRace& r = m.races[j];
        // The title comes back in a shared buffer that the prize's lookup may reuse.
        const char* shared = GameFacade::raceBlockTitleText(&r, m.courseId, r.raceName, true);
        const std::string title = shared ? shared : "";
        if (title.empty()) continue;
        ++row;
        const std::int32_t prize = todaysRacePrize(g_raceDayMeeting, j);
        std::snprintf(buf, sizeof buf, "%s (%s%i)", title.c_str(), GameFacade::currencySymbol(), prize);
        g_gui->setTableCellText(row, kTitleColumn, buf);
        if (r.conditionsText[0] != '\0') icon(kConditionsIcon, row, kTitleColumn);
        g_gui->setTableCellNumber(row, kFeatureColumn, r.featureRace);
        g_gui->setTableCellNumber(row, kRaceColumn, j);
    }
}

void drawTrainerLines(const TrainerView& t) {
    const std::int32_t code = viewCode();
    const bool wide = g_gui->screenClass() == 2;
    const std::int32_t step = wide ? 19 : 17;
    std::int32_t y = 160;
    auto line = [&](std::int32_t labelX, std::int32_t valueX, const char* label, const std::string& value) {
        g_gui->setFont(kLabelFont);
        g_gui->drawText(label, labelX, y, 0);
        g_gui->setFont(kValueFont);
        g_gui->drawText(value.c_str(), valueX, y, 0);
        y += step;
    };
    char buf[200];
    const std::int32_t place = GameFacade::trainerTablePlace(code, t.id);
    line(110, 250, "Ranking:", place > 0 ? std::to_string(place) : "-");
    std::string slr = GameFacade::numberOrDashText(t.perCodeCounters[6 + code]);
    slr += "/";
    slr += GameFacade::numberOrDashText(t.perCodeCounters[4 + code]);
    line(110, 250, "SLR/SLW:", slr);
    const std::int32_t* groups = t.seasonCounters[2] + 4 * code;
    std::snprintf(buf, sizeof buf, "%i/%i/%i", groups[0], groups[1], groups[2]);
    line(110, 250, "Group Wins (1/2/3):", buf);
    if (t.banDays > 0) std::snprintf(buf, sizeof buf, "%i  BANNED FROM RIDING FOR %i MORE DAY(S)", t.seasonFines, t.banDays);
    else std::snprintf(buf, sizeof buf, "%i", t.seasonFines);
    line(110, 250, "Seasons fines:", buf);
    if (t.claimingJockeyId != 0) line(110, 250, "Retainer: ", GameFacade::jockeyName(t.claimingJockeyId));
    else if (t.firstJockeyId != 0) line(110, 250, "Stable Jockey: ", GameFacade::jockeyName(t.firstJockeyId));
    y = 160;
    line(310, 470, "Horses in Training:", std::to_string(t.inTrainingCount));
    line(310, 470, "Horses out to grass:", std::to_string(t.outToGrassCount));
    line(310, 470, "Horses breeding:", std::to_string(t.breedingCount));
}

void drawRunnersToday(const TrainerView& t, std::int32_t panelRight) {
    const std::int32_t runners = countTrainerRunnersToday(t);
    if (runners <= 0) return;
    std::int32_t y = runners >= 6 ? 287 : 302;
    g_gui->setFont(kLabelFont);
    std::int32_t x = 20 + g_gui->drawText("Runners today:", 20, y, 0) + 8;
    std::int32_t lines = 1;
    for (std::int32_t n = 1; n <= runners; ++n) {
        if (trainerRunnerToday(t, n) == 0) break;
        std::string name = g_horseView.name ? g_horseView.name : "";
        name += n == runners ? "." : ",";
        g_gui->setFont(kValueFont);
        const std::int32_t w = g_gui->textWidth(name.c_str());
        if (x + w > panelRight) {
            if (++lines > 2) break;
            x = 20;
            y += 15;
        }
        g_gui->addHoverText(n, x, y, name.c_str(), n, 0, kValueFont, kSmallFont);
        x += w + 6;
    }
}

void drawTrainerPanel(const TrainerView& t) {
    const std::int32_t width = g_gui->screenClass() == 2 ? 724 : g_gameWidth - 300;
    g_gui->drawFramedPanel(2, 10, 145, width, 175, nullptr, 120, true);
    drawTrainerPortrait(t, 15, 152, false, false, 1.0f, false);
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//tables//bmp//%i.png", 279 + t.region);
    g_gui->drawImage(flag, 160, 17, 154, 0, 255, 255, 255, nullptr, false);
    drawSilks(t.silksPattern[0], t.silksColours[0], 15, 250, 0.5f);
    g_gui->setFont(kLabelFont);
    g_gui->drawText(t.name ? t.name : "", 13, 127, 0);
    g_generalSettings.setInt(formcardsettings::kSelectedPersonId, t.id);
    drawTrainerLines(t);
    const bool player = GameFacade::playerOfTrainer(t.id) != 0;
    if ((player && GameFacade::gameMode() == 3) || t.letterCount > 0) {
        const bool unread = t.unreadLetters > 0;
        g_gui->addImageButton(kMailButton, 70, 147, unread ? 5 : 4, false, unread ? 371 : 372);
        if (t.letterCount == 0) g_gui->setButtonState(kMailButton, 2);
    }
    g_gui->addImageButton(kButtonOwnTrainer, 80, 235, 4, false, 34);
    g_gui->setLastButtonValues(8, 0);
    if (player && selectedMeeting() != nullptr) {
        fillCourseView(selectedMeeting()->courseId, 0);
        addFlagButton(g_courseView.region, 0, width - 60, 140, false, stableLocationSet());
        g_gui->setLastButtonValues(7, 7);
    }
    drawRunnersToday(t, width);
}

void drawDebugStats() {
    g_gui->drawFramedPanel(1, 10, 140, g_gameWidth - 20, g_gameHeight - 150, "Game debug stats", 150, true);
    std::int32_t racing = 0, breeding = 0, retired = 0, courses = 0;
    GameFacade::worldCounts(&racing, &breeding, &retired, &courses, 0);
    g_gui->setFont(kLabelFont);
    std::int32_t y = 180;
    auto line = [&](const char* label, const std::string& value) {
        g_gui->drawText(label, 30, y, 0);
        g_gui->drawText(value.c_str(), 330, y, 0);
        y += 20;
    };
    line("Horse records (all):", std::to_string(GameFacade::horseSlotCount()));
    line("Active horses index recs.:", std::to_string(racing));
    line("Breeding horses index recs.:", std::to_string(breeding));
    line("NAT BREAKDOWN (ACT, BREED, YL )", "");
    for (std::int32_t r = 1; r <= GameFacade::regionCount(); ++r) {
        std::int32_t a = 0, b = 0, c = 0, d = 0;
        GameFacade::worldCounts(&a, &b, &c, &d, r);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%i   %i,  %i,  %i", r, a, b, c);
        line("", buf);
    }
}

}  // namespace

bool trainerRunsAtMeeting(const TrainerView& trainer, std::int32_t meeting) {
    const RaceDayMeeting& m = todayRaceDay().meetings[meeting];
    for (std::int32_t r = 1; r <= std::min(m.raceCount, kBlockRaceEntries - 1); ++r)
        for (std::int32_t i = 1; i <= std::min(m.races[r].runners, kBlockRunnerEntries - 1); ++i)
            if (m.races[r].horseId[i] != 0 && GameFacade::horseTrainerId(m.races[r].horseId[i]) == trainer.id) return true;
    return false;
}

std::int32_t trainerRunnerToday(const TrainerView& trainer, std::int32_t n) {
    std::int32_t seen = 0;
    const RaceDayData& day = todayRaceDay();
    for (std::int32_t m = 1; m <= meetingCount(); ++m)
        for (std::int32_t r = 1; r <= std::min(day.meetings[m].raceCount, kBlockRaceEntries - 1); ++r) {
            const RaceDayRace& race = day.meetings[m].races[r];
            for (std::int32_t i = 1; i <= std::min(race.runners, kBlockRunnerEntries - 1); ++i) {
                if (!GameFacade::getHorseView(g_horseView, race.horseId[i]) || g_horseView.trainerId != trainer.id) continue;
                if (++seen == n) return race.horseId[i];
            }
        }
    return 0;
}

std::int32_t countTrainerRunnersToday(const TrainerView& trainer) {
    std::int32_t count = 0;
    const RaceDayData& day = todayRaceDay();
    for (std::int32_t m = 1; m <= meetingCount(); ++m)
        for (std::int32_t r = 1; r <= std::min(day.meetings[m].raceCount, kBlockRaceEntries - 1); ++r) {
            const RaceDayRace& race = day.meetings[m].races[r];
            for (std::int32_t i = 1; i <= std::min(race.runners, kBlockRunnerEntries - 1); ++i)
                if (GameFacade::horseTrainerId(race.horseId[i]) == trainer.id && race.horseId[i] != 0) ++count;
        }
    return count;
}

void drawMeetingTabs() {
    g_meetingPanelTop = 95;
    g_punterShift = 0;
    if (!stablePunterMode()) {
        GameFacade::getStableView(g_stableView, g_trainerView.stableId);
        if (g_gui->screenClass() == 2) drawOwnedHorsesSummary();
        drawStableYardPanel();
        g_meetingPanelTop = g_panelShift + 325;
    } else {
        g_punterShift = kPunterPanelShift;
    }
    if (GameFacade::isWeeklyAuctionDay()) g_gui->drawImage("gfx//icons//auctiontoday.png", 255, g_gameWidth - 28, 5, 0, 255, 255, 255, nullptr, false);
    g_gui->addFramedPanel(kMeetingPanel, 1, 5, g_meetingPanelTop + 46, static_cast<std::int32_t>(g_gameWidth - 7.5),
                          g_gameHeight - g_meetingPanelTop - 54, "", 150, true);
    g_meetingTabsWidth = 0;
    const RaceDayMeeting* shown = selectedMeeting();
    for (std::int32_t m = 1; m <= meetingCount(); ++m) {
        const std::int32_t course = todayRaceDay().meetings[m].courseId;
        fillCourseView(course, shown != nullptr && shown->courseId == course ? g_subCourseId : 0);
        g_meetingTabsWidth += g_gui->addPanelTab(m, GameFacade::courseName(course), 0, true);
    }
    g_gui->selectPanelTab(g_raceDayMeeting, kMeetingPanel);
    if (shown != nullptr) fillCourseView(shown->courseId, g_subCourseId);
}

void drawRacecourseDetails() {
    g_gui->addBullet(10, kBetsBullet, 0, 255, 40, g_panelShift - g_punterShift + 359, 4, false, nullptr, 0, 0, 47, 0, 0, 0, 0, 0);
    g_meetingPanelTop = 325;
    const RaceDayMeeting* m = selectedMeeting();
    if (m == nullptr) {
        g_gui->addTable(2, 2, 1, 1, g_meetingPanelTop - g_punterShift, 978, 180, 15, 12, betcells::rowHeight(), 0, false,
                        0, 0, 255, 0, 0, true, 0);
        g_gui->drawTable(2);
        return;
    }
    fillCourseView(m->courseId, g_subCourseId);
    const std::int32_t races = std::clamp(m->raceCount, 0, 8);
    const std::int32_t rows = races > 0 ? races + 3 : 2;
    const std::int32_t layout = g_gui->screenClass();
    std::int32_t width = 811 + (layout >= 1 ? g_headerOffset / 2 : 0);
    std::int32_t left = 204;
    if (g_meetingTabsWidth >= 180) {
        left = g_meetingTabsWidth + 24;
        width -= g_meetingTabsWidth - 180;
    }
    const std::int32_t top = g_panelShift - g_punterShift + 374;
    const std::int32_t tabsEnd = drawSubCourseTabs(left - 2, top, width + 5);
    g_gui->addTable(kDetailsTable, 4, 1, left, top, width, 70, rows, kDetailsColumns, betcells::rowHeight(), 0, false, 0, 0,
                    255, 0, 0, false, 0);
    // The course line and the description run on over the empty cells to their right; only the
    // race titles are cut to their column. The last columns hold the race's keys unseen.
    const std::int32_t widths[kDetailsColumns] = {250, 16, 16, width - 302, 20, 0, 0, 0};
    for (std::int32_t c = 1; c <= kDetailsColumns; ++c)
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, c == kTitleColumn, false, 0, 0, c == kTitleColumn,
                                 widths[c - 1] > 0, 0, 0, 0);
    // With sub-course tabs the caption stands after them, where the table's own would run into them.
    g_gui->setTableCaption(tabsEnd == 0 ? kDetailsCaption : "", 0, false);
    fillDetailsRows(*m, races);
    g_gui->drawTable(kDetailsTable);
    std::int32_t captionEnd = left + 130;
    if (const DataTable* t = g_gui->findTable(kDetailsTable); t != nullptr && tabsEnd != 0) {
        g_gui->beginOffscreen();
        g_gui->setFont(t->fonts[kTableFontCaption]);
        const std::int32_t x = tabsEnd + 12;
        g_gui->drawTextAt(kDetailsCaption, x, t->headerTop - 20);
        captionEnd = std::max(captionEnd, x + g_gui->textWidth(kDetailsCaption) + 10);
    }
    // Hide and Show take one place, at the right end of the details' header row, clear of the
    // meeting tabs' column.
    const std::int32_t fieldButtonX = left + width - 120;
    if (g_panelShift == 0) {
        const std::int32_t fieldTop = g_gui->tableBottom(kDetailsTable) + kFieldGap + 20;
        drawMeetingField(fieldTop, kFieldReserve, nullptr, kFieldColumns, kFieldLeft, false);
        g_gui->addTextButton(kHideFieldButton, fieldButtonX, top - 24, 110, "Hide field");
    } else {
        g_gui->addTextButton(kShowFieldButton, fieldButtonX, top - 24, 110, "Show field");
    }
    if (g_courseView.region != GameFacade::homeRegion()) {
        char file[64];
        std::snprintf(file, sizeof file, "gfx//icons//n%i.png", g_courseView.region);
        g_gui->drawImage(file, 100, captionEnd, top - 17, 0, 255, 255, 255, nullptr, false);
    }
    refreshPlayerViews();
}

void buildStableMenu() {
    if (codeLock() != 0) setViewCode(codeLock() - 1);
    if (viewCode() == 1 && !GameFacade::hasJumpsRacing()) setViewCode(0);
    if (viewCode() == 0 && !GameFacade::hasFlatRacing()) setViewCode(1);
    refreshPlayerViews();
    drawStableMenuTitle();
    if (g_debugStats != 0) {
        drawDebugStats();
        return;
    }
    addCodeToggle(0, 0, false);
    if (bothCodes()) {
        g_gui->addBullet(51, kLockBullet, 0, 255, g_gameWidth - 190, 36, 4, false,
                         GameFacade::gameMode() == 3 ? "Lock" : "Lock context", 1, 0, 310, 0, 0, 0, 0, 0);
        g_gui->setBulletSelected(kLockBullet, codeLock() != 0);
    }
    if (!stablePunterMode() && bothCodes()) {
        g_gui->addListBox(4, kFilterList, 0, 255, 130, 34, 1, "Horse Filter", 0, 307, 0, 0, false);
        g_gui->addListBoxItem(kFilterAll, "Display all", 0);
        g_gui->addListBoxItem(kFilterRecentFlat, "Recent FLAT form", 0);
        g_gui->addListBoxItem(kFilterRecentJumps, "Recent JUMPS form", 0);
        g_gui->selectListBoxItem(kFilterList, horseFilter());
    }
    g_panelShift = fieldHidden() ? g_gameHeight - 466 : 0;
    addHelpButton();
    if (g_gui->tickerShown) g_gui->addImageButton(kNewsAlertButton, g_gameWidth - 70, 0, 4, false, 328);
    g_generalSettings.setByte(daysettings::kNoAuctions, 0);
    ScreenState& back = g_screenState;
    if (back.selection[0] != 0) {
        g_raceDayMeeting = back.selection[0];
        if (g_raceDayMeeting < 0 || g_raceDayMeeting > meetingCount()) {
            back.selection[0] = 0;
            g_raceDayMeeting = 1;
        }
    } else if (g_raceDayMeeting == 0) {
        g_raceDayMeeting = 1;
    }
    g_generalSettings.setByte(stablesettings::kRaceCardVisited, 0);
    drawStableTabs();
    drawMeetingTabs();
    drawRacecourseDetails();
    refreshPlayerViews();
    drawTrainerPanel(g_trainerView);
}

void stableMenuScreenSetup() {
    g_stableMenuWasSkipping = g_skipState;
    if (g_skipState != kSkipNone) {
        skipStepCheck();
    } else if (g_screenId == kScreenStableMenu) {
        buildStableMenu();
    }
    if (g_stableMenuWasSkipping != kSkipNone && g_skipState == kSkipNone) setScreen(g_screenId);
}
