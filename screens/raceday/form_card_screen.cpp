// The form card screen. A search name pages through the cards of that horse; "*" through every
// card of the book by number; a card number alone shows that card without paging.
#include "screens/raceday/form_card_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/current_race_line.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/retro/retro_clock.h"

std::int32_t g_formCardSearchCount = 0, g_formCardPosition = 0;
std::int32_t g_formCardFirstRow = 1, g_formCardLastRow = 0;
bool g_formCardKeep = false;

namespace {

constexpr std::int32_t kKeyPrevious = 0, kKeyPageUp = 1, kKeyPageDown = 2, kKeyNext = 3;
constexpr std::int32_t kClickSound = 1;
constexpr std::int32_t kRowPitch = 40, kFirstRowY = 130, kBottomMargin = 30;
constexpr std::int32_t kSexIconBase = 339;
constexpr std::int32_t kMinRowsForPaging = 2;
constexpr std::int32_t kCardWidth = 1024;   // the width the columns' places are given for

// A column's place at the screen's width: wider screens spread the columns, so that the
// distance beaten and the comments have the room they need.
std::int32_t at(std::int32_t x) { return x * g_gameWidth / kCardWidth; }

gc::RaceCardView g_card;
std::string g_searchName;   // the name argument of the last setup pass

const char* text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

bool byAllCards() { return g_searchName == "*"; }

// Loads the card at the position of the current result into the view.
bool loadCardAt(std::int32_t position) {
    const bool ok = g_searchName.empty() || byAllCards() ? GameFacade::getFormCard(position, &g_card, false)
                                                         : GameFacade::getFormCardFiltered(position, &g_card) != nullptr;
    if (!ok) g_gui->logError("ERROR retrieving form card.");
    return ok;
}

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
    std::snprintf(buf, sizeof buf, "%s (%i ran)", title ? title : "", g_card.runners);
    g_gui->setFont(75);
    g_gui->drawTextCentred(buf, 0, static_cast<float>(g_gameWidth), 2);
    std::snprintf(buf, sizeof buf, "(%s) %s (%s)     (%s %s).", GameFacade::dateText(g_card.dayOfYear, g_card.year, 0),
                  course.name ? course.name : "", g_card.goingText.c_str(), text(299, "Time"),
                  GameFacade::raceTimeText(static_cast<std::uint32_t>(g_card.officialTime)));
    g_gui->setFont(22);
    const std::int32_t w = g_gui->drawText(buf, 20, 50, 0);
    if (g_formCardSearchCount > 0) {
        std::snprintf(buf, sizeof buf, "%s: %i/%i", text(550, "Card"), g_formCardPosition, g_formCardSearchCount);
        // Clear of the Back button in the corner.
        g_gui->drawText(buf, g_gameWidth - 70 - g_gui->textWidth(buf), 20, 0);
    }
    const std::string sym = GameFacade::currencySymbol();
    std::snprintf(buf, sizeof buf, "  %s:  %s%i, %s%i, %s%i, %s%i, %s%i", text(551, "Prizes"), sym.c_str(),
                  GameFacade::placePrizeOfFund(g_card.prizeFund, 1), sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 2),
                  sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 3), sym.c_str(),
                  GameFacade::placePrizeOfFund(g_card.prizeFund, 4), sym.c_str(), GameFacade::placePrizeOfFund(g_card.prizeFund, 5));
    std::string line = buf;
    if (!g_card.conditionsText.empty()) line += ".    " + std::string(text(419, "Note")) + ": " + g_card.conditionsText;
    g_gui->drawText(line.c_str(), 20 + w, 50, 0);
    // Whose form the cards are: the horse searched for, under the header, in its row's font.
    if (!g_searchName.empty() && !byAllCards()) {
        const std::string whose = "Form of " + g_searchName;
        g_gui->setFont(15);
        g_gui->drawText(whose.c_str(), 9, 68, 0);
    }
}

void drawFormCard() {
    if (!g_engine) return;
    RacecourseView course{};
    g_engine->getCourseView(course, g_card.courseNumber, g_card.layoutType, 0);
    const bool flat = course.hasObstacles == 0;
    if (g_formCardFirstRow > g_card.runners) g_formCardFirstRow = 1;
    g_gui->beginOffscreen();
    drawFormCardHeader(course);
    g_gui->setFont(18);
    g_gui->drawText("No.", at(9), 94, 0);
    const struct {
        const char* title;
        std::int32_t x;
    } titles[] = {{"Draw", 9},    {"Horse", 59},  {"Trainer", 294}, {"Age", 494},     {"Weight", 529},
                  {"Jockey", 589}, {"Odds", 789}, {"DistBh.", 859}, {"Rating", 939}};
    for (const auto& t : titles) g_gui->drawText(t.title, at(t.x), 110, 0);
    const CurrentRaceLine today = currentRaceLine();
    g_formCardLastRow = 0;
    std::int32_t y = kFirstRowY;
    char buf[160];
    for (std::int32_t p = g_formCardFirstRow; p <= std::min(g_card.runners, gc::RaceCardView::kRunners); ++p) {
        if (y + kRowPitch > g_gameHeight - kBottomMargin) break;
        const std::int32_t runner = g_card.finishOrder[static_cast<std::size_t>(p)];
        if (runner < 1 || runner > gc::RaceCardView::kRunners) continue;
        const auto slot = static_cast<std::size_t>(runner);
        if (p % 2 == 1) g_gui->drawRect(0, static_cast<float>(y), static_cast<float>(at(984)), 39, 0, 0, 0, 0.075f, true, false);
        if (flat) std::snprintf(buf, sizeof buf, "%i(%i)", g_card.shownNumber[slot], g_card.draw[slot]);
        else std::snprintf(buf, sizeof buf, "%i", p);
        g_gui->setFont(16);
        g_gui->drawText(buf, at(9), y, 0);
        const std::string& name = g_card.horseName[slot];
        bool marked = GameFacade::findTextNoCase(name.c_str(), g_formSearchName.c_str()) != nullptr &&
                      name.size() == g_formSearchName.size();
        if (today.race && g_engine && !g_engine->isRacingDayOver())
            for (std::int32_t i = 1; i <= today.race->runners && i < 51; ++i)
                if (GameFacade::horseName(static_cast<std::uint32_t>(today.race->horseId[i])) == name) marked = true;
        g_gui->setFont(marked ? 15 : 16);
        g_gui->drawText(name.c_str(), at(59), y, 0);
        g_gui->setFont(16);
        g_gui->drawText(g_card.trainerName[slot].c_str(), at(294), y, 0);
        std::snprintf(buf, sizeof buf, "%i", g_card.ageInYear[slot]);
        g_gui->drawText(buf, at(494), y, 0);
        std::snprintf(buf, sizeof buf, "gfx//tables//bmp//%i.png", kSexIconBase + g_card.sexCode[slot]);
        g_gui->drawImage(buf, 255, at(510), y, 0, 255, 255, 255, nullptr, false);
        g_gui->drawText(GameFacade::weightText(g_card.weight[slot], true), at(529), y, 0);
        JockeyView jockey{};
        if (g_card.jockeyIdByRunner[slot] != 0 && g_engine->getJockeyView(jockey, g_card.jockeyIdByRunner[slot]) && jockey.name)
            g_gui->drawText(jockey.name, at(589), y, 0);
        g_gui->drawText(g_card.priceText[slot - 1].c_str(), at(789), y, 0);
        std::string margin = g_card.marginText[slot];
        // The distance beaten ends before the rating, the comment at the screen's edge.
        shortenToWidth(margin, at(939) - at(859) - 4);
        g_gui->drawText(margin.c_str(), at(859), y, 0);
        g_gui->drawText(GameFacade::numberOrDashText(g_card.rating[slot]), at(939), y, 0);
        g_gui->setFont(18);
        std::string comment = g_card.comment[slot];
        shortenToWidth(comment, g_gameWidth - at(29) - 10);
        g_gui->drawText(comment.c_str(), at(29), y + 18, 0);
        g_formCardLastRow = p;
        y += kRowPitch;
    }
    if (g_formCardLastRow != 0 && g_formCardLastRow < g_card.runners)
        g_gui->addImageButton(kButtonFormCardPageDown, g_gameWidth - 60, g_gameHeight - 90, 4, false, 0);
    if (g_formCardFirstRow > 1) g_gui->addImageButton(kButtonFormCardPageUp, g_gameWidth - 60, 70, 4, false, 0);
}

void addPagingButtons() {
    g_gui->addImageButton(kButtonPreviousFormCard, 5, g_gameHeight - 32 - 20, 4, false, 0);
    g_gui->addImageButton(kButtonNextFormCard, g_gameWidth - 60, g_gameHeight - 32 - 20, 4, false, 0);
}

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
    const bool keep = g_formCardKeep && g_formCardSearchCount != 0;
    g_searchName = g_formSearchName;
    if (!g_formCardKeep) g_formCardSearchCount = g_formCardPosition = 0;
    g_formCardKeep = false;
    if (keep) {
        if (g_formCardPosition >= 1) loadCardAt(g_formCardPosition);
    } else if (!g_searchName.empty()) {
        const std::int32_t person = g_generalSettings.getInt(formcardsettings::kSelectedPersonId);
        g_formCardSearchCount = byAllCards() ? GameFacade::formCardCount()
                                             : GameFacade::searchFormBook(g_searchName.c_str(), false, 0, 0, 0, false, person, 0, 0);
        if (g_formCardSearchCount == 0) {
            g_gui->showMessage(text(493, "No form cards found."), 3, 0, 0);
            addBackButtons(0);
            return;
        }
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
        g_formCardFirstRow = 1;
        g_formCardKeep = true;
        return kResultRebuild;
    }
    if (in.button == kButtonFormCardPageDown || in.key == kKeyPageDown || g_gui->scrollDown() != 0) {
        g_gui->playSound(kClickSound);
        if (g_formCardLastRow < g_card.runners) {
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
