// KSound streams: one looping buffer of two halves that the streaming thread refills every 20 ms
// under the stream lock, fed by the Ogg decoder over the sound's file bytes or by a caller's fill
// callback.
#include <algorithm>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/core/KSysLock.h"
#include "framework/core/KSysThread.h"
#include "framework/sound/KSound.h"
#include "framework/sound/KSoundDevice.h"

namespace {

// Plays long sounds through a small looping DirectSound buffer whose halves are refilled in turn
// while the other half is heard. A load or custom setup ends in the shared buffer creation;
// playing then fills both halves, starts the voice and puts the sound on the playing list. From
// there the streaming thread polls the play cursor and pulls more PCM from the decoder or the
// callback. The stream lock guards the lists and the state that the thread shares with callers, so
// a sound joins the playing list after its first fills are done.
unsigned hr(HRESULT result) {
    return static_cast<unsigned>(result);
}

}  // namespace

void KSoundDevice::streamLoop(void*, std::int32_t) {
    while (!stop.load()) {
        KSysThread::sleep(kSoundStreamPeriodMs);
        // Tested again after the sleep, so a stop requested meanwhile ends the thread before it
        // touches the lock or the lists.
        if (stop.load()) break;
        KSysLockHold hold(*lock);
        KSound* sound = nullptr;
        for (bool more = playing().getFirst(sound); more;) {
            KSound* current = sound;
            more = playing().getNext(sound);  // servicing may move the sound to the idle list
            current->service();
        }
    }
}

bool KSound::loadStream(const char* path) {
    if (KSoundDevice::suspended) return false;
    // The old sound goes before the new file is read, so a failed load leaves the object empty. A
    // call refused during suspension leaves the old sound alone.
    freeSound();
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, bytes, size)) return false;
    data_.assign(bytes, bytes + size);
    // loadResource hands over an array the caller owns; data_ has its own copy by now, which the
    // decoder reads while the stream plays.
    delete[] bytes;
    hasData_ = true;
    dataKind_ = kSoundDataOgg;
    halfSize_ = kSoundFileHalfSize;
    if (!openDecoder() || !makeStreamBuffer()) {
        freeSound();
        return false;
    }
    return true;
}

bool KSound::loadStreamFromMemory(const void* data, std::size_t size) {
    if (KSoundDevice::suspended || !data) return false;
    freeSound();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    data_.assign(bytes, bytes + size);
    hasData_ = true;
    dataKind_ = kSoundDataOgg;
    halfSize_ = kSoundFileHalfSize;
    if (!openDecoder() || !makeStreamBuffer()) {
        freeSound();
        return false;
    }
    return true;
}

bool KSound::createCustomStream(long channels, long bitsPerSample, long sampleRate, StartCallback start,
                                FillCallback fill, void* userData, long halfBytes) {
    // Runs before the arguments are checked, so even a refused call drops the previous sound.
    freeSound();
    if (!fill || halfBytes <= 0) return false;
    startCallback_ = start;
    fillCallback_ = fill;
    userData_ = userData;
    halfSize_ = halfBytes;
    format_.wFormatTag = WAVE_FORMAT_PCM;
    format_.nChannels = static_cast<WORD>(channels);
    format_.wBitsPerSample = static_cast<WORD>(bitsPerSample);
    format_.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    // Bytes per sample frame: 2 channels of 16 bits give 4, and at 44100 Hz that makes 176400
    // bytes per second, the figure fillHalf divides by to count played time.
    format_.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
    format_.nAvgBytesPerSec = format_.nSamplesPerSec * format_.nBlockAlign;
    format_.cbSize = 0;
    if (!makeStreamBuffer()) {
        freeSound();
        return false;
    }
    return true;
}

bool KSound::makeStreamBuffer() {
    // Sized only when empty, so a change of halfSize_ needs this buffer cleared first; fillHalf
    // writes up to halfSize_ bytes into it.
    if (decodeBuffer_.empty()) decodeBuffer_.resize(static_cast<std::size_t>(halfSize_));
    if (!KSoundDevice::device || !newSecondaryBuffer(0, static_cast<std::size_t>(halfSize_) * 2, false)) {
        decodeBuffer_.clear();
        loaded_ = false;
        return false;
    }
    loaded_ = true;
    voiceCount_ = 1;
    stream_ = true;
    return true;
}

long KSound::readSource(std::uint8_t* destination, long count) {
    if (fillCallback_) return fillCallback_(userData_, destination, count);
    if (!decoderOpen_) return -1;
    int section = 0;
    // Asks for little-endian, 16-bit, signed samples. ov_read may return fewer bytes than
    // requested, which is why fillHalf loops.
    return ov_read(decoder_, reinterpret_cast<char*>(destination), static_cast<int>(count), 0, 2, 1, &section);
}

void KSound::restartSource() {
    if (fillCallback_) {
        if (startCallback_) startCallback_(userData_);
    } else if (decoderOpen_) {
        ov_raw_seek(decoder_, 0);
    }
}

// Gathers a half in decodeBuffer_ first and locks the voice afterwards, so a source error leaves
// the audible buffer untouched. Returns false on an error or when the source gave nothing; a
// partly filled half counts as success.
bool KSound::fillHalf(long half) {
    long got = 0;
    bool failed = false;
    while (got < halfSize_) {
        long count = readSource(decodeBuffer_.data() + got, halfSize_ - got);
        // With 32768-byte halves and a source ending after 10000, the restart is followed by a
        // request for the remaining 22768, so the loop has no gap. If the restarted source also
        // gives nothing, the loop ends instead of spinning.
        if (count <= 0 && streamLoop_) {
            // The source ended: start it again and ask once more.
            restartSource();
            looped_ = true;
            playedSeconds_ = 0;
            count = readSource(decodeBuffer_.data() + got, halfSize_ - got);
        }
        if (count > 0) {
            got += count;
            if (format_.nAvgBytesPerSec) playedSeconds_ += static_cast<double>(count) / format_.nAvgBytesPerSec;
            continue;
        }
        failed = count < 0;
        break;
    }
    if (failed) return false;  // the half keeps what it had
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    const HRESULT locked = voices_[0]->Lock(static_cast<DWORD>(half * halfSize_), static_cast<DWORD>(halfSize_), &part1,
                                            &bytes1, &part2, &bytes2, 0);
    if (locked != DS_OK) {
        KMiscTools::log("Sound: Lock (stream) returned 0x%X, FAILED", hr(locked));
        return false;
    }
    // Copies no more than the locked region holds, even if the lock returned less than a half.
    const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(got), bytes1);
    std::memcpy(part1, decodeBuffer_.data(), copied);
    // The rest of the half is silence.
    std::memset(static_cast<std::uint8_t*>(part1) + copied, format_.wBitsPerSample == 8 ? 0x80 : 0, bytes1 - copied);
    voices_[0]->Unlock(part1, bytes1, part2, bytes2);
    return got > 0;
}

void KSound::playStream(bool loop) {
    if (paused_ && !KSoundDevice::suspended) return;
    // Takes the sound off the playing list and rewinds the decoder, so the fills below don't
    // compete with the streaming thread.
    stopStream();
    if (!loaded_ || !voices_[0]) return;
    inPlayingList_ = false;
    streamLoop_ = loop;  // the fills below wrap a looping source
    currentVoice_ = 0;
    looped_ = false;
    playedSeconds_ = 0;
    if (fillCallback_ && startCallback_) startCallback_(userData_);
    if (!fillHalf(0) || !fillHalf(1)) {
        streamLoop_ = false;
        return;
    }
    IDirectSoundBuffer* voice = voices_[0];
    voice->SetVolume(sampleVolumeEntry());
    voice->SetCurrentPosition(0);
    // The voice loops whatever the loop argument says, because the two halves are reused for the
    // whole stream; streamLoop_ decides whether the source repeats.
    HRESULT result = voice->Play(0, 0, DSBPLAY_LOOPING);
    if (result == DSERR_BUFFERLOST) {
        KMiscTools::log("Sound: buffer lost, re-creating for stream");
        newSecondaryBuffer(0, static_cast<std::size_t>(halfSize_) * 2, false);
    }
    if (result != DS_OK) {
        KMiscTools::log("Sound: Play returned 0x%X for stream, WARNING", hr(result));
        streamLoop_ = false;
        return;
    }
    KSoundDevice::withLock([&] {
        KSoundDevice::idle().remove(this);
        KSoundDevice::playing().append(this);
        streamLoop_ = loop;
        inPlayingList_ = true;
    });
}

void KSound::stopStream() {
    if (KSoundDevice::suspended) return;
    KSoundDevice::withLock([&] {
        if (inPlayingList_) {
            KSoundDevice::playing().remove(this);
            KSoundDevice::idle().append(this);
        }
        if (loaded_ && stream_) {
            if (voices_[0]) voices_[0]->Stop();
            // Leaves the decoder at the start for the next play. A custom source is restarted by
            // its start callback in playStream instead.
            if (decoderOpen_ && !fillCallback_) ov_raw_seek(decoder_, 0);
        }
        savedPositions_[0] = 0;
        paused_ = false;
        inPlayingList_ = false;
        streamLoop_ = false;
    });
}

// A paused stream stays on the playing list, where service skips it, and currentVoice_ keeps the
// half that is due next.
void KSound::pauseStream(bool pausing) {
    IDirectSoundBuffer* voice = voices_[0];
    if (!voice || !inPlayingList_) return;
    if (pausing) {
        if (paused_) return;
        voice->GetCurrentPosition(&savedPositions_[0], nullptr);
        voice->Stop();
        paused_ = true;
        return;
    }
    if (!paused_) return;
    voice->SetVolume(sampleVolumeEntry());
    voice->SetCurrentPosition(savedPositions_[0]);
    HRESULT result = voice->Play(0, 0, DSBPLAY_LOOPING);
    if (result == DSERR_BUFFERLOST) {
        KMiscTools::log("Sound: buffer lost, re-creating for stream");
        if (newSecondaryBuffer(0, static_cast<std::size_t>(halfSize_) * 2, false) && (voice = voices_[0]) != nullptr) {
            voice->SetCurrentPosition(0);
            result = voice->Play(0, 0, DSBPLAY_LOOPING);
        }
    }
    if (result != DS_OK) {
        KMiscTools::log("Sound: Play returned 0x%X for stream, WARNING", hr(result));
        // paused_ stays set, so resuming can be tried again.
        return;
    }
    paused_ = false;
    savedPositions_[0] = 0;
}

// Runs on the streaming thread with the stream lock held.
void KSound::service() {
    IDirectSoundBuffer* voice = voices_[0];
    if (!voice || paused_) return;
    DWORD position = 0;
    voice->GetCurrentPosition(&position, nullptr);
    bool filled = true;
    bool refilled = false;
    // A half is refilled once the cursor has left it: with 32768-byte halves, position 40000 lies
    // in half 1, so half 0 is rewritten. Such a half lasts about 186 ms at 176400 bytes per
    // second, leaving several 20 ms polls to catch the crossing.
    if (currentVoice_ == 0 && position >= static_cast<DWORD>(halfSize_)) {
        filled = fillHalf(0);
        refilled = true;
        currentVoice_ = 1;
    }
    if (currentVoice_ == 1 && position < static_cast<DWORD>(halfSize_)) {
        filled = fillHalf(1);
        refilled = true;
        currentVoice_ = 0;
    }
    // stopStream enters the stream lock again while this thread holds it, so the lock must allow
    // nested holds by its owner.
    if (refilled && !filled && !streamLoop_) stopStream();
}

// Counts source bytes when they are decoded, so it runs ahead of what is heard: two full
// 32768-byte halves at 176400 bytes per second read about 0.37 right after playStream. It restarts
// from 0 at a wrap.
double KSound::getPlayedSeconds() {
    double seconds = 0;
    KSoundDevice::withLock([&] { seconds = playedSeconds_; });
    return seconds;
}

bool KSound::readLooped() {
    bool looped = false;
    // Reading and clearing under one hold keeps a wrap noted by the streaming thread from being
    // lost in between.
    KSoundDevice::withLock([&] {
        looped = looped_;
        looped_ = false;
    });
    return looped;
}
