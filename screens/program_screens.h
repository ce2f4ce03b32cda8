// The screens as the shell calls them: this library's answers to every question of the shell,
// installed by registerScreens.
#pragma once

#include "app/screen_services.h"

class ProgramScreens : public ScreenServices {
public:
    void advanceTurn() override;
    std::int32_t currentPlayer() override;
    std::int32_t followingPlayer() override;
    void nextPlayer() override;
    void firstPlayerCurrent() override;
    void newDay() override;
    void goRacing() override;
    void beginDay(bool runDayStart) override;
    void prepareDay() override;
    void skipDayCheck() override;
    void dayShown() override;
    void buildFormDays(std::int32_t target, std::int64_t cash) override;
    std::int32_t prepareAuctionScreen() override;
    bool raceViewFrame(bool entered) override;
    bool startLiveRace() override;
    void everyFrame() override;
    void screenSetUp() override;
    void speakMessage(const char* text) override;
    bool yardNeedsAttention() override;
    bool daysToNextRun(bool& runsTomorrow) override;
    void stableTabChosen(std::int32_t value) override;
};

// The one instance the program installs.
ProgramScreens& programScreens();
