// The commentator's race hand-over, the start remarks and the speech queue.
#include "commentary/commentary.h"

#include "commentary/speech_thread.h"

cCommentary g_commentary;

cCommentary::cCommentary() = default;
cCommentary::~cCommentary() = default;

void cCommentary::beginRace(const RaceDayRace*, const RaceDayMeeting*, const char*, bool, const RacecourseView*,
                            const std::int32_t*, const std::int32_t*, const CommentaryPlan*, RaceState*, bool, int,
                            const char*, int, int, int, int, bool, const char* const*, const char* const*,
                            const char* const*) {}
void cCommentary::announceStart() {}
void cCommentary::sayOff() {}
void cCommentary::introduce(int) {}
int cCommentary::bigRaceKind(const char*) { return 0; }
int cCommentary::courseCode() const { return 0; }
void cCommentary::setVolume(float) {}
void cCommentary::startSpeechThread() {}
void cCommentary::quitSpeechThread() {}
bool cCommentary::queueText(const char*, int, int) { return false; }
bool cCommentary::popSpeech() { return false; }
void cCommentary::clearQueue() {}
void cCommentary::speakNext() {}
bool cCommentary::isSpeaking() const { return false; }
void cCommentary::stopSpeaking() {}
void cCommentary::stop() {}
bool cCommentary::sayText(const char*, bool) { return true; }
