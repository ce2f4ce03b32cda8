// The racing rules' texts: race titles, distances, conditions, weights, times, margins, scale
// words and the fixed text lookups.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/game/game_state.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr float kShortestDistance = 5.0f;
constexpr float kLongestDistance = 36.0f;
constexpr int kMetresPerFurlong = 200;
constexpr int kYardsPerFurlong = 220;
constexpr int kPoundsPerStone = 14;
// Room for 15 characters and the closing zero; marginText cuts longer texts to fit.
constexpr int kMarginSlotBytes = 16;
constexpr int kLongestPaddedTime = 15;

// Model text ids of the texts built here.
constexpr int kTextFurlongs = 829;
constexpr int kTextMiles = 830;
constexpr int kTextStones = 825;
constexpr int kTextPound = 826;
constexpr int kTextPounds = 827;
constexpr int kTextLengths = 828;
constexpr int kTextNoTime = 497;
constexpr int kTextDeadHeat = 129;
constexpr int kTextNotFinished = 887;
constexpr int kTextShortHead = 126;
constexpr int kTextHead = 127;
constexpr int kTextDistance = 128;
constexpr int kTextFirstScaleWord = 107;
// This id follows directly on the nine scale words 107 to 115, so scaleWord must not go past index
// 8 for a valid score.
constexpr int kTextUnknown = 116;
constexpr int kTextSexConditions = 598;
constexpr int kTextAllSexes = 599;
constexpr int kTextColts = 593;
constexpr int kTextFirstClass = 606;
constexpr int kTextLastHandicapClass = 613;
// raceClass gives 1 to 7, so the alternative class ids in use are 600 to 606, and 599 itself
// remains the all-sexes text.
constexpr int kTextFirstAltClass = 599;
constexpr int kTextFirstRaceType = 500;
constexpr int kTextJuvenileNovice = 536;
constexpr int kTextFirstAgeCode = 578;
constexpr int kTextJumpsGroup = 1255;
constexpr int kTextNoRegion = 626;
constexpr int kMaxNumberText = 50;

// An empty part counts as found and a part longer than the text as not found. The second test also
// keeps the loop from reading past the end.
bool containsIgnoringCase(const std::string& text, const char* part) {
    const std::size_t n = std::strlen(part);
    if (n == 0 || n > text.size()) return n == 0;
    for (std::size_t i = 0; i + n <= text.size(); ++i) {
        std::size_t k = 0;
        // The casts matter because tolower is undefined for negative char values, which accented
        // letters can have.
        while (k < n && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                            std::tolower(static_cast<unsigned char>(part[k])))
            ++k;
        if (k == n) return true;
    }
    return false;
}

// The format must hold exactly one int conversion. Results over 31 characters are cut.
std::string formatted(const char* format, int value) {
    char b[32];
    std::snprintf(b, sizeof b, format, value);
    return b;
}

// A unit word of the texts for one of it: " miles " reads " mile ", " lengths" " length".
std::string singularOf(const char* unit) {
    std::string word = unit != nullptr ? unit : "";
    std::size_t end = word.find_last_not_of(' ');
    // Only the last letter before the trailing spaces is removed, so the spacing survives. A text
    // that starts with its last letter, such as a lone "s", is left as it is.
    if (end != std::string::npos && end > 0 && word[end] == 's') word.erase(end, 1);
    return word;
}

// A copy into the caller's text when one is given; the text itself either way.
const char* copied(const char* text, std::string* out) {
    // A null text leaves the caller's string untouched.
    if (out && text) *out = text;
    return text;
}

}  // namespace

// Joins distance, race name, class, type, age condition and surface in that order. The result
// points into one static string that the next call overwrites, so a caller that needs two titles
// must copy the first.
const char* racingRules::getRaceType(int type, int jumpsKind, int featureRef, float distance, int ageCode,
                                     int /*unused1*/, int /*unused2*/, int sub, int courseId,
                                     const char* raceName, bool alternativeClass) const {
    static std::string title;
    bool secondCourse = false;
    std::string surface;
    // Without a course there is no layout and the surface stays empty, so the title ends before
    // the surface part. Code further down may read layout once surface is known to be filled.
    const racecourse* layout = courseId ? subCourse(courseId, sub) : nullptr;
    if (layout) {
        const bool obstacles = layout->obstacleKind != racecourse::kNoObstacles;
        // Either the course has a layout 2 beside this one, or this one is itself layout 2 without
        // obstacles.
        secondCourse = layout->findLayout(2) != nullptr || (!obstacles && layout->layoutType == 2);
        if (const char* s = layout->surfaceText()) surface = s;
    }
    if (type < 1 || type > kRaceTypeCount || distance < kShortestDistance || distance > kLongestDistance) {
        title = "#ERROR: getRaceType";
        return title.c_str();
    }
    // distanceText assigns rather than appends, which clears the title left by the previous call.
    distanceText(title, distance);
    const char* name = raceName;
    // A name given by the caller wins over the schedule's name for the feature race.
    if (!name && featureRef) name = gSchedule.raceName(featureRef, gGame.homeRegion);
    if (name) {
        title += name;
        title += ' ';
    }
    const int cls = raceClass(type, jumpsKind, featureRef);
    int classId = kTextFirstClass + cls;
    if (isRatedHandicap(type)) {
        if (classId > kTextLastHandicapClass) classId = kTextLastHandicapClass;
        // Lands on the same ids as the branch below: class 4 is 610, less 7 is 603, and 599 + 4 is
        // 603 as well.
        if (alternativeClass) classId -= 7;
    } else if (alternativeClass) {
        classId = kTextFirstAltClass + cls;
    }
    title += loc_text(classId);
    title += ' ';
    int typeId = kTextFirstRaceType + type;
    if (type == kNovice && jumpsKind == 2 && ageCode == 2) typeId = kTextJuvenileNovice;
    title += loc_text(typeId);
    if (jumpsKind != 0 && (groupLevel(type) > 0 || groupHandicapLevel(type) > 0)) {
        // The jumps word takes the place of "Group" letter for letter.
        const std::string word = std::string(loc_text(kTextJumpsGroup)).substr(0, 5);
        // The swap needs a word of exactly five letters, so that the title keeps its length while
        // the loop walks over it. If the word is "Group" itself there is nothing to do.
        if (word.size() == 5 && !containsIgnoringCase(word, "Group")) {
            for (std::size_t i = 0; i + 5 <= title.size(); ++i)
                if (containsIgnoringCase(title.substr(i, 5), "Group")) title.replace(i, 5, word);
        }
    }
    if (ageCode != 0) {
        // The age condition is a word of its own after the race type.
        if (!title.empty() && title.back() != ' ') title += ' ';
        title += loc_text(kTextFirstAgeCode + ageCode);
    }
    // A bumper shows no surface, and a title that already names the surface does not repeat it.
    if (type == kBumper || surface.empty() || containsIgnoringCase(title, surface.c_str())) return title.c_str();
    if (secondCourse)
        title += std::strstr(layout->name, "Newmarket") ? " (July course)" : " (" + surface + " B)";
    else
        title += " (" + surface + ")";
    return title.c_str();
}

// Replaces the whole of out. The distances it accepts are 5 to 36 furlongs, the same range
// getRaceType checks before calling.
void racingRules::distanceText(std::string& out, float x) const {
    if (x < kShortestDistance || x > kLongestDistance) {
        out = "---";
        return;
    }
    // Metres are cut to a whole number: 7.5 furlongs read "1500m ". The trailing space lets
    // getRaceType append the next word directly.
    if (gSiteSettings.metricDisplay) {
        out = std::to_string(static_cast<int>(x * kMetresPerFurlong)) + "m ";
        return;
    }
    if (x < 8.0f) {
        out = std::to_string(static_cast<int>(x)) + loc_text(kTextFurlongs);
    } else {
        // For 10.5 furlongs this gives 1 mile and a rest of 2, and the half furlong follows below
        // as 110 yards.
        const int miles = static_cast<int>(x / 8.0f);
        const int rest = static_cast<int>(x - static_cast<float>(miles * 8));
        out = std::to_string(miles) + (miles == 1 ? singularOf(loc_text(kTextMiles)) : std::string(loc_text(kTextMiles)));
        if (rest != 0)
            out += std::to_string(rest) + loc_text(kTextFurlongs);
        else if (out.back() != ' ')
            out += ' ';
    }
    // The fraction of a furlong is shown in whole yards, and anything under one yard is dropped.
    const int yards = static_cast<int>((x - std::trunc(x)) * kYardsPerFurlong);
    if (yards != 0) out += "(" + std::to_string(yards) + "y) ";
}

// Null in gives null out, while a code without conditions gives an empty string. The text is
// static and lasts until the next call.
const char* racingRules::conditionText(const int* packedCode) const {
    static std::string text;
    if (!packedCode) return nullptr;
    int maxWins = 0, maxRuns = 0, notWonClass = 0, notWonGroup = 0;
    std::uint8_t mustHaveRun = 0;
    // Code 1211 unpacks to 1 run, 1 win, class 2 and must have run, and the sentences below follow
    // in that order.
    unpackConditionCode(*packedCode, maxWins, maxRuns, mustHaveRun, notWonClass, notWonGroup);
    text.clear();
    if (maxRuns == 0 && maxWins == 0 && notWonClass == 0 && mustHaveRun == 0) return text.c_str();
    text = "Race cond: ";
    if (maxRuns) text += formatted("<= %i run(s). ", maxRuns);
    if (maxWins) text += formatted("<= %i win(s). ", maxWins);
    if (notWonClass) text += formatted("Not won C%i or higher. ", notWonClass);
    if (mustHaveRun) text += "Must have run. ";
    return text.c_str();
}

// The short form is a bracket of letters, so colts and fillies give "(CF)"; the long form joins
// model texts. Both share one static string. The noFullStop pointer serves as a flag and is never
// read through.
const char* racingRules::sexConditionText(int colts, int geldings, int horses, int fillies, int mares,
                                          const void* noFullStop, bool shortForm) const {
    static std::string text;
    const bool all = colts && geldings && horses && fillies && mares;
    if (shortForm) {
        text = "(";
        if (colts) {
            // The test for the full set can sit inside the colts branch, because the full set
            // includes colts.
            if (all) {
                text += loc_text(kTextAllSexes);
                text += ")";
                return text.c_str();
            }
            text += "C";
        }
        if (geldings) text += "G";
        if (horses) text += "S";
        if (fillies) text += "F";
        if (mares) text += "M";
        text += ")";
        return text.c_str();
    }
    text = loc_text(kTextSexConditions);
    if (colts) {
        if (all) {
            text = loc_text(kTextAllSexes);
            return text.c_str();
        }
        text += loc_text(kTextColts);
    }
    const int flags[] = {geldings, horses, fillies, mares};
    // The four texts must follow the colts text in the order of flags: geldings 594, horses 595,
    // fillies 596, mares 597.
    for (int i = 0; i < 4; ++i)
        if (flags[i]) text += loc_text(kTextColts + 1 + i);
    // A length of 4 is taken to mean that only the opening text is there, so changing the length
    // of text 598 means changing this number. Otherwise the last character gives way to the full
    // stop.
    if (text.size() == 4)
        text.clear();
    else if (!noFullStop && !text.empty())
        text.back() = '.';
    return text.c_str();
}

// Takes a weight in pounds and writes it in the units set by weightUnits. Zero or less leaves out
// empty.
void racingRules::weightText(int n, std::string& out, bool bare) const {
    out.clear();
    if (n <= 0) return;
    if (weightUnits == 2) {
        // Each pound counts as half a unit, measured from 112 pounds at 49: 126 gives 56 and 113
        // gives 49.5. Halves are exact in a double, so the whole-number test below is reliable.
        const double k = (n - 112) * 0.5 + 49;
        char b[32];
        if (k == std::trunc(k))
            std::snprintf(b, sizeof b, "%i", static_cast<int>(k));
        else
            std::snprintf(b, sizeof b, "%01.1f", k);
        out = b;
    } else if (weightUnits == 1) {
        out = std::to_string(n);
        if (!bare) out += loc_text(kTextPounds);
    } else {
        const int stones = n / kPoundsPerStone;
        if (stones != 0) {
            out = std::to_string(stones);
            if (!bare)
                out += loc_text(kTextStones);
            else if (stones < 10)
                out += ' ';
            out += ' ';
        }
        const int pounds = n % kPoundsPerStone;
        out += std::to_string(pounds);
        // Only exactly one pound takes the singular; 0 takes the plural.
        if (!bare) out += loc_text(pounds == 1 ? kTextPound : kTextPounds);
    }
}

// Times are in milliseconds, and 83050 reads "1:23.05". A second time other than 0 adds the
// difference in brackets. The static string is overwritten by the next call.
const char* racingRules::raceTimeText(std::uint32_t t, std::uint32_t r) const {
    static std::string text;
    if (t == 0) {
        text = loc_text(kTextNoTime);
        return text.c_str();
    }
    const std::uint32_t minutes = t / 60000;
    const std::uint32_t seconds = t / 1000 % 60;
    const std::uint32_t hundredths = t / 10 % 100;
    text.clear();
    if (minutes) text = std::to_string(minutes) + ":";
    text += std::to_string(seconds);
    // Hundredths from 1 to 9 need the leading zero here, while 0 is written as "00" on the next
    // line.
    text += hundredths >= 1 && hundredths <= 9 ? ".0" : ".";
    text += hundredths == 0 ? "00" : std::to_string(hundredths);
    if (r != 0) {
        // Both times are cut to tenths before they are compared, so 83050 against 82990 gives 830
        // and 829 and reads "+0.1" for a gap of 60 milliseconds. The signed type lets the
        // difference be taken in both directions.
        const long long a = t / 100;
        const long long b = r / 100;
        const long long d = a > b ? a - b : b - a;
        if (a == b)
            text += " [+0.0";
        else
            text += (a < b ? " [-" : " [+") + std::to_string(d / 10) + "." + std::to_string(d % 10);
        text += "]";
    }
    return text.c_str();
}

// Like raceTimeText but with one decimal, cut rather than rounded: 83050 at width 8 is "1:23.0"
// and two spaces. The text for no time is returned without padding.
const char* racingRules::timeTextPadded(std::uint32_t t, int width) const {
    static std::string text;
    if (t == 0) {
        text = loc_text(kTextNoTime);
        return text.c_str();
    }
    const std::uint32_t minutes = t / 60000;
    text = minutes ? std::to_string(minutes) + ":" : "";
    text += std::to_string(t / 1000 % 60) + "." + std::to_string(t / 100 % 10);
    if (width > kLongestPaddedTime) width = kLongestPaddedTime;
    // The test for a positive width must come first, since a negative one would turn into a huge
    // unsigned number.
    if (width > 0 && static_cast<std::size_t>(width) > text.size()) text.append(width - text.size(), ' ');
    return text.c_str();
}

// Tens of m are whole lengths and the last digit is the fraction. Each slot has its own buffer, so
// a caller can hold several margins at once by using different slots; reusing a slot overwrites
// its text.
const char* racingRules::marginText(int m, int s, int slot, int* outFlag, int p) const {
    static char slots[kMarginSlots][kMarginSlotBytes];
    if (slot < 0 || slot >= kMarginSlots) slot = 0;   // a slot outside the area would overrun it
    std::string text;
    // The order of the tests matters: a margin of 0 is a dead heat only while p is at most 2, and
    // otherwise falls through to the short head.
    if (p <= 2 && m == 0) {
        text = loc_text(kTextDeadHeat);
    } else if (m > 99999 || s / 10 == -1) {
        text = loc_text(kTextNotFinished);
        // The flag is set here but never cleared, so the caller must zero it before the call.
        if (outFlag) *outFlag = 1;
    } else if (m <= 1) {
        text = loc_text(kTextShortHead);
    } else if (m == 2) {
        text = loc_text(kTextHead);
    } else if (m / 10 > 15) {
        // Reached from 160 upwards; 159 still reads as 15 lengths and a fraction.
        text = loc_text(kTextDistance);
    } else {
        // A margin of 27 gives 2 and the digit 7, so "2 3/4". A last digit of 0 or 1 adds no
        // fraction, so 11 reads as one length.
        const int f = m % 10;
        const char* fraction = f >= 6 ? "3/4" : f >= 4 ? "1/2" : f >= 2 ? "1/4" : "";
        // The lengths text brings its own leading space: a whole number takes no second one.
        if (m / 10) text = std::to_string(m / 10) + (*fraction != '\0' ? " " : "");
        text += fraction;
        if (text.empty()) text = "1/4";
        // A length or less is one length: "1 length", "1/2 length", but "1 1/4 lengths".
        const bool upToOne = m / 10 == 0 || (m / 10 == 1 && *fraction == '\0');
        text += upToOne ? singularOf(loc_text(kTextLengths)) : std::string(loc_text(kTextLengths));
    }
    std::snprintf(slots[slot], kMarginSlotBytes, "%s", text.c_str());
    return slots[slot];
}

const char* racingRules::scaleWord(int v, std::string& out, int m) const {
    // A score above its maximum, or a maximum of 0 or less, has no word; the second test also
    // prevents a division by zero below.
    if (v > m || m <= 0) {
        out = loc_text(kTextUnknown);
        return out.c_str();
    }
    const float f = m < 9 ? static_cast<float>(m) / 9.0f : m == 9 ? 1.0f : 9.0f / static_cast<float>(m);
    // On a maximum of 18 the factor is 0.5, so a score of 10 gives 5 - 1 = 4 and text 111.
    int index = static_cast<int>(static_cast<float>(v) * f - 1.0f);
    if (index < 0) index = 0;
    if (index > 9) index = 9;
    if (v == 0) index = 0;
    // The full score takes the ninth word whatever the product gave: for 3 out of 3 the product
    // alone would give index 0.
    if (v == m) index = 8;
    out = loc_text(kTextFirstScaleWord + index);
    return out.c_str();
}

const char* racingRules::offsetText(int n) const { return loc_text(kTextNoTime + n); }

const char* racingRules::raceOrPlaceName(int n, int featureRef) const {
    if (featureRef != 0) return gSchedule.raceName(featureRef, gGame.homeRegion);
    return loc_text(539 + n);
}

const char* racingRules::preferenceText(int value, std::string* out) const {
    // Out of range, the unknown text is returned but the caller's string is not written, so
    // callers should use the return value.
    if (value < 1 || value > 7) return loc_text(kTextUnknown);
    return copied(loc_text(55 + value), out);
}

const char* racingRules::sexText(int code, std::string* out) const {
    if (code < 1 || code > 5) return loc_text(kTextUnknown);
    return copied(loc_text(kTextUnknown + code), out);
}

const char* racingRules::styleText(int style, std::string* out) const {
    // Only the low byte of the style counts, and 0 gives text 122.
    return copied(loc_text(122 + static_cast<std::uint8_t>(style)), out);
}

const char* racingRules::bandText(int n, int s, std::string* out) const {
    const int w = s / 5;
    // A width of 0 would also keep the loop below from moving forward.
    if (w <= 0) return nullptr;   // no bands on a scale below 5
    int bands = 0;
    // Counts the band limits strictly below n, at most 4. On a scale of 100, 50 passes 20 and 40
    // and gives text 811, while exactly 40 stays in the band below with 810.
    for (int k = w; k < n && bands < 4; k += w) ++bands;
    return copied(loc_text(809 + bands), out);
}

// The texts for 0, 1 and 2 are 627 to 629, and larger counts share text 625.
const char* racingRules::countText(int n) const { return loc_text(n <= 2 ? 627 + n : 625); }

const char* racingRules::categoryText(int value) const {
    if (value == 1) return loc_text(620);
    if (value == 2) return loc_text(621);
    // Values 1 and 2 have texts outside the run; from there on the run continues, with 3 at 614.
    return loc_text(611 + value);
}

const char* racingRules::levelText(int value) const {
    // Callers must be ready for null outside 1 to 3, where the lookups above fall back to a text
    // instead.
    return value >= 1 && value <= 3 ? loc_text(621 + value) : nullptr;
}

const char* racingRules::noteText(int value) const {
    return value >= 1 && value <= 9 ? loc_text(630 + value) : nullptr;
}


const char* racingRules::regionName(int region) const {
    const regionDescriptor* d = gWorld.descriptor(region);
    return d ? d->name : loc_text(kTextNoRegion);
}

const char* racingRules::regionShortName(int region) const {
    const regionDescriptor* d = gWorld.descriptor(region);
    return d ? d->shortName : loc_text(kTextNoRegion);
}

const char* racingRules::regionAdjective(int region) const {
    const regionDescriptor* d = gWorld.descriptor(region);
    return d ? d->adjective : loc_text(kTextNoRegion);
}

const char* racingRules::numberText(int n) const {
    static std::string numbers[kMaxNumberText + 1];
    // The first entry serves as the sign that the table is filled. Later calls leave the strings
    // alone, so the returned pointers stay valid, unlike those of the other static texts. Numbers
    // outside 1 to 50 give null.
    if (numbers[1].empty())
        for (int i = 1; i <= kMaxNumberText; ++i) numbers[i] = std::to_string(i);
    return n >= 1 && n <= kMaxNumberText ? numbers[n].c_str() : nullptr;
}

}  // namespace gc
