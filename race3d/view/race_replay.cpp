// After the finish: the result overlay, the replay of a close finish from the track the view
// kept of the race, the replay entered from the race-day screens, the home-gallops view and the
// high-score file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/new_game.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace {

constexpr int kStagesAfterFinish = 2;
// The replay ends this long after the track's last frame.
constexpr std::uint32_t kReplayTailMs = 1500;
// The result panel fades in over this time, whatever the frame rate, then stays opaque; its
// first frame shows it faintly.
constexpr std::uint32_t kOverlayFadeMs = 300;
// The floor must stay above zero. drawResultOverlay takes an alpha of 0 as "not raised yet" and
// stamps the start time again, so with a floor of 0 each frame would restart the fade and the
// panel would stay invisible.
constexpr float kOverlayFirstAlpha = 0.01f;

// What one engine tick left in RaceState, for the replay.
struct TrackFrame {
    std::uint32_t clock = 0;
    std::int32_t stage = 0;
    std::uint8_t leader = 0;
    std::uint8_t finishCue = 0;
    std::uint8_t slowMotionCue = 0;
    // The arrays are indexed by runner number or place from 1, as in RaceState; slot 0 stays
    // unused.
    std::array<float, kRaceStateRunners> progress{};
    std::array<std::uint8_t, kRaceStateRunners> order{};
    std::array<std::uint8_t, kRaceStateRunners> out{};   // bits: fell, pulled up, unseated
};

// The single track kept in memory, labelled with the day, meeting and race it was recorded from.
// Playback searches the frames by clock, so they must stay in ascending clock order.
struct ReplayTrack {
    int day = 0, meeting = 0, race = 0;
    int runners = 0;
    std::vector<TrackFrame> frames;
    // Playback.
    std::uint32_t trackStart = 0;   // track clock where the playback began
    std::uint32_t playStart = 0;    // race clock when it began
    bool cueShown = false;
};

ReplayTrack& track() {
    static ReplayTrack t;
    return t;
}

constexpr std::uint8_t kOutFell = 1, kOutPulledUp = 2, kOutUnseated = 4;

}  // namespace

namespace raceview {

// Drops the previous race's frames and labels the empty track. startRace calls this for a live
// race before its first stage step. Without a current race the runner count is 0, and frames then
// carry only clock, stage, leader and cues.
void clearReplayTrack() {
    const RaceViewResources& v = raceView();
    ReplayTrack& t = track();
    t = ReplayTrack{};
    t.day = v.noteDay;
    t.meeting = v.noteMeeting;
    t.race = v.noteRace;
    t.runners = v.currentRace != nullptr ? std::clamp(v.currentRace->runners, 0, kRaceStateRunners - 1) : 0;
}

void recordReplayFrame() {
    const RaceState& rs = raceView().state;
    // In replay mode RaceState is itself filled from the track, so recording then would append to
    // the frames being played.
    if (rs.replayMode != 0 || raceView().raceStarted == 0) return;
    ReplayTrack& t = track();
    TrackFrame f;
    f.clock = rs.raceClock;
    f.stage = rs.currentStage;
    // The clamp keeps the value a valid runner index and within the byte it is stored in.
    f.leader = static_cast<std::uint8_t>(std::clamp(rs.leader, 0, kRaceStateRunners - 1));
    f.finishCue = rs.finishCue;
    f.slowMotionCue = rs.slowMotionCue;
    for (int i = 1; i <= t.runners; ++i) {
        const auto at = static_cast<std::size_t>(i);
        f.progress[at] = static_cast<float>(rs.progress[at]);
        f.order[at] = static_cast<std::uint8_t>(std::clamp(rs.order[at], 0, kRaceStateRunners - 1));
        // Pulled up takes precedence over fell, so a runner with both flags stores only
        // kOutPulledUp. playReplayAt sets fellFlag again for either bit.
        f.out[at] = static_cast<std::uint8_t>((rs.fellFlag[at] != 0 && rs.pulledUp[at] == 0 ? kOutFell : 0) |
                                              (rs.pulledUp[at] != 0 ? kOutPulledUp : 0) |
                                              (rs.outFlag1[at] != 0 ? kOutUnseated : 0));
    }
    t.frames.push_back(f);
}

// A track that was labelled but has no frames yet does not count as held.
bool replayTrackHolds(int day, int meeting, int race) {
    const ReplayTrack& t = track();
    return !t.frames.empty() && t.day == day && t.meeting == meeting && t.race == race;
}

// Writes the recorded moment into RaceState, so that the view can draw it like a live race. Only
// the fields kept in TrackFrame change; the race clock is left alone, and an empty track changes
// nothing.
void playReplayAt(std::uint32_t at) {
    RaceState& rs = raceView().state;
    const ReplayTrack& t = track();
    if (t.frames.empty()) return;
    // The last frame at or before the wanted clock.
    auto it = std::upper_bound(t.frames.begin(), t.frames.end(), at,
                               [](std::uint32_t c, const TrackFrame& f) { return c < f.clock; });
    // With frames at 100, 116 and 132, clock 120 finds 132 and steps back to 116, and clock 116
    // gives 116 itself. A clock before 100 gives the first frame, one after 132 the last.
    const TrackFrame& f = it == t.frames.begin() ? t.frames.front() : *(it - 1);
    rs.currentStage = f.stage;
    rs.leader = f.leader;
    rs.slowMotionCue = f.slowMotionCue;
    rs.finishCue = f.finishCue;
    for (int i = 1; i <= t.runners; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rs.progress[k] = f.progress[k];
        rs.order[k] = f.order[k];
        rs.fellFlag[k] = (f.out[k] & (kOutFell | kOutPulledUp)) != 0 ? 1 : 0;
        rs.pulledUp[k] = (f.out[k] & kOutPulledUp) != 0 ? 1 : 0;
        rs.outFlag1[k] = (f.out[k] & kOutUnseated) != 0 ? 1 : 0;
    }
}

// Takes the first frame that reached the stage or a later one, so a stage number missing from the
// track still gives a start. If no frame got that far the last clock is used, and 0 for an empty
// track.
std::uint32_t replayClockAtStage(int stage) {
    const ReplayTrack& t = track();
    for (const TrackFrame& f : t.frames)
        if (f.stage >= stage) return f.clock;
    return t.frames.empty() ? 0 : t.frames.back().clock;
}

void beginReplayPlayback(std::uint32_t trackClock) {
    RaceViewResources& v = raceView();
    ReplayTrack& t = track();
    v.viewPhase = kViewReplay;
    v.raceStarted = 1;
    v.resultShown = 0;
    v.state.replayMode = 1;
    v.state.raceOver = 0;
    t.trackStart = trackClock;
    // Pairs this moment of the running race clock with trackStart; playReplayFrame works from the
    // difference. The clock must already be running, so catchUpStage has to be 0 here, or
    // raceClockMs returns the stored value.
    t.playStart = raceClockMs();
    t.cueShown = false;
    playReplayAt(trackClock);
}

// Advances the playback by one frame. It relies on rs.raceClock having been refreshed for this
// frame.
void playReplayFrame() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    ReplayTrack& t = track();
    if (t.frames.empty()) {
        // With nothing to play, the stage goes straight past the finish, the same end mark as
        // after a full playback.
        rs.currentStage = rs.stageCount + kStagesAfterFinish;
        return;
    }
    // With trackStart 90000 and playStart 200000, a race clock of 200500 shows track time 90500.
    // Slow motion needs no handling here: the race clock itself then gains only 1 ms for every 4.
    const std::uint32_t at = t.trackStart + (rs.raceClock - t.playStart);
    // Must come before the checks below, because it is what loads slowMotionCue and finishCue for
    // this moment.
    playReplayAt(at);
    // A close finish is watched in slow motion; the finish raises the overlay.
    if (rs.slowMotionCue != 0 && rs.clockRate == 1.0) setSlowMotion();
    // The latch raises the overlay once per playback; otherwise every frame with the cue set would
    // zero the alpha and restart the fade.
    if (rs.finishCue != 0 && !t.cueShown) {
        t.cueShown = true;
        v.resultShown = 1;
        v.overlayAlpha = 0.0f;
    }
    // Has to follow playReplayAt, which writes the recorded stage over currentStage. The tail is
    // in track time, so in slow motion its 1500 ms last about six seconds.
    if (at >= t.frames.back().clock + kReplayTailMs) rs.currentStage = rs.stageCount + kStagesAfterFinish;
}

}  // namespace raceview

// Besides answering, this reloads v.card and v.cardValid, except in the betting-life mode, which
// returns before touching them.
bool raceHasReplay() {
    RaceViewResources& v = raceView();
    if (g_generalSettings.gameMode() == kBettingLifeGameMode) return false;
    v.cardValid = GameFacade::getLatestFormCard(&v.card);
    if (!v.cardValid) return false;
    if (v.card.hasRaceFile != 0) return true;
    if (v.card.runners < 2) return false;
    const int second = v.card.finishOrder[2];
    if (second < 1 || second >= gc::RaceCardView::kEntries) return false;
    // The margin to the second: a fraction of a length, a short head, a head and the like.
    const std::string& m = v.card.marginText[2];
    // The test reads the first two characters only: "1/2" and "neck" pass here and "short head" on
    // the next line, while "1 1/2" and "2" fail both.
    if (m.size() >= 2 && (m[1] == '/' || m[1] == 'e')) return true;
    return !m.empty() && (m[0] == 's' || m[0] == 'h');
}

void startRaceReplay() {
    RaceViewResources& v = raceView();
    stopRideController();
    // Must be cleared before setNormalSpeed and beginReplayPlayback, since raceClockMs stands
    // still while a catch-up stage is set.
    v.state.catchUpStage = 0;
    v.raceDay = &dayView();
    v.noViewRun = 0;
    // Tells endRace that this replay belongs to the race just run, so it can go on to the result
    // screen instead of popping back to an earlier one.
    v.replayFromFinish = 1;
    v.fastModeLocked = 0;
    setNormalSpeed();
    // The finish at normal speed from the last stage but one.
    raceview::beginReplayPlayback(raceview::replayClockAtStage(v.state.stageCount - 1));
    raceview::sceneReplayStarts();
}

void enterRaceReplay(bool loadScreen) {
    RaceViewResources& v = raceView();
    v.cardValid = GameFacade::getLatestFormCard(&v.card);
    v.gallopsMode = 0;
    v.raceDay = &dayView();
    v.noViewRun = v.keepCourse = 0;
    v.fastModeLocked = 0;
    v.replayFromFinish = 0;
    v.liveResult = 0;
    v.state.replayMode = 1;
    v.state.catchUpStage = 0;
    const ReplayTrack& t = track();
    // The race shown is the one the track was recorded from, not one looked up from the form card.
    v.noteDay = t.day;
    v.noteMeeting = t.meeting;
    v.noteRace = t.race;
    // A track that was never recorded has meeting 0 and race 0; the range check turns that into a
    // null race instead of reading an unused entry.
    v.currentRace = t.meeting >= 1 && t.meeting < kBlockMeetingEntries && t.race >= 1 && t.race < kBlockRaceEntries
                        ? &v.raceDay->meetings[t.meeting].races[t.race]
                        : nullptr;
    v.raceName = v.currentRace != nullptr ? v.currentRace->raceName : nullptr;
    raceViewSetup(loadScreen);
    v.viewPhase = kViewReplay;
}

void enterGallopsView() {
    RaceViewResources& v = raceView();
    v.liveResult = 0;
    // storeRaceResult checks this flag and closes the run through finishGallopsRun, so no race
    // result is stored.
    v.gallopsMode = 1;
    v.fastModeLocked = 0;
    v.raceDay = v.gallopsBlock != nullptr ? v.gallopsBlock : &dayView();
    v.noViewRun = v.keepCourse = 0;
    v.state.replayMode = 0;
    v.replayFromFinish = 0;
    v.noteDay = GameFacade::currentDay();
    v.noteMeeting = v.noteRace = 1;
    v.currentRace = &v.raceDay->meetings[1].races[1];
    v.raceName = "Home gallops";
    v.state.raceWeather = v.raceDay->meetings[1].weatherCode;
    // The course the gallop was set on gives the view its region and layout; the ground drawn
    // is the region's gallops.
    v.courseViewValid = GameFacade::gameRunning() &&
                        GameFacade::getCourseView(v.courseView, v.raceDay->meetings[1].courseId, v.currentRace->layout, 0);
    raceViewSetup(true);
    v.viewPhase = kViewRacing;
}

namespace {

// The runner in place p of the overlay's result: the race-day block's placings of a live race,
// the stored card's order otherwise.
int runnerInPlace(int p) {
    // Returns 0 when there is no such place. The two sources count differently: place 2 is
    // results[...][1] in the day block but finishOrder[2] on the card.
    const RaceViewResources& v = raceView();
    if (v.liveResult != 0 || !v.cardValid) {
        if (v.raceDay == nullptr || v.noteMeeting < 1 || v.noteMeeting >= kBlockMeetingEntries || v.noteRace < 1 ||
            v.noteRace >= kBlockRaceEntries || p < 1 || p > kBlockResultBytes)
            return 0;
        return v.raceDay->meetings[v.noteMeeting].results[v.noteRace][p - 1];
    }
    return p >= 1 && p < gc::RaceCardView::kEntries ? v.card.finishOrder[static_cast<std::size_t>(p)] : 0;
}

}  // namespace

void drawResultOverlay() {
    RaceViewResources& v = raceView();
    if (!g_gui || v.headset != nullptr) return;
    raceview::handBackTo2D();
    const std::uint32_t now = raceview::nowMs();
    // Alpha 0 marks a freshly raised overlay. 150 ms after this stamp the alpha is 0.5, which
    // gives the panel an opacity byte of 127.
    if (v.overlayAlpha <= 0.0f) v.overlayRaisedMs = now;
    v.overlayAlpha = std::clamp(static_cast<float>(now - v.overlayRaisedMs) / static_cast<float>(kOverlayFadeMs),
                                kOverlayFirstAlpha, 1.0f);
    const RaceState& rs = v.state;
    // The rate check matters because this runs every frame: a repeated setSlowMotion would close
    // and reopen the slow period each time.
    if (rs.replayMode != 0 && rs.currentStage > rs.stageCount && rs.clockRate != raceview::kSlowRate) setSlowMotion();
    const int runners = v.currentRace != nullptr ? std::clamp(v.currentRace->runners, 0, kRaceStateRunners - 1) : 0;
    // Three places give 61 + 99 + 75 = 235 pixels. The height follows placesShown, not the number
    // of runners finally listed.
    const int width = 460, height = 61 + 33 * v.placesShown + 75;
    const int x = (g_gameWidth - width) / 2, y = 20;
    const auto alpha = static_cast<std::uint32_t>(v.overlayAlpha * 255.0f);
    g_gui->fillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width), static_cast<float>(y + height),
                    (alpha << 24) | 0xEFE6CFu);
    g_gui->setFont(85);
    const float textAlpha = v.overlayAlpha;
    const char* title = "RESULT";
    g_gui->drawShadowText(title, x + (width - g_gui->textWidth(title)) / 2, y + 10, textAlpha);
    g_gui->setFont(84);
    char line[160];
    int lineY = y + 41;
    if (v.liveResult != 0 && GameFacade::raceNoteCount() > 0) {
        const char* note = guiTextOr(657, "Stewards' enquiry: see the result page.");
        g_gui->drawShadowText(note, x + (width - g_gui->textWidth(note)) / 2, y + 88, textAlpha);
    } else {
        // The places listed: up to the first place without a runner or whose runner is out.
        std::vector<int> listed;
        for (int p = 1; p <= std::min(runners, v.placesShown); ++p) {
            const int r = runnerInPlace(p);
            if (r < 1 || r > runners) break;
            if (v.liveResult != 0 && rs.replayMode == 0 && !runnerStillRacing(r)) break;
            listed.push_back(r);
        }
        // Each line: place and saddle-cloth number, silks, name, price. The silks and names stand
        // in columns clear of the widest number, however wide the large layout's font makes it.
        const auto placeText = [&](std::size_t k) {
            // All calls share the one line buffer, so each returned text must be used before the
            // next call overwrites it.
            std::snprintf(line, sizeof line, "%i (%i)", static_cast<int>(k) + 1, saddleClothNumber(listed[k]));
            return line;
        };
        int silksX = x + 55, nameX = x + 100;
        // Measures every row before any is drawn, so that all share one column. A number 60 pixels
        // wide moves the silks from x + 55 to x + 72.
        for (std::size_t k = 0; k < listed.size(); ++k) silksX = std::max(silksX, x + 4 + g_gui->textWidth(placeText(k)) + 8);
        if (v.hud != nullptr)
            for (const int r : listed) nameX = std::max(nameX, silksX + v.hud->hud.silksReach(r) + 6);
        for (std::size_t k = 0; k < listed.size(); ++k) {
            const int r = listed[k];
            g_gui->drawShadowText(placeText(k), x + 4, lineY, textAlpha);
            if (v.hud != nullptr) v.hud->hud.drawSilks(r, silksX, lineY + 2);
            // currentRace cannot be null here: without a race, runners is 0 and nothing was
            // listed.
            const char* name = GameFacade::horseName(static_cast<std::uint32_t>(v.currentRace->horseId[r]));
            g_gui->drawShadowText(name != nullptr ? name : "", nameX, lineY, textAlpha);
            const char* price = v.currentRace->priceText[r];
            if (price != nullptr) g_gui->drawShadowText(price, x + 350, lineY, textAlpha);
            lineY += 33;
        }
    }
    const std::uint32_t time = v.liveResult != 0 || !v.cardValid ? v.winningTimeMs : static_cast<std::uint32_t>(v.card.officialTime);
    // The chosen text serves as the format, so any wording for it must hold exactly one %s.
    std::snprintf(line, sizeof line, guiTextOr(v.recordTime != 0 ? 717 : 718, "Winning time: %s"),
                  GameFacade::raceTimeText(time));
    g_gui->drawShadowText(line, x + 5, y + height - 58, textAlpha);
    const char* press = "PRESS SPACE";
    g_gui->setFont(85);
    g_gui->drawShadowText(press, x + (width - g_gui->textWidth(press)) / 2, y + height - 28, textAlpha);
}

// Replaces the slot's file with the score as four bytes, lowest first, then the name with its
// closing zero byte. A score of 1000 is stored as E8 03 00 00. A null name leaves just the zero
// byte, and a file that cannot be opened is skipped silently.
void writeHighScore(std::int32_t score, const char* name, int slot) {
    char path[512];
    std::snprintf(path, sizeof path, "%shighscore_%i.txt", dataFolder().c_str(), slot);
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return;
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(score), static_cast<std::uint8_t>(score >> 8),
                                   static_cast<std::uint8_t>(score >> 16), static_cast<std::uint8_t>(score >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, f);
    const char* text = name != nullptr ? name : "";
    std::fwrite(text, 1, std::char_traits<char>::length(text) + 1, f);
    std::fclose(f);
}

bool raceViewHoldsRaceDayFlag() { return false; }
