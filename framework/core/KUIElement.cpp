// KUIElement: the tree, its transforms, the button state machine, event routing, animation and
// drawing by layer.
#include "framework/core/KUIElement.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"

namespace {

// Keeps a tree of rectangles under one root and turns window events into state changes and
// messages. routeEvent() sends mouse and touch events down the tree, topmost child first, until an
// element's handleEvent() takes one; keys go straight to the focused element. updateAll() advances
// animations and drawAll() draws one layer, parents before their children. The hovered, pressed
// and focused elements are file-level pointers shared by these paths and cleared by the
// destructor. initialize() comes first, since elements made without a parent hang from the root it
// creates.
constexpr double kPi = 3.14159265358979323846;
constexpr float kDegreesToRadians = static_cast<float>(kPi / 180.0);

KUIElement* g_root = nullptr;
KUIElement* g_hovered = nullptr;
KUIElement* g_pressed = nullptr;
KUIElement* g_focus = nullptr;
KWindow* g_window = nullptr;
std::int32_t g_liveCount = 0;
KGraphic* g_sharedPicture = nullptr;
// Set by the first non-null callback and not cleared again; until then sendMessage() can skip the
// climb through the parents.
bool g_callbackRegistered = false;
// Indexed directly by button number 1 to 3, so entry 0 stays unused.
bool g_unhandledPress[4] = {};
bool g_animationFinished = false;
bool g_hoverTracking = false;
bool windowInTouchMode() { return g_window && g_window->isTouchMode(); }

bool isMouseType(std::int32_t type) {
    return type == kEventMouseMove || type == kEventButtonUp || type == kEventButtonDown || type == kEventDoubleClick;
}

bool isKeyType(std::int32_t type) {
    return type == kEventCharByte || type == kEventKeyDown || type == kEventKeyUp || type == kEventChar;
}

double ease(double t, std::int32_t easing) {
    switch (easing) {
    case 1: return 1.0 - std::cos(t * kPi / 2.0);
    case 2: return std::sin(t * kPi / 2.0);
    case 3: return (1.0 - std::cos(t * kPi)) / 2.0;
    default: return t;
    }
}

}  // namespace

void animationChannel::start(float fromValue, float toValue, double delaySeconds, double durationSeconds, std::int32_t easingKind) {
    from = fromValue;
    to = toValue;
    current = fromValue;
    delay = delaySeconds;
    duration = durationSeconds;
    elapsed = 0;
    easing = easingKind;
    done = false;
}

void animationChannel::step(double seconds) {
    if (seconds < 0) seconds = 0;
    // While the delay lasts, current keeps the start value that start() gave it.
    if (delay > 0 && delay > seconds) {
        delay -= seconds;
        return;
    }
    delay = 0;
    elapsed += seconds;
    if (elapsed >= duration) {
        elapsed = duration;
        done = true;
        // A zero duration sends a finished channel into the branch below, which sets the exact end
        // value and keeps the division from meeting 0. A channel started with duration 0 therefore
        // lands on its end value in the first step after its delay.
        duration = 0;
    }
    if (duration == 0) {
        current = to;
        return;
    }
    current = from + (to - from) * static_cast<float>(ease(elapsed / duration, easing));
}

KUIElement::KUIElement(KUIElement* parent) {
    if (!g_window) KMiscTools::log("UI: element created before KUIElement::initialize() was called, WARNING");
    // The shared picture lives as long as there is at least one element: the first one creates it
    // and the last destructor deletes it.
    if (g_liveCount++ == 0) g_sharedPicture = createKGraphic();
    // Before initialize() has made the root, g_root is null and an element made without a parent
    // stays outside the tree; the root itself is built that way.
    parent_ = parent ? parent : g_root;
    if (parent_) {
        parent_->children_.append(this);
        // drawTree() skips an element of another layer together with its children, so a new child
        // starts on its parent's layer.
        layer_ = parent_->layer_;
        parent_->childrenChanged();
    }
}

KUIElement::~KUIElement() {
    if (parent_) {
        parent_->children_.remove(this);
        parent_->childrenChanged();
    }
    // Each child unlinks itself as it goes.
    while (KUIElement* child = children_.first()) {
        // With its parent link cleared, the child's destructor neither touches this list again nor
        // calls childrenChanged() on a parent that is being destroyed.
        child->parent_ = nullptr;
        children_.remove(child);
        delete child;
    }
    // These pointers do not own their elements; left set, the next event would reach a deleted
    // one.
    if (g_root == this) g_root = nullptr;
    if (g_hovered == this) g_hovered = nullptr;
    if (g_pressed == this) g_pressed = nullptr;
    if (g_focus == this) g_focus = nullptr;
    if (--g_liveCount == 0) {
        delete g_sharedPicture;
        g_sharedPicture = nullptr;
    }
}

// Copies size, pivot, look and input settings, but not position, layer, state, name, callback or
// children. The fields are written directly, so no setter or childrenChanged() runs.
void KUIElement::copySettings(const KUIElement* other) {
    if (!other) return;
    width_ = other->width_;
    height_ = other->height_;
    pivotX_ = other->pivotX_;
    pivotY_ = other->pivotY_;
    alpha_ = other->alpha_;
    rotation_ = other->rotation_;
    scale_ = other->scale_;
    touchMargin_ = other->touchMargin_;
    button_ = other->button_;
}

// Names longer than 99 characters are cut to fit the buffer with its terminator; null gives an
// empty name.
void KUIElement::setName(const char* name) { std::snprintf(name_, sizeof name_, "%s", name ? name : ""); }

void KUIElement::setState(std::int32_t state) {
    std::int32_t old = state_;
    // Stored before any message goes out, so a callback that asks for the state gets the new one.
    state_ = state;
    // Leaving the disabled state is only an enabling, whatever the new state is.
    if (old == kUIDisabled && state != kUIDisabled) {
        sendMessage(kUIMessageEnabled, enablePayload(), 0, 0, false);
        return;
    }
    // One change can send two messages or none: pressed to normal sends left and then released,
    // pressed to hovered only released, normal to pressed only pressed, and setting the same state
    // again nothing.
    if (old == kUINormal && state == kUIHovered) sendMessage(kUIMessageHovered, hoverPayload(), 0, 0, false);
    if (old <= kUIHovered && state == kUIPressed) sendMessage(kUIMessagePressed, pressPayload(), 0, 0, false);
    if (old > kUINormal && state == kUINormal) sendMessage(kUIMessageLeft, leavePayload(), 0, 0, false);
    if (old == kUIPressed && state < kUIPressed) sendMessage(kUIMessageReleased, releasePayload(), 0, 0, false);
    if (state == kUIDisabled && old != kUIDisabled) sendMessage(kUIMessageDisabled, disablePayload(), 0, 0, false);
}

void KUIElement::releaseMouse() {
    if (this == g_pressed) {
        // Cleared before lostMouse() and the state messages, so they already find no holder. If
        // the element is also the hovered one, the second block finds it back at normal and sends
        // nothing more.
        g_pressed = nullptr;
        lostMouse();
        if (state_ == kUIHovered || state_ == kUIPressed) setState(kUINormal);
    }
    if (this == g_hovered) {
        g_hovered = nullptr;
        if (state_ == kUIHovered || state_ == kUIPressed) setState(kUINormal);
    }
}

void KUIElement::setInteractive(bool interactive) {
    interactive_ = interactive;
    // An element that no longer takes input must not keep the press, or dispatch() would go on
    // reserving mouse events for it.
    if (!interactive) releaseMouse();
}

void KUIElement::setActive(bool active) {
    active_ = active;
    if (!active) releaseMouse();
}

void KUIElement::setCallback(KUICallback callback) {
    callback_ = callback;
    if (callback) g_callbackRegistered = true;
}

void KUIElement::setPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

void KUIElement::animatePosition(float fromX, float fromY, float toX, float toY, double delay, double duration,
                                 std::int32_t easing) {
    channelX_.start(fromX, toX, delay, duration, easing);
    channelY_.start(fromY, toY, delay, duration, easing);
    // While an animation bit is set, takesPart() keeps the element and its children out of mouse
    // and touch events. The position itself changes only with the next updateTree().
    animating_ |= kUIAnimatePosition;
}

void KUIElement::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    if (parent_) parent_->childrenChanged();
}

// The pivot is an offset from the element's centre, so 0, 0 turns and scales it about its middle.
void KUIElement::setPivot(float x, float y) {
    pivotX_ = x;
    pivotY_ = y;
}

void KUIElement::setAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }

void KUIElement::animateAlpha(float from, float to, double delay, double duration, std::int32_t easing) {
    channelAlpha_.start(from, to, delay, duration, easing);
    animating_ |= kUIAnimateAlpha;
}

void KUIElement::setVisible(bool visible) {
    bool changed = visible != visible_;
    visible_ = visible;
    // Hovering follows elements that appear or vanish under the pointer.
    if (changed) rerouteMouse();
}

void KUIElement::animateScale(float from, float to, double delay, double duration, std::int32_t easing) {
    channelScale_.start(from, to, delay, duration, easing);
    animating_ |= kUIAnimateScale;
}

void KUIElement::animateRotation(float from, float to, double delay, double duration, std::int32_t easing) {
    channelRotation_.start(from, to, delay, duration, easing);
    animating_ |= kUIAnimateRotation;
}

void KUIElement::sendToBack() {
    if (!parent_ || parent_->children_.first() == this) return;
    KList<KUIElement>& list = parent_->children_;
    list.remove(this);
    // Put back in front of the oldest: take every other element out and in again after it.
    std::int32_t others = list.getCount();
    list.append(this);
    // Example: sending C back in A B C D leaves A B D C after the append; moving the three others
    // to the end in turn gives C A B D, with their own order kept.
    for (std::int32_t i = 0; i < others; ++i) {
        KUIElement* e = list.first();
        list.remove(e);
        list.append(e);
    }
}

// The last child is drawn after its siblings and is asked first for events.
void KUIElement::bringToFront() {
    if (!parent_ || parent_->children_.last() == this) return;
    parent_->children_.remove(this);
    parent_->children_.append(this);
}

// Searches depth first, this element before its children, and returns the first exact match.
KUIElement* KUIElement::findByName(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name_, name) == 0) return this;
    for (KUIElement* c = children_.first(); c; c = static_cast<KUIElement*>(c->next))
        if (KUIElement* found = c->findByName(name)) return found;
    return nullptr;
}

KUIElement* KUIElement::findByUserPointer(const void* pointer) {
    // A null argument matches the first element that has no user pointer set.
    if (userPointer_ == pointer) return this;
    for (KUIElement* c = children_.first(); c; c = static_cast<KUIElement*>(c->next))
        if (KUIElement* found = c->findByUserPointer(pointer)) return found;
    return nullptr;
}

// Only the nearest element with a callback, starting at the sender, gets the message; the climb
// stops there whatever it answers. Muting is checked on the sender alone.
bool KUIElement::sendMessage(std::uint32_t code, double value1, double value2, double value3, bool defaultResult) {
    if (!g_callbackRegistered || muted_) return defaultResult;
    for (KUIElement* e = this; e; e = e->parent_) {
        if (!e->callback_) continue;
        KUIMessage message;
        message.code = code;
        message.value = value1;
        message.element = this;
        message.result = defaultResult;
        // The answer is what the callback leaves in message.result, which starts as the default;
        // its return value is ignored.
        e->callback_(&message, value1, value2, value3);
        return message.result;
    }
    return defaultResult;
}

KMatrix KUIElement::getMatrix() const {
    float cx = width_ / 2 + pivotX_;
    float cy = height_ / 2 + pivotY_;
    // Dropping whole turns keeps the angle small for the float conversion: 725 degrees becomes 5.
    float turn = std::fmod(rotation_, 360.0f) * kDegreesToRadians;
    // Row vectors: the last translation first, then rotation, scale and the first translation.
    KMatrix local = KMatrix::translation(-cx, cy, 0) * KMatrix::rotationZ(turn) * KMatrix::scaling(scale_, scale_, scale_) *
                    KMatrix::translation(x_ + cx, -(y_ + cy), 0);
    return parent_ ? local * parent_->getMatrix() : local;
}

// dispatch() and pick() test this before they look at the children, so one failed condition shuts
// out the whole subtree. A disabled element still passes and, if interactive, covers what lies
// behind it.
bool KUIElement::takesPart() const {
    return alpha_ > 0 && visible_ && active_ && animating_ == 0 && state_ != kUIInactive && width_ > 0 && height_ > 0;
}

bool KUIElement::dispatch(KEvent* event, KUIElement* holder) {
    if (!takesPart()) return false;
    // Last child first is the reverse of the drawing order, so the element drawn on top gets the
    // event first.
    for (KUIElement* c = children_.last(); c; c = static_cast<KUIElement*>(c->previous))
        if (c->dispatch(event, holder)) return true;
    // During a press the tree is still walked, but only the element that holds the press may
    // handle the event.
    if (holder && holder != this) return false;

    bool mouse = isMouseType(event->type);
    bool touch = event->type == kEventTouch || event->type == kEventDoubleTap;
    if (mouse || touch) {
        float sx = static_cast<float>(touch ? event->touchX : event->x);
        float sy = static_cast<float>(touch ? event->touchY : event->y);
        // Window y grows downwards and matrix y upwards, so y is negated on the way in and again
        // on the way out.
        KVector3 local = getMatrix().inverse().transformPoint(KVector3(sx, -sy, 0));
        float lx = local.x, ly = -local.y;
        float margin = touch ? touchMargin_ : 0.0f;
        // The far edges are excluded, so a point on the border of two adjoining elements belongs
        // to one of them. With a touch margin of 10, a 100 wide element accepts x from -10 to just
        // under 110.
        bool inside = lx >= -margin && ly >= -margin && lx < width_ + margin && ly < height_ + margin;
        if (!holder) {
            if (!inside) return false;
            // A callback can refuse the point here; the event then goes on to the elements behind.
            if (!sendMessage(kUIMessageHitQuery, width_, lx, ly, true)) return false;
            if (!hitTest(lx, ly)) return false;
        } else if (event->type == kEventMouseMove) {
            // Dragging off the holder shows it as normal and dragging back as pressed, while
            // g_pressed stays set. This has to precede handleEvent(), which would turn a normal
            // element under the pointer into a hovered one.
            if (inside && (state_ == kUINormal || state_ == kUIHovered)) setState(kUIPressed);
            if (!inside && (state_ == kUIHovered || state_ == kUIPressed)) setState(kUINormal);
        }
        return handleEvent(event, lx, ly);
    }
    if (isKeyType(event->type)) return this == g_focus && handleEvent(event, 0, 0);
    return handleEvent(event, 0, 0);
}

bool KUIElement::handleEvent(KEvent* event, float localX, float localY) {
    bool touchBegin = event->type == kEventTouch && event->touchPhase == kTouchBegin;
    bool touchEnd = event->type == kEventTouch && event->touchPhase == kTouchEnd;
    // The root gets a press only when no child took it. Returning false lets routeEvent() record
    // the press as unhandled.
    if (this == g_root) {
        if ((event->type == kEventButtonDown && event->button == kButtonLeft) || touchBegin) setFocus(nullptr);
        return false;
    }
    if (!interactive_) return false;
    auto toNormal = [](KUIElement* e) {
        if (e && e->state_ > kUINormal && e->state_ != kUIDisabled) e->setState(kUINormal);
    };
    // The element that holds the mouse may get moves from outside itself: those do not hover it.
    bool inside = localX >= 0 && localY >= 0 && localX < width_ && localY < height_;
    auto toHovered = [this, inside] {
        if (!inside) return;
        g_hovered = this;
        // Only a normal element changes state, so a pressed or disabled one is recorded as hovered
        // but keeps its state.
        if (state_ == kUINormal) setState(kUIHovered);
    };
    if (event->type == kEventMouseMove) {
        if (g_pressed && g_pressed != this) {
            KUIElement* pressed = g_pressed;
            g_pressed = nullptr;
            pressed->lostMouse();
            toNormal(pressed);
        }
        // The old element leaves first, so its left message comes before the hovered message of
        // the new one.
        if (g_hovered && g_hovered != this) toNormal(g_hovered);
        toHovered();
        return true;
    }
    if (event->type == kEventButtonDown || touchBegin) {
        // A press with another button changes nothing, yet still counts as handled and does not
        // reach elements behind. Touches ignore the button setting.
        if (touchBegin || event->button == button_) {
            // A touch has no earlier move, so a normal element sends hovered and then pressed. A
            // touch that lands only in the margin skips the hover and sends pressed alone.
            toHovered();
            if (state_ != kUIDisabled && state_ > kUIInactive) setState(kUIPressed);
            setFocus(this);
            g_pressed = this;
        }
        return true;
    }
    if (event->type == kEventButtonUp) {
        if (event->button == button_) {
            if (g_pressed) {
                KUIElement* pressed = g_pressed;
                // Cleared before the state change, so a callback for the released message already
                // finds no pressed element.
                g_pressed = nullptr;
                if (pressed->state_ != kUIDisabled && pressed->state_ > kUIInactive)
                    pressed->setState(pressed == g_hovered ? kUIHovered : kUINormal);
            }
            toHovered();
        }
        return true;
    }
    if (touchEnd) {
        KUIElement* pressed = g_pressed;
        KUIElement* hovered = g_hovered;
        g_pressed = nullptr;
        g_hovered = nullptr;
        // A lifted finger leaves nothing hovered. The three may be the same element; the later
        // calls then find it normal and do nothing.
        toNormal(pressed);
        toNormal(hovered);
        toNormal(this);
        return true;
    }
    return false;
}

// Finds an element without changing any state, though hit query messages are still sent. It uses
// the exact rectangle without the touch margin, and localX and localY are written only on success.
KUIElement* KUIElement::pick(float x, float y, float& localX, float& localY) {
    if (!takesPart()) return nullptr;
    for (KUIElement* c = children_.last(); c; c = static_cast<KUIElement*>(c->previous))
        if (KUIElement* found = c->pick(x, y, localX, localY)) return found;
    // Checked after the children, so interactive children of a plain container can still be found.
    if (!interactive_) return nullptr;
    KVector3 local = getMatrix().inverse().transformPoint(KVector3(x, -y, 0));
    float lx = local.x, ly = -local.y;
    if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) return nullptr;
    if (!sendMessage(kUIMessageHitQuery, width_, lx, ly, true) || !hitTest(lx, ly)) return nullptr;
    localX = lx;
    localY = ly;
    return this;
}

void KUIElement::updateTree(double elapsedSeconds) {
    std::uint32_t before = animating_;
    if (animating_ & kUIAnimatePosition) {
        channelX_.step(elapsedSeconds);
        channelY_.step(elapsedSeconds);
        // Goes through the virtual setter, so a subclass that overrides it follows each animation
        // step.
        setPosition(channelX_.current, channelY_.current);
        if (channelX_.done && channelY_.done) animating_ &= ~kUIAnimatePosition;
    }
    if (animating_ & kUIAnimateAlpha) {
        channelAlpha_.step(elapsedSeconds);
        setAlpha(channelAlpha_.current);
        if (channelAlpha_.done) animating_ &= ~kUIAnimateAlpha;
    }
    if (animating_ & kUIAnimateScale) {
        channelScale_.step(elapsedSeconds);
        setScale(channelScale_.current);
        if (channelScale_.done) animating_ &= ~kUIAnimateScale;
    }
    if (animating_ & kUIAnimateRotation) {
        channelRotation_.step(elapsedSeconds);
        setRotation(channelRotation_.current);
        if (channelRotation_.done) animating_ &= ~kUIAnimateRotation;
    }
    // Raised only when the last running animation of this element ends: if its position arrives
    // while its alpha still runs, the flag waits for the alpha.
    if (before && !animating_) g_animationFinished = true;
    update(elapsedSeconds);
    for (KUIElement* c = children_.first(); c;) {
        // Read before the call, so a child may leave the list during its own update; the next
        // sibling must stay alive until that call returns.
        KUIElement* next = static_cast<KUIElement*>(c->next);
        c->updateTree(elapsedSeconds);
        c = next;
    }
}

void KUIElement::drawTree(std::int32_t layer, float parentAlpha) {
    // The root is visited for every layer. Below it, a child on another layer hides its whole
    // subtree from this pass, even descendants whose own layer matches.
    if (this != g_root && layer_ != layer) return;
    // Opacity multiplies down the tree: 0.5 inside a parent of 0.5 is drawn at 0.25.
    float alpha = alpha_ * parentAlpha;
    if (!(alpha > 0) || !visible_ || width_ <= 0 || height_ <= 0) return;
    KMatrix matrix = getMatrix();
    if (g_window) g_window->setWorldMatrix(matrix);
    draw(alpha, matrix);
    for (KUIElement* c = children_.first(); c; c = static_cast<KUIElement*>(c->next)) c->drawTree(layer, alpha);
    // The children have set their own world matrices, so this element's must be put back before it
    // draws again.
    if (g_window) g_window->setWorldMatrix(matrix);
    drawAfterChildren(alpha, matrix);
}

void KUIElement::initialize(KWindow* window) {
    g_window = window;
    // A second call only changes the window; the existing root keeps its size and children.
    if (g_root) return;
    auto* root = new KUIElement(nullptr);
    root->parent_ = nullptr;
    g_root = root;
    // Without a window the root stays at size 0, so neither events nor drawing get past it, though
    // updates still run.
    if (window) root->setSize(static_cast<float>(window->getGameWidth()), static_cast<float>(window->getGameHeight()));
}

void KUIElement::release() {
    // Deletes every element still in the tree, so pointers to them held elsewhere become invalid.
    delete g_root;
    g_root = nullptr;
    g_window = nullptr;
}

void KUIElement::routeEvent(KEvent* event) {
    if (!g_root || !event) return;
    // In touch mode mouse events are dropped before they reach any element or the unhandled press
    // flags.
    if (windowInTouchMode() && isMouseType(event->type)) return;
    if (isKeyType(event->type)) {
        // Keys bypass dispatch(), so the focused element gets them without the takesPart() checks.
        if (g_focus) g_focus->handleEvent(event, 0, 0);
        return;
    }
    bool handled = g_root->dispatch(event, g_pressed);
    bool touchBegin = event->type == kEventTouch && event->touchPhase == kTouchBegin;
    // The button range keeps the index inside the array; an unhandled touch begin counts as button
    // 1 below.
    if (!handled && event->type == kEventButtonDown && event->button >= 1 && event->button <= 3) g_unhandledPress[event->button] = true;
    if (!handled && touchBegin) g_unhandledPress[1] = true;
    // A release or a touch end ends the mouse capture.
    if (event->type == kEventButtonUp || (event->type == kEventTouch && event->touchPhase == kTouchEnd)) g_pressed = nullptr;
}

// The frame time is in milliseconds: 16 becomes 0.016 seconds. Without a window no time passes.
void KUIElement::updateAll() { updateAll(g_window ? g_window->getFrameTime() / 1000.0 : 0.0); }

void KUIElement::updateAll(double elapsedSeconds) {
    if (!g_root) return;
    g_root->updateTree(elapsedSeconds);
    // Runs after the tree has moved, so the hover is judged by the new positions.
    if (g_hoverTracking) rerouteMouse();
}

void KUIElement::rerouteMouse() {
    if (!g_root || windowInTouchMode()) return;
    KEvent move;
    move.type = kEventMouseMove;
    move.x = getMouseX();
    move.y = getMouseY();
    // Passing g_pressed keeps this made-up move with the pressed element, as a real one would be.
    g_root->dispatch(&move, g_pressed);
}

void KUIElement::drawAll(std::int32_t layer) {
    if (!g_root) return;
    if (g_window) g_window->setWorldView(0, 0, 0, 1.0f, false);
    g_root->drawTree(layer, 1.0f);
    // Drawing that follows must not inherit the matrix of the last element drawn.
    if (g_window) g_window->setWorldMatrix(KMatrix::identity());
}

void KUIElement::setHoverTracking(bool on) { g_hoverTracking = on; }

void KUIElement::setFocus(KUIElement* element) {
    if (element == g_focus) return;
    if (g_focus) {
        KUIElement* old = g_focus;
        // Cleared before the old element is told, so getFocus() gives null during
        // takeFocus(false).
        g_focus = nullptr;
        old->takeFocus(false);
    }
    // The focus moves only if the element accepts it; if it refuses, as the base class does,
    // nothing has the focus afterwards.
    if (element && element->takeFocus(true)) g_focus = element;
}

KUIElement* KUIElement::getRoot() { return g_root; }
KUIElement* KUIElement::getHovered() { return g_hovered; }
KUIElement* KUIElement::getPressed() { return g_pressed; }
KUIElement* KUIElement::getFocus() { return g_focus; }
std::int32_t KUIElement::getLiveCount() { return g_liveCount; }
KGraphic* KUIElement::getSharedPicture() { return g_sharedPicture; }

bool KUIElement::takeUnhandledPress(std::int32_t button) {
    // Other button numbers would index outside the used entries.
    if (button < 1 || button > 3) return false;
    bool raised = g_unhandledPress[button];
    g_unhandledPress[button] = false;
    return raised;
}

bool KUIElement::takeAnimationFinished() {
    // One flag serves the whole tree, so several animations ending between two calls are reported
    // once.
    bool finished = g_animationFinished;
    g_animationFinished = false;
    return finished;
}
