// The crowd through the GUI's sound bank: its phrase table holds the crowd cues.
#include "app/gui/sound_bank.h"
#include "race3d/sound/race_crowd_audio.h"

namespace {

// The crowd's cues through the GUI's sound bank: its phrase table holds the crowd sounds by
// level, kind and variant, and its music volume is the crowd's.
class cSoundBankCrowd final : public cCrowdSoundOutput {
public:
    explicit cSoundBankCrowd(SoundBank& bank) : bank_(bank) {}
    void playCue(int level, int kind, int variant, float x, float y, float z) override {
        bank_.playPhrase(level, kind, variant, x, y, z);
    }
    bool isCuePlaying(int kind) override { return bank_.isPhrasePlaying(kind); }
    bool isBusy() override { return bank_.isSpeaking(); }
    void stopAll() override {
        bank_.stopMusic();
        bank_.stopPhrase();
    }
    void setCommentaryVolume(int volume) override { bank_.setCommentaryVolume(volume); }
    void resetVolumes() override { bank_.resetCommentaryVolume(); }
    void setEmitter(int index, float x, float y, float z) override { bank_.setCrowdPosition(index, x, y, z); }
    int variantsOf(int level, int kind) override { return bank_.phraseVariants(level, kind); }

private:
    SoundBank& bank_;
};

}  // namespace

void cRaceCrowdAudio::setSoundBank(SoundBank* bank) {
    bankOutput_ = bank ? std::make_unique<cSoundBankCrowd>(*bank) : nullptr;
    output_ = bankOutput_.get();
}
