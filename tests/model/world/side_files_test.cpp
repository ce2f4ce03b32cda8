// The side files beside the save slots (the all-time greats and the horse database) under
// faults: a save killed at any moment, a new file that cannot be made and a disk that fills up
// all leave the last whole file, and the failed save answers false.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/world/all_time_greats.h"
#include "model/world/horse_database.h"
#include "model/world/side_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Enough horses that packing the file takes a while: a kill lands inside it most times.
constexpr int kHorses = 100;

// One side file: how it is filled with n horses, saved, loaded, and how many horses it holds.
struct SideFile {
    const char* name;
    std::function<void(int)> fill;
    std::function<bool()> save;
    std::function<int()> loadCount;   // -1 when it does not load
    fs::path file;
};

class SideFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "saves");
        folder = dir.prefix();
        player = gc::trainer::trainerForPlayer(1, 0);
        player->setName("Ann Player", false);
    }
    void TearDown() override {
        greats.clear();
        database.clearAll();
    }

    std::unique_ptr<gc::horse> runner(int id) {
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        h->id = id;
        h->setName(("Great Horse " + std::to_string(id)).c_str(), false);
        h->career.runs[0] = 3;
        h->career.prizeMoney[0] = 1000 * id;
        h->career.prizeMoney[1] = 10 * id;
        h->setTrainer(player.get());
        return h;
    }

    std::vector<SideFile> sideFiles() {
        SideFile atg{"all-time greats",
                     [this](int n) {
                         greats.clear();
                         for (int id = 1; id <= n; ++id) greats.enterHorse(*runner(id), 0, nullptr, false);
                     },
                     [this] { return greats.save(folder); },
                     [this] {
                         gc::allTimeGreats read;
                         return read.load(folder) ? read.firstCount(0) : -1;
                     },
                     dir.path() / "saves" / "atg1.db"};
        SideFile hdb{"horse database",
                     [this](int n) {
                         database.clearAll();
                         database.path = folder + "saves/hdb_Ann.db";
                         database.setDataFolder(folder);
                         for (int id = 1; id <= n; ++id) {
                             gc::horseDatabaseEntry& e = database.entries.emplace_back();
                             e.horse = runner(id);
                         }
                     },
                     [this] { return database.save(); },
                     [this] {
                         gc::horseDatabase read;
                         return read.load(folder, "Ann") ? read.entryCount() : -1;
                     },
                     dir.path() / "saves" / "hdb_Ann.db"};
        return {atg, hdb};
    }

    // Runs the save in a child process, with the file size limit given (0: none); its answer.
    static bool saveInChild(const SideFile& f, rlim_t sizeLimit) {
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            if (sizeLimit != 0) {
                const rlimit limit{sizeLimit, sizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            _exit(f.save() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    testsupport::TempDir dir;
    std::string folder;
    std::unique_ptr<gc::trainer> player;
    gc::allTimeGreats greats;
    gc::horseDatabase database;
};

TEST_F(SideFiles, ASaveKilledAtAnyMomentLeavesAWholeFile) {
    for (const SideFile& f : sideFiles()) {
        SCOPED_TRACE(f.name);
        f.fill(kHorses);
        ASSERT_TRUE(f.save());
        ASSERT_EQ(f.loadCount(), kHorses);
        for (int delayUs : {0, 500, 1500, 3000, 5000, 8000, 12000, 20000, 35000, 60000}) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                for (;;) f.save();
            usleep(static_cast<useconds_t>(delayUs));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_EQ(f.loadCount(), kHorses) << "killed after " << delayUs << " us";
        }
        // What a killed save left beside the file goes with the next save.
        ASSERT_TRUE(f.save());
        for (const auto& e : fs::directory_iterator(dir.path() / "saves"))
            EXPECT_FALSE(e.path().extension() == ".new" || e.path().extension() == ".work") << e.path();
    }
}

TEST_F(SideFiles, AFailedSaveAnswersFalseAndKeepsTheOldFile) {
    for (const SideFile& f : sideFiles()) {
        SCOPED_TRACE(f.name);
        f.fill(3);
        ASSERT_TRUE(f.save());
        f.fill(5);
        // The new file cannot be made where it is packed.
        const fs::path blocker = f.file.string() + ".new";
        fs::create_directories(blocker / "taken");
        EXPECT_FALSE(f.save());
        EXPECT_EQ(f.loadCount(), 3);
        fs::remove_all(blocker);
        // The disk fills up: no file may grow beyond a few bytes, or beyond half the old file (the
        // new one holds more).
        const auto half = static_cast<rlim_t>(fs::file_size(f.file) / 2);
        for (rlim_t limit : {rlim_t{16}, half}) {
            EXPECT_FALSE(saveInChild(f, limit)) << "limit " << limit;
            EXPECT_EQ(f.loadCount(), 3) << "limit " << limit;
        }
        EXPECT_TRUE(saveInChild(f, 0));
        EXPECT_EQ(f.loadCount(), 5);
    }
}

// The packer's own answer: a target that is a folder cannot be replaced, and nothing is left
// beside it.
TEST_F(SideFiles, ReplacingAFolderFailsAndLeavesNothing) {
    const fs::path target = dir.path() / "saves" / "taken.db";
    fs::create_directories(target / "inside");
    EXPECT_FALSE(gc::replaceContainer("bytes", target.string()));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(target.string() + ".new"));
    EXPECT_FALSE(fs::exists(target.string() + ".work"));
}

}  // namespace
