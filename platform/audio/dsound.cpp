// The DirectSound interface over SDL2 audio with a mixer of our own. Every buffer's state and bytes
// are guarded by the mixer's lock, which the SDL audio thread takes while it mixes.
#include "platform/audio/dsound.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
// 1024 frames at 44100 Hz are about 23 ms, so a change to a voice is heard from the next block of
// that length.
constexpr int kOutputFrames = 1024;  // frames per SDL callback
constexpr float kDefaultMinDistance = 1.0f;
constexpr float kDefaultMaxDistance = 1.0e9f;
constexpr float kDefaultDistanceFactor = 1.0f;
constexpr float kDefaultRolloff = 1.0f;

// Kept outside the mixer so that it can be read without the mixer's lock. Relaxed order is enough
// because the count guards no other data.
std::atomic<std::uint64_t> g_mixedFrames{0};

float gainOf(LONG hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= DSBVOLUME_MIN) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

D3DVECTOR cross(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const D3DVECTOR& a, const D3DVECTOR& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

// The 3D settings of one voice. They are held as one value so that a live and a pending copy can
// be swapped by plain assignment.
struct Spatial {
    D3DVECTOR position{0, 0, 0};
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
};

// The defaults look along +z with +y up, which puts the right-hand side on +x in the left-handed
// axes that gains() uses.
struct ListenerState {
    D3DVECTOR position{0, 0, 0};
    D3DVECTOR front{0, 0, 1};
    D3DVECTOR top{0, 1, 0};
    D3DVECTOR velocity{0, 0, 0};
    float distanceFactor = kDefaultDistanceFactor;
    float rolloff = kDefaultRolloff;
    float doppler = 1.0f;
};

// The playing state of one secondary buffer. The IDirectSoundBuffer that wraps it owns it and
// deletes it; the mixer's list only points to it. The audio thread changes position and playing
// while it mixes, so both are touched under the mixer's lock.
struct BufferVoice {
    // Its size stays fixed after creation. Bytes written through one buffer are heard in its
    // duplicates too, while the cursor, volume and 3D settings belong to each voice.
    std::shared_ptr<std::vector<std::uint8_t>> pcm;  // shared by duplicates
    WAVEFORMATEX format{};
    DWORD flags = 0;
    bool playing = false;
    bool looping = false;
    // Fractional, because the source rate seldom matches the output rate. Between two blocks it
    // may stand at or past the last frame, since the end is tested only before a sample is read.
    double position = 0;  // in frames
    LONG volume = 0;
    LONG pan = 0;
    DWORD frequency = DSBFREQUENCY_ORIGINAL;
    // spatial is what the mixer hears; pending gathers deferred changes and counts only while
    // pendingSet is true.
    Spatial spatial, pending;
    bool pendingSet = false;

    // Whole frames in the PCM; a zero block size answers 0 rather than dividing by it.
    std::size_t frames() const { return format.nBlockAlign ? pcm->size() / format.nBlockAlign : 0; }
    bool is3D() const { return (flags & DSBCAPS_CTRL3D) != 0; }
};

// Sums the playing voices into one 16-bit stereo stream. SDL's audio thread enters through fill(),
// and the interface classes change voices and listener from the caller's threads, with the one
// lock between them.
class Mixer {
public:
    // Recursive because a caller keeps it from Lock to Unlock and may call other buffer methods in
    // between, which take it again on the same thread.
    std::recursive_mutex lock;
    SDL_AudioDeviceID device = 0;
    std::vector<BufferVoice*> voices;
    ListenerState listener, pendingListener;
    bool listenerPending = false;
    // Scratch sums for one block, kept as a member so that its memory is reused from callback to
    // callback.
    std::vector<float> mix;

    static void SDLCALL fill(void* self, Uint8* stream, int length) {
        // SDL gives the length in bytes, and a frame is two channels of two bytes: 4096 bytes are
        // 1024 frames.
        static_cast<Mixer*>(self)->render(reinterpret_cast<std::int16_t*>(stream), length / (2 * kOutputChannels));
    }

    void render(std::int16_t* out, int frames) {
        std::lock_guard<std::recursive_mutex> hold(lock);
        // Starting from zeros makes the block silent when no voice plays, and lets each voice
        // simply add its samples.
        mix.assign(static_cast<std::size_t>(frames) * kOutputChannels, 0.0f);
        for (BufferVoice* voice : voices)
            if (voice->playing) mixVoice(*voice, frames);
        // Voices are summed in float and limited only here, so loud overlaps clip at the 16-bit
        // range. Converting an out-of-range float to an integer would be undefined.
        for (std::size_t i = 0; i < mix.size(); i++)
            out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768.0f, 32767.0f));
        g_mixedFrames.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
    }

private:
    // Reads one sample on the 16-bit scale whatever the stored width. The caller must keep frame
    // below frames() and channel below the format's channel count.
    float sampleAt(const BufferVoice& voice, std::size_t frame, int channel) const {
        const std::uint8_t* p = voice.pcm->data() + frame * voice.format.nBlockAlign;
        // 8-bit PCM is unsigned around 128: a byte of 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512.
        if (voice.format.wBitsPerSample == 8) return (static_cast<float>(p[channel]) - 128.0f) * 256.0f;
        std::int16_t s;
        // Copied rather than read through a cast pointer, which avoids alignment and aliasing
        // trouble in the byte vector.
        std::memcpy(&s, p + channel * 2, 2);
        return static_cast<float>(s);
    }

    // Works out both channel factors from volume, pan and, for a 3D voice, its place relative to
    // the listener. mixVoice calls it once a block, which is enough because the lock keeps the
    // settings still meanwhile.
    void gains(const BufferVoice& voice, float& left, float& right) const {
        const float gain = gainOf(voice.volume);
        left = right = gain;
        // Pan only turns down the far side: a pan of 600 halves the left and leaves the right as
        // it was, and 10000 silences the left.
        if (voice.pan > 0) left *= gainOf(-voice.pan);
        if (voice.pan < 0) right *= gainOf(voice.pan);
        if (!voice.is3D()) return;
        // Distance: full gain up to the minimum distance, then min / (min + rolloff × (d − min)),
        // constant beyond the maximum distance; direction: a constant-power pan across the
        // listener's right axis (left-handed, right = top × front).
        const Spatial& s = voice.spatial;
        const D3DVECTOR rel{s.position.x - listener.position.x, s.position.y - listener.position.y,
                            s.position.z - listener.position.z};
        const float distance = std::sqrt(dot(rel, rel));
        const float clamped = std::min(distance, s.maxDistance);
        float attenuation = 1.0f;
        // With a minimum of 2, a rolloff of 1 and a distance of 6 the factor is 2 / (2 + 4), a
        // third. A minimum of 0 skips the formula and leaves full gain at any distance.
        if (clamped > s.minDistance && s.minDistance > 0)
            attenuation = s.minDistance / (s.minDistance + listener.rolloff * (clamped - s.minDistance));
        D3DVECTOR rightAxis = cross(listener.top, listener.front);
        const float axisLength = std::sqrt(dot(rightAxis, rightAxis));
        float lateral = 0;
        // The cosine of the angle to the right axis, from -1 at the far left to 1 at the far
        // right. Dividing by the axis length means the caller's vectors need not be of unit
        // length. A source at the listener's own place, or parallel front and top vectors, have no
        // side and stay centred.
        if (distance > 0 && axisLength > 0) lateral = std::clamp(dot(rel, rightAxis) / (distance * axisLength), -1.0f, 1.0f);
        // Straight ahead both sides get 1. Fully to the right the left gets 0 and the right about
        // 1.41, so the squares add up to 2 at any angle.
        left *= attenuation * std::sqrt(1.0f - lateral);
        right *= attenuation * std::sqrt(1.0f + lateral);
    }

    // Adds one voice to the block, stepping through its frames at the ratio of source to output
    // rate. It takes the frame at or below the cursor without interpolation.
    void mixVoice(BufferVoice& voice, int frames) {
        const std::size_t total = voice.frames();
        if (total == 0) {
            voice.playing = false;
            return;
        }
        float left, right;
        gains(voice, left, right);
        const DWORD rate = voice.frequency ? voice.frequency : voice.format.nSamplesPerSec;
        // A voice at 22050 Hz steps by 0.5, so each of its frames is used for two output frames.
        const double step = static_cast<double>(rate) / kOutputRate;
        const bool stereo = voice.format.nChannels >= 2;
        for (int i = 0; i < frames; i++) {
            // Tested before the read, so sampleAt never gets a frame past the end, even when the
            // cursor was set to the end or one step jumps over it.
            if (voice.position >= static_cast<double>(total)) {
                if (!voice.looping) {
                    voice.playing = false;
                    // A voice that runs out is rewound, so the next Play starts it from the
                    // beginning.
                    voice.position = 0;
                    return;
                }
                // Keeps the fraction so that a loop does not drift: with 100 frames, 100.5 goes on
                // at 0.5. The remainder also copes with a step longer than the whole buffer.
                voice.position = std::fmod(voice.position, static_cast<double>(total));
            }
            const std::size_t frame = static_cast<std::size_t>(voice.position);
            float l = sampleAt(voice, frame, 0);
            float r = stereo ? sampleAt(voice, frame, 1) : l;
            // A 3D voice is one point in space, so its two channels are averaged before the side
            // gains place it.
            if (voice.is3D() && stereo) l = r = (l + r) * 0.5f;
            mix[static_cast<std::size_t>(i) * 2] += l * left;
            mix[static_cast<std::size_t>(i) * 2 + 1] += r * right;
            voice.position += step;
        }
    }
};

std::uint64_t mixedFrames() {
    return g_mixedFrames.load(std::memory_order_relaxed);
}

}  // namespace platform::audio

using platform::audio::BufferVoice;
using platform::audio::Mixer;

namespace {

// The block size must agree with channels and width (16-bit stereo: 2 * 16 / 8 = 4), because
// sampleAt and the cursor sums rely on it to stay inside the PCM. It also rules out a block size
// of zero for the later divisions.
bool supportedFormat(const WAVEFORMATEX* f) {
    return f && f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
           (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) && f->nSamplesPerSec >= DSBFREQUENCY_MIN &&
           f->nSamplesPerSec <= DSBFREQUENCY_MAX && f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

}  // namespace

// ---- device ----

HRESULT DirectSoundCreate(const GUID*, IDirectSound** sound, void*) {
    if (!sound) return DSERR_INVALIDPARAM;
    *sound = nullptr;
    // SDL counts these starts, so each one must be matched by one quit: on the failure path below,
    // or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return DSERR_NODRIVER;
    auto* mixer = new Mixer();
    SDL_AudioSpec want{}, have{};
    want.freq = platform::audio::kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = platform::audio::kOutputChannels;
    want.samples = platform::audio::kOutputFrames;
    want.callback = &Mixer::fill;
    want.userdata = mixer;
    // With no changes allowed, SDL converts for the hardware itself and the callback can rely on
    // exactly the format asked for. The device opens paused, so no mixing happens until a primary
    // buffer is played.
    mixer->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device == 0) {
        delete mixer;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return DSERR_NODRIVER;
    }
    *sound = new IDirectSound(mixer);
    return DS_OK;
}

// The device must be closed before the mixer is deleted, or the callback could run on freed
// memory. Buffers and 3D interfaces keep plain pointers to the mixer, so they have to be released
// before the last reference to the device.
IDirectSound::~IDirectSound() {
    SDL_CloseAudioDevice(mixer_->device);  // waits for the audio thread
    delete mixer_;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ULONG IDirectSound::AddRef() {
    return ++references_;
}

ULONG IDirectSound::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD) {
    return DS_OK;
}

// A primary buffer is a wrapper without a voice; a secondary one gets its own silent PCM and joins
// the mixer's list. On failure after the argument check the caller's pointer is left null.
HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void*) {
    if (!description || !buffer) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        *buffer = new IDirectSoundBuffer(mixer_, nullptr);
        return DS_OK;
    }
    if (!supportedFormat(description->lpwfxFormat)) return DSERR_BADFORMAT;
    const WAVEFORMATEX& format = *description->lpwfxFormat;
    // The size must be a whole number of frames: 1002 bytes are refused for 16-bit stereo, whose
    // frames take 4.
    if (description->dwBufferBytes == 0 || description->dwBufferBytes % format.nBlockAlign != 0)
        return DSERR_INVALIDPARAM;
    auto* voice = new BufferVoice();
    try {
        // Filled with silence, which is 0x80 for unsigned 8-bit samples and 0 for 16-bit ones.
        voice->pcm = std::make_shared<std::vector<std::uint8_t>>(description->dwBufferBytes,
                                                                 format.wBitsPerSample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        delete voice;
        return DSERR_OUTOFMEMORY;
    }
    voice->format = format;
    voice->format.cbSize = 0;
    voice->flags = description->dwFlags;
    {
        // The audio thread walks this list while mixing, so it may grow only under the lock. The
        // voice is filled in completely before it is added.
        std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
        mixer_->voices.push_back(voice);
    }
    *buffer = new IDirectSoundBuffer(mixer_, voice);
    return DS_OK;
}

// Copies the voice with its volume, pan, frequency and 3D settings, deferred ones included, but
// shares the PCM. The copy starts stopped at frame 0. The primary buffer has no voice to copy and
// is refused.
HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) {
    if (!original || !duplicate || !original->voice_) return DSERR_INVALIDPARAM;
    // Taken before the copy, because the audio thread may be moving the original's cursor.
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    auto* voice = new BufferVoice(*original->voice_);
    voice->playing = false;
    voice->position = 0;
    mixer_->voices.push_back(voice);
    *duplicate = new IDirectSoundBuffer(mixer_, voice);
    return DS_OK;
}

// ---- buffers ----

IDirectSoundBuffer::IDirectSoundBuffer(Mixer* mixer, BufferVoice* voice) : mixer_(mixer), voice_(voice) {}

// The voice leaves the mixer's list before it is deleted, both under the lock, so the audio thread
// never meets a dangling pointer. The PCM goes with the last duplicate that shares it.
IDirectSoundBuffer::~IDirectSoundBuffer() {
    if (!voice_) return;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    auto& voices = mixer_->voices;
    voices.erase(std::remove(voices.begin(), voices.end(), voice_), voices.end());
    delete voice_;
}

ULONG IDirectSoundBuffer::AddRef() {
    return ++references_;
}

ULONG IDirectSoundBuffer::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// Hands out the listener from the primary buffer, and a 3D interface from a secondary buffer made
// with DSBCAPS_CTRL3D. Other pairings answer DSERR_NOINTERFACE.
HRESULT IDirectSoundBuffer::QueryInterface(REFIID iid, void** object) {
    if (!object) return DSERR_INVALIDPARAM;
    *object = nullptr;
    if (iid.Data1 == IID_IDirectSound3DListener.Data1 && !voice_) {
        *object = new IDirectSound3DListener(mixer_);
        return DS_OK;
    }
    if (iid.Data1 == IID_IDirectSound3DBuffer.Data1 && voice_ && voice_->is3D()) {
        // The 3D interface uses this buffer's voice, so it holds a reference that its own last
        // Release gives back.
        AddRef();
        *object = new IDirectSound3DBuffer(this, mixer_, voice_);
        return DS_OK;
    }
    return DSERR_NOINTERFACE;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
    // The output is always mixed to 44100 Hz, 16-bit stereo; SDL converts for the device.
    if (voice_ || !format || format->wFormatTag != WAVE_FORMAT_PCM) return DSERR_INVALIDPARAM;
    return DS_OK;
}

// Gives direct pointers into the PCM, in two parts when the range wraps: 300 bytes from offset 900
// of a 1000-byte buffer are 100 at the end and 200 from the start.
HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                                 DWORD) {
    if (!voice_ || !part1 || !bytes1) return DSERR_INVALIDPARAM;
    const DWORD size = static_cast<DWORD>(voice_->pcm->size());
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    // Taken only after the checks, so a failed Lock must not be followed by Unlock. The audio
    // thread waits in render() while it is held, so the writing should be short.
    mixer_->lock.lock();  // held until Unlock
    *part1 = voice_->pcm->data() + offset;
    *bytes1 = std::min(bytes, size - offset);
    const DWORD rest = bytes - *bytes1;
    if (part2) *part2 = rest ? voice_->pcm->data() : nullptr;
    if (bytes2) *bytes2 = rest;
    return DS_OK;
}

// Must run on the thread that called Lock, once for each successful Lock, since the mutex belongs
// to that thread. The arguments are not needed, as the caller wrote straight into the PCM.
HRESULT IDirectSoundBuffer::Unlock(void*, DWORD, void*, DWORD) {
    if (!voice_) return DSERR_INVALIDPARAM;
    mixer_->lock.unlock();
    return DS_OK;
}

// On a secondary buffer this goes on from the current cursor, so Play after Stop resumes. On a
// voice already playing it only updates the looping choice.
HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
    if (!voice_) {
        SDL_PauseAudioDevice(mixer_->device, 0);  // the primary buffer starts the output
        return DS_OK;
    }
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    voice_->playing = true;
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
    if (!voice_) {
        SDL_PauseAudioDevice(mixer_->device, 1);
        return DS_OK;
    }
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    voice_->playing = false;
    return DS_OK;
}

// Rounds a byte offset down to a whole frame and limits it to the end. From the end, the next mix
// stops and rewinds a one-shot voice, and a looping one goes back to its start.
HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    if (!voice_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    const std::size_t frame = position / voice_->format.nBlockAlign;
    voice_->position = static_cast<double>(std::min(frame, voice_->frames()));
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
    if (!voice_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    const DWORD size = static_cast<DWORD>(voice_->pcm->size());
    // The remainder brings a cursor standing at the end back to 0, so the answer is a valid offset
    // into the buffer.
    const DWORD at = static_cast<DWORD>(static_cast<std::size_t>(voice_->position) * voice_->format.nBlockAlign) % size;
    if (play) *play = at;
    // The mixer reads one callback's worth ahead of the play cursor.
    const DWORD ahead = static_cast<DWORD>(voice_->format.nAvgBytesPerSec / 40) / voice_->format.nBlockAlign *
                        voice_->format.nBlockAlign;
    // A fortieth of a second, cut to whole frames: 176400 bytes a second give 4410, which becomes
    // 4408 for 4-byte frames.
    if (write) *write = (at + ahead) % size;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
    if (!status) return DSERR_INVALIDPARAM;
    if (!voice_) {
        *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
        return DS_OK;
    }
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *status = 0;
    // The mixer clears playing when a one-shot voice runs out, so a caller can poll this to learn
    // that the sound has ended.
    if (voice_->playing) *status |= DSBSTATUS_PLAYING | DSBSTATUS_LOCSOFTWARE;
    if (voice_->playing && voice_->looping) *status |= DSBSTATUS_LOOPING;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
    if (!voice_) return DS_OK;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    voice_->volume = volume;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
    if (!volume || !voice_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *volume = voice_->volume;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
    if (!voice_) return DS_OK;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    voice_->pan = pan;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LONG* pan) {
    if (!pan || !voice_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *pan = voice_->pan;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD frequency) {
    if (!voice_) return DSERR_INVALIDPARAM;
    // DSBFREQUENCY_ORIGINAL is 0, below the allowed range, so it is let through first; it returns
    // the voice to its format's own rate.
    if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    voice_->frequency = frequency;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(DWORD* frequency) {
    if (!frequency || !voice_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *frequency = voice_->frequency ? voice_->frequency : voice_->format.nSamplesPerSec;
    return DS_OK;
}

// ---- 3D ----

ULONG IDirectSound3DListener::AddRef() {
    return ++references_;
}

ULONG IDirectSound3DListener::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

namespace {

// Deferred settings wait in the pending copy until CommitDeferredSettings.
template <class Change>
HRESULT changeListener(Mixer* mixer, DWORD apply, Change change) {
    std::lock_guard<std::recursive_mutex> hold(mixer->lock);
    // The first deferred change starts from the live state, so that the commit leaves the fields
    // nobody changed as they are.
    if (!mixer->listenerPending) mixer->pendingListener = mixer->listener;
    change(mixer->pendingListener);
    if (apply == DS3D_IMMEDIATE) {
        change(mixer->listener);
        if (!mixer->listenerPending) mixer->pendingListener = mixer->listener;
    } else {
        mixer->listenerPending = true;
    }
    return DS_OK;
}

// The same scheme as changeListener, for the 3D settings of one voice.
template <class Change>
HRESULT changeVoice(Mixer* mixer, BufferVoice* voice, DWORD apply, Change change) {
    std::lock_guard<std::recursive_mutex> hold(mixer->lock);
    if (!voice->pendingSet) voice->pending = voice->spatial;
    change(voice->pending);
    if (apply == DS3D_IMMEDIATE) {
        change(voice->spatial);
        if (!voice->pendingSet) voice->pending = voice->spatial;
    } else {
        voice->pendingSet = true;
    }
    return DS_OK;
}

}  // namespace

HRESULT IDirectSound3DListener::SetPosition(float x, float y, float z, DWORD apply) {
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) { l.position = {x, y, z}; });
}

// Answers the live position; a deferred one shows only after the commit.
HRESULT IDirectSound3DListener::GetPosition(D3DVECTOR* position) {
    if (!position) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *position = mixer_->listener.position;
    return DS_OK;
}

HRESULT IDirectSound3DListener::SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz, DWORD apply) {
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) {
        l.front = {fx, fy, fz};
        l.top = {tx, ty, tz};
    });
}

HRESULT IDirectSound3DListener::GetOrientation(D3DVECTOR* front, D3DVECTOR* top) {
    if (!front || !top) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *front = mixer_->listener.front;
    *top = mixer_->listener.top;
    return DS_OK;
}

HRESULT IDirectSound3DListener::SetVelocity(float x, float y, float z, DWORD apply) {
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) { l.velocity = {x, y, z}; });
}

HRESULT IDirectSound3DListener::SetDistanceFactor(float factor, DWORD apply) {
    if (factor <= 0) return DSERR_INVALIDPARAM;
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) { l.distanceFactor = factor; });
}

HRESULT IDirectSound3DListener::GetDistanceFactor(float* factor) {
    if (!factor) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *factor = mixer_->listener.distanceFactor;
    return DS_OK;
}

// A rolloff of 0 is allowed and turns fading off: the formula in gains() becomes min / min.
HRESULT IDirectSound3DListener::SetRolloffFactor(float factor, DWORD apply) {
    if (factor < 0) return DSERR_INVALIDPARAM;
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) { l.rolloff = factor; });
}

HRESULT IDirectSound3DListener::GetRolloffFactor(float* factor) {
    if (!factor) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *factor = mixer_->listener.rolloff;
    return DS_OK;
}

HRESULT IDirectSound3DListener::SetDopplerFactor(float factor, DWORD apply) {
    if (factor < 0) return DSERR_INVALIDPARAM;
    return changeListener(mixer_, apply, [&](platform::audio::ListenerState& l) { l.doppler = factor; });
}

// Listener and voices change over under one hold of the lock, so no block is mixed with some of
// them moved and others not.
HRESULT IDirectSound3DListener::CommitDeferredSettings() {
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    if (mixer_->listenerPending) mixer_->listener = mixer_->pendingListener;
    mixer_->listenerPending = false;
    for (BufferVoice* voice : mixer_->voices) {
        if (voice->pendingSet) voice->spatial = voice->pending;
        voice->pendingSet = false;
    }
    return DS_OK;
}

ULONG IDirectSound3DBuffer::AddRef() {
    return ++references_;
}

ULONG IDirectSound3DBuffer::Release() {
    const ULONG left = --references_;
    // The owner is saved first because the member is gone after the delete. Its Release comes
    // last, since it may delete the buffer and the voice this interface points to.
    if (left == 0) {
        IDirectSoundBuffer* owner = owner_;
        delete this;
        owner->Release();
    }
    return left;
}

HRESULT IDirectSound3DBuffer::SetPosition(float x, float y, float z, DWORD apply) {
    return changeVoice(mixer_, voice_, apply, [&](platform::audio::Spatial& s) { s.position = {x, y, z}; });
}

HRESULT IDirectSound3DBuffer::GetPosition(D3DVECTOR* position) {
    if (!position) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *position = voice_->spatial.position;
    return DS_OK;
}

HRESULT IDirectSound3DBuffer::SetMinDistance(float distance, DWORD apply) {
    if (distance < 0) return DSERR_INVALIDPARAM;
    return changeVoice(mixer_, voice_, apply, [&](platform::audio::Spatial& s) { s.minDistance = distance; });
}

HRESULT IDirectSound3DBuffer::GetMinDistance(float* distance) {
    if (!distance) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *distance = voice_->spatial.minDistance;
    return DS_OK;
}

HRESULT IDirectSound3DBuffer::SetMaxDistance(float distance, DWORD apply) {
    if (distance < 0) return DSERR_INVALIDPARAM;
    return changeVoice(mixer_, voice_, apply, [&](platform::audio::Spatial& s) { s.maxDistance = distance; });
}

HRESULT IDirectSound3DBuffer::GetMaxDistance(float* distance) {
    if (!distance) return DSERR_INVALIDPARAM;
    std::lock_guard<std::recursive_mutex> hold(mixer_->lock);
    *distance = voice_->spatial.maxDistance;
    return DS_OK;
}
