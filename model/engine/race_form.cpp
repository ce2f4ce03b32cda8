// The race-result step (recordRaceForm) and the ratings step (postRaceRatings) of the race the
// engine has just run.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/schedule.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/rules/run_comments.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

using gc::raceEngine;
using gc::raceField;
using gc::runnerEnd;

// The course-record table of a race: two-year-olds, flat, hurdles, fences.
int courseTableCode(const raceField& f) {
    if (f.ageCode == gc::racingRules::kTwoYearOldsOnly) return 0;
    if (f.obstacleKind == gc::racecourse::kNoObstacles) return 1;
    return f.obstacleKind == gc::racecourse::kFences ? 3 : 2;
}

// The race titles and texts of the jockeys' ride reports.
class engineRideTexts : public gc::rideReportTexts {
public:
    std::string raceTitle(int raceType, int code, int featureRef, int distance, int, int) const override {
        const char* t = gRules.getRaceType(raceType, code, featureRef, static_cast<float>(distance), 0, 0, 0, 0, 0,
                                           nullptr, false);
        return t != nullptr ? t : "";
    }
    std::string tacticText(int) const override { return ""; }
    bool isFirstKindRace(int raceType) const override { return gRules.isRatedHandicap(raceType); }
    bool isSecondKindRace(int raceType) const override { return raceType >= gc::racingRules::kListed; }
    bool nextLikeRace(int, std::string&, std::string&) const override { return false; }
};

}  // namespace

const gc::rideReportTexts& gc::rulesRideTexts() {
    static const engineRideTexts texts;
    return texts;
}

void recordRaceForm(int kind, int formCardArg) {
    raceEngine& e = gRaceEngine;
    if (!e.finished()) return;
    raceField& f = e.field;
    const int n = f.runnerCount();
    const bool jumps = f.isJumps();
    const int code = f.racingCode();
    const int winner = e.winner();

    // The run comments and the stewards' findings go on the card before it is booked.
    gc::runCommentResults findings;
    gc::writeRunComments(gRaceCard, findings);
    gFormBook.recordRace(gRaceCard, false);

    // The winner's time goes into the layout's records.
    if (winner != 0 && f.layout != nullptr) {
        const uint32_t official =
            gRules.adjustedRaceTimeForAge(f.distance, gRaceCard.winningTime(), f.going, f.ageCode);
        gc::racecourse* layout = const_cast<gc::racecourse*>(f.layout);
        layout->recordRun(static_cast<int>(f.distance), official, f.runner(winner).horse, f.runner(winner).favourite,
                          courseTableCode(f));
    }

    const gc::rideReportTexts& texts = gc::rulesRideTexts();
    const int key = gSchedule.raceKey(f.featureRef);
    const int value = gSchedule.raceValue(f.featureRef);
    for (int i = 1; i <= n; ++i) {
        gc::raceRunner& r = f.runner(i);
        gc::horse* h = r.horse;
        if (h == nullptr) continue;
        const int place = e.place(i);
        const bool out = e.endOf(i) != runnerEnd::finished;
        const bool tied = !out && std::count_if(e.finishingOrder().begin(), e.finishingOrder().end(),
                                                [&](int j) { return j != i && e.place(j) == place; }) > 0;
        const int prize = out ? 0 : gRules.prizeShare(place, f.prize);
        // A runner copy of another world has no record here.
        const bool inWorld = r.slot != nullptr;

        if (inWorld) {
            gc::runResult run;
            run.position = out ? 0 : place;
            run.today = gGame.today;
            run.subCourse = f.layout;
            run.obstacleKind = f.obstacleKind;
            run.courseId = f.courseId;
            run.subCourseNumber = f.layoutType;
            run.going = f.going;
            run.distance = f.distance;
            run.raceRef = f.featureRef;
            run.raceType = f.raceType;
            run.prize = prize;
            run.featureRace = f.featureRef != 0;
            run.runners = n;
            run.kind = f.ratingKind();
            run.obstaclesTaken = out ? std::max(0, gRaceRunState.endA[static_cast<std::size_t>(i)] - 1) : e.obstacleCount();
            run.jumpingErrors = gRaceRunState.countA[static_cast<std::size_t>(i)];
            run.programmeKey = key;
            run.programmeValue = value;
            run.fell = e.endOf(i) == runnerEnd::fell;
            run.unseated = e.endOf(i) == runnerEnd::unseated;
            run.pulledUp = e.endOf(i) == runnerEnd::pulledUp;
            run.refused = e.endOf(i) == runnerEnd::refused;
            run.deadHeat = tied;
            h->recordRun(run);
        }

        gc::trainer* t = inWorld ? r.trainer : nullptr;
        if (t != nullptr) {
            t->bookRaceResult(out ? 0 : place, f.raceType, f.featureRef, prize, h, key, value, jumps, false, n);
            t->afterJuvenileGroupRun(h, f.raceType);
        }

        gc::jockey* j = r.jockey;
        if (inWorld && j != nullptr && j != gWorld.nullJockey()) {
            gc::rideResult ride;
            ride.position = out ? 0 : place;
            ride.prize = prize;
            ride.horse = h;
            ride.raceType = f.raceType;
            ride.featureRef = f.featureRef;
            ride.runners = n;
            ride.programmeKey = key;
            ride.programmeValue = value;
            ride.code = code;
            ride.deadHeat = tied;
            ride.offerMeeting = f.meetingNumber;
            ride.offerRace = f.raceNumber;
            ride.offerRunner = i;
            ride.notFinished = out;
            ride.codeValue = jumps ? 1 : 0;
            ride.nonFinishA = e.endOf(i) == runnerEnd::fell;
            ride.nonFinishB = e.endOf(i) == runnerEnd::unseated;
            ride.nonFinishC = e.endOf(i) == runnerEnd::pulledUp;
            ride.distance = f.distance;
            ride.going = f.going;
            ride.firstPrize = gRules.prizeShare(1, f.prize);
            ride.courseId = f.courseId;
            ride.tactic = e.tacticOf(i);
            ride.staminaFigure = static_cast<float>(f.distance * 12.0f * (out ? 1.2f : 0.8f));
            ride.trackFigure = 50;
            const bool report = t != nullptr && gWorld.isPlayerTrainer(t);
            ride.wantsReport = report;
            if (report) {
                j->recordRideWithReport(ride);
                std::string line1, line2;
                j->rideReport(line1, line2, texts);
                const std::string note = line2.empty() ? line1 : line1 + " " + line2;
                t->addRideNote(h->id, j->id, note.c_str(), gGame.yearNumber, gGame.today, f.source, key);
            } else {
                j->recordRide(ride);
            }
        }

        gc::owner* o = inWorld ? h->owner() : nullptr;
        if (o != nullptr) {
            const bool changes = o->recordRun(out ? 0 : place, f.raceType, f.featureRef, prize, value, h, n, jumps, tied, key, value);
            if (changes && t != nullptr && t->stable() != nullptr) t->stable()->newOwnersAfterRace();
        }
    }

    // The bookmaker settles the race once, and again on a dead heat for first with the second
    // horse as the winner and no places.
    if (gGame.bookmaker && f.source != nullptr && winner != 0) {
        const std::vector<int>& ord = e.finishingOrder();
        // The bets name their horses by id, so the placed runners go to the settlement as ids.
        auto at = [&](std::size_t p) {
            const gc::horse* h = p < ord.size() ? f.runner(ord[p]).horse : nullptr;
            return h != nullptr ? h->id : 0;
        };
        const bool handicap = gRules.isRatedHandicap(f.raceType);
        // Both calls of a dead heat halve: each horse's backers are paid half the odds.
        const bool deadHeat = e.deadHeatForFirst();
        gGame.bookmaker->settleRace(f.source, gGame.today, f.meetingNumber, f.raceNumber, at(0), at(1), at(2), at(3),
                                    f.source->runners, handicap, deadHeat, nullptr);
        if (deadHeat)
            gGame.bookmaker->settleRace(f.source, gGame.today, f.meetingNumber, f.raceNumber, at(1), 0, 0, 0,
                                        f.source->runners, handicap, true, nullptr);
    }

    // Each tipster learns the result.
    if (winner != 0) {
        const gc::raceRunner& w = f.runner(winner);
        const float price = gGame.bookmaker && w.priceStep > 0 ? gGame.bookmaker->stepValue(w.priceStep) : 0.0f;
        for (auto& t : gGame.tipsters)
            if (t) t->recordResult(w.horse->id, price);
    }
    (void)kind;
    (void)formCardArg;
}

namespace {

// The handicapper's moves, pounds: at most this far down or up after one race; a winner goes up
// by its margin in pounds (at least a little for a close win), as far as kMostUpWinner.
constexpr int kMostDown = 6;
constexpr int kMostUp = 8;
constexpr int kMostUpWinner = 15;
constexpr int kLeastUpWinner = 2;
// Share of the gap between a run's figure and the mark that one run moves it.
constexpr double kMoveShare = 0.35;
// Lengths beyond which a run says nothing more, and beyond which a runner was well beaten.
constexpr double kLengthsThatCount = 20.0;
constexpr double kWellBeatenLengths = 10.0;
// A beaten favourite this close to the winner keeps its mark.
constexpr double kFavouriteCloseLengths = 1.0;

// Each kind's scale (flat, fences, hurdles) is held at the level its racing horses showed when
// the game was started or loaded: horses joining and leaving a code would otherwise carry the
// scale away over the seasons. The level is the mean mark of the rated runners, first over a
// game's first runs, then as a running mean; each race nudges its runners back toward it by this
// share of the gap, four pounds a run at most.
constexpr double kFirstRuns = 1500.0;
constexpr double kRunningRuns = 500.0;
constexpr double kLevelPull = 1.0;
constexpr double kMostPull = 4.0;

struct ratingScale {
    double level = 0.0;     // the mean it is held at, once the first runs have set it
    double running = 0.0;   // the mean of the latest runs
    double runs = 0.0;
};
std::array<ratingScale, 3> gScales;

// The pounds each runner of a race of kind k is nudged by; the race's marks join the running mean.
double scalePull(int k, const std::vector<int>& marks) {
    ratingScale& s = gScales[static_cast<std::size_t>(std::clamp(k, 0, 2))];
    const double pull = s.level > 0.0 ? std::clamp((s.level - s.running) * kLevelPull, -kMostPull, kMostPull) : 0.0;
    for (int m : marks) {
        s.runs += 1.0;
        s.running += (m - s.running) / (s.level == 0.0 ? s.runs : kRunningRuns);
        if (s.level == 0.0 && s.runs >= kFirstRuns) s.level = s.running;
    }
    return pull;
}

bool isFavourite(const raceField& f, int i) {
    const std::size_t at = static_cast<std::size_t>(f.runner(i).sourceIndex);
    return f.source != nullptr && at < f.source->favourite.size() && f.source->favourite[at] != 0;
}

struct ratingMove {
    int runner = 0;
    double raw = 0.0;
    int change = 0;
    int least = -kMostDown;   // the move may not go below this
    int most = kMostUp;       // nor above this
};

// Rounds the moves and puts the rounding back where the limits allow, so that the race's moves
// add up to nothing: marks say how horses compare, and a handicapper who only added or only
// took away would carry the whole code's ratings away over the seasons.
void balanceMoves(std::vector<ratingMove>& moves, int wanted) {
    int sum = -wanted;
    for (ratingMove& m : moves) {
        m.change = std::clamp(static_cast<int>(std::lround(m.raw)), m.least, m.most);
        sum += m.change;
    }
    // One pound at a time from the runner with the most room, the least-constrained first.
    while (sum != 0) {
        const int step = sum > 0 ? -1 : 1;
        ratingMove* pick = nullptr;
        double best = 0.0;
        for (ratingMove& m : moves) {
            const int next = m.change + step;
            if (next < m.least || next > m.most) continue;
            // Closest to its exact move after the pound is taken or given.
            const double miss = std::abs(m.raw - next);
            if (pick == nullptr || miss < best) {
                pick = &m;
                best = miss;
            }
        }
        if (pick == nullptr) break;
        pick->change += step;
        sum += step;
    }
}

}  // namespace

void resetRatingScales() { gScales = {}; }

double ratingScaleLevel(int k) { return gScales[static_cast<std::size_t>(std::clamp(k, 0, 2))].level; }

void postRaceRatings(bool withUnrated) {
    raceEngine& e = gRaceEngine;
    if (!e.finished()) return;
    const raceField& f = e.field;
    const int k = f.ratingKind();
    const std::vector<int>& ord = e.finishingOrder();
    if (ord.size() < 2) return;
    // Pounds a length is worth at the trip.
    const double perLength = f.distance <= 6.0f ? 3.0 : f.distance <= 9.0f ? 2.0 : f.distance <= 13.0f ? 1.5 : 1.0;
    const int top = k == gc::kKindFlat ? gc::kFlatRatingMax : gc::kJumpsRatingMax;

    // Lengths behind the winner, and the race's level from the rated finishers: each rated
    // runner says what the winner's figure was, and the middle of those opinions is taken.
    std::vector<double> behind(static_cast<std::size_t>(f.runnerCount()) + 1, 0.0);
    double total = 0.0;
    for (std::size_t p = 0; p < ord.size(); ++p) {
        behind[static_cast<std::size_t>(ord[p])] = total / 10.0;
        total += e.marginTenths(ord[p]);
    }
    std::vector<double> opinions;
    for (int i : ord) {
        const gc::horse* h = f.runner(i).horse;
        if (h->rating(k) < 0) continue;
        const double carried = f.runner(i).weight - raceField::kReferenceWeight;
        opinions.push_back(h->rating(k) + carried + std::min(behind[static_cast<std::size_t>(i)], kLengthsThatCount) * perLength);
    }
    if (opinions.empty()) return;
    std::sort(opinions.begin(), opinions.end());
    const double winnerFigure = opinions[opinions.size() / 2];

    // Each rated runner's run against its mark; the race as a whole moves no weight.
    std::vector<ratingMove> moves;
    for (int i : ord) {
        gc::horse* h = f.runner(i).horse;
        if (f.runner(i).slot == nullptr) continue;
        const double lengths = behind[static_cast<std::size_t>(i)];
        const double carried = f.runner(i).weight - raceField::kReferenceWeight;
        const double figure = winnerFigure - std::min(lengths, kLengthsThatCount) * perLength - carried;
        const int now = h->rating(k);
        if (now < 0) {
            if (withUnrated) h->setRating(std::clamp(static_cast<int>(std::lround(figure)), gc::kRatingMin, top), k);
            continue;
        }
        ratingMove m;
        m.runner = i;
        m.raw = (figure - now) * kMoveShare;
        moves.push_back(m);
    }
    if (moves.empty()) return;
    double mean = 0.0;
    for (const ratingMove& m : moves) mean += m.raw;
    mean /= static_cast<double>(moves.size());
    for (ratingMove& m : moves) {
        m.raw -= mean;
        const int i = m.runner;
        const double lengths = behind[static_cast<std::size_t>(i)];
        const bool won = i == ord.front() && !e.deadHeatForFirst();
        if (won) {
            // A winner is never put down; it goes up by what it won by, a wide winner the most.
            m.most = kMostUpWinner;
            m.least = std::clamp(static_cast<int>(std::lround(e.marginTenths(i) / 10.0 * perLength)), kLeastUpWinner,
                                 kMostUpWinner);
        } else if (lengths >= kWellBeatenLengths ||
                   (isFavourite(f, i) && e.place(i) != 1 && lengths > kFavouriteCloseLengths)) {
            // A well-beaten horse, or a favourite beaten fair and square, comes down.
            m.most = -1;
        }
        m.raw = std::clamp(m.raw, static_cast<double>(m.least), static_cast<double>(m.most));
    }
    std::vector<int> marks;
    for (const ratingMove& m : moves) marks.push_back(f.runner(m.runner).horse->rating(k));
    const double pull = scalePull(k, marks);
    balanceMoves(moves, static_cast<int>(std::lround(pull * static_cast<double>(moves.size()))));
    for (const ratingMove& m : moves) {
        gc::horse* h = f.runner(m.runner).horse;
        if (m.change > 0) h->raiseRating(m.change, k);
        else if (m.change < 0) h->lowerRating(-m.change, k);
    }
}
