// The shipped program driven through the X server (see x_driver.h).
#include "tests/program/x_driver.h"

// Before the X headers, whose macros (None, Bool) the test framework's names would meet.
#include "framework/image/KImage.h"
#include "tests/framework/graphics_d3d11_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>


namespace programtest {

namespace {

Display* dpy(void* d) { return static_cast<Display*>(d); }

// The program makes and drops windows while it starts (a renderer it tries, then the next), so
// a window can go between being listed and being asked its name. Xlib's default handler would
// end the test on that error; while the tree is walked errors are let pass instead, and a window
// that went simply has no name and no children.
int letXErrorPass(Display*, XErrorEvent*) { return 0; }

// The handler is the process's: programs driven side by side walk their trees one at a time.
std::mutex g_errorHandlerLock;

class XErrorsLetPass {
public:
    explicit XErrorsLetPass(Display* d) : hold_(g_errorHandlerLock), d_(d), previous_(XSetErrorHandler(letXErrorPass)) {}
    ~XErrorsLetPass() {
        XSync(d_, False);
        XSetErrorHandler(previous_);
    }
    XErrorsLetPass(const XErrorsLetPass&) = delete;
    XErrorsLetPass& operator=(const XErrorsLetPass&) = delete;

private:
    std::lock_guard<std::mutex> hold_;
    Display* d_;
    int (*previous_)(Display*, XErrorEvent*);
};

// The first window under root, depth first, whose name is title.
Window findWindow(Display* d, Window under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, under, &name) && name) {
        const bool same = title == name;
        XFree(name);
        if (same) return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = findWindow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

}  // namespace

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool ScreenPicture::savePng(const std::string& path) const {
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(width) * height];
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        pixels[i] = kImagePixel(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255);
    KImage image;
    image.setImage(width, height, false, pixels);
    return graphicstest::savePng(image, path);
}

ProgramUnderTest::~ProgramUnderTest() {
    stop();
    if (display_) XCloseDisplay(dpy(display_));
}

bool ProgramUnderTest::start(const std::string& program, const std::string& home) {
    // Xlib's shared state is locked once for all: programs may be driven from threads of their own.
    static const bool threads = XInitThreads() != 0;
    (void)threads;
    if (!display_) display_ = XOpenDisplay(displayName_.empty() ? nullptr : displayName_.c_str());
    if (!display_) return false;
    const std::filesystem::path path(program);
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(path.parent_path().c_str()) != 0) _exit(127);
        setenv("HOME", home.c_str(), 1);
        if (!displayName_.empty()) setenv("DISPLAY", displayName_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("CORVANEL_NO_DIALOGS", "1", 1);
        std::freopen("/dev/null", "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid_ > 0;
}

bool ProgramUnderTest::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

bool ProgramUnderTest::waitForWindow(const std::string& title, double seconds) {
    Display* d = dpy(display_);
    for (double waited = 0; waited < seconds && running(); waited += 0.25) {
        const XErrorsLetPass walking(d);
        window_ = findWindow(d, DefaultRootWindow(d), title);
        XWindowAttributes a{};
        if (window_ && XGetWindowAttributes(d, window_, &a) && a.map_state == IsViewable) {
            Window child = 0;
            XTranslateCoordinates(d, window_, DefaultRootWindow(d), 0, 0, &windowX_, &windowY_, &child);
            width_ = a.width;
            height_ = a.height;
            return true;
        }
        pause(0.25);
    }
    return false;
}

void ProgramUnderTest::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 40 && running(); ++i) pause(0.25);
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

void ProgramUnderTest::click(int x, int y) {
    Display* d = dpy(display_);
    XTestFakeMotionEvent(d, DefaultScreen(d), windowX_ + x, windowY_ + y, CurrentTime);
    XFlush(d);
    pause(0.3);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XFlush(d);
    // Held over a few of the program's frames, as a player's click is.
    pause(0.4);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

void ProgramUnderTest::key(const char* keySymbol) {
    Display* d = dpy(display_);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keySymbol));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    pause(0.2);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

void ProgramUnderTest::holdKey(const char* keySymbol, double seconds) {
    Display* d = dpy(display_);
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keySymbol));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XFlush(d);
    pause(seconds);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

bool ProgramUnderTest::grab(ScreenPicture& out) {
    Display* d = dpy(display_);
    if (!window_ || width_ <= 0) return false;
    // The screen under the window: what the player sees of it.
    XImage* image = XGetImage(d, DefaultRootWindow(d), windowX_, windowY_, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!image) return false;
    out.width = width_;
    out.height = height_;
    out.rgb.resize(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* o = &out.rgb[(static_cast<std::size_t>(y) * width_ + x) * 3];
            o[0] = static_cast<std::uint8_t>((p & image->red_mask) >> 16);
            o[1] = static_cast<std::uint8_t>((p & image->green_mask) >> 8);
            o[2] = static_cast<std::uint8_t>(p & image->blue_mask);
        }
    XDestroyImage(image);
    return true;
}

}  // namespace programtest
