// Course and layout look-ups of the world by id, for the race records and the form book.
#pragma once

namespace gc {

class racecourse;

// Ids above 99999 are region x 100000 + 1-based index, smaller ids a 1-based index in the
// current region's list; none for an id that names no course.
gc::racecourse* courseByWorldId(int id);
// The layout of that type of the course; none when either is missing.
gc::racecourse* layoutByWorldId(int courseId, int layoutType);

}  // namespace gc
