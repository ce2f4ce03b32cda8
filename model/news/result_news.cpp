// The result stories: a named race's winner, and a course winner running well there again.
#include "model/news/result_news.h"

#include <algorithm>

#include "model/horse/horse.h"
#include "model/news/newspaper.h"
#include "model/programme/meeting.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"

namespace gc {

namespace {

// Bounds the loop in tellRaceResult, which starts behind the winner, so only the second and third
// are looked at.
constexpr std::size_t kPlacesTold = 3;

bool wonAtCourse(const gc::horse& h, int courseId) {
    return std::any_of(h.courseWins.begin(), h.courseWins.end(), [&](const courseWin& w) { return w.courseId == courseId; });
}

}  // namespace

void tellRaceResult(const gc::meetingRace& mr, const std::vector<int>& placed) {
    if (placed.empty()) return;
    if (mr.programmeRef != 0) {
        // Lives to the end of this block, so it is still in place while the story is written.
        const storyDraws draws(kNewsBigRaceResult);
        gNews.writeBigRaceResult(mr.runnerHorse(placed[0]), mr.race, placed[0], mr.programmeRef);
    }
    // The smaller bound covers short results: with two horses placed, only index 1 is tried.
    for (std::size_t p = 1; p < std::min(placed.size(), kPlacesTold); ++p) {
        gc::horse* h = mr.runnerHorse(placed[p]);
        if (h == nullptr || !wonAtCourse(*h, mr.courseId)) continue;
        const storyDraws draws(kNewsCourseStory);
        // Only a story that was really written ends the search; on false the next placed horse
        // gets its chance.
        if (gNews.writeCourseStory(h, courseByWorldId(mr.courseId))) return;
    }
}

}  // namespace gc
