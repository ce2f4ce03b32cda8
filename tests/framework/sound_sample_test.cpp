// Samples on the sound device (SDL's dummy audio driver): loading WAV and Ogg Vorbis, voices played
// in turn, volume, pause, suspend and resume, 3D voices.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/sound/KSound.h"
#include "platform/audio/dsound.h"
#include "sound_test_data.h"
#include "tests/support/temp_dir.h"

namespace {

// Follows KSound from a file to its playing voices: tests write generated WAV or Ogg bytes to a
// temporary folder, load them with a chosen number of voices, and check the result through
// KSound's getters or the DirectSound buffer of a voice. The fixture selects the dummy driver
// before the test body creates a KSound and shuts the sound down after the body's samples are
// destroyed. Mixing goes on in the background, so tests that need the play cursor to move wait for
// it with eventually() instead of sleeping for a fixed time.
class SoundSample : public ::testing::Test {
protected:
    void SetUp() override { soundtest::useDummyAudio(); }
    void TearDown() override { KSound::shutdownSound(); }

    // The name matters as much as the bytes, because KSound picks the decoder by the extension.
    std::string file(const std::string& name, const std::string& bytes) {
        const auto path = dir_.file(name);
        testsupport::writeFile(path, bytes);
        return path.string();
    }

    testsupport::TempDir dir_;
};

// DirectSound volumes run from -10000 to 0, so the starting value 1 cannot pass for a real one if
// GetVolume writes nothing.
LONG volumeOf(IDirectSoundBuffer* voice) {
    LONG volume = 1;
    voice->GetVolume(&volume);
    return volume;
}

// Gives the play cursor as a byte offset into the voice's buffer, not in frames. It stays 0 when
// the call writes nothing, which reads as no progress.
DWORD playPosition(IDirectSoundBuffer* voice) {
    DWORD play = 0;
    voice->GetCurrentPosition(&play, nullptr);
    return play;
}

// Waits until the condition holds, at most the given time: long enough for a busy machine's
// sound thread, since a condition that holds ends the wait at once.
template <class Condition>
bool eventually(Condition condition, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last look after the deadline catches a condition that came true during the final sleep.
    return condition();
}

TEST(SoundTables, VolumeAndPanTablesInHundredthsOfADecibel) {
    // The curve is logarithmic: each tenfold drop of the index costs about 2761, so 10 gives -2761
    // and 1 gives -5523. Index 0 has no logarithm and takes DirectSound's silence, -10000.
    const std::pair<long, long> volumes[] = {{0, -10000}, {1, -5523}, {10, -2761}, {50, -831}, {90, -126}, {99, -12}};
    for (auto [index, entry] : volumes) EXPECT_EQ(KSound::volumeTableEntry(index), entry) << index;
    // Pan indices are signed, with 0 as the centre; the table is checked for equal size on both
    // sides.
    EXPECT_EQ(KSound::panTableEntry(-50), -1505);
    EXPECT_EQ(KSound::panTableEntry(50), 1505);
    EXPECT_EQ(KSound::panTableEntry(0), 0);
}

TEST_F(SoundSample, WavLoadsAndPlaysItsVoicesInTurnOnTheRunningDevice) {
    KSound sound;
    ASSERT_TRUE(KSound::isStarted());
    ASSERT_TRUE(sound.loadSample(file("tone.wav", soundtest::makeWav(1, 22050, 22050)).c_str(), 100, false, 4));
    EXPECT_EQ(sound.getVoiceCount(), 4);
    EXPECT_EQ(sound.getFormat().nChannels, 1);
    EXPECT_EQ(sound.getFormat().nSamplesPerSec, 22050u);
    // One channel of 16-bit samples makes a frame of 2 bytes.
    EXPECT_EQ(sound.getFormat().nBlockAlign, 2);

    // getCurrentVoice() names the voice the next play will use, so it reads 1 after voice 0 has
    // started and wraps from 3 to 0.
    const long expected[] = {1, 2, 3, 0, 1};  // voices 0, 1, 2, 3, 0 were played
    for (long next : expected) {
        sound.playSample();
        EXPECT_EQ(sound.getCurrentVoice(), next);
    }
    EXPECT_TRUE(sound.isPlaying());
    // The mixer really runs: the play cursor of voice 0 moves on.
    const std::uint64_t mixed = platform::audio::mixedFrames();
    EXPECT_TRUE(eventually([&] { return playPosition(sound.getVoice(0)) > 0; }));
    EXPECT_GT(platform::audio::mixedFrames(), mixed);

    sound.stopSample();
    EXPECT_FALSE(sound.isPlaying());
}

// A sample read from a file is held once, decoded in its voices: the file's bytes are let go.
// One given from memory keeps them, having no file to read them from again.
TEST_F(SoundSample, SamplesFromFilesHoldOnlyTheirDecodedVoices) {
    // 4000 mono frames of 2 bytes are the 8000 bytes locked in each voice below.
    const std::string wav = soundtest::makeWav(1, 11025, 4000);
    KSound fromFile;
    ASSERT_TRUE(fromFile.loadSample3D(file("tone.wav", wav).c_str(), 100, false, 2));
    EXPECT_EQ(fromFile.encodedBytes(), 0u);
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    for (long v = 0; v < 2; ++v) {
        IDirectSoundBuffer* voice = fromFile.getVoice(v);
        ASSERT_NE(voice, nullptr);
        // Starting at 0 and asking for no more than the buffer holds, the lock does not wrap, so
        // the first part covers all of it.
        ASSERT_EQ(voice->Lock(0, 8000, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
        ASSERT_EQ(bytes1, 8000u);
        // The samples are the last 8000 bytes of the WAV file and are stored as plain PCM, so each
        // voice must match them byte for byte.
        EXPECT_EQ(std::string(static_cast<const char*>(part1), bytes1), wav.substr(wav.size() - 8000)) << "voice " << v;
        voice->Unlock(part1, bytes1, part2, bytes2);
    }
    fromFile.playSample();
    EXPECT_TRUE(fromFile.isPlaying());

    KSound ogg;
    ASSERT_TRUE(ogg.loadSample(file("tune.ogg", soundtest::makeOgg(1, 22050, 2000)).c_str(), 100, false, 1));
    EXPECT_EQ(ogg.encodedBytes(), 0u);
    EXPECT_EQ(ogg.getVoiceCount(), 1);

    KSound fromMemory;
    ASSERT_TRUE(fromMemory.loadSampleFromMemory("tone.wav", wav.data(), wav.size(), 100, false, 1));
    EXPECT_GE(fromMemory.encodedBytes(), wav.size());
}

TEST_F(SoundSample, VoiceCountsAreKeptWithinZeroToSixteen) {
    const std::string path = file("tone.wav", soundtest::makeWav(1, 11025, 200));
    KSound many;
    ASSERT_TRUE(many.loadSample(path.c_str(), 100, false, 20));
    EXPECT_EQ(many.getVoiceCount(), 16);
    KSound none;
    // A count below zero becomes 0, and the load still succeeds. Such a sample has no voice to
    // start, so playing it has no effect.
    ASSERT_TRUE(none.loadSample(path.c_str(), 100, false, -1));
    EXPECT_EQ(none.getVoiceCount(), 0);
    none.playSample();
    EXPECT_FALSE(none.isPlaying());
}

TEST_F(SoundSample, VolumeGoesThroughTheTable) {
    KSound sound;
    ASSERT_TRUE(sound.loadSample(file("tone.wav", soundtest::makeWav(1, 11025, 200)).c_str(), 100, false, 2));
    // Volume 100 gives -12, the value of table entry 99, so the loudest setting lies slightly
    // below DirectSound's 0. Both voices are read because the setting has to reach each of them.
    const std::pair<long, LONG> cases[] = {{0, -10000}, {1, -5523}, {100, -12}};
    for (auto [volume, attenuation] : cases) {
        sound.setVolume(volume);
        EXPECT_EQ(volumeOf(sound.getVoice(0)), attenuation) << volume;
        EXPECT_EQ(volumeOf(sound.getVoice(1)), attenuation) << volume;
    }
}

TEST_F(SoundSample, FileKindComesFromTheExtension) {
    const std::string ogg = soundtest::makeOgg(1, 22050, 11025);
    KSound upper;
    EXPECT_TRUE(upper.loadSample(file("TUNE.OGG", ogg).c_str(), 100, true, 1));
    // Ogg Vorbis stores no sample width of its own; 16 bits is what the decoder was asked to
    // produce.
    EXPECT_EQ(upper.getFormat().wBitsPerSample, 16);
    EXPECT_EQ(upper.getFormat().nSamplesPerSec, 22050u);
    KSound mp3;
    // The bytes are the same valid Ogg data as above, so only the name can be the reason for the
    // refusal.
    EXPECT_FALSE(mp3.loadSample(file("tune.mp3", ogg).c_str(), 100, false, 1));
    EXPECT_FALSE(mp3.isLoaded());
    KSound noDot;
    EXPECT_FALSE(noDot.loadSample(file("tune", ogg).c_str(), 100, false, 1));
    KSound missing;
    EXPECT_FALSE(missing.loadSample((dir_.prefix() + "absent.wav").c_str(), 100, false, 1));
}

TEST_F(SoundSample, OggSampleDecodesWhole) {
    KSound sound;
    ASSERT_TRUE(sound.loadSample(file("tune.ogg", soundtest::makeOgg(2, 44100, 44100)).c_str(), 80, false, 1));
    EXPECT_EQ(sound.getFormat().nChannels, 2);
    // Two channels of 2 bytes make 4 bytes a frame, times 44100 frames a second.
    EXPECT_EQ(sound.getFormat().nAvgBytesPerSec, 44100u * 4);
    // The voice holds one second of PCM: 176400 bytes.
    IDirectSoundBuffer* voice = sound.getVoice(0);
    void* part = nullptr;
    DWORD bytes = 0;
    // 170000 bytes fit into the 176400 and the 200000 tried below do not, so the two locks bracket
    // the decoded size without demanding an exact length.
    ASSERT_EQ(voice->Lock(0, 170000, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    voice->Unlock(part, bytes, nullptr, 0);
    EXPECT_NE(voice->Lock(0, 200000, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    KSound broken;
    // The extension is accepted here, so the refusal has to come from the contents.
    EXPECT_FALSE(broken.loadSample(file("broken.ogg", std::string(500, 'x')).c_str(), 100, false, 1));
}

TEST_F(SoundSample, WavChunksAreWalkedUntilFormatAndData) {
    KSound between;
    EXPECT_TRUE(between.loadSample(file("a.wav", soundtest::makeWav(2, 8000, 100, true)).c_str(), 100, false, 1));
    EXPECT_EQ(between.getFormat().nChannels, 2);
    KSound noData;
    EXPECT_FALSE(noData.loadSample(file("b.wav", soundtest::makeWav(1, 8000, 100, false, false)).c_str(), 100, false, 1));
    KSound notRiff;
    EXPECT_FALSE(notRiff.loadSample(file("c.wav", "RIFX....WAVEfmt ").c_str(), 100, false, 1));
    // A file cut inside its data chunk keeps what is there.
    const std::string whole = soundtest::makeWav(1, 8000, 1000);
    KSound cut;
    // 1000 frames are 2000 bytes of samples behind a short header, so cutting the file in half
    // leaves the header whole and ends among the samples.
    EXPECT_TRUE(cut.loadSample(file("d.wav", whole.substr(0, whole.size() / 2)).c_str(), 100, false, 1));
}

TEST_F(SoundSample, SuspendPausesLoopingSamplesAndStopsOneShots) {
    // Four seconds of sound, so that the one-shot is still running when the suspend comes and does
    // not simply reach its end first.
    const std::string path = file("tone.wav", soundtest::makeWav(1, 22050, 22050 * 4));
    KSound looping, oneShot;
    ASSERT_TRUE(looping.loadSample(path.c_str(), 100, true, 1));
    ASSERT_TRUE(oneShot.loadSample(path.c_str(), 100, false, 1));
    looping.playSample();
    oneShot.playSample();
    // Waits for a position well above 0, about 45 ms into the sound; otherwise the comparison
    // after resuming could not tell going on from starting again.
    ASSERT_TRUE(eventually([&] { return playPosition(looping.getVoice(0)) > 2000; }));

    KSound::suspendAll();
    EXPECT_TRUE(KSound::isSuspended());
    EXPECT_TRUE(looping.isPaused());
    EXPECT_FALSE(looping.isPlaying());  // nothing plays while suspended
    const DWORD kept = playPosition(looping.getVoice(0));
    // At 44100 bytes a second, 60 ms of playing would move the cursor by some 2600 bytes, so an
    // unchanged position shows that the voice stands still.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(playPosition(looping.getVoice(0)), kept);
    KSound late;
    EXPECT_FALSE(late.loadSample(path.c_str(), 100, false, 1));  // loads fail while suspended

    KSound::resumeAll();
    EXPECT_FALSE(KSound::isSuspended());
    EXPECT_FALSE(looping.isPaused());
    EXPECT_TRUE(looping.isPlaying());
    // The voice goes on from where it was held. It may already have moved further, hence no test
    // for equality.
    EXPECT_GE(playPosition(looping.getVoice(0)), kept);
    // Resuming brings back what was paused; the one-shot was stopped, so it stays silent.
    EXPECT_FALSE(oneShot.isPlaying());
}

TEST_F(SoundSample, PausingALoopingSampleResumesOnlyTheVoicesThatWerePlaying) {
    KSound sound;
    ASSERT_TRUE(sound.loadSample(file("tone.wav", soundtest::makeWav(1, 22050, 22050)).c_str(), 100, true, 3));
    sound.playSample();  // voice 0 only
    sound.pause(true);
    EXPECT_TRUE(sound.isPaused());
    sound.pause(false);
    EXPECT_FALSE(sound.isPaused());
    DWORD status = 0;
    sound.getVoice(0)->GetStatus(&status);
    EXPECT_TRUE(status & DSBSTATUS_PLAYING);
    // Voice 1 was never played; a resume that started every voice of the sample would show up
    // here.
    sound.getVoice(1)->GetStatus(&status);
    EXPECT_FALSE(status & DSBSTATUS_PLAYING);
}

TEST_F(SoundSample, ThreeDPositionsOnlyReachThreeDVoices) {
    const std::string path = file("tone.wav", soundtest::makeWav(1, 22050, 2000));
    KSound plain;
    ASSERT_TRUE(plain.loadSample(path.c_str(), 100, false, 1));
    plain.setPosition3D(5, 0, 0);  // no 3D interface: nothing happens
    plain.setDistances3D(40, 5000);

    KSound placed;
    ASSERT_TRUE(placed.loadSample3D(path.c_str(), 100, false, 2));
    placed.setPosition3D(5, 6, 7);
    // Only the minimum is meant to change: a negative distance stands for leave as it is.
    placed.setDistances3D(40, -1);
    IDirectSound3DBuffer* spatial = nullptr;
    // QueryInterface adds a reference, which the Release() below gives back once the values have
    // been copied out.
    ASSERT_EQ(placed.getVoice(0)->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&spatial)), DS_OK);
    D3DVECTOR position{};
    spatial->GetPosition(&position);
    float minimum = 0, maximum = 0;
    spatial->GetMinDistance(&minimum);
    spatial->GetMaxDistance(&maximum);
    spatial->Release();
    EXPECT_EQ(position.x, 5);
    EXPECT_EQ(position.z, 7);
    EXPECT_EQ(minimum, 40);
    // DirectSound's default maximum is 1e9, so an untouched value lies far above this bound.
    EXPECT_GT(maximum, 1e6f);  // a negative maximum leaves the value

    // Listener angles and rolloff are set for the device as a whole, not for one sample; the 3D
    // voice must still start with them in force.
    KSound::setListenerAngles(0, 90, 0);
    KSound::setRolloffFactor(0.001f);
    placed.playSample();
    EXPECT_TRUE(placed.isPlaying());
}

}  // namespace
