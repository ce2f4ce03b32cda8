// The UI element tree: hits through transforms, the button state machine and its messages,
// routing, focus, animation and drawing by layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/KUIElement.h"
#include "window_fake.h"

namespace {

// Drives the element tree through its static entry points: tests build elements, send events with
// route or advance time with updateAll, then check states, picks and draw counts. Messages from
// elements reach the callback on the root, which appends to g_codes and g_senders. The tree, the
// hovered, pressed and focused elements and the unhandled-press flags are static, so the fixture
// sets them up and releases them around every test.
std::vector<std::uint32_t> g_codes;
std::vector<KUIElement*> g_senders;

// Logs code and sender at the same index of the two vectors. Hit queries are answered with true
// but not logged, so the expected lists hold state changes alone.
bool recordMessage(KUIMessage* message, double, double, double) {
    if (message->code != kUIMessageHitQuery) {
        g_codes.push_back(message->code);
        g_senders.push_back(message->element);
    }
    return true;
}

class DrawnElement : public KUIElement {
public:
    using KUIElement::KUIElement;
    int draws = 0;
    float lastAlpha = 0;
    bool focusable = false;
    void draw(float alpha, const KMatrix&) override {
        draws++;
        lastAlpha = alpha;
    }
    // Accepts focus only when it is offered and focusable is set; a call with take false returns
    // false.
    bool takeFocus(bool take) override { return take && focusable; }
};

class UITree : public testing::Test {
protected:
    void SetUp() override {
        // Has to come first, as the root used below belongs to the initialised tree.
        KUIElement::initialize(&window);
        g_codes.clear();
        g_senders.clear();
        KUIElement::getRoot()->setCallback(&recordMessage);
        // Reading a flag also clears it, so these calls drop presses left over from an earlier
        // test.
        KUIElement::takeUnhandledPress(1);
        KUIElement::takeUnhandledPress(2);
        KUIElement::takeUnhandledPress(3);
    }
    // Runs before the fixture's members are destroyed, so the window passed to initialize is still
    // alive here.
    void TearDown() override { KUIElement::release(); }

    static void route(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t button = kButtonLeft) {
        KEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = button;
        KUIElement::routeEvent(&e);
    }

    // Without a parent the element ends up under the root, where picks from getRoot() find it.
    // With one, x and y are relative to that parent.
    DrawnElement* button(float x, float y, float w, float h, KUIElement* parent = nullptr) {
        auto* e = new DrawnElement(parent);
        e->setPosition(x, y);
        e->setSize(w, h);
        e->setInteractive(true);
        return e;
    }

    FakeWindow window{800, 600};
};

TEST(UIChannel, ChannelsWaitThenEase) {
    animationChannel c;
    c.start(0, 10, 0.5, 1.0, 0);
    c.step(0.25);
    EXPECT_FLOAT_EQ(c.current, 0);   // still in the delay
    EXPECT_DOUBLE_EQ(c.delay, 0.25);
    c.step(0.25);   // the delay is used up by this step, which also counts for the value
    // 0.25 + 0.25 of a duration of 1 has now passed, so the value is halfway from 0 to 10.
    c.step(0.25);
    EXPECT_FALSE(c.done);
    EXPECT_FLOAT_EQ(c.current, 5);
    c.step(-1);     // a negative step changes nothing
    EXPECT_FLOAT_EQ(c.current, 5);
    // Stepping far past the end stops at the target instead of overshooting.
    c.step(10);
    EXPECT_TRUE(c.done);
    EXPECT_FLOAT_EQ(c.current, 10);

    // Values halfway through a duration of 2 for easings 0 to 3: 0.5, about 0.293, about 0.707 and
    // 0.5.
    const double expected[] = {0.5, 1 - std::cos(M_PI / 4), std::sin(M_PI / 4), 0.5};
    for (int easing = 0; easing < 4; ++easing) {
        animationChannel e;
        e.start(0, 1, 0, 2, easing);
        e.step(1);
        EXPECT_NEAR(e.current, expected[easing], 1e-6) << easing;
    }
}

TEST_F(UITree, AnInvisibleParentHidesItsChildFromDrawingAndHits) {
    DrawnElement* parent = button(100, 100, 200, 200);
    DrawnElement* child = button(10, 10, 50, 50, parent);
    float lx, ly;
    // The child's corner lies at 100 + 10 = 110 on both axes, so the point 120 is 10 inside it.
    // pick reports the position in the child's own coordinates.
    EXPECT_EQ(KUIElement::getRoot()->pick(120, 120, lx, ly), child);
    EXPECT_FLOAT_EQ(lx, 10);
    EXPECT_FLOAT_EQ(ly, 10);
    KUIElement::drawAll(0);
    EXPECT_EQ(child->draws, 1);

    parent->setVisible(false);
    EXPECT_EQ(KUIElement::getRoot()->pick(120, 120, lx, ly), nullptr);
    KUIElement::drawAll(0);
    // Both counts stay at 1 from the first pass: hiding the parent skips the whole branch, though
    // the child itself was never hidden.
    EXPECT_EQ(child->draws, 1);
    EXPECT_EQ(parent->draws, 1);
}

TEST_F(UITree, ARotatedElementIsHitWithinItsTurnedRectangle) {
    DrawnElement* bar = button(100, 100, 100, 20);   // centre (150, 110)
    // Turned about its centre, the 100 x 20 bar covers x 140 to 160 and y 60 to 160.
    bar->setRotation(90);
    float lx, ly;
    EXPECT_EQ(KUIElement::getRoot()->pick(150, 150, lx, ly), bar);   // below the centre: inside when turned
    EXPECT_EQ(KUIElement::getRoot()->pick(110, 110, lx, ly), nullptr);   // left end: outside when turned
    bar->setRotation(450);   // taken modulo 360
    // 450 - 360 = 90, so the bar stands upright again and y 70 falls inside; lying flat it would
    // start at y 100.
    EXPECT_EQ(KUIElement::getRoot()->pick(150, 70, lx, ly), bar);
    bar->setRotation(0);
    bar->setScale(2);   // scaled about its centre: 0..200 x 90..130
    EXPECT_EQ(KUIElement::getRoot()->pick(60, 125, lx, ly), bar);
    // The hit is mapped back through the scale about the centre: (60 - 150) / 2 + 50 = 5, and (125
    // - 110) / 2 + 10 = 17.5.
    EXPECT_NEAR(lx, 5, 1e-3);
    EXPECT_NEAR(ly, 17.5, 1e-3);
}

TEST_F(UITree, HoverPressAndReleaseSendTheirMessages) {
    DrawnElement* b = button(10, 10, 100, 50);
    route(kEventMouseMove, 20, 20);
    EXPECT_EQ(b->getState(), kUIHovered);
    EXPECT_EQ(KUIElement::getHovered(), b);
    route(kEventButtonDown, 20, 20);
    EXPECT_EQ(b->getState(), kUIPressed);
    EXPECT_EQ(KUIElement::getPressed(), b);
    // While pressed the element holds the mouse: moving out makes it normal, back in pressed.
    route(kEventMouseMove, 300, 300);
    EXPECT_EQ(b->getState(), kUINormal);
    route(kEventMouseMove, 30, 30);
    EXPECT_EQ(b->getState(), kUIPressed);
    route(kEventButtonUp, 30, 30);
    EXPECT_EQ(b->getState(), kUIHovered);
    EXPECT_EQ(KUIElement::getPressed(), nullptr);
    // Five events give six messages, because dragging out of a pressed element sends both Left and
    // Released. Coming back sends Pressed again, and the final release ends in the hovered state
    // without a second Hovered.
    const std::vector<std::uint32_t> expected = {kUIMessageHovered, kUIMessagePressed, kUIMessageLeft,
                                                 kUIMessageReleased, kUIMessagePressed, kUIMessageReleased};
    EXPECT_EQ(g_codes, expected);
    for (KUIElement* sender : g_senders) EXPECT_EQ(sender, b);
    EXPECT_EQ(kUIMessageHovered, 0x6B656C01u);   // 'k' 'e' 'l' 1

    g_codes.clear();
    // Muting silences the messages but does not block the state change itself.
    b->setMuted(true);
    b->setState(kUINormal);
    EXPECT_TRUE(g_codes.empty());   // a muted element sends nothing
}

TEST_F(UITree, DisablingAndEnablingSendTheirMessages) {
    DrawnElement* b = button(0, 0, 10, 10);
    b->setState(kUIDisabled);
    b->setState(kUINormal);
    // Leaving the disabled state is reported as Enabled, even though the new state is the normal
    // one.
    EXPECT_EQ(g_codes, (std::vector<std::uint32_t>{kUIMessageDisabled, kUIMessageEnabled}));
    // A disabled element keeps its state under the mouse.
    b->setState(kUIDisabled);
    route(kEventMouseMove, 5, 5);
    route(kEventButtonDown, 5, 5);
    EXPECT_EQ(b->getState(), kUIDisabled);
}

TEST_F(UITree, APressOnNothingRaisesItsButtonsFlagOnce) {
    button(0, 0, 10, 10);
    route(kEventButtonDown, 400, 400, kButtonRight);
    // The flag is kept per button and cleared by reading, so the second call returns false and the
    // left button's flag is unaffected.
    EXPECT_TRUE(KUIElement::takeUnhandledPress(kButtonRight));
    EXPECT_FALSE(KUIElement::takeUnhandledPress(kButtonRight));
    EXPECT_FALSE(KUIElement::takeUnhandledPress(kButtonLeft));
    route(kEventButtonDown, 5, 5);   // handled by the element
    EXPECT_FALSE(KUIElement::takeUnhandledPress(kButtonLeft));
    // Ends the press, so the element no longer holds the mouse.
    route(kEventButtonUp, 5, 5);
}

TEST_F(UITree, DestroyingTheHoveredElementClearsTheReference) {
    DrawnElement* b = button(0, 0, 50, 50);
    route(kEventMouseMove, 5, 5);
    ASSERT_EQ(KUIElement::getHovered(), b);
    std::int32_t live = KUIElement::getLiveCount();
    // Deleting must also clear the static hovered pointer and unlink the element from the root;
    // otherwise the next routed event would reach freed memory.
    delete b;
    EXPECT_EQ(KUIElement::getHovered(), nullptr);
    EXPECT_EQ(KUIElement::getLiveCount(), live - 1);
    EXPECT_EQ(KUIElement::getRoot()->children().getCount(), 0);
}

TEST_F(UITree, FocusGoesToElementsThatTakeItAndAwayOnAPressElsewhere) {
    DrawnElement* field = button(0, 0, 50, 50);
    field->focusable = true;
    DrawnElement* plain = button(100, 0, 50, 50);
    route(kEventButtonDown, 110, 10);
    // The release matters: a pressed element holds the mouse, so the next press could not reach
    // the other element.
    route(kEventButtonUp, 110, 10);
    EXPECT_EQ(KUIElement::getFocus(), nullptr);   // the plain element refuses it
    route(kEventButtonDown, 10, 10);
    route(kEventButtonUp, 10, 10);
    EXPECT_EQ(KUIElement::getFocus(), field);
    route(kEventButtonDown, 500, 500);   // the root takes the focus away
    EXPECT_EQ(KUIElement::getFocus(), nullptr);
    (void)plain;
}

TEST_F(UITree, AnimationsMoveTheElementAndKeepItOutOfEventsUntilDone) {
    DrawnElement* b = button(0, 0, 20, 20);
    // Moves from (0, 0) to (100, 50) with no delay, a duration of 1 and easing 0, so half the time
    // gives (50, 25).
    b->animatePosition(0, 0, 100, 50, 0, 1.0, 0);
    route(kEventMouseMove, 5, 5);
    EXPECT_EQ(KUIElement::getHovered(), nullptr);   // animating elements take no part
    KUIElement::updateAll(0.5);
    EXPECT_FLOAT_EQ(b->getX(), 50);
    EXPECT_FLOAT_EQ(b->getY(), 25);
    EXPECT_FALSE(KUIElement::takeAnimationFinished());
    // The total of 1.1 exceeds the duration, yet the element lands exactly on 100 and its
    // animating bits are cleared.
    KUIElement::updateAll(0.6);
    EXPECT_FLOAT_EQ(b->getX(), 100);
    EXPECT_EQ(b->getAnimating(), 0u);
    EXPECT_TRUE(KUIElement::takeAnimationFinished());
    // The finished flag is reset by the call that reads it, so one completed animation is reported
    // once.
    EXPECT_FALSE(KUIElement::takeAnimationFinished());
    b->animateAlpha(1, 0, 0, 0.5, 3);
    KUIElement::updateAll(1);
    EXPECT_FLOAT_EQ(b->getAlpha(), 0);
}

TEST_F(UITree, LayersDrawSeparatelyWithCombinedAlpha) {
    DrawnElement* back = button(0, 0, 100, 100);
    back->setAlpha(0.5f);
    DrawnElement* inner = button(10, 10, 10, 10, back);
    inner->setAlpha(0.5f);
    DrawnElement* overlay = button(0, 0, 100, 100);
    overlay->setLayer(1);
    // Drops matrices set before the passes, so the list checked below comes from drawing alone.
    window.worldMatrices.clear();
    KUIElement::drawAll(0);
    EXPECT_EQ(back->draws, 1);
    // Alpha is multiplied down the tree: 0.5 of the parent times 0.5 of its own gives 0.25.
    EXPECT_FLOAT_EQ(inner->lastAlpha, 0.25f);
    // drawAll draws just the layer it is given, so the overlay waits for the pass with 1 and back
    // is not drawn again there.
    EXPECT_EQ(overlay->draws, 0);
    KUIElement::drawAll(1);
    EXPECT_EQ(overlay->draws, 1);
    EXPECT_EQ(back->draws, 1);
    // Each drawn element sets its matrix before and after its children; the pass ends on the identity.
    ASSERT_FALSE(window.worldMatrices.empty());
    const KMatrix& last = window.worldMatrices.back();
    EXPECT_FLOAT_EQ(last.m[0][0], 1);
    EXPECT_FLOAT_EQ(last.m[3][0], 0);
}

TEST_F(UITree, SiblingOrderDecidesWhoIsOnTop) {
    DrawnElement* a = button(0, 0, 50, 50);
    DrawnElement* b = button(0, 0, 50, 50);
    a->setName("a");
    b->setName("b");
    float lx, ly;
    EXPECT_EQ(KUIElement::getRoot()->pick(5, 5, lx, ly), b);   // the last child is the topmost
    // Children are kept from back to front: sendToBack makes b the first child, while pick favours
    // the last one under the point.
    b->sendToBack();
    EXPECT_EQ(KUIElement::getRoot()->pick(5, 5, lx, ly), a);
    EXPECT_EQ(KUIElement::getRoot()->children().first(), b);
    b->bringToFront();
    EXPECT_EQ(KUIElement::getRoot()->pick(5, 5, lx, ly), b);
    EXPECT_EQ(KUIElement::getRoot()->findByName("a"), a);
    // Only the address serves as the key; the value is never read, so it needs no initialiser.
    int tag;
    a->setUserPointer(&tag);
    EXPECT_EQ(KUIElement::getRoot()->findByUserPointer(&tag), a);
    EXPECT_EQ(KUIElement::getRoot()->findByName("missing"), nullptr);
}

TEST_F(UITree, TouchEventsHitWithinTheMargin) {
    DrawnElement* b = button(100, 100, 20, 20);
    KEvent touch;
    touch.type = kEventTouch;
    touch.touchPhase = kTouchBegin;
    touch.touchX = 95;   // 5 pixels outside, inside the 10-pixel margin
    touch.touchY = 110;
    KUIElement::routeEvent(&touch);
    EXPECT_EQ(b->getState(), kUIPressed);
    touch.touchPhase = kTouchEnd;
    KUIElement::routeEvent(&touch);
    // A finished touch returns to normal, not to hovered as a mouse release over the element does.
    EXPECT_EQ(b->getState(), kUINormal);
    window.setTouch(true);
    // The point is well inside the element, so touch mode alone keeps the press from changing its
    // state.
    route(kEventButtonDown, 110, 110);   // mouse events are ignored in touch mode
    EXPECT_EQ(b->getState(), kUINormal);
    window.setTouch(false);
}

}  // namespace
