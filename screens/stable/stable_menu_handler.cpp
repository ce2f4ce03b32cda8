// The stable menu's handler: the filter, code lock and field folding, the meeting and
// sub-course tabs, and the clicks in the owned horses, field and racecourse tables that open
// the horse, person, form card, route and race history screens.
#include <algorithm>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_notes.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/meeting_field.h"
#include "screens/stable/owned_horses.h"
#include "screens/stable/stable_menu_screen.h"
#include "screens/stable/stable_menu_state.h"
#include "screens/stable/stable_tabs.h"
#include "screens/stable/world_map_screen.h"

using namespace stablemenu;

namespace {

// Turns one frame of input on the stable menu into another screen, a rebuild or a stay.
// stableMenuScreenHandle tests the sources in a fixed order and the first to give a result ends
// the frame; a table click that gives none falls through to the later tests and at last to
// commonTail. The click helpers pass on what the next screen needs through shared state: ids in
// g_handOver, the selected person in the general settings, the view code, and the meeting in
// selection[0]. g_courseView is shared too, so the tab and field helpers load the meeting's course
// first.
constexpr std::int32_t kDebugKey = 28, kSaveKey = 43;
constexpr std::int32_t kFirstSeasonNotice = 74;
constexpr std::int32_t kPlayerHorseRunsSoonSkip = 10;

const RaceDayMeeting* selectedMeeting() {
    const RaceDayData& day = todayRaceDay();
    // Meetings count from 1. The upper bound is the smaller of the day's count and the block's
    // last slot, so a tab number left from a fuller day gives null.
    if (g_raceDayMeeting < 1 || g_raceDayMeeting > std::min(day.meetingCount, kBlockMeetingEntries - 1)) return nullptr;
    return &day.meetings[g_raceDayMeeting];
}

// Kind 0 gives 0 and the rest give 1. The answer is for whatever course g_courseView holds, so the
// right one has to be loaded before.
std::int32_t courseCode() { return g_courseView.courseKind == 0 ? 0 : 1; }

// Clicks that lead to a horse or a form card store 0, so that a person chosen earlier is not
// carried along.
void selectPerson(std::int32_t id) { g_generalSettings.setInt(formcardsettings::kSelectedPersonId, id); }

void fillMeetingCourse() {
    // Without a selected meeting g_courseView keeps the course it had.
    if (const RaceDayMeeting* m = selectedMeeting()) GameFacade::getCourseView(g_courseView, m->courseId, 0, 0);
}

// The route from the player's yard to the horse's first entry; false without an entry.
bool prepareRouteToEntry(const HorseView& h) {
    if (h.entryCount <= 0) return false;
    const std::int32_t days = GameFacade::daysUntil(h.entryDay[0]);
    static RaceDayData programmeDay;
    if (!GameFacade::getProgrammeDay(days, &programmeDay)) return false;
    const std::int32_t meeting = std::clamp(h.entryMeeting[0], 1, kBlockMeetingEntries - 1);
    const std::int32_t course = programmeDay.meetings[meeting].courseId;
    // This puts the entry's course in place of the meeting's in g_courseView. The returns that
    // give false come before the map settings below are touched.
    if (!GameFacade::getCourseView(g_courseView, course, 0, 0)) return false;
    g_rankRegion = g_courseView.region;
    resetWorldMapView();
    prepareWorldMapRoute();
    g_routeTrainer = GameFacade::playerTrainerId(currentPlayer());
    g_routeCourse = GameFacade::qualifiedId(g_courseView.region, g_courseView.indexInRegion);
    g_mapShowCourses = 0;
    g_mapShowPlayerStables = 1;
    g_mapLabels = 1;
    return true;
}

ScreenId ownedHorseClick(const FrameInput& in) {
    setCodeFilter();
    g_screenState.selection[0] = g_raceDayMeeting;
    // The filter can hide horses, so a row is not a yard place: if only places 2 and 5 pass, row 2
    // stands for place 5. A 0 here or from the yard means that no horse is behind the row.
    const std::int32_t place = ownedHorseYardPlace(in.row);
    const std::int32_t horse = place != 0 ? GameFacade::yardHorseRef(g_trainerView.id, place) : 0;
    if (horse == 0 || !GameFacade::getHorseView(g_horseView, horse)) return kResultStay;
    switch (in.column) {
    case 1:
        requestFormCard(g_horseView.name, -1);
        selectPerson(0);
        return kScreenFormCard;
    case 3:
        g_handOver.id = horse;
        selectPerson(0);
        return kScreenHorseData;
    case 8:
        return prepareRouteToEntry(g_horseView) ? kScreenWorldMap : kResultStay;
    case 11:
        GameFacade::cycleTrainingType(horse);
        return kResultRebuild;
    case 12:
        // Steps from 1 to 2, from 2 to 3 and from 3 back to 1.
        GameFacade::setTrainingEmphasis(horse, GameFacade::trainingEmphasis(horse) % 3 + 1);
        return kResultRebuild;
    case 14:
        if (g_horseView.ownerId == 0) return kResultStay;
        selectPerson(g_horseView.ownerId);
        g_handOver.id = g_horseView.ownerId;
        return kScreenOwnerData;
    case 16:
        g_handOver.id = horse;
        g_handOver.row = place;
        return kScreenDeclarations;
    default:
        return kResultStay;
    }
}

ScreenId fieldClick(const FrameInput& in) {
    const std::int32_t horse = fieldRowHorse(in.row);
    if (horse == 0) return kResultStay;
    // From here on state changes whichever column was clicked, even one that opens nothing.
    g_screenState.selection[0] = g_raceDayMeeting;
    g_generalSettings.setByte(stablesettings::kRaceCardVisited, 0);
    // The cases below call courseCode, which reads g_courseView, so the meeting's course goes in
    // before the switch.
    fillMeetingCourse();
    switch (in.column) {
    case kFieldFormColumn:
        if (!GameFacade::getHorseView(g_horseView, horse)) return kResultStay;
        // Unlike the owned horses table, which sets the code filter on its clicks, the field opens
        // the form card with the filter cleared.
        clearCodeFilter();
        requestFormCard(g_horseView.name, -1);
        selectPerson(0);
        return kScreenFormCard;
    case kFieldHorseColumn:
        g_handOver.id = horse;
        setViewCode(courseCode());
        selectPerson(0);
        return kScreenHorseData;
    case kFieldTrainerColumn: {
        const std::int32_t trainer = GameFacade::horseTrainerId(horse);
        g_handOver.id = trainer;
        selectPerson(trainer);
        setViewCode(courseCode());
        return kScreenTrainerData;
    }
    case kFieldJockeyColumn: {
        const std::int32_t jockey = fieldRowJockey(in.row);
        if (jockey == 0) return kResultStay;
        g_handOver.id = jockey;
        selectPerson(jockey);
        setViewCode(courseCode());
        return kScreenJockeyData;
    }
    default:
        return kResultStay;
    }
}

ScreenId detailsClick(const FrameInput& in) {
    if (in.column != kTitleColumn) return kResultStay;
    // The row's own cells carry the feature and race numbers; 0 marks a race without a feature,
    // which has no history to open.
    const std::int32_t feature = static_cast<std::int32_t>(g_gui->tableCellNumber(kDetailsTable, in.row, kFeatureColumn));
    if (feature == 0) return kResultStay;
    if (GameFacade::seasonYear() < 2) {
        g_gui->showMessage(guiTextOr(kFirstSeasonNotice, "The race history is kept from the second season on."), 3, 0, 0);
        return kResultStay;
    }
    g_handOver.id = feature;
    g_handOver.value = static_cast<std::int32_t>(g_gui->tableCellNumber(kDetailsTable, in.row, kRaceColumn));
    return kScreenFeatureRaceHistory;
}

ScreenId meetingTab(std::int32_t value) {
    // Set first, because fillMeetingCourse finds the course through it.
    g_raceDayMeeting = value;
    g_panelShift = 0;
    fillMeetingCourse();
    // The old sub-course tab belonged to the previous meeting's course, so the new meeting starts
    // on its first.
    g_subCourseTab = 1;
    // Kinds 0 and 1 are kept and any other becomes 2, so a course of kind 4 asks for family 2.
    const std::int32_t family = g_courseView.courseKind == 0 || g_courseView.courseKind == 1 ? g_courseView.courseKind : 2;
    g_subCourseId = GameFacade::subCourseType(g_courseView.id, family, 1);
    g_screenState.selection[0] = value;
    if (fieldHidden()) setFieldHidden(false);
    return kScreenStableMenu;
}

ScreenId subCourseTab(std::int32_t value) {
    // A click on an owned horse's entry may have left another course in g_courseView, and the
    // sub-course must come from the meeting's own.
    fillMeetingCourse();
    const std::int32_t family = g_courseView.courseKind == 0 || g_courseView.courseKind == 1 ? g_courseView.courseKind : 2;
    g_subCourseTab = value;
    g_subCourseId = GameFacade::subCourseType(g_courseView.id, family, g_subCourseTab);
    return kScreenStableMenu;
}

// The end of every frame that stays: notes over the tables, the sort key, the two bullets.
ScreenId commonTail(const FrameInput& in) {
    if (saveNoteField()) drawMeetingTabs();
    // This tooltip goes before the notes: while it shows, the note fields are not updated and the
    // tooltip is not cleared. A click on it leaves at once, so the sort key and bullets are not
    // stored in that frame.
    if (achievementsTooltip(g_trainerView.id, static_cast<std::int32_t>(g_gui->mouseX()), static_cast<std::int32_t>(g_gui->mouseY()))) {
        if (g_gui->mouseClicked()) return kScreenAchievements;
    } else if (in.hoverTable == kOwnedHorsesTable) {
        updateNoteField(kOwnedHorsesTable, 3, 3, 0);
    } else if (in.hoverTable == kMeetingFieldTable) {
        updateNoteField(kMeetingFieldTable, kFieldHorseColumn, kFieldHorseColumn, 0);
    } else {
        g_gui->setTooltip(nullptr);
    }
    if (g_gui->hasTable(kOwnedHorsesTable)) setOwnedSortKey(g_gui->tableSortKey(kOwnedHorsesTable));
    if (g_gui->hasBullet(kTipsBullet) && g_gui->bulletState(kTipsBullet) > 3)
        g_appSettings.tutorialTips = g_gui->isBulletSelected(kTipsBullet) ? 1 : 0;
    if (g_gui->hasBullet(kSpokenBullet)) g_appSettings.spokenMessages = g_gui->isBulletSelected(kSpokenBullet) ? 1 : 0;
    return kResultStay;
}

}  // namespace

ScreenId stableMenuScreenHandle() {
    const FrameInput& in = g_frameInput;
    // Both positions are noted ahead of the returns below, so they are up to date whichever way
    // the frame ends.
    if (g_gui->hasTable(kOwnedHorsesTable)) g_rememberedTableRows[0] = g_gui->tableFirstVisibleRow(kOwnedHorsesTable);
    if (g_gui->hasTable(kMeetingFieldTable)) g_rememberedTableRows[1] = g_gui->tableFirstVisibleRow(kMeetingFieldTable);
    if (in.listBox == kFilterList) {
        const std::int32_t chosen = g_gui->listBoxSelection(kFilterList);
        // A selection equal to the filter in force is ignored, as the menu would otherwise be
        // opened again without a change; so is one outside the known filters.
        if (chosen != horseFilter() && chosen >= kFilterAll && chosen <= kFilterRecentJumps) {
            setHorseFilter(chosen);
            return kScreenStableMenu;
        }
    }
    if (in.key == kDebugKey) {
        g_debugStats = g_debugStats != 0 ? 0 : 1;
        return kResultRebuild;
    }
    // In the frame of the save key the skip does not move on, and the tests below still run.
    if (in.key != kSaveKey && g_skipState != kSkipNone) {
        bool noEntries = false;
        // The menu holds the skip only when playerHorseRunsSoon returns true and the state is not
        // 10; in state 10 the day goes on even then.
        if (!(playerHorseRunsSoon(true, noEntries) && g_skipState != kPlayerHorseRunsSoonSkip)) return kScreenAfterDay;
    }
    if (in.button == kMailButton) {
        selectPerson(g_horseView.ownerId);
        return kScreenMessages;
    }
    if (in.button == kHideFieldButton) {
        setFieldHidden(true);
        return kScreenStableMenu;
    }
    if (in.button == kNewsAlertButton) {
        const bool on = g_generalSettings.getByte(stablesettings::kSpeechAlertsOn) == 0;
        g_generalSettings.setByte(stablesettings::kSpeechAlertsOn, on ? 1 : 0);
        return kScreenStableMenu;
    }
    if (in.button == kShowFieldButton) {
        setFieldHidden(false);
        return kScreenStableMenu;
    }
    // The lock is stored as the view code plus 1, which leaves 0 free for unlocked: code 0 is kept
    // as 1 and code 1 as 2. No return follows, so the rest of the frame still runs.
    if (in.bullet == kLockBullet || in.bulletAgain == kLockBullet)
        setCodeLock(g_gui->isBulletSelected(kLockBullet) ? static_cast<std::uint8_t>(viewCode() + 1) : 0);
    // The bets screen needs a meeting; without one the click falls through to the later tests.
    if (in.bullet == kBetsBullet && selectedMeeting() != nullptr) {
        g_screenState.selection[0] = g_raceDayMeeting;
        g_gui->setTableScrollRow(kMeetingFieldTable, 0);
        fillMeetingCourse();
        return kScreenMultipleBets;
    }
    if (in.button == kUpgradesButton) return kScreenStableUpgrades;
    if (in.panelTab == kMeetingPanel) return meetingTab(in.panelTabValue);
    if (in.panelTab == kSubCoursePanel) return subCourseTab(in.panelTabValue);
    if (in.table == kOwnedHorsesTable) {
        const ScreenId next = ownedHorseClick(in);
        // A column that opens nothing does not end the frame, so commonTail still gets to store
        // the sort key and the bullets.
        if (next != kResultStay) return next;
    }
    if (in.link != 0) {
        const std::int32_t horse = trainerRunnerToday(g_trainerView, in.link);
        // With no runner behind the link the tests simply go on.
        if (horse != 0) {
            g_handOver.id = horse;
            setViewCode(courseCode());
            selectPerson(0);
            return kScreenHorseData;
        }
    }
    if (in.table == kMeetingFieldTable) {
        const ScreenId next = fieldClick(in);
        if (next != kResultStay) return next;
    }
    if (in.table == kDetailsTable) {
        const ScreenId next = detailsClick(in);
        if (next != kResultStay) return next;
    }
    return commonTail(in);
}
