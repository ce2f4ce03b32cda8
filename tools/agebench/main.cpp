// agebench: one new betting-and-life game of the shipped world played headless for many seasons
// (as the shell's skip through the day plays it), saved and loaded back at each season's end.
// Per season it prints the season's headless time, the state file's and companion's sizes, the
// process's memory at the season's start, the save's and load's times, and what the state file's
// largest parts weigh, so that whatever grows with the game's age shows where it lives. Times are
// processor seconds (the save's second thread included), which a machine shared with other work
// disturbs far less than the clock on the wall.
//
// Usage: agebench [seasons (25)] [flat|both (flat)] [--no-load]
// With --no-load the save is timed but the game plays on without being loaded back each season
// (the load is then timed at the last season only).
//
// Columns after the bar, in MB of saved bytes: the form cards, the feature archive, the two
// newspapers, the horse summaries, the people (jockeys, owners, trainers), the places (courses,
// stables, studs), the live horses' records (the companion before packing) and the run histories
// they carry; then the counts of horse slots, form cards, feature cards, live horses and breeding
// stock.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "facade/save_sections.h"
#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/form_book.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "tools/headless/headless_season.h"

namespace {

namespace fs = std::filesystem;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / 1e6; }

// Resident set now, not the peak: what the process holds at this moment.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return megabytes(static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
}

// Heap bytes the program holds (freed blocks the allocator keeps are not counted).
double heapInUseMegabytes() { return megabytes(mallinfo2().uordblks); }

template <typename Write>
std::size_t bytesOf(Write&& write) {
    gc::binaryWriter out;
    write(out);
    return out.size();
}

// The state file's parts that can grow with the game's age.
struct Parts {
    std::size_t formCards = 0, featureCards = 0, news = 0, summaries = 0, people = 0, places = 0;
    std::size_t liveHorses = 0, horseHistories = 0;
    int slots = 0, archived = 0, live = 0, breeding = 0, historyRecords = 0;
};

Parts measureParts() {
    Parts p;
    p.formCards = bytesOf([](gc::binaryWriter& out) {
        for (const auto& e : gFormBook.cards) e->write(out, false, false);
    });
    p.featureCards = bytesOf([](gc::binaryWriter& out) {
        for (const auto& e : gFormBook.featureCards) e->write(out, false, false);
    });
    p.news = bytesOf([](gc::binaryWriter& out) {
        gNews.save(out);
        gNewsB.save(out);
    });
    p.summaries = bytesOf([&p](gc::binaryWriter& out) {
        for (const gc::horseSlot* slot : gWorld.horseSlots) {
            ++p.slots;
            if (slot == nullptr || slot->state == gc::kSlotEmpty) continue;
            if (gc::horseSlot::holdsHorseState(slot->state)) {
                ++p.live;
                if (slot->state == gc::kSlotBreeding) ++p.breeding;
                continue;
            }
            ++p.archived;
            slot->writeSummaryOnly(out);
        }
    });
    const int current = gWorld.currentRegion;
    for (const gc::regionRecord& r : gWorld.regions) {
        gWorld.currentRegion = static_cast<int>(&r - gWorld.regions.data()) + 1;
        p.people += bytesOf([&r](gc::binaryWriter& out) {
            for (const gc::jockey* j : r.jockeys) j->write(out);
            for (const gc::owner* o : r.owners) o->write(out, false);
            for (const gc::trainer* t : r.trainers) t->write(out, false);
        });
        p.places += bytesOf([&r](gc::binaryWriter& out) {
            for (const gc::racecourse* c : r.courses) c->write(out);
            for (const gc::stable* s : r.stables) s->write(out);
            for (const gc::studFarm* s : r.studs) s->write(out);
        });
    }
    gWorld.currentRegion = current;
    p.liveHorses = bytesOf([](gc::binaryWriter& out) { savefile::writeLiveHorses(out); });
    p.horseHistories = bytesOf([&p](gc::binaryWriter& out) {
        for (const gc::horseSlot* slot : gWorld.horseSlots) {
            if (slot == nullptr || !gc::horseSlot::holdsHorseState(slot->state)) continue;
            const gc::horse* h = slot->horse();
            if (h == nullptr || !h->runHistory) continue;
            p.historyRecords += h->runHistory->count();
            h->runHistory->write(out, true);
        }
    });
    return p;
}

bool loadInto(const std::string& path, const std::string& user) {
    std::uint8_t difficulty = 0;
    int mode = 0;
    return GameFacade::loadGame(path.c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0);
}

std::size_t sizeOrZero(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

}  // namespace

int main(int argc, char** argv) {
    int seasons = 25;
    headless::codes codes = headless::codes::flat;
    bool reload = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "both") == 0)
            codes = headless::codes::both;
        else if (std::strcmp(argv[i], "flat") == 0)
            codes = headless::codes::flat;
        else if (std::strcmp(argv[i], "--no-load") == 0)
            reload = false;
        else
            seasons = std::max(1, std::atoi(argv[i]));
    }
    bool g = headless::startGame("agebench", codes, CORVANEL_BIN_DIR);
    if (!g) {
        std::fprintf(stderr, "agebench: no game\n");
        return 1;
    }
    const std::string user = (fs::temp_directory_path() / "corvanel-agebench").string() + "/";
    const std::string slot = user + "saves/1.sav";
    const std::string companion = user + "saves/1.sax";
    auto block = std::make_unique<RaceDayData>();

    std::printf("%6s %8s %6s %8s %8s %8s %8s %7s %7s | %7s %7s %6s %7s %7s %6s %7s %7s %6s %6s %6s %6s %6s\n", "season",
                "season_s", "races", "state_MB", "comp_MB", "RSS_MB", "heap_MB", "save_s", "load_s", "cards",
                "feat", "news", "summ", "people", "places", "horses", "hist", "slots", "fcards", "fcnt", "live", "breed");
    for (int season = 1; season <= seasons; ++season) {
        const double rss = residentMegabytes();
        const double heap = heapInUseMegabytes();
        int days = 0;
        double start = processSeconds();
        const long long races = headless::playSeason(*block, days);
        const double seasonSeconds = processSeconds() - start;

        const Parts p = measureParts();
        start = processSeconds();
        if (!GameFacade::saveGame(slot.c_str(), user.c_str(), 0)) {
            std::fprintf(stderr, "agebench: the save of season %d failed\n", season);
            return 1;
        }
        const double saveSeconds = processSeconds() - start;
        double loadSeconds = 0.0;
        if (reload || season == seasons) {
            start = processSeconds();
            if (!loadInto(slot, user)) {
                std::fprintf(stderr, "agebench: the load of season %d failed: %s\n", season,
                             GameFacade::lastLoadError().c_str());
                return 1;
            }
            loadSeconds = processSeconds() - start;
        }
        std::printf("%6d %8.2f %6lld %8.2f %8.2f %8.1f %8.1f %7.3f %7.3f | %7.2f %7.2f %6.2f %7.2f %7.2f %6.2f %7.2f "
                    "%7.2f %6d %6d %6d %6d %6d\n",
                    season, seasonSeconds, races, megabytes(sizeOrZero(slot)), megabytes(sizeOrZero(companion)), rss,
                    heap, saveSeconds, loadSeconds, megabytes(p.formCards), megabytes(p.featureCards),
                    megabytes(p.news), megabytes(p.summaries), megabytes(p.people), megabytes(p.places),
                    megabytes(p.liveHorses), megabytes(p.horseHistories), p.slots, gFormBook.cardCount(),
                    gFormBook.featureCardCount(), p.live, p.breeding);
        std::fflush(stdout);
    }
    return 0;
}
