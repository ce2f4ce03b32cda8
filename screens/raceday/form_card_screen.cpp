// The form card screen. A search name pages through the cards of that horse; "*" through every
// card of the book by number; a card number alone shows that card without paging.
#include "screens/raceday/form_card_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/current_race_line.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/retro/retro_clock.h"

// Shows one past race at a time from a single shared card view, which setup fills and drawFormCard
// draws. Setup takes the card from the kept position, a fresh search, a requested number, a view
// the caller has filled, or the latest card. Drawing turns the runners into text cells, fits the
// column places to them, then draws the rows the screen height allows and records the last one.
// The handler changes the position or the first row, sets the keep flag and asks for a rebuild, so
// the next setup pass shows the new state.
std::int32_t g_formCardSearchCount = 0, g_formCardPosition = 0;
std::int32_t g_formCardFirstRow = 1, g_formCardLastRow = 0;
bool g_formCardKeep = false;

namespace {

constexpr std::int32_t kKeyPrevious = 0, kKeyPageUp = 1, kKeyPageDown = 2, kKeyNext = 3;
constexpr std::int32_t kClickSound = 1;
// A row is 40 pixels high: the cells at its top, the comment 18 pixels lower, and a 39-pixel
// background band that leaves one pixel between rows.
constexpr std::int32_t kRowPitch = 40, kFirstRowY = 130, kBottomMargin = 30;
constexpr std::int32_t kSexIconBase = 339;
constexpr std::int32_t kMinRowsForPaging = 2;
constexpr std::int32_t kCardWidth = 1024;   // the width the columns' places are given for
constexpr std::int32_t kCornerButtons = 70;   // the Back and To-start buttons at the top right
constexpr std::int32_t kTitleGap = 10;

// A column's place at the screen's width: wider screens spread the columns, so that the
// distance beaten and the comments have the room they need.
std::int32_t at(std::int32_t x) { return x * g_gameWidth / kCardWidth; }

// The row columns: draw (or number), horse, trainer, age with the sex icon, weight, jockey,
// odds, distance beaten, rating; their places at kCardWidth, and the end of the last.
enum Column { kDraw, kHorse, kTrainer, kAge, kWeight, kJockey, kOdds, kBeaten, kRating, kColumns };
// Holds one place more than there are columns, because each width is the difference of two
// neighbours. The enum, these places and the titles share one order and must change together; a
// missing title would be a null pointer when the column is measured.
constexpr std::array<std::int32_t, kColumns + 1> kColumnAt = {9, 59, 294, 494, 529, 589, 789, 859, 939, 984};
constexpr const char* kColumnTitles[kColumns] = {"Draw", "Horse", "Trainer", "Age", "Weight", "Jockey", "Odds", "DistBh.", "Rating"};
constexpr std::int32_t kColumnGap = 12;
constexpr std::int32_t kSexIconOffset = 16, kSexIconWidth = 16;
constexpr std::int32_t kTitleFont = 18, kRowFont = 16, kMarkedRowFont = 15;

// Where each column begins on this screen (and where the last ends). The columns keep their
// spread places while every text fits them; a column whose widest text does not fit (a long
// distance beaten at 1024 pixels) takes its room from the columns with room to spare.
std::array<std::int32_t, kColumns + 1> g_columnX{};

// Leaves the given font selected, so whoever draws after measuring has to set its own font again.
std::int32_t widthOf(std::int32_t font, const std::string& text) {
    g_gui->setFont(font);
    return g_gui->textWidth(text.c_str());
}

// Fills g_columnX, which the titles, the cells and fitted() all read, so it must run before any of
// them is drawn.
void layOutColumns(const std::vector<std::array<std::string, kColumns>>& rows) {
    std::array<std::int32_t, kColumns> base{}, need{};
    for (int c = 0; c < kColumns; ++c) {
        // The width comes from two scaled places, not from a scaled width, so the rounding cancels
        // and the widths add up exactly to the span from first to last place.
        base[c] = at(kColumnAt[c + 1]) - at(kColumnAt[c]);
        need[c] = widthOf(kTitleFont, kColumnTitles[c]);
        // Horse names are measured in the marked-row font, as whether a name is marked is decided
        // only when its row is drawn.
        for (const auto& row : rows) need[c] = std::max(need[c], widthOf(c == kHorse ? kMarkedRowFont : kRowFont, row[c]));
        // The sex icon shares the age column and needs 16 + 16 = 32 pixels, 44 with the gap. At
        // 1024 pixels the column's own width is 529 - 494 = 35, so there it always has to borrow
        // room.
        if (c == kAge) need[c] = std::max(need[c], kSexIconOffset + kSexIconWidth);
        need[c] += kColumnGap;
    }
    std::int32_t shortBy = 0, spare = 0;
    for (int c = 0; c < kColumns; ++c) {
        shortBy += std::max(0, need[c] - base[c]);
        spare += std::max(0, base[c] - need[c]);
    }
    std::array<std::int32_t, kColumns> width = base;
    if (shortBy > 0) {
        const std::int32_t total = at(kColumnAt[kColumns]) - at(kColumnAt[0]);
        std::int32_t needed = 0;
        for (int c = 0; c < kColumns; ++c) needed += need[c];
        for (int c = 0; c < kColumns; ++c) {
            // Each roomy column gives up a share in proportion to its slack. With 20 pixels short
            // and 60 spare in all, a column of width 80 that needs 50 gives 30 * 20 / 60 = 10 and
            // keeps 70. Neither division can meet a zero: spare is at least shortBy here, and the
            // other branch is reached only when needed exceeds total.
            if (spare >= shortBy)
                width[c] = need[c] >= base[c] ? need[c] : base[c] - (base[c] - need[c]) * shortBy / spare;
            else   // too little room for all: each column in proportion to its need, the texts cut
                width[c] = need[c] * total / needed;
        }
    }
    g_columnX[0] = at(kColumnAt[0]);
    for (int c = 0; c < kColumns; ++c) g_columnX[c + 1] = g_columnX[c] + width[c];
}

// A cell's text, cut to its column.
std::string fitted(std::string text, Column c) {
    // Takes off the gap that layOutColumns added, so a text that set its column's width still fits
    // whole. The cell's font has to be selected before the call.
    shortenToWidth(text, g_columnX[c + 1] - g_columnX[c] - kColumnGap);
    return text;
}

gc::RaceCardView g_card;
std::string g_searchName;   // the name argument of the last setup pass

const char* text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

bool byAllCards() { return g_searchName == "*"; }

// Loads the card at the position of the current result into the view.
bool loadCardAt(std::int32_t position) {
    // With no search name, or with "*", the position is itself a card number in the book. With a
    // horse's name it counts within the result of the last form book search, so that result must
    // still be in place when a card is loaded.
    const bool ok = g_searchName.empty() || byAllCards() ? GameFacade::getFormCard(position, &g_card, false)
                                                         : GameFacade::getFormCardFiltered(position, &g_card) != nullptr;
    if (!ok) g_gui->logError("ERROR retrieving form card.");
    return ok;
}

// Both buttons go to state 1 when there are fewer than two cards to page through. Otherwise a
// button gets state 4 if a card lies on its side and stays at 2 if not: at card 1 of 3, previous
// is 2 and next is 4.
void updateFormCardControls() {
    g_gui->setButtonState(kButtonPreviousFormCard, 2);
    g_gui->setButtonState(kButtonNextFormCard, 2);
    if (g_formCardSearchCount < kMinRowsForPaging) {
        g_gui->setButtonState(kButtonPreviousFormCard, 1);
        g_gui->setButtonState(kButtonNextFormCard, 1);
        return;
    }
    if (g_formCardPosition > 1) g_gui->setButtonState(kButtonPreviousFormCard, 4);
    if (g_formCardPosition < g_formCardSearchCount) g_gui->setButtonState(kButtonNextFormCard, 4);
}

void drawFormCardHeader(const RacecourseView& course) {
    g_gui->drawRect(0, 0, static_cast<float>(g_gameWidth), 60, 0, 0, 0, 0.7f, true, false);
    const char* title = GameFacade::formCardTitleText(g_card, true);
    char buf[700];
    std::snprintf(buf, sizeof buf, " (%i ran)", g_card.runners);
    const std::string ran = buf;
    std::string heading = std::string(title ? title : "") + ran;
    // The card's place in the search stands right, clear of the Back buttons in the corner; the
    // title is centred on the screen, or left of that place when a long title would reach it.
    std::int32_t titleRight = g_gameWidth - kCornerButtons;
    if (g_formCardSearchCount > 0) {
        std::snprintf(buf, sizeof buf, "%s: %i/%i", text(550, "Card"), g_formCardPosition, g_formCardSearchCount);
        g_gui->setFont(22);
        const std::int32_t cardX = g_gameWidth - kCornerButtons - g_gui->textWidth(buf);
        g_gui->drawText(buf, cardX, 20, 0);
        titleRight = cardX - kTitleGap;
    }
    g_gui->setFont(75);
    const std::int32_t titleWidth = g_gui->textWidth(heading.c_str());
    // Half the title must fit between the screen's middle and titleRight. On a 1024-pixel screen
    // with a card count 100 pixels wide, the count starts at 854 and titleRight is 844, which
    // leaves 332 pixels, so a title of up to 665 pixels stays centred on the screen.
    if (titleWidth / 2 <= titleRight - g_gameWidth / 2) {
        g_gui->drawTextCentred(heading.c_str(), 0, static_cast<float>(g_gameWidth), 2);
    } else {
        // The race's name gives way; the field's size stays.
        heading = title ? title : "";
        // The width of the "ran" text is set aside before the name is cut, in the font selected
        // above for the whole heading. The result is then centred between the left gap and
        // titleRight.
        shortenToWidth(heading, titleRight - kTitleGap - g_gui->textWidth(ran.c_str()));
        heading += ran;
        g_gui->drawTextCentred(heading.c_str(), static_cast<float>(kTitleGap), static_cast<float>(titleRight), 2);
    }
    std::snprintf(buf, sizeof buf, "(%s) %s (%s)     (%s %s).", GameFacade::dateText(g_card.dayOfYear, g_card.year, 0),
                  course.name, g_card.goingText.c_str(), text(299, "Time"),
                  GameFacade::raceTimeText(static_cast<std::uint32_t>(g_card.officialTime)));
    g_gui->setFont(22);
    // The drawn width is kept because the prizes continue on the same line, and they and the note
    // are cut to what is left of it.
    const std::int32_t w = g_gui->drawText(buf, 20, 50, 0);
    const std::string sym = GameFacade::currencySymbol();
    std::snprintf(buf, sizeof buf, "  %s:  %s%i, %s%i, %s%i, %s%i, %s%i", text(551, "Prizes"), sym.c_str(),
                  GameFacade::placePrizeOfFund(g_card.prizeFund, 1), sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 2),
                  sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 3), sym.c_str(),
                  GameFacade::placePrizeOfFund(g_card.prizeFund, 4), sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 5));
    std::string line = buf;
    if (!g_card.conditionsText.empty()) line += ".    " + std::string(text(419, "Note")) + ": " + g_card.conditionsText;
    shortenToWidth(line, g_gameWidth - 20 - w - 10);
    g_gui->drawText(line.c_str(), 20 + w, 50, 0);
    // Whose form the cards are: the horse searched for, under the header, in its row's font.
    if (!g_searchName.empty() && !byAllCards()) {
        const std::string whose = "Form of " + g_searchName;
        g_gui->setFont(15);
        g_gui->drawText(whose.c_str(), 9, 68, 0);
    }
}

void drawFormCard() {
    if (!GameFacade::gameRunning()) return;
    RacecourseView course{};
    GameFacade::getCourseView(course, g_card.courseNumber, g_card.layoutType, 0);
    const bool flat = course.hasObstacles == 0;
    // A first row beyond this card's field would draw nothing, so it falls back to the first
    // runner.
    if (g_formCardFirstRow > g_card.runners) g_formCardFirstRow = 1;
    g_gui->beginOffscreen();
    drawFormCardHeader(course);
    // Every runner's cells first, so that the columns are laid out for what they hold.
    const std::int32_t runners = std::min(g_card.runners, gc::RaceCardView::kRunners);
    // Index p - 1 belongs to finishing place p. A negative runner count is raised to zero first,
    // since converting it to an unsigned size would ask for an enormous vector. Cells are built
    // for the whole field and not just the visible rows, so the columns stay put while paging.
    std::vector<std::array<std::string, kColumns>> rows(static_cast<std::size_t>(std::max(0, runners)));
    char buf[160];
    for (std::int32_t p = 1; p <= runners; ++p) {
        const std::int32_t runner = g_card.finishOrder[static_cast<std::size_t>(p)];
        // A place without a valid runner number keeps its empty cells here and is skipped again
        // when drawing, so it takes up no row on the screen.
        if (runner < 1 || runner > gc::RaceCardView::kRunners) continue;
        const auto slot = static_cast<std::size_t>(runner);
        auto& row = rows[static_cast<std::size_t>(p - 1)];
        // On a course without obstacles the first cell joins the shown number and the draw, as in
        // "7(3)"; with obstacles it is the finishing place.
        if (flat) std::snprintf(buf, sizeof buf, "%i(%i)", g_card.shownNumber[slot], g_card.draw[slot]);
        else std::snprintf(buf, sizeof buf, "%i", p);
        row[kDraw] = buf;
        row[kHorse] = g_card.horseName[slot];
        row[kTrainer] = g_card.trainerName[slot];
        row[kAge] = std::to_string(g_card.ageInYear[slot]);
        row[kWeight] = GameFacade::weightText(g_card.weight[slot], true);
        JockeyView jockey{};
        if (g_card.jockeyIdByRunner[slot] != 0 && GameFacade::getJockeyView(jockey, g_card.jockeyIdByRunner[slot]) && jockey.name)
            row[kJockey] = jockey.name;
        // The price texts count from 0, unlike the other runner arrays here, which are indexed by
        // the runner number itself.
        row[kOdds] = g_card.priceText[slot - 1];
        row[kBeaten] = g_card.marginText[slot];
        row[kRating] = GameFacade::numberOrDashText(g_card.rating[slot]);
    }
    layOutColumns(rows);
    g_gui->setFont(kTitleFont);
    g_gui->drawText("No.", g_columnX[kDraw], 94, 0);
    for (int c = 0; c < kColumns; ++c) g_gui->drawText(kColumnTitles[c], g_columnX[c], 110, 0);
    const CurrentRaceLine today = currentRaceLine();
    g_formCardLastRow = 0;
    std::int32_t y = kFirstRowY;
    for (std::int32_t p = g_formCardFirstRow; p <= runners; ++p) {
        // Stops before a row that would enter the bottom margin. At a height of 768 the last row
        // may start at 698 at most, so rows from 130 to 690 fit, which makes 15.
        if (y + kRowPitch > g_gameHeight - kBottomMargin) break;
        const std::int32_t runner = g_card.finishOrder[static_cast<std::size_t>(p)];
        if (runner < 1 || runner > gc::RaceCardView::kRunners) continue;
        const auto slot = static_cast<std::size_t>(runner);
        const auto& row = rows[static_cast<std::size_t>(p - 1)];
        if (p % 2 == 1)
            g_gui->drawRect(0, static_cast<float>(y), static_cast<float>(g_columnX[kColumns]), 39, 0, 0, 0, 0.075f, true, false);
        g_gui->setFont(kRowFont);
        g_gui->drawText(fitted(row[kDraw], kDraw).c_str(), g_columnX[kDraw], y, 0);
        const std::string& name = g_card.horseName[slot];
        // A match inside a name of the same length can only be the whole name, so the two tests
        // together mean equal apart from case.
        bool marked = GameFacade::findTextNoCase(name.c_str(), g_formSearchName.c_str()) != nullptr &&
                      name.size() == g_formSearchName.size();
        // Horses entered in the current race are marked too, but only until the racing day is
        // over. The index stops at 50 whatever the runner count says.
        if (today.race && GameFacade::gameRunning() && !GameFacade::isRacingDayOver())
            for (std::int32_t i = 1; i <= today.race->runners && i < 51; ++i)
                if (GameFacade::horseName(static_cast<std::uint32_t>(today.race->horseId[i])) == name) marked = true;
        g_gui->setFont(marked ? kMarkedRowFont : kRowFont);
        g_gui->drawText(fitted(row[kHorse], kHorse).c_str(), g_columnX[kHorse], y, 0);
        g_gui->setFont(kRowFont);
        for (Column c : {kTrainer, kAge, kWeight, kJockey, kOdds, kBeaten, kRating})
            g_gui->drawText(fitted(row[c], c).c_str(), g_columnX[c], y, 0);
        std::snprintf(buf, sizeof buf, "gfx//tables//bmp//%i.png", kSexIconBase + g_card.sexCode[slot]);
        g_gui->drawImage(buf, 255, g_columnX[kAge] + kSexIconOffset, y, 0, 255, 255, 255, nullptr, false);
        g_gui->setFont(kTitleFont);
        std::string comment = g_card.comment[slot];
        // The comment is not bound to the columns: it runs from its own indent to 10 pixels before
        // the screen's right edge.
        shortenToWidth(comment, g_gameWidth - at(29) - 10);
        g_gui->drawText(comment.c_str(), at(29), y + 18, 0);
        g_formCardLastRow = p;
        y += kRowPitch;
    }
    // The row paging buttons are added only when there are rows to go to. Keys and scrolling reach
    // the handler without them, so it checks the rows again itself.
    if (g_formCardLastRow != 0 && g_formCardLastRow < g_card.runners)
        g_gui->addImageButton(kButtonFormCardPageDown, g_gameWidth - 60, g_gameHeight - 90, 4, false, 0);
    if (g_formCardFirstRow > 1) g_gui->addImageButton(kButtonFormCardPageUp, g_gameWidth - 60, 70, 4, false, 0);
}

void addPagingButtons() {
    g_gui->addImageButton(kButtonPreviousFormCard, 5, g_gameHeight - 32 - 20, 4, false, 0);
    g_gui->addImageButton(kButtonNextFormCard, g_gameWidth - 60, g_gameHeight - 32 - 20, 4, false, 0);
}

// The new card starts at its first runner. The keep flag makes the following setup pass stay at
// this position and not search afresh and jump to the last card.
ScreenId stepCard(std::int32_t step) {
    g_formCardPosition += step;
    g_formCardFirstRow = g_formCardLastRow = 1;
    loadCardAt(g_formCardPosition);
    g_formCardKeep = true;
    return kResultRebuild;
}

}  // namespace

gc::RaceCardView& formCardView() { return g_card; }

void formCardScreenSetup() {
    if (!g_gui) return;
    // Must be read before the flag is cleared below; the flag holds for one pass only, so opening
    // the screen anew starts from a fresh choice of card.
    const bool keep = g_formCardKeep && g_formCardSearchCount != 0;
    g_searchName = g_formSearchName;
    if (!g_formCardKeep) g_formCardSearchCount = g_formCardPosition = 0;
    g_formCardKeep = false;
    if (keep) {
        // Position 0 with a count set is what mode 1 leaves behind. The caller's card is then
        // still in the view, and paging through its rows must not load another over it.
        if (g_formCardPosition >= 1) loadCardAt(g_formCardPosition);
    } else if (!g_searchName.empty()) {
        const std::int32_t person = g_generalSettings.getInt(formcardsettings::kSelectedPersonId);
        g_formCardSearchCount = byAllCards() ? GameFacade::formCardCount()
                                             : GameFacade::searchFormBook(g_searchName.c_str(), false, 0, 0, 0, false, person, 0, 0);
        if (g_formCardSearchCount == 0) {
            g_gui->showMessage(text(493, "No form cards found."), 3, 0, 0);
            // Nothing has been drawn offscreen yet on this path, so there is no render target to
            // end.
            addBackButtons(0);
            return;
        }
        // Opens at the end of the result, so the previous button leads back through the rest.
        g_formCardPosition = g_formCardSearchCount;
        g_formCardFirstRow = 1;
        loadCardAt(g_formCardPosition);
    } else if (requestedFormCard() != 0 && requestedFormCardMode() == 0) {
        g_formCardFirstRow = 1;
        GameFacade::getFormCard(requestedFormCard(), &g_card, false);
        drawFormCard();
        updateFormCardControls();
        addBackButtons(0);
        g_renderTarget.endIfActive();
        return;
    } else if (requestedFormCardMode() == 1) {
        g_formCardSearchCount = 1;
        g_formCardFirstRow = 1;
    } else {
        GameFacade::getLatestFormCard(&g_card);
        g_formCardSearchCount = g_formCardPosition = GameFacade::formCardCount();
        g_formCardFirstRow = 1;
    }
    drawFormCard();
    addPagingButtons();
    addBackButtons(0);
    updateFormCardControls();
    // Ends the offscreen drawing that drawFormCard began. It has to be conditional, because
    // drawFormCard returns before beginning it when no game is running.
    g_renderTarget.endIfActive();
}

ScreenId formCardScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.key == kKeyBack || in.button == kButtonBack) {
        returnToShop();
        return kResultStay;
    }
    if ((in.button == kButtonFormCardPageUp || in.key == kKeyPageUp || g_gui->scrollUp() != 0) && g_formCardFirstRow > 1) {
        g_gui->playSound(kClickSound);
        // Goes straight to the first runner, not back by one page.
        g_formCardFirstRow = 1;
        g_formCardKeep = true;
        return kResultRebuild;
    }
    if (in.button == kButtonFormCardPageDown || in.key == kKeyPageDown || g_gui->scrollDown() != 0) {
        g_gui->playSound(kClickSound);
        if (g_formCardLastRow < g_card.runners) {
            // The next page starts after the last row drawn: with rows 1 to 15 of 20 on screen, it
            // starts at 16.
            g_formCardFirstRow = g_formCardLastRow + 1;
            g_formCardKeep = true;
            return kResultRebuild;
        }
        return kResultStay;
    }
    // The keys step without the end checks the buttons' states give; a position outside the
    // result loads no card and the shown card stays.
    if (in.button == kButtonPreviousFormCard || in.key == kKeyPrevious) return stepCard(-1);
    if (in.button == kButtonNextFormCard || in.key == kKeyNext) return stepCard(1);
    g_gui->setTooltip(nullptr);
    return kResultStay;
}
