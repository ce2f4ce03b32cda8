/*
 * Chooses and triggers the crowd's sounds for one race. beginRace stores the race, its state, the
 * sound position and a crowd level from 1 to 3; after that the start, stage and finish cues pass
 * through play, which picks a variant and hands it to the attached output. A silent race drops
 * these cues, and without an output the calls that need one do nothing.
 */
#include "race3d/sound/race_crowd_audio.h"

#include <algorithm>

#include "model/engine/race_state.h"

cRaceCrowdAudio gRaceCrowdAudio;

namespace {

constexpr int kLoweredCommentaryVolume = 70;
constexpr float kFeatureRaceFurlongs = 35.5f;

}  // namespace

cRaceCrowdAudio::cRaceCrowdAudio() = default;
cRaceCrowdAudio::~cRaceCrowdAudio() = default;

// The given output stays owned by the caller, whereas bankOutput_ is dropped here, so don't pass
// the output it holds.
void cRaceCrowdAudio::setOutput(cCrowdSoundOutput* output) {
    bankOutput_.reset();
    output_ = output;
}

int cRaceCrowdAudio::levelFor(int n, int p, float f) {
    // Ten runners over 24 furlongs give 1. Eighteen over 7 furlongs give 2 for a prize of 5000 and
    // 3 for one of 10000.
    if ((n <= 6 && p <= 6000 && f > 6.0f) || (n <= 4 && f > 6.0f) || (n <= 12 && f > 20.0f)) return 1;
    if (n >= 17 && f <= 8.0f) return p <= 6000 && n <= 22 ? 2 : 3;
    return 2;
}

void cRaceCrowdAudio::beginRace(const crowdRaceInfo& r, const void*, RaceState* state, bool quiet, int x, int y,
                                int z) {
    if (output_) output_->resetVolumes();
    silent = quiet ? 1 : 0;
    race = r;
    raceState = state;
    setPosition(x, y, z);
    level = levelFor(r.runners, r.prize, r.furlongs);
}

void cRaceCrowdAudio::setPosition(int x, int y, int z) {
    soundX = x;
    soundY = y;
    soundZ = z;
}

void cRaceCrowdAudio::setEmitter(int index, int x, int y, int z) {
    if (!output_ || (index != 1 && index != 2)) return;
    output_->setEmitter(index, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void cRaceCrowdAudio::play(int cueLevel, int kind) {
    if (!output_ || cueLevel <= 0) return;
    // Variant 0 is sent when there is no randBelow or the output reports no variants; numbered
    // ones start at 1.
    int variant = 0;
    if (randBelow) {
        const int variants = output_->variantsOf(cueLevel, kind);
        if (variants > 0) variant = 1 + randBelow(variants);
    }
    output_->playCue(cueLevel, kind, variant, static_cast<float>(soundX), static_cast<float>(soundY),
                     static_cast<float>(soundZ));
}

void cRaceCrowdAudio::playStartCue() {
    if (!silent) play(level, crowdCue::kStart);
}

void cRaceCrowdAudio::playFinishCue() {
    if (silent) return;
    stopAll();
    play(level, crowdCue::kFinish);
}

void cRaceCrowdAudio::playStageCue(int stage) {
    if (silent || !raceState || !output_) return;
    const int stages = raceState->stageCount;
    if (stage <= 1 || stage > stages - 4) return;
    const int left = stages - stage;
    const float f = race.furlongs;
    if ((f <= 19.0f && left == 4) || (f > 19.0f && left == 5)) {
        // Into the home straight; a runaway leader gets a quieter roar.
        if (output_->isCuePlaying(crowdCue::kFinish)) return;
        play(raceState->leadMargin >= 4 ? std::max(1, level - 1) : level, crowdCue::kFinish);
        return;
    }
    if (output_->isBusy()) return;
    // With 20 stages over 10 furlongs, stage 14 needs 6 + 8 + 2 = 16 and plays the middle cue;
    // stage 15 needs 15 and plays the closing one.
    int closing = left + 4;
    if (f >= 7.0f) closing = left + 8 + static_cast<int>(f - 6.0f) / 2;
    play(level, stage >= closing ? crowdCue::kClosing : crowdCue::kMiddle);
}

void cRaceCrowdAudio::stopAll() {
    if (output_) output_->stopAll();
}

void cRaceCrowdAudio::setCommentaryLowered(bool lowered) {
    if (!output_) return;
    if (lowered)
        output_->setCommentaryVolume(kLoweredCommentaryVolume);
    else
        output_->resetVolumes();
}

bool cRaceCrowdAudio::isFeatureRace() const {
    // 35.5 has an exact binary form, so comparing with == works for it.
    return raceState && raceState->featureRace && race.furlongs == kFeatureRaceFurlongs;
}
