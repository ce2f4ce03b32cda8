// The shipped model texts behind the run comments and the jockey's ride report: every phrase
// number they can ask for reads as racing English in every region's file, and the comments of
// seeded races with falls, refusals, trouble and inquiries join into sentences without
// placeholders.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "model/core/random.h"
#include "model/engine/engine_card.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/rules/loc_text.h"
#include "model/rules/run_comments.h"

namespace {

namespace fs = std::filesystem;
using gc::runCommentWriter;

// Every phrase number the comment writer can write.
constexpr std::array<std::array<int, 2>, 18> kWrittenPhrases = {{
    {130, 256}, {257, 321}, {341, 390}, {392, 407}, {409, 412}, {419, 420}, {423, 423}, {425, 478},
    {481, 486}, {489, 489}, {491, 496}, {845, 857}, {1123, 1131}, {1135, 1164}, {1166, 1201},
    {1203, 1254}, {1256, 1256}, {1314, 1318},
}};

// Loads data/texts/menu_<region>.txt of the source tree into the model text table, one line a
// number as the packed file holds them.
bool loadRegionTexts(int region) {
    // Lines are added without a number, so each text's number comes from its place in the file.
    // Anything left from another region would push the new lines to wrong numbers, hence the
    // clearing first.
    clearModelTexts();
    std::ifstream in(fs::path(CORVANEL_SOURCE_DIR) / "data" / "texts" / ("menu_" + std::to_string(region) + ".txt"),
                     std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a Windows line ending can leave a carriage return on
        // the line. It is cut before the add, and a blank line is still added to keep the later
        // numbers in step.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!addModelText(line.c_str())) break;
    }
    return true;
}

// What a form card reader should never see in a phrase.
std::string faultOf(const std::string& text) {
    if (text.empty()) return "empty";
    // rfind with position 0 matches only at the very start, so a phrase with "Note " further in
    // passes, while ERROR is caught anywhere. An empty result means the text is good.
    if (text.rfind("Note ", 0) == 0) return "placeholder";
    if (text.find("ERROR") != std::string::npos) return "missing";
    return {};
}

class RunCommentTexts : public ::testing::Test {
protected:
    void TearDown() override { clearModelTexts(); }
};

TEST_F(RunCommentTexts, EveryWrittenPhraseHasARealTextInEveryRegion) {
    for (int region = 1; region <= 4; ++region) {
        ASSERT_TRUE(loadRegionTexts(region)) << region;
        // Both ends of a range count, and the numbers between ranges, such as 322 to 340, are left
        // unchecked.
        for (const auto& range : kWrittenPhrases)
            for (int id = range[0]; id <= range[1]; ++id) {
                const std::string fault = faultOf(loc_text(id));
                EXPECT_TRUE(fault.empty()) << "region " << region << " phrase " << id << ": " << fault << " \""
                                           << loc_text(id) << "\"";
            }
    }
}

TEST_F(RunCommentTexts, EveryRideReportSentenceHasARealTextInEveryRegion) {
    for (int region = 1; region <= 4; ++region) {
        ASSERT_TRUE(loadRegionTexts(region)) << region;
        for (int id = 660; id <= 808; ++id)
            EXPECT_TRUE(faultOf(loc_text(id)).empty()) << "region " << region << " text " << id << " \"" << loc_text(id)
                                                       << "\"";
        for (int id : {3, 487, 488, 489, 490, 1319, 1320}) EXPECT_TRUE(faultOf(loc_text(id)).empty()) << id;
    }
}

TEST_F(RunCommentTexts, StagePhrasesCarryOnThePhraseBeforeThem) {
    ASSERT_TRUE(loadRegionTexts(1));
    // Stage phrases, " until headed" and the place before a fall join the phrase next to them.
    const std::array<int32_t, 20> headed = {251, 265, 254, 261};
    std::string out;
    // Slots after the last code are zero and add nothing. 265 is 257 + 8, eight stages or two
    // furlongs from home, and 261 is 257 + 4, one furlong.
    gc::runHistory::runComment(out, headed.data(), 0, 0);
    EXPECT_EQ(out, "led 2f out until headed 1f out. ");
    const std::array<int32_t, 20> fell = {197, 1247, 1167};
    // The same string is passed again and must hold only the new comment, so runComment has to
    // replace what was there. 1247 gets no full stop after it, because 1167 continues its
    // sentence.
    gc::runHistory::runComment(out, fell.data(), 0, 0);
    EXPECT_EQ(out, "chased leaders. in 3rd when fell 2 out. ");
    for (int id = 257; id <= 321; ++id) EXPECT_EQ(loc_text(id)[0], ' ') << id;
    EXPECT_STREQ(loc_text(257), " near the finish");
    EXPECT_STREQ(loc_text(257 + 8), " 2f out");
    EXPECT_STREQ(loc_text(257 + 32), " 1m out");
}

class SeededRaceComments : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadRegionTexts(1)); }
    void TearDown() override { clearModelTexts(); }

    gc::raceCard card_;
    gc::runCommentResults results_;
};

TEST_F(SeededRaceComments, CommentsOfSeededRacesReadWithoutPlaceholders) {
    gc::racecourse fences;
    fences.obstacleKind = gc::racecourse::kFences;
    gc::racecourse hurdles;
    hurdles.obstacleKind = gc::racecourse::kHurdles;
    // A null layout stands for a flat race. The seeds take flat, fences and hurdles in turn, 80
    // races each.
    const gc::racecourse* layouts[] = {nullptr, &fences, &hurdles};
    std::set<int> written;
    for (int seed = 0; seed < 240; ++seed) {
        // Seeding once per race makes the seed in a failure message enough to replay it, as long
        // as the order of the draws below stays the same.
        seedRandom(static_cast<unsigned>(seed));
        const gc::racecourse* layout = layouts[seed % 3];
        const int n = 3 + randInt(14);
        const int furlongs = layout == nullptr ? 5 + randInt(12) : 16 + randInt(12);
        const int S = furlongs * 4;
        card_.clear(n, furlongs);
        // A new state for every race, so an ending or trouble from the last race cannot carry
        // over.
        auto state = std::make_unique<gc::raceRunState>();
        state->fenceCount = layout == nullptr ? 0 : static_cast<uint8_t>(8 + randInt(12));
        // Runners swap places along the way; the finish follows the last stage.
        std::array<int, 41> base{};
        for (int r = 1; r <= n; ++r) base[static_cast<std::size_t>(r)] = randInt(600);
        for (int r = 1; r <= n; ++r) {
            for (int k = 1; k <= S; ++k) {
                // The drift jumps between 0 and 300 in steps of 25 to make the order change. With
                // seed 0, runner 1 has 38 % 13 = 12, so 300, at stage 1 and 39 % 13 = 0 at stage
                // 2. The base share grows with k and is complete at stage S.
                const int drift = (r * 37 + k * (seed % 7 + 1)) % 13 * 25;
                gc::engineCard::setStageDistance(card_, r, k, base[static_cast<std::size_t>(r)] * k / S + drift);
            }
            card_.setFinishOrder(r, r);
            // Runner r finishes in place r, so a margin of 0 for runner 1, on every eleventh seed,
            // is a dead heat for first.
            card_.setMargin(r, seed % 11 == 0 && r == 1 ? 0 : randInt(40));
            gc::engineCard::setTactics(card_, r, static_cast<uint8_t>(1 + randInt(7)));
            gc::engineCard::setDrawByte(card_, r, static_cast<uint8_t>(r));
            gc::engineCard::setFlagWord(card_, r, randInt(6) == 0 ? gc::engineCard::kFlagRidden : 0);
            const auto i = static_cast<std::size_t>(r);
            state->lossA[i] = randInt(4) == 0 ? randInt(200) : 0;
            state->lossB[i] = randInt(4) == 0 ? randInt(300) : 0;
            state->troubleCount[i] = randInt(5) == 0 ? 1 + randInt(3) : 0;
            state->troubleStage[i] = static_cast<uint8_t>(1 + randInt(S));
            state->eventKind[i] = randInt(6) == 0 ? 1 + randInt(2) : 0;
            state->eventStage[i] = 1 + randInt(S);
            state->eventOther[i] = 1 + randInt(n);
            state->lateStage[i] = randInt(2) == 0 ? S - 1 - randInt(8) : 0;
            state->effort[i] = static_cast<uint8_t>(randInt(5));
            if (layout != nullptr) {
                state->countA[i] = randInt(3) == 0 ? randInt(12) : 0;
                state->countB[i] = randInt(5) == 0 ? randInt(20) : 0;
            }
        }
        // One runner in most races does not get round: the kinds of ending in turn.
        const int r = 2 + randInt(n - 1);
        const auto i = static_cast<std::size_t>(r);
        // f is 0 on the flat, and the cases that draw a fence number from it are reached only by
        // races over obstacles. r starts at 2, so runner 1, the winner, is not given an ending.
        const int f = state->fenceCount;
        switch (layout == nullptr ? seed % 3 : seed % 7) {
            case 0: state->endD[i] = static_cast<uint8_t>(1 + randInt(S)); break;
            case 1: state->endA[i] = gc::raceRunState::kEndAtStage, state->endAStage[i] = 1 + randInt(S); break;
            case 2: state->startA[i] = 1; break;
            case 3: state->endA[i] = static_cast<uint8_t>(1 + randInt(f)), state->endAStage[i] = 1 + randInt(S); break;
            case 4: state->endB[i] = randInt(4) == 0 ? gc::raceRunState::kAtTheStart : static_cast<uint8_t>(1 + randInt(f)); break;
            case 5: state->endC[i] = static_cast<uint8_t>(1 + randInt(f)); break;
            default: state->startB[i] = 1; break;
        }
        if (seed % 5 == 0) state->nominatedRunner = 1;
        runCommentWriter(card_, *state, layout, static_cast<float>(furlongs)).writeRunComments(results_);

        for (int runner = 1; runner <= n; ++runner) {
            std::array<int32_t, runCommentWriter::kSlots> codes{};
            for (int s = 0; s < runCommentWriter::kSlots; ++s) {
                // The writer leaves its phrases on the card as one code a slot, 0 for an empty
                // one. results_ is not looked at here.
                codes[static_cast<std::size_t>(s)] = card_.commentCode(runner, s);
                if (codes[static_cast<std::size_t>(s)] != 0) written.insert(codes[static_cast<std::size_t>(s)]);
            }
            std::string comment;
            gc::runHistory::runComment(comment, codes.data(), 0, 0);
            EXPECT_EQ(comment.find("Note"), std::string::npos) << "seed " << seed << ": " << comment;
            EXPECT_EQ(comment.find("ERROR"), std::string::npos) << "seed " << seed << ": " << comment;
            // A phrase that runs on into the next is never left hanging at a sentence's end.
            EXPECT_EQ(comment.find(" ."), std::string::npos) << "seed " << seed << ": " << comment;
            // A space in front would mean the comment opens with a stage phrase that has nothing
            // to join.
            EXPECT_NE(comment.front(), ' ') << "seed " << seed << ": " << comment;
        }
    }
    // Whatever the writer wrote is a phrase with a text, inside the table above.
    for (int id : written) {
        // Ties the table to the writer: a phrase the writer uses but kWrittenPhrases lacks fails
        // here once a seeded race brings it up, so the test over all regions can be extended to
        // cover it.
        bool listed = false;
        for (const auto& range : kWrittenPhrases) listed = listed || (id >= range[0] && id <= range[1]);
        EXPECT_TRUE(listed) << id;
        EXPECT_TRUE(faultOf(loc_text(id)).empty()) << id << " \"" << loc_text(id) << "\"";
    }
    // The seeded races reach the falls, refusals, unseated riders and stage phrases.
    bool fall = false, refusal = false, unseated = false, stage = false;
    // 1171, the pulled-up phrase, sits between the falls and the refusals and counts as neither.
    // Without these four flags the checks above could pass on plain runs alone.
    for (int id : written) {
        fall = fall || (id >= 1135 && id <= 1170);
        refusal = refusal || (id >= 1172 && id <= 1205);
        unseated = unseated || (id >= 1206 && id <= 1243);
        stage = stage || (id >= 257 && id <= 321);
    }
    EXPECT_TRUE(fall && refusal && unseated && stage);
}

}  // namespace
