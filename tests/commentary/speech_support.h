// What the commentary tests share: a hand-made race handed to a commentator, and a speech
// thread that ends at once (so that nothing but the test touches the handshake byte).
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "commentary/commentary.h"
#include "commentary/silent_speech.h"
#include "commentary/speech_thread.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/engine/race_state.h"

namespace commentarytest {

// A synthesiser without a voice: the thread it runs in ends before it looks at the state.
class NoVoiceSynth : public SpeechSynth {
public:
    bool load(const std::string&) override { return false; }
    void clear() override {}
    bool speak(const char*, SpeechAudio&) override { return false; }
};

inline void useVoicelessSpeechThread() {
    setSpeechBackend({[] { return std::unique_ptr<SpeechSynth>(new NoVoiceSynth()); },
                      [] { return std::unique_ptr<SpeechSink>(new SilentSpeechSink()); }, "none"});
}

// One race: runners 1..n in order, each a length further back, horse "Horse r", jockey
// "Jockey r", trainer "Trainer r"; runner 1 the single favourite at 3 to 1.
struct HandMadeRace {
    std::unique_ptr<RaceDayRace> race = std::make_unique<RaceDayRace>();
    std::unique_ptr<RaceDayMeeting> meeting = std::make_unique<RaceDayMeeting>();
    std::unique_ptr<RacecourseView> course = std::make_unique<RacecourseView>();
    RaceState state{};
    CommentaryPlan plan{};
    std::array<std::int32_t, kCommentaryRunners> order{}, gaps{}, positions{};
    std::array<std::string, kCommentaryRunners> horseText, jockeyText, trainerText;
    std::array<const char*, kCommentaryRunners> horses{}, jockeys{}, trainers{};
    std::string going = "good to firm";
    static constexpr int kUnits = 85;

    HandMadeRace(int runners, float furlongs, const char* courseName = "Ascot", int obstacleKind = 0) {
        race->runners = runners;
        race->distance = furlongs;
        std::strncpy(course->name, courseName, sizeof course->name - 1);
        course->obstacleKind = obstacleKind;
        course->hasObstacles = obstacleKind != 0;
        for (int r = 1; r <= runners; ++r) {
            const auto i = static_cast<std::size_t>(r);
            horseText[i] = "Horse " + std::to_string(r);
            jockeyText[i] = "Jockey " + std::to_string(r);
            trainerText[i] = "Trainer " + std::to_string(r);
            horses[i] = horseText[i].c_str();
            jockeys[i] = jockeyText[i].c_str();
            trainers[i] = trainerText[i].c_str();
            race->priceValue[i] = 10.0f;
            order[i] = r;
            positions[i] = r;
            gaps[i] = -(r - 1) * kUnits;
        }
        race->favourite[1] = 1;
        race->priceValue[1] = 3.0f;
    }

    void begin(cCommentary& c, const char* raceName = nullptr, bool metric = false) {
        c.beginRace(race.get(), meeting.get(), going.c_str(), metric, course.get(), order.data(), gaps.data(), &plan,
                    &state, true, kUnits, raceName, 0, 0, 0, 16, false, horses.data(), jockeys.data(),
                    trainers.data());
        c.positions = positions.data();
    }
};

}  // namespace commentarytest
