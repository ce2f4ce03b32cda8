// SoundBank: the front end's numbered sound effects, eight free channels, the music sample, the
// crowd loops and the sampled commentator's phrases and clips, with the volumes that govern them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

class KSound;

constexpr int kEffectCount = 74;
constexpr int kClipCount = 550;
constexpr int kCrowdLoops = 40;
constexpr int kChannelCount = 8;
constexpr int kPhraseSets = 3, kPhraseKinds = 4, kPhraseVariants = 8;

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void loadAll();
    void freeAll();
    bool playEffect(int id, bool loop, int volume);
    bool playEffectAtVolume(int id, int volume);
    void playEffect3D(int id, int volume, float x, float y, float z);
    void setEffectPosition3D(int id, float x, float y, float z);
    void setEffectScale3D(float factor);
    bool isEffectPlaying(int id);
    void stopEffect(int id);
    void setVolume(int id, int volume, int channel);
    bool playFileOnChannel(const char* path, int channel, int volume, bool loop);
    bool isChannelPlaying(int channel);
    void stopChannel(int channel);
    bool loadMusic(const char* path);
    bool playMusic();
    void setMusicVolume(int volume);
    void stopMusic();
    void playCrowd(int n, float x, float y, float z);
    void setCrowdPosition(int n, float x, float y, float z);
    void stopCrowd();
    bool playPhrase(int set, int kind, int variant, float x, float y, float z);
    bool isPhrasePlaying(int kind);
    // How many variants of the phrase the data folder holds (0 outside the table), read from the
    // files' names without loading them.
    int phraseVariants(int set, int kind) const;
    // Stops the current phrase and forgets it.
    void stopPhrase();
    bool isSpeaking();
    bool playClip(int n, bool force);
    bool isClipPlaying();
    void stopClip();
    void resetCommentaryVolume();
    void setCommentaryVolume(int volume);
    bool isAnythingPlaying();

    // For checks: the volume last given to effect id and whether its slot holds a sound.
    int effectVolume(int id) const;
    bool hasEffect(int id) const;
    // The volume the effect's sound now has (0 when the slot is empty).
    int effectSoundVolume(int id) const;
    int lastEffect() const { return lastEffect_; }
    // How many clips are loaded now.
    int loadedClips() const;
    // Whether crowd loop n is loaded now, and how many of the loops and phrases are.
    bool isCrowdLoopLoaded(int n) const;
    int loadedCrowdLoops() const;
    int loadedPhrases() const;

private:
    KSound* effect(int id) const;
    // Clip n, read from its file the first time it is asked for.
    KSound* clip(int n);
    // The phrase's slot, whatever it holds now.
    KSound*& phrase(int set, int kind, int variant);
    // The phrase, read from its file the first time it is asked for.
    KSound* loadedPhrase(int set, int kind, int variant);
    // Crowd loop n, read from the file drawn for it the first time it is asked for.
    KSound* crowd(int n);
    // The volume a sound is given: 0 while sound is off.
    static int heard(int volume);

    std::array<KSound*, kEffectCount> effects_{};
    std::array<std::uint8_t, kEffectCount> effectVolumes_{};
    // The commentator's clips load on first use: a race calls on a few of them, and most of the
    // bank never plays in a life on the betting road.
    std::array<KSound*, kClipCount> clips_{};
    std::bitset<kClipCount> clipsTried_;
    int currentClip_ = 0;
    // The phrases and the crowd loops load on first use too: only a 3D race plays them. Which
    // phrase files exist and which file each loop plays are settled by loadAll.
    std::array<KSound*, kPhraseSets * kPhraseKinds * kPhraseVariants> phrases_{};
    std::bitset<kPhraseSets * kPhraseKinds * kPhraseVariants> phrasesFound_;
    std::bitset<kPhraseSets * kPhraseKinds * kPhraseVariants> phrasesTried_;
    std::array<int, 3> currentPhrase_{};
    std::array<std::uint8_t, kPhraseSets * kPhraseKinds> phraseCounts_{};
    std::array<std::unique_ptr<KSound>, kChannelCount> channels_;
    std::unique_ptr<KSound> music_;
    std::array<KSound*, kCrowdLoops> crowd_{};
    std::array<std::uint8_t, kCrowdLoops> crowdFiles_{};
    std::bitset<kCrowdLoops> crowdTried_;
    int lastEffect_ = 0;
    int effectLoadVolume_ = 90;
    int channelVoices_ = 1;
    float effectScale3D_ = 1.0f;
    int musicVolume_ = 100;
    int clipVolume_ = 60;
};
