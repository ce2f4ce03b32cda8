// KUIElement: the framework's retained-mode UI tree. Rectangular elements with position, size,
// pivot, scale, rotation and opacity, nested in a parent-child tree, drawn by layer, animated by
// five tweened channels and fed with the window's events, which they turn into hover, press,
// release and enable messages for one callback.
#pragma once

#include <cstdint>

#include "framework/core/KList.h"
#include "framework/core/KMathTools.h"
#include "framework/core/KObjectListable.h"
#include "framework/window/KEvent.h"

class KWindow;
class KGraphic;
class KUIElement;

// One tweened value: a delay counts down first, then the value eases from one end to the other.
struct animationChannel {
    float from = 0, to = 0, current = 0;
    double delay = 0, duration = 0, elapsed = 0;
    std::int32_t easing = 0;   // 0 linear, 1 ease in, 2 ease out, 3 ease in and out
    bool done = true;

    void start(float fromValue, float toValue, double delaySeconds, double durationSeconds, std::int32_t easingKind);
    // Advances by the elapsed seconds (a negative step counts as 0).
    void step(double seconds);
};

// Element states.
constexpr std::int32_t kUIInactive = 0;
constexpr std::int32_t kUINormal = 1;
constexpr std::int32_t kUIHovered = 2;
constexpr std::int32_t kUIPressed = 3;
constexpr std::int32_t kUIDisabled = 4;

// Animation bits.
constexpr std::uint32_t kUIAnimatePosition = 1;
constexpr std::uint32_t kUIAnimateAlpha = 2;
constexpr std::uint32_t kUIAnimateScale = 4;
constexpr std::uint32_t kUIAnimateRotation = 8;

constexpr std::size_t kUINameSize = 100;
constexpr float kUIDefaultTouchMargin = 10.0f;

// Message codes: the letters k, e, l and a number 1..7 from the high byte down.
constexpr std::uint32_t kUIMessage(std::uint32_t n) { return (std::uint32_t('k') << 24) | (std::uint32_t('e') << 16) | (std::uint32_t('l') << 8) | n; }
constexpr std::uint32_t kUIMessageHovered = kUIMessage(1);
constexpr std::uint32_t kUIMessageLeft = kUIMessage(2);
constexpr std::uint32_t kUIMessagePressed = kUIMessage(3);
constexpr std::uint32_t kUIMessageReleased = kUIMessage(4);
constexpr std::uint32_t kUIMessageDisabled = kUIMessage(5);
constexpr std::uint32_t kUIMessageEnabled = kUIMessage(6);
constexpr std::uint32_t kUIMessageHitQuery = kUIMessage(7);

// What the callback receives with the three values; its result is the message's answer.
struct KUIMessage {
    std::uint32_t code = 0;
    double value = 0;
    KUIElement* element = nullptr;
    bool result = false;
};
using KUICallback = bool (*)(KUIMessage* message, double value1, double value2, double value3);

class KUIElement : public KObjectListable {
public:
    // A new element is the last child of its parent (the root when none is given).
    explicit KUIElement(KUIElement* parent = nullptr);
    ~KUIElement() override;
    KUIElement(const KUIElement&) = delete;
    KUIElement& operator=(const KUIElement&) = delete;

    virtual void copySettings(const KUIElement* other);
    virtual void setName(const char* name);
    virtual void setUserPointer(void* pointer) { userPointer_ = pointer; }
    virtual void setUserValue(std::int32_t value) { userValue_ = value; }
    virtual void setState(std::int32_t state);
    virtual void setLayer(std::int32_t layer) { layer_ = layer; }
    virtual void setInteractive(bool interactive);
    virtual void setActive(bool active);
    virtual void setCallback(KUICallback callback);
    virtual void setPosition(float x, float y);
    virtual void animatePosition(float fromX, float fromY, float toX, float toY, double delay, double duration, std::int32_t easing);
    virtual void setSize(float width, float height);
    virtual void setPivot(float x, float y);
    virtual void setAlpha(float alpha);
    virtual void animateAlpha(float from, float to, double delay, double duration, std::int32_t easing);
    virtual void setVisible(bool visible);
    virtual void setScale(float scale) { scale_ = scale; }
    virtual void animateScale(float from, float to, double delay, double duration, std::int32_t easing);
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    virtual void animateRotation(float from, float to, double delay, double duration, std::int32_t easing);
    virtual void setTouchMargin(float margin) { touchMargin_ = margin; }
    virtual void setButton(std::int32_t button) { button_ = button; }
    // The first value of each message; nothing in the base class.
    virtual double hoverPayload() { return 0; }
    virtual double leavePayload() { return 0; }
    virtual double pressPayload() { return 0; }
    virtual double releasePayload() { return 0; }
    virtual double disablePayload() { return 0; }
    virtual double enablePayload() { return 0; }
    // Whether a local point belongs to the element (all of its rectangle in the base class).
    virtual bool hitTest(float x, float y) { return true; }
    // The button state machine; true when the event counts as handled.
    virtual bool handleEvent(KEvent* event, float localX, float localY);
    virtual void lostMouse() {}
    // Asked to take (true) or told it lost (false) the keyboard focus; the base class refuses.
    virtual bool takeFocus(bool take) { return false; }
    virtual void childrenChanged() {}
    virtual void update(double elapsedSeconds) {}
    virtual void draw(float alpha, const KMatrix& matrix) {}
    virtual void drawAfterChildren(float alpha, const KMatrix& matrix) {}

    void sendToBack();
    void bringToFront();
    KUIElement* findByName(const char* name);
    KUIElement* findByUserPointer(const void* pointer);
    // Sends a message with three values up to the first element with a callback.
    bool sendMessage(std::uint32_t code, double value1, double value2, double value3, bool defaultResult);

    // The element's transform: the parent's, then its own (y negated: the matrix space grows upwards).
    KMatrix getMatrix() const;
    // The first interactive element under the point, with the point in its local space.
    KUIElement* pick(float x, float y, float& localX, float& localY);

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    float getAlpha() const { return alpha_; }
    float getScale() const { return scale_; }
    float getRotation() const { return rotation_; }
    std::int32_t getState() const { return state_; }
    std::int32_t getLayer() const { return layer_; }
    bool isVisible() const { return visible_; }
    bool isInteractive() const { return interactive_; }
    bool isActive() const { return active_; }
    bool isMuted() const { return muted_; }
    void setMuted(bool muted) { muted_ = muted; }
    const char* getName() const { return name_; }
    void* getUserPointer() const { return userPointer_; }
    std::int32_t getUserValue() const { return userValue_; }
    KUIElement* getParent() const { return parent_; }
    KList<KUIElement>& children() { return children_; }
    std::uint32_t getAnimating() const { return animating_; }

    // The process-wide binding to a window: the root at the window's game size.
    static void initialize(KWindow* window);
    static void release();
    // Routes one window event through the tree.
    static void routeEvent(KEvent* event);
    // Per-frame step: animations and updates, then hover tracking.
    static void updateAll();
    static void updateAll(double elapsedSeconds);
    // Draws one layer of the tree in the default 2D view.
    static void drawAll(std::int32_t layer);
    static void setHoverTracking(bool on);
    static void setFocus(KUIElement* element);

    static KUIElement* getRoot();
    static KUIElement* getHovered();
    static KUIElement* getPressed();
    static KUIElement* getFocus();
    static std::int32_t getLiveCount();
    static KGraphic* getSharedPicture();
    // The one-shot flag of a press (button 1, 2 or 3) that no element handled; cleared when read.
    static bool takeUnhandledPress(std::int32_t button);
    // Whether an animation has finished since the last call; cleared when read.
    static bool takeAnimationFinished();

private:
    bool takesPart() const;
    bool dispatch(KEvent* event, KUIElement* holder);
    void updateTree(double elapsedSeconds);
    void drawTree(std::int32_t layer, float parentAlpha);
    void releaseMouse();
    static void rerouteMouse();

    float x_ = 0, y_ = 0;
    float width_ = 0, height_ = 0;
    KUIElement* parent_ = nullptr;
    KList<KUIElement> children_;
    std::int32_t state_ = kUINormal;
    std::int32_t layer_ = 0;
    bool interactive_ = false;
    bool active_ = true;
    KUICallback callback_ = nullptr;
    bool muted_ = false;
    float pivotX_ = 0, pivotY_ = 0;
    float alpha_ = 1.0f;
    bool visible_ = true;
    float rotation_ = 0;
    float scale_ = 1.0f;
    float touchMargin_ = kUIDefaultTouchMargin;
    std::int32_t button_ = 1;
    char name_[kUINameSize] = {};
    void* userPointer_ = nullptr;
    std::int32_t userValue_ = 0;
    std::uint32_t animating_ = 0;
    animationChannel channelX_, channelY_, channelAlpha_, channelScale_, channelRotation_;
};
