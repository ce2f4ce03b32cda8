// The user folder's lock: one holder at a time, whether the second asks from this process or
// from another; the lock goes with its holder, also when the holder is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/user_folder_lock.h"
#include "support/temp_dir.h"

namespace {

using Result = UserFolderLock::Result;

TEST(UserFolderLock, OneHolderAtATimeInOneProcess) {
    testsupport::TempDir dir;
    UserFolderLock first;
    UserFolderLock second;
    ASSERT_EQ(first.acquire(dir.prefix()), Result::kLocked);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.acquire(dir.prefix()), Result::kBusy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir.prefix()), Result::kLocked);
    // Another folder has a lock of its own.
    testsupport::TempDir other;
    EXPECT_EQ(first.acquire(other.prefix()), Result::kLocked);
}

TEST(UserFolderLock, AnotherProcessHoldingItMakesTheFolderBusyUntilItDies) {
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserFolderLock lock;
        const char answer = lock.acquire(dir.prefix()) == Result::kLocked ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        for (;;) pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    UserFolderLock lock;
    EXPECT_EQ(lock.acquire(dir.prefix()), Result::kBusy);
    // A killed holder leaves no stale lock behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(lock.acquire(dir.prefix()), Result::kLocked);
    close(ready[0]);
    close(ready[1]);
}

TEST(UserFolderLock, AFolderThatIsNotThereCannotBeLocked) {
    testsupport::TempDir dir;
    UserFolderLock lock;
    EXPECT_EQ(lock.acquire(dir.prefix() + "missing/"), Result::kUnavailable);
    EXPECT_FALSE(lock.held());
}

}  // namespace
