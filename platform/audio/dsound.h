// The DirectSound interface that the framework's sound is written against, over SDL2 audio with a
// mixer of our own: a device, a primary buffer whose format is the output's, secondary buffers
// (PCM 8 or 16 bits, mono or stereo, any rate) with volume, pan, frequency and play cursors,
// duplicates that share their PCM, and a 3D listener with 3D buffers.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

using HRESULT = LONG;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064);
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096);  // never answered here
constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002);

constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBSTATUS_LOCHARDWARE = 0x00000008;
constexpr DWORD DSBSTATUS_LOCSOFTWARE = 0x00000010;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;

constexpr DWORD DS3D_IMMEDIATE = 0;
constexpr DWORD DS3D_DEFERRED = 1;

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct GUID {
    DWORD Data1;
};
using REFIID = const GUID&;
inline constexpr GUID IID_IDirectSound3DListener{0x279AFA84};
inline constexpr GUID IID_IDirectSound3DBuffer{0x279AFA86};
inline constexpr GUID DS3DALG_DEFAULT{0};

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

struct D3DVECTOR {
    float x, y, z;
};

namespace platform::audio {
class Mixer;
struct BufferVoice;
struct Spatial;
}  // namespace platform::audio

class IDirectSound3DListener;
class IDirectSound3DBuffer;

// A sound buffer: the primary buffer (the output) or a secondary one (a voice of the mixer).
class IDirectSoundBuffer {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT QueryInterface(REFIID iid, void** object);
    HRESULT SetFormat(const WAVEFORMATEX* format);
    // The whole-buffer lock of a secondary buffer holds the mixer until Unlock, so that the mixer
    // never reads bytes being written.
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2, DWORD flags);
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    HRESULT Stop();
    HRESULT SetCurrentPosition(DWORD position);
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write);
    HRESULT GetStatus(DWORD* status);
    HRESULT SetVolume(LONG volume);
    HRESULT GetVolume(LONG* volume);
    HRESULT SetPan(LONG pan);
    HRESULT GetPan(LONG* pan);
    HRESULT SetFrequency(DWORD frequency);
    HRESULT GetFrequency(DWORD* frequency);

private:
    friend class IDirectSound;
    friend class platform::audio::Mixer;
    IDirectSoundBuffer(platform::audio::Mixer* mixer, platform::audio::BufferVoice* voice);
    ~IDirectSoundBuffer();
    platform::audio::Mixer* mixer_;
    platform::audio::BufferVoice* voice_;  // null for the primary buffer
    ULONG references_ = 1;
};

class IDirectSound3DListener {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT SetPosition(float x, float y, float z, DWORD apply);
    HRESULT GetPosition(D3DVECTOR* position);
    HRESULT SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY, float topZ, DWORD apply);
    HRESULT GetOrientation(D3DVECTOR* front, D3DVECTOR* top);
    HRESULT SetVelocity(float x, float y, float z, DWORD apply);
    HRESULT SetDistanceFactor(float factor, DWORD apply);
    HRESULT GetDistanceFactor(float* factor);
    HRESULT SetRolloffFactor(float factor, DWORD apply);
    HRESULT GetRolloffFactor(float* factor);
    HRESULT SetDopplerFactor(float factor, DWORD apply);
    HRESULT CommitDeferredSettings();

private:
    friend class IDirectSoundBuffer;
    explicit IDirectSound3DListener(platform::audio::Mixer* mixer) : mixer_(mixer) {}
    platform::audio::Mixer* mixer_;
    ULONG references_ = 1;
};

class IDirectSound3DBuffer {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT SetPosition(float x, float y, float z, DWORD apply);
    HRESULT GetPosition(D3DVECTOR* position);
    HRESULT SetMinDistance(float distance, DWORD apply);
    HRESULT GetMinDistance(float* distance);
    HRESULT SetMaxDistance(float distance, DWORD apply);
    HRESULT GetMaxDistance(float* distance);

private:
    friend class IDirectSoundBuffer;
    IDirectSound3DBuffer(IDirectSoundBuffer* owner, platform::audio::Mixer* mixer, platform::audio::BufferVoice* voice)
        : owner_(owner), mixer_(mixer), voice_(voice) {}
    IDirectSoundBuffer* owner_;
    platform::audio::Mixer* mixer_;
    platform::audio::BufferVoice* voice_;
    ULONG references_ = 1;
};

// The sound device: the output stream of SDL2's audio and its mixer.
class IDirectSound {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* outer);
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);

private:
    friend HRESULT DirectSoundCreate(const GUID* device, IDirectSound** sound, void* outer);
    explicit IDirectSound(platform::audio::Mixer* mixer) : mixer_(mixer) {}
    ~IDirectSound();
    platform::audio::Mixer* mixer_;
    ULONG references_ = 1;
};

// Opens the default output (SDL_AUDIODRIVER chooses the driver, "dummy" for tests).
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** sound, void* outer);

namespace platform::audio {

// Frames the mixer has produced since the device opened (for checks that the output runs).
std::uint64_t mixedFrames();

}  // namespace platform::audio
