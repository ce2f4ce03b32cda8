// Streams: the streaming thread refills the halves of playing streams every 20 ms under the stream
// lock, wraps looping sources, and stops streams whose source ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "framework/core/KSysLock.h"
#include "framework/sound/KSound.h"
#include "sound_test_data.h"
#include "tests/support/temp_dir.h"

namespace {

class SoundStream : public ::testing::Test {
protected:
    void SetUp() override { soundtest::useDummyAudio(); }
    void TearDown() override { KSound::shutdownSound(); }
    testsupport::TempDir dir_;
};

template <class Condition>
bool eventually(Condition condition, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

bool inList(KList<KSound>& list, KSound* wanted) {
    KSysLockHold hold(*KSound::streamLock());
    KSound* sound = nullptr;
    for (bool more = list.getFirst(sound); more; more = list.getNext(sound))
        if (sound == wanted) return true;
    return false;
}

// A custom source: a counter of bytes handed out, and on which thread.
struct Source {
    std::atomic<long> calls{0};
    std::atomic<long> bytes{0};
    std::atomic<long> starts{0};
    std::atomic<bool> onOtherThread{false};
    std::thread::id mainThread = std::this_thread::get_id();
    long limit = -1;  // bytes before the end, -1 for endless
    long sent = 0;    // touched by whoever fills, always under the stream lock
};

void startSource(void* data) {
    auto* source = static_cast<Source*>(data);
    source->starts++;
    source->sent = 0;
}

long fillSource(void* data, void* destination, long count) {
    auto* source = static_cast<Source*>(data);
    source->calls++;
    if (std::this_thread::get_id() != source->mainThread) source->onOtherThread = true;
    if (source->limit >= 0) count = std::min(count, source->limit - source->sent);
    if (count <= 0) return 0;
    std::memset(destination, 0x11, static_cast<std::size_t>(count));
    source->sent += count;
    source->bytes += count;
    return count;
}

TEST_F(SoundStream, CustomStreamIsRefilledByTheStreamingThread) {
    Source source;
    KSound sound;
    // 16-bit mono at 22050 Hz with halves of 2205 bytes: 50 ms of sound each.
    ASSERT_TRUE(sound.createCustomStream(1, 16, 22050, startSource, fillSource, &source, 2206));
    ASSERT_TRUE(sound.isStream());
    sound.playStream(true);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(inList(KSound::playingList(), &sound));
    EXPECT_EQ(source.starts, 1);
    const long first = source.calls;  // the two halves filled by playStream

    // About one refill per half played: 600 ms of sound wants about 12. A busy machine's thread
    // may lag, so the first refills are waited for; it never runs ahead of the sound, so the
    // refills are bounded by the time that ran.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(eventually([&] { return source.calls - first >= 3; }));
    std::this_thread::sleep_until(start + std::chrono::milliseconds(600));
    const long refills = source.calls - first;
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(refills, 3);
    EXPECT_LE(refills, ran / 50 + 4) << "in " << ran << " ms";
    EXPECT_TRUE(source.onOtherThread);
    EXPECT_NEAR(sound.getPlayedSeconds(), 0.05 * (source.calls), 0.06);

    sound.stopStream();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(inList(KSound::idleList(), &sound));
    const long after = source.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(source.calls, after);  // a stopped stream is not serviced
}

TEST_F(SoundStream, AStreamWhoseSourceEndsIsStoppedByTheThread) {
    Source source;
    source.limit = 4410 * 3;  // three halves of sound
    KSound sound;
    ASSERT_TRUE(sound.createCustomStream(1, 16, 22050, startSource, fillSource, &source, 4410));
    sound.playStream(false);
    ASSERT_TRUE(sound.isPlaying());
    EXPECT_TRUE(eventually([&] { return !sound.isPlaying(); }));
    EXPECT_TRUE(inList(KSound::idleList(), &sound));
    EXPECT_FALSE(inList(KSound::playingList(), &sound));
}

TEST_F(SoundStream, LoopingOggShorterThanOneHalfWrapsInsideTheFill) {
    const auto path = dir_.file("short.ogg");
    testsupport::writeFile(path, soundtest::makeOgg(1, 22050, 2000));  // 4000 bytes of PCM, the half is 32768
    KSound sound;
    ASSERT_TRUE(sound.loadStream(path.string().c_str()));
    EXPECT_EQ(sound.getFormat().wBitsPerSample, 16);
    sound.playStream(true);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.readLooped());
    EXPECT_FALSE(sound.readLooped());  // reading clears it
    // Restarted at every wrap: never more than one pass of the source.
    EXPECT_LT(sound.getPlayedSeconds(), 2000.0 / 22050 + 1e-6);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.readLooped());
}

TEST_F(SoundStream, OggFileStreamPlaysToItsEnd) {
    const auto path = dir_.file("tune.ogg");
    testsupport::writeFile(path, soundtest::makeOgg(2, 44100, 44100 / 2));  // half a second
    KSound sound;
    ASSERT_TRUE(sound.loadStream(path.string().c_str()));
    sound.playStream(false);
    ASSERT_TRUE(sound.isPlaying());
    EXPECT_TRUE(eventually([&] { return !sound.isPlaying(); }));
    EXPECT_NEAR(sound.getPlayedSeconds(), 0.5, 0.05);

    KSound notOgg;
    const auto bad = dir_.file("bad.ogg");
    testsupport::writeFile(bad, std::string(1000, 'z'));
    EXPECT_FALSE(notOgg.loadStream(bad.string().c_str()));
    EXPECT_FALSE(notOgg.isLoaded());
}

TEST_F(SoundStream, PausedStreamIsNotRefilledAndResumes) {
    Source source;
    KSound sound;
    ASSERT_TRUE(sound.createCustomStream(1, 16, 22050, startSource, fillSource, &source, 2206));
    sound.playStream(true);
    sound.pause(true);
    EXPECT_TRUE(sound.isPaused());
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const long calls = source.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(source.calls, calls);
    sound.pause(false);
    EXPECT_FALSE(sound.isPaused());
    EXPECT_TRUE(eventually([&] { return source.calls > calls; }));
}

TEST_F(SoundStream, FreeingAPlayingStreamStopsItFirst) {
    Source source;
    auto* sound = new KSound();
    ASSERT_TRUE(sound->createCustomStream(2, 16, 44100, startSource, fillSource, &source, 4410 * 4));
    sound->playStream(true);
    ASSERT_TRUE(inList(KSound::playingList(), sound));
    delete sound;  // the thread must never see it again
    EXPECT_EQ(KSound::playingList().getCount(), 0);
    const long calls = source.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.calls, calls);
}

TEST_F(SoundStream, CustomStreamNeedsAFillCallbackAndAHalf) {
    Source source;
    KSound sound;
    EXPECT_FALSE(sound.createCustomStream(1, 16, 22050, startSource, nullptr, &source, 1000));
    EXPECT_FALSE(sound.createCustomStream(1, 16, 22050, startSource, fillSource, &source, 0));
    EXPECT_FALSE(sound.isLoaded());
    sound.playStream(false);  // nothing to play
    EXPECT_FALSE(sound.isPlaying());
}

}  // namespace
