// What surrounds a watched race: its weather, the crowd and the commentator. The weather is set up
// at the race's first frame (also for a race computed unseen), the crowd and the chosen
// commentator are handed the race there too, told of the off, ticked every frame after it and
// stopped when the view is left. Their chances come from a generator of the race's own, so that
// a race watched in 3D takes nothing from the race engine's draws and ends as it does unseen.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/sound_bank.h"
#include "commentary/commentary.h"
#include "commentary/commentary_random.h"
#include "commentary/sample_commentary.h"
#include "course/scene/course_scene.h"
#include "engine3d/render/render.h"
#include "facade/door/race_run.h"
#include "facade/door/texts.h"
#include "model/engine/race_engine.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/race/runner_placement.h"
#include "race3d/scene/race_scene.h"
#include "race3d/sound/race_crowd_audio.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"
#include "race3d/weather/race_weather.h"

namespace {

// Gap units per length, and the spread of a close finish, as the commentators take them.
constexpr int kUnitsPerLength = 85;
constexpr int kFinishSpread = 16;

std::mt19937 gRaceDraws;

int raceDraw(int n) { return n > 0 ? static_cast<int>(gRaceDraws() % static_cast<unsigned>(n)) : 0; }

// The race's own draws: the same race of the same day always draws the same.
void seedRaceDraws(const RaceViewResources& v) {
    std::array<std::uint32_t, 4 + kBlockRunnerEntries> words{};
    words[0] = static_cast<std::uint32_t>(v.noteDay);
    words[1] = static_cast<std::uint32_t>(v.noteMeeting);
    words[2] = static_cast<std::uint32_t>(v.noteRace);
    if (v.currentRace != nullptr) {
        words[3] = static_cast<std::uint32_t>(v.currentRace->runners);
        for (int r = 0; r < kBlockRunnerEntries; ++r)
            words[4 + static_cast<std::size_t>(r)] = static_cast<std::uint32_t>(v.currentRace->horseId[r]);
    }
    std::seed_seq seed(words.begin(), words.end());
    gRaceDraws.seed(seed);
}

// The commentators' tables: names by runner and the integer gaps copied every frame.
struct CommentaryTables {
    std::array<std::string, kCommentaryRunners> horse, jockey, trainer;
    std::array<const char*, kCommentaryRunners> horses{}, jockeys{}, trainers{};
    std::array<std::int32_t, kCommentaryRunners> gaps{};
};
CommentaryTables gTables;

void fillNames(const RaceDayRace& race) {
    CommentaryTables& t = gTables;
    for (int r = 1; r < kCommentaryRunners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        t.horse[i].clear();
        t.jockey[i].clear();
        t.trainer[i].clear();
        if (r <= race.runners) {
            if (const char* name = GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[i]))) t.horse[i] = name;
            if (const char* name = GameFacade::jockeyName(race.jockeyId[i])) t.jockey[i] = name;
            if (r - 1 < kBlockRunnerRows) t.trainer[i].assign(race.trainerName[r - 1], strnlen(race.trainerName[r - 1], 31));
        }
        t.horses[i] = t.horse[i].c_str();
        t.jockeys[i] = t.jockey[i].c_str();
        t.trainers[i] = t.trainer[i].c_str();
    }
    t.gaps.fill(0);
}

std::unique_ptr<CommentaryClips<SoundBank>> gClips;

// The state of the race's crowd and commentary in the view.
struct Atmosphere {
    bool handedOver = false;   // the crowd and a commentator have this race
    bool finishCued = false;
};
Atmosphere gAtmosphere;

bool crowdOption() { return raceView().crowdSoundOption != 0; }

bool spoken() { return raceView().spokenCommentary != 0; }

// The stand the crowd's cues come from and its two emitters.
void placeCrowd() {
    cRaceCrowdAudio& crowd = gRaceCrowdAudio;
    crowd.setEmitter(1, 0, 0, 0);
    crowd.setEmitter(2, 0, 0, 0);
    if (!raceview::sceneLoaded() || gCourseScene->standPositions.empty()) return;
    const auto& stands = gCourseScene->standPositions;
    const Vec3& s = stands.front();
    crowd.setPosition(static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.z));
    for (std::size_t k = 0; k < 2 && k < stands.size(); ++k)
        crowd.setEmitter(static_cast<int>(k) + 1, static_cast<int>(stands[k].x), static_cast<int>(stands[k].y),
                         static_cast<int>(stands[k].z));
}

}  // namespace

namespace raceview {

void weatherSetUp() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    seedRaceDraws(v);
    gRaceWeather.randBelow = raceDraw;
    setCommentaryRandom(raceDraw);
    gRaceCrowdAudio.randBelow = raceDraw;

    raceWeatherInput in;
    if (v.raceDay != nullptr && v.noteMeeting >= 1 && v.noteMeeting < kBlockMeetingEntries) {
        // The meeting's weather: wind, the kind of rain (the record's precipitation codes), the
        // race after which it stops, the roll, and the weather code as the sky type.
        const RaceDayMeeting& m = v.raceDay->meetings[v.noteMeeting];
        in.windStrength = m.weatherBytes[0];
        in.precipitation = m.weatherBytes[1];
        in.rainStopsAfter = m.weatherBytes[2];
        in.skyParam = m.weatherBytes[3];
        in.cloudType = static_cast<std::uint8_t>(std::clamp(m.weatherCode, 0, 255));
        in.timeSlot = m.timeSlotKind;
        in.eveningMark = m.timeSlotKind == 2;
    }
    in.raceNumber = v.noteRace;
    in.meeting = v.noteMeeting;
    in.courseEveningRacing = v.courseViewValid && v.courseView.hasFloodlights != 0;
    gRaceWeatherSource = in;
    raceWeatherContext& c = gRaceWeather.context;
    c.weatherEffects = g_appSettings.realisticWeather != 0;
    c.racesIn3D = racesIn3D();
    c.noViewRun = v.noViewRun != 0 || v.gallopsMode != 0;
    gRaceWeather.state = &rs;
    setupRaceWeather(rs.raceWeather, GameFacade::currentDay());
}

void atmosphereSetUp() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    gAtmosphere = Atmosphere{};
    if (v.noViewRun != 0 || v.gallopsMode != 0 || v.currentRace == nullptr || !racesIn3D()) return;
    const RaceDayRace& race = *v.currentRace;
    v.fenceCount = sceneLoaded() && race.layoutObstacleKind != 0 && race.raceType != 38 ? gRaceRoute->obstacleMarkCount() : 0;
    fillNames(race);
    const RacecourseView* course = v.courseViewValid ? &v.courseView : nullptr;
    const bool leftHanded = v.courseViewValid && v.courseView.direction == 0;
    const bool replay = rs.replayMode != 0;

    // The crowd: silent without its option and while the game's sound is off.
    SoundBank* bank = g_gui ? g_gui->soundBank() : nullptr;
    // The crowd's level goes by the field, the prize and the trip.
    const crowdRaceInfo info{race.runners, GameFacade::todayRacePrize(v.noteMeeting, v.noteRace), race.distance};
    rs.featureRace = race.featureRace != 0 ? 1 : 0;
    gRaceCrowdAudio.beginRace(info, nullptr, &rs, !crowdOption(), 0, 0, 0);
    gRaceCrowdAudio.setSoundBank(bank);
    if (g_generalSettings.soundOff()) gRaceCrowdAudio.silent = 1;
    placeCrowd();

    const RaceDayMeeting* meeting = v.raceDay != nullptr ? &v.raceDay->meetings[v.noteMeeting] : nullptr;
    const int layout = std::clamp(race.layout, 0, kBlockLayoutEntries - 1);
    const char* going = meeting != nullptr && meeting->goingName[layout] != nullptr ? meeting->goingName[layout] : "";
    int roar = 0;
    if (spoken()) {
        g_commentary.beginRace(&race, meeting, going, false, course, rs.order.data(), gTables.gaps.data(), &racePlan, &rs,
                               leftHanded, kUnitsPerLength, race.raceName, v.fenceCount, 0, 0, kFinishSpread, false,
                               gTables.horses.data(), gTables.jockeys.data(), gTables.trainers.data());
        g_commentary.positions = runnerPlaces.data();
        roar = g_commentary.courseCode();
        if (!replay && !crowdOption() && v.trialRace == 0) g_commentary.introduce(1);
        g_commentary.speakNext();
    } else {
        if (bank != nullptr) {
            gClips = std::make_unique<CommentaryClips<SoundBank>>(*bank);
            g_sampleCommentary.setSoundBank(gClips.get());
        }
        g_sampleCommentary.beginRace(&race, false, course, rs.order.data(), gTables.gaps.data(), &racePlan, &rs,
                                     leftHanded, kUnitsPerLength, race.raceName, v.fenceCount, 0, 0, kFinishSpread, replay);
        g_sampleCommentary.positions = runnerPlaces.data();
        roar = g_sampleCommentary.courseCode();
    }
    gPlacementView.roarStages = roar;
    gAtmosphere.handedOver = true;
}

void atmosphereBeforeTheOff() {
    const RaceViewResources& v = raceView();
    if (!gAtmosphere.handedOver || v.viewPhase != kViewRacing) return;
    if (v.trialRace != 0 || crowdOption() || v.state.replayMode != 0) return;
    if (spoken()) g_commentary.announceStart();
    else g_sampleCommentary.announceStart();
}

void atmosphereAtTheOff() {
    if (!gAtmosphere.handedOver || raceView().state.replayMode != 0) return;
    if (crowdOption()) gRaceCrowdAudio.playStartCue();
}

void atmosphereTheyreOff() {
    if (!gAtmosphere.handedOver || crowdOption()) return;
    if (spoken()) g_commentary.sayOff();
    else g_sampleCommentary.sayOff();
}

void atmosphereFrame() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (!gAtmosphere.handedOver || v.raceStarted == 0 || v.viewPhase != kViewRacing || rs.replayMode != 0) return;
    for (int r = 1; r < kCommentaryRunners; ++r)
        gTables.gaps[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(rs.gap[static_cast<std::size_t>(r)]);
    const bool approaching = v.approachingBend != 0, leaving = v.leavingBend != 0, bend = v.inBend != 0;
    const int next = rs.nextObstacle != nullptr ? *rs.nextObstacle : 0;
    const int stage = rs.currentStage;
    if (!crowdOption()) {
        if (spoken()) {
            g_commentary.update(stage, approaching, leaving, bend, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, 0, next);
            g_commentary.speakNext();
        } else {
            g_sampleCommentary.update(stage, approaching, leaving, bend, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, 0, next);
        }
        return;
    }
    if (gRaceCrowdAudio.isFeatureRace()) {
        if (spoken()) {
            g_commentary.updateTv(stage, approaching, leaving, bend, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, 0, next);
            g_commentary.speakNext();
        } else {
            g_sampleCommentary.updateTv(stage, approaching, leaving, bend, rs.obstacleNear, rs.jumpReported, rs.obstacleSeq, 0, next);
        }
    }
    if (stage > rs.stageCount) {
        // The winner is home.
        if (!gAtmosphere.finishCued) gRaceCrowdAudio.playFinishCue();
        gAtmosphere.finishCued = true;
        return;
    }
    gRaceCrowdAudio.playStageCue(stage);
}

void atmosphereSkipped() {
    if (!gAtmosphere.handedOver) return;
    g_commentary.stop();
    g_sampleCommentary.stopAll();
    if (crowdOption()) gRaceCrowdAudio.stopAll();
}

void weatherDraw() {
    K3D::cRender* renderer = sceneLoaded() ? raceRenderer() : nullptr;
    drawWeatherEffects(renderer != nullptr ? renderer->weather : nullptr);
}

void atmosphereEnd() {
    if (gAtmosphere.handedOver) gRaceCrowdAudio.stopAll();
    gAtmosphere = Atmosphere{};
    // The sound bank is the GUI's: neither the crowd nor the sampled commentator keeps it
    // between races.
    gRaceCrowdAudio.setSoundBank(nullptr);
    if (gClips) {
        g_sampleCommentary.stopAll();
        g_sampleCommentary.setSoundBank(nullptr);
        gClips.reset();
    }
    gRaceWeather.state = nullptr;
    // Between races the commentators draw from the game's generator again.
    setCommentaryRandom(nullptr);
    gRaceCrowdAudio.randBelow = nullptr;
    gRaceWeather.randBelow = [](int n) { return n > 0 ? std::rand() % n : 0; };
}

}  // namespace raceview
