// The post-race run comments: from the race card's stage-by-stage running record and the race
// engine's incident values, a list of up to 20 phrase ids per runner, the stewards' findings
// and the injuries of the race.
#pragma once

#include <array>
#include <cstdint>

#include "model/core/random.h"

namespace gc {

class raceCard;
class racecourse;
struct raceRunState;

// What the post-race step receives back, per runner 1..40 (entry 0 unused).
struct runCommentResults {
    static constexpr int kEntries = 41;
    std::array<int32_t, kEntries> inquiryRunner{};     // the runner's own number when found against
    std::array<int32_t, kEntries> fine{};
    std::array<int32_t, kEntries> suspensionDays{};
    std::array<int32_t, kEntries> suspensionResult{};  // what the trainer's fine answered
    int raceInquiryRunner = 0;                         // the runner an inquiry named; 0 none
};

class runCommentWriter {
public:
    static constexpr int kSlots = 20;
    static constexpr int kMaxStages = 144;
    static constexpr int kTableStages = kMaxStages + 1;
    static constexpr int kRunners = 40;
    static constexpr int kNoGap = 999999;

    // The race as the card and the engine's run state hold it; layout none means a flat layout.
    runCommentWriter(raceCard& card, raceRunState& state, const racecourse* layout, float distance);

    // The whole procedure: the stage table, every runner's comments, the injuries and the inquiry.
    void writeRunComments(runCommentResults& out);

    // ---- comment slots ----
    bool addComment(int runner, int phrase);
    void insertComment(int runner, int phrase, int slot);
    void setOnlyComment(int runner, int phrase);

    // ---- stage phrases and phases ----
    static int stagePhrase(int k, int flag = 0);
    static int stagesFromHome(int a, int b);
    void phaseRange(int phase, int& from, int& to) const;
    void bandsInRange(int runner, int from, int to, bool& high, bool& mid, bool& low, bool& led, bool& last) const;

    // ---- the stage table ----
    void buildStageTable();
    int rank(int runner, int stage) const;
    int behind(int runner, int stage) const;
    int gapBehind(int runner, int stage) const;
    int gapAhead(int runner, int stage) const;
    int still(int stage) const;
    int stages() const { return S_; }

    // ---- lead operations on the rank measure ----
    bool ledAtFinish(int r) const { return rank(r, S_) == 1; }
    bool secondAtFinish(int r) const { return rank(r, S_) == 2; }
    bool inFirstThreeAtFinish(int r) const { return rank(r, S_) < 4; }
    int stagesLed(int r, int a, int b) const;
    bool ledThroughout(int r, int a, int b) const;
    bool rankThroughout(int r, int a, int b, int wanted) const;
    bool lostLeadIn(int r, int a, int b) const;
    int firstStageLed(int r, int a, int b) const;
    int leadRunAtFinish(int r) const;
    bool lastLeadRun(int r, int a, int b, int& lastStage, int& firstStage) const;
    int headedStage(int r, int a, int b, int& briefly) const;

    // ---- the phrases of one runner ----
    void endAComment(int r, int obstacle, int x);
    void endBComment(int r, int obstacle);
    void endCComment(int r, int obstacle);
    void stageEndComment(int r);
    void pathClasses(int r, int from, int to, bool& a, bool& b, bool& c, bool& d, bool& e) const;
    void rollInjuries();

private:
    struct phaseFlags {
        bool prominent = false, midfield = false, rear = false, led = false, last = false;
    };
    struct cell {
        int32_t p = 0, rank = 0, behind = 0, ahead = 0, gapBehind = 0, gapAhead = kNoGap;
        uint8_t path = 0;
    };

    void runnerComments(int r, runCommentResults& out);
    void openingComment(int r);
    void obstacleComment(int r);
    phaseFlags analysePhase(int r, int from, int to) const;
    void firstPhaseComment(int r, const phaseFlags& f, int from, int to);
    void secondPhaseComment(int r, const phaseFlags& now, const phaseFlags& before, int from, int to);
    int finalPhaseComment(int r, const phaseFlags& now, const phaseFlags& second, int from);
    void winnerFinalComment(int r, int from);
    bool troubleComment(int r);
    void inquiryComment(int r);
    void closingComment(int r, int resultCode, runCommentResults& out);
    bool ended(int r) const;
    bool leadChanged(int from, int to) const;
    bool isWinner(int r) const { return rank(r, S_) == 1; }
    // A draw for the choice of a phrase, from the comments' own stream.
    int pick(int n) { return phrases_.draw(n); }
    const cell& at(int r, int k) const { return table_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]; }
    cell& at(int r, int k) { return table_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]; }

    raceCard& card_;
    raceRunState& state_;
    const racecourse* layout_;
    float distance_;
    int D_ = 0;            // whole furlongs
    int S_ = 0;            // stages
    int n_ = 0;            // runners
    bool flat_ = true;
    bool deadHeat_ = false;
    std::array<std::array<cell, kTableStages + 1>, kRunners + 1> table_{};
    std::array<int, kTableStages + 1> still_{};
    std::array<bool, kRunners + 1> lateLead_{};
    int inquiryRunner_ = 0;
    // The phrases draw on a stream of their own, seeded by one draw of the game's generator: how
    // many a race's comments take then moves none of the races after it. The stewards' and the
    // injuries' rolls, which change the game, stay on the game's generator.
    randomStream phrases_;
};

// The post-race step's call: the race of gRaceCard with the run state gRaceRunState; the layout
// is found from the card's meeting and race.
void writeRunComments(raceCard& card, runCommentResults& out);

}  // namespace gc
