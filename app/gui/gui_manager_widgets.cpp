// The GuiManager's buttons, bullets, hover texts and image widgets: adding and changing them by
// id, their per-frame passes and the frame's clicks.
#include <cstdio>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"

namespace {

// Widgets live in one list per kind and are found by id. backWidgetPass runs the panels, images
// and slideshows; frontWidgetPass runs bullets, buttons, sliders and hover texts and stores the
// list index of the hovered one for all but the sliders. Queries such as clickedButton combine
// that index with the frame's left click, so they answer for the latest front pass. The passes
// share one tip number, and the last widget to ask for a tip gets it.
constexpr std::int32_t kFaceButtonHeight = 34;
constexpr std::int32_t kFaceButtonFont = 30;
constexpr std::int32_t kBulletNormalFont = 17, kBulletHoverFont = 14;
constexpr std::int32_t kHoverTextNormalFont = 11, kHoverTextHoverFont = 14;
constexpr std::int32_t kJockeyGameMode = 5;
constexpr std::int32_t kImageButtonExtra = 2;

// Returns the first match, so a later widget with the same id is not reached. The list keeps
// ownership, and the pointer stays good while others are added, since the list holds pointers
// rather than the widgets themselves.
template <typename T>
T* firstWithId(const std::vector<std::unique_ptr<T>>& list, std::int32_t id) {
    for (const auto& w : list)
        if (w->id == id) return w.get();
    return nullptr;
}

// The button picture of a kind, preferring the jockey mode's own pictures where they exist.
std::string pictureFor(std::int32_t kind, std::int32_t id, std::int32_t labelWidth) {
    if (kind == 10 && g_generalSettings.gameMode() == kJockeyGameMode) {
        const std::string jockey = buttonPictureFile(kind, id, labelWidth, true);
        // The full path serves only for the test; the name returned stays relative, like the one
        // from the ordinary case.
        if (KMiscTools::fileExists(KMiscTools::makeFilePath(jockey.c_str()))) return jockey;
    }
    return buttonPictureFile(kind, id, labelWidth, false);
}

}  // namespace

// Set by frontWidgetPass after it has run all sliders: true while one of them is dragged.
bool g_sliderActive = false;

void GuiManager::clearWidgetLists() {
    buttons_.clear();
    bullets_.clear();
    hoverTexts_.clear();
    images_.clear();
    slideshows_.clear();
    sliders_.clear();
    deletePanels();
    tabStrip_.clear();
    // These are indexes into the lists just emptied. Left as they were, the next click query would
    // read past the end.
    hoveredButton_ = hoveredBullet_ = hoveredHoverText_ = -1;
    clickedPanel_ = clickedPanelValue_ = stripClick_ = 0;
    tipNumber_ = 0;
    g_hoveredButtonId = 0;
    g_hoveredBulletId = 0;
}

// Makes a button without a picture. Its face width is what lets frontWidgetPass draw it as a plain
// face. No check is made for an equal id, and the returned button belongs to the list.
GuiButton* GuiManager::addTextButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, const char* label) {
    auto b = std::make_unique<GuiButton>();
    b->id = id;
    b->x = x;
    b->y = y;
    b->faceWidth = width;
    b->height = kFaceButtonHeight;
    // 4 is the lowest state in which the front pass highlights a plain button and lets it be
    // clicked.
    b->state = 4;
    b->setLabel(label, fonts_ ? &fonts_->entry(kFaceButtonFont) : nullptr);
    buttons_.push_back(std::move(b));
    return buttons_.back().get();
}

bool GuiManager::addButton(std::int32_t id, std::int32_t kind, std::int32_t x, std::int32_t y, const char* label,
                           std::int32_t tipNumber, std::int32_t state, bool centre, std::int32_t extra, std::int32_t alpha,
                           std::int32_t userValue1, float userValue2, std::int32_t valueA, std::int32_t valueB,
                           bool backdropScaled) {
    // A button counts as the same one only if id, position and tip number all match, and then only
    // its state is applied; label, alpha and values stay as they were. The same id at another
    // position makes a second button.
    for (const auto& b : buttons_)
        if (b->id == id && b->x == x && b->y == y && b->tipNumber == tipNumber) {
            b->applyState(state);
            return true;
        }
    auto b = std::make_unique<GuiButton>();
    GuiFont* font = fonts_ ? &fonts_->entry(kButtonLabelFont) : nullptr;
    // The label has to be set before the picture is chosen, because its measured width goes into
    // the picture's file name.
    b->setLabel(label, font);
    b->id = id;
    b->x = x;
    b->y = y;
    b->tipNumber = tipNumber;
    b->extra = extra;
    b->userValue1 = userValue1;
    b->userValue2 = userValue2;
    b->valueA = valueA;
    b->valueB = valueB;
    b->state = state;
    if (backdropScaled) {
        b->scaleX = backdropScaleX_;
        b->scaleY = backdropScaleY_;
    }
    b->make(pictureFor(kind, id, b->labelWidth).c_str(), alpha, g_gameWidth, g_gameHeight);
    // The picture's width is known only after make, so centring comes last and replaces the x
    // passed in: a 200 wide picture on a 1024 wide screen gets 412.
    if (centre) b->x = g_gameWidth / 2 - b->picture.width() / 2;
    buttons_.push_back(std::move(b));
    return true;
}

// Kind 10 is the one for which pictureFor looks for a jockey picture first.
bool GuiManager::addImageButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t state, bool centre,
                                std::int32_t tipNumber) {
    // The picture starts invisible: only the disabled and active states give it an alpha.
    return addButton(id, 10, x, y, nullptr, tipNumber, state, centre, kImageButtonExtra, 0, 0, 0, 0, 0, false);
}

// An id already listed is set up again in its old place in the list. Its selected mark and user
// values are not written here. Returns the width taken up, for placing whatever comes next.
std::int32_t GuiManager::addBullet(std::int32_t pictureNumber, std::int32_t id, std::int32_t extra, std::int32_t alpha,
                                   std::int32_t x, std::int32_t y, std::int32_t state, bool centre, const char* label,
                                   std::int32_t checkStyle, std::int32_t labelOffsetY, std::int32_t tipNumber,
                                   std::int32_t normalFont, std::int32_t hoverFont, std::int32_t hitMargin,
                                   std::int32_t valueA, std::int32_t valueB) {
    GuiBullet* b = findBullet(id);
    if (!b) {
        bullets_.push_back(std::make_unique<GuiBullet>());
        b = bullets_.back().get();
    }
    b->highlightLevel = kBulletHighlightLevel;
    b->id = id;
    b->extra = extra;
    b->x = x;
    b->y = y;
    b->checkStyle = checkStyle;
    b->labelOffsetY = labelOffsetY;
    b->tipNumber = tipNumber;
    b->hitMargin = hitMargin;
    b->valueA = valueA;
    b->valueB = valueB;
    b->labelAlpha = alpha;
    // Font number 0 stands for the default bullet font.
    b->normalFont = fonts_ ? &fonts_->entry(normalFont != 0 ? normalFont : kBulletNormalFont) : nullptr;
    b->hoverFont = fonts_ ? &fonts_->entry(hoverFont != 0 ? hoverFont : kBulletHoverFont) : nullptr;
    char name[260];
    std::snprintf(name, sizeof name, "gfx//bullets//%i.png", pictureNumber);
    b->makeBullet(name, alpha, label, g_gameWidth, g_gameHeight, state);
    // Repeated after makeBullet, which is also given the state, so that the alpha asked for is the
    // one that holds.
    b->alpha = alpha;
    b->picture.setAlpha(alpha);
    if (centre) b->x = g_gameWidth / 2 - b->picture.width() / 2;
    std::int32_t labelWidth = 0;
    if (b->hasLabel && b->normalFont) b->normalFont->measure(b->labelText.c_str(), &labelWidth, nullptr);
    // Picture and label are simply added, with no gap: 20 and 60 give 80. Without a label or font
    // only the picture counts.
    return b->picture.scaledWidth() + labelWidth;
}

std::int32_t GuiManager::addHoverText(std::int32_t id, std::int32_t x, std::int32_t y, const char* text, std::int32_t value,
                                      std::int32_t tipNumber, std::int32_t normalFont, std::int32_t hoverFont) {
    GuiHoverText* h = findHoverText(id);
    if (!h) {
        hoverTexts_.push_back(std::make_unique<GuiHoverText>());
        h = hoverTexts_.back().get();
    }
    h->id = id;
    h->x = x;
    h->y = y;
    h->value = value;
    h->tipNumber = tipNumber;
    h->normalFont = fonts_ ? &fonts_->entry(normalFont != 0 ? normalFont : kHoverTextNormalFont) : nullptr;
    h->hoverFont = fonts_ ? &fonts_->entry(hoverFont != 0 ? hoverFont : kHoverTextHoverFont) : nullptr;
    // The fonts are assigned before the text, and the width is read only after it.
    h->setText(text);
    return h->width;
}

std::int32_t GuiManager::addImage(const char* file, std::int32_t id, std::int32_t alpha, std::int32_t x, std::int32_t y,
                                  std::int32_t mode, bool centre, std::int32_t pictureNumber, float zoom,
                                  const std::int32_t* sourceRect, bool backdropScaled) {
    GuiImage* image = findImage(id);
    if (!image) {
        images_.push_back(std::make_unique<GuiImage>());
        image = images_.back().get();
    }
    image->id = id;
    image->set(file, alpha, x, y, mode, pictureNumber, zoom, sourceRect, backdropScaled ? backdropScaleX_ : 0,
               backdropScaled ? backdropScaleY_ : 0);
    if (centre) image->x = g_gameWidth / 2 - image->scaledWidth() / 2;
    // A scale of 0 means the image does not follow the backdrop. Otherwise the width is multiplied
    // and cut to a whole number: 301 at 1.5 gives 451.
    if (image->scaleX == 0) return image->scaledWidth();
    return static_cast<std::int32_t>(static_cast<float>(image->scaledWidth()) * image->scaleX);
}

GuiButton* GuiManager::findButton(std::int32_t id) { return firstWithId(buttons_, id); }
GuiBullet* GuiManager::findBullet(std::int32_t id) { return firstWithId(bullets_, id); }
GuiHoverText* GuiManager::findHoverText(std::int32_t id) { return firstWithId(hoverTexts_, id); }
GuiImage* GuiManager::findImage(std::int32_t id) { return firstWithId(images_, id); }

bool GuiManager::hasButton(std::int32_t id) { return findButton(id) != nullptr; }

void GuiManager::setButtonState(std::int32_t id, std::int32_t state) {
    if (GuiButton* b = findButton(id)) b->applyState(state);
}

// A missing button also gives 0, so use hasButton to tell the two apart.
std::int32_t GuiManager::buttonState(std::int32_t id) {
    const GuiButton* b = findButton(id);
    return b ? b->state : 0;
}

void GuiManager::setButtonAlpha(std::int32_t id, std::int32_t alpha) {
    if (GuiButton* b = findButton(id)) {
        b->alpha = alpha;
        b->picture.setAlpha(alpha);
    }
}

void GuiManager::setButtonX(std::int32_t id, std::int32_t x) {
    if (GuiButton* b = findButton(id)) b->x = x;
}

void GuiManager::setButtonY(std::int32_t id, std::int32_t y) {
    if (GuiButton* b = findButton(id)) b->y = y;
}

void GuiManager::setButtonScale(std::int32_t id, float scale) {
    if (GuiButton* b = findButton(id)) b->picture.setScale(scale);
}

void GuiManager::setButtonValue(std::int32_t id, float value) {
    if (GuiButton* b = findButton(id)) b->userValue2 = value;
}

// Returns false for an unknown id and leaves the four outputs untouched.
bool GuiManager::buttonInfo(std::int32_t id, std::int32_t& x, std::int32_t& y, std::int32_t& userValue1, float& userValue2) {
    const GuiButton* b = findButton(id);
    if (!b) return false;
    x = b->x;
    y = b->y;
    userValue1 = b->userValue1;
    userValue2 = b->userValue2;
    return true;
}

float GuiManager::buttonZoom(std::int32_t id) {
    const GuiButton* b = findButton(id);
    return b ? b->picture.scale() : 0;
}

// Works on the last button in the list. When addButton only refreshed an existing button, that
// need not be the one just named.
void GuiManager::setLastButtonValues(std::int32_t valueA, std::int32_t valueB) {
    if (buttons_.empty()) return;
    buttons_.back()->valueA = valueA;
    buttons_.back()->valueB = valueB;
}

bool GuiManager::hasBullet(std::int32_t id) { return findBullet(id) != nullptr; }

std::int32_t GuiManager::bulletState(std::int32_t id) {
    const GuiBullet* b = findBullet(id);
    return b ? b->state : 0;
}

void GuiManager::resetBulletState(std::int32_t id) {
    // Writes the field directly, whereas setBulletState goes through applyState.
    if (GuiBullet* b = findBullet(id)) b->state = 0;
}

bool GuiManager::isBulletChecked(std::int32_t id) {
    const GuiBullet* b = findBullet(id);
    // States from 4 up count as checked; setBulletChecked writes 4 for checked and 1 for
    // unchecked.
    return b && b->state > 3;
}

void GuiManager::setBulletChecked(std::int32_t id, bool checked) {
    if (GuiBullet* b = findBullet(id)) b->applyState(checked ? 4 : 1);
}

void GuiManager::setBulletState(std::int32_t id, std::int32_t state) {
    if (GuiBullet* b = findBullet(id)) b->applyState(state);
}

bool GuiManager::isBulletSelected(std::int32_t id) {
    const GuiBullet* b = findBullet(id);
    return b && b->selected;
}

// Returns the id when the bullet was selected, and 0 when it was deselected or not found. Other
// bullets keep their marks, so a single choice within a group is left to the caller.
std::int32_t GuiManager::setBulletSelected(std::int32_t id, bool selected) {
    GuiBullet* b = findBullet(id);
    if (!b) return 0;
    b->selected = selected;
    return selected ? id : 0;
}

void GuiManager::selectBullet(std::int32_t id) { setBulletSelected(id, true); }
void GuiManager::deselectBullet(std::int32_t id) { setBulletSelected(id, false); }

std::int32_t GuiManager::bulletUserValue1(std::int32_t id) {
    const GuiBullet* b = findBullet(id);
    return b ? b->userValue1 : 0;
}

float GuiManager::bulletUserValue2(std::int32_t id) {
    const GuiBullet* b = findBullet(id);
    return b ? b->userValue2 : 0;
}

void GuiManager::setLastBulletValues(std::int32_t userValue1, float userValue2) {
    if (bullets_.empty()) return;
    bullets_.back()->userValue1 = userValue1;
    bullets_.back()->userValue2 = userValue2;
}

// Here 0 removes the font, whereas in addHoverText it picks the default.
void GuiManager::setHoverTextFonts(std::int32_t id, std::int32_t normalFont, std::int32_t hoverFont) {
    GuiHoverText* h = findHoverText(id);
    if (!h || !fonts_) return;
    h->normalFont = normalFont != 0 ? &fonts_->entry(normalFont) : nullptr;
    h->hoverFont = hoverFont != 0 ? &fonts_->entry(hoverFont) : nullptr;
}

void GuiManager::setImageMode(std::int32_t id, std::int32_t mode) {
    if (GuiImage* image = findImage(id)) {
        image->mode = mode;
        image->applyMode();
    }
}

std::int32_t GuiManager::clickedButton() const {
    // The index is tested before use, since it is -1 while no button is hovered.
    if (!leftClick_ || hoveredButton_ < 0) return 0;
    return buttons_[static_cast<std::size_t>(hoveredButton_)]->id;
}

bool GuiManager::isButtonHovered(std::int32_t id) const {
    // Being under the pointer is not enough: the button must be highlighted too.
    return hoveredButton_ >= 0 && buttons_[static_cast<std::size_t>(hoveredButton_)]->highlighted &&
           buttons_[static_cast<std::size_t>(hoveredButton_)]->id == id;
}

bool GuiManager::isBulletHovered(std::int32_t id) const {
    return hoveredBullet_ >= 0 && bullets_[static_cast<std::size_t>(hoveredBullet_)]->id == id;
}

// Unlike the button and hover text queries this one acts: each call while the click stands calls
// the bullet's click() again. Ask once a frame and keep the answer.
std::int32_t GuiManager::clickedBullet(std::int32_t& flag) {
    flag = 0;
    if (!leftClick_ || hoveredBullet_ < 0) return 0;
    GuiBullet& b = *bullets_[static_cast<std::size_t>(hoveredBullet_)];
    flag = b.click();
    return b.id;
}

std::int32_t GuiManager::clickedHoverText(std::int32_t& value) {
    value = 0;
    if (!leftClick_ || hoveredHoverText_ < 0) return 0;
    const GuiHoverText& h = *hoverTexts_[static_cast<std::size_t>(hoveredHoverText_)];
    value = h.value;
    return h.id;
}

void GuiManager::drawFaceButton(const GuiButton& b) {
    const float x1 = static_cast<float>(b.x), y1 = static_cast<float>(b.y);
    const float x2 = x1 + static_cast<float>(b.faceWidth), y2 = y1 + static_cast<float>(b.height);
    // The rectangles are laid over each other, so their order matters: a border two pixels larger
    // on each side, then the face, then a two pixel line along its top. A button at 100 with width
    // 200 has its border from 98 to 302.
    fillRect(x1 - 2, y1 - 2, x2 + 2, y2 + 2, 0xC0101820);
    fillRect(x1, y1, x2, y2, b.highlighted ? 0xF0C8962A : (b.state == 2 ? 0xC0404850 : 0xE0183848));
    fillRect(x1, y1, x2, y1 + 2, b.highlighted ? 0xFFF0C860 : 0xFF3C6C80);
    // The label is centred by halving the space left over: a label of 80 on a face of 200 starts
    // 60 in. A label wider than the face sticks out on both sides.
    if (b.labelFont && !b.label.empty())
        b.labelFont->drawText(b.label.c_str(), x1 + static_cast<float>((b.faceWidth - b.labelWidth) / 2),
                              y1 + static_cast<float>((b.height - b.labelHeight) / 2));
}

void GuiManager::backWidgetPass() {
    // A panel's tab under an open list's rows is not clicked through them: the row takes the click.
    bool underOpenList = false;
    for (const auto& b : listBoxes_) underOpenList = underOpenList || b->openOver(pointerX_, pointerY_);
    // Only the click is held back. The panels still get the pointer's position.
    const bool click = leftClick_ != 0 && !underOpenList;
    clickedPanel_ = clickedPanelValue_ = 0;
    for (const auto& panel : panels_) {
        const PanelClick c = panel->pass(pointerX_, pointerY_, click);
        if (c.clicked) {
            playSound(1);
            // If more than one panel reports a click, the last in the list is kept.
            clickedPanel_ = panel->id;
            clickedPanelValue_ = c.value;
        }
    }
    for (const auto& image : images_)
        if (!image->drawnOnce) image->draw();
    // One time is read for all slideshows, so they step against the same clock.
    const std::uint32_t now = KMiscTools::getMilliseconds();
    for (const auto& show : slideshows_) show->step(now);
}

void GuiManager::frontWidgetPass(bool captured) {
    // A captured pointer is passed on as -1, -1, away from the widgets, so they are still updated
    // and drawn but not hovered.
    const std::int32_t px = captured ? -1 : pointerX_, py = captured ? -1 : pointerY_;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    hoveredBullet_ = -1;
    for (std::size_t i = 0; i < bullets_.size(); ++i) {
        const WidgetUpdate u = bullets_[i]->updateBullet(px, py, now);
        if (u.tipNumber != 0) tipNumber_ = u.tipNumber;
        // Where bullets overlap, the later one in the list wins; buttons and hover texts follow
        // the same rule.
        if (u.hovered) hoveredBullet_ = static_cast<std::int32_t>(i);
    }
    g_hoveredBulletId = hoveredBullet_ >= 0 ? bullets_[static_cast<std::size_t>(hoveredBullet_)]->id : 0;
    hoveredButton_ = -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        GuiButton& b = *buttons_[i];
        WidgetUpdate u;
        if (b.faceWidth > 0 && !b.picture.isLoaded()) {
            // The shell's plain text buttons: the same hit rule, drawn as a face.
            const bool hit = b.state > 1 && b.hitTest(px, py, 0, 0);
            // Plain buttons are drawn from state 2 up but react only from 4 up, so states 2 and 3
            // are visible without being clickable.
            b.highlighted = hit && b.state >= 4;
            if (b.state > 1) drawFaceButton(b);
            u.hovered = b.highlighted;
            if (u.hovered) u.tipNumber = b.tipNumber;
        } else {
            u = b.update(px, py, now);
        }
        b.hovered = u.hovered;
        if (u.tipNumber != 0) tipNumber_ = u.tipNumber;
        if (u.hovered) hoveredButton_ = static_cast<std::int32_t>(i);
    }
    g_hoveredButtonId = hoveredButton_ >= 0 ? buttons_[static_cast<std::size_t>(hoveredButton_)]->id : 0;
    // Sliders: while one is dragged every other one sees the button released.
    const bool held = !captured && leftHeld_ != 0;
    std::int32_t dragged = 0;
    for (const auto& slider : sliders_) {
        // draggedSlider_ still holds last frame's result here. If slider 5 was being dragged,
        // slider 7 sees the button as up even with the pointer over it. As 0 means none, a slider
        // needs a nonzero id to claim the drag.
        const bool sees = held && (draggedSlider_ == 0 || draggedSlider_ == slider->id);
        const SliderUpdate u = slider->update(px, py, sees);
        if (u.tipNumber != 0) tipNumber_ = u.tipNumber;
        if (u.dragged) dragged = slider->id;
    }
    // Stored only after the loop, so all sliders of a frame are judged by the same value. On
    // release none reports a drag, and this falls back to 0.
    draggedSlider_ = dragged;
    g_sliderActive = dragged != 0;
    hoveredHoverText_ = -1;
    for (std::size_t i = 0; i < hoverTexts_.size(); ++i) {
        GuiHoverText& h = *hoverTexts_[i];
        if (h.update(px, py)) {
            hoveredHoverText_ = static_cast<std::int32_t>(i);
            // Hover texts come last in this pass, so their tip replaces one from a bullet, button
            // or slider.
            if (h.tipNumber != 0) tipNumber_ = h.tipNumber;
        }
    }
}
