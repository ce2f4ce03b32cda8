// The ailments table and the rolls that start, worsen and prolong an ailment.
#include "model/horse/ailments.h"

#include <array>

#include "model/core/random.h"

namespace gc {

namespace {

// Rows are indexed directly by code, so the placeholder row must stay first and the row order must
// agree with the named codes below.
constexpr std::array<ailmentRecord, kAilmentCount + 1> kAilments = {{
    {"", "", 0, 0, false},  // code 0 is not an ailment
    {"Bucked shins", "Occasional poor movement/limp.", 2, 8, false},
    {"Anaemia", "Poor recovery rate. Pale gums.", 2, 3, false},
    {"Cuts and wounds", "Visible cuts/wounds.", 1, 1, false},
    {"Splints", "Heat/swelling between the cannon and splint.", 2, 7, false},
    {"Dehydration", "Dull Coat. Listless.", 1, 1, false},
    {"Diarrhoea (acute)", "Diarrhoea.", 1, 1, false},
    {"Diarrhoea (chronic)", "Diarrhoea.", 3, 3, false},
    {"Cough (infection)", "Coughing.", 1, 2, true},
    {"Pulled Muscle", "Slight Limp.", 3, 2, false},
    {"Sore Shins", "Slight Limp front legs.", 2, 8, false},
    {"Luxations", "Joint dislocation.", 3, 52, false},
    {"osselet", "Limp (front leg)", 2, 6, false},
    {"Tired", "Tiredness.", 1, 1, true},
    {"Viral infection", "Tiredness.", 1, 4, true},
    {"Mild viral infection", "Tired. Runny nose.", 1, 2, true},
}};

// Codes the rolls pick by name.
constexpr uint8_t kBuckedShins = 1;
constexpr uint8_t kCuts = 3;
constexpr uint8_t kSplints = 4;
constexpr uint8_t kDehydration = 5;
constexpr uint8_t kAcuteDiarrhoea = 6;
constexpr uint8_t kCough = 8;
constexpr uint8_t kPulledMuscle = 9;
constexpr uint8_t kSoreShins = 10;
constexpr uint8_t kLuxations = 11;
constexpr uint8_t kOsselet = 12;
constexpr uint8_t kTired = 13;
constexpr uint8_t kViral = 14;
constexpr uint8_t kMildViral = 15;

// A worsened length above the cap is redrawn as 250..253, which stays clear of the 254 and 255
// markers.
constexpr int kWorsenedDaysCap = 250;

bool validCode(int code) { return code >= 1 && code <= kAilmentCount; }

// The code is passed by reference because ailmentInfo may replace it; the weeks then belong to the
// code the horse ends up with.
int weeksOf(uint8_t& code) { return ailmentInfo(code).weeks; }

}  // namespace

// The replacement is written back to the caller's byte, so the code kept and the row returned
// agree, and the index is in 1..15.
const ailmentRecord& ailmentInfo(uint8_t& code) {
    if (!validCode(code)) code = static_cast<uint8_t>(1 + randInt(kAilmentCount));
    return kAilments[code];
}

const char* ailmentSymptom(int code) { return validCode(code) ? kAilments[code].symptom : ""; }

// This query can change its argument: an invalid code is replaced by ailmentInfo before the answer
// is read.
bool isInfectious(uint8_t& code) { return ailmentInfo(code).infectious; }

bool allowsRacing(int code) { return code != kLuxations && code != kOsselet; }

// The divisions are whole-number ones. For 8 weeks, x is 56, the draw is 0..18 and 9 is taken off,
// giving 47..65 days; 1 week gives 6..8.
int daysOfAilment(int weeks) {
    const int x = 7 * weeks;
    return x + randInt(x / 3 + 1) - x / 6;
}

void startAilment(uint8_t& code, uint8_t& days) {
    // The cast keeps the low byte: 52 weeks gives 304..425 days, held as 48..169.
    days = static_cast<uint8_t>(daysOfAilment(weeksOf(code)));
}

// The second draw happens only when the first fails, so the permanent marker comes up about once
// in 30 calls. Otherwise days is left as it was.
void rollLongTerm(uint8_t& days) {
    if (randInt(6) == 0) days = kAilmentDaysLongTerm;
    else if (randInt(25) == 0) days = kAilmentDaysPermanent;
}

void worsenAilment(uint8_t& code, uint8_t& days, bool mishap) {
    // Without a mishap the new injury is an osselet two times in three, else a luxation. With one,
    // a quarter of cases go straight to a luxation, making the two equally likely overall.
    if ((code == kBuckedShins || code == kSplints || code == kPulledMuscle) && randInt(6) == 0) {
        // The strain has become a joint injury.
        if (!mishap || randInt(4) != 0) code = randInt(3) != 0 ? kOsselet : kLuxations;
        else code = kLuxations;
        days = static_cast<uint8_t>(daysOfAilment(weeksOf(code)));
        rollLongTerm(days);
        return;
    }
    if (code == kMildViral && randInt(3) != 0) {
        code = kViral;
        days = static_cast<uint8_t>(daysOfAilment(weeksOf(code)));
        return;
    }
    // An ailment that keeps its code gets longer: 10 days become 15..29. From 170 days on, the
    // result is above the cap whatever the draw.
    const int b = static_cast<int>(days * 1.5);
    int longer = b + randInt(b);
    if (longer > kWorsenedDaysCap) longer = kWorsenedDaysCap + randInt(4);
    days = static_cast<uint8_t>(longer);
}

// Unforced calls take the first branch 49 times in 50, with an even choice of two codes and no
// long-term roll. The other branch tests its codes in order, so each applies only if those before
// it failed.
void rollInjury(uint8_t& code, uint8_t& days, bool forced, int age, bool mishap) {
    bool longTerm = false;
    if (!forced && randInt(50) != 0) {
        code = randInt(2) == 0 ? kViral : kSplints;
    } else {
        code = kSplints;
        if (mishap && randInt(4) == 0) code = kLuxations;
        else if (age == 2 && randInt(3) == 0) code = kBuckedShins;
        else if (randInt(3) == 0) code = kOsselet;
        // Any code but splints goes on to the long-term roll; splints do so one time in eight.
        longTerm = code != kSplints || randInt(8) == 0;
    }
    // The normal length must be set first, because rollLongTerm overwrites it only when one of its
    // draws succeeds.
    days = static_cast<uint8_t>(daysOfAilment(weeksOf(code)));
    if (longTerm) rollLongTerm(days);
}

void rollIllness(uint8_t& code, uint8_t& days, bool forced, int /*age*/, bool mishap) {
    if (!forced && randInt(50) != 0) {
        code = kMildViral;
        // Each step sees only what earlier ones left: viral 20%, dehydration 16%, cuts 12.8%,
        // cough about 10%, acute diarrhoea about 8%, and mild viral keeps the remaining third or
        // so.
        if (randInt(5) == 0) code = kViral;
        else if (randInt(5) == 0) code = kDehydration;
        else if (randInt(5) == 0) code = kCuts;
        else if (randInt(5) == 0) code = kCough;
        else if (randInt(5) == 0) code = kAcuteDiarrhoea;
    } else {
        // Without a mishap the pulled muscle stays in 27 of 64 cases. Unlike rollInjury, no
        // illness gets a long-term roll here.
        code = kPulledMuscle;
        if (mishap && randInt(4) == 0) code = kCuts;
        else if (randInt(4) == 0) code = kDehydration;
        else if (randInt(4) == 0) code = kSoreShins;
        else if (randInt(4) == 0) code = kTired;
    }
    days = static_cast<uint8_t>(daysOfAilment(weeksOf(code)));
}

}  // namespace gc
