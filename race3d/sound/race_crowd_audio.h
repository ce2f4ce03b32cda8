// The crowd of a watched race: a start cue at the off, a murmur through the race, a livelier
// crowd over the closing stages, a roar into the home straight and a finish cue. How loud the
// crowd is depends on the field, the prize and the trip. The object also lowers the sampled
// commentary for the course camera view and tells whether the race is the feature race.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct RaceState;
class SoundBank;

// Crowd cue kinds, the letters of the sound files "audio/comm/<level>_<letter><variant>.wav".
namespace crowdCue {
enum : int { kStart = 1, kMiddle = 2, kClosing = 3, kFinish = 4 };
}

// What the crowd plays through: the sound bank's crowd table and volumes.
class cCrowdSoundOutput {
public:
    virtual ~cCrowdSoundOutput() = default;
    // Stops the current cue, plays the variant (0: a random one present) at the 3D position and
    // remembers it as the current cue.
    virtual void playCue(int level, int kind, int variant, float x, float y, float z) = 0;
    virtual bool isCuePlaying(int kind) = 0;
    // The music stream or the current cue is playing.
    virtual bool isBusy() = 0;
    // Stops the music stream and the current cue and forgets the cue.
    virtual void stopAll() = 0;
    virtual void setCommentaryVolume(int volume) = 0;
    // Commentary-sample volume 90, crowd volume 100.
    virtual void resetVolumes() = 0;
    virtual void setEmitter(int index, float x, float y, float z) = 0;
    // How many variants of the cue are present; 0 when the output picks one itself.
    virtual int variantsOf(int level, int kind) {
        (void)level;
        (void)kind;
        return 0;
    }
};

// The race as the crowd sees it.
struct crowdRaceInfo {
    int runners = 0;
    int prize = 0;          // in the game's money units
    float furlongs = 0.0f;
};

class cRaceCrowdAudio {
public:
    cRaceCrowdAudio();
    ~cRaceCrowdAudio();

    // The GUI's sound bank (not owned); null unsets it.
    void setSoundBank(SoundBank* bank);
    // Any other output (not owned); null unsets it.
    void setOutput(cCrowdSoundOutput* output);
    // Resets the commentary and crowd volumes and picks the level for the race.
    void beginRace(const crowdRaceInfo& race, const void* ignored, RaceState* state, bool silent, int x, int y, int z);
    void setPosition(int x, int y, int z);
    void setEmitter(int index, int x, int y, int z);
    void playStartCue();
    void playFinishCue();
    // The cue of the current stage (1-based): a murmur, the closing crowd, the roar into the
    // straight; a murmur never cuts off a cue or music still playing.
    void playStageCue(int stage);
    void stopAll();
    void setCommentaryLowered(bool lowered);
    bool isFeatureRace() const;

    std::uint8_t silent = 0;
    std::int32_t level = 2;
    crowdRaceInfo race;
    RaceState* raceState = nullptr;
    std::int32_t soundX = 0, soundY = 0, soundZ = 0;
    // Random integers 0..n-1 by which the cue's variant is picked here; unset, the output picks.
    std::function<int(int)> randBelow;

    // The level a race of n runners over f furlongs for a prize p gets.
    static int levelFor(int runners, int prize, float furlongs);

private:
    void play(int level, int kind);

    cCrowdSoundOutput* output_ = nullptr;
    std::unique_ptr<cCrowdSoundOutput> bankOutput_;
};

// Made at program start-up; lives for the whole run.
extern cRaceCrowdAudio gRaceCrowdAudio;
