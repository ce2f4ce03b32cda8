// Loading and playing the sound bank's effects, channels, music, crowd loops, phrases and clips.
#include "app/gui/sound_bank.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/general_settings.h"
#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/sound/KSound.h"
#include "platform/win32/files.h"

namespace {

// Plays sounds by number from pools that differ in when they load. loadAll, run by the
// constructor, loads the effects, but for phrases only notes which files exist and for crowd loops
// only which file each will use. Clips, loops and phrases are read on first request, and a tried
// bit remembers that attempt, failed or not, until freeAll. Those pools hold raw pointers that
// freeAll deletes, while the channel and music objects live as long as the bank and are refilled
// with different files.
bool isScaledEffect(int id) { return (id >= 12 && id <= 16) || id == 28 || (id >= 32 && id <= 36) || id == 47; }
bool is3DEffect(int id) { return (id >= 12 && id <= 16) || id == 23 || id == 28 || (id >= 32 && id <= 46) || (id >= 53 && id <= 66); }
// Looping is fixed when an effect is loaded, so the loop argument of playEffect has no influence
// on these ids.
bool isLoopingEffect(int id) {
    switch (id) {
    case 12: case 13: case 23: case 27: case 29: case 32: case 35: case 36: case 51: case 73: case 74: return true;
    default: return false;
    }
}
int voicesOf(int id) { return id >= 18 && id <= 22 ? 4 : 1; }

constexpr float kEffectMinDistance = 40;
constexpr float kPhraseMinDistance = 512;
constexpr float kCrowdMinDistance = 1, kCrowdMaxDistance = 5000;
constexpr int kCrowdVolume = 65;
constexpr int kMusicPlayVolume = 70;
constexpr int kChannelForEffects = 8;
constexpr char kPhraseKindLetters[kPhraseKinds] = {'s', 'm', 'c', 'f'};

bool fileOpens(const char* path) {
    std::FILE* file = platform::openFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Takes numbers counted from 1 and does no range check, so callers must pass valid ones. Set 2,
// kind 3, variant 5 gives (1 * 4 + 2) * 8 + 4 = 52; the last slot is 95.
std::size_t phraseSlot(int set, int kind, int variant) {
    return static_cast<std::size_t>(((set - 1) * kPhraseKinds + (kind - 1)) * kPhraseVariants + (variant - 1));
}

// The phrase's file beside the program.
std::string phrasePath(int set, int kind, int variant) {
    char path[64];
    // Set 2, kind 3, variant 5 gives "audio//comm//2_c5.wav".
    std::snprintf(path, sizeof path, "audio//comm//%i_%c%i.wav", set, kPhraseKindLetters[kind - 1], variant);
    return KMiscTools::makeFilePath(path);
}

// How many of the slots hold a sound.
template <std::size_t N>
int countLoaded(const std::array<KSound*, N>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const KSound* s) { return s != nullptr; }));
}

}  // namespace

SoundBank::SoundBank() {
    // Made before anything else and kept until the destructor, which is why the playing methods
    // use channels and music without a null check.
    for (auto& channel : channels_) channel = std::make_unique<KSound>();
    music_ = std::make_unique<KSound>();
    loadAll();
}

SoundBank::~SoundBank() {
    freeAll();
    for (auto& channel : channels_) channel.reset();
    music_.reset();
}

// Takes effect when a volume is given, so turning sound off does not by itself quieten what this
// bank is already playing.
int SoundBank::heard(int volume) { return g_generalSettings.soundOff() ? 0 : volume; }

// Answers null both for an id outside 1 to 74 and for an effect that failed to load, so callers
// need only one check.
KSound* SoundBank::effect(int id) const {
    return id >= 1 && id <= kEffectCount ? effects_[static_cast<std::size_t>(id - 1)] : nullptr;
}

KSound*& SoundBank::phrase(int set, int kind, int variant) { return phrases_[phraseSlot(set, kind, variant)]; }

// Overwrites the effect slots without freeing them, so freeAll must come before a second call.
// That call also draws the crowd files again and so moves the random stream on.
void SoundBank::loadAll() {
    char path[128];
    for (int id = 1; id <= kEffectCount; ++id) {
        std::snprintf(path, sizeof path, "audio//%i.wav", id);
        auto* sound = new KSound();
        const char* full = KMiscTools::makeFilePath(path);
        const bool loaded = is3DEffect(id) ? sound->loadSample3D(full, effectLoadVolume_, isLoopingEffect(id), voicesOf(id))
                                           : sound->loadSample(full, effectLoadVolume_, isLoopingEffect(id), voicesOf(id));
        if (!loaded) {
            KResource::reportIfMissing(KMiscTools::makeFilePath(path));
            delete sound;
            sound = nullptr;
        } else if (is3DEffect(id)) {
            sound->setDistances3D(kEffectMinDistance, -1);
        }
        effects_[static_cast<std::size_t>(id - 1)] = sound;
    }
    // Each loop's file is drawn here, at start, so the game's random stream is the same whether
    // a race is ever watched or not; the loop itself is read when it is first played.
    for (auto& file : crowdFiles_) file = static_cast<std::uint8_t>(GameFacade::randInt(3) + 42);
    phraseCounts_ = {};
    phrasesFound_.reset();
    for (int set = 1; set <= kPhraseSets; ++set)
        for (int kind = 1; kind <= kPhraseKinds; ++kind)
            for (int variant = 1; variant <= kPhraseVariants; ++variant) {
                if (!fileOpens(phrasePath(set, kind, variant).c_str())) continue;
                phrasesFound_.set(phraseSlot(set, kind, variant));
                // Variants are visited in rising order, so this ends as the highest number found,
                // which equals the number of files when the numbering has no gaps.
                phraseCounts_[static_cast<std::size_t>((set - 1) * kPhraseKinds + (kind - 1))] = static_cast<std::uint8_t>(variant);
            }
    KSound::setDistanceFactor(100);
    KSound::setRolloffFactor(0.001f);
}

KSound* SoundBank::clip(int n) {
    if (n < 1 || n > kClipCount) return nullptr;
    const auto slot = static_cast<std::size_t>(n - 1);
    if (clipsTried_.test(slot)) return clips_[slot];
    // Set before the attempt, so a missing or unreadable clip is not looked for on disk at every
    // request.
    clipsTried_.set(slot);
    char path[64];
    std::snprintf(path, sizeof path, "audio//c//%i.wav", n);
    const std::string full = KMiscTools::makeFilePath(path);
    if (!fileOpens(full.c_str())) return nullptr;   // absent clips cost no load attempt
    auto* sound = new KSound();
    if (!sound->loadSample(full.c_str(), effectLoadVolume_, false, 1)) {
        delete sound;
        return nullptr;
    }
    clips_[slot] = sound;
    return sound;
}

// Works like clip, but the file number comes from crowdFiles_. Loops that drew the same file still
// get a KSound each, so each keeps its own position.
KSound* SoundBank::crowd(int n) {
    if (n < 1 || n > kCrowdLoops) return nullptr;
    const auto slot = static_cast<std::size_t>(n - 1);
    if (crowdTried_.test(slot)) return crowd_[slot];
    crowdTried_.set(slot);
    char path[32];
    std::snprintf(path, sizeof path, "audio//%i.wav", crowdFiles_[slot]);
    auto* sound = new KSound();
    if (!sound->loadSample3D(KMiscTools::makeFilePath(path), kCrowdVolume, true, 1)) {
        delete sound;
        return nullptr;
    }
    sound->setDistances3D(kCrowdMinDistance, kCrowdMaxDistance);
    crowd_[slot] = sound;
    return sound;
}

// Relies on playPhrase to have checked the numbers. A phrase file added after loadAll is not
// noticed until loadAll scans again.
KSound* SoundBank::loadedPhrase(int set, int kind, int variant) {
    const std::size_t slot = phraseSlot(set, kind, variant);
    if (phrasesTried_.test(slot)) return phrases_[slot];
    phrasesTried_.set(slot);
    if (!phrasesFound_.test(slot)) return nullptr;
    auto* sound = new KSound();
    if (!sound->loadSample3D(phrasePath(set, kind, variant).c_str(), musicVolume_, false, 1)) {
        delete sound;
        return nullptr;
    }
    sound->setDistances3D(kPhraseMinDistance, -1);
    phrases_[slot] = sound;
    return sound;
}

bool SoundBank::isCrowdLoopLoaded(int n) const {
    return n >= 1 && n <= kCrowdLoops && crowd_[static_cast<std::size_t>(n - 1)] != nullptr;
}

int SoundBank::loadedCrowdLoops() const { return countLoaded(crowd_); }

int SoundBank::loadedPhrases() const { return countLoaded(phrases_); }

int SoundBank::loadedClips() const { return countLoaded(clips_); }

// Keeps phrasesFound_, phraseCounts_ and crowdFiles_, so clips, loops and phrases can load again
// on request afterwards, while effects stay empty until loadAll.
void SoundBank::freeAll() {
    auto drop = [](KSound*& sound) {
        if (!sound) return;
        sound->freeSound();
        delete sound;
        sound = nullptr;
    };
    for (KSound*& s : effects_) drop(s);
    for (KSound*& s : crowd_) drop(s);
    for (KSound*& s : phrases_) drop(s);
    for (KSound*& s : clips_) drop(s);
    // Without these resets the emptied slots would count as failed loads and stay silent for good.
    clipsTried_.reset();
    crowdTried_.reset();
    phrasesTried_.reset();
    for (auto& channel : channels_)
        if (channel) channel->freeSound();
    if (music_) music_->freeSound();
    // The current clip and phrase must not outlive their sounds.
    currentClip_ = 0;
    currentPhrase_ = {};
}

// Ids above 74 are not in the bank: id 80 is read from "audio//80.wav" into channel 8 at each
// call, replacing whatever that channel was playing.
bool SoundBank::playEffect(int id, bool loop, int volume) {
    if (id > kEffectCount) {
        KSound* channel = channels_[kChannelForEffects - 1].get();
        char path[64];
        std::snprintf(path, sizeof path, "audio//%i.wav", id);
        channel->freeSound();
        if (!channel->loadSample(KMiscTools::makeFilePath(path), heard(volume), loop, 1)) return false;
        channel->setVolume(heard(volume));
        channel->playSample();
        return true;
    }
    return playEffectAtVolume(id, volume);
}

bool SoundBank::playEffectAtVolume(int id, int volume) {
    KSound* sound = effect(id);
    if (!sound) return false;
    const int v = heard(volume);
    effectVolumes_[static_cast<std::size_t>(id - 1)] = static_cast<std::uint8_t>(v);
    sound->stopSample();
    sound->setVolume(v);
    sound->playSample();
    lastEffect_ = id;
    return true;
}

void SoundBank::playEffect3D(int id, int volume, float x, float y, float z) {
    // Only this method swaps the id; the others given 12 address effect 12 itself.
    if (id == 12) id = 16;
    KSound* sound = effect(id);
    if (!sound) return;
    const int v = heard(volume);
    // The sound gets the scaled volume, but the table keeps the unscaled one so that later scale
    // changes do not build on each other. Volume 80 at factor 0.5 plays at 40, and factor 1 brings
    // back 80.
    sound->setVolume(isScaledEffect(id) ? static_cast<int>(static_cast<float>(v) * effectScale3D_) : v);
    effectVolumes_[static_cast<std::size_t>(id - 1)] = static_cast<std::uint8_t>(v);
    sound->playSample();
    sound->setPosition3D(x, y, z);
    lastEffect_ = id;
}

void SoundBank::setEffectPosition3D(int id, float x, float y, float z) {
    if (KSound* sound = effect(id)) sound->setPosition3D(x, y, z);
}

void SoundBank::setEffectScale3D(float factor) {
    effectScale3D_ = factor;
    for (int id = 1; id <= kEffectCount; ++id)
        if (isScaledEffect(id) && effect(id))
            effect(id)->setVolume(static_cast<int>(effectVolumes_[static_cast<std::size_t>(id - 1)] * factor));
}

bool SoundBank::isEffectPlaying(int id) {
    KSound* sound = effect(id);
    return sound && sound->isPlaying();
}

// An id without a loaded sound, such as 0, stops the music instead.
void SoundBank::stopEffect(int id) {
    if (KSound* sound = effect(id)) sound->stopSample();
    else stopMusic();
}

// A loaded effect takes the volume and channel is ignored. Otherwise channel 1 to 8 sets that
// channel, and 0 sets all of them and the music. effectVolumes_ is left as it was, and
// setEffectScale3D works from that table.
void SoundBank::setVolume(int id, int volume, int channel) {
    const int v = heard(volume);
    if (KSound* sound = effect(id)) {
        sound->setVolume(v);
        return;
    }
    if (channel >= 1 && channel <= kChannelCount) {
        channels_[static_cast<std::size_t>(channel - 1)]->setVolume(v);
    } else if (channel == 0) {
        for (auto& c : channels_) c->setVolume(v);
        music_->setVolume(v);
    }
}

bool SoundBank::playFileOnChannel(const char* path, int channel, int volume, bool loop) {
    if (channel < 1 || channel > kChannelCount || !path || !*path) return false;
    KSound* sound = channels_[static_cast<std::size_t>(channel - 1)].get();
    // A busy channel is refused, not cut off, unlike channel 8 in playEffect.
    if (sound->isPlaying()) return false;
    sound->freeSound();
    if (!sound->loadSample(KMiscTools::makeFilePath(path), heard(volume), loop, channelVoices_)) return false;
    sound->setVolume(heard(volume));
    sound->playSample();
    return true;
}

bool SoundBank::isChannelPlaying(int channel) {
    // Channel 0 asks about all eight channels; the music is not among them.
    if (channel == 0) {
        for (auto& c : channels_)
            if (c->isPlaying()) return true;
        return false;
    }
    return channel >= 1 && channel <= kChannelCount && channels_[static_cast<std::size_t>(channel - 1)]->isPlaying();
}

void SoundBank::stopChannel(int channel) {
    if (channel == 0) {
        for (auto& c : channels_) c->stopSample();
    } else if (channel >= 1 && channel <= kChannelCount) {
        channels_[static_cast<std::size_t>(channel - 1)]->stopSample();
    }
}

// The result tells only whether a path was given, not whether the file loaded. The previous music
// is freed in either case once the path is accepted.
bool SoundBank::loadMusic(const char* path) {
    if (!path || !*path) return false;
    music_->freeSound();
    music_->loadSample(KMiscTools::makeFilePath(path), heard(100), false, 1);
    return true;
}

bool SoundBank::playMusic() {
    music_->stopSample();
    music_->playSample();
    // Replaces any volume set earlier, so setMusicVolume has to follow playMusic to be heard.
    music_->setVolume(heard(kMusicPlayVolume));
    return true;
}

void SoundBank::setMusicVolume(int volume) {
    // Phrases use this value as well, directly. Set while sound is off it is stored as 0, and
    // phrases stay at 0 until it is set again or resetCommentaryVolume runs.
    musicVolume_ = heard(volume);
    music_->setVolume(musicVolume_);
}

void SoundBank::stopMusic() { music_->stopSample(); }

void SoundBank::playCrowd(int n, float x, float y, float z) {
    // Checked first so that no loop is read from disk while sound is off.
    if (g_generalSettings.soundOff()) return;
    KSound* sound = crowd(n);
    if (!sound) return;
    sound->setPosition3D(x, y, z);
    sound->playSample();
}

// A loop not yet read is silent, and playCrowd places it as it starts: moving it reads nothing.
void SoundBank::setCrowdPosition(int n, float x, float y, float z) {
    if (isCrowdLoopLoaded(n)) crowd_[static_cast<std::size_t>(n - 1)]->setPosition3D(x, y, z);
}

void SoundBank::stopCrowd() {
    for (KSound* sound : crowd_)
        if (sound) sound->stopSample();
}

bool SoundBank::playPhrase(int set, int kind, int variant, float x, float y, float z) {
    if (set < 1 || set > kPhraseSets || kind < 1 || kind > kPhraseKinds) return false;
    if (variant == 0) variant = GameFacade::randInt(phraseCounts_[static_cast<std::size_t>((set - 1) * kPhraseKinds + (kind - 1))]) + 1;
    // The current phrase stops before the new one is checked or loaded, so a call that then fails
    // still leaves silence.
    if (currentPhrase_[0] != 0) {
        KSound* playing = phrase(currentPhrase_[0], currentPhrase_[1], currentPhrase_[2]);
        if (playing) playing->stopSample();
    }
    if (variant < 1 || variant > kPhraseVariants) return false;
    KSound* sound = loadedPhrase(set, kind, variant);
    if (!sound) return false;
    sound->playSample();
    // Recorded only after a successful load, so a non-zero entry always names a valid slot for
    // phrase.
    currentPhrase_ = {set, kind, variant};
    sound->setPosition3D(x, y, z);
    sound->setVolume(musicVolume_);
    return true;
}

int SoundBank::phraseVariants(int set, int kind) const {
    if (set < 1 || set > kPhraseSets || kind < 1 || kind > kPhraseKinds) return 0;
    return phraseCounts_[static_cast<std::size_t>((set - 1) * kPhraseKinds + (kind - 1))];
}

// Compares the kind alone; the set and variant do not matter.
bool SoundBank::isPhrasePlaying(int kind) {
    if (currentPhrase_[0] == 0 || currentPhrase_[1] != kind) return false;
    KSound* sound = phrase(currentPhrase_[0], currentPhrase_[1], currentPhrase_[2]);
    return sound && sound->isPlaying();
}

void SoundBank::stopPhrase() {
    if (currentPhrase_[0] != 0)
        if (KSound* playing = phrase(currentPhrase_[0], currentPhrase_[1], currentPhrase_[2])) playing->stopSample();
    currentPhrase_ = {};
}

// Music counts as speech here, while a playing clip does not; isClipPlaying answers for clips.
bool SoundBank::isSpeaking() {
    if (music_->isPlaying()) return true;
    if (currentPhrase_[0] == 0) return false;
    KSound* sound = phrase(currentPhrase_[0], currentPhrase_[1], currentPhrase_[2]);
    return sound && sound->isPlaying();
}

bool SoundBank::playClip(int n, bool force) {
    if (n < 1 || n > kClipCount) return false;
    // A forced call stops the current clip before the new one is fetched, so if the new clip is
    // missing nothing plays and currentClip_ keeps its old number.
    if (currentClip_ != 0) {
        KSound* current = clips_[static_cast<std::size_t>(currentClip_ - 1)];
        if (current && current->isPlaying()) {
            if (!force) return false;   // clips never cut each other off
            current->stopSample();
        }
    }
    KSound* sound = clip(n);
    if (!sound) return false;
    currentClip_ = n;
    sound->stopSample();
    sound->playSample();
    sound->setVolume(heard(clipVolume_));
    return true;
}

bool SoundBank::isClipPlaying() {
    if (currentClip_ == 0) return false;
    KSound* sound = clips_[static_cast<std::size_t>(currentClip_ - 1)];
    return sound && sound->isPlaying();
}

// The clip stays loaded, so playing it again needs no file access.
void SoundBank::stopClip() {
    if (currentClip_ != 0)
        if (KSound* sound = clips_[static_cast<std::size_t>(currentClip_ - 1)]) sound->stopSample();
    currentClip_ = 0;
}

// Changes only the stored numbers; they reach a sound at the next playClip or playPhrase.
void SoundBank::resetCommentaryVolume() {
    clipVolume_ = 90;
    musicVolume_ = 100;
}

void SoundBank::setCommentaryVolume(int volume) { clipVolume_ = volume; }

// Of the effects only the last one started is asked, and clips and crowd loops are not looked at.
bool SoundBank::isAnythingPlaying() {
    if (isChannelPlaying(0) || music_->isPlaying()) return true;
    if (lastEffect_ != 0 && isEffectPlaying(lastEffect_)) return true;
    if (currentPhrase_[0] != 0) {
        KSound* sound = phrase(currentPhrase_[0], currentPhrase_[1], currentPhrase_[2]);
        if (sound && sound->isPlaying()) return true;
    }
    return false;
}

int SoundBank::effectVolume(int id) const {
    return id >= 1 && id <= kEffectCount ? effectVolumes_[static_cast<std::size_t>(id - 1)] : 0;
}

bool SoundBank::hasEffect(int id) const { return effect(id) != nullptr; }

// Asks the sound itself, so it reflects scaling and setVolume, which effectVolume does not.
int SoundBank::effectSoundVolume(int id) const {
    KSound* sound = effect(id);
    return sound ? static_cast<int>(sound->getVolume()) : 0;
}
