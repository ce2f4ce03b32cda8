// commbench: the commentary director over one recorded race of 20 runners, 12 furlongs on the
// flat, ticked every 16 ms of race time as the race view ticks it (per race, and per tick as a
// rate), and the phrase builder over a round of its event codes. The race is made up here from
// seeded paces, so the tool needs neither the data folder nor the race engine; sentences are
// taken off the queue as a speech thread would take them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/commentary_clock.h"
#include "commentary/silent_speech.h"
#include "commentary/speech_thread.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/core/random.h"
#include "model/engine/race_state.h"

namespace {

constexpr int kRunners = 20;
constexpr float kFurlongs = 12.0f;
constexpr int kUnitsPerLength = 85;
constexpr std::uint32_t kTickMs = 16;

std::uint32_t gNow = 0;
std::uint32_t benchClock() { return gNow; }

// What the director reads of one tick.
struct TickRecord {
    int stage = 0;
    std::array<std::int32_t, kCommentaryRunners> order{}, places{}, gaps{};
};

// One race from seeded paces: every runner's speed wanders stage by stage, so the order changes
// through the race, and the leaders are pushed along late.
struct RecordedRace {
    std::vector<TickRecord> ticks;
    CommentaryPlan plan{};
    std::array<std::uint8_t, kCommentaryRunners> keen{};

    RecordedRace() {
        const int stages = static_cast<int>(kFurlongs * 4.0f);
        std::array<double, kCommentaryRunners> progress{}, pace{};
        unsigned seed = 12345u;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) & 0x7fff) % n;
        };
        for (int r = 1; r <= kRunners; ++r) {
            pace[static_cast<std::size_t>(r)] = 0.0060 + next(100) * 0.000004;
            for (int s = 0; s < kCommentaryPlanStages; ++s)
                plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] =
                    static_cast<std::uint8_t>(s > stages * 2 / 3 ? 3 + next(5) : 1 + next(3));
        }
        keen[3] = keen[11] = RaceState::kPullingCue;
        const auto at = [](int r) { return static_cast<std::size_t>(r); };
        // Gap units behind per percent of the race, as the engine counts them.
        const double unitsPerPercent = kFurlongs * 84.0 * kUnitsPerLength / 100.0;
        int lastStage = 0;
        while (true) {
            TickRecord t;
            for (int r = 1; r <= kRunners; ++r) progress[at(r)] += pace[at(r)] * kTickMs / 10.0;
            std::vector<int> byProgress;
            for (int r = 1; r <= kRunners; ++r) byProgress.push_back(r);
            std::stable_sort(byProgress.begin(), byProgress.end(), [&](int a, int b) { return progress[at(a)] > progress[at(b)]; });
            const double lead = progress[at(byProgress.front())];
            for (int p = 1; p <= kRunners; ++p) {
                const int r = byProgress[at(p) - 1];
                t.order[at(p)] = r;
                t.places[at(r)] = p;
                t.gaps[at(r)] = static_cast<std::int32_t>((lead - progress[at(r)]) * unitsPerPercent);
            }
            t.stage = std::min(stages + 1, static_cast<int>(lead * stages / 100.0) + 1);
            if (t.stage > lastStage) {
                lastStage = t.stage;
                for (int r = 1; r <= kRunners; ++r) pace[static_cast<std::size_t>(r)] *= 0.97 + next(61) * 0.001;
            }
            ticks.push_back(t);
            if (lead >= 100.0) break;
        }
    }
};

const RecordedRace& recordedRace() {
    static const RecordedRace race;
    return race;
}

// A commentator with the race handed over, the race state it reads and the names.
struct Commentator {
    RaceDayRace race{};
    RacecourseView course{};
    RaceState state{};
    std::array<std::int32_t, kCommentaryRunners> places{}, gaps{};
    std::array<std::string, kCommentaryRunners> names;
    std::array<const char*, kCommentaryRunners> horses{}, jockeys{}, trainers{};
    cCommentary c;

    Commentator() {
        race.runners = kRunners;
        race.distance = kFurlongs;
        race.layout = 1;
        race.favourite[5] = 1;
        for (int r = 1; r <= kRunners; ++r) race.priceValue[r] = r == 5 ? 2.5f : 10.0f;
        course.direction = 1;
        for (int r = 1; r <= kRunners; ++r) {
            names[static_cast<std::size_t>(r)] = "Runner number " + std::to_string(r);
            horses[static_cast<std::size_t>(r)] = names[static_cast<std::size_t>(r)].c_str();
            jockeys[static_cast<std::size_t>(r)] = "A Jockey";
            trainers[static_cast<std::size_t>(r)] = "A Trainer";
        }
        state.stageCount = static_cast<int>(kFurlongs * 4.0f);
        state.reactionCue = recordedRace().keen;
    }
    void begin() {
        c.beginRace(&race, nullptr, "good", false, &course, state.order.data(), gaps.data(), &recordedRace().plan, &state, false,
                    kUnitsPerLength, "Bench Stakes", 0, 0, 0, 16, false, horses.data(), jockeys.data(), trainers.data());
        c.positions = places.data();
        c.lastRemarkMs = gNow;
        g_speechState = kSpeechIdle;
    }
    int sentences = 0;
    // One tick of the recorded race; the queue is emptied as the speech thread would.
    void tick(const TickRecord& t) {
        gNow += kTickMs;
        state.order = t.order;
        places = t.places;
        gaps = t.gaps;
        state.leader = t.order[1];
        c.update(t.stage, false, false, false, 0, 0, 0, 0, 0);
        for (; c.queueLength() > 0; ++sentences) c.popSpeech();
    }
};

Commentator& commentator() {
    static Commentator* one = [] {
        useSilentSpeech();
        setCommentaryClock(&benchClock);
        gNow = 1000000;
        return new Commentator();
    }();
    return *one;
}

// The whole race: the hand-over and every tick; the tick counter gives the time per tick.
void directorRace(benchmark::State& state) {
    Commentator& k = commentator();
    const RecordedRace& race = recordedRace();
    for (auto _ : state) {
        seedRandom(7u);
        k.begin();
        k.sentences = 0;
        for (const TickRecord& t : race.ticks) k.tick(t);
        benchmark::DoNotOptimize(k.c.finished);
    }
    state.counters["ticks"] = static_cast<double>(race.ticks.size());
    state.counters["sentences"] = k.sentences;
    state.counters["per_tick"] = benchmark::Counter(static_cast<double>(race.ticks.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The phrase builder over every event code, for a runner in midfield.
void phraseBuilder(benchmark::State& state) {
    Commentator& k = commentator();
    k.begin();
    k.tick(recordedRace().ticks[recordedRace().ticks.size() / 2]);
    k.c.lastStage = 24;
    int n = 0;
    for (auto _ : state) {
        for (int code = 1; code <= 78; ++code) {
            k.c.finished = 0;
            k.c.lastDistanceCall = 0;
            ++n;
            k.c.sayEvent(code, true, 1 + n % kRunners, n);
        }
        while (k.c.queueLength() > 0) k.c.popSpeech();
    }
    state.counters["per_event"] =
        benchmark::Counter(78.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(directorRace)->Unit(benchmark::kMicrosecond);
BENCHMARK(phraseBuilder)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
