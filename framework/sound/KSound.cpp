// KSound: the sound device, samples and their voices. Streams and the streaming thread are in
// KSoundStream.cpp.
#include "framework/sound/KSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/core/KSysLock.h"
#include "framework/core/KSysThread.h"
#include "framework/sound/KSoundDevice.h"

// Plays samples through DirectSound: a load takes a file or a memory block, makeSample decodes it
// to PCM and fills up to kSoundMaxVoices buffers, and playSample uses these in turn so that plays
// can overlap. Constructing a KSound starts the shared device, lock and streaming thread if they
// are not running; shutdownSound takes them down, thread first. Sounds stand in an idle or a
// playing list, which suspendAll, resumeAll and setGlobalVolumes walk under the lock. While
// suspended is set, loads, plays, stops and pauses return at once and setVolume only stores its
// value.
bool KSoundDevice::started = false;
bool KSoundDevice::suspended = false;
IDirectSound* KSoundDevice::device = nullptr;
IDirectSoundBuffer* KSoundDevice::primary = nullptr;
IDirectSound3DListener* KSoundDevice::listener = nullptr;
// Both tables hold hundredths of a decibel, the unit DirectSound takes. panTable has the centre at
// index kSoundPanRange.
long KSoundDevice::volumeTable[kSoundVolumeSteps] = {};
long KSoundDevice::panTable[2 * kSoundPanRange + 1] = {};
// Percentages from setGlobalVolumes; sampleVolumeEntry scales a sound's own volume by one of the
// two.
long KSoundDevice::sampleVolume = 100;
long KSoundDevice::streamVolume = 100;
float KSoundDevice::rolloff = 0.001f;
// Made on first use, so that a KSound built during static initialisation finds it, and not
// deleted, so that one destroyed at exit can still take itself off.
KList<KSound>& KSoundDevice::idle() {
    static auto* list = new KList<KSound>();
    return *list;
}

KList<KSound>& KSoundDevice::playing() {
    static auto* list = new KList<KSound>();
    return *list;
}
KSysLock* KSoundDevice::lock = nullptr;
KSysThread* KSoundDevice::thread = nullptr;
std::atomic<bool> KSoundDevice::stop{false};

namespace {

// Global focus keeps a buffer audible while another program has the focus, and the position flag
// makes GetCurrentPosition more exact.
constexpr DWORD kSecondaryFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME |
                                  DSBCAPS_CTRLPAN | DSBCAPS_LOCSOFTWARE;  // 0x180C8
constexpr WORD kWavFormatSize = 18;
constexpr int kPrimaryChannels = 2;
constexpr DWORD kPrimaryRate = 44100;
constexpr int kPrimaryBits = 16;
constexpr float kInitialDistanceFactor = 4.0f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Put together byte by byte, so p needs no alignment and the host byte order does not matter: 44
// AC 00 00 gives 44100.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The kind of a sound file from the text after its last '.'.
long kindFromName(const char* name) {
    // The compared text includes the dot, and case does not count: "a.b.OGG" is Ogg. A null name
    // or one without a dot gives kSoundDataNone, on which loadFromData fails.
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot) return kSoundDataNone;
    if (strcasecmp(dot, ".wav") == 0) return kSoundDataWav;
    if (strcasecmp(dot, ".ogg") == 0) return kSoundDataOgg;
    return kSoundDataNone;
}

unsigned hr(HRESULT result) {
    return static_cast<unsigned>(result);
}

}  // namespace

// ---- the device ----

void KSoundDevice::buildTables() {
    // The logarithm of 0 is not finite, so step 0 is set to silence directly.
    volumeTable[0] = kSoundSilence;
    // Each factor of 0.92 is one decibel: step 50 gives ln 0.5 / ln 0.92 = 8.31, stored as -831,
    // and step 99 gives -12. The maximum keeps the quiet end from falling below kSoundSilence.
    for (int i = 1; i < kSoundVolumeSteps; i++)
        volumeTable[i] = std::max(kSoundSilence, static_cast<long>(-100.0 * std::log(i / 100.0) / std::log(0.92)));
    panTable[kSoundPanRange] = 0;
    for (int p = -kSoundPanRange; p <= -1; p++) {
        // Pan -50 gives ln 0.5 / ln 0.954999 = 15.05, stored as -1505, and the mirrored slot for
        // +50 gets 1505. Negative entries turn the right channel down, positive ones the left.
        const long entry = static_cast<long>(-100.0 * std::log((100.0 + p) / 100.0) / std::log(0.954999));
        panTable[kSoundPanRange + p] = entry;
        panTable[kSoundPanRange - p] = -entry;
    }
}

long KSoundDevice::volume(long index) {
    // Step 99 is the loudest, so a volume of 100 or more gives the same entry as 99.
    return volumeTable[std::clamp(index, 0L, 99L)];
}

long KSoundDevice::pan(long value) {
    return panTable[kSoundPanRange + std::clamp(value, -static_cast<long>(kSoundPanRange), static_cast<long>(kSoundPanRange))];
}

void KSoundDevice::start() {
    // Stays set even when DirectSound fails, so later sounds do not try again until shutdownSound
    // clears it.
    started = true;
    buildTables();
    // Whatever fails below, the stream lock and the streaming thread are made, so that every
    // sound operation finds them; without a device no buffer can be made and every load fails.
    HRESULT result = DirectSoundCreate(nullptr, &device, nullptr);
    if (result != DS_OK) {
        KMiscTools::log("Sound: DirectSoundCreate returned 0x%X, ERROR", hr(result));
        device = nullptr;
    } else {
        KMiscTools::log("Sound: DirectSound initialized");
        // SetFormat on the primary buffer, further down, needs the priority level.
        result = device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY);
        if (result != DS_OK) {
            KMiscTools::log("Sound: SetCooperativeLevel returned 0x%X, ERROR", hr(result));
        } else {
            DSBUFFERDESC description{};
            description.dwSize = sizeof description;
            // A primary buffer is described without size or format, and it needs DSBCAPS_CTRL3D to
            // hand out the listener interface.
            description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
            result = device->CreateSoundBuffer(&description, &primary, nullptr);
            if (result != DS_OK) {
                KMiscTools::log("Sound: CreateSoundBuffer (primary) returned 0x%X, ERROR", hr(result));
                primary = nullptr;
            } else {
                WAVEFORMATEX format{};
                format.wFormatTag = WAVE_FORMAT_PCM;
                format.nChannels = kPrimaryChannels;
                format.nSamplesPerSec = kPrimaryRate;
                format.wBitsPerSample = kPrimaryBits;
                // 2 channels of 16 bits make 4 bytes per frame, hence 176400 bytes per second.
                format.nBlockAlign = kPrimaryChannels * kPrimaryBits / 8;
                format.nAvgBytesPerSec = kPrimaryRate * format.nBlockAlign;
                result = primary->SetFormat(&format);
                if (result != DS_OK) KMiscTools::log("Sound: SetFormat (primary) returned 0x%X, ERROR", hr(result));
                if (primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener)) == DS_OK) {
                    // Deferred settings wait for CommitDeferredSettings and then take effect
                    // together, with one recalculation.
                    listener->SetDistanceFactor(kInitialDistanceFactor, DS3D_DEFERRED);
                    listener->SetPosition(0, 0, 0, DS3D_DEFERRED);
                    listener->SetOrientation(0, 0, 1, 0, 1, 0, DS3D_DEFERRED);
                    listener->SetRolloffFactor(rolloff, DS3D_DEFERRED);
                    listener->SetVelocity(0, 0, 0, DS3D_DEFERRED);
                    listener->SetDopplerFactor(0, DS3D_DEFERRED);
                    listener->CommitDeferredSettings();
                } else {
                    // The listener setters test for null and then do nothing.
                    listener = nullptr;
                }
                // A looping primary buffer keeps the mixer running while no sound plays.
                result = primary->Play(0, 0, DSBPLAY_LOOPING);
                if (result != DS_OK) KMiscTools::log("Sound: play (primary) returned 0x%X, ERROR", hr(result));
                else KMiscTools::log("Sound: primary buffer started");
            }
        }
    }
    // The flag is cleared and the lock made before the thread, which may run as soon as it exists.
    // A flag left set by shutdownSound would end the new loop.
    stop = false;
    lock = new KSysLock();
    thread = new KSysThread(&KSoundDevice::streamLoop, nullptr, 0);
    if (thread->getHandle()) SetThreadPriority(thread->getHandle(), THREAD_PRIORITY_HIGHEST);
}

// ---- construction ----

KSound::KSound() {
    // start makes the lock, so it comes before the sound is put on the idle list.
    if (!KSoundDevice::started) KSoundDevice::start();
    decoder_ = new OggVorbis_File{};
    KSoundDevice::withLock([this] { KSoundDevice::idle().append(this); });
}

KSound::~KSound() {
    // Has to run while decoder_ still exists, because an open decoder is cleared through it.
    freeSound();
    KSoundDevice::withLock([this] {
        // inPlayingList_ tells which of the two lists holds the sound; it must leave that one
        // before its memory goes.
        if (inPlayingList_) KSoundDevice::playing().remove(this);
        else KSoundDevice::idle().remove(this);
        inPlayingList_ = false;
    });
    delete decoder_;
}

bool KSound::isStarted() {
    return KSoundDevice::started;
}

bool KSound::isSuspended() {
    return KSoundDevice::suspended;
}

long KSound::volumeTableEntry(long index) {
    // Without a started device the table is built on the spot, so entries can be read before the
    // first sound is made.
    if (!KSoundDevice::started) KSoundDevice::buildTables();
    return KSoundDevice::volume(index);
}

long KSound::panTableEntry(long pan) {
    if (!KSoundDevice::started) KSoundDevice::buildTables();
    return KSoundDevice::pan(pan);
}

KList<KSound>& KSound::idleList() {
    return KSoundDevice::idle();
}

KList<KSound>& KSound::playingList() {
    return KSoundDevice::playing();
}

KSysLock* KSound::streamLock() {
    // Null until start has run, and again after shutdownSound.
    return KSoundDevice::lock;
}

IDirectSoundBuffer* KSound::getVoice(long index) const {
    return index >= 0 && index < kSoundMaxVoices ? voices_[static_cast<std::size_t>(index)] : nullptr;
}

// ---- loading ----

bool KSound::loadSample(const char* path, long volume, bool loop, long voices) {
    return loadSampleFile(path, volume, loop, voices, false);
}

bool KSound::loadSample3D(const char* path, long volume, bool loop, long voices) {
    return loadSampleFile(path, volume, loop, voices, true);
}

bool KSound::loadSampleFile(const char* path, long volume, bool loop, long voices, bool threeD) {
    // Tested before freeSound, so a load attempted while suspended leaves the present sound
    // intact.
    if (KSoundDevice::suspended) return false;
    freeSound();
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, bytes, size)) return false;
    data_.assign(bytes, bytes + size);
    // loadResource hands over a new[] array, which is this method's to delete once copied.
    delete[] bytes;
    hasData_ = true;
    dataKind_ = kindFromName(path);
    if (!loadFromData(volume, loop, voices, threeD)) return false;
    // The voices hold the decoded sound; the file is there to be read again.
    sourcePath_ = path;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<std::uint8_t>().swap(data_);
    hasData_ = false;
    return true;
}

// Makes the file bytes available to makeSample, from memory if still held, otherwise from
// sourcePath_. During a first load the path is still empty, so an empty file ends in false here.
bool KSound::restoreData() {
    if (!data_.empty()) return true;
    if (sourcePath_.empty()) return false;
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (!KResource::loadResource(sourcePath_.c_str(), bytes, size)) return false;
    data_.assign(bytes, bytes + size);
    delete[] bytes;
    hasData_ = true;
    return true;
}

bool KSound::loadSampleFromMemory(const char* name, const void* data, std::size_t size, long volume, bool loop,
                                  long voices) {
    // The name serves only for its extension. The bytes are copied, so the caller may free them,
    // and the copy is kept because there is no path from which a lost buffer could be refilled.
    if (KSoundDevice::suspended || !data) return false;
    freeSound();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    data_.assign(bytes, bytes + size);
    hasData_ = true;
    dataKind_ = kindFromName(name);
    return loadFromData(volume, loop, voices, false);
}

bool KSound::loadFromData(long volume, bool loop, long voices, bool threeD) {
    loadLoop_ = loop;
    // Held in 16 bits and read back as signed in makeSample: -1 is stored as 0xFFFF, reads as -1
    // again and is clamped to 0 voices.
    requestedVoices_ = static_cast<std::uint16_t>(std::clamp(voices, -1L, 0xFFFFL));
    volume_ = volume;
    if (dataKind_ == kSoundDataNone || !makeSample(threeD)) {
        // Empties the object, so a failed load does not leave the new bytes or half-made voices
        // behind.
        freeSound();
        return false;
    }
    return true;
}

// Clears each slot after releasing it, so a repeated call is harmless. It also resets
// currentVoice_ and savedPositions_, which callers that rebuild a sample must save first;
// pausedVoices_ is left as it is.
void KSound::releaseVoices() {
    for (int v = 0; v < kSoundMaxVoices; v++) {
        if (voices3D_[v]) voices3D_[v]->Release();
        voices3D_[v] = nullptr;
        if (voices_[v]) {
            voices_[v]->Stop();
            voices_[v]->Release();
        }
        voices_[v] = nullptr;
        duplicated_[v] = 0;
        savedPositions_[v] = 0;
    }
    voiceCount_ = 0;
    currentVoice_ = 0;
}

void KSound::freeSound() {
    // The stream is stopped first, while its decoder, voices and data still exist. volume_ and
    // pan_ survive the call.
    if (stream_) stopStream();
    closeDecoder();
    releaseVoices();
    decodeBuffer_.clear();
    decodeBuffer_.shrink_to_fit();
    data_.clear();
    data_.shrink_to_fit();
    sourcePath_.clear();
    hasData_ = false;
    dataPosition_ = 0;
    dataKind_ = kSoundDataNone;
    loaded_ = false;
    paused_ = false;
    stream_ = false;
    startCallback_ = nullptr;
    fillCallback_ = nullptr;
    userData_ = nullptr;
}

// Walks the RIFF chunks, filling format_ from "fmt " and appending the bytes of "data" to pcm,
// until it has met both. Other chunks are passed over.
bool KSound::decodeWav(std::vector<std::uint8_t>& pcm) {
    const std::uint8_t* d = data_.data();
    const std::size_t size = data_.size();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
    const std::size_t end = std::min<std::size_t>(size, std::size_t(readU32(d + 4)) + 8);
    bool haveFormat = false, haveData = false;
    std::size_t p = 12;
    while (end - p >= 8 && !(haveFormat && haveData)) {
        const std::uint8_t* id = d + p;
        const std::size_t length = readU32(d + p + 4);
        const std::uint8_t* body = d + p + 8;
        // A chunk that claims more than the file holds is cut: length 5000 with 3000 bytes left
        // gives 3000.
        const std::size_t available = std::min(length, size - (p + 8));
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // The last field used, the bits per sample, ends at byte 16 of the chunk.
            if (available < 16) return false;
            format_.wFormatTag = WAVE_FORMAT_PCM;
            format_.nChannels = readU16(body + 2);
            format_.nSamplesPerSec = readU32(body + 4);
            format_.wBitsPerSample = readU16(body + 14);
            // Derived from the other fields instead of read from the file: 2 channels of 16 bits
            // give 4 bytes per frame.
            format_.nBlockAlign = static_cast<WORD>(format_.nChannels * format_.wBitsPerSample / 8);
            format_.nAvgBytesPerSec = format_.nSamplesPerSec * format_.nBlockAlign;
            format_.cbSize = kWavFormatSize;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            pcm.insert(pcm.end(), body, body + available);
            haveData = true;
        }
        if (length > end - (p + 8)) break;  // the chunk runs to the end
        p += 8 + length;
    }
    // The format alone decides: without a data chunk the result is true and pcm stays as it was.
    return haveFormat;
}

// Serves the Ogg decoder from data_ in the manner of fread; source is the KSound given to
// ov_open_callbacks. With item size 1, a request for 4096 and 100 bytes left, it returns 100, and
// then 0 as the end of the data.
std::size_t KSound::oggRead(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto* sound = static_cast<KSound*>(source);
    if (!sound->hasData_ || size == 0) return 0;
    // The subtraction cannot wrap, because oggSeek and this method keep dataPosition_ within
    // data_.
    const std::size_t bytes = std::min(size * count, sound->data_.size() - sound->dataPosition_);
    std::memcpy(buffer, sound->data_.data() + sound->dataPosition_, bytes);
    sound->dataPosition_ += bytes;
    return bytes / size;
}

int KSound::oggSeek(void* source, ogg_int64_t offset, int origin) {
    auto* sound = static_cast<KSound*>(source);
    if (!sound->hasData_) return 0;
    // Origin 1 counts from the current position, 2 from the end and 0 from the start, as in fseek.
    ogg_int64_t base = origin == 1 ? static_cast<ogg_int64_t>(sound->dataPosition_)
                       : origin == 2 ? static_cast<ogg_int64_t>(sound->data_.size())
                                     : 0;
    // A target outside the data is moved to the nearer end: in 1000 bytes, origin 2 with offset
    // -10 gives 990, with offset 10 it gives 1000.
    const ogg_int64_t target = std::clamp<ogg_int64_t>(base + offset, 0, static_cast<ogg_int64_t>(sound->data_.size()));
    sound->dataPosition_ = static_cast<std::size_t>(target);
    return 0;
}

int KSound::oggClose(void* source) {
    // There is no file to close; data_ stays with the sound, and only the position goes back.
    static_cast<KSound*>(source)->dataPosition_ = 0;
    return 0;
}

long KSound::oggTell(void* source) {
    return static_cast<long>(static_cast<KSound*>(source)->dataPosition_);
}

bool KSound::openDecoder() {
    // Opening over an open decoder would lose what it holds, so it is cleared first.
    closeDecoder();
    dataPosition_ = 0;
    const ov_callbacks callbacks{&KSound::oggRead, &KSound::oggSeek, &KSound::oggClose, &KSound::oggTell};
    if (ov_open_callbacks(this, decoder_, nullptr, 0, callbacks) != 0) return false;
    // Set only after a successful open, so closeDecoder does not run ov_clear on a decoder that
    // did not open.
    decoderOpen_ = true;
    const vorbis_info* info = ov_info(decoder_, -1);
    if (!info) {
        closeDecoder();
        return false;
    }
    format_.wFormatTag = WAVE_FORMAT_PCM;
    format_.nChannels = static_cast<WORD>(info->channels);
    format_.nSamplesPerSec = static_cast<DWORD>(info->rate);
    // Vorbis has no sample width of its own; 16 bits matches the 2-byte samples that decodeOgg
    // asks for.
    format_.wBitsPerSample = 16;
    format_.nBlockAlign = static_cast<WORD>(format_.nChannels * 2);
    format_.nAvgBytesPerSec = format_.nSamplesPerSec * format_.nBlockAlign;
    format_.cbSize = kWavFormatSize;
    return true;
}

void KSound::closeDecoder() {
    if (decoderOpen_) ov_clear(decoder_);
    decoderOpen_ = false;
}

// Decodes the whole file into pcm, chunk by chunk. The decoder is closed on the way out, after
// which makeSample can drop data_.
bool KSound::decodeOgg(std::vector<std::uint8_t>& pcm) {
    if (!openDecoder()) return false;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kSoundFileHalfSize));
    int section = 0;
    for (;;) {
        // The arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples, which is 16-bit PCM
        // as DirectSound takes it.
        const long got = ov_read(decoder_, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size()), 0, 2, 1,
                                 &section);
        if (got == 0) break;
        // A negative result is an error or a gap in the data; it fails the whole sample instead of
        // leaving a hole in it.
        if (got < 0) {
            closeDecoder();
            return false;
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got);
    }
    closeDecoder();
    return true;
}

// Replaces the voice in slot v with a new silent buffer. format_ must be filled and the device
// present, as neither is tested here.
bool KSound::newSecondaryBuffer(long v, std::size_t bytes, bool threeD) {
    if (voices3D_[v]) voices3D_[v]->Release();
    voices3D_[v] = nullptr;
    if (voices_[v]) voices_[v]->Release();
    voices_[v] = nullptr;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = kSecondaryFlags | (threeD ? DSBCAPS_CTRL3D : 0);
    description.dwBufferBytes = static_cast<DWORD>(bytes);
    description.lpwfxFormat = &format_;
    const HRESULT result = KSoundDevice::device->CreateSoundBuffer(&description, &voices_[v], nullptr);
    if (result != DS_OK) {
        KMiscTools::log("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", hr(result));
        voices_[v] = nullptr;
        return false;
    }
    if (threeD) voices_[v]->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&voices3D_[v]));
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    // A locked range may come in two parts when it wraps round the end of the buffer. New buffer
    // memory has no defined content, so both are zeroed.
    const HRESULT locked = voices_[v]->Lock(0, static_cast<DWORD>(bytes), &part1, &bytes1, &part2, &bytes2, 0);
    if (locked != DS_OK) {
        KMiscTools::log("Sound: Lock (create secondary) returned 0x%X, ERROR", hr(locked));
        return true;
    }
    std::memset(part1, 0, bytes1);
    if (part2) std::memset(part2, 0, bytes2);
    voices_[v]->Unlock(part1, bytes1, part2, bytes2);
    return true;
}

// Builds the voices from the file bytes, for a first load and again after a lost buffer. It
// releases the old voices before it can fail, so after a false result there are none left.
bool KSound::makeSample(bool threeD) {
    if (!KSoundDevice::device) return false;
    releaseVoices();
    loaded3D_ = threeD;
    if (!restoreData()) return false;
    std::vector<std::uint8_t> pcm;
    const bool decoded = dataKind_ == kSoundDataWav ? decodeWav(pcm) : dataKind_ == kSoundDataOgg && decodeOgg(pcm);
    // With a path the bytes can be read again; a sample from memory keeps them for the next
    // rebuild.
    if (!sourcePath_.empty()) {
        std::vector<std::uint8_t>().swap(data_);
        hasData_ = false;
    }
    if (!decoded) return false;

    // A count of 0 still loads, and playSample then finds no voice to play.
    const long count = std::clamp<long>(static_cast<std::int16_t>(requestedVoices_), 0, kSoundMaxVoices);
    // Voice 0 gets its own buffer. The others are duplicates, which share its sample memory but
    // have their own position, volume and pan; where duplication fails, the voice gets a buffer of
    // its own.
    for (long v = 0; v < count; v++) {
        if (v == 0) {
            newSecondaryBuffer(0, pcm.size(), threeD);
        } else if (voices_[0] && KSoundDevice::device->DuplicateSoundBuffer(voices_[0], &voices_[v]) == DS_OK) {
            // Read the volume back and set it twice, so that the duplicate applies it.
            LONG v0 = 0;
            voices_[v]->GetVolume(&v0);
            voices_[v]->SetVolume(v0 == 0 ? 100 : 0);
            voices_[v]->SetVolume(v0);
            duplicated_[v] = 1;
            if (threeD) voices_[v]->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&voices3D_[v]));
        } else {
            // Emptied first because newSecondaryBuffer releases whatever the slot holds.
            voices_[v] = nullptr;
            newSecondaryBuffer(v, pcm.size(), threeD);
        }
        // The slot, not a return value, shows whether either way of making the voice worked. One
        // missing voice fails the whole sample.
        if (!voices_[v]) {
            releaseVoices();
            return false;
        }
    }
    voiceCount_ = count;
    for (long v = 0; v < count; v++) {
        void* part1 = nullptr;
        void* part2 = nullptr;
        DWORD bytes1 = 0, bytes2 = 0;
        const HRESULT locked = voices_[v]->Lock(0, static_cast<DWORD>(pcm.size()), &part1, &bytes1, &part2, &bytes2, 0);
        if (locked != DS_OK) {
            KMiscTools::log("Sound: Lock (sample) returned 0x%X, ERROR", hr(locked));
            releaseVoices();
            return false;
        }
        std::memcpy(part1, pcm.data(), bytes1);
        // The second part carries on where the first stopped, bytes1 into the samples.
        if (part2 && bytes2) std::memcpy(part2, pcm.data() + bytes1, bytes2);
        voices_[v]->Unlock(part1, bytes1, part2, bytes2);
        // The global percentage is not in this value; playSample sets the volume again with it
        // before the voice starts.
        voices_[v]->SetVolume(KSoundDevice::volume(volume_));
        voices_[v]->SetPan(KSoundDevice::pan(pan_));
    }
    // A rebuild takes the loop setting of the load again.
    loop_ = loadLoop_;
    loaded_ = true;
    return true;
}

// ---- playing samples ----

long KSound::sampleVolumeEntry() const {
    // For volume 80 and a global 50 percent, 80 * 50 / 100 = 40 picks table entry 40, which is
    // -1098.
    const long global = stream_ ? KSoundDevice::streamVolume : KSoundDevice::sampleVolume;
    return KSoundDevice::volume(volume_ * global / 100);
}

void KSound::playSample() {
    if (!loaded_ || paused_ || KSoundDevice::suspended) return;
    // The voices are taken in turn: with 3 of them, successive plays use 0, 1, 2, 0. The fourth
    // play rewinds voice 0, cutting it off if it still sounds.
    IDirectSoundBuffer* voice = currentVoice_ < voiceCount_ ? voices_[currentVoice_] : nullptr;
    if (voice) {
        voice->SetVolume(sampleVolumeEntry());
        voice->SetPan(KSoundDevice::pan(pan_));
        voice->SetCurrentPosition(0);
        HRESULT result = voice->Play(0, 0, loop_ ? DSBPLAY_LOOPING : 0);
        if (result == DSERR_BUFFERLOST) {
            KMiscTools::log("Sound: buffer lost, reloading sample before playing");
            // makeSample sets currentVoice_ back to 0, so the turn is remembered across the
            // rebuild.
            const long current = currentVoice_;
            if (makeSample(false) && (voice = voices_[current]) != nullptr) {
                currentVoice_ = current;
                // The rebuilt voice is a new buffer, so volume, pan and position have to be set
                // once more.
                voice->SetVolume(sampleVolumeEntry());
                voice->SetPan(KSoundDevice::pan(pan_));
                voice->SetCurrentPosition(0);
                result = voice->Play(0, 0, loop_ ? DSBPLAY_LOOPING : 0);
            }
        }
        if (result != DS_OK) KMiscTools::log("Sound: Play returned 0x%X for sample when playing, WARNING", hr(result));
    }
    // The turn passes on even when Play failed.
    currentVoice_++;
    if (currentVoice_ >= voiceCount_) currentVoice_ = 0;
}

void KSound::stopSample() {
    if (!loaded_ || KSoundDevice::suspended) return;
    for (IDirectSoundBuffer* voice : voices_)
        if (voice) voice->Stop();
    // A stopped sample no longer counts as paused; otherwise playSample would keep refusing it.
    paused_ = false;
}

bool KSound::isPlaying() {
    if (!loaded_ || KSoundDevice::suspended) return false;
    bool playing = false;
    KSoundDevice::withLock([&] {
        if (paused_) return;
        if (stream_) {
            // A stream counts as playing for as long as it is in the playing list; for a sample,
            // one sounding voice is enough.
            playing = inPlayingList_;
            return;
        }
        for (IDirectSoundBuffer* voice : voices_) {
            DWORD status = 0;
            if (voice && voice->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING)) playing = true;
        }
    });
    return playing;
}

void KSound::setVolume(long volume) {
    // Stored before the test, so a change made while suspended is not lost: resuming a paused
    // sample sets the volume from volume_ again.
    volume_ = volume;
    if (!loaded_ || KSoundDevice::suspended) return;
    const long entry = sampleVolumeEntry();
    for (IDirectSoundBuffer* voice : voices_)
        if (voice) voice->SetVolume(entry);
}

// Pauses or resumes a looping sample by recording the position of its running voices and
// restarting them from there. Streams are handed to pauseStream under the lock.
void KSound::pause(bool pausing) {
    if (!loaded_ || KSoundDevice::suspended) return;
    if (stream_) {
        KSoundDevice::withLock([&] { pauseStream(pausing); });
        return;
    }
    if (pausing) {
        if (!loop_) {
            stopSample();  // a one-shot sample is simply stopped
            return;
        }
        // A second pause would find the voices stopped and overwrite the record of which ones to
        // resume.
        if (paused_) return;
        paused_ = true;
        for (long v = 0; v < kSoundMaxVoices; v++) {
            pausedVoices_[v] = false;
            DWORD status = 0;
            if (!voices_[v] || voices_[v]->GetStatus(&status) != DS_OK) continue;
            if (status & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING | DSBSTATUS_LOCHARDWARE | DSBSTATUS_LOCSOFTWARE)) {
                // The position is saved because a rebuild replaces the buffers, and the new ones
                // would start at 0.
                voices_[v]->GetCurrentPosition(&savedPositions_[v], nullptr);
                voices_[v]->Stop();
                pausedVoices_[v] = true;
            }
        }
        return;
    }
    if (!paused_) return;
    // Only the voices that were playing when the sample was paused go on again.
    auto resume = [this]() {
        HRESULT last = DS_OK;
        for (long v = 0; v < kSoundMaxVoices; v++) {
            if (!voices_[v] || !pausedVoices_[v]) continue;
            voices_[v]->SetVolume(sampleVolumeEntry());
            voices_[v]->SetPan(KSoundDevice::pan(pan_));
            voices_[v]->SetCurrentPosition(savedPositions_[v]);
            last = voices_[v]->Play(0, 0, DSBPLAY_LOOPING);
            // Returns at the first lost buffer, since the voices must be rebuilt and then all be
            // resumed afresh.
            if (last == DSERR_BUFFERLOST) return last;
        }
        return last;
    };
    HRESULT result = resume();
    if (result == DSERR_BUFFERLOST) {
        KMiscTools::log("Sound: buffer lost, reloading sample before resuming");
        // Copied before the rebuild, because makeSample goes through releaseVoices, which zeroes
        // savedPositions_.
        const std::array<bool, kSoundMaxVoices> wasPlaying = pausedVoices_;
        const std::array<DWORD, kSoundMaxVoices> kept = savedPositions_;
        if (makeSample(false)) {
            pausedVoices_ = wasPlaying;
            savedPositions_ = kept;
            result = resume();
        }
    }
    if (result != DS_OK) {
        // paused_ stays set on failure, so a later pause(false) can try again.
        KMiscTools::log("Sound: Play returned 0x%X for sample when resuming, WARNING", hr(result));
        return;
    }
    paused_ = false;
    pausedVoices_.fill(false);
}

// ---- 3D ----

void KSound::setPosition3D(float x, float y, float z) {
    // Acts on the voice that the next playSample will use, so a position is set before the play,
    // not after it. Without 3D voices the slot is null and nothing happens.
    IDirectSound3DBuffer* voice = currentVoice_ >= 0 && currentVoice_ < kSoundMaxVoices ? voices3D_[currentVoice_] : nullptr;
    if (!voice) return;
    voice->SetPosition(x, y, z, DS3D_DEFERRED);
    if (KSoundDevice::listener) KSoundDevice::listener->CommitDeferredSettings();
}

void KSound::setDistances3D(float minimum, float maximum) {
    IDirectSound3DBuffer* voice = currentVoice_ >= 0 && currentVoice_ < kSoundMaxVoices ? voices3D_[currentVoice_] : nullptr;
    if (!voice) return;
    // A negative distance leaves that limit as it is, so one can be changed without the other.
    if (minimum >= 0) voice->SetMinDistance(minimum, DS3D_DEFERRED);
    if (maximum >= 0) voice->SetMaxDistance(maximum, DS3D_DEFERRED);
    if (KSoundDevice::listener) KSoundDevice::listener->CommitDeferredSettings();
}

void KSound::setListenerPosition(float x, float y, float z) {
    if (KSoundDevice::listener) KSoundDevice::listener->SetPosition(x, y, z, DS3D_IMMEDIATE);
}

void KSound::setListenerAngles(float xDegrees, float yDegrees, float zDegrees) {
    if (!KSoundDevice::listener) return;
    const float a = xDegrees * kDegreesToRadians, b = yDegrees * kDegreesToRadians, c = zDegrees * kDegreesToRadians;
    // Row-vector rotations as Direct3D builds them; M = Rz(c) · Ry(b) · Rx(a).
    const float rz[3][3] = {{std::cos(c), std::sin(c), 0}, {-std::sin(c), std::cos(c), 0}, {0, 0, 1}};
    // With only yDegrees = 90, M equals this matrix and its third row turns the front to (1, 0,
    // 0), while the top stays (0, 1, 0). All angles 0 give the orientation set in start.
    const float ry[3][3] = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
    const float rx[3][3] = {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}};
    auto multiply = [](const float p[3][3], const float q[3][3], float out[3][3]) {
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) out[i][j] = p[i][0] * q[0][j] + p[i][1] * q[1][j] + p[i][2] * q[2][j];
    };
    // multiply writes out while it still reads its inputs, so the intermediate product needs its
    // own array.
    float zy[3][3], m[3][3];
    multiply(rz, ry, zy);
    multiply(zy, rx, m);
    // front = (0, 0, 1) · M is the third row, top = (0, 1, 0) · M the second.
    KSoundDevice::listener->SetOrientation(m[2][0], m[2][1], m[2][2], m[1][0], m[1][1], m[1][2], DS3D_IMMEDIATE);
}

void KSound::setDistanceFactor(float factor) {
    if (KSoundDevice::listener) KSoundDevice::listener->SetDistanceFactor(factor, DS3D_IMMEDIATE);
}

void KSound::setRolloffFactor(float factor) {
    // Kept as well as applied, so a factor set while there is no listener takes effect when start
    // makes one.
    KSoundDevice::rolloff = factor;
    if (KSoundDevice::listener) KSoundDevice::listener->SetRolloffFactor(factor, DS3D_IMMEDIATE);
}

// ---- all sounds ----

void KSound::suspendAll() {
    if (!KSoundDevice::started || KSoundDevice::suspended) return;
    KSysLockHold hold(*KSoundDevice::lock);
    auto suspendOne = [](KSound* sound, bool stream) {
        // A sound already paused by its owner is left out, so resumeAll does not wake it.
        if (sound->paused_) return;
        // An idle looping sample would otherwise be marked as paused, and playSample would refuse
        // it after resumeAll.
        if (!stream && !sound->isPlaying()) return;
        sound->suspended_ = false;
        sound->pause(true);
        // pause only stops a one-shot sample and does not set paused_, so such a sample is not
        // marked and does not come back on resume.
        if (sound->paused_) sound->suspended_ = true;
    };
    KSound* sound = nullptr;
    for (bool more = KSoundDevice::playing().getFirst(sound); more; more = KSoundDevice::playing().getNext(sound))
        suspendOne(sound, true);
    for (bool more = KSoundDevice::idle().getFirst(sound); more; more = KSoundDevice::idle().getNext(sound))
        suspendOne(sound, false);
    // Set last, because isPlaying and pause return at once while it is set.
    KSoundDevice::suspended = true;
}

void KSound::resumeAll() {
    if (!KSoundDevice::started || !KSoundDevice::suspended) return;
    KSysLockHold hold(*KSoundDevice::lock);
    // Cleared first for the same reason: pause(false) would otherwise do nothing.
    KSoundDevice::suspended = false;
    KSound* sound = nullptr;
    for (KList<KSound>* list : {&KSoundDevice::playing(), &KSoundDevice::idle()}) {
        for (bool more = list->getFirst(sound); more; more = list->getNext(sound)) {
            // Only sounds that suspendAll paused itself carry this mark.
            if (!sound->suspended_) continue;
            sound->pause(false);
            sound->suspended_ = false;
        }
    }
}

void KSound::setGlobalVolumes(long streamPercent, long samplePercent) {
    // Stored even before the device starts; sounds pick the percentages up through
    // sampleVolumeEntry. With a device, setting each sound's own volume again applies them at
    // once.
    KSoundDevice::streamVolume = streamPercent;
    KSoundDevice::sampleVolume = samplePercent;
    if (!KSoundDevice::started) return;
    KSysLockHold hold(*KSoundDevice::lock);
    KSound* sound = nullptr;
    for (KList<KSound>* list : {&KSoundDevice::playing(), &KSoundDevice::idle()})
        for (bool more = list->getFirst(sound); more; more = list->getNext(sound)) sound->setVolume(sound->volume_);
}

void KSound::shutdownSound() {
    if (!KSoundDevice::started) return;
    // The thread goes first, so that it no longer touches sounds, lists or the lock while they are
    // taken down below.
    KSoundDevice::stop = true;
    delete KSoundDevice::thread;  // waits for the loop to see the flag
    KSoundDevice::thread = nullptr;
    // The first loop runs until the playing list is empty, so it relies on stopStream taking the
    // sound off that list.
    KSound* sound = nullptr;
    while (KSoundDevice::playing().getFirst(sound)) sound->stopStream();
    // The KSound objects stay alive and listed; they only lose their buffers, which have to go
    // before the device does.
    for (bool more = KSoundDevice::idle().getFirst(sound); more; more = KSoundDevice::idle().getNext(sound))
        sound->freeSound();
    // Nothing may use the lock from here on; the thread that shared it has ended above.
    delete KSoundDevice::lock;
    KSoundDevice::lock = nullptr;
    if (KSoundDevice::listener) KSoundDevice::listener->Release();
    KSoundDevice::listener = nullptr;
    if (KSoundDevice::primary) {
        KSoundDevice::primary->Release();
        KMiscTools::log("Sound: primary buffer released");
    }
    KSoundDevice::primary = nullptr;
    if (KSoundDevice::device) {
        KSoundDevice::device->Release();
        KMiscTools::log("Sound: DirectSound released");
    }
    KSoundDevice::device = nullptr;
    // The next KSound constructed calls start again. Until then a load on an existing sound fails,
    // because makeSample finds no device.
    KSoundDevice::started = false;
    KSoundDevice::suspended = false;
}
