// The jockey's booking grid over the entries window and the rules that book, refuse or free a
// ride: wrong code, double bookings, two meetings of one time band, declined rides.
#include <cstring>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The range test relies on the kinds from kListed to kGroup1 having consecutive values; the listed
// handicap is tested separately. Both count as big races in declinesRide.
bool isListedKind(int raceType) {
    return (raceType >= racingRules::kListed && raceType <= racingRules::kGroup1) ||
           raceType == racingRules::kListedHandicap;
}

bool isSellingKind(int raceType) {
    return raceType == racingRules::kClaimer || raceType == racingRules::kSeller;
}

// Whether the horse's last figure in the code counts as placed: no figure, a figure that is not
// a digit, or 1, 2 or 3 (0 and 4..9 are unplaced).
bool lastFigurePlaced(const gc::horse& h, bool jumps) {
    const char* figures = h.formFigures(jumps);
    const std::size_t n = std::strlen(figures);
    // An empty string must leave here, because n is unsigned and n - 1 would wrap to a huge index.
    if (n == 0) return true;
    const char last = figures[n - 1];
    if (last < '0' || last > '9') return true;
    return last >= '1' && last <= '3';
}

}  // namespace

// Each coordinate is checked on its own because a bad one can still land inside the array: race 10
// of meeting 1 has the same index as race 1 of meeting 2.
bool jockey::inGrid(int day, int meeting, int race) {
    return day >= 1 && day <= kLastBookingDay && meeting >= 1 && meeting <= kLastBookingMeeting &&
           race >= 1 && race <= kLastBookingRace;
}

int jockey::booking(int day, int meeting, int race) const {
    return inGrid(day, meeting, race) ? bookings[gridIndex(day, meeting, race)] : 0;
}

void jockey::setBooking(int day, int meeting, int race, int horseId) {
    // Indexes outside the grid would write past it; they book nothing.
    if (inGrid(day, meeting, race)) bookings[gridIndex(day, meeting, race)] = horseId;
}

bool jockey::cancelBooking(int day, int meeting, int race) {
    // The result only says whether the slot exists; clearing a slot that was already free also
    // answers true.
    if (!inGrid(day, meeting, race)) return false;
    bookings[gridIndex(day, meeting, race)] = 0;
    return true;
}

bool jockey::isBookedElsewhere(int day, int meeting, const bookingDays& days) const {
    // The day is tested first, so a day outside the grid reaches neither the lookup nor the array.
    if (day < 1 || day > kLastBookingDay || !days.isSharedBandDay(day)) return false;
    for (int m = 1; m <= kLastBookingMeeting; ++m) {
        if (m == meeting) continue;
        for (int r = 1; r <= kLastBookingRace; ++r)
            if (bookings[gridIndex(day, m, r)] != 0) return true;
    }
    return false;
}

bool jockey::canRideAt(int day, int meeting, int race, int trainerId, const bookingDays& days) const {
    const int obstacleKind = days.obstacleKindOf(day, meeting, race);
    // The negative value for no race has to be caught before the != 0 test, which would take -1
    // for a jumps race.
    if (obstacleKind < 0 || wrongCode(obstacleKind != 0 ? 1 : 0)) return false;
    // The retaining trainer gets true even when the slot is taken or the jockey rides at another
    // meeting, so bookRide can still refuse afterwards.
    if (retainer != nullptr && trainerId == retainer->id) return true;
    if (booking(day, meeting, race) != 0) return false;
    return !isBookedElsewhere(day, meeting, days);
}

const char* jockey::bookRide(int day, int meeting, int race, int raceType, const gc::horse* h,
                             const racecourse& course, int featureRace, bool dryRun,
                             const gc::trainer* byTrainer, bool checkOnly, bookingDays& days) {
    if (h == nullptr || !inGrid(day, meeting, race)) return kBookingError;
    const int jumps = course.obstacleKind != 0 ? 1 : 0;
    if (wrongCode(jumps)) return loc_text(kTextWrongCode);
    const bool taken = bookings[gridIndex(day, meeting, race)] != 0;
    // A check-only call still refuses a null horse, a slot outside the grid and the wrong code,
    // but stops before any rule that could free other rides.
    if (checkOnly) return taken ? loc_text(kTextAlreadyBooked) : nullptr;

    // An apprentice or an attached jockey rides only for the trainer it is attached to.
    if ((isApprentice != 0 || attachedTrainer != nullptr) &&
        (attachedTrainer == nullptr || byTrainer != attachedTrainer))
        return kBookingError;

    const bool isFirstJockey = byTrainer != nullptr && byTrainer->firstJockey() == this;
    if (taken) {
        // freeFirstJockey comes last because it cancels rides: day 6 is refused untouched, day 7
        // may free them.
        if (!isFirstJockey || day < kFirstJockeyFreeingDay || !days.freeFirstJockey(day, meeting, race, *this))
            return loc_text(kTextAlreadyBooked);
    } else {
        // Asked before any freeing, so a declined ride costs the jockey no existing booking.
        if (declinesRide(raceType, h, course, featureRace, jumps)) return loc_text(kTextDeclinesRide);
        if (isBookedElsewhere(day, meeting, days)) {
            if (isFirstJockey) {
                if (day < kFirstJockeyFreeingDay) return loc_text(kTextAlreadyBooked);
                if (!days.freeFirstJockey(day, meeting, race, *this)) return loc_text(kTextTwoMeetings);
            } else if (days.minutesToOtherMeeting(day, meeting, race) <= kMinutesBetweenMeetings) {
                // A gap of exactly 60 minutes is refused; 61 passes, as does the 9999 that means
                // no other race.
                return loc_text(kTextTwoMeetings);
            }
        }
    }
    // Only this write is skipped on a dry run; rides freed above stay cancelled.
    if (!dryRun) bookings[gridIndex(day, meeting, race)] = h->id;
    return nullptr;
}

// Compares the jockey's rank with the count J for the code and region: with J = 50 the bands end
// at ranks 8, 25 and 32, and lower ranks refuse only the wrong code. It draws nothing itself, so
// the answer holds until the daily rolls or other inputs change.
bool jockey::declinesRide(int raceType, const gc::horse* h, const racecourse& course, int featureRace,
                          int jumps) const {
    if (wrongCode(jumps)) return true;
    const bool courseJumps = course.obstacleKind != 0;
    const int J = gWorld.rankedJockeyCount(courseJumps ? 1 : 0, region);
    const int form = h != nullptr ? h->formScore(courseJumps) : 0;
    const bool placed = h == nullptr || lastFigurePlaced(*h, courseJumps);
    const bool big = featureRace != 0 || isListedKind(raceType);
    const bool selling = isSellingKind(raceType);
    const bool player = h != nullptr && isPlayersHorse(*h);
    const int B = dailyRollB;
    const int C = dailyRollC;

    if (rankNumber <= J / 6) {
        if (big) return false;
        if (placed && B != 0) return false;
        // Reached by an unplaced horse, or by a placed one when B is 0. The unplaced horse is
        // always declined; the placed one is declined from a score of -5 down, or in a selling
        // race.
        if (form < -4 || !placed) return true;
        return selling;
    }
    if (rankNumber <= J / 2) {
        if (big) return false;
        if (placed && B != 0) return false;
        // Tested before the B line, so a selling race is declined on four of the five C values
        // even when B is 0.
        if (selling && C != 0) return true;
        if (B == 0) return false;
        if (form >= -15 && placed) return false;
        return player;
    }
    if (rankNumber <= (J / 3) * 2) {
        if (big) return false;
        if (C != 0) return false;   // placed or not, the jockey takes the ride
        // Only reached when C is 0: a player's horse scoring -26 is declined, one at -25 is
        // accepted.
        return player && form < -25;
    }
    return false;
}

}  // namespace gc
