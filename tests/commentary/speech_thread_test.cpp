// The speech thread's handshake with the commentator, the mark-up it hands the synthesiser and
// the audio it makes. Also built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/speech_thread.h"

namespace {

using namespace std::chrono_literals;

// Bounds every wait on the thread, so that a fault fails the test instead of hanging it.
constexpr auto kPatience = 10s;

// Polls every 2 ms and gives up with false after kPatience. The condition is tested before the
// deadline, so one that already holds succeeds at once. It runs again on each poll and may do work
// of its own, as the queue test does by calling speakNext in it.
template <typename Done>
bool waitFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// What the thread did, shared between the test and the synthesiser and player it made.
struct Record {
    // Guards the counters and the list, which the speech thread writes while the test reads. It is
    // not recursive: a test that holds it must read the fields directly and not through spokenNow
    // or startsNow.
    std::mutex lock;
    std::vector<std::string> spoken;
    int synthsMade = 0;
    int starts = 0;
    int stops = 0;
    // Tells a stop that cut a playback short from one that came when nothing was playing.
    int stopsWhileBusy = 0;
    // The switches from here down are set by a test before the action that makes the thread read
    // them.
    bool loads = true;
    bool speaks = true;
    bool silentAudio = false;
    // Polls a playback stays busy; negative: until stopped.
    int busyPolls = 1;

    // Returns a copy, so the caller can look at it after the lock is released while the thread
    // goes on adding.
    std::vector<std::string> spokenNow() {
        std::lock_guard<std::mutex> hold(lock);
        return spoken;
    }
    int startsNow() {
        std::lock_guard<std::mutex> hold(lock);
        return starts;
    }
};

class RecordingSynth : public SpeechSynth {
public:
    explicit RecordingSynth(std::shared_ptr<Record> record) : record_(std::move(record)) {
        std::lock_guard<std::mutex> hold(record_->lock);
        ++record_->synthsMade;
    }
    bool load(const std::string&) override {
        std::lock_guard<std::mutex> hold(record_->lock);
        return record_->loads;
    }
    void clear() override {}
    // A failed synthesis leaves no trace in spoken. Otherwise the text is recorded even when
    // silentAudio leaves the samples empty, so a test can tell "spoken but not played" from "not
    // spoken".
    bool speak(const char* text, SpeechAudio& out) override {
        std::lock_guard<std::mutex> hold(record_->lock);
        if (!record_->speaks) return false;
        record_->spoken.emplace_back(text);
        out.samples.assign(record_->silentAudio ? 0 : 100, 1);
        out.sampleRate = 22050;
        return true;
    }

private:
    std::shared_ptr<Record> record_;
};

// Imitates a playback whose length is counted in calls to busy() instead of time. left_ and
// playing_ need no lock because only the thread that runs the sink touches them once it has
// started; the shared counters do.
class RecordingSink : public SpeechSink {
public:
    explicit RecordingSink(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    bool start(const SpeechAudio&) override {
        std::lock_guard<std::mutex> hold(record_->lock);
        ++record_->starts;
        left_ = record_->busyPolls;
        playing_ = true;
        return true;
    }
    // With busyPolls at 2 the first two polls answer true and the third ends the playback and
    // answers false. A negative count is never used up, so only stop() ends it.
    bool busy() override {
        if (!playing_) return false;
        if (left_ < 0) return true;
        if (left_ == 0) playing_ = false;
        else --left_;
        return playing_;
    }
    void stop() override {
        std::lock_guard<std::mutex> hold(record_->lock);
        ++record_->stops;
        if (playing_) ++record_->stopsWhileBusy;
        playing_ = false;
    }

private:
    std::shared_ptr<Record> record_;
    int left_ = 0;
    bool playing_ = false;
};

class SpeechThread : public ::testing::Test {
protected:
    void SetUp() override {
        g_speechState.store(kSpeechIdle);
        record = std::make_shared<Record>();
        // The factories capture this copy and not the fixture, so the record lives as long as any
        // synthesiser or player made from them.
        std::shared_ptr<Record> shared = record;
        setSpeechBackend({[shared] { return std::unique_ptr<SpeechSynth>(new RecordingSynth(shared)); },
                          [shared] { return std::unique_ptr<SpeechSink>(new RecordingSink(shared)); }, "voice"});
    }
    void TearDown() override {
        setSpeechBackend({});
        g_speechState.store(kSpeechIdle);
    }

    // The thread body run on its own thread over a text of the test's.
    struct Running {
        // The thread is the last member, so it starts after the text, synthesiser, sink and result
        // it uses have been built. Moving it up would let it run on members that do not exist yet.
        explicit Running(const std::shared_ptr<Record>& record)
            : synth(record), sink(record), thread([this] { result = speechThreadMain(text, synth, sink, "voice"); }) {}
        // A failed ASSERT leaves the test with the thread still running, and destroying a joinable
        // std::thread ends the whole program. Asking it to quit and joining avoids that; after
        // finish() there is nothing left to do.
        ~Running() {
            if (thread.joinable()) {
                g_speechState.store(kSpeechQuit);
                thread.join();
            }
        }
        // The join comes first, so the result is final when read. It has no time limit: call it
        // once, after a quit request or when a failure has been arranged.
        bool finish() {
            thread.join();
            return result;
        }
        char text[64] = "<sig amplitude='0.80'>Hello.</sig>";
        RecordingSynth synth;
        RecordingSink sink;
        std::atomic<bool> result{false};
        std::thread thread;
    };

    std::shared_ptr<Record> record;
};

TEST_F(SpeechThread, SpeaksTheQueuedSentencesInOrderAndQuitsWithItsCommentator) {
    record->busyPolls = 2;
    {
        cCommentary c;
        c.startSpeechThread();
        c.startSpeechThread();   // one thread however often it is asked for
        for (const char* text : {"One.", "Two.", "Three."}) c.queueText(text, 0, 1);
        // Each poll offers the next sentence, which goes out only when the thread is idle again.
        // Waiting for idle as well as for the third text makes sure the last playback is over
        // before the commentator is destroyed.
        ASSERT_TRUE(waitFor([&] {
            c.speakNext();
            return record->spokenNow().size() == 3 && g_speechState.load() == kSpeechIdle;
        }));
    }
    EXPECT_EQ(record->spokenNow(), (std::vector<std::string>{"<sig amplitude='0.80'>One.</sig>",
                                                             "<sig amplitude='0.80'>Two.</sig>",
                                                             "<sig amplitude='0.80'>Three.</sig>"}));
    EXPECT_EQ(record->startsNow(), 3);
    // The commentator's destructor leaves the quit request in place, and the thread does not
    // overwrite it with idle.
    EXPECT_EQ(g_speechState.load(), kSpeechQuit);
    std::lock_guard<std::mutex> hold(record->lock);
    EXPECT_EQ(record->synthsMade, 1);
}

TEST_F(SpeechThread, StoppingCutsTheSentenceShortAndTheThreadReportsIdle) {
    // The playback would go on for ever, so reaching idle below proves that the stop cut it.
    record->busyPolls = -1;
    cCommentary c;
    c.startSpeechThread();
    c.queueText("A very long sentence.", 0, 1);
    c.queueText("Never said.", 0, 1);
    c.speakNext();
    // Stopping before the playback has begun would test another case, so the test waits for the
    // start.
    ASSERT_TRUE(waitFor([&] { return record->startsNow() == 1; }));
    c.stopSpeaking();
    EXPECT_EQ(c.queueLength(), 0u);
    ASSERT_TRUE(waitFor([&] { return g_speechState.load() == kSpeechIdle; }));
    // Declared after the commentator, so the lock is released before the commentator's destructor
    // runs.
    std::lock_guard<std::mutex> hold(record->lock);
    EXPECT_EQ(record->stopsWhileBusy, 1);
    EXPECT_EQ(record->spoken.size(), 1u);
}

TEST_F(SpeechThread, EndsOnRequestOrWhenTheVoiceOrASynthesisFails) {
    {
        // Set before the thread exists, because it loads the voice as soon as it starts. The state
        // is idle here and must stay so.
        record->loads = false;
        Running run(record);
        EXPECT_FALSE(run.finish());
        EXPECT_EQ(g_speechState.load(), kSpeechIdle);
    }
    {
        record->loads = true;
        Running run(record);
        // It makes no difference whether the thread sees this before or after its voice has
        // loaded: no sentence was requested, so none may be recorded.
        g_speechState.store(kSpeechQuit);
        EXPECT_TRUE(run.finish());
        EXPECT_TRUE(record->spokenNow().empty());
    }
    {
        record->speaks = false;
        // Requested before the thread starts, so the failing synthesis is reached without any
        // further signal.
        g_speechState.store(kSpeechSpeak);
        Running run(record);
        EXPECT_FALSE(run.finish());
        // Nobody reports idle after a failure: the commentary stays silent.
        EXPECT_EQ(g_speechState.load(), kSpeechSpeak);
    }
}

TEST_F(SpeechThread, ASentenceWithNothingToHearIsDoneAtOnce) {
    record->silentAudio = true;
    Running run(record);
    // Twice, to show that the thread survives an empty sentence and takes the next request; start
    // is never called.
    for (int i = 0; i < 2; ++i) {
        g_speechState.store(kSpeechSpeak);
        ASSERT_TRUE(waitFor([&] { return g_speechState.load() == kSpeechIdle; }));
    }
    EXPECT_EQ(record->spokenNow().size(), 2u);
    EXPECT_EQ(record->startsNow(), 0);
    g_speechState.store(kSpeechQuit);
    EXPECT_TRUE(run.finish());
}

TEST_F(SpeechThread, AQuitDuringASentenceWaitsForItsEnd) {
    record->busyPolls = 4;
    Running run(record);
    g_speechState.store(kSpeechSpeak);
    // The sentence must be playing before the quit arrives, otherwise the thread could leave
    // without having spoken it.
    ASSERT_TRUE(waitFor([&] { return record->startsNow() == 1; }));
    g_speechState.store(kSpeechQuit);
    EXPECT_TRUE(run.finish());
    std::lock_guard<std::mutex> hold(record->lock);
    // The playback ran through its four busy polls and was not cut.
    EXPECT_EQ(record->stopsWhileBusy, 0);
    EXPECT_EQ(record->spoken.size(), 1u);
    EXPECT_EQ(g_speechState.load(), kSpeechQuit);
}

TEST_F(SpeechThread, AStopSeenWhileIdleSpeaksTheTextAndCutsItAtOnce) {
    record->busyPolls = -1;
    Running run(record);
    g_speechState.store(kSpeechStop);
    // Only a stop can end this playback, so idle is reached only if the thread both spoke the text
    // and cut it.
    ASSERT_TRUE(waitFor([&] { return g_speechState.load() == kSpeechIdle; }));
    std::lock_guard<std::mutex> hold(record->lock);
    EXPECT_EQ(record->spoken, (std::vector<std::string>{"<sig amplitude='0.80'>Hello.</sig>"}));
    EXPECT_EQ(record->stopsWhileBusy, 1);
}

TEST(SpeechMarkup, BecomesProsodyForTheSynthesiser) {
    struct Case {
        const char* markup;
        const char* ssml;
        float amplitude;
    };
    // The outer amplitude leaves the text and comes back as a number, 1.0 when there is none. A
    // rate becomes a percentage, 1.15 giving 115%. The cross voice turns into pitch and volume,
    // while the calm one adds no tag at all. A spurt becomes a short break and its inner word is
    // dropped.
    const Case cases[] = {
        {"<sig amplitude='0.80'>Under orders.</sig>", "<speak>Under orders.</speak>", 0.8f},
        {"<sig amplitude='1.50'><sig rate ='1.15'><voice emotion='cross'>Go on!</voice></sig></sig>",
         "<speak><prosody rate=\"115%\"><prosody pitch=\"+25%\" volume=\"+20%\">Go on!</prosody></prosody></speak>",
         1.5f},
        {"<sig amplitude='0.80'><spurt audio='g0001_004'>cough</spurt>Then.</sig>",
         "<speak><break time=\"250ms\"/>Then.</speak>", 0.8f},
        {"<sig amplitude='0.80'>Fish &amp; &lt;Chips&gt;</sig>", "<speak>Fish &amp; &lt;Chips&gt;</speak>", 0.8f},
        {"<sig amplitude='0.80'><voice emotion='calm'>Easy.</voice></sig>", "<speak>Easy.</speak>", 0.8f},
        // Tags left open are closed; an unfinished tag and what follows it are not spoken.
        {"<sig amplitude='0.80'><sig rate ='0.90'>Cut<sig rate", "<speak><prosody rate=\"90%\">Cut</prosody></speak>",
         0.8f},
        {"Bare words.", "<speak>Bare words.</speak>", 1.0f},
    };
    for (const Case& test : cases) {
        const SpeechMarkup markup = translateSpeechMarkup(test.markup);
        EXPECT_EQ(markup.ssml, test.ssml) << test.markup;
        EXPECT_FLOAT_EQ(markup.amplitude, test.amplitude) << test.markup;
    }
    EXPECT_EQ(escapeSpeechText("a<b>&c"), "a&lt;b&gt;&amp;c");
}

TEST(SpeechAudioFile, IsAMonoSixteenBitWave) {
    SpeechAudio audio;
    // Two samples, one of them negative, so that the comparison of the whole file also covers
    // signed values.
    audio.samples = {1, -2};
    audio.sampleRate = 22050;
    const std::vector<std::uint8_t> expected = {
        'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
        1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,
        'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 0xFE, 0xFF};
    EXPECT_EQ(speechWavBytes(audio), expected);
}

}  // namespace
