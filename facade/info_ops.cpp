// The info pages' lookups: a course's sub-course layout types, the overall distance records of a
// kind of course, the sale value of a horse offered to the players and a jockey's form-book races.
#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/view_draws.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/racing/form_book.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

int GameFacade::subCourseType(int courseId, int family, int n) {
    const gc::racecourse* course = gc::courseByWorldId(courseId);
    // Past the family's last layout the model hands back the course itself.
    if (course == nullptr || n < 1 || n > course->layoutCountOfFamily(family)) return 0;
    const gc::racecourse* layout = gRules.findSubCourse(courseId, family, n);
    return layout != nullptr ? layout->layoutType : 0;
}

int GameFacade::horseValue(int horseId) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    if (h == nullptr) return 0;
    // The valuation draws; shown, it draws on its own and reads the same all day.
    const viewDraws draws(viewSubject::horseValue, horseId);
    return h->saleValue();
}

namespace {

// The record of every distance over the layouts of the kind, from the layout's record table.
void bestOverWorld(RegionRecordArrays& out, int obstacleKind, int table) {
    out = RegionRecordArrays{};
    for (int r = 1; r <= gWorld.regionCount(); ++r)
        for (int n = 1;; ++n) {
            const gc::racecourse* course = gWorld.regionCourse(r, n);
            if (course == nullptr) break;
            for (int k = 1; k <= course->layoutCount(); ++k) {
                const gc::racecourse* layout = course->layout(k);
                if (layout == nullptr || layout->obstacleKind != obstacleKind) continue;
                for (int d = gc::racecourse::kFirstRecordDistance; d <= gc::racecourse::kLastRecordDistance; ++d) {
                    const gc::courseRecordInfo rec = layout->courseRecord(d, table, nullptr, nullptr);
                    if (rec.time == 0 || (out.bestTime[d] != 0 && rec.time >= out.bestTime[d])) continue;
                    out.bestTime[d] = rec.time;
                    out.averageTime[d] = rec.average;
                    out.holderId[d] = rec.holderId;
                    out.holderName[d] = rec.holderName;
                    out.recordCourse[d] = course->worldId;
                    out.recordYear[d] = GameFacade::calendarYear(rec.year);
                }
            }
        }
}

}  // namespace

void GameFacade::fillDistanceRecords(RacecourseView& view) {
    const bool flat = view.obstacleKind == gc::racecourse::kNoObstacles;
    bestOverWorld(view.regionRecord, view.obstacleKind, flat ? 1 : 0);
    if (flat) bestOverWorld(view.region0Record, view.obstacleKind, 0);
    else view.region0Record = RegionRecordArrays{};
}

int GameFacade::searchFormBookByJockey(int jockeyId) {
    if (jockeyId <= 0 || !gWorld.isJockeyRef(jockeyId)) return 0;
    const gc::jockey* j = gWorld.jockey(jockeyId);
    if (j == nullptr || j == gWorld.nullJockey()) return 0;
    return gFormBook.searchByJockey(j->id);
}
