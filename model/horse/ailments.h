// The ailments table (names, symptoms, severity, nominal weeks, infection) and the rolls that
// start, worsen and prolong a horse's ailment.
#pragma once

#include <cstdint>

namespace gc {

constexpr int kAilmentCount = 15;          // codes 1..15
constexpr uint8_t kAilmentDaysLongTerm = 254;
constexpr uint8_t kAilmentDaysPermanent = 255;

// One row of the ailments table.
struct ailmentRecord {
    const char* name;       // at most 31 characters
    const char* symptom;    // at most 49 characters
    int severity;           // 1..3
    int weeks;              // nominal length
    bool infectious;
};

// The row of a code. A code of 0 or above 15 is first replaced in place by a random valid one.
const ailmentRecord& ailmentInfo(uint8_t& code);
// The symptom text of codes 1..15; an empty text for any other code.
const char* ailmentSymptom(int code);
bool isInfectious(uint8_t& code);
// False for the two joint injuries (11, 12) that keep a horse off the course.
bool allowsRacing(int code);
// 7 x weeks days with a spread of about a sixth below and a sixth above.
int daysOfAilment(int weeks);

// The rolls work on a horse's two ailment bytes; day counts are kept modulo 256.
void startAilment(uint8_t& code, uint8_t& days);
void worsenAilment(uint8_t& code, uint8_t& days, bool mishap);
void rollInjury(uint8_t& code, uint8_t& days, bool forced, int age, bool mishap);
void rollIllness(uint8_t& code, uint8_t& days, bool forced, int age, bool mishap);
// One time in six the ailment becomes long-term (254), else one in 25 career-ending (255).
void rollLongTerm(uint8_t& days);

}  // namespace gc
