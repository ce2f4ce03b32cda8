// The newspaper's race cards and results pages. Both writers lay their page out from column 1,
// so that the columns counted and the clickable rows are the same whichever page is shown; a
// column is drawn only when it lies wholly on the screen.
#include "screens/retro/paper_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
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
#include "screens/raceday/newspaper_card.h"
#include "screens/retro/retro_pages.h"

// Sets out race cards and results as newspaper columns by walking a PaperCursor down and across
// the page. Each block first asks fitLine for room, draws if its column is shown, then moves the
// cursor on by its height even when nothing was drawn. Rows that are drawn leave an entry in
// g_paperClicks, a horse id on the cards and a form card number on the results, which the hover
// functions search afterwards. The page buttons come last, since they depend on the columns
// counted during the walk.
std::vector<PaperClick> g_paperClicks;

namespace {

// Whether the page shown was laid out to its end (the cards stop at the right edge).
bool g_pageComplete = true;

constexpr std::int32_t kHeaderHeight = 49;
// drawCardHeader puts its lowest headings at 77, so they have to fit between there and 96, where
// the first runner starts.
constexpr std::int32_t kCardHeadHeight = 96;     // the header band and the two lines of column heads
constexpr std::int32_t kCardBottomMargin = 40;
constexpr std::int32_t kFormGap = 54;
constexpr std::int32_t kFormHeadingsHeight = 36;
constexpr std::int32_t kFormHeadHeight = 18;
constexpr std::int32_t kFormLineHeight = 33;     // a run's line and its comment under it
constexpr std::int32_t kRaceGap = 36;
constexpr std::int32_t kDateBandHeight = 27;
constexpr std::int32_t kDateBandStep = 41;
constexpr std::int32_t kMaxFormRuns = 10;
constexpr std::int32_t kPersonWidth = 125;
constexpr std::int32_t kFiguresWidth = 68;
constexpr std::int32_t kHeaderTextWidth = 580;
constexpr std::int32_t kDetailsWidth = 420;
constexpr std::int32_t kCommentWidth = 560;
constexpr std::int32_t kResultCommentWidth = 530;
// Added to the win code to name a picture: code 1 gives 330. Code 0 means no icon and never
// reaches the sum.
constexpr std::int32_t kWinnerIconBase = 329;
constexpr std::int32_t kYardIconBase = 324;
constexpr std::int32_t kPageButtonInset = 50;
constexpr std::int32_t kHoverMargin = 60;

void useFont(std::int32_t font) { g_gui->setFont(font); }

// Null text counts as empty. The width returned is that of the text drawn, which lets callers
// place the next piece after it, and the font stays selected afterwards.
std::int32_t textAt(std::int32_t font, const char* text, std::int32_t x, std::int32_t y) {
    useFont(font);
    g_gui->drawText(text ? text : "", x, y, 0);
    return g_gui->textWidth(text ? text : "");
}

// The text in the font, cut with "..." to the width.
std::int32_t cutTextAt(std::int32_t font, std::string text, std::int32_t width, std::int32_t x, std::int32_t y) {
    // The font has to be chosen before shortening, because the cut is measured in the current
    // font.
    useFont(font);
    shortenToWidth(text, width);
    return textAt(font, text.c_str(), x, y);
}

void stripe(std::int32_t x, std::int32_t y, std::int32_t height, float red, float alpha) {
    g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), kPaperColumnWidth, height, red, 0, 0, alpha, true, false);
}

void tableIcon(std::int32_t number, std::int32_t x, std::int32_t y) {
    char file[64];
    std::snprintf(file, sizeof file, "gfx//tables//bmp//%i.png", number);
    g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false);
}

// The runner's two icons under its name: the win code's and the yard's.
void runnerIcons(std::int32_t winCode, std::int32_t yardIcon, std::int32_t x, std::int32_t y) {
    if (winCode != 0) tableIcon(kWinnerIconBase + winCode, x, y);
    // The yard's icon moves 30 pixels right to make room for the win icon, and takes its place
    // when there is none.
    if (yardIcon != 0) tableIcon(kYardIconBase + yardIcon, x + (winCode != 0 ? 30 : 0), y);
}

std::int32_t nameIcons(const HorseView& horse, std::int32_t x, std::int32_t y) {
    const bool status[3] = {horse.attrA != 0, horse.attrB != 0, horse.attrC != 0};
    return drawHorseNameIcons(status, horse.region, GameFacade::homeRegion(), x, y);
}

// Moves on when the line of the height would reach the limit.
void fitLine(PaperCursor& c, std::int32_t height, std::int32_t limit) {
    // A line that ends exactly on the limit moves too. With a limit of 1040 a 33-pixel form line
    // stays at y 1006 but moves at 1007. The move is made once, without testing again, so a block
    // taller than a column would still run over.
    if (c.y + height >= limit) nextPaperColumn(c);
}

void fitCardLine(PaperCursor& c) { fitLine(c, kPaperRowHeight, g_gameHeight - kCardBottomMargin); }

// Call this after the layout: lastFirstColumn uses the column count and the complete flag that the
// walk leaves behind.
void addPaperPageButtons() {
    if (g_firstColumn > 1) g_gui->addImageButton(kButtonPaperPreviousPage, 5, g_gameHeight - kPageButtonInset, 4, false, 0);
    if (g_firstColumn < lastFirstColumn())
        g_gui->addImageButton(kButtonPaperNextPage, g_gameWidth - 60, g_gameHeight - kPageButtonInset, 4, false, 0);
}

// ---- race cards ---------------------------------------------------------------------------------

struct CardRace {
    // The struct holds references, so the meeting, race and morning prices must outlive it.
    // drawRaceCards builds one for the length of a single drawCardRace call.
    const RaceDayMeeting& meeting;
    const RaceDayRace& race;
    std::int32_t meetingIndex, raceIndex;
    std::int32_t code;   // 0 flat, 1 jumps
    const MorningPrices& morning;
};

bool hasText(const char* text) { return text != nullptr && *text != '\0'; }

// The runner's price in the Odds column: the market's where the race has one (only the day's
// current race and those run have), else the paper's morning price, else the dash the paper
// prints for any figure it does not have.
const char* paperPriceText(const CardRace& r, std::int32_t i) {
    if (hasText(r.race.priceText[i])) return r.race.priceText[i];
    // The runner count is tested before the text is read, so entries past the priced runners fall
    // through to the dash.
    if (i <= r.morning.runners && hasText(r.morning.text[i])) return r.morning.text[i];
    return GameFacade::numberOrDashText(-1);
}

void drawCardHeader(const PaperCursor& c, const CardRace& r, const char* courseName) {
    g_gui->drawRect(static_cast<float>(c.x), static_cast<float>(c.y), kPaperColumnWidth, kHeaderHeight, 0, 0, 0, 0.7f, true,
                    false);
    char text[400];
    std::snprintf(text, sizeof text, "%s %s. %s %i.", GameFacade::offTimeText(r.meetingIndex, r.raceIndex, r.meeting.timeSlotKind),
                  courseName, guiTextOr(297, "Race"), r.raceIndex);
    cutTextAt(75, text, kHeaderTextWidth, c.x + 10, c.y);
    const char* titleText = GameFacade::raceBlockTitleText(&r.race, r.meeting.courseId, nullptr, true);
    const std::string title = titleText ? titleText : "";
    const std::uint8_t* sex = r.race.sexBytes;
    const char* tag = GameFacade::sexTagText(sex[0], sex[1], sex[2], sex[3], sex[4], nullptr, false);
    std::snprintf(text, sizeof text, "%s. %s.", title.c_str(), tag ? tag : "");
    cutTextAt(3, text, kHeaderTextWidth, c.x + 10, c.y + 28);
    struct Heading {
        const char* text;
        std::int32_t dx, dy;
    };
    // The dx values match the x offsets in drawRunnerRow, and the two heading lines stand 17
    // pixels apart like the two lines of a runner's row. Move a heading and its figures together.
    static const Heading headings[] = {{"No.", 0, 60},      {"Draw", 30, 60},  {"Form", 30, 77}, {"Horse", 150, 77},
                                       {"Age", 330, 77},    {"WGT", 360, 60},  {"OR", 360, 77},  {"Jockey", 420, 60},
                                       {"Trainer", 420, 77}, {"Odds", 550, 77}};
    for (const Heading& h : headings) textAt(16, h.text, c.x + h.dx, c.y + h.dy);
}

void drawRunnerRow(const PaperCursor& c, const CardRace& r, std::int32_t i) {
    const RaceDayRace& race = r.race;
    // The shading is one pixel shorter than the row, which leaves a thin gap between neighbours.
    if (i % 2 == 0) stripe(c.x, c.y, kPaperRowHeight - 1, 0, 0.075f);
    HorseView horse{};
    JockeyView jockey{};
    TrainerView trainer{};
    // Without a horse record the row still shows its number, silks, weight, jockey and price; the
    // name, form, age, rating and trainer are left out.
    const bool haveHorse = GameFacade::getHorseView(horse, race.horseId[i]);
    if (race.jockeyId[i] != 0) GameFacade::getJockeyView(jockey, race.jockeyId[i]);
    if (haveHorse && horse.trainerId != 0) GameFacade::getTrainerView(trainer, horse.trainerId);
    char text[64];
    std::snprintf(text, sizeof text, "%i", runnerCardNumber(race, i));
    textAt(73, text, c.x, c.y);
    // The draw is printed for flat races alone, and a draw of 0 counts as none.
    if (r.code == 0 && race.draw[i] != 0) {
        std::snprintf(text, sizeof text, "(%i)", race.draw[i]);
        textAt(16, text, c.x + 30, c.y);
    }
    drawSilks(race.colourA[i], race.colourB[i], c.x + 100, c.y + 2, 1.0f);
    if (haveHorse) {
        // The newest figures are the last: the oldest make way before the silks.
        std::string figures = r.code == 0 ? horse.flatForm : horse.jumpsForm;
        // The loop below measures in this font. The figures start at 30 and may take 68 pixels, so
        // they end by 98, just short of the silks at 100. At least one figure is kept.
        useFont(16);
        while (figures.size() > 1 && g_gui->textWidth(figures.c_str()) > kFiguresWidth) figures.erase(0, 1);
        textAt(16, figures.c_str(), c.x + 30, c.y + 17);
        // The width after cutting decides where the name's icons go, so they follow a shortened
        // name closely.
        const std::int32_t w = cutTextAt(2, horse.name ? horse.name : "", 170, c.x + 150, c.y);
        nameIcons(horse, c.x + 150 + w + 2, c.y);
        std::snprintf(text, sizeof text, "%i", horse.age);
        textAt(16, text, c.x + 330, c.y);
        // The race code doubles as an index: 0 reads the flat rating, 1 the jumps rating.
        textAt(16, GameFacade::numberOrDashText(horse.officialRating[r.code]), c.x + 360, c.y + 17);
        cutTextAt(16, trainer.name ? trainer.name : "", kPersonWidth, c.x + 420, c.y + 17);
    }
    runnerIcons(race.winFlagsCode[i], haveHorse ? GameFacade::horseYardIcon(horse.id) : 0, c.x + 150, c.y + 19);
    textAt(16, GameFacade::weightText(race.weight[i], true), c.x + 360, c.y);
    if (race.jockeyId[i] != 0) cutTextAt(16, jockeyClaimText(jockey, race.overweight[i], r.code), kPersonWidth, c.x + 420, c.y);
    textAt(2, paperPriceText(r, i), c.x + 550, c.y);
}

// The horse's entry on a past card: the runner of exactly its name.
std::int32_t runnerOnCard(const gc::RaceCardView& card, const char* name) {
    if (!name) return 0;
    // Runners count from 1, which leaves 0 free to mean that the name is not on the card.
    for (std::int32_t j = 1; j <= card.runners && j < gc::RaceCardView::kEntries; ++j)
        if (card.horseName[static_cast<std::size_t>(j)] == name) return j;
    return 0;
}

void drawFormRun(const PaperCursor& c, const gc::RaceCardView& card, const HorseView& horse) {
    // When the horse is not found j is 0, and the lines below then use place 0, a dash for the
    // rating and an empty comment.
    const std::int32_t j = runnerOnCard(card, horse.name);
    const std::size_t at = static_cast<std::size_t>(j);
    const std::int32_t place = j > 0 ? card.position[at] : 0;
    char text[160];
    // From here x moves along by the width of each piece drawn, so nothing on this line has a
    // fixed place after the finishing position.
    std::int32_t x = c.x + textAt(place == 1 ? 24 : 27, formRunPlaceText(card, j).c_str(), c.x, c.y) + 5;
    std::snprintf(text, sizeof text, "(R:%s)", GameFacade::numberOrDashText(j > 0 ? card.rating[at] : -1));
    x += textAt(25, text, x, c.y) + 10;
    const char* title = GameFacade::formCardTitleText(card, true);
    char details[512];
    std::snprintf(details, sizeof details, "%s (%s. %s). %s%i.", title ? title : "", GameFacade::courseShortName(card.courseNumber),
                  card.goingText.c_str(), GameFacade::currencySymbol(), card.prizeFund);
    std::string shown = details;
    // Selected before shortenToWidth measures, and the same font that textAt then draws with.
    useFont(25);
    // A long rating leaves less room: the details never run past the column.
    const bool cut = shortenToWidth(shown, std::min(kDetailsWidth, c.x + kPaperColumnWidth - x));
    x += textAt(25, shown.c_str(), x, c.y) + 10;
    // The date is an extra: it is left out when the details were cut, and also when it would not
    // fit whole in what remains of the column.
    if (!cut) {
        std::snprintf(text, sizeof text, "%s.", GameFacade::dateText(card.dayOfYear, card.year, 0));
        useFont(20);
        if (x + g_gui->textWidth(text) <= c.x + kPaperColumnWidth) textAt(20, text, x, c.y);
    }
    cutTextAt(21, j > 0 ? card.comment[at] : std::string(), kCommentWidth, c.x + 20, c.y + 15);
}

// "Sire - Dam", or whichever parent the horse has on record.
std::string breedingOf(const HorseView& horse) {
    const bool sire = horse.sireName && *horse.sireName, dam = horse.damName && *horse.damName;
    if (sire && dam) return std::string(horse.sireName) + " - " + horse.damName;
    // With neither parent known the result is empty, and drawRunnerForm then prints the name
    // without brackets.
    return sire ? horse.sireName : dam ? horse.damName : "";
}

// One runner's form: its head, then its newest runs; false when the horse has none.
bool drawRunnerForm(PaperCursor& c, const CardRace& r, std::int32_t i) {
    HorseView horse{};
    if (!GameFacade::getHorseView(horse, r.race.horseId[i])) return false;
    // getFormCardFiltered below is given a number but no horse, so it depends on this search
    // having just been made. Do not put another form search between the two.
    const std::int32_t runs = GameFacade::searchFormBookForHorse(&horse, nullptr, 0, 0, 0, 0);
    if (runs <= 0) return false;
    // A head never stands alone at the foot of a column.
    fitLine(c, kFormHeadHeight + kFormLineHeight, g_gameHeight - kCardBottomMargin);
    // True here says that the horse has form, even though the page ran out before its head could
    // be drawn.
    if (c.stopped) return true;
    if (c.shown()) {
        stripe(c.x, c.y, kFormHeadHeight, 0.4f, 0.075f);
        char text[200];
        const std::string breeding = breedingOf(horse);
        if (breeding.empty()) std::snprintf(text, sizeof text, "%s", horse.name ? horse.name : "");
        else std::snprintf(text, sizeof text, "%s (%s)", horse.name ? horse.name : "", breeding.c_str());
        // The name and breeding are cut at 380 pixels, which leaves room for the winnings that
        // follow them and for the price at 550.
        const std::int32_t w = cutTextAt(2, text, 380, c.x + 10, c.y);
        std::snprintf(text, sizeof text, "( %s%i )", GameFacade::currencySymbol(), horse.prizeMoney[r.code]);
        textAt(9, text, c.x + 10 + w + 20, c.y);
        textAt(2, paperPriceText(r, i), c.x + 550, c.y);
    }
    c.y += kFormHeadHeight;
    gc::RaceCardView card;
    // The highest number is the newest run. With 14 runs the loop takes 14 down to 5, which is
    // ten; with 3 it takes 3, 2 and 1.
    for (std::int32_t k = runs; k >= 1 && k > runs - kMaxFormRuns; --k) {
        fitLine(c, kFormLineHeight, g_gameHeight - kCardBottomMargin);
        if (c.stopped) return true;
        // A card that cannot be read is logged and still takes up its line's height, so the lines
        // after it keep their places.
        if (!GameFacade::getFormCardFiltered(k, &card)) g_gui->logError("ERROR retrieving form card.");
        else if (c.shown()) drawFormRun(c, card, horse);
        c.y += kFormLineHeight;
    }
    c.y += 10;
    return true;
}

void drawCardRace(PaperCursor& c, const CardRace& r) {
    RacecourseView course{};
    GameFacade::getCourseView(course, r.meeting.courseId, r.race.layout, 0);
    // The header and the column heads go with the first runner.
    fitLine(c, kCardHeadHeight + kPaperRowHeight, g_gameHeight - kCardBottomMargin);
    // A stopped cursor has passed the right edge, so the rest of the race is skipped; the caller's
    // loops test the same flag and end too.
    if (c.stopped) return;
    if (c.shown()) drawCardHeader(c, r, course.name);
    c.y += kCardHeadHeight;
    // Runner entries count from 1, so the last usable index is one below the array size. A
    // negative count becomes 0 and the race prints no rows.
    const std::int32_t runners = std::clamp(r.race.runners, 0, kBlockRunnerEntries - 1);
    for (std::int32_t i = 1; i <= runners; ++i) {
        fitCardLine(c);
        if (c.stopped) return;
        if (c.shown()) {
            drawRunnerRow(c, r, i);
            // Recorded only for rows that are drawn, so a runner in a hidden column cannot be
            // clicked. The entry keeps the row's top left corner and the horse's id.
            g_paperClicks.push_back({c.x, c.y, r.race.horseId[i]});
        }
        c.y += kPaperRowHeight;
    }
    // The gap has to hold the form section's headings, drawn 34 and 18 pixels above the first form
    // line. That leaves 20 pixels clear under the last runner.
    c.y += kFormGap;
    fitCardLine(c);
    // The section's two heading lines stand above it, also at the top of a column.
    if (c.y == kPaperColumnTop) c.y += kFormHeadingsHeight;
    // A copy, because the form lines move c on. The headings wait until the loop has shown whether
    // any runner has form, and by then c may stand in another column.
    const PaperCursor headings = c;
    bool any = false;
    // The call comes before the "or", so it runs for each runner. The other way round, the first
    // horse with form would stop the rest from being drawn.
    for (std::int32_t i = 1; i <= runners && !c.stopped; ++i) any = drawRunnerForm(c, r, i) || any;
    if (any && headings.shown()) {
        textAt(18, "Horse,   Breeding,   Career winnings", headings.x, headings.y - 34);
        textAt(18, "Odds", headings.x + 550, headings.y - 34);
        textAt(18, "Fin Pos. / Rnrs.  Dist btn.  Rtg.    Race details        Date", headings.x, headings.y - 18);
    }
    c.y += kRaceGap;
}

// ---- results ------------------------------------------------------------------------------------

std::int32_t placesListed(std::int32_t runners) {
    // Seven runners list two places, eight to fifteen list three, and sixteen or more list four.
    const std::int32_t places = runners < 8 ? 2 : runners < 16 ? 3 : 4;
    // A race with a single runner lists one place rather than two.
    return std::min(places, runners);
}

// The band does not look for room itself; the caller makes sure of that. It is 27 high and moves
// the cursor 41, leaving 14 pixels before the first race.
void drawDateBand(PaperCursor& c, std::int32_t day, std::int32_t year) {
    if (c.shown()) {
        g_gui->drawRect(static_cast<float>(c.x), static_cast<float>(c.y), kPaperColumnWidth, kDateBandHeight, 0.5f, 0, 0, 0.1f,
                        true, false);
        char text[128];
        std::snprintf(text, sizeof text, "%s.", GameFacade::longDateText(day, year));
        textAt(2, text, c.x + 10, c.y + 2);
    }
    c.y += kDateBandStep;
}

void drawPlacedHorse(const PaperCursor& c, const gc::RaceCardView& card, std::int32_t place, std::int32_t runner) {
    // The card's arrays do not share a base. Names, margins and comments are read at the runner's
    // number, while colours, prices and ids are read one lower: runner 1 uses horseName[1] but
    // colours[0]. The caller has already checked that the number lies within 1 to kRunners.
    const std::size_t at = static_cast<std::size_t>(runner);
    if (place % 2 == 0) stripe(c.x, c.y, kPaperRowHeight - 1, 0, 0.075f);
    char text[160];
    std::snprintf(text, sizeof text, "%i", place);
    textAt(73, text, c.x, c.y);
    drawSilks(card.colours[at - 1], card.colours2[at - 1], c.x + 20, c.y + 2, 1.0f);
    // The distance behind ends at the column's edge; the name and price keep clear of it.
    std::int32_t marginX = c.x + kPaperColumnWidth;
    if (place >= 2 && !card.marginText[at].empty()) {
        std::snprintf(text, sizeof text, "+%s", card.marginText[at].c_str());
        useFont(16);
        // Normally starts at 530; a text too long for that starts further left, so that it still
        // ends at the column's edge.
        marginX = std::min(c.x + 530, c.x + kPaperColumnWidth - g_gui->textWidth(text));
        textAt(16, text, marginX, c.y + 2);
    }
    std::snprintf(text, sizeof text, "%s (%s)", card.horseName[at].c_str(), card.priceText[at - 1].c_str());
    // With the distance at 530 the name and price get 390 pixels: one 70 is where the name starts,
    // the other keeps room for the icons before the distance.
    const std::int32_t w = cutTextAt(2, text, marginX - c.x - 70 - 70, c.x + 70, c.y);
    HorseView horse{};
    const std::int32_t horseId = card.runnerId[at - 1];
    // The name above comes from the card itself, so a horse without a record is still listed and
    // merely goes without icons.
    if (horseId != 0 && GameFacade::getHorseView(horse, horseId)) {
        const std::int32_t iconsW = nameIcons(horse, c.x + 72 + w, c.y);
        // The icons stand beside the name here, after the name's own. The win code is passed as 0,
        // so just the yard's can appear.
        runnerIcons(0, GameFacade::horseYardIcon(horseId), c.x + 76 + w + iconsW, c.y);
    }
    cutTextAt(23, card.comment[at], kResultCommentWidth, c.x + 70, c.y + 20);
}

constexpr std::int32_t kResultHeadHeight = kHeaderHeight + 5;
constexpr std::int32_t kPlacedRowRoom = 108;

void drawResultRace(PaperCursor& c, const gc::RaceCardView& card, std::int32_t cardNumber) {
    // A race's band never stands alone at the foot of a column: its winner goes with it.
    fitLine(c, kResultHeadHeight + kPlacedRowRoom, g_gameHeight);
    if (c.shown()) {
        g_gui->drawRect(static_cast<float>(c.x), static_cast<float>(c.y), kPaperColumnWidth, kHeaderHeight, 0, 0, 0, 0.7f, true,
                        false);
        char text[400];
        std::snprintf(text, sizeof text, "%s %s (Race %i)", GameFacade::cardOffTimeText(card),
                      GameFacade::courseName(card.courseNumber), card.raceNumber);
        cutTextAt(75, text, kHeaderTextWidth, c.x + 10, c.y);
        // The number kept is the form card's, not a horse id as on the race cards, so whoever
        // handles the click must know which page was drawn.
        g_paperClicks.push_back({c.x, c.y, cardNumber});
        const char* titleText = GameFacade::formCardTitleText(card, true);
        const std::string title = titleText ? titleText : "";
        const auto& sex = card.sexAllowed;
        const char* tag = GameFacade::sexTagText(sex[0], sex[1], sex[2], sex[3], sex[4], nullptr, false);
        std::snprintf(text, sizeof text, "%s. %s.", title.c_str(), tag ? tag : "");
        cutTextAt(3, text, kHeaderTextWidth, c.x + 10, c.y + 28);
    }
    c.y += kResultHeadHeight;
    const std::int32_t places = placesListed(card.runners);
    for (std::int32_t k = 1; k <= places && k < gc::RaceCardView::kEntries; ++k) {
        const std::int32_t runner = card.finishOrder[static_cast<std::size_t>(k)];
        // The list ends at the first entry that names no valid runner, which also protects the
        // array reads in drawPlacedHorse.
        if (runner < 1 || runner > gc::RaceCardView::kRunners) break;
        // Asks for 108 pixels although the cursor then moves by one row height, so the last row in
        // a column keeps clear of the window's foot.
        fitLine(c, kPlacedRowRoom, g_gameHeight);
        if (c.shown()) drawPlacedHorse(c, card, k, runner);
        c.y += kPaperRowHeight;
    }
    fitLine(c, 144, g_gameHeight);
    if (c.shown()) {
        char text[160];
        std::snprintf(text, sizeof text, "Going: %s  (%i ran)", card.goingText.c_str(), card.runners);
        textAt(2, text, c.x + 20, c.y);
    }
    c.y += kPaperRowHeight;
}

const PaperClick* hoverEntry(std::int32_t height, float red, float green, float blue, float alpha) {
    if (!g_gui) return nullptr;
    const std::int32_t mx = static_cast<std::int32_t>(g_gui->mouseX()), my = static_cast<std::int32_t>(g_gui->mouseY());
    // The strip along the right edge, where the next-page button stands, never highlights a row.
    if (mx >= g_gameWidth - kHoverMargin) return nullptr;
    for (const PaperClick& e : g_paperClicks) {
        // The right and lower bounds are outside the entry, so a point on the border of two
        // touching entries belongs to one of them.
        if (mx < e.x || mx >= e.x + kPaperColumnWidth || my < e.y || my >= e.y + height) continue;
        g_gui->drawRect(static_cast<float>(e.x), static_cast<float>(e.y), kPaperColumnWidth, height, red, green, blue, alpha, true,
                        false);
        // The pointer leads into g_paperClicks and is good only until a writer clears or refills
        // the list, so use it at once or copy the entry.
        return &e;
    }
    return nullptr;
}

}  // namespace

PaperCursor PaperCursor::atFirstColumn() {
    PaperCursor c;
    // The column top serves as the left margin as well. With g_firstColumn at 1 the cursor starts
    // on that margin; at 3 it starts two pitches further left, so columns 1 and 2 are laid out off
    // the screen.
    c.x = kPaperColumnTop + kPaperColumnPitch * (1 - g_firstColumn);
    c.y = kPaperColumnTop;
    return c;
}

// A column that is cut by either edge of the window counts as not shown, and so does anything
// after the cursor has stopped.
bool PaperCursor::shown() const { return !stopped && x >= 0 && x + kPaperColumnWidth <= g_gameWidth; }

void nextPaperColumn(PaperCursor& c) {
    c.x += kPaperColumnPitch;
    c.y = kPaperColumnTop;
    // Counted for hidden columns as well, and before the stop is tested, so the column that stops
    // the cursor is included.
    ++g_columnCount;
    if (c.stopAtEdge && c.x > g_gameWidth) c.stopped = true;
}

std::int32_t lastFirstColumn() {
    // With 7 columns and a step of 3 the last page starts at column 5; with 2 columns the result
    // would be 0 and is raised to 1. When the layout stopped early the total is unknown, so the
    // count so far is used instead.
    return g_pageComplete ? std::max(1, g_columnCount - g_columnStep + 1) : g_columnCount;
}

void drawRaceCards(const RaceDayData& day, std::int32_t windowDay, std::int32_t x, std::int32_t y) {
    // Emptied before the early return below, so a page that cannot be drawn leaves no old rows to
    // hover over.
    g_paperClicks.clear();
    g_columnCount = 1;
    g_pageComplete = true;
    if (!g_gui || !GameFacade::gameRunning()) return;
    g_gui->beginOffscreen();
    PaperCursor c;
    c.x = x;
    c.y = y;
    // The cards may run far past the window, so the walk ends once a column starts beyond the
    // right edge. The column count is then partial, which g_pageComplete records.
    c.stopAtEdge = true;
    const std::int32_t meetings = std::min(day.meetingCount, kBlockMeetingEntries - 1);
    for (std::int32_t m = 1; m <= meetings && !c.stopped; ++m) {
        const RaceDayMeeting& meeting = day.meetings[m];
        const std::int32_t races = std::min(meeting.raceCount, kBlockRaceEntries - 1);
        for (std::int32_t r = 1; r <= races && !c.stopped; ++r) {
            // Read here for hasObstacles, which decides whether the race uses flat or jumps
            // figures throughout.
            RacecourseView course{};
            GameFacade::getCourseView(course, meeting.courseId, meeting.races[r].layout, 0);
            MorningPrices morning{};
            GameFacade::morningPrices(windowDay, m, r, &morning);
            drawCardRace(c, {meeting, meeting.races[r], m, r, course.hasObstacles != 0 ? 1 : 0, morning});
        }
    }
    // Must be set before the buttons are added, because lastFirstColumn reads it to decide whether
    // there is a next page.
    g_pageComplete = !c.stopped;
    addPaperPageButtons();
}

void drawPaperResults() {
    g_paperClicks.clear();
    g_columnCount = 1;
    g_pageComplete = true;
    if (!g_gui) return;
    g_gui->beginOffscreen();
    PaperCursor c = PaperCursor::atFirstColumn();
    gc::RaceCardView card;
    if (!GameFacade::getLatestFormCard(&card)) {
        // With no results yet the count is still 1, so there is no next button, but a reader on a
        // later column can still go back.
        addPaperPageButtons();
        return;
    }
    const std::int32_t newest = GameFacade::currentFormCardIndex() + 1;
    // Saved now because the loop below reads each older card into the same variable.
    const std::int32_t day = card.dayOfYear, year = card.year;
    drawDateBand(c, day, year);
    bool dayBeforeShown = false;
    // Walks from the newest card backwards and ends at the first one that cannot be read.
    for (std::int32_t n = newest; n >= 1 && GameFacade::getFormCard(n, &card, false); --n) {
        const bool sameDay = card.dayOfYear == day && card.year == year;
        // The page covers the latest day with results and the calendar day before it, within one
        // year. The first older card ends the walk, which relies on cards being numbered in date
        // order.
        if (!sameDay && !(card.dayOfYear == day - 1 && card.year == year)) break;
        if (!sameDay && !dayBeforeShown) {
            // Asks for 41 + 54 + 108 = 203 pixels, so the second date band stays in one column
            // with its first race and that race's winner.
            fitLine(c, kDateBandStep + kResultHeadHeight + kPlacedRowRoom, g_gameHeight);
            drawDateBand(c, card.dayOfYear, card.year);
            dayBeforeShown = true;
        }
        drawResultRace(c, card, n);
    }
    addPaperPageButtons();
}

void drawChristmasBreak() {
    if (!g_gui) return;
    g_gui->beginOffscreen();
    useFont(72);
    g_gui->drawText("Christmas break", 0, 200, 1);
    useFont(73);
    g_gui->drawText("Racing has now finished for the year and will return for a new season in March.", 0, 300, 1);
}

// One pixel less than the row, the same height as the shading in drawRunnerRow. It searches the
// list left by the last writer, so call it after drawRaceCards.
const PaperClick* hoverCardRunner() { return hoverEntry(kPaperRowHeight - 1, 1, 1, 0, 0.1f); }

// Covers a block of fixed height below the race's band, however many places were listed, and
// belongs after drawPaperResults.
const PaperClick* hoverResultRace() { return hoverEntry(kPaperResultBlockHeight, 1, 1, 1, 0.3f); }
