// The speech thread's default player: synthesised audio through the framework's sound.
#include <gtest/gtest.h>

#include <cmath>

#include "commentary/speech_thread.h"

namespace {

TEST(SpeechSoundSink, PlaysAudioUntilStoppedAndThenHoldsNothing) {
    std::unique_ptr<SpeechSink> sink = makeSoundSink();
    EXPECT_FALSE(sink->busy());
    SpeechAudio audio;
    audio.sampleRate = 22050;
    for (int i = 0; i < 22050 * 5; ++i)
        audio.samples.push_back(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.05)));
    ASSERT_TRUE(sink->start(audio));
    EXPECT_TRUE(sink->busy());
    sink->stop();
    EXPECT_FALSE(sink->busy());
    sink->stop();   // a second stop, with nothing playing, is harmless

    // Nothing to play is not a player.
    EXPECT_FALSE(sink->start(SpeechAudio{}));
    EXPECT_FALSE(sink->busy());
}

}  // namespace
