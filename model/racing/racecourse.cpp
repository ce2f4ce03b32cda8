// gc::racecourse: layouts and their families, setters, course records by distance, the track
// bias of a meeting and the course's texts.
#include "model/racing/racecourse.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/life_form/life_form.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Model texts of the course texts.
constexpr int kSurfaceTextBase = 18;          // + surface
constexpr int kObstacleTextBase = 22;         // + obstacle kind
constexpr int kDescriptionStartText = 63;
constexpr int kShapeTextBase = 63;            // + shape 1..6
constexpr int kDirectionTextBase = 70;        // + direction 0..2
constexpr int kHomeDirtText = 73;
constexpr int kForeignDirtText = 74;
constexpr int kTurfText = 75;
constexpr int kUndulatingNoteText = 76;       // after shape 2
constexpr int kFinishOnlyTextBase = 76;       // + finish type 1..4, without a finish length
constexpr int kSharpFinishText = 81;
constexpr int kSharpFinishFurlongsText = 82;
constexpr int kSharpFinishLongText = 83;
constexpr int kSharpFinishShortText = 84;
constexpr int kSharpFinishKindText = 85;      // finish type 1
constexpr int kVerySharpFinishKindText = 86;  // finish type 2
constexpr int kDownhillFinishKindText = 87;   // finish type 5
constexpr int kDownhillVeryFinishKindText = 88;  // finish type 6
constexpr int kTestingFinishText = 89;
constexpr int kTestingFinishFurlongsText = 90;
constexpr int kTestingFinishLongText = 91;
constexpr int kTestingFinishShortText = 92;
constexpr int kTestingFinishKindText = 93;    // finish type 3
constexpr int kVeryTestingFinishKindText = 94;
constexpr int kEasyFencesText = 1132;
constexpr int kStiffFencesText = 1134;
constexpr int kNoDrawBiasText = 822;
constexpr int kFurlongsText = 829;
constexpr int kDrawBiasText = 834;
constexpr int kLowDrawText = 835;
constexpr int kHighDrawText = 836;
constexpr int kNoDrawDataText = 837;
constexpr int kTrackBiasTextBase = 1105;      // two texts a kind, kinds 1..4

constexpr const char* kNoForeignDescription = "ERROR(no non UK course desc allocated)";
constexpr const char* kBadShape = "ERROR: getFullCourseDescription:mainDescription";
constexpr const char* kBadDirection = "#ERROR: getFullCourseDescription:courseDirection";

// Metres to a furlong in the metric draw text.
constexpr int kMetresPerFurlong = 200;
// A finish shorter than this is a short finish.
constexpr int kShortFinishFurlongs = 2;
// The track-bias rolls.
constexpr int kBiasBaseDays = 5;
constexpr int kBiasExtraDays = 5;
constexpr int kLastTrackBiasKind = 4;

bool isFlatFamilyType(int type) { return type <= racecourse::kLastFlatLayoutType; }

// The field is emptied first, so null gives an empty name and no old characters stay behind a
// shorter one; text must therefore not point into the field itself.
void copyName(char (&field)[racecourse::kNameSize], const char* text) {
    std::memset(field, 0, sizeof field);
    if (text == nullptr) return;
    std::memcpy(field, text, strnlen(text, racecourse::kMaxNameLength));
}

// The record table of a table code: 1 selects table 1, any other table 0.
int recordTableOf(int tableCode) { return tableCode == 1 ? 1 : 0; }

bool isRecordDistance(int distance) {
    return distance >= racecourse::kFirstRecordDistance && distance <= racecourse::kLastRecordDistance;
}

}  // namespace

racecourse::racecourse() : location(std::make_unique<mapLocation>()) {
    location->region = gGame.homeRegion;
}

racecourse::~racecourse() = default;

// ---- Structure ----

racecourse* racecourse::addSubCourse(int type, const char* subName) {
    // Reuses the layout of this type when there is one and appends a new one otherwise, so adding
    // a type twice renames it rather than doubling it. The returned pointer stays good while the
    // list grows, since the list holds owning pointers and not the courses themselves.
    racecourse* sub = nullptr;
    for (auto& s : subCourses)
        if (s->layoutType == type) sub = s.get();   // the last match wins
    if (sub == nullptr) {
        subCourses.push_back(std::make_unique<racecourse>());
        sub = subCourses.back().get();
    }
    sub->layoutType = type;
    copyName(sub->name, subName != nullptr ? subName : name);
    if (location) {
        if (!sub->location) sub->location = std::make_unique<mapLocation>();
        sub->location->mapX = location->mapX;
        sub->location->mapY = location->mapY;
    }
    // The kind turns mixed when the added type belongs to the other code: a flat course that gains
    // a hurdles layout becomes mixed. A layout of the course's own code changes nothing.
    if ((kind == kFlatCourse && type >= kFirstHurdlesLayoutType && type <= kLastLayoutType) ||
        (kind == kJumpsCourse && type >= kFirstLayoutType && type <= kLastFlatLayoutType))
        kind = kMixedCourse;
    return sub;
}

// Number 1 is the course itself and number 2 is subCourses[0]. n must not exceed subCourses.size()
// + 1, as the upper end is not checked; 0 and negative numbers give the course.
racecourse* racecourse::layout(int n) {
    return n <= 1 ? this : subCourses[static_cast<std::size_t>(n - 2)].get();
}

const racecourse* racecourse::layout(int n) const {
    return n <= 1 ? this : subCourses[static_cast<std::size_t>(n - 2)].get();
}

const racecourse* racecourse::findLayout(int type) const {
    // Type 0 asks for the course itself. The course's own type is tried before the sub-courses,
    // and then the first match is taken.
    if (type == 0 || type == layoutType) return this;
    for (const auto& s : subCourses)
        if (s->layoutType == type) return s.get();
    return nullptr;
}

racecourse* racecourse::findLayout(int type) {
    return const_cast<racecourse*>(static_cast<const racecourse*>(this)->findLayout(type));
}

// The result can be handed to layout(n): a match in subCourses[0] gives 2. Test it for 0 first,
// because layout(0) returns the course itself and would hide a missing type.
int racecourse::layoutIndex(int type) const {
    if (type == 0 || type == layoutType) return 1;
    for (std::size_t i = 0; i < subCourses.size(); ++i)
        if (subCourses[i]->layoutType == type) return static_cast<int>(i) + 2;
    return 0;
}

// The course takes place 1 only with one of the types tested first; the sub-courses follow in list
// order. When n is beyond the matches the course itself comes back, not null: a kFirstLayoutType
// course with one dirt and one hurdles sub-course gives the dirt one for flat n = 2 and itself for
// n = 3.
racecourse* racecourse::nthLayout(int family, int n) {
    const bool flatOrAny = family == kFlatFamily || family == kAnyFamily;
    const bool jumpsOrAny = family == kJumpsFamily || family == kAnyFamily;
    int count = 0;
    if ((flatOrAny && (layoutType == kFirstLayoutType || layoutType == kFirstDirtLayoutType)) ||
        (family == kJumpsFamily && layoutType == kFirstFencesLayoutType)) {
        count = 1;
        if (n == 1) return this;
    }
    for (auto& s : subCourses) {
        const bool qualifies = (flatOrAny && s->layoutType <= kLastFlatLayoutType) ||
                               (jumpsOrAny && s->layoutType >= kFirstHurdlesLayoutType);
        if (qualifies && ++count == n) return s.get();
    }
    return this;
}

int racecourse::layoutCountOfFamily(int family) const {
    if (family == kAnyFamily) return layoutCount();
    int count = 0;
    if (family == kFlatFamily) {
        if (layoutType == kFirstLayoutType || layoutType == kFirstDirtLayoutType) ++count;
        for (const auto& s : subCourses)
            if (s->layoutType >= kFirstLayoutType && s->layoutType <= kLastFlatLayoutType) ++count;
    } else if (family == kJumpsFamily) {
        if (layoutType == kFirstFencesLayoutType) ++count;
        for (const auto& s : subCourses)
            if (s->layoutType >= kFirstHurdlesLayoutType && s->layoutType <= kLastFencesLayoutType) ++count;
    }
    return count;
}

// Unlike layoutCountOfFamily, this sorts the course itself by range like its sub-courses, so each
// layout falls under one of the two codes and the two counts add up to layoutCount().
int racecourse::countLayoutsOfCode(int code) const {
    if (code != kFlatCode && code != kJumpsCode) return 0;
    int count = 0;
    for (int n = 1; n <= layoutCount(); ++n)
        if (isFlatFamilyType(layout(n)->layoutType) == (code == kFlatCode)) ++count;
    return count;
}

racecourse* racecourse::firstDirtLayout() {
    for (int n = 1; n <= layoutCount(); ++n) {
        racecourse* l = layout(n);
        if (l->layoutType == kFirstDirtLayoutType || l->layoutType == kLastFlatLayoutType) return l;
    }
    return nullptr;
}

racecourse* racecourse::firstTurfLayout() {
    for (int n = 1; n <= layoutCount(); ++n) {
        racecourse* l = layout(n);
        if (l->layoutType >= kFirstLayoutType && l->layoutType <= kLastTurfFlatLayoutType) return l;
    }
    return nullptr;
}

bool racecourse::isValid() const {
    return layoutType >= kFirstLayoutType && layoutType <= kLastLayoutType && obstacleKind >= 0 &&
           obstacleKind <= 3;
}

// ---- Setters ----

bool racecourse::setName(const char* text) {
    if (text == nullptr) return false;
    copyName(name, text);
    return true;
}

// A type outside the known ranges leaves obstacleKind as it was, and kind follows that old value.
// The kind set here is flat or jumps, never mixed, so run this before addSubCourse: afterwards it
// would undo a mixed kind.
void racecourse::applyLayoutType(int type) {
    if (type >= kFirstLayoutType && type <= kLastFlatLayoutType) obstacleKind = kNoObstacles;
    else if (type >= kFirstHurdlesLayoutType && type <= kLastHurdlesLayoutType) obstacleKind = kHurdles;
    else if (isFenceLayoutType(type)) obstacleKind = kFences;
    surface = (type == kFirstDirtLayoutType || type == kLastFlatLayoutType) ? kDirt : kTurf;
    kind = obstacleKind == kNoObstacles ? kFlatCourse : kJumpsCourse;
}

bool racecourse::setSurface(int s) {
    if (s < kTurf || s > kSecondDirt) return false;
    surface = s;
    return true;
}

bool racecourse::setProfile(int newShape, int newFinishType, int newFinishLength) {
    shape = newShape;
    finishType = newFinishType;
    finishLength = newFinishLength;
    return true;
}

bool racecourse::setRegion(int r) {
    if (r < 1 || r > gWorld.regionCount() || !location) return false;
    location->region = r;
    return true;
}

void racecourse::setLocationPoint(int x, int y) {
    if (!location) return;
    location->mapX = x;
    location->mapY = y;
}

void racecourse::locationPoint(int& x, int& y) const {
    x = location ? location->mapX : 0;
    y = location ? location->mapY : 0;
}

// Sub-courses added later do not get the id, so call this once the layouts are in place.
// rollTrackBias derives the kind of bias from it.
void racecourse::setWorldId(int32_t id) {
    worldId = id;
    for (auto& s : subCourses) s->setWorldId(id);
}

void racecourse::setDescription(const char* text) {
    if (text == nullptr) description.reset();
    else description = text;
}

void racecourse::setDisplayPair(int32_t value, uint8_t flag) {
    displayValue = value;
    displayFlag = flag;
}

bool racecourse::setDrawData(int distance, int strength, int side, int straightMax, int newDirection) {
    // All limits are tested before a field is touched, so a refused call leaves the old draw data
    // whole. Distance 0 is accepted and means no bias.
    if ((distance != 0 && !isRecordDistance(distance)) || side > kLowDrawFavoured ||
        strength > kMaxDrawBiasStrength || straightMax > kMaxStraightDistance)
        return false;
    drawBiasDistance = 0;
    drawBiasStrength = 0;
    drawBiasSide = 0;
    std::string text;
    // A bias needs both a distance and a side; with one missing, the three cleared fields stay 0
    // and the no-data text is stored. straightMax and newDirection are kept either way.
    if (distance != 0 && side != 0) {
        drawBiasDistance = distance;
        drawBiasStrength = strength;
        drawBiasSide = side;
        text = loc_text(kDrawBiasText);
        if (gSiteSettings.metricDisplay) text += std::to_string(distance * kMetresPerFurlong) + "m ";
        else text += std::to_string(distance) + loc_text(kFurlongsText);
        text += loc_text(side == kLowDrawFavoured ? kLowDrawText : kHighDrawText);
        // Makes a single digit, which is right for strengths 0 to 9.
        text += static_cast<char>('0' + strength);
        text += ")";
    } else {
        text = loc_text(kNoDrawDataText);
    }
    // The buffer is fixed by the saved record: a longer text is cut rather than overrun it.
    std::memset(drawText, 0, sizeof drawText);
    // string::copy adds no terminator, so the zeros from memset and the byte held back here are
    // what end the text.
    text.copy(drawText, kDrawTextSize - 1);
    straightMaxDistance = straightMax;
    direction = newDirection;
    return true;
}

// ---- Queries ----

bool racecourse::hasFloodlights() const {
    if (floodlights != 0) return true;
    for (const auto& s : subCourses)
        if (s->hasFloodlights()) return true;
    return false;
}

bool racecourse::isForeign() const { return region() != gGame.homeRegion; }

const char* racecourse::surfaceText() const {
    if (obstacleKind != kNoObstacles) return loc_text(kObstacleTextBase + obstacleKind);
    return loc_text(kSurfaceTextBase + surface);
}

void racecourse::profile(int& outShape, int& outFinishType, int& outFinishLength) const {
    outShape = shape;
    outFinishType = finishType;
    outFinishLength = finishLength;
}

void racecourse::finishProfile(int& outFinishType, int& outFinishLength) const {
    outFinishType = finishType;
    outFinishLength = finishLength;
}

const char* racecourse::drawBiasText(float distance) const {
    static std::string buffer;
    // A bias covers races up to its distance: one set for 6 furlongs is shown for a race of 5 or 6
    // but not 7. The text sits in one static buffer shared by all courses, so the next call
    // overwrites it.
    if (drawBiasDistance == 0 || drawBiasSide == 0 || distance > static_cast<float>(drawBiasDistance)) {
        buffer = loc_text(kNoDrawBiasText);
    } else {
        buffer = loc_text(drawBiasSide == kLowDrawFavoured ? kLowDrawText : kHighDrawText);
        buffer += std::to_string(drawBiasStrength);
        buffer += ")";
    }
    return buffer.c_str();
}

const char* racecourse::getFullCourseDescription() const {
    // The returned pointer refers to this one buffer, and the next call, for whichever course,
    // changes the text under it.
    static std::string buffer;
    if (gSiteSettings.country != 1) {
        buffer = description ? *description : kNoForeignDescription;
        return buffer.c_str();
    }
    buffer = loc_text(kDescriptionStartText);
    if (shape >= 1 && shape <= 6) buffer += loc_text(kShapeTextBase + shape);
    else buffer += kBadShape;
    if (direction >= 0 && direction <= 2) buffer += loc_text(kDirectionTextBase + direction);
    else buffer += kBadDirection;
    if (isDirt()) buffer += loc_text(isForeign() ? kForeignDirtText : kHomeDirtText);
    else buffer += loc_text(kTurfText);
    if (shape == 2) buffer += loc_text(kUndulatingNoteText);
    else buffer += ". ";

    if (finishLength != 0) {
        const std::string furlongs = std::to_string(finishLength);
        // With whole furlongs and 0 ruled out above, a positive length is short only when it is 1.
        const bool shortFinish = finishLength < kShortFinishFurlongs;
        if (finishType == 1 || finishType == 2 || finishType == 5 || finishType == 6) {
            buffer += loc_text(kSharpFinishText);
            buffer += furlongs;
            buffer += loc_text(kSharpFinishFurlongsText);
            buffer += loc_text(shortFinish ? kSharpFinishShortText : kSharpFinishLongText);
            switch (finishType) {
                case 1: buffer += loc_text(kSharpFinishKindText); break;
                case 5: buffer += loc_text(kDownhillFinishKindText); break;
                case 6: buffer += loc_text(kDownhillVeryFinishKindText); break;
                default: buffer += loc_text(kVerySharpFinishKindText); break;
            }
        } else {
            buffer += loc_text(kTestingFinishText);
            buffer += furlongs;
            buffer += loc_text(kTestingFinishFurlongsText);
            buffer += loc_text(shortFinish ? kTestingFinishShortText : kTestingFinishLongText);
            // Finish types other than 1, 2, 3, 5 and 6 end up here as very testing: 4, but also 0.
            buffer += loc_text(finishType == 3 ? kTestingFinishKindText : kVeryTestingFinishKindText);
        }
    } else if (finishType >= 1 && finishType <= 4) {
        buffer += loc_text(kFinishOnlyTextBase + finishType);
    }

    if (obstacleKind != kNoObstacles) {
        if (fenceSeverity == 0) buffer += loc_text(kEasyFencesText);
        else if (fenceSeverity == 2) buffer += loc_text(kStiffFencesText);
    }
    return buffer.c_str();
}

int racecourse::favouriteWinPercent() const {
    if (racesCounted == 0) return 0;
    return static_cast<int>(gRules.percent(racesCounted, favouriteWins));
}

// table must be a real index here, whereas courseRecord and recordRun turn unknown codes into
// table 0. A result of 0 also stands for a distance not yet run.
int racecourse::averageTime(int distance, int table) const {
    // Outside the tables there is nothing to average (rather than a read beyond them).
    if (!isRecordDistance(distance) || table < 0 || table >= kRecordTables) return 0;
    const std::size_t d = static_cast<std::size_t>(distance - kFirstRecordDistance);
    const uint32_t count = timeCount[table][d];
    return count == 0 ? 0 : static_cast<int>(timeSum[table][d] / count);
}

courseRecordInfo racecourse::courseRecord(int distance, int table, const racecourse* fallback1,
                                          const racecourse* fallback2) const {
    courseRecordInfo info;
    if (!isRecordDistance(distance)) return info;
    const int t = recordTableOf(table);
    const std::size_t d = static_cast<std::size_t>(distance - kFirstRecordDistance);
    // holderName points into the stored name of the layout it came from, so it is good only until
    // that record changes or the course goes.
    auto take = [&](const racecourse& l) {
        info.time = l.recordTime[t][d];
        info.holderId = l.recordHolderId[t][d];
        info.year = l.recordYear[t][d];
        if (l.timeCount[t][d] != 0) info.average = static_cast<int>(l.timeSum[t][d] / l.timeCount[t][d]);
        info.holderName = info.time != 0 && l.recordHolderName[t][d] ? l.recordHolderName[t][d]->c_str() : nullptr;
    };
    // The average belongs to the layout that supplies the record, the course itself included.
    take(*this);
    // Time 0 means no record, so the first of the course, fallback1 and fallback2 with a time
    // supplies it. The test is repeated each round, which stops fallback2 from replacing
    // fallback1's record.
    for (const racecourse* fallback : {fallback1, fallback2})
        if (info.time == 0 && fallback != nullptr) take(*fallback);
    return info;
}

trackBiasInfo racecourse::trackBias(int raceNumber) const {
    // The last value tells whether the bias has come into play by this race. With no bias
    // trackBiasFirstRace is 0 and it is true as well, so look at the kind first.
    return {trackBiasKind, trackBiasDrawLimit, trackBiasStrength, raceNumber >= trackBiasFirstRace};
}

const char* racecourse::trackBiasText(int raceNumber, bool& isNews) const {
    isNews = false;
    if (trackBiasKind < 1 || trackBiasKind > kLastTrackBiasKind || raceNumber < trackBiasFirstRace)
        return nullptr;
    isNews = raceNumber == trackBiasFirstRace;
    // Kind 3 gives text 1109 or 1110. The draw is made at each call, so the same race can show
    // either wording.
    return loc_text(kTrackBiasTextBase + 2 * (trackBiasKind - 1) + randInt(2));
}

// ---- Updates ----

bool racecourse::recordRun(int distance, uint32_t time, const lifeForm* winner, bool favouriteWon,
                           int tableCode) {
    // The result is true only for a new record. False covers both a distance outside the tables,
    // where nothing is counted, and an ordinary run, which is counted.
    if (!isRecordDistance(distance)) return false;
    const int t = recordTableOf(tableCode);
    const std::size_t d = static_cast<std::size_t>(distance - kFirstRecordDistance);
    ++racesCounted;
    if (favouriteWon) ++favouriteWins;
    timeSum[t][d] += time;
    // Halving sum and count together bounds both, keeps the average nearly unchanged and lets
    // newer times weigh more: 10 runs adding up to 60000 become 5 and 30000, still 6000 on
    // average.
    if (++timeCount[t][d] >= kTimeCountLimit) {
        timeCount[t][d] >>= 1;
        timeSum[t][d] >>= 1;
    }
    // A record must be beaten, not equalled; the 0 of an empty entry lets the first time in.
    if (recordTime[t][d] != 0 && time >= static_cast<uint32_t>(recordTime[t][d])) return false;
    recordTime[t][d] = static_cast<int32_t>(time);
    recordHolderId[t][d] = winner != nullptr ? winner->id : 0;
    if (winner != nullptr && winner->nameOrNull() != nullptr) recordHolderName[t][d] = winner->name;
    else recordHolderName[t][d].reset();
    recordYear[t][d] = static_cast<int16_t>(gGame.yearNumber);
    return true;
}

void racecourse::rollTrackBias(int today, int going, bool isObstacleLayout) {
    // Day 0 marks that there is no bias, so today must not be 0. A bias rolled on day 360 and
    // asked about on day 3 of a 365-day year is 3 - 360 + 365 = 8 days old.
    if (trackBiasDay != 0) {
        int age = today - trackBiasDay;
        // A bias rolled late in one year is as old as the days passed, not the day numbers.
        if (age < 0) age += gWorld.daysInYear();
        // The limit is drawn anew at each call, from 5 to 9 days: a bias of up to 5 days stays as
        // long as the going is within one step of that at its roll, and one older than 9 goes.
        if (age <= kBiasBaseDays + randInt(kBiasExtraDays) && std::abs(trackBiasGoing - going) <= 1) return;
    }
    // Bias by draw: a chance of 1 in 9 on going 1 (1/3 x 1/3) and 1 in 12 on going 2 (1/3 x 1/4).
    // The limit is 2 to 4, the strength 4 or 5 on going 1 and 3 or 4 on going 2, and it starts
    // with race 2 or 3.
    if ((going == 1 || going == 2) && randInt(3) == 0 && randInt(going + 2) == 0) {
        trackBiasKind = 1;
        trackBiasDrawLimit = static_cast<uint8_t>(2 + randInt(3));
        trackBiasStrength = static_cast<uint8_t>(5 - going + randInt(2));
        trackBiasGoing = static_cast<int8_t>(going);
        trackBiasDay = today;
        trackBiasFirstRace = static_cast<int8_t>(2 + randInt(2));
        return;
    }
    if (going >= 1 && going <= 3 && randInt(8) == 0) {
        // The world id fixes the kind, so a course keeps the same leaning from roll to roll: id 7
        // gives 4 - 1 = 3, and strength 3 or 4 because the id is odd.
        trackBiasKind = 4 - worldId % 3;
        trackBiasDrawLimit = 0;
        trackBiasStrength = static_cast<uint8_t>(2 + randInt(2) + worldId % 2);
        trackBiasGoing = static_cast<int8_t>(going);
        trackBiasDay = today;
        trackBiasFirstRace = static_cast<int8_t>(2 + randInt(2));
        if (isObstacleLayout && trackBiasKind == 4) trackBiasKind = 3;
        return;
    }
    // Reached when no bias was rolled: an expired one is wiped, and day 0 makes the next call roll
    // again.
    trackBiasKind = 0;
    trackBiasDrawLimit = 0;
    trackBiasStrength = 0;
    trackBiasGoing = 0;
    trackBiasDay = 0;
    trackBiasFirstRace = 0;
}

}  // namespace gc
