// The GUI manager's input-field and list-box operations and their per-frame passes.
#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"

namespace {

constexpr std::uint32_t kBlinkMilliseconds = 800;
constexpr std::int32_t kBlinkPhases = 3;
constexpr int kArrowUpKey = 1, kArrowDownKey = 2, kShiftLeftKey = 5, kShiftRightKey = 6;
constexpr int kFieldEndedSound = 4, kFieldSound = 1;

}  // namespace

GuiInputField* GuiManager::findInputField(std::int32_t id) {
    for (auto& f : inputFields_)
        if (f->id == id) return f.get();
    return nullptr;
}

void GuiManager::addInputField(std::int32_t pictureNumber, std::int32_t id, std::int32_t, std::int32_t x, std::int32_t y,
                               std::int32_t state, const char* prompt, std::int32_t maxLength, bool allowDigits,
                               bool allowLetters, bool allowPunctuation, std::int32_t textOffset, std::int32_t tipNumber,
                               std::int32_t fontNumber, bool wheelStep) {
    if (GuiInputField* existing = findInputField(id)) {
        existing->setState(state);
        currentField_ = existing;
        return;
    }
    GuiFont* font = (fonts_ && fontNumber > 0 && fontNumber < kFontSetSize) ? &fonts_->entry(fontNumber) : nullptr;
    inputFields_.push_back(std::make_unique<GuiInputField>(pictureNumber, id, x, y, state, prompt, maxLength, allowDigits,
                                                           allowLetters, allowPunctuation, textOffset, tipNumber, font,
                                                           wheelStep));
    currentField_ = inputFields_.back().get();
}

std::int32_t GuiManager::inputFieldState(std::int32_t id) {
    GuiInputField* f = findInputField(id);
    return f ? f->state : 0;
}

const char* GuiManager::inputFieldText(std::int32_t id) {
    GuiInputField* f = findInputField(id);
    return f && f->state != 0 ? f->text().c_str() : nullptr;
}

std::int32_t GuiManager::inputFieldNumber(std::int32_t id) {
    const char* t = inputFieldText(id);
    return t ? std::atoi(t) : 0;
}

void GuiManager::setInputFieldState(std::int32_t id, std::int32_t state) {
    if (GuiInputField* f = findInputField(id)) f->setState(state);
}

void GuiManager::setInputFieldText(std::int32_t id, const char* text) {
    if (GuiInputField* f = findInputField(id)) f->setText(text);
}

void GuiManager::setInputFieldNumber(std::int32_t id, std::int32_t number) {
    setInputFieldText(id, std::to_string(number).c_str());
}

void GuiManager::enableInputField(std::int32_t id, bool on) {
    GuiInputField* f = findInputField(id);
    if (!f) return;
    if (!on) f->state = 0;
    else if (f->state == 0) f->state = 1;
}

bool GuiManager::noFieldEditing() const {
    for (const auto& f : inputFields_)
        if (f->state == 2) return false;
    return true;
}

std::int32_t GuiManager::takeEnteredField() {
    const std::int32_t id = enteredField_;
    enteredField_ = 0;
    return id;
}

void GuiManager::fieldPass() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    if (now - blinkStart_ > kBlinkMilliseconds) {
        blinkPhase_ = (blinkPhase_ + 1) % kBlinkPhases;
        blinkStart_ = now;
    }
    FieldInput in;
    in.pointerX = listBoxTookPointer_ ? -1 : pointerX_;
    in.pointerY = listBoxTookPointer_ ? -1 : pointerY_;
    in.click = leftClick_ != 0 && !listBoxTookPointer_;
    in.scrollUp = scrollUp_;
    in.scrollDown = scrollDown_;
    in.key = key_;
    in.shift = isKeyDown(kShiftLeftKey) || isKeyDown(kShiftRightKey);
    for (auto& f : inputFields_) {
        f->draw(blinkPhase_ != 0);
        const FieldUpdate u = f->update(in);
        altCursor_ = u.altCursor;
        if (u.tipNumber != 0) tipNumber_ = u.tipNumber;
        if (u.enteredId != 0) enteredField_ = u.enteredId;
        if (u.changed) playSound(enteredField_ != 0 ? kFieldEndedSound : kFieldSound);
    }
}

GuiListBox* GuiManager::findListBox(std::int32_t id) {
    for (auto& b : listBoxes_)
        if (b->id == id) return b.get();
    return nullptr;
}

void GuiManager::addListBox(std::int32_t pictureNumber, std::int32_t id, std::int32_t, std::int32_t alpha, std::int32_t x,
                            std::int32_t y, std::int32_t state, const char* defaultText, std::int32_t,
                            std::int32_t tipNumber, std::int32_t extraWidth, std::int32_t, bool iconsFirst) {
    if (GuiListBox* existing = findListBox(id)) {
        currentListBox_ = existing;
        existing->empty();
        return;
    }
    listBoxes_.push_back(std::make_unique<GuiListBox>(pictureNumber, id, alpha, x, y, state, defaultText, tipNumber,
                                                      extraWidth, iconsFirst, fonts_.get()));
    currentListBox_ = listBoxes_.back().get();
}

void GuiManager::addListBoxItem(std::int32_t index, const char* text, std::int32_t iconNumber, int, int, int, int) {
    if (currentListBox_) currentListBox_->setItem(index, text, iconNumber);
}

void GuiManager::setListBoxItem(std::int32_t id, std::int32_t index, const char* text, std::int32_t iconNumber, int, int,
                                int, int) {
    GuiListBox* b = findListBox(id);
    if (!b) return;
    currentListBox_ = b;
    b->setItem(index, text, iconNumber);
}

void GuiManager::addListBoxPlaceholder(std::int32_t index, const char* text) {
    if (currentListBox_ && currentListBox_->setItem(index, text, 0)) currentListBox_->placeholderIndex = index;
}

void GuiManager::setListBoxRows(std::int32_t rows, bool openAtEnd) {
    if (currentListBox_) currentListBox_->setRows(rows, openAtEnd);
}

std::int32_t GuiManager::listBoxRows(std::int32_t id) {
    GuiListBox* b = findListBox(id);
    return b ? b->visibleRows : 0;
}

void GuiManager::selectListBoxItem(std::int32_t id, std::int32_t index) {
    if (GuiListBox* b = findListBox(id)) b->select(index);
}

std::int32_t GuiManager::listBoxSelection(std::int32_t id) {
    GuiListBox* b = findListBox(id);
    return b ? b->selection() : 0;
}

void GuiManager::listBoxPosition(std::int32_t id, std::int32_t& x, std::int32_t& y) {
    GuiListBox* b = findListBox(id);
    x = b ? b->x : 0;
    y = b ? b->y : 0;
}

void GuiManager::setListBoxFonts(std::int32_t id, std::int32_t fontNumber, std::int32_t hoverFontNumber) {
    GuiListBox* b = findListBox(id);
    if (!b) return;
    if (fontNumber) b->font = fontNumber;
    if (hoverFontNumber) b->hoverFont = hoverFontNumber;
    b->laidOut = false;
}

void GuiManager::closeListBox(std::int32_t id) {
    if (GuiListBox* b = findListBox(id)) b->state = 0;
}

void GuiManager::hideListBox(std::int32_t id) {
    if (GuiListBox* b = findListBox(id)) b->state = 2;
}

std::int32_t GuiManager::takeListBoxChange(std::int32_t& item, std::int32_t& placeholder) {
    const std::int32_t id = changedListBox_;
    item = changedListBox_ != 0 ? chosenItem_ : 0;
    placeholder = changedListBox_ != 0 ? placeholderChosen_ : 0;
    changedListBox_ = 0;
    placeholderChosen_ = 0;
    return id;
}

void GuiManager::deleteFieldsAndListBoxes() {
    inputFields_.clear();
    currentField_ = nullptr;
    enteredField_ = 0;
    altCursor_ = false;
    listBoxes_.clear();
    currentListBox_ = nullptr;
    changedListBox_ = 0;
    chosenItem_ = -1;
    placeholderChosen_ = 0;
    listBoxTookPointer_ = false;
}

bool GuiManager::listBoxInputPass() {
    chosenItem_ = -1;
    changedListBox_ = 0;
    placeholderChosen_ = 0;
    listBoxTookPointer_ = false;
    // A held arrow key steps a list box once, on the first frame it is down.
    const bool arrowHeld = isKeyDown(kArrowUpKey) || isKeyDown(kArrowDownKey);
    const bool repeat = arrowHeld && lastScrollUp_ != 0;
    lastScrollUp_ = arrowHeld ? 1 : 0;
    ListBoxInput in;
    in.pointerX = pointerX_;
    in.pointerY = pointerY_;
    in.click = leftClick_ != 0;
    in.scrollUp = repeat ? 0 : scrollUp_;
    in.scrollDown = repeat ? 0 : scrollDown_;
    GuiListBox* open = nullptr;
    for (auto& b : listBoxes_)
        if (b->state == 1) {
            open = b.get();
            break;
        }
    bool used = false;
    for (auto& b : listBoxes_) {
        if (open && b.get() != open) continue;
        if (!b->laidOut) b->layout(fonts_.get());
        const ListBoxUpdate u = b->update(in, g_gameHeight);
        used = used || u.used;
        if (u.tipNumber != 0) tipNumber_ = u.tipNumber;
        if (u.chosen >= 0) {
            changedListBox_ = b->id;
            chosenItem_ = u.chosen;
            placeholderChosen_ = u.placeholder ? 1 : 0;
            break;
        }
    }
    listBoxTookPointer_ = used;
    return used;
}

void GuiManager::listBoxDrawPass() {
    for (auto& b : listBoxes_) b->draw(fonts_.get(), g_gameHeight);
}
