// The fruit machine drawn immediately each pub frame, with the player's money and mood moved
// through the facade and its sounds through the GUI's sound bank.
#include "screens/retro/fruit_machine.h"

#include <memory>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"

namespace {

// Joins the machine's rules to the pub: a hooks object carries money, mood and sound out, and one
// global machine holds the state that the drawing reads. A frame advances lamps and reels first,
// then draws reels, body, buttons and lamps in that order, so the body lies over the reels.
// Presses are handled while the buttons are drawn, and the lamps drawn afterwards already show
// their result. Pictures are reached through plain pointers, either handed in or pointing into a
// set loaded here. Loading must come before the first frame.
constexpr int kPlayer = 1;
constexpr int kLit = 255, kDark = 80;
constexpr int kReelWindowWidth = 67, kReelWindowHeight = 192;
constexpr int kReelPitch = 80;
constexpr int kHoldPitch = 80;
constexpr int kRowsDrawn = 4;
constexpr int kLampX = -93, kLampTopY = -139, kLampPitch = 60;
constexpr int kDoubleX = -98, kDoubleY = 112, kNothingY = 134;

// The pub's machine plays with the player's own money, mood and the model's chance.
class PubHooks final : public FruitMachineHooks {
public:
    void (*stamp)() = nullptr;

    int randInt(int n) override { return GameFacade::randInt(n); }
    bool charge(int pence) override { return GameFacade::chargePlayer(kPlayer, pence); }
    void credit(int pence) override { GameFacade::creditPlayer(kPlayer, pence, 0); }
    void changeMood(int steps) override { GameFacade::changeMood(kPlayer, steps); }
    void statChanged() override {
        if (stamp) stamp();
    }
    // A negative volume plays the effect without passing a volume. With no GUI the sound is
    // dropped and play goes on.
    void playEffect(int effect, bool loop, int volume) override {
        if (!g_gui) return;
        if (volume < 0) g_gui->playSound(effect, loop);
        else g_gui->playSoundAtVolume(effect, loop, volume);
    }
    void stopEffect(int effect) override {
        if (g_gui) g_gui->stopSound(effect);
    }
    void playFile(const char* file, bool loop, int channel, int volume) override {
        if (g_gui) g_gui->playSoundFile(file, loop, channel, volume);
    }
    void stopChannel(int channel) override {
        if (g_gui) g_gui->stopChannel(channel);
    }
};

// Must stay above g_machine, which is constructed with a reference to it; globals in one source
// file are built in order of declaration.
PubHooks g_hooks;
FruitMachine g_machine(g_hooks);
FruitMachineArt g_art;
std::uint8_t g_ownLatch = 0;
// Points at the latch in force, the machine's own or one lent by the caller. Non-zero means the
// current press has already been used.
std::uint8_t* g_latch = &g_ownLatch;

// The pictures loaded from the machine's own folder, when no shared set provided them.
struct OwnArt {
    std::array<Sprite, fruit::kSymbols> symbols;
    Sprite body;
    std::array<std::array<Sprite, 2>, FruitMachineArt::ButtonCount> buttons;
    Sprite doubleLamp, nothingLamp;
    std::array<Sprite, 4> ladder;
};
// Owns the sprites that g_art points to, so it has to live as long as those pointers are in use.
std::unique_ptr<OwnArt> g_ownArt;

Sprite* loadInto(Sprite& s, const std::string& name) {
    s.load(("gfx/oldschool/slots/" + name + ".png").c_str(), kLit);
    return &s;
}

void loadOwnArt() {
    // Replacing the set frees any earlier one, so every pointer in g_art is refilled below.
    g_ownArt = std::make_unique<OwnArt>();
    OwnArt& a = *g_ownArt;
    for (int k = 0; k < fruit::kSymbols; ++k)
        g_art.symbols[static_cast<std::size_t>(k)] = loadInto(a.symbols[static_cast<std::size_t>(k)], "f" + std::to_string(k + 1));
    g_art.body = loadInto(a.body, "pan");
    // The order must match the Button enum, since the index serves both the file name and the
    // picture slot.
    const char* names[FruitMachineArt::ButtonCount] = {"spin", "collect", "hold", "canc", "gamble"};
    for (std::size_t b = 0; b < FruitMachineArt::ButtonCount; ++b) {
        g_art.buttons[b][0] = loadInto(a.buttons[b][0], names[b]);
        g_art.buttons[b][1] = loadInto(a.buttons[b][1], std::string(names[b]) + "bright");
    }
    g_art.doubleLamp = loadInto(a.doubleLamp, "double");
    g_art.nothingLamp = loadInto(a.nothingLamp, "nothing");
    for (std::size_t k = 0; k < g_art.ladder.size(); ++k) g_art.ladder[k] = loadInto(a.ladder[k], "pl" + std::to_string(k + 1));
}

// Alpha is set on every draw because the same lamp sprite is drawn lit in one frame and dark in
// another. A missing picture is skipped.
void blitAt(Sprite* s, std::int32_t x, std::int32_t y, int alpha = kLit) {
    if (s == nullptr || !s->isLoaded()) return;
    s->setAlpha(alpha);
    s->blit(x, y);
}

// The right and bottom edges are excluded, so pictures that touch never both claim a point. A
// picture that is not loaded cannot be pressed.
bool inside(const Sprite* s, std::int32_t x, std::int32_t y, float mx, float my) {
    if (s == nullptr || !s->isLoaded()) return false;
    return mx >= static_cast<float>(x) && mx < static_cast<float>(x + s->width()) && my >= static_cast<float>(y) &&
           my < static_cast<float>(y + s->height());
}

void drawReels(const FruitLayout& at) {
    for (int r = 0; r < fruit::kReels; ++r) {
        const std::int32_t x = at.reelsX + kReelPitch * r;
        if (g_gui) g_gui->drawRect(static_cast<float>(x), static_cast<float>(at.reelsY), kReelWindowWidth, kReelWindowHeight, 1, 1, 1, 1, true, false);
        const int stop = g_machine.stop[static_cast<std::size_t>(r)];
        // Row 0 starts one symbol above the window and slides in as the offset grows. When the
        // offset wraps, the stop drops by one and the old row 0 becomes row 1, so the picture does
        // not jump. The win line is row 2, one symbol below the window's top at rest.
        const std::int32_t top = at.reelsY + g_machine.offset[static_cast<std::size_t>(r)] - fruit::kSymbolPixels;
        for (int row = 0; row < kRowsDrawn; ++row) {
            const int symbol = fruit::stripSymbol(r, stop + row);
            blitAt(g_art.symbols[static_cast<std::size_t>(symbol - 1)], x, top + fruit::kSymbolPixels * row);
        }
    }
}

// Draws one button and answers whether this frame's press lands on it.
bool button(FruitMachineArt::Button which, bool bright, std::int32_t x, std::int32_t y, bool press) {
    Sprite* s = g_art.buttons[which][bright ? 1 : 0];
    blitAt(s, x, y);
    // The hit area is that of the dim picture, so it stays the same while the button blinks. g_gui
    // is used unchecked because press is only true when it exists.
    if (!press || !inside(g_art.buttons[which][0], x, y, g_gui->mouseX(), g_gui->mouseY())) return false;
    *g_latch = 1;
    return true;
}

void drawButtons(const FruitLayout& at, bool blink) {
    FruitMachine& m = g_machine;
    // Taken before any press is handled, so a press that changes the state does not swap the right
    // button's meaning within the same frame.
    const bool idle = m.state == FruitState::Idle, gambling = m.state == FruitState::Gamble;
    const bool lit = (idle || gambling) && blink;
    bool press = g_gui != nullptr && *g_latch == 0 && leftPressDown();

    const bool leftLit = gambling ? lit : lit && m.holdsOffered;
    if (button(gambling ? FruitMachineArt::Gamble : FruitMachineArt::Cancel, leftLit, at.leftX, at.buttonsY, press)) {
        // The local flag was read before the latch was set, so it has to be cleared by hand to
        // keep one press from reaching a second button.
        press = false;
        m.pressLeft();
    }
    for (int r = 0; r < fruit::kReels; ++r) {
        // A held reel stays lit steadily, also through the spin it is held for; reels that could
        // still be held blink while idle.
        const bool showHeld = m.holdsOffered && (idle || m.state == FruitState::Spinning) && m.held[static_cast<std::size_t>(r)];
        const bool holdLit = showHeld || (idle && m.holdsOffered && blink);
        if (button(FruitMachineArt::Hold, holdLit, at.holdX + kHoldPitch * r, at.buttonsY, press)) {
            press = false;
            m.pressHold(r);
        }
    }
    if (button(gambling ? FruitMachineArt::Collect : FruitMachineArt::Spin, lit, at.rightX, at.buttonsY, press)) m.pressRight();
}

void drawLamps(const FruitLayout& at) {
    const FruitMachine& m = g_machine;
    for (int k = 3; k >= 0; --k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // Lamp 3 is the top of the ladder: k = 3 lies at -139 from the reels' top and k = 0 at
        // -139 + 180 = 41.
        blitAt(g_art.ladder[i], at.reelsX + kLampX, at.reelsY + kLampTopY + kLampPitch * (3 - k), m.ladderLamp[i] ? kLit : kDark);
    }
    blitAt(g_art.doubleLamp, at.reelsX + kDoubleX, at.reelsY + kDoubleY, m.doubleLamp ? kLit : kDark);
    blitAt(g_art.nothingLamp, at.reelsX + kDoubleX, at.reelsY + kNothingY, m.nothingLamp ? kLit : kDark);
}

}  // namespace

// The first symbol answers for the whole set.
bool FruitMachineArt::loaded() const { return symbols[0] != nullptr && symbols[0]->isLoaded(); }

// Copies only the pointers, so the sprites handed in must outlive their use here.
void setFruitMachineArt(const FruitMachineArt& art) { g_art = art; }

// Everything hangs from the lower right corner: at 1024 x 768 the reels start at (724, 468) and
// the body at (594, 238).
FruitLayout FruitLayout::forSize(std::int32_t width, std::int32_t height) {
    return {width - 300, height - 300, width - 430, height - 530, height - 108, width - 365, width - 295, width - 65};
}

void loadFruitMachine() {
    // Pictures handed in by a shared set still leave the first load to draw the stops.
    const bool fresh = !g_art.loaded() || g_machine.state == FruitState::Unloaded;
    if (!g_art.loaded()) loadOwnArt();
    g_machine.load(fresh);
}

int runFruitMachine(bool blink) {
    // Only the machine's own latch is cleared here; a lent one must be cleared by its owner, or no
    // further press is taken.
    if (g_latch == &g_ownLatch && !leftPressDown()) g_ownLatch = 0;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    const FruitLayout at = FruitLayout::forSize(g_gameWidth, g_gameHeight);
    g_machine.updateLamps(now, blink);
    g_machine.animate(now);
    drawReels(at);
    blitAt(g_art.body, at.bodyX, at.bodyY);
    drawButtons(at, blink);
    drawLamps(at);
    return 0;
}

void resetFruitMachine() { g_machine.reset(); }

// Reels count from 1 here and from 0 inside the machine. Any other number gives 0, which no strip
// uses as a symbol.
int paylineSymbol(int reel) { return reel >= 1 && reel <= fruit::kReels ? g_machine.paylineSymbol(reel - 1) : 0; }

// Null goes back to the machine's own latch.
void setFruitMachineClickLatch(std::uint8_t* latch) { g_latch = latch != nullptr ? latch : &g_ownLatch; }

void setFruitMachineStatHook(void (*stamp)()) { g_hooks.stamp = stamp; }

FruitMachine& fruitMachine() { return g_machine; }
