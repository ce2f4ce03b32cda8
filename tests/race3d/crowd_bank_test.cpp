// The race crowd through the real sound bank over the dummy audio driver, with the built crowd
// cues: one cue at a time, a murmur that waits for the cue playing, the finish cutting in, and
// stopping that leaves nothing sounding.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/general_settings.h"
#include "app/gui/sound_bank.h"
#include "framework/core/KMiscTools.h"
#include "model/engine/race_state.h"
#include "race3d/sound/race_crowd_audio.h"
#include "tests/support/data_folders.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

// The bank reads "audio//comm//…" beside the running program.
bool crowdSoundsBesideProgram() {
    const fs::path built = fs::path(CORVANEL_BIN_DIR) / "audio" / "comm";
    if (!fs::exists(built / "1_s1.wav")) return false;
    testsupport::linkDataFolders();
    const fs::path here = fs::path(KMiscTools::getExecutableFolder()) / "audio" / "comm";
    std::error_code ec;
    if (!fs::exists(here / "1_s1.wav")) {
        fs::create_directories(here, ec);
        for (const auto& entry : fs::directory_iterator(built, ec))
            fs::copy_file(entry.path(), here / entry.path().filename(), fs::copy_options::skip_existing, ec);
    }
    return fs::exists(here / "3_f2.wav");
}

TEST(CrowdBank, TheCrowdPlaysOneCueAtATimeThroughTheSoundBank) {
    if (!crowdSoundsBesideProgram()) CORVANEL_SKIP_WITHOUT_DATA() << "the built crowd sounds";
    g_generalSettings.setByte(GeneralSettings::kSoundOff, 0);
    auto bank = std::make_unique<SoundBank>();
    RaceState state;
    state.stageCount = 32;
    cRaceCrowdAudio crowd;
    crowd.setSoundBank(bank.get());
    crowd.beginRace({16, 20000, 8.0f}, nullptr, &state, false, 0, 0, 0);

    crowd.playStartCue();
    EXPECT_TRUE(bank->isPhrasePlaying(crowdCue::kStart));
    crowd.playStageCue(5);  // the murmur waits for the start cue
    EXPECT_TRUE(bank->isPhrasePlaying(crowdCue::kStart));
    EXPECT_FALSE(bank->isPhrasePlaying(crowdCue::kMiddle));

    crowd.stopAll();
    EXPECT_FALSE(bank->isSpeaking());
    crowd.playStageCue(5);
    EXPECT_TRUE(bank->isPhrasePlaying(crowdCue::kMiddle));

    crowd.playFinishCue();
    EXPECT_TRUE(bank->isPhrasePlaying(crowdCue::kFinish));
    EXPECT_FALSE(bank->isPhrasePlaying(crowdCue::kMiddle));
    crowd.stopAll();
    EXPECT_FALSE(bank->isSpeaking());
    EXPECT_FALSE(bank->isAnythingPlaying());
    crowd.setSoundBank(nullptr);
}

}  // namespace
