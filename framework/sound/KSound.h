// KSound: one sound of the framework, a sample (a whole WAV or Ogg Vorbis file decoded into up to
// 16 voices played in turn) or a stream (one buffer of two halves that the streaming thread
// refills). The first KSound brings the sound device up.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "framework/core/KList.h"
#include "framework/core/KObjectListable.h"
#include "platform/audio/dsound.h"

class KSysLock;

constexpr int kSoundMaxVoices = 16;
constexpr long kSoundFileHalfSize = 32768;  // bytes of one stream half, also the Ogg decoding chunk
constexpr std::uint32_t kSoundStreamPeriodMs = 20;
constexpr long kSoundDataWav = 0;
constexpr long kSoundDataOgg = 1;
constexpr long kSoundDataNone = -1;

class KSound;

// The four stream operations of a sound.
class KSoundBase : public KObjectListable {
public:
    using StartCallback = void (*)(void* userData);
    // Writes up to count bytes; returns the bytes written, 0 at the end, negative on error.
    using FillCallback = long (*)(void* userData, void* destination, long count);

    ~KSoundBase() override = default;
    virtual void playStream(bool loop) = 0;
    virtual void stopStream() = 0;
    virtual bool createCustomStream(long channels, long bitsPerSample, long sampleRate, StartCallback start,
                                    FillCallback fill, void* userData, long halfBytes) = 0;
    virtual void pause(bool paused) = 0;
};

class KSound : public KSoundBase {
public:
    KSound();
    ~KSound() override;
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;

    bool loadSample(const char* path, long volume = 100, bool loop = false, long voices = 1);
    bool loadSample3D(const char* path, long volume = 100, bool loop = false, long voices = 1);
    // Copies the bytes, then loads as loadSample does; the kind comes from the name's extension.
    bool loadSampleFromMemory(const char* name, const void* data, std::size_t size, long volume, bool loop,
                              long voices);
    void freeSound();

    void playSample();
    void stopSample();
    bool isPlaying();
    void setVolume(long volume);
    long getVolume() const { return volume_; }
    void pause(bool paused) override;

    void setPosition3D(float x, float y, float z);
    void setDistances3D(float minimum, float maximum);
    static void setListenerPosition(float x, float y, float z);
    static void setListenerAngles(float xDegrees, float yDegrees, float zDegrees);
    static void setDistanceFactor(float factor);
    static void setRolloffFactor(float factor);

    static void suspendAll();
    static void resumeAll();
    static void setGlobalVolumes(long streamPercent, long samplePercent);
    // Stops the streaming thread, frees every sound and releases the device; the next KSound
    // starts it again.
    static void shutdownSound();

    // Streams (file or custom).
    bool loadStream(const char* path);
    bool loadStreamFromMemory(const void* data, std::size_t size);
    void playStream(bool loop) override;
    void stopStream() override;
    bool createCustomStream(long channels, long bitsPerSample, long sampleRate, StartCallback start, FillCallback fill,
                            void* userData, long halfBytes) override;
    double getPlayedSeconds();
    // Whether the stream wrapped to its start since the last call.
    bool readLooped();

    // What the sound holds, for the sound bank and for checks.
    bool isLoaded() const { return loaded_; }
    // Bytes of the encoded file the sound holds now (none for a sample loaded from a file).
    std::size_t encodedBytes() const { return data_.capacity(); }
    bool isStream() const { return stream_; }
    bool isPaused() const { return paused_; }
    long getVoiceCount() const { return voiceCount_; }
    long getCurrentVoice() const { return currentVoice_; }
    IDirectSoundBuffer* getVoice(long index) const;
    const WAVEFORMATEX& getFormat() const { return format_; }

    static bool isStarted();
    static bool isSuspended();
    static long volumeTableEntry(long index);
    static long panTableEntry(long pan);
    // The sounds that are not playing streams, and the playing streams; walk them under the
    // stream lock.
    static KList<KSound>& idleList();
    static KList<KSound>& playingList();
    static KSysLock* streamLock();

private:
    friend struct KSoundDevice;
    bool loadFromData(long volume, bool loop, long voices, bool threeD);
    bool makeSample(bool threeD);
    // Reads the sample's file again when its encoded bytes were let go; false without them.
    bool restoreData();
    bool loadSampleFile(const char* path, long volume, bool loop, long voices, bool threeD);
    bool decodeWav(std::vector<std::uint8_t>& pcm);
    bool decodeOgg(std::vector<std::uint8_t>& pcm);
    bool newSecondaryBuffer(long voice, std::size_t bytes, bool threeD);
    void releaseVoices();
    long sampleVolumeEntry() const;
    bool openDecoder();
    void closeDecoder();
    bool makeStreamBuffer();
    bool fillHalf(long half);
    long readSource(std::uint8_t* destination, long count);
    void restartSource();
    void service();
    void pauseStream(bool pausing);

    static std::size_t oggRead(void* buffer, std::size_t size, std::size_t count, void* source);
    static int oggSeek(void* source, ogg_int64_t offset, int origin);
    static int oggClose(void* source);
    static long oggTell(void* source);

    long halfSize_ = kSoundFileHalfSize;
    OggVorbis_File* decoder_ = nullptr;  // owned, one per sound
    bool decoderOpen_ = false;
    WAVEFORMATEX format_{};
    std::array<IDirectSoundBuffer*, kSoundMaxVoices> voices_{};
    std::array<IDirectSound3DBuffer*, kSoundMaxVoices> voices3D_{};
    std::array<std::uint8_t, kSoundMaxVoices> duplicated_{};
    std::array<DWORD, kSoundMaxVoices> savedPositions_{};
    std::array<bool, kSoundMaxVoices> pausedVoices_{};  // voices that a pause stopped while playing
    bool loaded_ = false;
    bool paused_ = false;
    bool suspended_ = false;
    bool loop_ = false;
    long volume_ = 100;
    long pan_ = 0;
    long voiceCount_ = 0;
    long currentVoice_ = 0;  // the next voice to play; for a stream, the half to refill next
    bool stream_ = false;
    bool inPlayingList_ = false;
    bool streamLoop_ = false;
    bool loadLoop_ = false;
    std::uint16_t requestedVoices_ = 0;
    bool loaded3D_ = false;
    long dataKind_ = kSoundDataNone;
    // The encoded file: a stream reads it as it plays; a sample loaded from a file lets it go
    // once decoded into its voices and reads the file again if it must be decoded anew.
    std::vector<std::uint8_t> data_;
    std::string sourcePath_;
    bool hasData_ = false;
    std::size_t dataPosition_ = 0;
    std::vector<std::uint8_t> decodeBuffer_;
    bool looped_ = false;
    double playedSeconds_ = 0;
    StartCallback startCallback_ = nullptr;
    FillCallback fillCallback_ = nullptr;
    void* userData_ = nullptr;
};
