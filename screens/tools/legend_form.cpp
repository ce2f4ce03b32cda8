// The legend edit form's sliders in their two columns and bottom rows, its picture lists, and
// the reading of every widget back into the legend's view.
#include "screens/tools/legend_form.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/views/horse_view.h"
#include "screens/tools/legend_screens.h"

namespace {

// A slider's value is a field of the legend's edit values.
#define LEGEND_FIELD(expr)                                                                                   \
    [](const HorseView& v) { return static_cast<std::int32_t>(v.legendEdit.expr); },                        \
        [](HorseView& v, std::int32_t n) {                                                                  \
            v.legendEdit.expr = static_cast<std::remove_reference_t<decltype(v.legendEdit.expr)>>(n);       \
        }

constexpr std::int32_t kNoMaximum = -1;
// Ages have no maximum in the view; a horse races until 15 at most.
constexpr std::int32_t kAgeMaximum = 15;
constexpr std::int32_t kSexSlider = 121;
constexpr std::int32_t kFirstDistanceSlider = 100, kLastDistanceSlider = 102;

const LegendSlider kSliders[] = {
    {1, "LEG. QUALITY:", 0, LEGEND_FIELD(legendQuality)},
    {2, "Constituation:", 1, LEGEND_FIELD(constitution)},
    {3, "Top Speed:", 2, LEGEND_FIELD(topSpeed)},
    {4, "Reserve init:", 3, LEGEND_FIELD(classValue)},
    {5, "Weight:", 4, LEGEND_FIELD(weight)},
    {6, "prefTactics:", 5, LEGEND_FIELD(prefTactics)},
    {7, "prefGoing:", 6, LEGEND_FIELD(prefGoing)},
    {8, "prefGoingDirt:", 7, LEGEND_FIELD(prefGoingDirt)},
    {9, "lazyFactor:", 8, LEGEND_FIELD(lazyFactor)},
    {10, "startingAbility:", 9, LEGEND_FIELD(startingAbility)},
    {11, "finishStrength:", 10, LEGEND_FIELD(finishStrength)},
    {12, "build:", 11, LEGEND_FIELD(build)},
    {13, "maxAccel:", 12, LEGEND_FIELD(maxAccel)},
    {100, "prefDist (flat):", 13, LEGEND_FIELD(prefDist[0])},
    {101, "prefDist (fences):", 14, LEGEND_FIELD(prefDist[1])},
    {102, "prefDist (hurd):", 15, LEGEND_FIELD(prefDist[2])},
    {103, "pdRange (flat):", 16, LEGEND_FIELD(pdRange[0])},
    {104, "pdRange (fences):", 17, LEGEND_FIELD(pdRange[1])},
    {105, "pdRange (hurd):", 18, LEGEND_FIELD(pdRange[2])},
    {106, "distSpecific:", 19, LEGEND_FIELD(distSpecific)},
    {107, "goingSpecific:", 20, LEGEND_FIELD(goingSpecific)},
    {108, "peakForm:", 21, LEGEND_FIELD(peakForm)},
    {109, "peakFormIntensity:", 22, LEGEND_FIELD(peakFormIntensity)},
    {110, "youngOverrace:", 23, LEGEND_FIELD(youngOverrace)},
    {111, "green:", 24, LEGEND_FIELD(green)},
    {112, "requiresPacifier:", 25, LEGEND_FIELD(requiresPacifier)},
    {113, "breathProbAge:", 26, LEGEND_FIELD(breathProbAge)},
    {115, "stateDisposition:", 28, LEGEND_FIELD(stateDisposition)},
    {116, "Battler:", 29, LEGEND_FIELD(battler)},
    {117, "Allout boost:", 30, LEGEND_FIELD(allOutBoost)},
    {118, "unusual behaviour:", 31, LEGEND_FIELD(unusualBehaviour)},
    {119, "Ageing:", 39, LEGEND_FIELD(ageing)},
    {120, "Deterioration:", 40, LEGEND_FIELD(deterioration)},
    {122, "improvementMature:", 41, LEGEND_FIELD(improvementMature)},
    {kSexSlider, "Sex:", 38, LEGEND_FIELD(sex)},
    {200, "Jump abil.:", 32, LEGEND_FIELD(jumpAbility)},
    {201, "Slow jump to age:", 33, LEGEND_FIELD(slowJumpToAge)},
    {202, "Jump abil cap:", 34, LEGEND_FIELD(jumpAbilityCap)},
    {203, "Jumping speed:", 35, LEGEND_FIELD(jumpingSpeed)},
    {204, "Agility:", 36, LEGEND_FIELD(agility)},
    {205, "Fence peak age:", 37, LEGEND_FIELD(fencePeakAge)},
    {300, "Start age:", kNoMaximum, LEGEND_FIELD(startAge)},
    {301, "code start (flat):", kNoMaximum, LEGEND_FIELD(codeStart[0])},
    {302, "code start (fences):", kNoMaximum, LEGEND_FIELD(codeStart[1])},
    {303, "code start (hurd):", kNoMaximum, LEGEND_FIELD(codeStart[2])},
    {304, "spec rtg (flat):", 43, LEGEND_FIELD(specialRating[0])},
    {305, "spec rtg (fences):", 44, LEGEND_FIELD(specialRating[1])},
    {306, "spec rtg (hurd):", 45, LEGEND_FIELD(specialRating[2])},
    {310, "Force retire:", 42, LEGEND_FIELD(forceRetire)},
};

#undef LEGEND_FIELD

// The form's geometry: two columns of rows, then the bottom rows.
constexpr std::int32_t kLeftX = 14, kMiddleX = 302;
constexpr std::int32_t kColumnsTop = 186, kRowStep = 18;
constexpr std::int32_t kLabelWidth = 132, kFieldLabelWidth = 90;
constexpr std::int32_t kLabelFont = 25, kValueFont = 25, kFurlongFont = 23, kBulletFont = 16, kBulletHoverFont = 14;
// The short slider and the narrow field keep two columns inside the form's 600 pixels.
constexpr std::int32_t kSliderPicture = 3, kBulletPicture = 5, kListPicture = 1, kFieldPicture = 3;
constexpr std::int32_t kFurlongGap = 4;
constexpr std::int32_t kFieldFont = 19;
// Below this screen height the bottom rows go beside the form.
constexpr std::int32_t kFullFormHeight = 768;
constexpr std::int32_t kBesideX = 642, kBesideY = 430, kBesideHeight = 150;

void label(const char* text, std::int32_t x, std::int32_t y) {
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(text, x, y + 3);
}

void addSliderRow(const LegendSlider& s, const HorseView& view, std::int32_t x, std::int32_t y) {
    label(s.label, x, y);
    const std::int32_t min = legendSliderMinimum(s), max = legendSliderMaximum(s, view);
    const std::int32_t value = std::clamp(s.get(view), min, max);
    g_gui->addSlider(kSliderPicture, s.id, x + kLabelWidth, y, 0, false, 0, kValueFont, max - min + 1, value, min, 255, 2);
}

void addBulletRow(std::int32_t id, const char* text, bool on, std::int32_t x, std::int32_t y) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, x, y + 2, 4, false, text, 1, 0, 0, kBulletFont, kBulletHoverFont, 0, 0, 0);
    g_gui->setBulletSelected(id, on);
}

// The rows of a column: a slider id, a bullet (negative id) or the course list (0).
struct Row {
    std::int32_t id;
    const char* bullet;
};

void addCourseRow(const HorseView& view, std::int32_t x, std::int32_t y) {
    label("Course Specialist:", x, y);
    g_gui->addListBox(kListPicture, kLegendCourseList, 0, 255, x + kLabelWidth, y, 4, "none", 0, 0, 0, 0, false);
    g_gui->addListBoxItem(1, "none", 0);
    const std::int32_t courses = GameFacade::regionCourseCount(view.region);
    for (std::int32_t c = 1; c <= courses; ++c) g_gui->addListBoxItem(c + 1, GameFacade::courseNameIn(view.region, c), 0);
    g_gui->selectListBoxItem(kLegendCourseList, view.legendEdit.courseSpecialist + 1);
}

bool bulletOn(const HorseView& view, std::int32_t id) {
    const LegendEditValues& e = view.legendEdit;
    switch (id) {
    case kLeftTrackBullet: return e.trackHand == 1;
    case kRightTrackBullet: return e.trackHand == 2;
    case 3: return e.pullUpInFront != 0;
    case kGeldingBullet: return e.benefitsFromGelding != 0;
    case 5: return e.outOfPositionVersatile != 0;
    case kFencesBullet: return e.prefersFences != 0;
    case 7: return e.noviceJuvHurdler != 0;
    case 8: return e.noviceChaser != 0;
    case 9: return e.racedBumpers != 0;
    case 10: return e.fixedSchedule != 0;
    case 11: return e.poorOverAltCode != 0;
    default: return false;
    }
}

void drawColumn(const HorseView& view, std::int32_t x, std::initializer_list<Row> rows) {
    std::int32_t y = kColumnsTop;
    for (const Row& r : rows) {
        if (r.bullet != nullptr) addBulletRow(r.id, r.bullet, bulletOn(view, r.id), x, y);
        else if (r.id == 0) addCourseRow(view, x, y);
        else if (const LegendSlider* s = findLegendSlider(r.id)) addSliderRow(*s, view, x, y);
        y += kRowStep;
    }
}

void readBullet(std::int32_t id, std::uint8_t& field) {
    if (g_gui->findBullet(id) != nullptr) field = g_gui->isBulletSelected(id) ? 1 : 0;
}

// The list's item less the offset, or the field as it was when the list shows no item.
template <typename T>
void readList(std::int32_t id, std::int32_t offset, T& field) {
    if (g_gui->findListBox(id) == nullptr) return;
    const std::int32_t item = g_gui->listBoxSelection(id);
    if (item >= 1) field = static_cast<T>(item - offset);
}

void readSlider(const LegendSlider& s, HorseView& view) {
    if (g_gui->findSlider(s.id) == nullptr) return;
    const std::int32_t min = legendSliderMinimum(s), max = legendSliderMaximum(s, view);
    const std::int32_t shown = g_gui->sliderValue(s.id);
    if (shown != std::clamp(s.get(view), min, max)) s.set(view, shown);
}

void readSliders(HorseView& view, std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids)
        if (const LegendSlider* s = findLegendSlider(id)) readSlider(*s, view);
}

}  // namespace

const LegendSlider* legendSliders(std::int32_t& count) {
    count = static_cast<std::int32_t>(std::size(kSliders));
    return kSliders;
}

const LegendSlider* findLegendSlider(std::int32_t id) {
    for (const LegendSlider& s : kSliders)
        if (s.id == id) return &s;
    return nullptr;
}

std::int32_t legendSliderMinimum(const LegendSlider& s) { return s.id == kSexSlider ? 1 : 0; }

std::int32_t legendSliderMaximum(const LegendSlider& s, const HorseView& view) {
    if (s.maxIndex < 0 || s.maxIndex >= kLegendEditMaxima) return kAgeMaximum;
    return std::max(legendSliderMinimum(s), view.legendEdit.maxima[s.maxIndex]);
}

void drawLegendFormColumns(const HorseView& view) {
    drawColumn(view, kLeftX,
               {{1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
                {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
                {kLeftTrackBullet, "Pref left handed tracks."}, {kRightTrackBullet, "Pref right handed tracks."},
                {3, "Pull up in front potential."}, {0, nullptr}, {200, nullptr}, {201, nullptr}, {202, nullptr},
                {203, nullptr}, {204, nullptr}, {205, nullptr}, {kFencesBullet, "Pref. fences."}});
    drawColumn(view, kMiddleX,
               {{121, nullptr}, {100, nullptr}, {101, nullptr}, {102, nullptr}, {103, nullptr}, {104, nullptr},
                {105, nullptr}, {106, nullptr}, {107, nullptr}, {108, nullptr}, {109, nullptr}, {110, nullptr},
                {111, nullptr}, {112, nullptr}, {kGeldingBullet, "Benafit from geld."}, {113, nullptr},
                {5, "Out of pos. Versitile."}, {115, nullptr}, {116, nullptr}, {117, nullptr}, {118, nullptr},
                {119, nullptr}, {120, nullptr}, {122, nullptr}});
    // The bottom rows: ages and ratings, the preferred people and the career flags; below the
    // columns where the screen is tall enough, else on a panel of their own right of the form.
    const bool beside = g_gameHeight < kFullFormHeight;
    const std::int32_t left = beside ? kBesideX : kLeftX, middle = left + (kMiddleX - kLeftX);
    std::int32_t y = beside ? kBesideY : kColumnsTop + 24 * kRowStep + 4;
    if (beside) g_gui->drawFramedPanel(2, left - 6, y - 8, 2 * (kMiddleX - kLeftX) + 6, kBesideHeight, "", 255, false);
    const std::int32_t ages[] = {300, 301, 302, 303}, ratings[] = {304, 305, 306, 310};
    for (std::size_t k = 0; k < std::size(ages); ++k, y += kRowStep) {
        addSliderRow(*findLegendSlider(ages[k]), view, left, y);
        addSliderRow(*findLegendSlider(ratings[k]), view, middle, y);
    }
    y += 2;
    label("Pref Trainer:", left, y);
    g_gui->addInputField(kFieldPicture, kLegendTrainerField, 0, left + kFieldLabelWidth, y, 1, "", 30, true, true, true, 0,
                         0, kFieldFont, false);
    g_gui->setInputFieldText(kLegendTrainerField, view.legendEdit.prefTrainer);
    label("Pref Jockey:", middle, y);
    g_gui->addInputField(kFieldPicture, kLegendJockeyField, 0, middle + kFieldLabelWidth, y, 1, "", 30, true, true, true,
                         0, 0, kFieldFont, false);
    g_gui->setInputFieldText(kLegendJockeyField, view.legendEdit.prefJockey);
    y += kRowStep + 4;
    const Row flags[] = {{7, "noviceJuvHurdler."}, {8, "noviceChaser."}, {9, "racedBumpers."},
                         {10, "Fixed schedule."}, {11, "Poor over Alt c."}};
    for (std::size_t k = 0; k < std::size(flags); ++k) {
        const std::int32_t x = left + static_cast<std::int32_t>(k % 3) * 196;
        addBulletRow(flags[k].id, flags[k].bullet, bulletOn(view, flags[k].id), x, y + static_cast<std::int32_t>(k / 3) * kRowStep);
    }
}

bool legendFormBottomBeside() { return g_gameHeight < kFullFormHeight; }

void drawLegendPictureLists(const HorseView& view, std::int32_t x, std::int32_t y) {
    const char* prompt = guiTextOr(42, "None");
    struct List {
        std::int32_t id, firstPicture, value, x;
    };
    const List lists[] = {{kLegendPatternList, 400, view.legendEdit.pictureLow, x},
                          {kLegendColoursList, 1400, view.legendEdit.pictureHigh, x + 100}};
    for (const List& l : lists) {
        g_gui->addListBox(kListPicture, l.id, 0, 255, l.x, y, 4, prompt, 0, 0, 10, 0, true);
        g_gui->addListBoxItem(1, "None", 0);
        for (std::int32_t d = 1; d <= kSilksDesignCount; ++d)
            g_gui->addListBoxItem(d + 1, std::to_string(d).c_str(), l.firstPicture + d);
        g_gui->selectListBoxItem(l.id, l.value + 1);
    }
}

void drawLegendFurlongs() {
    g_gui->setFont(kFurlongFont);
    for (std::int32_t id = kFirstDistanceSlider; id <= kLastDistanceSlider; ++id) {
        const GuiSlider* s = g_gui->findSlider(id);
        if (s == nullptr) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(g_gui->sliderValue(id)) / 4.0);
        g_gui->drawTextAt(text, s->start() + s->pictureWidth + kFurlongGap, s->y + 3);
    }
}

void readLegendForm(HorseView& view) {
    LegendEditValues& e = view.legendEdit;
    readList(kLegendColourList, 1, view.colour);
    readList(kLegendRegionList, 0, view.region);
    readSliders(view, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    if (g_gui->findBullet(kLeftTrackBullet) && g_gui->isBulletSelected(kLeftTrackBullet)) e.trackHand = 1;
    else if (g_gui->findBullet(kRightTrackBullet) && g_gui->isBulletSelected(kRightTrackBullet)) e.trackHand = 2;
    readBullet(3, e.pullUpInFront);
    readList(kLegendCourseList, 1, e.courseSpecialist);
    readSliders(view, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113});
    readBullet(kGeldingBullet, e.benefitsFromGelding);
    readBullet(5, e.outOfPositionVersatile);
    readSliders(view, {115, 116, 117, 118, 119, 120, 122, 121});
    readSliders(view, {200, 201, 202, 203, 204, 205});
    readBullet(kFencesBullet, e.prefersFences);
    readSliders(view, {300, 301, 302, 303, 304, 305, 306, 310});
    readBullet(7, e.noviceJuvHurdler);
    readBullet(8, e.noviceChaser);
    readBullet(9, e.racedBumpers);
    readBullet(10, e.fixedSchedule);
    readBullet(11, e.poorOverAltCode);
    readList(kLegendCareerList, 1, e.jumpsStage);
    readList(kLegendCareerPathList, 0, e.jumpsPath);
    readList(kLegendPatternList, 1, e.pictureLow);
    readList(kLegendColoursList, 1, e.pictureHigh);
}
