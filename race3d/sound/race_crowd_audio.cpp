#include "race3d/sound/race_crowd_audio.h"

#include "model/engine/race_state.h"

cRaceCrowdAudio gRaceCrowdAudio;

cRaceCrowdAudio::cRaceCrowdAudio() = default;
cRaceCrowdAudio::~cRaceCrowdAudio() = default;

void cRaceCrowdAudio::setSoundBank(SoundBank*) {}
void cRaceCrowdAudio::setOutput(cCrowdSoundOutput* output) { output_ = output; }
void cRaceCrowdAudio::beginRace(const crowdRaceInfo& r, const void*, RaceState* state, bool s, int x, int y, int z) {
    silent = s ? 1 : 0;
    race = r;
    raceState = state;
    setPosition(x, y, z);
}
void cRaceCrowdAudio::setPosition(int x, int y, int z) {
    soundX = x;
    soundY = y;
    soundZ = z;
}
void cRaceCrowdAudio::setEmitter(int, int, int, int) {}
void cRaceCrowdAudio::playStartCue() {}
void cRaceCrowdAudio::playFinishCue() {}
void cRaceCrowdAudio::playStageCue(int) {}
void cRaceCrowdAudio::stopAll() {}
void cRaceCrowdAudio::setCommentaryLowered(bool) {}
bool cRaceCrowdAudio::isFeatureRace() const { return false; }
int cRaceCrowdAudio::levelFor(int, int, float) { return 2; }
void cRaceCrowdAudio::play(int, int) {}
