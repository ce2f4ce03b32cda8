// A whole race called by the spoken commentator and synthesised by espeak-ng: the sentences in
// order and their audio, written beside the test programs (commentary_race.wav and .txt) for a
// person to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/commentary_clock.h"
#include "commentary/speech_thread.h"
#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/rules/loc_text.h"
#include "tests/commentary/speech_support.h"
#include "tests/support/required_data.h"

namespace {

using commentarytest::HandMadeRace;

// The time the commentator reads. It stands still until the frame loop below moves it on, so the
// call follows race time however long the synthesis takes. It sits at namespace scope because
// fakeClock has no captures to carry it.
std::uint32_t g_fakeNow = 0;
std::uint32_t fakeClock() { return g_fakeNow; }

constexpr int kFramesPerStage = 6;
constexpr std::uint32_t kFrameMs = 400;
// Silence added after each sentence, counted in samples, so its length depends on the voice's
// rate: at 22050 samples a second it is about 0.23 seconds.
constexpr int kPauseSamples = 5000;

// Replaces the speech thread by one that ends at once, which leaves the test free to play the
// thread's part on g_speechState. Clock, backend, texts and state are global, so TearDown puts
// them back for the tests that follow.
class SpokenRace : public ::testing::Test {
protected:
    void SetUp() override {
        commentarytest::useVoicelessSpeechThread();
        g_speechState.store(kSpeechIdle);
        setCommentaryClock(fakeClock);
        clearModelTexts();
        // 542 entries go in first, so the race title lands at index 542, counting from zero: 539
        // plus the raceType of 3 that the test sets.
        for (int i = 0; i < 539 + 3; ++i) addModelText("");
        addModelText("Maiden Stakes");
    }
    void TearDown() override {
        clearModelTexts();
        setCommentaryClock(nullptr);
        setSpeechBackend({});
        g_speechState.store(kSpeechIdle);
    }
};

TEST_F(SpokenRace, IsCalledFromTheIntroductionToTheFinishAndWrittenAsAudio) {
    std::unique_ptr<SpeechSynth> synth = makeEspeakSynth();
    if (!synth->load(std::string(CORVANEL_SOURCE_DIR) + "/data/db/_cr/s.v"))
        CORVANEL_SKIP_WITHOUT_DATA() << "espeak-ng and its English voices";

    seedRandom(2024);
    HandMadeRace race(8, 8.0f);
    race.race->raceType = 3;
    race.meeting->weatherCode = 1;
    race.meeting->weatherBytes[0] = 5;
    // Declared before the commentator, as the race is, so that what the commentator was given
    // pointers to is destroyed after it.
    std::uint8_t nextObstacle = 0;
    race.state.nextObstacle = &nextObstacle;
    // Runner 6 comes from the back; the rest tire in turn.
    std::array<int, kCommentaryRunners> distance{};
    cCommentary c;
    race.begin(c);

    std::vector<std::string> spoken;
    SpeechAudio all;
    // Starts at zero so that the check on the rate at the end proves a sentence was really
    // synthesised.
    all.sampleRate = 0;
    // Does the speech thread's work in step with the test: speakNext offers at most one sentence,
    // which is synthesised and joined to the recording. Going back to idle is what lets the next
    // call offer another; without it the queue would stall.
    auto drain = [&] {
        c.speakNext();
        if (g_speechState.load() != kSpeechSpeak) return;
        spoken.emplace_back(c.sharedSpeechText());
        SpeechAudio audio;
        ASSERT_TRUE(synth->speak(c.sharedSpeechText(), audio));
        all.sampleRate = audio.sampleRate;
        all.samples.insert(all.samples.end(), audio.samples.begin(), audio.samples.end());
        all.samples.insert(all.samples.end(), kPauseSamples, 0);
        g_speechState.store(kSpeechIdle);
    };

    c.introduce(1);
    drain();
    c.announceStart();
    drain();
    c.sayOff();
    drain();
    for (int stage = 1; stage <= c.stageCount + 1; ++stage) {
        for (int r = 1; r <= 8; ++r) {
            // Up to half way nobody is favoured. After that runner 6 gains 40 a stage while runner
            // 1 loses 5 and runner 8 loses 40, so runner 6 makes up 45 and 80 on them, random part
            // aside.
            const int late = stage > c.stageCount / 2 ? (r == 6 ? 40 : -5 * r) : 0;
            distance[static_cast<std::size_t>(r)] += 1000 + GameFacade::randInt(60) + late;
            // The last ten stages and the extra one after them get 5. With 40 stages that is stage
            // 31 onwards.
            race.plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(stage)] =
                static_cast<std::uint8_t>(stage > c.stageCount - 10 ? 5 : 2);
        }
        std::vector<int> field{1, 2, 3, 4, 5, 6, 7, 8};
        // Stable, so runners level on distance keep their number order and the places do not
        // depend on the library's sort.
        std::stable_sort(field.begin(), field.end(), [&](int a, int b) {
            return distance[static_cast<std::size_t>(a)] > distance[static_cast<std::size_t>(b)];
        });
        // Gaps are measured from the leader: zero for the first runner, negative behind. order
        // maps place to runner and positions maps runner to place, both from 1, so the two must be
        // filled together.
        const int lead = distance[static_cast<std::size_t>(field[0])];
        for (int p = 1; p <= 8; ++p) {
            const int r = field[static_cast<std::size_t>(p - 1)];
            race.order[static_cast<std::size_t>(p)] = r;
            race.positions[static_cast<std::size_t>(r)] = p;
            race.gaps[static_cast<std::size_t>(r)] = distance[static_cast<std::size_t>(r)] - lead;
            race.state.lane[static_cast<std::size_t>(r)] = static_cast<std::int8_t>(p % 4);
            race.state.sideSlot[static_cast<std::size_t>(r)] = 20 * (p % 4);
        }
        for (int frame = 0; frame < kFramesPerStage; ++frame) {
            // Time moves before the update, six steps of 400 ms, which gives a stage 2.4 seconds.
            g_fakeNow += kFrameMs;
            c.update(stage, false, false, stage % 9 < 3, 0, 0, 0, 0, 0);
            drain();
        }
    }
    // Sentences still queued after the last stage are spoken too; the limit of 20 ends the loop
    // even if the queue never empties.
    for (int frame = 0; frame < 20 && c.queueLength() > 0; ++frame) drain();

    EXPECT_EQ(c.finished, 1);
    // Fatal, because front() below needs a sentence to exist.
    ASSERT_GE(spoken.size(), 6u);
    EXPECT_NE(spoken.front().find("Maiden Stakes"), std::string::npos) << spoken.front();
    EXPECT_NE(spoken.front().find("patchy light rain with light winds."), std::string::npos) << spoken.front();
    // Every sentence reaches the synthesiser wrapped in the commentator's mark-up.
    for (const std::string& s : spoken) EXPECT_EQ(s.rfind("<sig amplitude='0.80'>", 0), 0u) << s;
    ASSERT_GT(all.sampleRate, 0);
    // More than ten seconds in total, the added silences included.
    EXPECT_GT(all.samples.size(), static_cast<std::size_t>(all.sampleRate) * 10);

    const std::vector<std::uint8_t> wav = speechWavBytes(all);
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // size is compared below.
    std::ofstream("commentary_race.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream words("commentary_race.txt");
    for (const std::string& s : spoken) words << s << "\n";
    words.close();
    EXPECT_EQ(std::filesystem::file_size("commentary_race.wav"), wav.size());
}

// The speech thread's own synthesiser, heard by a player that keeps what it is given.
class KeepingSink : public SpeechSink {
public:
    // The counter is shared because the backend's factory makes the sink and the test reads the
    // count after the commentator has gone; it is atomic because start runs on the speech thread.
    explicit KeepingSink(std::shared_ptr<std::atomic<std::size_t>> heard) : heard_(std::move(heard)) {}
    bool start(const SpeechAudio& audio) override {
        heard_->store(audio.sampleRate > 0 ? audio.samples.size() : 0);
        return true;
    }
    // Never busy, so a sentence counts as played at once and the test does not wait out its real
    // length.
    bool busy() override { return false; }
    void stop() override {}

private:
    std::shared_ptr<std::atomic<std::size_t>> heard_;
};

TEST(SpeechThreadVoice, SpeaksThroughEspeakInTheVoiceTheFileNames) {
    const std::string voiceFile = std::string(CORVANEL_SOURCE_DIR) + "/data/db/_cr/s.v";
    if (!makeEspeakSynth()->load(voiceFile)) CORVANEL_SKIP_WITHOUT_DATA() << "espeak-ng and its English voices";
    auto heard = std::make_shared<std::atomic<std::size_t>>(0);
    // No synthesiser factory is given, so the thread falls back on its own; only the player is
    // replaced.
    setSpeechBackend({nullptr, [heard] { return std::unique_ptr<SpeechSink>(new KeepingSink(heard)); }, voiceFile});
    g_speechState.store(kSpeechIdle);
    {
        cCommentary c;
        c.startSpeechThread();
        c.queueText("And they're off.", 4, 0);
        c.speakNext();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits inside the commentator's scope, since leaving it ends the speech thread. The 20
        // seconds bound a voice that never answers.
        while (heard->load() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    setSpeechBackend({});
    g_speechState.store(kSpeechIdle);
    // Well over a tenth of a second of speech.
    EXPECT_GT(heard->load(), 2000u);
}

}  // namespace
