// Starting helper programs with posix_spawnp and an argument vector, so no text is ever parsed by
// a shell.
#include "platform/win32/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// A helper's answer is a line or two; anything past this is not read.
constexpr std::size_t kMaxCapturedBytes = 64 * 1024;

std::vector<char*> argumentVector(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// File actions freed on every path out.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::optional<std::string> runAndCapture(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;

    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), fds[1], 1);
    posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv = argumentVector(args);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (output.size() < kMaxCapturedBytes) output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);

    int status = waitForExit(pid);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

bool startProgram(const std::vector<std::string>& args, const std::string& workingFolder) {
    if (args.empty()) return false;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    if (!workingFolder.empty() &&
        posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str()) != 0)
        return false;

    std::vector<char*> argv = argumentVector(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) return false;
    std::thread([pid] { waitForExit(pid); }).detach();
    return true;
}

std::optional<int> runAndWait(const std::vector<std::string>& args, const std::string& workingFolder) {
    if (args.empty()) return std::nullopt;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    if (!workingFolder.empty() &&
        posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str()) != 0)
        return std::nullopt;
    std::vector<char*> argv = argumentVector(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) return std::nullopt;
    const int status = waitForExit(pid);
    if (status < 0 || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace platform
