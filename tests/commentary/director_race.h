// A race made by hand for the commentator's tests: the race record, the racecourse, the race
// state with its order and gaps, the plan block and the name tables, handed to a commentator of
// the test's own; the director's clock is the test's, and every queued sentence is collected.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/commentary_clock.h"
#include "commentary/silent_speech.h"
#include "commentary/speech_thread.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/core/random.h"
#include "model/engine/race_state.h"

namespace commentarytest {

inline std::uint32_t gNow = 0;
inline std::uint32_t testClock() { return gNow; }

constexpr int kUnits = 85;   // gap units per length, as the race view hands over

// Horse and jockey names by runner number ("Horse7x", "Rider7x": no name begins another), as
// the commentator's name tables take them.
struct NameTables {
    std::array<std::string, kCommentaryRunners> horseText, jockeyText;
    std::array<const char*, kCommentaryRunners> horses{}, jockeys{}, trainers{};
    NameTables() {
        for (int r = 1; r < kCommentaryRunners; ++r) {
            const std::size_t at = static_cast<std::size_t>(r);
            horseText[at] = "Horse" + std::to_string(r) + "x";
            jockeyText[at] = "Rider" + std::to_string(r) + "x";
            horses[at] = horseText[at].c_str();
            jockeys[at] = jockeyText[at].c_str();
            trainers[at] = "Trainer";
        }
    }
    NameTables(const NameTables&) = delete;
    NameTables& operator=(const NameTables&) = delete;
    std::string horse(int r) const { return horseText[static_cast<std::size_t>(r)]; }
    std::string jockey(int r) const { return jockeyText[static_cast<std::size_t>(r)]; }
};

// Moves the queued sentences into said and answers them, emptying the queue.
inline std::vector<std::string> drainQueue(cCommentary& c, std::vector<std::string>& said) {
    std::vector<std::string> now;
    while (c.queueLength() > 0) {
        now.push_back(c.queueEntry(0)->text);
        c.popSpeech();
    }
    said.insert(said.end(), now.begin(), now.end());
    return now;
}

struct RaceSetup {
    int runners = 10;
    float furlongs = 8.0f;
    int obstacleKind = 0;   // 0 flat, 1 fences, 2 hurdles
    bool leftHanded = false;
    int favourite = 0;      // 0: no favourite
    int obstacleCount = 0;
    bool metric = false;
    bool named = false;     // a race of the programme with a name of its own
    int layout = 1;         // the sub-course
    const char* courseName = "Testbury";
    const char* raceName = "A race";
};

class HandRace : public ::testing::Test {
protected:
    void SetUp() override {
        useSilentSpeech();
        setCommentaryClock(&testClock);
        gNow = 1000000;
        seedRandom(1u);
    }
    void TearDown() override {
        c_.reset();
        setCommentaryClock(nullptr);
        g_speechState = kSpeechIdle;
    }

    // Hands a race over to a fresh commentator, the runners in number order a length apart. The
    // clock moves on a second from the last race, as the director's look at the jumps is spaced
    // across races.
    void begin(const RaceSetup& s) {
        setup_ = s;
        gNow += 1000;
        race_ = RaceDayRace{};
        race_.runners = s.runners;
        race_.distance = s.furlongs;
        race_.layout = s.layout;
        race_.featureRace = s.named ? 1 : 0;
        for (int r = 1; r <= s.runners; ++r) race_.priceValue[r] = 5.0f;
        if (s.favourite != 0) {
            race_.favourite[s.favourite] = 1;
            race_.priceValue[s.favourite] = 2.0f;
        }
        course_ = RacecourseView{};
        std::snprintf(course_.name, sizeof course_.name, "%s", s.courseName);
        course_.obstacleKind = s.obstacleKind;
        course_.hasObstacles = s.obstacleKind != 0 ? 1 : 0;
        course_.direction = s.leftHanded ? 0 : 1;
        state_ = std::make_unique<RaceState>();
        state_->courseHand = s.leftHanded ? 0 : 1;
        state_->stageCount = static_cast<int>(s.furlongs * 4.0f);
        state_->nextObstacle = &nextObstacle_;
        plan_ = std::make_unique<CommentaryPlan>();
        places_.fill(0);
        gaps_.fill(0);
        c_.reset();
        c_ = std::make_unique<cCommentary>();
        c_->beginRace(&race_, nullptr, "good", s.metric, &course_, state_->order.data(), gaps_.data(), plan_.get(),
                      state_.get(), s.leftHanded, kUnits, s.raceName, s.obstacleCount, 0, 0, 16, false, names_.horses.data(),
                      names_.jockeys.data(), names_.trainers.data());
        c_->positions = places_.data();
        c_->lastRemarkMs = gNow;   // the hand-over's time on the test's clock
        g_speechState = kSpeechIdle;
        // The phrase builder's last event outlives a race: the last test's must not stand as a
        // repeat of this one's first.
        forgetLastEvent();
        std::vector<int> inOrder;
        for (int r = 1; r <= s.runners; ++r) inOrder.push_back(r);
        placeRunners(inOrder, {});
        said_.clear();
    }

    // The running order (runners from the front) and each runner's lengths behind the leader;
    // runners without a figure are a length behind the one in front.
    void placeRunners(const std::vector<int>& runners, const std::vector<double>& lengthsBehind) {
        RaceState& rs = *state_;
        double behind = 0;
        for (std::size_t p = 0; p < runners.size(); ++p) {
            const int r = runners[p];
            behind = p < lengthsBehind.size() ? lengthsBehind[p] : (p == 0 ? 0.0 : behind + 1.0);
            rs.order[p + 1] = r;
            places_[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(p) + 1;
            const double units = behind * kUnits * (setup_.leftHanded ? -1.0 : 1.0);
            rs.gap[static_cast<std::size_t>(r)] = units;
            gaps_[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(units);
        }
        rs.leader = runners.empty() ? 0 : runners.front();
    }

    // One director tick at the stage; the sentences it queued are added to said_.
    bool tick(int stage, bool bend = false, int slope = 0) {
        gNow += 20;
        const RaceState& rs = *state_;
        const bool asked = c_->update(stage, false, false, bend, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, slope,
                                      rs.nextObstacle != nullptr ? *rs.nextObstacle : 0);
        drain();
        return asked;
    }

    // Moves the queued sentences into said_ and empties the queue.
    std::vector<std::string> drain() { return drainQueue(*c_, said_); }

    // A running order for the seed, after a sentence of its own so that it is no repeat.
    std::vector<std::string> runningOrder(unsigned seed) {
        c_->queueText("-", 0, 0);
        drain();
        seedRandom(seed);
        c_->runningOrderText();
        return drain();
    }

    // Lets the phrase builder forget its last event, so that the next one is not a repeat.
    void forgetLastEvent() {
        static int n = 1000;
        c_->sayEvent(46, true, 0, ++n);
    }

    // The sentence the phrase builder made of one event, after seeding the generator ("" when
    // it said nothing).
    std::string phraseOf(int code, int runner, int value, unsigned seed) {
        seedRandom(seed);
        forgetLastEvent();
        c_->sayEvent(code, false, runner, value);
        return c_->phrase.data();
    }

    std::string horse(int r) const { return names_.horse(r); }
    std::string jockey(int r) const { return names_.jockey(r); }
    void setEffort(int runner, int stage, std::uint8_t effort) {
        (*plan_)[static_cast<std::size_t>(runner)][static_cast<std::size_t>(stage)] = effort;
    }

    RaceSetup setup_;
    RaceDayRace race_{};
    RacecourseView course_{};
    std::unique_ptr<RaceState> state_;
    std::unique_ptr<CommentaryPlan> plan_;
    std::array<std::int32_t, kCommentaryRunners> places_{};
    std::array<std::int32_t, kCommentaryRunners> gaps_{};
    NameTables names_;
    std::uint8_t nextObstacle_ = 0;
    std::unique_ptr<cCommentary> c_;
    std::vector<std::string> said_;
};

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
inline bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
inline bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace commentarytest
