// The hub flat's TV set, radio and home computer.
#include "screens/retro/flat_tv.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/sound_bank.h"
#include "app/gui/sprite.h"
#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_shared.h"
#include "screens/retro/tellytext.h"

// Drives the flat's TV, radio and home computer from a few globals: clicks change the channel, the
// tape state or the radio switch, and the per-frame drawing reads them. drawTvScreen picks the
// channel's picture, and for the tape game it also moves the state on as each sound part ends. The
// channel has to be set before startChannelLoop, which reads it to choose the loop. The radio's
// click starts no track of the player's own: scanOwnMusic fills and shuffles the list, and
// playNextOwnTrack, called from the flat's frame, starts one whenever the music channel is silent.
std::int32_t g_tvChannel = kTvTestCard;
std::int32_t g_tvPage = kPageIndex;
bool g_radioOn = false;
FlatTvState g_flatTv;
OwnMusicList g_ownMusic;

namespace {

constexpr int kSwitchSound = 8;
// The two loops are effect numbers, not channels. flat_screen.cpp restarts the same effects
// through its own constants, so a change here must be made there too.
constexpr int kTestCardLoop = 13;
constexpr int kPicturesLoop = 12;
constexpr int kSwitchVolume = 100;
constexpr int kSpeccyChannel = 1;
constexpr int kSpeccyVolume = 40;
constexpr int kTvSoundChannel = 4;
constexpr int kMusicChannel = 3;
constexpr int kHissChannel = 6;
constexpr int kCrackleChannel = 7;
constexpr float kOffDotStart = 150;
// Taken off per drawn frame, not per unit of time: from 150 at 0.5 a frame the dot lasts 300
// frames.
constexpr float kOffDotFall = 0.5f;
constexpr int kSpeccyCrashChance = 2500;
constexpr const char* kOwnMusicFolder = "audio/mymusic/";

// The format must hold exactly one %i; a path longer than 127 characters is cut.
std::string numbered(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// A picture stretched into the set's screen, inset on every side.
void fill(const TvScreenRect& r, const std::string& file, int inset) {
    // The inset comes off both sides: a 320 x 240 screen with inset 10 gives a 300 x 220 picture.
    if (g_gui)
        g_gui->drawImageFit(file.c_str(), r.x0 + inset, r.y0 + inset, r.x1 - r.x0 - 2 * inset, r.y1 - r.y0 - 2 * inset, 255);
}

// The channel's own loop starts again when it is not playing: the test card's hum, the pictures'.
void startChannelLoop() {
    if (!g_gui || !g_gui->soundBank()) return;
    // 0 stands for a channel without a loop: off, tellytext and the tape game, whose sound runs on
    // its own channel.
    const int loop = g_tvChannel == kTvTestCard ? kTestCardLoop : g_tvChannel == kTvPictures ? kPicturesLoop : 0;
    if (loop != 0 && !g_gui->soundBank()->isEffectPlaying(loop)) g_gui->playSoundAtVolume(loop, true, kSwitchVolume);
}

// With no GUI or sound bank the channel counts as free, so the tape moves on at each draw instead
// of waiting for a sound that cannot end.
bool speccyChannelFree() { return !g_gui || !g_gui->soundBank() || !g_gui->soundBank()->isChannelPlaying(kSpeccyChannel); }

// Moves the tape on to the state when the part playing has ended, starting the next part.
void nextTapePart(int state, int part) {
    // This is asked on every draw, so the state holds until the part falls silent. Part 0 changes
    // the state without starting a sound.
    if (!speccyChannelFree()) return;
    g_flatTv.speccyState = state;
    if (part != 0 && g_gui) g_gui->playSoundFile(numbered("audio//music//speccy%i.ogg", part).c_str(), false, kSpeccyChannel, kSpeccyVolume);
}

void drawSpeccy(const TvScreenRect& r) {
    FlatTvState& tv = g_flatTv;
    switch (tv.speccyState) {
    case kSpeccyLoading1:
    case kSpeccyLoading3:
        // The changing frame is drawn first at inset 5 and the still picture over it at inset 30,
        // which leaves a band 25 pixels wide where the frame shows.
        fill(r, numbered("gfx/oldschool/spec2_%i.png", tv.speccyFrame), 5);
        fill(r, "gfx/oldschool/sb.jpg", 30);
        if (tv.speccyState == kSpeccyLoading1) nextTapePart(kSpeccyLoading2, 2);
        else nextTapePart(kSpeccyRunning, 4);
        break;
    case kSpeccyLoading2:
        fill(r, "gfx/oldschool/sb.jpg", 5);
        nextTapePart(kSpeccyLoading3, 3);
        break;
    case kSpeccyRunning: {
        // The game's border flickers through its three frames, never showing one twice running.
        int frame = 1 + GameFacade::randInt(3);
        // A repeat moves to the next frame, with 3 wrapping to 1: 2 becomes 3, and 3 % 3 + 1 gives
        // 1.
        if (frame == tv.speccyLastFrame) frame = frame % 3 + 1;
        tv.speccyLastFrame = frame;
        fill(r, numbered("gfx/oldschool/spec1_%i.png", frame), 5);
        fill(r, "gfx/oldschool/sb.jpg", 30);
        nextTapePart(kSpeccyError, 0);
        // The state is tested again because the line above may just have ended the game. While it
        // runs, each draw has one chance in 2500 of a crash.
        if (tv.speccyState == kSpeccyRunning && GameFacade::randInt(kSpeccyCrashChance) == 0) crashSpeccyGame();
        break;
    }
    case kSpeccyError: fill(r, "gfx/oldschool/tle.jpg", 5); break;
    default: break;
    }
    // Steps 1, 2, 3, 1 on every draw in any state, though only the first and third loading parts
    // show it.
    tv.speccyFrame = tv.speccyFrame % 3 + 1;
}

void drawPictures(const TvScreenRect& r) {
    FlatTvState& tv = g_flatTv;
    // A hold other than 0 is the number of the race still drawn last frame; it is shown once more
    // and cleared, so the next draw picks afresh.
    if (tv.pictureHold != 0) {
        fill(r, numbered("gfx/race/oldschool/8s/%i.jpg", tv.pictureHold), 10);
        tv.pictureHold = 0;
    } else if (GameFacade::randInt(100) != 0) {
        fill(r, numbered("gfx/oldschool/s%i.jpg", 1 + GameFacade::randInt(5)), 10);
    } else {
        // A race still flashes up for two frames.
        tv.pictureHold = 1 + GameFacade::randInt(12);
        fill(r, numbered("gfx/race/oldschool/8s/%i.jpg", tv.pictureHold), 10);
    }
}

void drawOffDot(const TvScreenRect& r) {
    FlatTvState& tv = g_flatTv;
    if (tv.offDotAlpha <= 0 || !g_gui) return;
    g_gui->drawImage("gfx/oldschool/dot.png", static_cast<int>(tv.offDotAlpha), (r.x0 + r.x1) / 2 - 5, (r.y0 + r.y1) / 2 - 5, 0,
                     255, 255, 255, nullptr, false);
    tv.offDotAlpha -= kOffDotFall;
}

bool isOwnMusicName(const char* name) {
    std::string lower = name ? name : "";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented letters can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".ogg") != std::string::npos;
}

bool collectOwnMusic(const char* name, bool isFolder, void* userData) {
    auto* list = static_cast<OwnMusicList*>(userData);
    if (isFolder || !isOwnMusicName(name)) return true;
    // The count rises even when names are not being collected; after scanOwnMusic it equals the
    // number of files.
    ++list->count;
    if (list->collecting) list->files.emplace_back(name);
    return true;
}

}  // namespace

TvScreenRect tvScreenRect() {
    TvScreenRect r;
    r.x0 = tvScreenX();
    r.y0 = tvScreenY();
    r.x1 = r.x0 + static_cast<std::int32_t>(static_cast<float>(g_tv.width()) * g_tv.sx);
    r.y1 = r.y0 + static_cast<std::int32_t>(static_cast<float>(g_tv.height()) * g_tv.sy);
    return r;
}

bool tvScreenUnderPointer() {
    const TvScreenRect r = tvScreenRect();
    const std::int32_t x = getMouseX(), y = getMouseY();
    // The right and bottom edges are outside: with x0 = 100 and x1 = 420, x = 419 hits and 420
    // does not.
    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

bool tellytextUnderPointer() { return g_tvChannel == kTvTellytext && tvScreenUnderPointer(); }

void drawTvSet(bool blink) {
    const TvScreenRect r = tvScreenRect();
    // The page is rendered before the canvas is stretched onto the screen, so the blit shows this
    // frame's blink.
    renderTellytext(r.x0, r.y0, blink);
    if (g_tv.canvas && g_tv.canvas->graphic() && g_tv.width() > 0)
        g_tv.canvas->blitStretched(static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1),
                                   static_cast<float>(r.y1));
}

void drawTvScreen(bool blink) {
    const TvScreenRect r = tvScreenRect();
    switch (g_tvChannel) {
    case kTvOff: drawOffDot(r); break;
    case kTvTellytext: drawTvSet(blink); break;
    case kTvPictures: drawPictures(r); break;
    case kTvTestCard: fill(r, GameFacade::randInt(100) != 0 ? "gfx/oldschool/testcard.jpg" : "gfx/oldschool/s2.jpg", 10); break;
    case kTvSpeccy: drawSpeccy(r); break;
    default: break;
    }
}

// The tape's channel is left alone here, so a caller that switches away from the tape game must
// stop it as well.
void stopTvSounds() {
    if (!g_gui) return;
    g_gui->stopSound(kTestCardLoop);
    g_gui->stopSound(kPicturesLoop);
    g_gui->stopChannel(kTvSoundChannel);
}

void crashSpeccyGame() {
    if (g_gui) g_gui->stopChannel(kSpeccyChannel);
    // Only a click on the computer leaves the error state, by starting the tape from its first
    // part.
    g_flatTv.speccyState = kSpeccyError;
}

void resumeTvSound() {
    startChannelLoop();
    // A visit stopped the tape's tune: the game cannot go on.
    if (g_tvChannel == kTvSpeccy && g_flatTv.speccyState >= kSpeccyLoading1 && g_flatTv.speccyState <= kSpeccyRunning)
        crashSpeccyGame();
}

void flatTvClicked() {
    if (g_gui) g_gui->playSoundAtVolume(kSwitchSound, false, kSwitchVolume);
    // The button cycles off, tellytext, pictures and test card; the computer's channel goes off.
    if (++g_tvChannel >= kTvSpeccy) g_tvChannel = kTvOff;
    if (g_tvChannel == kTvOff) g_flatTv.offDotAlpha = kOffDotStart;
    // The old sounds stop before the new loop starts; the other way round, this call would silence
    // the loop just begun.
    stopTvSounds();
    if (g_gui) g_gui->stopChannel(kSpeccyChannel);
    startChannelLoop();
}

void flatTvScreenClicked() {
    if (g_tvChannel == kTvTellytext) return;
    if (g_gui) g_gui->playSoundAtVolume(kSwitchSound, false, kSwitchVolume);
    g_tvChannel = kTvTellytext;
    stopTvSounds();
    if (g_gui) g_gui->stopChannel(kSpeccyChannel);
    startChannelLoop();
}

void flatComputerClicked() {
    g_flatTv.speccyState = kSpeccyLoading1;
    g_tvChannel = kTvSpeccy;
    stopTvSounds();
    if (g_gui) g_gui->playSoundFile("audio//music//speccy1.ogg", false, kSpeccyChannel, kSpeccyVolume);
}

void flatRadioClicked() {
    if (g_gui) g_gui->playSoundAtVolume(kSwitchSound, false, kSwitchVolume);
    g_radioOn = !g_radioOn;
    if (!g_radioOn) {
        if (g_gui) {
            g_gui->stopChannel(kHissChannel);
            g_gui->stopChannel(kCrackleChannel);
            g_gui->stopChannel(kMusicChannel);
        }
        return;
    }
    // Without own music the static takes the music channel; playNextOwnTrack returns on an empty
    // list and so never competes with it.
    if (g_ownMusic.count == 0) {
        if (g_gui) {
            g_gui->playSoundFile("audio/music/s2.ogg", false, kCrackleChannel, 15);
            g_gui->playSoundFile("audio/music/static1.ogg", true, kMusicChannel, 60);
        }
        retroSay(kOwnMusicHint);
    } else if (g_ownMusic.count == 1 && g_firstRun) {
        retroSay(kOwnMusicHint);
    }
}

void scanOwnMusic() {
    OwnMusicList& list = g_ownMusic;
    list = OwnMusicList{};
    list.collecting = true;
    // The folder constant ends in a slash because playNextOwnTrack appends file names to it; the
    // scan is given the path without one.
    std::string folder = KMiscTools::makeFilePath(kOwnMusicFolder);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    KMiscTools::enumerateFolder(folder.c_str(), collectOwnMusic, &list);
    list.collecting = false;
    const int n = static_cast<int>(list.files.size());
    if (n > 1)
        for (int k = 0; k < 2 * n; ++k) {
            // Shuffles by 2n random swaps, so 5 files get 10. The order then stays until the next
            // scan, and playback repeats it.
            const int a = GameFacade::randInt(n), b = GameFacade::randInt(n);
            if (a != b) std::swap(list.files[static_cast<std::size_t>(a)], list.files[static_cast<std::size_t>(b)]);
        }
    list.next = 0;
}

int ownMusicCount() { return g_ownMusic.count; }

void playNextOwnTrack() {
    OwnMusicList& list = g_ownMusic;
    // No new track starts during a visit to a place.
    if (!g_gui || !g_radioOn || list.files.empty() || g_flat.placeState != kVisitIdle) return;
    if (g_gui->soundBank() && g_gui->soundBank()->isChannelPlaying(kMusicChannel)) return;
    // Wraps after the last track: with 3 files, next is 3 once the third has started, and the
    // following call returns it to 0.
    if (list.next < 0 || list.next >= static_cast<int>(list.files.size())) {
        list.next = 0;
    }
    const std::string file = list.files[static_cast<std::size_t>(list.next)];
    ++list.next;
    g_gui->playSoundFile("audio/music/s1.ogg", true, kHissChannel, 25);
    g_gui->playSoundFile("audio/music/s2.ogg", false, kCrackleChannel, 20);
    g_gui->playSoundFile((kOwnMusicFolder + file).c_str(), false, kMusicChannel, 20);
}

bool flatBackPressed() {
    // During a visit Back is the place's own way home; the flat's panel reads it in its frame.
    if (g_flat.placeState != kVisitIdle) return false;
    // An open page on show goes back to the index; one the set does not show keeps its place.
    if (g_tvChannel != kTvTellytext || g_tvPage == kPageIndex) return false;
    // True is returned only when the page really changed; on the index itself the press is left to
    // the caller.
    g_tvPage = kPageIndex;
    return true;
}

// Sets the channel only; the hum is started by restartTvLoop when the flat is set up.
void resetFlatTv() { g_tvChannel = kTvTestCard; }
