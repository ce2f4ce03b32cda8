// The sound bank over the dummy audio driver: volumes while sound is off, the scaled 3D effects,
// clips that do not cut each other off, the crowd loops, phrases and clips read on first use, and
// busy channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <string>

#include "app/general_settings.h"
#include "app/gui/sound_bank.h"
#include "framework/core/KMiscTools.h"
#include "model/core/random.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

// The bank reads "audio//…" beside the running program: the built effects are copied there once
// where the folder is not the data folder's own.
bool prepareAudioFolder() {
    const fs::path built = CORVANEL_BIN_DIR "/audio";
    if (!fs::exists(built / "1.wav") || !fs::is_directory(built / "c")) return false;
    const fs::path here = fs::path(KMiscTools::getExecutableFolder()) / "audio";
    std::error_code ec;
    if (fs::equivalent(built, here, ec)) return true;
    fs::create_directories(here / "c", ec);
    for (const auto& entry : fs::recursive_directory_iterator(built, ec)) {
        const fs::path target = here / fs::relative(entry.path(), built, ec);
        if (entry.is_regular_file()) fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec);
        else if (entry.is_directory()) fs::create_directories(target, ec);
    }
    return fs::exists(here / "c");
}

// The commentator's built clips by length, longest first (a clip is "c/<n>.wav").
std::vector<int> clipsLongestFirst() {
    std::vector<std::pair<std::uintmax_t, int>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(CORVANEL_BIN_DIR) / "audio" / "c", ec))
        if (entry.path().extension() == ".wav") found.emplace_back(entry.file_size(ec), std::atoi(entry.path().stem().c_str()));
    std::sort(found.rbegin(), found.rend());
    std::vector<int> clips;
    for (const auto& f : found)
        if (f.second >= 1 && f.second <= kClipCount) clips.push_back(f.second);
    return clips;
}

// The highest variant of the phrase whose file the built data folder holds ("comm/<set>_<kind><n>.wav").
int phraseFilesOf(int set, int kind) {
    const char letters[] = {'s', 'm', 'c', 'f'};
    int highest = 0;
    for (int variant = 1; variant <= kPhraseVariants; ++variant) {
        const std::string name = std::to_string(set) + "_" + letters[kind - 1] + std::to_string(variant) + ".wav";
        if (fs::exists(fs::path(CORVANEL_BIN_DIR) / "audio" / "comm" / name)) highest = variant;
    }
    return highest;
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!prepareAudioFolder()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
        g_generalSettings.setByte(GeneralSettings::kSoundOff, 0);
        bank = std::make_unique<SoundBank>();
    }
    void TearDown() override {
        bank.reset();
        g_generalSettings.setByte(GeneralSettings::kSoundOff, 0);
    }
    std::unique_ptr<SoundBank> bank;
};

TEST_F(SoundBankTest, EffectsLoadAndPlayAtTheirVolumes) {
    for (int id : {1, 5, 12, 14, 20, 42, 74}) EXPECT_TRUE(bank->hasEffect(id)) << id;
    EXPECT_FALSE(bank->hasEffect(75));
    EXPECT_TRUE(bank->playEffect(5, false, 80));
    EXPECT_EQ(bank->effectVolume(5), 80);
    EXPECT_EQ(bank->lastEffect(), 5);
    g_generalSettings.setByte(GeneralSettings::kSoundOff, 1);
    EXPECT_TRUE(bank->playEffect(5, false, 80));
    EXPECT_EQ(bank->effectVolume(5), 0);   // played, but silent
    EXPECT_FALSE(bank->playEffect(0, false, 50));
}

TEST_F(SoundBankTest, Effect12PlaysAsEffect16AndOnlyScaledIdsFollowTheFactor) {
    bank->playEffect3D(12, 60, 0, 0, 0);
    EXPECT_EQ(bank->lastEffect(), 16);
    EXPECT_EQ(bank->effectVolume(16), 60);
    bank->playEffectAtVolume(20, 80);
    bank->playEffect3D(14, 80, 0, 0, 0);
    bank->setEffectScale3D(0.5f);
    // The remembered volumes stay unscaled; the factor applies to the sounds of the scaled ids.
    EXPECT_EQ(bank->effectVolume(14), 80);
    EXPECT_EQ(bank->effectSoundVolume(14), 40);
    EXPECT_EQ(bank->effectSoundVolume(20), 80);
}

TEST_F(SoundBankTest, ClipsDoNotCutEachOtherOffUnlessForced) {
    // The two longest clips, each some seconds of speech, and a number no clip has.
    const std::vector<int> clips = clipsLongestFirst();
    ASSERT_GE(clips.size(), 2u);
    const int first = clips[0], second = clips[1];
    int none = kClipCount;
    while (none > 1 && std::find(clips.begin(), clips.end(), none) != clips.end()) --none;
    EXPECT_FALSE(bank->playClip(0, false));
    EXPECT_FALSE(bank->playClip(none, false));   // no such clip
    ASSERT_TRUE(bank->playClip(first, false));
    EXPECT_TRUE(bank->isClipPlaying());
    EXPECT_FALSE(bank->playClip(second, false));
    EXPECT_TRUE(bank->playClip(second, true));
    EXPECT_TRUE(bank->isClipPlaying());
    bank->stopClip();
    EXPECT_FALSE(bank->isClipPlaying());
}

TEST_F(SoundBankTest, ClipsLoadOnFirstUseAndStayForTheNextCall) {
    const std::vector<int> clips = clipsLongestFirst();
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(bank->loadedClips(), 0);   // none is read at start
    ASSERT_TRUE(bank->playClip(clips[1], false));
    EXPECT_TRUE(bank->isClipPlaying());
    EXPECT_EQ(bank->loadedClips(), 1);
    ASSERT_TRUE(bank->playClip(clips[1], true));
    EXPECT_EQ(bank->loadedClips(), 1);
    bank->stopClip();
    bank->freeAll();
    EXPECT_EQ(bank->loadedClips(), 0);
    bank->loadAll();
    ASSERT_TRUE(bank->playClip(clips[0], false));   // a bank loaded again reads its clips afresh
    EXPECT_EQ(bank->loadedClips(), 1);
}

TEST_F(SoundBankTest, CrowdLoopsLoadOnlyWhenPlayed) {
    EXPECT_EQ(bank->loadedCrowdLoops(), 0);
    bank->setCrowdPosition(1, 10, 0, 10);   // placing a silent loop reads nothing
    EXPECT_EQ(bank->loadedCrowdLoops(), 0);
    bank->playCrowd(3, 0, 0, 0);
    EXPECT_TRUE(bank->isCrowdLoopLoaded(3));
    EXPECT_EQ(bank->loadedCrowdLoops(), 1);
    bank->setCrowdPosition(3, 5, 0, 5);
    bank->playCrowd(3, 5, 0, 5);
    bank->playCrowd(0, 0, 0, 0);
    bank->playCrowd(kCrowdLoops + 1, 0, 0, 0);
    EXPECT_EQ(bank->loadedCrowdLoops(), 1);
    g_generalSettings.setByte(GeneralSettings::kSoundOff, 1);
    bank->playCrowd(kCrowdLoops, 0, 0, 0);   // with sound off nothing plays, so nothing is read
    EXPECT_FALSE(bank->isCrowdLoopLoaded(kCrowdLoops));
    bank->stopCrowd();
    bank->freeAll();
    EXPECT_EQ(bank->loadedCrowdLoops(), 0);
}

TEST_F(SoundBankTest, TheCrowdFilesAreDrawnAtStartAndPlayingDrawsNothing) {
    // The bank takes one draw a loop as it starts, whatever is played later, so the game's
    // random stream does not depend on whether a race is watched.
    seedRandom(4321);
    for (int n = 0; n < kCrowdLoops; ++n) randInt(3);
    std::vector<int> expected;
    for (int k = 0; k < 8; ++k) expected.push_back(randInt(1000));
    seedRandom(4321);
    bank = std::make_unique<SoundBank>();
    bank->playCrowd(1, 0, 0, 0);
    bank->playCrowd(kCrowdLoops, 0, 0, 0);
    ASSERT_TRUE(bank->playPhrase(1, 1, 1, 0, 0, 0));
    std::vector<int> drawn;
    for (int k = 0; k < 8; ++k) drawn.push_back(randInt(1000));
    EXPECT_EQ(drawn, expected);
}

TEST_F(SoundBankTest, PhraseVariantsAreCountedFromTheFilesWithoutLoadingThem) {
    for (int set = 1; set <= kPhraseSets; ++set)
        for (int kind = 1; kind <= kPhraseKinds; ++kind) {
            EXPECT_GT(phraseFilesOf(set, kind), 0) << set << " " << kind;
            EXPECT_EQ(bank->phraseVariants(set, kind), phraseFilesOf(set, kind)) << set << " " << kind;
        }
    for (const auto& [set, kind] : std::vector<std::pair<int, int>>{{0, 1}, {kPhraseSets + 1, 1}, {1, 0}, {1, kPhraseKinds + 1}})
        EXPECT_EQ(bank->phraseVariants(set, kind), 0) << set << " " << kind;
    EXPECT_EQ(bank->loadedPhrases(), 0);
}

TEST_F(SoundBankTest, APhraseLoadsOnceWhenFirstPlayed) {
    EXPECT_EQ(bank->loadedPhrases(), 0);
    ASSERT_TRUE(bank->playPhrase(1, 2, 1, 0, 0, 0));
    EXPECT_TRUE(bank->isPhrasePlaying(2));
    EXPECT_EQ(bank->loadedPhrases(), 1);
    ASSERT_TRUE(bank->playPhrase(1, 2, 1, 0, 0, 0));   // the same phrase again
    EXPECT_EQ(bank->loadedPhrases(), 1);
    ASSERT_TRUE(bank->playPhrase(3, 4, 0, 0, 0, 0));   // a variant drawn among those there are
    EXPECT_TRUE(bank->isPhrasePlaying(4));
    EXPECT_FALSE(bank->isPhrasePlaying(2));   // the first was stopped
    EXPECT_EQ(bank->loadedPhrases(), 2);
    const int missing = bank->phraseVariants(2, 3) + 1;
    if (missing <= kPhraseVariants) {
        EXPECT_FALSE(bank->playPhrase(2, 3, missing, 0, 0, 0));
    }
    EXPECT_FALSE(bank->playPhrase(0, 1, 1, 0, 0, 0));
    EXPECT_EQ(bank->loadedPhrases(), 2);
    bank->stopPhrase();
    bank->freeAll();
    EXPECT_EQ(bank->loadedPhrases(), 0);
    bank->loadAll();
    ASSERT_TRUE(bank->playPhrase(1, 2, 1, 0, 0, 0));   // a bank loaded again reads its phrases afresh
    EXPECT_EQ(bank->loadedPhrases(), 1);
}

TEST_F(SoundBankTest, ABusyChannelIsNotInterrupted) {
    EXPECT_FALSE(bank->playFileOnChannel("", 1, 100, false));
    ASSERT_TRUE(bank->playFileOnChannel("audio//42.wav", 2, 100, false));
    EXPECT_TRUE(bank->isChannelPlaying(2));
    EXPECT_TRUE(bank->isChannelPlaying(0));
    EXPECT_FALSE(bank->playFileOnChannel("audio//1.wav", 2, 100, false));
    bank->stopChannel(0);
    EXPECT_FALSE(bank->isChannelPlaying(2));
    EXPECT_TRUE(bank->playFileOnChannel("audio//1.wav", 2, 100, false));
    EXPECT_FALSE(bank->playFileOnChannel("audio//no such sound.wav", 3, 100, false));
}

}  // namespace
