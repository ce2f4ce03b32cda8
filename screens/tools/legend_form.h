// The legend edit form's sliders, picture lists and the reading of the whole form back into a
// legend's view.
#pragma once

#include <cstdint>

struct HorseView;

constexpr std::int32_t kLegendPatternList = 14, kLegendColoursList = 15;
constexpr std::int32_t kGeldingBullet = 4, kFencesBullet = 6;

// One slider of the form: its widget id, its label, where its maximum sits in the view's
// maxima (-1: the form's own maximum) and the value it shows and writes.
struct LegendSlider {
    std::int32_t id;
    const char* label;
    std::int32_t maxIndex;
    std::int32_t (*get)(const HorseView&);
    void (*set)(HorseView&, std::int32_t);
};
// Every slider of the form, in the order the form reads them back.
const LegendSlider* legendSliders(std::int32_t& count);
const LegendSlider* findLegendSlider(std::int32_t id);
// The largest value the slider offers for the view.
std::int32_t legendSliderMaximum(const LegendSlider& s, const HorseView& view);
std::int32_t legendSliderMinimum(const LegendSlider& s);

// Adds the sliders, bullets and lists of the form's two columns and its bottom rows.
void drawLegendFormColumns(const HorseView& view);
// The form's bottom rows stand beside it on a screen too short for the whole form.
bool legendFormBottomBeside();
// The two silks picture lists: the pattern (pictures from 401) and the colours (from 1401).
void drawLegendPictureLists(const HorseView& view, std::int32_t x, std::int32_t y);
// The furlongs beside the three preferred-distance sliders, drawn each frame.
void drawLegendFurlongs();
// Reads every widget of the form into the view. A slider the player has not moved keeps the
// legend's own value, so a value beyond the slider's range survives an edit elsewhere.
void readLegendForm(HorseView& view);
