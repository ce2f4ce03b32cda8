// The test process's own virtual X server (see private_display.h).
#include "tests/support/private_display.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);   // the server ends with the test, however it ends
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        const char* size = std::getenv(kDisplaySizeVariable);
        const std::string screen = std::string(size ? size : "1280x1024") + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it is ready.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);   // it could not start
        return;
    }
    server_ = pid;
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

namespace {

// The process's display: the first server it starts, named in DISPLAY.
class PrivateDisplay {
public:
    PrivateDisplay() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return;   // too late: SDL already talks to a display
        server_ = std::make_unique<VirtualDisplay>();
        if (!server_->name().empty()) setenv("DISPLAY", server_->name().c_str(), 1);
    }

private:
    std::unique_ptr<VirtualDisplay> server_;
};

}  // namespace

bool usePrivateDisplay() {
    static PrivateDisplay display;
    return std::getenv("DISPLAY") != nullptr;
}

}  // namespace testsupport
