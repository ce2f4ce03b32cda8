// The betting shop's TV race show: the preparation of each race and the shop's frame.
#include "screens/retro/tv_race_show.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "model/rules/entry_checks.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/football_goals.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/shop_buttons.h"
#include "screens/retro/tv_football.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"

// Runs the betting shop's screen: it sets the shop up for a race, draws each frame and moves on to
// the next race. prepareTvRaceShow comes first and chooses the customers, the board order and the
// clock; updateBettingShop then ticks the clocks, paints the televisions into their own targets,
// draws the room and lays the sets, slips, smoke and buttons over it. retroNextRace stamps
// g_shop.tvRaceStartMs, which keeps the result on the main set for six seconds although the game
// has already moved on. The steps talk through g_shop, g_retroAssets and the race view globals, so
// the order in which those are set matters.
ShopShowState g_shop;

namespace {

constexpr int kMainMarginX = 32, kMainMarginY = 38, kMiniMargin = 24;
constexpr int kCustomerLayers = 3;
constexpr int kSmokeRatePerLayer = 400;
constexpr std::uint32_t kEventTimerMs = 12000;
constexpr std::uint32_t kResultHoldMs = 6000;
constexpr int kEarlyArrivalMinutes = 30;
constexpr int kSecondsBeforeOffOnArrival = 300;
constexpr int kAtThePostSeconds = 300, kGoingDownSeconds = 900;
constexpr int kSkipNearOffSeconds = 90;
constexpr int kClockFont = 43;
constexpr int kBookieVolume = 60;
constexpr int kTutorialEffect = 3;

// 0 means not started; the first frame sets it to the current time.
std::uint32_t g_eventTimer = 0;
// Filled while a race is prepared and drawn by the third small set only while latestResultShown is
// set.
gc::RaceCardView g_latestCard;

// Each television's picture is painted again when the blink phase moved or a quarter of a second
// has passed: its clock shows whole seconds, and a render-target switch is the frame's dearest step.
constexpr std::uint32_t kRepaintMs = 250;
// The main set takes the slot after the small ones, which is why the arrays below hold one more
// than kMiniTvCount.
constexpr int kMainTv = kMiniTvCount;
struct TvPaints {
    std::array<std::uint32_t, kMiniTvCount + 1> at{};
    std::array<int, kMiniTvCount + 1> phase{};
    // Answering true also records the paint, so a caller that asks has to paint when told to. Ask
    // only when the picture would really be drawn.
    bool due(int tv, std::uint32_t now, int blink) {
        const std::size_t n = static_cast<std::size_t>(tv);
        if (at[n] != 0 && phase[n] == blink && now - at[n] < kRepaintMs) return false;
        // 0 is kept for "paint at the next chance", so a clock reading of 0 is stored as 1.
        at[n] = now != 0 ? now : 1;
        phase[n] = blink;
        return true;
    }
};
TvPaints g_tvPaints;

// The room as it stands for a race: the backdrop with the customers over it, in one opaque
// picture of the window's size, painted again when the race, the customers or the window change.
// The customers stand clear of the televisions, so the sets drawn over it show as they would under
// them; a frame then fills the window once where it filled it four times.
struct StillRoom {
    Sprite picture;
    int width = 0, height = 0;
    // The customers as last painted, compared with the current ones to notice a change.
    std::array<std::uint8_t, 3> people{};
    bool racingOver = false, painted = false;
};
StillRoom g_stillRoom;

// Answers whether the picture can be used this frame. On false the caller draws the backdrop and
// the customers straight into the window instead.
bool paintStillRoom() {
    RetroModeAssets& a = g_retroAssets;
    StillRoom& room = g_stillRoom;
    if (!a.backdrop.isLoaded() || !g_gui) return false;
    const bool over = a.racingOver != 0;
    if (room.painted && room.width == g_gameWidth && room.height == g_gameHeight && room.people == a.peopleShown &&
        room.racingOver == over && room.picture.isLoaded())
        return true;
    // A new surface is made only for a changed window size or a lost picture; a change of
    // customers or of racingOver repaints the one already there.
    if (room.width != g_gameWidth || room.height != g_gameHeight || !room.picture.isLoaded()) {
        room.picture.release();
        if (!room.picture.makeRenderTarget(g_gameWidth, g_gameHeight, true, false)) return false;
    }
    room.width = g_gameWidth;
    room.height = g_gameHeight;
    room.people = a.peopleShown;
    room.racingOver = over;
    g_gui->beginRenderTarget(room.picture.graphic());
    a.backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
    if (!over)
        for (std::size_t i = 0; i < a.people.size(); ++i)
            if (a.peopleShown[i] && a.people[i].isLoaded()) a.people[i].stretchTo(0, 0, g_gameWidth, g_gameHeight);
    // Ending the target here sends the drawing that follows back to the window.
    g_renderTarget.endIfActive();
    room.painted = true;
    return true;
}

bool bettingMode() { return g_generalSettings.gameMode() == kBettingLifeGameMode; }
std::uint32_t nowMs() { return KMiscTools::getMilliseconds(); }

std::string numbered(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

void readClock(int& hour, int& minute) {
    int second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
}

// The distance to the off on either side of it: 90 seconds before and 90 seconds after both give
// 90.
int secondsToOffNow() { return std::abs(GameFacade::secondsSince(retroOffHour(), retroOffMinute())); }

// The rectangle holds left, top, right and bottom, not a width and height. A target that isn't
// loaded is passed over.
void blitInto(Sprite& target, const std::array<int, 4>& r) {
    if (target.isLoaded())
        target.blitStretched(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]), static_cast<float>(r[3]));
}

void blitMainTv() {
    RetroModeAssets& a = g_retroAssets;
    if (!a.mainTvTarget.isLoaded()) return;
    a.mainTvTarget.blitStretched(static_cast<float>(a.mainTvX), static_cast<float>(a.mainTvY),
                                 static_cast<float>(a.mainTvX) + static_cast<float>(a.mainTvW) * a.scaleX,
                                 static_cast<float>(a.mainTvY) + static_cast<float>(a.mainTvH) * a.scaleY);
}

// The result with its title, as retroNextRace drew it, without finishing the race again.
void redrawHeldResult() {
    // Drawing the result with its title may change the race state, so the state is saved and put
    // back around it.
    const int state = g_tvRaceView.raceState;
    drawTvResult(g_retroAssets.mainTvTarget, true);
    g_tvRaceView.raceState = state;
}

void placeCustomersAndSmoke(bool racingOver, bool bigRace) {
    RetroModeAssets& a = g_retroAssets;
    a.lastSmokeStep = nowMs();
    int shown = 0;
    for (int i = 1; i <= kCustomerLayers; ++i) {
        // Cleared before the racing-over check, so a day without more racing leaves the room
        // empty.
        a.peopleShown[i - 1] = 0;
        if (racingOver) continue;
        // A big race fills all the layers. Otherwise each has one random draw, and while nobody
        // has been shown yet a second one whose range grows with the layer number. The room can
        // still end up empty.
        const bool show = bigRace || GameFacade::randInt(2) != 0 || (shown == 0 && GameFacade::randInt(i) != 0);
        if (!show) continue;
        a.people[i - 1].load(numbered("gfx//race//oldschool//People%i.png", i).c_str(), 255);
        a.peopleShown[i - 1] = 1;
        ++shown;
    }
    for (int i = 1; i <= kCustomerLayers; ++i) {
        a.smoke[i - 1].load(numbered("gfx//race//oldschool//Smoke_%i.png", i).c_str(), 80 + GameFacade::randInt(100));
        a.smoke[i - 1].setScale(4 * a.scaleX);
    }
    // Fewer customers give a larger value: 1200 for one, 800 for two, 400 for three. With none it
    // is 0, which also keeps the bookie silent in callTheOdds.
    a.smokeRate = shown == 0 ? 0 : (4 - shown) * kSmokeRatePerLayer;
    // The three lists run in parallel, one entry a puff, so they have to be cleared and filled
    // together.
    a.smokeType.clear();
    a.smokeX.clear();
    a.smokeY.clear();
    // Three puffs for each customer shown, and none in an empty room, so the random draw below is
    // never asked for a range of 0.
    for (int k = 0; k < 3 * shown; ++k) {
        const int type = 1 + GameFacade::randInt(shown);
        a.smokeType.push_back(type);
        // Half the picture's width is taken off so that the puff is centred on the random point
        // and may overlap the window's edge.
        a.smokeX.push_back(GameFacade::randInt(g_gameWidth) - a.smoke[type - 1].scaledWidth() / 2);
        a.smokeY.push_back(GameFacade::randInt(2 * g_gameHeight / 3) - 150);
    }
}

void fillBoardHeader(const RaceDayRace* race, int meeting, int raceIndex) {
    RetroModeAssets& a = g_retroAssets;
    // Emptied first, so the early return leaves no header from the race before.
    a.boardHeader[0] = '\0';
    if (a.racingOver || !race) return;
    std::string header;
    // A replay shows no off time. The bounds on the meeting guard the array index used for its
    // time slot.
    if (!g_tvRaceView.replay && meeting >= 1 && meeting < kBlockMeetingEntries)
        header = std::string(GameFacade::offTimeText(meeting, raceIndex, todayRaceDay().meetings[meeting].timeSlotKind)) + "  ";
    header += GameFacade::distanceText(race->distance);
    header += " (";
    header += GameFacade::placeName(&race->runners);
    header += ")";
    std::snprintf(a.boardHeader, sizeof a.boardHeader, "%s", header.c_str());
}

// Puts the clock before the off: an early arrival waits five minutes before it, a later race
// starts no earlier than the race before it went off.
void placeClock(int meeting, int raceIndex) {
    g_shop.secondsToOff = 0;
    if (g_retroAssets.racingOver) return;
    passRetroTime(0);   // refreshes the stored off time
    // Has to follow the refresh above, as the distance is measured to the stored off time.
    g_shop.secondsToOff = secondsToOffNow();
    int hour = 0, minute = 0;
    readClock(hour, minute);
    // Whole minutes are compared: 1859 seconds count as 30 and leave the clock alone, 1860 count
    // as 31 and move it.
    if (!bettingShopOpen() && g_shop.secondsToOff / 60 > kEarlyArrivalMinutes) {
        g_shop.secondsToOff = kSecondsBeforeOffOnArrival;
        setRetroClockToOffTime();
        GameFacade::addPlayClockSeconds(-kSecondsBeforeOffOnArrival);
        GameFacade::footballPlayTick();
        return;
    }
    // The day's first race, of whichever meeting goes off first, keeps the clock.
    const RaceDayData& day = todayRaceDay();
    bool raceRun = false;
    for (int m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m) raceRun = raceRun || day.meetings[m].nextRace > 1;
    if (!raceRun) return;
    int previousMeeting = 0, previousRace = 0;
    GameFacade::previousRaceIndices(previousMeeting, previousRace);
    // Without a valid previous race there is no earliest time to respect, so the clock stays.
    if (previousMeeting < 1 || previousMeeting >= kBlockMeetingEntries) return;
    int previousMinute = 0;
    const int previousHour = GameFacade::raceHourMinute(previousMeeting, previousRace,
                                                        todayRaceDay().meetings[previousMeeting].timeSlotKind, previousMinute);
    // The clock is only moved forward here. At 14:10 with the previous off at 14:05 it is already
    // late enough and stays.
    if (hour * 60 + minute >= previousHour * 60 + previousMinute) return;
    GameFacade::setPlayClock(previousHour, previousMinute, static_cast<int>(nowMs()), 0);
    readClock(hour, minute);
    // With a single meeting the clock moves on by 10 minutes plus a random few; with several it
    // aims at the coming off through minutesTowardsOff.
    const int t = todayRaceDay().meetingCount == 1 ? 10 + GameFacade::randInt(4)
                                                   : minutesTowardsOff(hour, minute, retroOffHour(), retroOffMinute());
    if (t > 0) GameFacade::addPlayClockSeconds(t * 60);
    readClock(hour, minute);
    // Measured again because the clock has moved; the spoken line about the off uses this value.
    g_shop.secondsToOff = secondsToOffNow();
    retroMinuteTick(hour, minute);
}

void sayHowCloseTheOffIs() {
    if (g_retroAssets.racingOver || !spokenCommentaryOn()) return;
    // An early arrival is placed exactly 300 seconds before the off and so hears "At the post."
    // Beyond 900 seconds nothing is said.
    if (g_shop.secondsToOff <= kAtThePostSeconds) retroSay("At the post.");
    else if (g_shop.secondsToOff <= kGoingDownSeconds) retroSay("Going down.");
}

// Division 1 stands for the whole league here, and a game without divisions never counts as over.
bool footballSeasonOver() { return GameFacade::divisionCount() > 0 && GameFacade::footballRoundsLeft(1) <= 0; }

// What the small televisions show this frame.
struct MiniTvPictures {
    bool tv0 = false, tv0Table = false, tv2Latest = false;
};

// Mini TV 0: the football table once the race is in or the racing over, else the next race.
void paintMiniTv0(int phase, bool paint, MiniTvPictures& shown) {
    RetroModeAssets& a = g_retroAssets;
    const bool tableTime = a.racingOver || g_retroRaceView.raceFinished;
    // With a race just in, more racing to come and no round played yet, this is false while tv0
    // stays true, so the set keeps to the next race.
    shown.tv0Table = tableTime && GameFacade::footballRoundsPlayed() != 0;
    // With the racing over and no round played the backdrop's own picture shows.
    shown.tv0 = !(tableTime && !shown.tv0Table && a.racingOver);
    // The flags above are set even when no paint is due, because the blit that follows relies on
    // them each frame.
    if (!paint || !shown.tv0) return;
    if (shown.tv0Table) drawFootballTableChannel(a.miniTvTarget[0], phase, 0);
    else drawNextRaceChannel(a.miniTvTarget[0], phase, 0);
}

void paintMiniTv1(int phase, const MiniTvPictures& shown) {
    RetroModeAssets& a = g_retroAssets;
    // Outside the betting mode this set leaves football alone and shows the going.
    if (!bettingMode()) {
        drawGoingChannel(a.miniTvTarget[1], phase, 1);
        return;
    }
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    // Once the season is over the table stays on. Before that it appears only when set 0 isn't
    // showing it, a round has been played, weekday() is at most 2 and the race number is odd; in
    // the other cases the scores are drawn.
    const bool table = footballSeasonOver() || (!shown.tv0Table && GameFacade::footballRoundsPlayed() != 0 &&
                                                GameFacade::weekday() <= 2 && race % 2 == 1);
    if (table) drawFootballTableChannel(a.miniTvTarget[1], phase, 1);
    else drawFootballScoresChannel(a.miniTvTarget[1], phase, 1);
}

}  // namespace

int leftTvMargin(int tv) {
    const RetroModeAssets& a = g_retroAssets;
    const auto& r = a.miniTvRect[static_cast<std::size_t>(tv)];
    const int shownWidth = r[2] - r[0];
    // Guards the division below: without a button picture or a usable width the plain margin
    // applies.
    if (!a.buttonBack.isLoaded() || shownWidth <= 0 || a.miniTvW[static_cast<std::size_t>(tv)] <= 0) return kMiniMargin;
    // The covered window pixels in the television's own pixels, and a little room after them.
    constexpr int kClearance = 8;
    // The button column is taken to start at the window's left edge. For a button 100 wide and a
    // set from x 60 shown 200 wide but 300 wide in its own pixels, 40 * 300 / 200 = 60 are
    // covered, and the margin becomes 68.
    const int covered = (a.buttonBack.width() - r[0]) * a.miniTvW[static_cast<std::size_t>(tv)] / shownWidth;
    // At most a third of the picture is given up. std::clamp needs its bounds in order, so the set
    // has to be at least 72 of its own pixels wide.
    return std::clamp(covered + kClearance, kMiniMargin, a.miniTvW[static_cast<std::size_t>(tv)] / 3);
}

bool shopTutorialShown() {
    return g_firstRun && !g_retroTutorialDismissed && g_retroAssets.tutorialMainRace.isLoaded() && g_gui != nullptr;
}

namespace {

// Every picture that has a target of its own is drawn before the window's picture is begun: a
// switch of render target then has no drawing of the window to wait for.
MiniTvPictures paintTelevisions(int phase, std::uint32_t now) {
    RetroModeAssets& a = g_retroAssets;
    // While a result is on hold this whole branch is skipped, which leaves the main set's picture
    // standing. After six seconds the stamp goes back to 0 and normal painting resumes.
    if (g_shop.tvRaceStartMs == 0 || now - g_shop.tvRaceStartMs > kResultHoldMs) {
        g_shop.tvRaceStartMs = 0;
        RaceDayRace* race = currentShopRace();
        if (g_tvPaints.due(kMainTv, now, phase)) {
            // The board belongs to a race still to be run; a finished race, a finished day or no
            // race at all gives the result picture.
            if (!g_retroRaceView.raceFinished && !a.racingOver && race) drawTvBoard(a.mainTvTarget, phase, *race, 0, false);
            else drawTvResult(a.mainTvTarget, false);
        }
    }
    MiniTvPictures shown;
    // The two left televisions write right of the button column where it covers their left part.
    a.miniMarginX = leftTvMargin(0);
    // Called on each frame, due or not, because it also fills in what set 0 shows; set 1 reads
    // that afterwards, so the order of the two matters.
    paintMiniTv0(phase, g_tvPaints.due(0, now, phase), shown);
    a.miniMarginX = leftTvMargin(1);
    if (g_tvPaints.due(1, now, phase)) paintMiniTv1(phase, shown);
    // The margin is shared by the drawing functions, so it goes back to normal before the sets
    // clear of the buttons are painted.
    a.miniMarginX = kMiniMargin;
    shown.tv2Latest = a.latestResultShown != 0;
    // The test of tv2Latest comes first, so that no paint is recorded for a picture that isn't
    // drawn.
    if (shown.tv2Latest && g_tvPaints.due(2, now, phase)) drawLatestResultChannel(a.miniTvTarget[2], phase, 2, g_latestCard);
    if (g_tvPaints.due(3, now, phase)) drawRacesTodayChannel(a.miniTvTarget[3], phase, 3);
    return shown;
}

void showTelevisions(int phase, const MiniTvPictures& shown) {
    RetroModeAssets& a = g_retroAssets;
    // Must come before the big races below, which overwrite this target.
    blitMainTv();
    if (shown.tv0) blitInto(a.miniTvTarget[0], a.miniTvRect[0]);
    blitInto(a.miniTvTarget[1], a.miniTvRect[1]);
    if (shown.tv2Latest) {
        blitInto(a.miniTvTarget[2], a.miniTvRect[2]);
    } else {
        // The week's big races borrow the main TV's target once the main TV is shown.
        if (drawBigRacesChannel(a.mainTvTarget, phase, 0, &a.miniTvFrame[2]) > 0) blitInto(a.mainTvTarget, a.miniTvRect[2]);
        // A result on hold is put back for the next frame, the board painted again in it.
        if (g_shop.tvRaceStartMs != 0) redrawHeldResult();
        // The target now holds another picture, so 0 makes the main set due again on the next
        // frame. During a hold that paint is skipped, which is why the held result is redrawn
        // above.
        g_tvPaints.at[kMainTv] = 0;
    }
    blitInto(a.miniTvTarget[3], a.miniTvRect[3]);
}

void drawTutorial(int phase) {
    RetroModeAssets& a = g_retroAssets;
    if (!shopTutorialShown()) return;
    // Darkens the whole window, so the welcome has to be drawn after the shop beneath it.
    g_gui->drawRect(0, 0, g_gameWidth, g_gameHeight, 0, 0, 0, 0.65f, true, false);
    const int x = (g_gameWidth - a.tutorialMainRace.width()) / 2, y = (g_gameHeight - a.tutorialMainRace.height()) / 2;
    a.tutorialMainRace.blit(x, y);
    // Drawn in one blink phase only, so it flashes over the picture's upper right corner.
    if (phase != 0 && a.tutorialDismiss.isLoaded()) a.tutorialDismiss.blit(x + a.tutorialMainRace.width() - 30, y - 10);
    const int mx = static_cast<int>(g_gui->mouseX()), my = static_cast<int>(g_gui->mouseY());
    // A press anywhere on the picture dismisses it, with ten pixels more to the right and above
    // for the flashing sign that sticks out there.
    if (leftPressDown() && mx >= x && mx <= x + a.tutorialMainRace.width() + 10 && my >= y - 10 &&
        my <= y + a.tutorialMainRace.height()) {
        g_retroTutorialDismissed = 1;
        // The press belongs to the welcome: held on, it must not act on the shop it uncovers.
        g_gui->spendPress();
        g_gui->playSound(kTutorialEffect);
        // Ends the pause that prepareTvRaceShow set for the welcome.
        startRetroClock();
    }
}

void callTheOdds() {
    RetroModeAssets& a = g_retroAssets;
    // The finish counts as one step past the last stage; a race view without stages never reaches
    // it.
    const bool atTheFinish = g_tvRaceView.stageCount > 0 && g_tvRaceView.stage == g_tvRaceView.stageCount + 1;
    // Runs each frame, so the check for a call still playing keeps the calls from overlapping. An
    // empty room has a smokeRate of 0 and hears none.
    if (a.smokeRate == 0 || a.bookieCallsLeft == 0 || !atTheFinish || a.bookieCall.isPlaying()) return;
    // The previous sample is released before another is loaded into the same object.
    a.bookieCall.freeSound();
    const std::string path = numbered("gfx//race//oldschool//audio//yb%i.wav", 1 + GameFacade::randInt(3));
    a.bookieCall.loadSample(KMiscTools::makeFilePath(path.c_str()), kBookieVolume, false, 1);
    a.bookieCall.playSample();
    --a.bookieCallsLeft;
}

}  // namespace

// Both arrays count from 1, so order needs runners + 1 entries and its entry 0 is left untouched.
// Lower prices come first, and equal ones keep their number order because only a strictly greater
// price is swapped: prices 5, 2, 2 give the order 2, 3, 1.
void sortBoardOrder(const float* priceValue, int runners, int* order) {
    for (int n = 1; n <= runners; ++n) order[n] = n;
    for (int pass = 1; pass < runners; ++pass)
        for (int n = 1; n < runners; ++n)
            if (priceValue[order[n]] > priceValue[order[n + 1]]) std::swap(order[n], order[n + 1]);
}

// Answers how many minutes to add, aiming at three before the off. For an off at 14:20, 13:50
// gives 60 + 20 - 50 - 3 = 27 and so 14:17, while 14:05 gives 12. When an earlier hour's minute
// isn't past the off's minute only whole hours are added: 13:10 gives 60.
int minutesTowardsOff(int hour, int minute, int offHour, int offMinute) {
    int t = (offHour - hour) * 60;
    if ((hour == offHour && minute < offMinute - 3) || (hour < offHour && minute > offMinute)) t += offMinute - minute - 3;
    // A clock already within three minutes of the off, or past it, stays where it is.
    return t > 0 ? t : 0;
}

bool spokenCommentaryOn() { return g_generalSettings.getByte(kSpokenCommentarySetting) != 0; }

RaceDayRace* currentShopRace() {
    if (!GameFacade::gameRunning()) return nullptr;
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    RaceDayData& day = todayRaceDay();
    // Entry 0 of both arrays is not accepted as a race. The upper bounds keep the indices inside
    // the day's block whatever the game reports.
    if (meeting < 1 || meeting >= kBlockMeetingEntries || meeting > day.meetingCount || race < 1 || race >= kBlockRaceEntries)
        return nullptr;
    // Points into the day's own data rather than a copy, so the caller sees later changes such as
    // new prices.
    return &day.meetings[meeting].races[race];
}

bool skipTowardsOff() {
    if (!bettingMode() || !GameFacade::gameRunning()) return false;
    const int made = GameFacade::marketUpdateCount(), most = GameFacade::maxMarketUpdates();
    const int d = secondsToOffNow();
    // Also makes sure that the divisor below is at least 2.
    if (d < kSkipNearOffSeconds || made >= most) return false;
    // Shares the time left among the market updates still to come, plus one share before the off.
    // With 900 seconds left and 2 of 6 updates made, that is 900 / 5 / 60 = 3 minutes.
    const int k = d / (most - made + 1) / 60;
    // A share of less than a minute can't move the clock, so the caller is told that nothing was
    // skipped.
    if (k == 0) return false;
    passRetroTime(k);
    g_shop.marketValue = GameFacade::updateMarket(&todayRaceDay()) ? 1 : 0;
    return true;
}

// True only while the result is on hold; the television painting clears the stamp afterwards.
bool retroRaceStarted() { return g_shop.tvRaceStartMs != 0; }

bool retroClockAtOffTime() {
    if (!GameFacade::gameRunning()) return false;
    int hour = 0, minute = 0;
    readClock(hour, minute);
    // Seconds are ignored, so this holds for the whole minute of the off.
    return hour == retroOffHour() && minute == retroOffMinute();
}

void prepareTvRaceShow() {
    if (!GameFacade::gameRunning()) return;
    RetroModeAssets& a = g_retroAssets;
    g_flat.flatTutorialDone = true;
    RaceDayRace* race = currentShopRace();
    if (race) drawTvBoard(a.mainTvTarget, 0, *race, 0, true);
    // Forgets the earlier paints, so the first frame finds each set due.
    g_tvPaints = TvPaints{};
    // Made afresh for each race: a display mode changed since the last one may have taken the
    // old picture's surface with it.
    g_stillRoom.picture.release();
    g_stillRoom.painted = false;
    g_slipResultsShown = 0;
    int meeting = 0, raceIndex = 0;
    GameFacade::currentRaceIndices(meeting, raceIndex);
    g_openedFromRaceView = false;
    g_retroRaceView.raceFinished = false;
    resetFootballCoupon(true);

    a.mainMarginX = kMainMarginX;
    a.mainMarginY = kMainMarginY;
    a.miniMarginX = a.miniMarginY = kMiniMargin;
    // Set before the customers, the board header and the clock are prepared, because each of them
    // depends on it.
    a.racingOver = GameFacade::isRacingDayOver() ? 1 : 0;
    g_shop.fastForwarded = 0;
    g_tvRaceView.fastForwarded = false;
    g_shop.skipRequest = kNoSkipRequest;
    g_retroExitFaded = 0;

    // An unloaded backdrop is taken to mean that the shop has to be started up; otherwise only the
    // music needs to be at hand.
    if (!a.backdrop.isLoaded()) startBettingShopAmbience();
    else ensureBarMusic();
    a.barMusic.playSample();

    const bool bigRace = race && race->featureRace != 0;
    // The number of calls can come out as 0. When neither condition holds, the count left from
    // before stands.
    if ((!a.racingOver && GameFacade::randInt(3) == 0) || bigRace) a.bookieCallsLeft = static_cast<std::uint8_t>(GameFacade::randInt(3));
    a.latestResultShown = GameFacade::getLatestFormCard(&g_latestCard) ? 1 : 0;
    placeCustomersAndSmoke(a.racingOver != 0, bigRace);
    fillBoardHeader(race, meeting, raceIndex);

    a.boardPage = 1;
    a.boardPageCount = 0;
    // The cap keeps the order within the board's slots, which count from 1.
    if (!a.racingOver && race)
        sortBoardOrder(race->priceValue, std::min(race->runners, kMaxBoardRunners - 1), a.runnerOrder.data());

    g_shop.marketValue = GameFacade::marketUpdateCount();
    // Fixes secondsToOff, which the spoken line at the end needs.
    placeClock(meeting, raceIndex);
    if (!a.racingOver && g_shop.marketValue == 1) GameFacade::updateMarket(&todayRaceDay());
    // Comes after the clock is placed, so it stands still at its starting time until the welcome
    // is dismissed.
    if (g_firstRun && !g_retroTutorialDismissed) pauseRetroClock();
    sayHowCloseTheOffIs();
}

void updateBettingShop() {
    if (!GameFacade::gameRunning() || !g_gui) return;
    RetroModeAssets& a = g_retroAssets;
    // Kept for the whole frame; the goal announcements at the end are made only in states 1 and 3.
    g_shop.footballState = static_cast<std::uint8_t>(GameFacade::footballRoundState());
    // The announcer keeps its own count of the goals it spoke, home and away alike.
    GameFacade::footballPlayTick();
    // A request lasts a single frame: the buttons drawn further down may set it again.
    g_shop.skipRequest = kNoSkipRequest;
    g_retroExitFaded = 0;

    const std::uint32_t now = nowMs();
    if (g_eventTimer == 0) g_eventTimer = now;
    GameFacade::tickPlayClock(static_cast<int>(now));
    // The football hook runs on real time, about once in 12 seconds, however fast the play clock
    // moves.
    if (now - g_eventTimer > kEventTimerMs) {
        int hour = 0, minute = 0;
        readClock(hour, minute);
        GameFacade::footballRoundHook(hour, minute);
        g_eventTimer = now;
    }
    const int phase = retroBlinkPhase();
    // Cleared before the button bar is drawn, so a button the pointer has left doesn't keep its
    // label.
    g_hoveredButton = 0;

    // All the sets are painted before the window is touched, so the later steps mostly just copy
    // finished pictures.
    const MiniTvPictures shown = paintTelevisions(phase, now);
    const bool stillRoom = paintStillRoom();
    if (stillRoom) g_stillRoom.picture.blit(0, 0);
    else if (a.backdrop.isLoaded()) a.backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
    showTelevisions(phase, shown);

    // Only for the fallback without the still room, whose picture already contains the customers.
    if (!a.racingOver && !stillRoom)
        for (int i = 0; i < kCustomerLayers; ++i)
            if (a.peopleShown[i] && a.people[i].isLoaded()) a.people[i].stretchTo(0, 0, g_gameWidth, g_gameHeight);
    const CounterPlaces counter = counterPlaces(g_gameWidth, g_gameHeight, a.scaleX, a.scaleY, raceSlipWidth(), raceSlipHeight(),
                                                footballCouponsOnShow() > 0);
    drawFootballCoupons(counter.couponsRight, g_gameHeight, counter.couponsWidth);
    drawBettingSlip(counter.slipsX, g_gameHeight, counter.slipsWidth, g_retroRaceView.raceFinished, false);
    maybeAddSmokePuff();
    drawShopStatsPanels();
    drawPausedSign(phase);
    drawDriftingSmoke();
    drawShopButtonBar(phase);
    if (bettingMode()) {
        if (a.clockBack.isLoaded()) a.clockBack.blit(0, 0);
        g_gui->setFont(kClockFont);
        g_gui->drawText(GameFacade::playClockText(), 10.0f, 8.0f);
    }
    // The label follows the pointer only while it is over a button.
    if (g_hoveredButton != 0) drawHoverLabel();
    // Drawn after the shop's controls, as it darkens everything beneath it.
    drawTutorial(phase);
    callTheOdds();
    if (g_shop.footballState == 1 || g_shop.footballState == 3) announceFootballGoals(now);
    // The fades come last so that they cover the finished frame.
    retroFadeIn(false);
    retroFadeToBlack(false);
}

void retroNextRace(bool keepGoing, bool stayOnScreen) {
    if (!GameFacade::gameRunning()) return;
    const std::uint32_t now = nowMs();
    // 0 means no result on hold, so a clock reading of 0 is stored as 1.
    g_shop.tvRaceStartMs = now != 0 ? now : 1;
    // Has to happen before the game advances, since afterwards the current race is a different
    // one. The hold then keeps this picture up.
    if (g_screenId == kScreenRaceView) drawTvResult(g_retroAssets.mainTvTarget, true);
    // When the day's racing is over the shop stays without a next race, unless the caller asked to
    // keep going.
    if (bettingMode() && !keepGoing && GameFacade::isRacingDayOver()) {
        stopRetroSounds();
        g_retroAssets.racingOver = 1;
        resetRaceDayState();
        return;
    }
    advanceToNextRace(stayOnScreen);
}
