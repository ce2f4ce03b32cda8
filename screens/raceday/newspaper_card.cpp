// The newspaper card of the race-day hub: header box, runner rows and form blocks laid out in
// columns; only the columns that fall on the screen are drawn, but the layout always runs from
// column 1 so that the page count and the form-line ids are the same on every page.
#include "screens/raceday/newspaper_card.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/horse_pictures.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_texts.h"
#include "screens/raceday/race_day_state.h"

namespace {

constexpr std::int32_t kHeaderHeight = 49;
constexpr std::int32_t kHeaderTitleFont = 75;
constexpr std::int32_t kHeaderLineFont = 3;
constexpr std::int32_t kSmallFont = 16;
constexpr std::int32_t kNumberFont = 73;
constexpr std::int32_t kNameFont = 2;
constexpr std::int32_t kWinningsFont = 9;
constexpr std::int32_t kWinnerLineFont = 24;
constexpr std::int32_t kPlacedLineFont = 27;
constexpr std::int32_t kDetailsFont = 25;
constexpr std::int32_t kDetailsHoverFont = 24;
constexpr std::int32_t kDateFont = 20;
constexpr std::int32_t kCommentFont = 21;
constexpr std::int32_t kHeadingFont = 18;
constexpr std::int32_t kDetailsWidth = 420;
constexpr std::int32_t kCommentWidth = 560;
constexpr std::int32_t kPersonWidth = 125;   // the jockey and trainer end clear of the odds
constexpr std::int32_t kBlockHeadHeight = 18;
constexpr std::int32_t kFormLineHeight = 33;
constexpr std::int32_t kHeadingsHeight = 36;
constexpr std::int32_t kHeaderTextWidth = 580;   // the result line and the comment under it
constexpr std::int32_t kWinnerIconBase = 329;
constexpr std::int32_t kYardIconBase = 324;
constexpr std::int32_t kPageButtonInset = 50;
constexpr std::int32_t kPageButtonWidth = 50;
constexpr const char* kBetImage = "gfx//oldschool//betnow.png";

void useFont(std::int32_t font) { g_gui->setFont(font); }

std::int32_t textAt(std::int32_t font, const char* text, std::int32_t x, std::int32_t y) {
    useFont(font);
    g_gui->drawText(text, x, y, 0);
    return g_gui->textWidth(text);
}

void band(std::int32_t x, std::int32_t y, std::int32_t height, float red, float alpha) {
    g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), kCardRowWidth, height, red, 0, 0, alpha, true, false);
}

void tableIcon(std::int32_t number, std::int32_t x, std::int32_t y) {
    char file[64];
    std::snprintf(file, sizeof file, "gfx//tables//bmp//%i.png", number);
    g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false);
}

const RaceDayRace* raceOf(const RaceDayData& day, std::int32_t meeting, std::int32_t race) {
    if (meeting < 1 || meeting >= kBlockMeetingEntries || meeting > day.meetingCount) return nullptr;
    if (race < 1 || race >= kBlockRaceEntries) return nullptr;
    return &day.meetings[meeting].races[race];
}

std::int32_t runnerCount(const RaceDayRace& r) {
    return r.runners < 0 ? 0 : r.runners > kBlockRunnerEntries - 1 ? kBlockRunnerEntries - 1 : r.runners;
}

// The column being laid: where it is and whether any of it is on the screen.
struct CardCursor {
    std::int32_t x = 0, y = 0;
    std::int32_t column = 0;   // 0-based card column
    bool stopped = false;
    // Only a column that lies wholly on the screen is drawn: a narrow screen shows one per page.
    bool shown() const { return cardColumnOnScreen(x); }
    void nextColumn() {
        x += kCardColumnPitch;
        y = kCardLaterColumnY;
        ++column;
    }
};

// Closes the column when the next row would come too near the bottom; the card stops once the
// next column begins beyond the screen.
void nextFormColumn(CardCursor& c) {
    c.nextColumn();
    if (c.x > g_gameWidth) c.stopped = true;
    else ++g_cardPageCount;
}

void formColumnRule(CardCursor& c) {
    if (c.y + kCardRowHeight >= g_gameHeight) nextFormColumn(c);
}

// The horse's entry on a past card: the first runner with exactly its name.
std::int32_t runnerOnCard(const gc::RaceCardView& card, const char* name) {
    if (!name) return 0;
    for (std::int32_t j = 1; j <= card.runners && j < gc::RaceCardView::kEntries; ++j)
        if (card.horseName[static_cast<std::size_t>(j)] == name) return j;
    return 0;
}

struct FormLines {
    std::int32_t nextId = kFirstFormLineId;
    bool reachedEdge = false;
    gc::RaceCardView card;   // holds the last card read, as a failed read leaves it
};

void drawFormLine(CardCursor& c, FormLines& lines, const HorseView& horse, std::int32_t k) {
    if (!GameFacade::getFormCardFiltered(k, &lines.card)) g_gui->logError("ERROR retrieving form card.");
    const gc::RaceCardView& card = lines.card;
    const std::int32_t j = runnerOnCard(card, horse.name);
    const std::size_t at = static_cast<std::size_t>(j);
    const std::int32_t place = j > 0 ? card.position[at] : 0;
    const std::int32_t id = lines.nextId++;
    const std::int32_t cardNumber = GameFacade::formSearchResultCard(k);
    if (c.shown()) {
        char text[160];
        std::int32_t x = c.x + textAt(place == 1 ? kWinnerLineFont : kPlacedLineFont, formRunPlaceText(card, j).c_str(), c.x, c.y) + 5;
        std::snprintf(text, sizeof text, "(R:%s)", GameFacade::numberOrDashText(j > 0 ? card.rating[at] : -1));
        x += textAt(kDetailsFont, text, x, c.y) + 10;
        char details[512];
        const char* title = GameFacade::formCardTitleText(card, true);
        std::snprintf(details, sizeof details, "%s (%s. %s). %s%i.", title ? title : "",
                      GameFacade::courseShortName(card.courseNumber), card.goingText.c_str(), GameFacade::currencySymbol(),
                      card.prizeFund);
        std::string shownDetails = details;
        useFont(kDetailsFont);
        // Long rating texts leave less room: the details never run past the column.
        const bool shortened = shortenToWidth(shownDetails, std::min(kDetailsWidth, c.x + kCardRowWidth - x));
        x += g_gui->addHoverText(id, x, c.y, shownDetails.c_str(), cardNumber, 0, kDetailsFont, kDetailsHoverFont) + 10;
        // The date only where it fits inside the column: past it the next column's lines begin.
        if (!shortened) {
            std::snprintf(text, sizeof text, "%s.", GameFacade::dateText(card.dayOfYear, card.year, 0));
            useFont(kDateFont);
            if (x + g_gui->textWidth(text) <= c.x + kCardRowWidth) textAt(kDateFont, text, x, c.y);
        }
        std::string comment = j > 0 ? card.comment[at] : std::string();
        useFont(kCommentFont);
        shortenToWidth(comment, kCommentWidth);
        textAt(kCommentFont, comment.c_str(), c.x + 20, c.y + 15);
    }
    c.y += 15;
    if (c.x + kCardRowWidth > g_gameWidth) lines.reachedEdge = true;
    c.y += 18;
    formColumnRule(c);
}

// "Sire - Dam", or whichever parent the horse has on record.
std::string breedingLine(const HorseView& horse) {
    const bool sire = horse.sireName && *horse.sireName, dam = horse.damName && *horse.damName;
    if (sire && dam) return std::string(horse.sireName) + " - " + horse.damName;
    return sire ? horse.sireName : dam ? horse.damName : "";
}

// One runner's block: its head, then its last ten results from the newest back.
void drawFormBlock(CardCursor& c, FormLines& lines, const RaceDayRace& r, std::int32_t i, std::int32_t code, bool& any) {
    HorseView horse{};
    if (!GameFacade::gameRunning() || !GameFacade::getHorseView(horse, r.horseId[i])) return;
    const std::int32_t results = GameFacade::searchFormBookForHorse(&horse, nullptr, 0, 0, 0, 0);
    if (results <= 0) return;
    any = true;
    // A block head never stands alone at the foot of a column: its first form line goes with it.
    if (c.y + kBlockHeadHeight + kFormLineHeight >= g_gameHeight) nextFormColumn(c);
    if (c.stopped) return;
    if (c.shown()) {
        band(c.x, c.y, kBlockHeadHeight, 0.4f, 0.075f);
        char text[200];
        // The card's breeding is the horse's sire and dam, as a racing paper prints it.
        const std::string breeding = breedingLine(horse);
        if (breeding.empty()) std::snprintf(text, sizeof text, "%s", horse.name ? horse.name : "");
        else std::snprintf(text, sizeof text, "%s (%s)", horse.name ? horse.name : "", breeding.c_str());
        const std::int32_t w = textAt(kNameFont, text, c.x + 10, c.y);
        std::snprintf(text, sizeof text, "( %s%i )", GameFacade::currencySymbol(), horse.prizeMoney[code]);
        textAt(kWinningsFont, text, c.x + 10 + w + 30, c.y);
        textAt(kNameFont, r.priceText[i] ? r.priceText[i] : "", c.x + 550, c.y);
    }
    c.y += kBlockHeadHeight;
    for (std::int32_t k = results; k >= 1 && k > results - kMaxFormLines && !c.stopped; --k) drawFormLine(c, lines, horse, k);
    if (c.stopped) return;
    c.y += kCardRowHeight;
    formColumnRule(c);
}

void drawRunnerRow(const CardCursor& c, const RaceDayRace& r, std::int32_t i, std::int32_t code) {
    if (i % 2 == 1) band(c.x, c.y, kCardRowHeight - 1, 0, 0.075f);
    HorseView horse{};
    JockeyView jockey{};
    TrainerView trainer{};
    const bool haveHorse = GameFacade::getHorseView(horse, r.horseId[i]);
    if (r.jockeyId[i] != 0) GameFacade::getJockeyView(jockey, r.jockeyId[i]);
    if (haveHorse && horse.trainerId != 0) GameFacade::getTrainerView(trainer, horse.trainerId);
    char text[160];
    std::snprintf(text, sizeof text, "%i", runnerCardNumber(r, i));
    textAt(kNumberFont, text, c.x, c.y);
    useFont(kSmallFont);
    if (code == 0) {
        std::snprintf(text, sizeof text, "(%i)", r.draw[i]);
        textAt(kSmallFont, text, c.x + 30, c.y);
    }
    if (haveHorse) textAt(kSmallFont, code == 0 ? horse.flatForm : horse.jumpsForm, c.x + 30, c.y + 17);
    drawSilks(r.colourA[i], r.colourB[i], c.x + 100, c.y + 2, 1.0f);
    const std::int32_t nameWidth = textAt(kNameFont, haveHorse && horse.name ? horse.name : "", c.x + 150, c.y);
    if (haveHorse) {
        const bool status[3] = {horse.attrA != 0, horse.attrB != 0, horse.attrC != 0};
        drawHorseNameIcons(status, horse.region, GameFacade::homeRegion(), c.x + 150 + nameWidth + 2, c.y);
    }
    const std::int32_t winner = r.winFlagsCode[i];
    if (winner != 0) tableIcon(kWinnerIconBase + winner, c.x + 150, c.y + 19);
    const std::int32_t yardIcon = haveHorse ? GameFacade::horseYardIcon(horse.id) : 0;
    if (yardIcon != 0) tableIcon(kYardIconBase + yardIcon, c.x + (winner != 0 ? 180 : 150), c.y + 19);
    if (haveHorse) {
        std::snprintf(text, sizeof text, "%i", horse.age);
        textAt(kSmallFont, text, c.x + 330, c.y);
        textAt(kSmallFont, GameFacade::numberOrDashText(horse.officialRating[code]), c.x + 360, c.y + 17);
        std::string trainerName = trainer.name ? trainer.name : "";
        useFont(kSmallFont);
        shortenToWidth(trainerName, kPersonWidth);
        textAt(kSmallFont, trainerName.c_str(), c.x + 420, c.y + 17);
    }
    textAt(kSmallFont, GameFacade::weightText(r.weight[i], true), c.x + 360, c.y);
    if (r.jockeyId[i] != 0) {
        std::string rider = jockeyClaimText(jockey, r.overweight[i], code);
        useFont(kSmallFont);
        shortenToWidth(rider, kPersonWidth);
        textAt(kSmallFont, rider.c_str(), c.x + 420, c.y);
    }
    textAt(kNameFont, r.priceText[i] ? r.priceText[i] : "", c.x + 550, c.y);
    if (g_cardTakesBets) g_gui->drawImage(kBetImage, 255, c.x + 550, c.y + 18, 0, 255, 255, 255, nullptr, false);
}

void drawColumnHeadings(std::int32_t x0, std::int32_t y) {
    struct Heading {
        const char* text;
        std::int32_t dx, line;
    };
    static const Heading headings[] = {{"No.", 0, 0},     {"Draw", 30, 0},   {"Form", 30, 1},    {"Horse", 150, 1},
                                       {"Age", 330, 1},   {"WGT", 360, 0},   {"OR", 360, 1},     {"Jockey", 420, 0},
                                       {"Trainer", 420, 1}, {"Odds", 550, 1}};
    for (const Heading& h : headings) textAt(kSmallFont, h.text, x0 + h.dx, y + 17 * h.line);
}

}  // namespace

std::int32_t g_cardFigureIndex = 0;

bool cardColumnOnScreen(std::int32_t x) { return x >= 0 && x + kCardRowWidth <= g_gameWidth; }

bool shortenToWidth(std::string& text, std::int32_t width) {
    if (!g_gui || g_gui->textWidth(text.c_str()) <= width) return false;
    const std::string whole = text;
    // The cut falls between characters: never inside a character of several bytes (a "£"), whose
    // stray lead byte the fonts measure and draw as no character.
    const auto cut = [&whole](std::size_t keep) {
        while (keep > 0 && keep < whole.size() && (static_cast<unsigned char>(whole[keep]) & 0xC0) == 0x80) --keep;
        return whole.substr(0, keep) + "...";
    };
    // The longest start of at most all but three characters that fits with the dots, else the
    // dots alone. A longer start is never narrower, so the search halves the range instead of
    // measuring every length of a long text.
    std::size_t fits = 0, tooLong = whole.size() >= 3 ? whole.size() - 2 : 1;
    while (tooLong - fits > 1) {
        const std::size_t keep = fits + (tooLong - fits) / 2;
        if (g_gui->textWidth(cut(keep).c_str()) <= width) fits = keep;
        else tooLong = keep;
    }
    text = cut(fits);
    return true;
}

void drawRaceCardHeader(const RaceDayData& day, std::int32_t meeting, std::int32_t race, std::int32_t x, std::int32_t y) {
    const RaceDayRace* r = raceOf(day, meeting, race);
    if (!g_gui || !GameFacade::gameRunning() || !r || g_cardPage != 1) return;
    const RaceDayMeeting& m = day.meetings[meeting];
    g_gui->beginOffscreen();
    g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), kCardRowWidth, kHeaderHeight, 0, 0, 0, 0.7f, true, false);
    RacecourseView course{};
    GameFacade::getCourseView(course, m.courseId, r->layout, 0);
    char text[400];
    std::snprintf(text, sizeof text, "%s %s. %s %i.", GameFacade::offTimeText(meeting, race, m.timeSlotKind), course.name,
                  guiTextOr(297, "Race"), race);
    std::string line = text;
    useFont(kHeaderTitleFont);
    shortenToWidth(line, kHeaderTextWidth);
    textAt(kHeaderTitleFont, line.c_str(), x + 10, y);
    const char* title = GameFacade::raceBlockTitleText(r, m.courseId, nullptr, true);
    const char* tags = GameFacade::sexTagText(r->sexBytes[0], r->sexBytes[1], r->sexBytes[2], r->sexBytes[3],
                                              r->sexBytes[4], nullptr, false);
    std::snprintf(text, sizeof text, "%s. %s.", title ? title : "", tags ? tags : "");
    line = text;
    useFont(kHeaderLineFont);
    shortenToWidth(line, kHeaderTextWidth);
    textAt(kHeaderLineFont, line.c_str(), x + 10, y + 28);
}

void drawNewspaperCard(const RaceDayData& day, std::int32_t meeting, std::int32_t race, std::int32_t x, std::int32_t y) {
    g_cardPageCount = 1;
    g_firstBetImageX = g_firstBetImageY = 0;
    g_cardColumnRows.fill(0);
    const RaceDayRace* r = raceOf(day, meeting, race);
    if (!g_gui || !GameFacade::gameRunning() || !r) return;
    g_gui->beginOffscreen();
    RacecourseView course{};
    GameFacade::getCourseView(course, day.meetings[meeting].courseId, r->layout, 0);
    const std::int32_t code = course.hasObstacles != 0 ? 1 : 0;
    g_cardFigureIndex = code;

    const std::int32_t x0 = x + kCardColumnPitch - kCardColumnPitch * g_cardPage;
    CardCursor c;
    c.x = x0;
    c.y = y;
    if (g_cardPage == 1) drawColumnHeadings(x0, y);
    c.y += kCardRowHeight;

    const std::int32_t runners = runnerCount(*r);
    bool rowsBeyond = false;   // a runner row in a column right of the screen
    for (std::int32_t i = 1; i <= runners; ++i) {
        if (c.shown()) drawRunnerRow(c, *r, i, code);
        else if (c.x + kCardRowWidth > g_gameWidth) rowsBeyond = true;
        if (g_firstBetImageX == 0 && g_firstBetImageY == 0) {
            g_firstBetImageX = c.x + 550;
            g_firstBetImageY = c.y + 18;
        }
        if (c.column < static_cast<std::int32_t>(g_cardColumnRows.size())) ++g_cardColumnRows[static_cast<std::size_t>(c.column)];
        c.y += kCardRowHeight;
        if (c.y + kCardRowHeight >= g_gameHeight) {
            c.nextColumn();
            ++g_cardPageCount;
        }
    }

    // The form section begins well clear of the last row, or at the top of a new column.
    c.y += 54;
    if (c.y + kCardRowHeight >= g_gameHeight - kPageButtonInset) {
        c.nextColumn();
        ++g_cardPageCount;
        // The section's two heading lines stand above it: at a column's top they need the room.
        c.y += kHeadingsHeight;
    }
    const std::int32_t ax = c.x, ay = c.y;
    FormLines lines;
    bool any = false;
    std::int32_t laidOut = 0;
    for (std::int32_t i = 1; i <= runners && !c.stopped; ++i) {
        drawFormBlock(c, lines, *r, i, code, any);
        if (!c.stopped) ++laidOut;
    }
    if (any && cardColumnOnScreen(ax)) {
        textAt(kHeadingFont, "Fin Pos. / Rnrs.  Dist btn.  Rtg.    Race details        Date", ax, ay - 18);
        textAt(kHeadingFont, "Horse,   Breeding,   Career winnings", ax, ay - 34);
        textAt(kHeadingFont, "Odds", ax + 550, ay - 34);
    }
    const bool complete = laidOut == runners && !lines.reachedEdge && !rowsBeyond;
    // The page buttons stand one above the other in the margin right of the columns on show,
    // where they cover no row or form line.
    if (g_cardPage >= 2)
        g_gui->addImageButton(kButtonPreviousCardPage, g_gameWidth - kPageButtonWidth, g_gameHeight - 2 * kPageButtonInset + 5, 4,
                              false, 0);
    if (g_cardPage < g_cardPageCount && !complete)
        g_gui->addImageButton(kButtonNextCardPage, g_gameWidth - kPageButtonWidth, g_gameHeight - kPageButtonInset, 4, false, 0);
}
