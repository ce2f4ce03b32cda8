// The newspaper page. Clicking a headline redraws the item panel in place so that the list
// keeps its scroll position.
#include "screens/info/news_screen.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/horse_pictures.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "screens/raceday/bet_table_cells.h"

// Shows a list of news headlines beside a panel with the chosen item, and offers links from that
// item to its subject's page or to the bet slip. g_newsSelected ties the parts together: it is the
// item's 1-based number, equal to its list row, with 0 for no choice. Setup draws both parts,
// while a headline click only changes the number and redraws the panel. Drawing the panel also
// decides which link bullets are checked, and the handler follows a link only if its bullet is
// checked.
std::int32_t g_newsSelected = 0;
std::uint8_t g_newsKind = 0;
// Added to the list's width and to the horizontal position of the panel and bullets, so the three
// move together; newsScreenSetup sets it before anything uses it.
std::int32_t g_newsLayoutShift = 0;

namespace {

constexpr std::int32_t kListTable = 1, kPanelTable = 2;
constexpr std::int32_t kSubjectBullet = 1, kRaceBullet = 2;
constexpr std::int32_t kBulletPictures = 11;
constexpr std::int32_t kHeadlineColumn = 3;
constexpr std::int32_t kDateFont = 72, kTextFont = 73;
constexpr std::int32_t kWiderShift = 130;
constexpr float kPortraitScale = 0.5f;

// Positions are laid out for a height of 768; at 1080 this gives 312, which moves the links down
// by that amount.
std::int32_t extraHeight() { return g_gameHeight - 768; }
bool smallLayout() { return g_gameWidth <= 1024; }

const char* subjectCaption(NewsSubject s) {
    switch (s) {
    case NewsSubject::horse: return guiTextOr(560, "Horse:");
    case NewsSubject::owner: return "Owner:";
    case NewsSubject::trainer: return guiTextOr(561, "Trainer:");
    case NewsSubject::jockey: return guiTextOr(563, "Jockey:");
    case NewsSubject::none: break;
    }
    return "";
}

const char* subjectName(NewsSubject s, std::int32_t id) {
    switch (s) {
    case NewsSubject::horse: return GameFacade::horseName(static_cast<std::uint32_t>(id));
    case NewsSubject::owner: return GameFacade::ownerName(id);
    case NewsSubject::trainer: return GameFacade::trainerName(id);
    case NewsSubject::jockey: return GameFacade::jockeyName(id);
    case NewsSubject::none: break;
    }
    return "";
}

// The list's date without the year: every item is of the current year.
std::string dayAndMonth(std::int32_t day) {
    const char* full = GameFacade::dateText(day, GameFacade::currentYear(), 0);
    std::string text = full ? full : "";
    // Cuts the text at its last space only if a digit follows: "12 March 2020" becomes "12 March",
    // while a text ending in a word stays whole. The cast is needed because std::isdigit is
    // undefined for negative char values.
    const std::size_t last = text.find_last_of(' ');
    if (last != std::string::npos && last + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[last + 1])))
        text.resize(last);
    return text;
}

std::int32_t listHeight() {
    if (smallLayout()) return 570;
    // A wide layout gives 855 at a height of 1080, 555 at 900 and 525 at 768; the small layout is
    // fixed at 570.
    const std::int32_t base = g_gameHeight >= 1080 ? 825 : 525;
    return base + (g_gameHeight > 768 ? 30 : 0);
}

void drawNewsList() {
    const std::int32_t count = GameFacade::newsItemCount();
    g_gui->addTable(kListTable, 2, 1, 10, 160, 415 + g_newsLayoutShift, listHeight(), count, 3, betcells::rowHeight(),
                    0, false, 0, 0, 255, 0, 0, true, 0);
    // The date takes the empty spacer column's width too, so that a day and month fit.
    g_gui->defineTableColumn(1, 81, 0xFFFFFFFF, false, true, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(2, 0, 0xFFFFFFFF, false, false, 0, 0, true, false, 0, 0, 0);
    g_gui->defineTableColumn(3, 320, 0xFFFFFFFF, true, true, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(guiTextOr(180, "The racing news"), 0, false);
    g_gui->setTableCellText(0, 1, guiTextOr(181, "Date"), kListTable);
    g_gui->setTableCellText(0, 2, "", kListTable);
    g_gui->setTableCellText(0, 3, "", kListTable);
    const std::int32_t today = GameFacade::currentDay();
    for (std::int32_t n = 1; n <= count; ++n) {
        int day = 0;
        const char* headline = GameFacade::getNewsHeadline(n, &day, false);
        // Items of the current day show a word in place of a date.
        const std::string date = day == today ? guiTextOr(558, "Today") : dayAndMonth(day);
        g_gui->setTableCellText(n, 1, date.c_str(), kListTable);
        g_gui->setTableCellText(n, kHeadlineColumn, headline ? headline : "", kListTable);
    }
    g_gui->drawTable(kListTable);
    // The list opens at its highest numbered items. Running this function again would move the
    // reader back there, so a headline click must not call it.
    g_gui->scrollTableToEnd(kListTable);
}

// A horse item's portrait; true when one was drawn.
bool drawNewsHorsePortrait(std::uint8_t kind, std::int32_t subject, std::int32_t x, std::int32_t y) {
    // The kind is checked before the lookup because the subject number may belong to an owner,
    // trainer or jockey, and would otherwise be taken for a horse.
    if (newsSubjectOf(kind) != NewsSubject::horse || !GameFacade::gameRunning()) return false;
    HorseView horse{};
    if (!GameFacade::getHorseView(horse, subject)) return false;
    drawHorsePortraitSmall(horse, x, y, 255, kPortraitScale, HorsePortraitMarks{});
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx//portraits//horses//frame_light.png", 255, x - 1, y, 0, 255, 255, 255, nullptr, false);
    return true;
}

void drawNewsLinks(std::uint8_t kind, std::int32_t subject, std::int32_t x, std::int32_t y) {
    // Both bullets are cleared first, since the previous item may have left them checked and the
    // handler would then accept a link this item lacks.
    g_gui->setBulletChecked(kSubjectBullet, false);
    g_gui->setBulletChecked(kRaceBullet, false);
    g_gui->beginOffscreen();
    g_gui->setFont(kDateFont);
    // An item whose subject is not filled in names nobody: no link.
    const NewsSubject s = subject != 0 ? newsSubjectOf(kind) : NewsSubject::none;
    if (s != NewsSubject::none) {
        const std::string line = std::string(subjectCaption(s)) + " " + subjectName(s, subject);
        g_gui->drawTextAt(line.c_str(), x + 25, y);
        g_gui->setBulletChecked(kSubjectBullet, true);
    }
    // The race link needs a race kind and a race day not yet past: on day 100 an item for day 99
    // gets no link, one for day 100 does. Value 1 is the same day that the handler passes to the
    // bet slip.
    if (isRaceNewsKind(kind) && GameFacade::newsItemValue(g_newsSelected, 1, false) >= GameFacade::currentDay()) {
        const char* text = kind == 16 ? guiTextOr(564, "Bet on the race previewed") : guiTextOr(565, "Bet on this race");
        g_gui->drawTextAt(text, x + 25, y + 20);
        g_gui->setBulletChecked(kRaceBullet, true);
    }
}

void drawNewsItemPanel() {
    if (g_newsSelected == 0) return;
    const std::int32_t a = g_newsLayoutShift;
    g_gui->addTable(kPanelTable, 2, 1, a + 438, 120, 579, 620, 0, 1, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    false, 0);
    g_gui->defineTableColumn(1, 579, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->drawTable(kPanelTable);
    g_gui->beginOffscreen();
    // The background goes on before the date, portrait and texts, as it would cover them if drawn
    // later.
    g_gui->drawImage("gfx//misc//news_back.png", 255, a + 438, 100, 0, 255, 255, 255, nullptr, false);
    int day = 0, subject = 0;
    unsigned char kind = 0;
    const char* headline = GameFacade::getNewsHeadline(g_newsSelected, &day, false);
    // This call fills in subject and kind, which the portrait and the links below depend on.
    const char* body = GameFacade::getNewsItem(g_newsSelected, &subject, &kind, false);
    g_newsKind = kind;
    g_gui->beginOffscreen();
    g_gui->setFont(kDateFont);
    if (const char* date = GameFacade::dateText(day, GameFacade::currentYear(), 0)) g_gui->drawTextAt(date, a + 439, 101);
    const bool portrait = drawNewsHorsePortrait(kind, subject, a + 877, 190);
    g_gui->beginOffscreen();
    g_gui->setFont(kTextFont);
    // The headline box ends where the portrait begins, which is why the portrait is drawn first:
    // the box is 429 wide beside a portrait and 559 without one.
    g_gui->drawTextBox(headline ? headline : "", a + 448, 190, portrait ? a + 877 : a + 1007, 300);
    g_gui->drawTextBox(body ? body : "", a + 448, 370, a + 1007, 820);
    drawNewsLinks(kind, subject, a + 458, 723 + extraHeight());
}

}  // namespace

// Decides which kind of id an item's subject number is, and so which name, caption, portrait and
// page belong to it. A kind not listed, such as 16, has no subject, so it gets no subject link. A
// new kind with a subject must be added here.
NewsSubject newsSubjectOf(std::uint8_t kind) {
    switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 10: case 11: case 14: case 15: case 17: case 18:
        return NewsSubject::horse;
    case 6: return NewsSubject::owner;
    case 9: case 12: case 13: case 19: case 20: return NewsSubject::trainer;
    case 8: return NewsSubject::jockey;
    default: return NewsSubject::none;
    }
}

// Kinds 0 to 2 also have a horse as subject, so such an item can show both links at once; kind 16
// can show only the race link.
bool isRaceNewsKind(std::uint8_t kind) { return kind <= 2 || kind == 16; }

void resetNewsView() { g_newsSelected = 0; }

// The order matters: the layout shift must be set before the bullets, list and panel are placed,
// and the bullets must exist before the panel sets their checks. The selection is tested against
// the item count before the panel reads that item.
void newsScreenSetup() {
    if (!g_gui) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle(nullptr, "News");
    g_newsLayoutShift = smallLayout() ? 0 : kWiderShift;
    addBackButtons(0);
    // The bullets carry only spaces as their caption, because drawNewsLinks draws the visible link
    // text over the same place.
    const std::string strip(65, ' ');
    for (std::int32_t id : {kSubjectBullet, kRaceBullet}) {
        const std::int32_t y = (id == kSubjectBullet ? 727 : 747) + extraHeight();
        g_gui->addBullet(kBulletPictures, id, 0, 255, g_newsLayoutShift + 458, y, 4, false, strip.c_str(), 0, 0, 0, 0, 0,
                         0, 0, 0);
        g_gui->setBulletChecked(id, false);
    }
    // An item may have gone since it was chosen (a new game, a loaded one).
    if (g_newsSelected > GameFacade::newsItemCount()) g_newsSelected = 0;
    drawNewsList();
    drawNewsItemPanel();
    g_renderTarget.endIfActive();
}

ScreenId newsScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Row 0 holds the column headings, so only rows from 1 on choose an item.
    if (in.table == kListTable && in.column == kHeadlineColumn && in.row >= 1) {
        g_gui->beginOffscreen();
        g_newsSelected = in.row;
        drawNewsItemPanel();
        g_renderTarget.endIfActive();
        // Stays on the screen even though the item changed, because a new setup would redraw the
        // list and scroll it to its end.
        return kResultStay;
    }
    if (in.table != 0 || g_newsSelected == 0) return kResultStay;
    int subject = 0;
    unsigned char kind = 0;
    // Subject and kind are read again from the selected item; if it gives no text, no link is
    // followed.
    if (!GameFacade::getNewsItem(g_newsSelected, &subject, &kind, false)) return kResultStay;
    const std::int32_t clicked = in.bullet != 0 ? in.bullet : in.bulletAgain;
    // The check mark shows that drawNewsLinks really offered this link for the item on show; a
    // click on the empty bullet place does nothing.
    if (clicked == kSubjectBullet && subject != 0 && g_gui->isBulletChecked(kSubjectBullet)) {
        g_handOver.id = subject;
        switch (newsSubjectOf(kind)) {
        case NewsSubject::horse: return kScreenHorseData;
        case NewsSubject::owner: return kScreenOwnerData;
        case NewsSubject::trainer: return kScreenTrainerData;
        case NewsSubject::jockey: return kScreenJockeyData;
        // Takes back the id stored above, so that no number without a page is left in the
        // hand-over.
        case NewsSubject::none: g_handOver.id = 0; break;
        }
    }
    if (clicked == kRaceBullet && isRaceNewsKind(kind) && g_gui->isBulletChecked(kRaceBullet)) {
        // Values 1, 2 and 3 of the item are the day, meeting and race; all three globals are set
        // before the bet slip is opened.
        g_betDay = GameFacade::newsItemValue(g_newsSelected, 1, false);
        g_betMeeting = GameFacade::newsItemValue(g_newsSelected, 2, false);
        g_betRace = GameFacade::newsItemValue(g_newsSelected, 3, false);
        return kScreenBetSlip;
    }
    return kResultStay;
}
