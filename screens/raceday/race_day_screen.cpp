// The race-day hub: its build pass draws the newspaper card; its handler takes the bet images,
// the runners' form, the form lines, the page controls and Back, which starts the race.
#include "screens/raceday/race_day_screen.h"

#include <algorithm>
#include <cstring>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/retro_shared.h"

namespace {

// Shows the newspaper card of a race and turns the pointer, keys and buttons into page turns, bets
// and form cards. The build pass stores the current meeting and race in the settings, decides
// whether the card is for that race or another of the day, and draws it. The handler relies on
// what that pass left in shared state: the page, the rows in each column, the place of the first
// bet image and whether bets are taken. The build therefore has to run before the handler, and a
// page turn asks for a new build instead of redrawing by itself.
constexpr std::int32_t kKeyLeft = 0;
constexpr std::int32_t kKeyRight = 3;
constexpr std::int32_t kPageSound = 1;
constexpr std::int32_t kCardX = 10;
constexpr std::int32_t kHeaderY = 10;
constexpr std::int32_t kCardY = 65;

std::int32_t currentMeeting() { return g_generalSettings.getInt(racedaysettings::kCurrentMeeting); }
std::int32_t currentRace() { return g_generalSettings.getInt(racedaysettings::kCurrentRace); }

// The race of the card shown: the current race, or the other race of the day the shop opened.
const RaceDayRace* currentRaceLine() {
    // Follows the choice made by buildRaceDayScreen: once the card takes no bets, the runners
    // belong to the race shown and not to the current one. The indices are checked before they are
    // used, and null is returned when they don't fit the day.
    const bool other = !g_cardTakesBets && g_cardShownMeeting != 0;
    const std::int32_t m = other ? g_cardShownMeeting : currentMeeting(), r = other ? g_cardShownRace : currentRace();
    const RaceDayData& day = dayView();
    if (m < 1 || m >= kBlockMeetingEntries || m > day.meetingCount || r < 1 || r >= kBlockRaceEntries) return nullptr;
    return &day.meetings[m].races[r];
}

// Returns 0 when there is no race or no such runner, so callers can pass on a runner number
// without checking it first.
std::int32_t horseOfRunner(std::int32_t runner) {
    const RaceDayRace* race = currentRaceLine();
    if (!race || runner < 1 || runner > race->runners || runner >= kBlockRunnerEntries) return 0;
    return race->horseId[runner];
}

constexpr const char* kBetHint = "gfx/tut/bethint.png";

TipPlace tipBox(const char* file, std::int32_t x, std::int32_t y) {
    // A picture that can't be found counts as a box of no size; the place itself is kept.
    const Sprite* picture = g_gui->pictures().find(file);
    return {x, y, picture ? picture->width() : 0, picture ? picture->height() : 0};
}

// A tip picture lies whole on the screen: moved in from any edge it would cross.
void tutorialImage(const char* file, std::int32_t x, std::int32_t y) {
    const TipPlace box = tipBox(file, x, y);
    // The inner max keeps the upper limit from falling below 0 when the picture is larger than the
    // screen, since clamp needs ordered limits. Such a picture starts at the left or top edge.
    x = std::clamp(x, 0, std::max(0, g_gameWidth - box.width));
    y = std::clamp(y, 0, std::max(0, g_gameHeight - box.height));
    g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false);
}

// Whether the box covers a runner row of the page shown.
bool coversRunner(const TipPlace& box) {
    for (std::size_t c = 0; c < g_cardColumnRows.size(); ++c) {
        // Each page moves the columns one pitch to the left: on page 1 the first column stands at
        // kCardX, on page 2 the second one does. The first column's rows start at a different
        // height from those of the later columns.
        const std::int32_t x = kCardX + kCardColumnPitch * (static_cast<std::int32_t>(c) + 1 - g_cardPage);
        const std::int32_t top = c == 0 ? kCardFirstRowY : kCardLaterColumnY;
        if (g_cardColumnRows[c] > 0 && box.overlaps(x, top, kCardRowWidth, kCardRowHeight * g_cardColumnRows[c])) return true;
    }
    return false;
}

// Moves the card page by the step; a step past either end lands on it without a sound.
ScreenId turnPage(std::int32_t direction) {
    // From page 2 of 3 with a step of 2, a turn forward aims at 4, lands on 3 and stays silent.
    g_cardPage += direction * g_cardPageStep;
    if (g_cardPage < 1) g_cardPage = 1;
    else if (g_cardPage > g_cardPageCount) g_cardPage = g_cardPageCount;
    else g_gui->playSound(kPageSound);
    return kResultRebuild;
}

// A click on a runner that has form of the card's code opens its form cards.
ScreenId openRunnerForm(std::int32_t runner) {
    HorseView horse{};
    if (!GameFacade::gameRunning() || !GameFacade::getHorseView(horse, horseOfRunner(runner))) return kResultStay;
    const std::int32_t code = g_cardFigureIndex;
    const char* figures = code == 0 ? horse.flatForm : horse.jumpsForm;
    if (figures[0] == '\0') return kResultStay;
    clearCodeFilter();
    requestFormCard(horse.name, -1);
    // Set after the filter is cleared, so that the form cards open on the code of this card.
    g_codeToggle = code;
    return kScreenFormCard;
}

}  // namespace

void raceDayScreenSetup() { buildRaceDayScreen(); }

void buildRaceDayScreen() {
    std::int32_t meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    // Stored before anything else, since currentMeeting and currentRace read these settings
    // whenever the handler needs the race.
    g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting);
    g_generalSettings.setInt(racedaysettings::kCurrentRace, race);
    const RaceDayData& day = dayView();
    const std::int32_t sm = g_cardShownMeeting, sr = g_cardShownRace;
    // Another race of the day is read, not bet on: the slip is written for the current race.
    const bool other = sm >= 1 && sm < kBlockMeetingEntries && sm <= day.meetingCount && sr >= 1 &&
                       sr <= day.meetings[sm].raceCount && sr < kBlockRaceEntries && (sm != meeting || sr != race);
    if (other) {
        meeting = sm;
        race = sr;
    }
    g_cardTakesBets = !other;
    addBackButtons(0);
    drawRaceCardHeader(day, meeting, race, kCardX, kHeaderY);
    drawNewspaperCard(day, meeting, race, kCardX, kCardY);
}

// Finds the runner under the pointer and, if asked, draws a band over the row. The hit is filled
// in just before a successful return, so a runner of 0 tells the caller that nothing was hit.
CardRowHit hitTestCardRow(float mouseX, float mouseY, bool drawBand) {
    CardRowHit hit;
    // The shift of the card for the page: 0 on page 1, one pitch to the left on page 2. The column
    // edges below are all measured from it.
    const std::int32_t c = kCardColumnPitch - kCardColumnPitch * g_cardPage;
    const std::int32_t mx = static_cast<std::int32_t>(mouseX), my = static_cast<std::int32_t>(mouseY);
    std::int32_t runner = 0, bandX = 0, bandY = 0;
    // Only the columns drawn, those wholly on the screen, answer the pointer.
    if (cardColumnOnScreen(c + 10) && mx >= c + 10 && mx <= c + 610 && my >= kCardFirstRowY) {
        // Whole division turns the height into a row number counted from 1. The test above rules
        // out places over the first row, so the difference is never negative.
        const std::int32_t r = (my - kCardFirstRowY) / kCardRowHeight + 1;
        if (r > g_cardColumnRows[0]) return hit;
        runner = r;
        bandX = c + 10;
        bandY = kCardY + kCardRowHeight * r;
    } else if (cardColumnOnScreen(c + 630) && mx >= c + 630 && mx <= c + 1230 && my >= kCardLaterColumnY) {
        const std::int32_t r2 = (my - kCardLaterColumnY) / kCardRowHeight + 1;
        // Numbers run on from the first column: with 14 rows there, the third row of the second
        // column is runner 17.
        runner = g_cardColumnRows[0] + r2;
        if (runner > g_cardColumnRows[0] + g_cardColumnRows[1]) return hit;
        bandX = c + 630;
        bandY = kCardRowHeight * r2 - 26;
    } else {
        return hit;
    }
    // Tested before the horse's past runs, so a horse that has never run can still be bet on. On a
    // card without bets this part of the row acts like the rest of it.
    if (g_cardTakesBets && mx >= bandX + kCardBetPartX) {
        if (drawBand && g_gui)
            g_gui->drawRect(static_cast<float>(bandX), static_cast<float>(bandY), kCardRowWidth, kCardRowHeight - 1, 1, 0,
                            1, 0.1f, true, false);
        hit.runner = runner;
        hit.betPart = true;
        return hit;
    }
    // A horse without a run has no form to open, so its row gives neither a band nor a hit.
    if (!GameFacade::horseHasRun(horseOfRunner(runner))) return hit;
    if (drawBand && g_gui)
        g_gui->drawRect(static_cast<float>(bandX), static_cast<float>(bandY), kCardRowWidth, kCardRowHeight - 1, 1, 1, 0,
                        0.2f, true, false);
    hit.runner = runner;
    return hit;
}

TipPlace betHintPlace() {
    if (!g_gui) return {};
    const std::int32_t x = g_firstBetImageX, y = g_firstBetImageY;
    const std::int32_t columnRight = kCardX + kCardColumnPitch * (1 - g_cardPage) + kCardRowWidth;
    const std::int32_t belowRows = kCardFirstRowY + kCardRowHeight * g_cardColumnRows[0] + 4;
    const std::int32_t belowNextColumn = kCardLaterColumnY + kCardRowHeight * g_cardColumnRows[1] + 4;
    // Tried in order: beside the bet image, right of the first column, the same but below the next
    // column's rows, and under the first column. The first that lies wholly on the screen and
    // covers no runner row is taken.
    const TipPlace candidates[] = {tipBox(kBetHint, x + 50, y + 20), tipBox(kBetHint, columnRight + 6, y - 8),
                                   tipBox(kBetHint, columnRight + 6, std::max(y - 8, belowNextColumn)),
                                   tipBox(kBetHint, x - 200, belowRows)};
    for (const TipPlace& b : candidates) {
        const bool onScreen = b.x >= 0 && b.y >= 0 && b.x + b.width <= g_gameWidth && b.y + b.height <= g_gameHeight;
        if (onScreen && !coversRunner(b)) return b;
    }
    // When no place is free, the hint may cover rows but is moved onto the screen from its first
    // place.
    TipPlace kept = candidates[0];
    kept.x = std::clamp(kept.x, 0, std::max(0, g_gameWidth - kept.width));
    kept.y = std::clamp(kept.y, 0, std::max(0, g_gameHeight - kept.height));
    return kept;
}

// The hint points at the first runner's bet image: on a later page that row is off the screen,
// and a card read for a later race has no bet images at all.
bool betHintShown() {
    return g_firstRun != 0 && g_cardTakesBets && g_firstBetImageX >= 0 && g_firstBetImageX < g_gameWidth;
}

ScreenId raceDayScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Back is dealt with before the card is hit-tested, so no band or tip is drawn in that frame.
    // The change of screen is left to returnToShop.
    if (in.key == kKeyBack || in.button == kButtonBack) {
        returnToShop();
        return kResultStay;
    }
    const float mx = g_gui->mouseX(), my = g_gui->mouseY();
    const CardRowHit hit = hitTestCardRow(mx, my, true);
    const std::int32_t x = static_cast<std::int32_t>(mx), y = static_cast<std::int32_t>(my);
    if (g_firstRun) {
        if (g_hoveredButtonId == kButtonNextCardPage) tutorialImage("gfx/tut/scrollr.png", x - 220, y - 130);
        if (betHintShown()) {
            const TipPlace hint = betHintPlace();
            tutorialImage(kBetHint, hint.x, hint.y);
        }
    }
    // The page test is part of the condition, so on the first page a left key or scroll up falls
    // through to the other input instead of asking for a rebuild. The same holds for the last page
    // below.
    if ((in.button == kButtonPreviousCardPage || in.key == kKeyLeft || g_gui->scrollUp() != 0) && g_cardPage > 1)
        return turnPage(-1);
    if ((in.button == kButtonNextCardPage || in.key == kKeyRight || g_gui->scrollDown() != 0) && g_cardPage < g_cardPageCount)
        return turnPage(1);
    const bool clicked = g_gui->mouseClicked();
    // A runner under the pointer settles the frame, clicked or not, so the form lines further down
    // are reached when no row is hit.
    if (hit.runner != 0) {
        if (hit.betPart) {
            if (g_firstRun) tutorialImage("gfx/tut/bet.png", x + 20, y + 5);
            if (!clicked) return kResultStay;
            // Tells the betting slip which runner it is for; the slip's state is reset so that no
            // earlier entry carries over.
            g_betRunner = hit.runner;
            resetBettingSlipState();
            return kScreenBettingSlip;
        }
        if (g_firstRun) tutorialImage("gfx/tut/pastperformances.png", x + 20, y + 5);
        return clicked ? openRunnerForm(hit.runner) : kResultStay;
    }
    if (in.link >= kFirstFormLineId && in.linkValue != 0) {
        // A form line already carries the number of its card, so the request needs no horse name.
        requestFormCard(nullptr, in.linkValue);
        return kScreenFormCard;
    }
    return kResultStay;
}
