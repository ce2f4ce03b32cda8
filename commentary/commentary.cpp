// The commentator's race hand-over, the start remarks and the speech queue.
#include "commentary/commentary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "commentary/commentary_text.h"
#include "commentary/speech_thread.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "framework/core/KMiscTools.h"
#include "model/engine/race_state.h"

// Keeps the hand-over data of one race and carries its sentences from the queue to the speech
// thread. beginRace comes first: it stores the caller's pointers, resets the marks the director
// works with and makes sure the thread exists. Sentences enter through queueText, which tidies
// them and drops repeats, and speakNext takes the oldest one when the thread is idle. The shared
// buffer is filled before g_speechState changes to kSpeechSpeak, so that byte decides which side
// may touch the text.
cCommentary g_commentary;

using commentarytext::draw;
using commentarytext::drawOdd;

namespace {

constexpr int kMaxRunners = kCommentaryRunners - 1;
// Time the caller of stopSpeaking gives the speech thread to stop its player.
constexpr int kStopWaitMs = 60;
// How long the destructor waits for the thread to stop playing before it asks it to quit.
constexpr int kExitStopWaitMs = 2000;

// speakNext indexes this table with draw(3), so the entry count and that argument must change
// together.
const char* const kSpurts[3] = {
    "<spurt audio='g0001_030'>sniff</spurt>",
    "<spurt audio='g0001_006'>clear throat</spurt>",
    "<spurt audio='g0001_004'>cough</spurt>",
};

// A null text matches no prefix, which is how a missing course name leaves the three course flags
// at 0.
bool startsWithNoCase(const char* text, const char* prefix) {
    return text != nullptr && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

void appendFormatted(std::string& out, const char* format, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    out += buffer;
}

}  // namespace

cCommentary::cCommentary() = default;

cCommentary::~cCommentary() {
    if (speechThread == nullptr) return;
    // Cut a sentence short first, so that leaving the program does not wait for it to end.
    std::uint8_t speaking = kSpeechSpeak;
    // The exchange succeeds only from kSpeechSpeak, so an idle thread goes straight to the quit
    // request. The wait ends early once the thread has finished or has moved the state on from
    // kSpeechStop.
    if (g_speechState.compare_exchange_strong(speaking, kSpeechStop)) {
        for (int waited = 0; waited < kExitStopWaitMs && speechThreadRunning_.load() &&
                             g_speechState.load() == kSpeechStop;
             waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    quitSpeechThread();
    // The join must come before the delete, since destroying a joinable std::thread terminates the
    // program. It also keeps speechText alive for as long as the thread may read it.
    speechThread->join();
    delete speechThread;
    speechThread = nullptr;
}

// Apart from the going text, the tables and records are kept as pointers, so they must outlive the
// commentary on this race. A null race counts as no runners over no distance.
void cCommentary::beginRace(const RaceDayRace* raceRecord, const RaceDayMeeting* meetingBlock, const char* going,
                            bool isMetric, const RacecourseView* course, const std::int32_t* orderArray,
                            const std::int32_t* gapArray, const CommentaryPlan* planBlock, RaceState* state,
                            bool isLeftHanded, int units, const char* raceName, int obstacles, int courseNo,
                            int settings, int finishSpread, bool isSilent, const char* const* horses,
                            const char* const* jockeys, const char* const* trainers) {
    race = raceRecord;
    meeting = meetingBlock;
    startSpeechThread();
    lastRemarkMs = KMiscTools::getMilliseconds();

    const int runners = race != nullptr ? std::clamp(race->runners, 0, kMaxRunners) : 0;
    const float furlongs = race != nullptr ? race->distance : 0.0f;
    const bool named = race != nullptr && race->featureRace != 0;
    // Big fields, short distances and feature races speed up the voice. A feature race of 14
    // runners over 6 furlongs gets 1.075 + 0.1 + 0.075 = 1.25.
    baseRate = runners > 24 ? 1.125f : runners > 12 ? 1.075f : 1.0f;
    if (runners >= 5) {
        if (furlongs <= 6.0f) baseRate += 0.1f;
        else if (furlongs <= 8.0f) baseRate += 0.075f;
    }
    if (named) baseRate += 0.075f;
    rate = baseRate;

    silent = isSilent ? 1 : 0;
    goingText = going != nullptr ? going : "";
    settingsValue = settings;
    order = orderArray;
    gaps = gapArray;
    plan = planBlock;
    raceRunning = 0;
    lastObstacle = 0;
    jumpKind = course != nullptr ? course->obstacleKind : 0;
    metric = isMetric ? 1 : 0;
    bigRace = bigRaceKind(raceName);
    obstacleCount = obstacles;
    courseNumber = courseNo;
    closeFinishSpread = 2 * finishSpread;
    horseNames = horses;
    jockeyNames = jockeys;
    trainerNames = trainers;
    courseView = course;

    lastLeadRemarkStage = 0;
    slowStartSaid = earlyLeaderSaid = 0;
    lastQuickenLength = 0;
    lastFullRundownStage = 0;
    lastDistanceCall = 0;
    lastFavouriteGap = 0;
    favouriteBeatenSaid = 0;
    lastGoodJumper = 0;
    lastRundownStage = 0;
    lastProgressStage = 0;
    widestRunner = 0;
    lastWideStage = 0;
    pendingLandmark = 0;

    // Least time between the director's timed remarks. It shrinks this value itself near the
    // finish.
    minGapMs = furlongs <= 6.0f ? 700 : furlongs <= 8.0f ? 1200 : furlongs <= 12.0f ? 1500 : furlongs <= 20.0f ? 2000 : 3000;

    bigRaceCourse(course != nullptr ? course->name : nullptr, aintree, epsom, cheltenham);

    // 99 lies beyond the spacing these counters are tested against, so the first remark of each
    // kind need not wait.
    sinceHandedness = sinceFavouriteCheck = sinceLastRunnerRemark = 99;
    sinceGoingWellRemark = sinceMoveRemark = sinceFavouriteBlocked = 99;
    onBend = 0;
    runnerCount = runnersRunning = runners;
    raceState = state;
    finished = 0;
    unseatTickRef = state != nullptr ? state->unseatTick.data() : nullptr;
    favourite = 0;
    jointFavourites = 0;

    // One marked runner becomes the favourite. With two or more the number goes back to 0 and only
    // the joint flag is set, so no single runner is spoken of as the favourite.
    int marked = 0;
    for (int r = 1; r <= runners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        outAnnounced[i] = hardRidden[i] = fallAnnounced[i] = hasLed[i] = 0;
        if (race->favourite[i] == 0) continue;
        if (++marked == 1) favourite = r;
    }
    if (marked > 1) {
        favourite = 0;
        jointFavourites = 1;
    }

    unitsPerLength = units;
    leftHanded = isLeftHanded ? 1 : 0;
    // Stage 0 also tells the director's update to forget the places of the previous race.
    lastStage = 0;
    // Four stages make a furlong. Over 8 furlongs that gives 32 stages and a late phase from 1 +
    // 26 = 27; a feature race takes off a further 8 / 7 + 1 and starts it at 24.
    stageCount = static_cast<int>(furlongs * 4.0f);
    lateStage = static_cast<int>(furlongs * 0.125f + static_cast<float>(stageCount - 6));
    if (named) lateStage = static_cast<int>(static_cast<float>(lateStage) - (furlongs / 7.0f + 1.0f));
    startAnnounced = 0;
}

void cCommentary::announceStart() {
    if (silent) return;
    if (!startAnnounced && jumpKind == 0 && g_speechState.load() == kSpeechIdle) {
        sayEvent(1, false, 0, 0);
        speakNext();
    }
    startAnnounced = 1;
}

void cCommentary::sayOff() {
    if (silent) return;
    // Set before speakNext, which would otherwise hold the rate at 1.0. From here on introduce
    // does nothing.
    raceRunning = 1;
    sayEvent(2, false, 0, 0);
    speakNext();
}

void cCommentary::introduce(int withWeather) {
    if (raceRunning) return;
    introduceRace(withWeather);
    speakNext();
}

int cCommentary::bigRaceKind(const char* raceName) {
    if (raceName == nullptr) return 0;
    if (strcasecmp(raceName, "Grand national") == 0) return 1;
    if (strcasecmp(raceName, "Cheltenham Gold Cup") == 0) return 2;
    if (strcasecmp(raceName, "Epsom Derby") == 0) return 3;
    return 0;
}

int cCommentary::courseCode() const { return courseCodeOf(aintree != 0, cheltenham != 0, epsom != 0, bigRace); }

// The course outranks the race name: Aintree gives 18 whatever is run there, and 10 is left for a
// big race away from the three courses.
int cCommentary::courseCodeOf(bool atAintree, bool atCheltenham, bool atEpsom, int bigRaceKindValue) {
    if (atAintree) return 18;
    if (atCheltenham) return 11;
    if (atEpsom) return 13;
    if (bigRaceKindValue != 0) return 10;
    return 0;
}

void cCommentary::bigRaceCourse(const char* courseName, std::uint8_t& atAintree, std::uint8_t& atEpsom,
                                std::uint8_t& atCheltenham) {
    // Cleared first, so at most one flag is set and an unknown course leaves none.
    atAintree = atEpsom = atCheltenham = 0;
    if (startsWithNoCase(courseName, "Aintree")) atAintree = 1;
    else if (startsWithNoCase(courseName, "Epsom")) atEpsom = 1;
    else if (startsWithNoCase(courseName, "Cheltenham")) atCheltenham = 1;
}

void cCommentary::setVolume(float value) { volume = std::clamp(value, 0.0f, 50.0f); }

// ---- queue ----

std::string tidySentence(const char* text) {
    // Works in one pass on what is already written. "He  leads , easily ." becomes "He leads,
    // easily.": the doubled space is skipped, and the space before each stop is taken back out.
    // One removal is enough, because two spaces in a row are not let in.
    std::string out;
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const char ch = *p;
        const bool stop = ch == '.' || ch == ',' || ch == '!' || ch == '?';
        if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
        if (stop && !out.empty() && out.back() == ' ') out.pop_back();
        out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool cCommentary::queueText(const char* raw, int kind, int priority) {
    if (finished || raw == nullptr) return false;
    const std::string text = tidySentence(raw);
    // Compared after tidying, so a repeat that differs only in spacing is caught too. An empty
    // sentence switches the guard off for the next one.
    if (hasLastAccepted_ && lastAccepted_ == text) return false;
    hasLastAccepted_ = !text.empty();
    lastAccepted_ = hasLastAccepted_ ? text : "";

    SpeechQueueEntry entry;
    entry.text = text;
    entry.queuedMs = KMiscTools::getMilliseconds();
    entry.kind = kind;
    entry.priority = static_cast<std::uint8_t>(priority);
    // Only the front entry decides. With A (priority 0) waiting, B (priority 1) replaces it; C
    // (priority 0) then queues behind B, and a later D joins them because B is still in front.
    if (!queue.empty() && queue.front().priority == 0) clearQueue();
    queue.push_back(std::move(entry));
    return true;
}

bool cCommentary::popSpeech() {
    if (queue.empty()) return false;
    queue.pop_front();
    return true;
}

void cCommentary::clearQueue() { queue.clear(); }

void cCommentary::speakNext() {
    // The shared text is written only while the thread is idle: in any other state it may be
    // reading it.
    if (queue.empty() || g_speechState.load() != kSpeechIdle) return;
    SpeechQueueEntry& head = queue.front();

    std::string text = "<sig amplitude='";
    appendFormatted(text, "%.2f", volume);
    text += "'>";
    // Escaped before the tags go round it, so that the mark-up itself stays intact.
    const std::string sentence = escapeSpeechText(head.text.c_str());
    if (head.kind == 0 || head.kind == 1) {
        text += sentence;
        text += "</sig>";
    } else {
        const float furlongs = race != nullptr ? race->distance : 0.0f;
        const bool named = race != nullptr && race->featureRace != 0;
        if (head.kind != 4) {
            // Furlongs left, counting the current one. Over 8 furlongs, stage 20 gives 12 / 4 + 1
            // = 4 and stage 21 gives 11 / 4 + 1 = 3, which turns the voice excited. A long race
            // and a feature race each put that off by one furlong.
            int left = static_cast<int>(static_cast<int>(furlongs * 4.0f - static_cast<float>(lastStage)) / 4) + 1;
            if (furlongs >= 16.0f) ++left;
            if (named) ++left;
            if (left <= 3) head.kind = 4;
        }
        // Starts again from baseRate for each such sentence, so the additions below do not pile
        // up.
        rate = baseRate;
        if (lastStage >= lateStage) {
            if (order != nullptr && gaps != nullptr && unitsPerLength > 0) {
                const int first = order[1], second = order[2];
                // Both numbers index gaps, so they are checked against the table size first.
                if (first >= 0 && first < kCommentaryRunners && second >= 0 && second < kCommentaryRunners) {
                    // Whole lengths, rounded down: at 85 units a length, 250 units count as 2 and
                    // still raise the rate, while 255 count as 3 and do not.
                    const int apart = std::abs(gaps[first] - gaps[second]) / unitsPerLength;
                    if (apart < 3) {
                        rate += 0.1f;
                        if (lastStage >= stageCount - 5) rate += 0.05f;
                    }
                }
            }
        }
        rate = std::min(rate, 1.4f);
        if (!raceRunning) rate = 1.0f;
        if (lastStage < lateStage && draw(45) == 0) text += kSpurts[draw(3)];
        const bool rated = rate != 1.0f;
        if (rated) {
            text += "<sig rate ='";
            appendFormatted(text, "%.2f", rate);
            text += "'>";
        }
        if (head.kind == 4) text += "<voice emotion='cross'>";
        text += sentence;
        if (head.kind == 4) text += "</voice>";
        if (rated) text += "</sig>";
        text += "</sig>";
    }
    // Cuts an overlong text so that the terminator still fits.
    const std::size_t length = std::min(text.size(), speechText.size() - 1);
    std::memcpy(speechText.data(), text.data(), length);
    speechText[length] = '\0';
    // From this store on the thread may read the buffer, so the copy has to be complete.
    g_speechState.store(kSpeechSpeak);
    popSpeech();
}

bool cCommentary::isSpeaking() const { return g_speechState.load() == kSpeechSpeak; }

void cCommentary::stopSpeaking() {
    // Sentences still waiting are dropped even while the thread is idle: the next screen must not
    // hear the last one's.
    raceRunning = 0;
    // raceRunning is already 0 here, which lets introduce speak again for the next race. When the
    // thread is busy the caller is then blocked for kStopWaitMs.
    clearQueue();
    if (g_speechState.load() == kSpeechIdle) return;
    g_speechState.store(kSpeechStop);
    std::this_thread::sleep_for(std::chrono::milliseconds(kStopWaitMs));
}

void cCommentary::stop() { stopSpeaking(); }

// Puts odds into words: "7/2" becomes "7 to 2" and " evs." becomes " evens.". The result is only
// queued, at priority 0, so the next sentence replaces it if it is still waiting. The return value
// is true even when the queue refuses the text.
bool cCommentary::sayText(const char* text, bool kindFlag) {
    if (text == nullptr) return true;
    std::string spoken;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '/') {
            spoken += " to ";
        } else if (text[i] == ' ' && i + 4 < n && std::strncmp(text + i + 1, "evs", 3) == 0 &&
                   (text[i + 4] == '.' || text[i + 4] == ' ')) {
            spoken += " evens";
            i += 3;   // the full stop or space after it is copied next
        } else {
            spoken += text[i];
        }
    }
    queueText(spoken.c_str(), kindFlag ? 1 : 0, 0);
    return true;
}

// ---- the speech thread ----

void cCommentary::startSpeechThread() {
    if (g_speechState.load() == kSpeechIdle) speechText[0] = '\0';
    if (speechThread != nullptr) return;
    // Raised before the thread exists, so the destructor cannot take a thread that has not yet run
    // for one that has ended.
    speechThreadRunning_.store(true);
    const std::string voiceFile = speechVoiceFile();
    speechThread = new std::thread([this, voiceFile] {
        speechThreadMain(speechText.data(), voiceFile);
        speechThreadRunning_.store(false);
    });
}

void cCommentary::quitSpeechThread() { g_speechState.store(kSpeechQuit); }
