// The league races store: its days, declarations, results, entry queue and files.
#include "model/programme/league_races.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/world/side_files.h"

// Keeps the league's days, each a list of meetings holding races, together with a result history
// and a queue of entries waiting for races. Days, meetings, races, declarations and queue entries
// are addressed by 1-based position, and a position outside its list gives null, false or 0. Race
// lookups go through raceAt, which steps from day to meeting to race and checks each number. Days
// and results are saved and loaded together as one archive, while the queue has a file of its own.
gc::leagueRaces gLeague;

namespace gc {

namespace {

// Smallest stored size of each record, handed to in.count with the count being read. A day is four
// 32-bit values, so 16 bytes; an empty meeting is just its race count, 4 bytes; a race has 44
// bytes of numbers and flags besides its two texts.
constexpr int kMinDayBytes = 16;
constexpr int kMinMeetingBytes = 4;
constexpr int kMinRaceBytes = 48;
constexpr int kMaxMonth = 12;
constexpr int kMaxDayOfMonth = 31;

// The field order here is the file format, so any change must be mirrored in readRace.
void writeRace(binaryWriter& out, const leagueRace& r) {
    out.i32(r.region);
    out.i32(r.courseId);
    out.i32(r.subCourse);
    out.i32(r.going);
    out.i32(r.raceType);
    out.f32(r.distance);
    out.i32(r.ageGroup);
    out.i32(r.prize);
    out.u8(r.males);
    out.u8(r.females);
    out.u8(r.run);
    // Fills the three flag bytes up to four; readRace reads this byte and drops it.
    out.u8(0);
    out.i32(r.maxEntries);
    out.text(r.name);
    out.text(r.replayUrl);
    out.i32(static_cast<int32_t>(r.declarations.size()));
    for (int32_t d : r.declarations) out.i32(d);
}

leagueRace readRace(binaryReader& in) {
    // When the reader fails midway this still returns a partly filled race, so the caller must
    // test in.ok() before keeping it.
    leagueRace r;
    r.region = in.i32();
    r.courseId = in.i32();
    r.subCourse = in.i32();
    r.going = in.i32();
    r.raceType = in.i32();
    r.distance = in.f32();
    r.ageGroup = in.i32();
    r.prize = in.i32();
    r.males = in.u8();
    r.females = in.u8();
    r.run = in.u8();
    in.u8();
    r.maxEntries = in.i32();
    r.name = in.text(leagueRaces::kMaxTextLength);
    r.replayUrl = in.text(leagueRaces::kMaxTextLength);
    const int32_t n = in.count(4, "bad declaration count");
    for (int i = 0; in.ok() && i < n; ++i) r.declarations.push_back(in.i32());
    return r;
}

// The result key of a race: day x 100 + meeting x 10 + race.
int resultKey(int dayN, int meeting, int raceN) { return dayN * 100 + meeting * 10 + raceN; }

}  // namespace

// Empties memory only; the archive and the queue file stay as they are.
void leagueRaces::clear() {
    days_.clear();
    results_.clearRecords();
    queue_.clear();
}

const leagueDay* leagueRaces::day(int n) const {
    return n >= 1 && n <= dayCount() ? &days_[static_cast<std::size_t>(n) - 1] : nullptr;
}

// The new day goes at the end with one meeting and no races, so the returned count is also its
// number. Its date is left for setDay.
int leagueRaces::addDay() {
    days_.emplace_back();
    days_.back().meetings.resize(1);
    return dayCount();
}

bool leagueRaces::deleteDay(int n) {
    if (day(n) == nullptr) return false;
    days_.erase(days_.begin() + (n - 1));
    // Queued entries follow their days; those of the deleted day go.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [n](const leagueQueueEntry& e) { return e.day == n; }),
                 queue_.end());
    // Runs after the removal above: deleting day 3 turns entries for day 5 into day 4. In the
    // reverse order, day 4's entries would become day 3 and be removed as well.
    for (leagueQueueEntry& e : queue_)
        if (e.day > n) --e.day;
    return true;
}

// Returns n on success and 0 when an argument is out of range, in which case the day is untouched.
int leagueRaces::setDay(int n, int month, int dayOfMonth, int year, int meetingCount) {
    if (day(n) == nullptr || month < 1 || month > kMaxMonth || dayOfMonth < 1 || dayOfMonth > kMaxDayOfMonth ||
        meetingCount < 1 || meetingCount > kMaxMeetings)
        return 0;
    leagueDay& d = days_[static_cast<std::size_t>(n) - 1];
    d.month = month;
    d.dayOfMonth = dayOfMonth;
    d.year = year;
    // A smaller count drops the last meetings along with their races; a larger one appends empty
    // meetings.
    d.meetings.resize(static_cast<std::size_t>(meetingCount));
    return n;
}

// The pointer leads into nested vectors, so it must not be kept across calls that add or remove
// days, meetings or races.
leagueRace* leagueRaces::raceAt(int dayN, int meeting, int raceN) {
    if (day(dayN) == nullptr) return nullptr;
    leagueDay& d = days_[static_cast<std::size_t>(dayN) - 1];
    if (meeting < 1 || meeting > static_cast<int>(d.meetings.size())) return nullptr;
    auto& races = d.meetings[static_cast<std::size_t>(meeting) - 1].races;
    if (raceN < 1 || raceN > static_cast<int>(races.size())) return nullptr;
    return &races[static_cast<std::size_t>(raceN) - 1];
}

const leagueRace* leagueRaces::race(int dayN, int meeting, int raceN) const {
    // The cast is harmless because raceAt changes nothing and the result is handed out as const
    // again.
    return const_cast<leagueRaces*>(this)->raceAt(dayN, meeting, raceN);
}

bool leagueRaces::setRace(int dayN, int meeting, int raceN, const leagueRace& fields) {
    if (day(dayN) == nullptr || raceN < 1 || raceN > kMaxRaces) return false;
    leagueDay& d = days_[static_cast<std::size_t>(dayN) - 1];
    if (meeting < 1 || meeting > static_cast<int>(d.meetings.size())) return false;
    auto& races = d.meetings[static_cast<std::size_t>(meeting) - 1].races;
    // Setting race 4 of a meeting with two races creates both 3 and 4, and race 3 keeps default
    // fields until it is set.
    if (static_cast<int>(races.size()) < raceN) races.resize(static_cast<std::size_t>(raceN));
    leagueRace& r = races[static_cast<std::size_t>(raceN) - 1];
    // The declarations are put aside because the assignment replaces the whole race. Those in
    // fields are ignored, but its other values, the run flag included, take effect.
    std::vector<int32_t> declarations = std::move(r.declarations);
    r = fields;
    r.declarations = std::move(declarations);
    return true;
}

bool leagueRaces::setReplayUrl(int dayN, int meeting, int raceN, const char* url) {
    leagueRace* r = raceAt(dayN, meeting, raceN);
    if (r == nullptr) return false;
    // Cut to the same length limit readRace uses. A null url removes the stored one, while an
    // empty string is kept as a present, empty text.
    if (url != nullptr) r->replayUrl = std::string(url).substr(0, kMaxTextLength);
    else r->replayUrl.reset();
    return true;
}

bool leagueRaces::raceAsProgramme(int dayN, int meeting, int raceN, programmeRace& out) const {
    // Reset first, so a failed lookup leaves default values and nothing from an earlier call.
    out = programmeRace{};
    const leagueRace* r = race(dayN, meeting, raceN);
    if (r == nullptr) return false;
    out.courseId = r->courseId;
    out.layoutType = r->subCourse;
    out.raceType = r->raceType;
    out.distance = r->distance;
    out.ageCode = r->ageGroup;
    // One males flag covers the first three sex slots and one females flag the last two.
    out.sexFlags = {r->males, r->males, r->males, r->females, r->females};
    out.prize = r->prize;
    out.region = r->region;
    out.meeting = meeting;
    out.raceNumber = raceN;
    return true;
}

bool leagueRaces::markRun(int dayN, int meeting, int raceN) {
    leagueRace* r = raceAt(dayN, meeting, raceN);
    if (r == nullptr) return false;
    r->run = 1;
    return true;
}

// Refuses a negative index or a horse already declared for the race. The maxEntries limit is
// applied in submitEntry, not here.
bool leagueRaces::declare(int dayN, int meeting, int raceN, int horseIndex) {
    leagueRace* r = raceAt(dayN, meeting, raceN);
    if (r == nullptr || horseIndex < 0) return false;
    if (std::find(r->declarations.begin(), r->declarations.end(), horseIndex) != r->declarations.end()) return false;
    r->declarations.push_back(horseIndex);
    return true;
}

// Later declarations move down one number, so remove several from the highest number to the
// lowest.
bool leagueRaces::removeDeclaration(int dayN, int meeting, int raceN, int n) {
    leagueRace* r = raceAt(dayN, meeting, raceN);
    if (r == nullptr || n < 1 || n > static_cast<int>(r->declarations.size())) return false;
    r->declarations.erase(r->declarations.begin() + (n - 1));
    return true;
}

bool leagueRaces::recordResult(gc::racecourse* layout, raceCard& card, int dayN, int meeting, int raceN) {
    leagueRace* r = raceAt(dayN, meeting, raceN);
    if (r == nullptr) return false;
    // Set before the history is written, so the race counts as run even if addRun returns false.
    r->run = 1;
    // Day 12, meeting 2, race 3 gives key 1223; resultCount must build the same key to find the
    // record. An unnamed race passes null as its name.
    return results_.addRun(layout, card, r->name ? r->name->c_str() : nullptr, resultKey(dayN, meeting, raceN),
                           meeting, raceN);
}

int leagueRaces::resultCount(int dayN, int meeting, int raceN) const {
    // A nonzero meeting asks about one race and gives 0 or 1. Meeting 0 counts the whole day's
    // results and ignores raceN.
    if (meeting != 0) return results_.findRecord(resultKey(dayN, meeting, raceN), meeting, raceN) != nullptr ? 1 : 0;
    int n = 0;
    for (int m = 1; m <= kMaxMeetings; ++m)
        for (int r = 1; r <= kMaxRaces; ++r)
            if (results_.findRecord(resultKey(dayN, m, r), m, r) != nullptr) ++n;
    return n;
}

const leagueQueueEntry* leagueRaces::queueEntry(int n) const {
    return n >= 1 && n <= queueSize() ? &queue_[static_cast<std::size_t>(n) - 1] : nullptr;
}

bool leagueRaces::submitEntry(int horseIndex, int dayN, int meeting, int raceN) {
    const leagueRace* r = race(dayN, meeting, raceN);
    if (r == nullptr) return false;
    int queued = 0;
    for (const leagueQueueEntry& e : queue_) {
        if (e.day != dayN || e.meeting != meeting || e.race != raceN) continue;
        if (e.horseIndex == horseIndex) return false;
        ++queued;
    }
    // Queued and declared horses share the limit: with maxEntries 10, 7 declared and 2 queued
    // leave room for one more, and the next is refused. Zero or less means no limit.
    if (r->maxEntries > 0 && queued + static_cast<int>(r->declarations.size()) >= r->maxEntries) return false;
    queue_.push_back({horseIndex, dayN, static_cast<uint8_t>(meeting), static_cast<uint8_t>(raceN)});
    saveQueue();
    return true;
}

// Changes memory only, unlike submitEntry, which saves at once; call saveQueue to keep the
// removal.
bool leagueRaces::removeQueueEntry(int n) {
    if (queueEntry(n) == nullptr) return false;
    queue_.erase(queue_.begin() + (n - 1));
    return true;
}

int leagueRaces::loadQueue() {
    // A queue already in memory wins and the file is not read.
    if (!queue_.empty()) return queueSize();
    binaryReader in = binaryReader::fromFile(LIB::userFolder() + kQueueFile);
    const int32_t n = in.count(leagueQueueEntry::kBytes, "bad queue count");
    // Entries gather in a local list, so a damaged file leaves the queue empty instead of half
    // loaded.
    std::vector<leagueQueueEntry> queue;
    for (int i = 0; in.ok() && i < n; ++i) {
        leagueQueueEntry e;
        e.horseIndex = in.i32();
        e.day = in.i32();
        e.meeting = in.u8();
        e.race = in.u8();
        in.skip(2);
        queue.push_back(e);
    }
    if (in.ok()) queue_ = std::move(queue);
    return queueSize();
}

bool leagueRaces::saveQueue() const {
    binaryWriter out;
    out.i32(static_cast<int32_t>(queue_.size()));
    for (const leagueQueueEntry& e : queue_) {
        out.i32(e.horseIndex);
        out.i32(e.day);
        out.u8(e.meeting);
        out.u8(e.race);
        // Pads an entry to twelve bytes, matching the skip in loadQueue.
        out.zeros(2);
    }
    // The error code keeps a failure from throwing; if the folder is still unusable, the save
    // below reports it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(LIB::userFolder() + kQueueFile).parent_path(), ec);
    return out.saveToFile(LIB::userFolder() + kQueueFile);
}

void leagueRaces::write(binaryWriter& out) const {
    out.i32(static_cast<int32_t>(days_.size()));
    for (const leagueDay& d : days_) {
        out.i32(d.month);
        out.i32(d.dayOfMonth);
        out.i32(d.year);
        out.i32(static_cast<int32_t>(d.meetings.size()));
        for (const leagueMeeting& m : d.meetings) {
            out.i32(static_cast<int32_t>(m.races.size()));
            for (const leagueRace& r : m.races) writeRace(out, r);
        }
    }
    results_.write(out, true);
}

// Everything is read into locals, and the store changes only once both days and results have been
// read, so a false return leaves the old contents whole.
bool leagueRaces::read(binaryReader& in) {
    const int32_t n = in.count(kMinDayBytes, "bad league day count");
    std::vector<leagueDay> days;
    for (int i = 0; in.ok() && i < n; ++i) {
        leagueDay d;
        d.month = in.i32();
        d.dayOfMonth = in.i32();
        d.year = in.i32();
        const int32_t meetings = in.count(kMinMeetingBytes, "bad league meeting count");
        // Failing the reader also ends the loops, since each tests in.ok().
        if (meetings > kMaxMeetings) in.fail("bad league meeting count");
        for (int m = 0; in.ok() && m < meetings; ++m) {
            leagueMeeting meeting;
            const int32_t races = in.count(kMinRaceBytes, "bad league race count");
            if (races > kMaxRaces) in.fail("bad league race count");
            for (int r = 0; in.ok() && r < races; ++r) meeting.races.push_back(readRace(in));
            d.meetings.push_back(std::move(meeting));
        }
        days.push_back(std::move(d));
    }
    if (!in.ok()) return false;
    runHistory results;
    if (!results.read(in, true)) return false;
    days_ = std::move(days);
    // The history owns its records: hand them over one by one.
    results_.clearRecords();
    for (auto& record : results.records) results_.records.push_back(std::move(record));
    results.records.clear();
    return true;
}

bool leagueRaces::load() {
    // Inflated in memory: loading writes nothing.
    std::vector<uint8_t> bytes;
    if (gSaveZip.read(LIB::userFolder() + kFileName, bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok)
        return false;
    binaryReader in(std::move(bytes));
    return in.ok() && read(in);
}

bool leagueRaces::save() const {
    const std::string archive = LIB::userFolder() + kFileName;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(archive).parent_path(), ec);
    // The previous archive is copied to .bak, replacing an older backup. The first save has
    // nothing to copy, and a failed copy does not stop the save.
    if (std::filesystem::exists(archive, ec))
        std::filesystem::copy_file(archive, archive + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
    binaryWriter out;
    write(out);
    // The old file stays until the new one is whole on the disk.
    return replaceContainer(out.buffer(), archive);
}

}  // namespace gc
