// The sampled commentator: its race hand-over, director and sample sequences.
#include "commentary/sample_commentary.h"

cSampleCommentary g_sampleCommentary;

const std::array<std::array<std::int32_t, kSampleSequenceLength>, kSampleSequenceRows> kSampleSequences{};

void cSampleCommentary::beginRace(const RaceDayRace*, bool, const RacecourseView*, const std::int32_t*,
                                  const std::int32_t*, const CommentaryPlan*, RaceState*, bool, int, const char*, int,
                                  int, int, int, bool) {}
void cSampleCommentary::setSoundBank(CommentarySoundBank* bank) { soundBank = bank; }
void cSampleCommentary::quietCommentary() {}
void cSampleCommentary::restoreCommentaryVolume(bool) {}
void cSampleCommentary::announceStart() {}
void cSampleCommentary::sayOff() {}
bool cSampleCommentary::update(int, bool, bool, bool, std::uint8_t, int, int, int, int) { return false; }
bool cSampleCommentary::updateTv(int, bool, bool, bool, std::uint8_t, int, int, int, int) { return false; }
void cSampleCommentary::stopAll() {}
int cSampleCommentary::courseCode() const { return 0; }
