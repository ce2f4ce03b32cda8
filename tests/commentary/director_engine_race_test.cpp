// The commentary director on races of the shipped world run live by the race engine, as the race
// view runs them: one engine tick and one director tick every 16 ms of race time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <chrono>
#include <mutex>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "commentary/silent_speech.h"
#include "facade/game_facade.h"
#include "tests/commentary/director_race.h"
#include "tests/model/engine/engine_test_world.h"
#include "tests/support/required_data.h"

namespace {

using namespace commentarytest;

constexpr std::uint32_t kTickMs = 16;

// The sentences the speech thread took from the queue, their mark-up taken off: the live thread
// takes some of them between two looks at the queue, so a test hears those too.
struct SpokenTexts {
    std::mutex lock;
    std::vector<std::string> texts;
    std::vector<std::string> take() {
        const std::lock_guard<std::mutex> hold(lock);
        std::vector<std::string> out;
        out.swap(texts);
        return out;
    }
};
SpokenTexts gSpoken;

std::string withoutMarkup(const char* text) {
    std::string plain;
    bool inTag = false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '<') inTag = true;
        else if (*p == '>') inTag = false;
        else if (!inTag) plain += *p;
    }
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
        for (std::size_t at = plain.find(entity); at != std::string::npos; at = plain.find(entity, at + 1))
            plain.replace(at, std::string(entity).size(), character);
    return plain;
}

class RecordingSpeechSynth : public SilentSpeechSynth {
public:
    bool speak(const char* text, SpeechAudio& out) override {
        const std::lock_guard<std::mutex> hold(gSpoken.lock);
        gSpoken.texts.push_back(withoutMarkup(text));
        return SilentSpeechSynth::speak(text, out);
    }
};

struct Tick {
    int stage = 0;
    int leaderBefore = 0;   // the director's leader before the tick
    int leader = 0;
    bool over = false;        // every runner had finished or left the race by this tick
    int jumpReported = 0;     // the engine's jump report of the tick
    std::vector<std::string> said;
};

class EngineRaceCommentary : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        if (!testsupport::shippedDataBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped world (target corvanel_data)";
        EngineWorld::SetUp();
        setSpeechBackend({[] { return std::make_unique<RecordingSpeechSynth>(); },
                          [] { return std::make_unique<SilentSpeechSink>(); }, ""});
        gSpoken.take();
        setCommentaryClock(&testClock);
    }
    void TearDown() override {
        setCommentaryClock(nullptr);
        g_speechState = kSpeechIdle;
    }

    // Runs a race of the field to its end, the director ticked after every engine tick.
    std::vector<Tick> runRace(int runners, float furlongs, int obstacleKind, unsigned seed) {
        seedRandom(seed);
        gc::raceField field = makeField(runners, furlongs, obstacleKind, 4);
        state_ = std::make_unique<RaceState>();
        RaceState& rs = *state_;
        EXPECT_TRUE(setUpRaceRun(field, &rs));
        prepareRace(0, false, false);
        rs.raceClock = 10000;
        GameFacade::startLiveRace(&rs, rs.raceClock, false);
        rs.stageCount = static_cast<int>(furlongs * 4.0f);
        rs.currentStage = 1;

        race_ = RaceDayRace{};
        race_.runners = runners;
        race_.distance = furlongs;
        race_.layout = field.layoutType;
        for (int r = 1; r <= runners; ++r) race_.priceValue[r] = 8.0f;
        race_.favourite[1] = 1;
        race_.priceValue[1] = 3.0f;
        course_ = RacecourseView{};
        std::snprintf(course_.name, sizeof course_.name, "%s", "Testbury");
        course_.obstacleKind = obstacleKind;
        course_.direction = 1;
        gaps_.fill(0);
        c_ = std::make_unique<cCommentary>();
        gNow += 5000;
        c_->beginRace(&race_, nullptr, "good", false, &course_, rs.order.data(), gaps_.data(), &racePlan, &rs, false, kUnits,
                      "A race", obstacleKind == 0 ? 0 : static_cast<int>(furlongs / 2), 0, 0, 16, false, names_.horses.data(),
                      names_.jockeys.data(), names_.trainers.data());
        c_->positions = runnerPlaces.data();
        c_->lastRemarkMs = gNow;
        g_speechState = kSpeechIdle;

        std::vector<Tick> ticks;
        for (int n = 0; n < 200000 && rs.raceOver == 0; ++n) {
            rs.raceClock += kTickMs;
            gNow += kTickMs;
            GameFacade::raceTick();
            rs.stageChanged = 0;
            for (int r = 1; r < kCommentaryRunners; ++r)
                gaps_[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(rs.gap[static_cast<std::size_t>(r)]);
            Tick t;
            t.stage = rs.currentStage;
            t.leaderBefore = c_->leaderAtLastTick;
            c_->update(rs.currentStage, false, false, false, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, 0,
                       rs.nextObstacle != nullptr ? *rs.nextObstacle : 0);
            t.leader = rs.order[1];
            t.over = rs.raceOver != 0;
            t.jumpReported = rs.jumpReported;
            // A sentence handed to the thread is spoken before the next tick, as a frame of the
            // race view gives it time to: the director then finds the thread as idle every run.
            for (int wait = 0; wait < 5000 && g_speechState.load() == kSpeechSpeak; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (std::string& text : gSpoken.take()) t.said.push_back(std::move(text));
            drainQueue(*c_, t.said);
            ticks.push_back(std::move(t));
        }
        EXPECT_EQ(rs.raceOver, 1);
        return ticks;
    }

    // Every wording of a change of leader, by the new leader's name.
    bool isNewLeaderSentence(const std::string& text, int fresh, int old) const {
        const std::string n = names_.horse(fresh);
        const std::string o = old > 0 ? names_.horse(old) : std::string();
        if (!startsWith(text, n)) return false;
        const std::string rest = text.substr(n.size());
        static const std::set<std::string> plain = {
            " takes over.", " is pushed into the early lead.", " is driven to lead early on.", " takes it up!",
            " goes into the lead!", " hits the front!", " takes it up close home!", " leads near the finish!",
            " hits the fron close home!", " takes a fractional advantage!", " now leads!", " now just leads!", " now goes on!",
            " sweeps into the lead!", " storms into the lead!", " goes into the lead once more.", " is pushed into the lead again.",
            " is driven to lead again.", " is pushed into the lead.", " is driven to lead."};
        if (plain.count(rest) == 1) return true;
        for (const char* t : {" takes it up from ", " takes over from ", " takes up the running from ",
                              " is pushed into an early lead from ", " takes it up again from.", " takes it up from.",
                              " takes up the running once more from ", " is pushed into the lead again from ",
                              " is pushed into the lead from "})
            // A wording that ends in a full stop is followed by the old leader's name after a space.
            if (rest == std::string(t) + (std::string(t).back() == '.' ? " " : "") + o + ".") return true;
        return false;
    }
    // A sentence that may only come from a change of leader (a new leader's "goes into the lead."
    // is also a wording of the leader remark).
    bool namesANewLeader(const std::string& text, int* fresh) const {
        for (int r = 1; r < kCommentaryRunners; ++r)
            for (int old = 0; old < kCommentaryRunners; ++old)
                if (isNewLeaderSentence(text, r, old)) {
                    *fresh = r;
                    return true;
                }
        return false;
    }

    RaceDayRace race_{};
    RacecourseView course_{};
    std::array<std::int32_t, kCommentaryRunners> gaps_{};
    NameTables names_;
    std::unique_ptr<cCommentary> c_;
};

TEST_F(EngineRaceCommentary, ANewLeaderIsCalledOnlyOnTheTickTheLeadChangesAndOncePerChange) {
    // About a third of these races keep one leader from the third stage on, and which ones do
    // depends on the processor's maths library, so enough races are run for some to change.
    int calls = 0, changes = 0;
    for (unsigned seed = 11; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Tick> ticks = runRace(12, 10.0f, 0, seed);
        for (const Tick& t : ticks) {
            if (t.leader != t.leaderBefore && t.leaderBefore != 0 && t.stage >= 3) ++changes;
            int perTick = 0;
            for (const std::string& text : t.said) {
                int fresh = 0;
                if (!namesANewLeader(text, &fresh) || text == names_.horse(fresh) + " goes into the lead.")
                    continue;
                ++perTick;
                ++calls;
                EXPECT_EQ(fresh, t.leader) << text;
                EXPECT_NE(t.leaderBefore, t.leader) << "called without a change of leader: " << text;
            }
            EXPECT_LE(perTick, 1);
            EXPECT_TRUE(t.stage > 1 || t.said.empty()) << "nothing is said in the first stage";
        }
    }
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, changes);
}

// Every sentence of many seeded races, flat and over fences, reads with its words apart: no
// name or number run into the word before or after it, no double space, no space before a stop.
TEST_F(EngineRaceCommentary, SentencesJoinTheirWordsWithSingleSpaces) {
    const auto faults = [&](std::string text) {
        std::vector<std::string> found;
        for (const char* spurt : {"sniff", "clear throat", "cough"})
            if (startsWith(text, spurt)) text = text.substr(std::string(spurt).size());
        // Names become one plain word ("Horse7x" holds a digit before a letter itself).
        for (int r = kCommentaryRunners - 1; r >= 1; --r)
            for (const std::string& name : {names_.horse(r), names_.jockey(r)})
                for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                    if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) found.push_back("a word run into " + name);
                    text.replace(at, name.size(), "Name");
                }
        if (text.empty()) return found;
        if (text.front() == ' ' || text.back() == ' ') found.push_back("a space at an end");
        for (std::size_t i = 1; i < text.size(); ++i) {
            const char a = text[i - 1], b = text[i];
            const bool letterA = std::isalpha(static_cast<unsigned char>(a)) != 0, letterB = std::isalpha(static_cast<unsigned char>(b)) != 0;
            const bool digitA = std::isdigit(static_cast<unsigned char>(a)) != 0, digitB = std::isdigit(static_cast<unsigned char>(b)) != 0;
            if (a == ' ' && b == ' ') found.push_back("a double space");
            if (a == ' ' && (b == '.' || b == ',' || b == '!' || b == '?')) found.push_back("a space before a stop");
            if ((digitA && letterB) || (letterA && digitB)) found.push_back("a number run into a word");
            if ((a == '.' || a == '!' || a == '?' || a == ',') && (letterB || digitB)) found.push_back("no space after a stop");
            if (std::islower(static_cast<unsigned char>(a)) && std::isupper(static_cast<unsigned char>(b)))
                found.push_back("two words run together");
        }
        return found;
    };
    int sentences = 0;
    const struct {
        float furlongs;
        int obstacles;
    } races[] = {{5.0f, 0}, {8.0f, 0}, {12.0f, 0}, {20.0f, 1}, {16.0f, 1}};
    for (unsigned seed = 1; seed <= 8; ++seed)
        for (const auto& r : races) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << r.furlongs << "f");
            for (const Tick& t : runRace(static_cast<int>(8 + seed % 9), r.furlongs, r.obstacles, seed))
                for (const std::string& text : t.said) {
                    ++sentences;
                    for (const std::string& fault : faults(text)) ADD_FAILURE() << fault << ": \"" << text << "\"";
                }
        }
    EXPECT_GT(sentences, 200);
}

TEST(CommentarySentence, IsTidiedAsItIsQueued) {
    const std::pair<const char*, const char*> rows[] = {
        {" Here we have a 5 furlong race.", "Here we have a 5 furlong race."},
        {"Horse1x is  clear of Horse2x .", "Horse1x is clear of Horse2x."},
        {"They have 3 furlongs to go. ", "They have 3 furlongs to go."},
        {"Quick , quick !", "Quick, quick!"},
        {"", ""},
    };
    for (const auto& [raw, tidy] : rows) EXPECT_EQ(tidySentence(raw), tidy) << raw;
}

TEST_F(EngineRaceCommentary, TheFinishIsCalledOnceAndNothingFollowsIt) {
    const std::set<std::string> close = {"That is close!", "And that looks like a close finish!"};
    for (unsigned seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(seed);
        const std::vector<Tick> ticks = runRace(10, 8.0f, 0, seed);
        ASSERT_EQ(c_->finished, 1) << "the finish was called";
        const int winner = state_->order[1];
        // The last tick that said anything: the call comes as the winner crosses, before the
        // rest of the field is home.
        std::size_t last = ticks.size();
        while (last > 0 && ticks[last - 1].said.empty()) --last;
        ASSERT_GT(last, 0u);
        const std::string& call = ticks[last - 1].said.back();
        EXPECT_TRUE(close.count(call) == 1 || contains(call, names_.horse(winner))) << call;
        EXPECT_FALSE(c_->sayEvent(4, true, 2, 0));
    }
}

TEST_F(EngineRaceCommentary, TheFinishIsKnownWhenTheWinnerIsHomeAndIsCalledByTheWinningMargin) {
    // The race passes its last stage as the winner crosses the line, while the others still run
    // in, so the gaps at the finish are the margins: a clear winner is named, a close finish is
    // called close.
    const std::set<std::string> close = {"That is close!", "And that looks like a close finish!"};
    int clearWins = 0;
    for (unsigned seed = 21; seed <= 36; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Tick> ticks = runRace(10, 8.0f, 0, seed);
        const int stages = state_->stageCount;
        const int winner = gRaceEngine.winner();
        const int margin = gRaceEngine.marginTenths(winner);
        std::size_t home = 0;
        while (home < ticks.size() && ticks[home].stage <= stages) ++home;
        ASSERT_LT(home, ticks.size());
        EXPECT_EQ(ticks[home].stage, stages + 1);
        if (margin >= 3) {
            EXPECT_FALSE(ticks[home].over) << "the stage moved on only when the last was home";
        }
        // The call is the race's last sentence, made as the winner crosses.
        ASSERT_FALSE(ticks[home].said.empty()) << "the finish is called as the winner crosses";
        for (std::size_t k = home + 1; k < ticks.size(); ++k) EXPECT_TRUE(ticks[k].said.empty()) << ticks[k].said.front();
        const std::string& call = ticks[home].said.back();
        const bool calledClose = close.count(call) == 1 || contains(call, "close one");
        if (margin >= 8) {
            ++clearWins;
            EXPECT_FALSE(calledClose) << call;
            EXPECT_TRUE(contains(call, names_.horse(winner))) << call;
        } else if (margin <= 1) {
            EXPECT_TRUE(calledClose) << call;
        }
    }
    EXPECT_GT(clearWins, 0) << "some of these races are won clear";
}

TEST_F(EngineRaceCommentary, TheJumpReportStandsOnlyForTheTickTheLeaderMeetsAnObstacle) {
    for (unsigned seed : {61u, 62u}) {
        SCOPED_TRACE(seed);
        const std::vector<Tick> ticks = runRace(8, 20.0f, 1, seed);
        const int obstacles = gRaceEngine.obstacleCount();
        ASSERT_GT(obstacles, 1);
        int reports = 0;
        std::set<int> reported;
        for (const Tick& t : ticks) {
            if (t.jumpReported == 0) continue;
            ++reports;
            reported.insert(t.jumpReported);
        }
        EXPECT_GT(reports, 1);
        // A report stands only for the tick a leader meets its obstacle: a handful of ticks per
        // obstacle at most (a new leader may meet the same one a tick later), never the rest of
        // the race.
        EXPECT_LE(reports, 2 * obstacles);
        EXPECT_LT(reports * 10, static_cast<int>(ticks.size()));
        for (int o : reported) EXPECT_LE(o, obstacles);
    }
}

TEST_F(EngineRaceCommentary, FallersAndUnseatedRidersOverFencesAreCalledOut) {
    // Runners out of the race by a fall or an unseated rider, those the director called on
    // their own (not among several at once), and those calls heard in a sentence naming them; a
    // call may still give way in the queue to a later sentence of the same tick.
    struct Count {
        int out = 0, called = 0, heard = 0;
    };
    Count falls, unseats;
    for (unsigned seed = 31; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Tick> ticks = runRace(16, 24.0f, 1, seed);
        std::vector<std::string> all;
        for (const Tick& t : ticks) all.insert(all.end(), t.said.begin(), t.said.end());
        for (int r = 1; r <= 16; ++r) {
            const std::size_t at = static_cast<std::size_t>(r);
            const bool fell = state_->outFlag3[at] != 0, unseated = state_->outFlag1[at] != 0;
            if (!fell && !unseated) continue;
            Count& n = fell ? falls : unseats;
            ++n.out;
            // A faller's actor is cued to go down at its fence.
            if (fell) {
                EXPECT_EQ(state_->jumpCue[at], RaceState::kFallAtTakeOff) << names_.horse(r);
            }
            EXPECT_FALSE(c_->isRunning(r)) << names_.horse(r);
            EXPECT_NE(c_->outAnnounced[at], 0) << names_.horse(r);
            if (c_->fallAnnounced[at] == 0) continue;
            ++n.called;
            // Runner 1 is the favourite, whose fall is told without its name.
            const std::string who = fell && r == 1 ? std::string("The favorite ") : names_.horse(r);
            for (const std::string& text : all) {
                const bool told = fell ? startsWith(text, who) && (contains(text, " gone") || contains(text, " fallen") ||
                                                                   contains(text, " down"))
                                       : contains(text, who) && contains(text, "unseated");
                if (told) {
                    ++n.heard;
                    break;
                }
            }
        }
    }
    for (const Count* n : {&falls, &unseats}) {
        EXPECT_GT(n->out, 0) << "these races have fallers and unseated riders";
        EXPECT_GT(n->called, 0);
        EXPECT_GE(n->heard * 2, n->called) << "most calls are heard";
    }
}

}  // namespace
