// GuiManager: the one object through which the screens build their interface, draw, play sounds
// and read the frame's input; its construction chooses the display and makes the game window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/gui/buttons.h"
#include "app/gui/data_table.h"
#include "app/gui/message_box.h"
#include "app/registered_screen.h"
#include "app/gui/panels.h"
#include "app/gui/slider.h"
#include "app/gui/slideshow.h"
#include "app/gui/gui_font.h"
#include "app/gui/input_field.h"
#include "app/gui/list_box.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/note_list.h"
#include "app/gui/picture_cache.h"
#include "app/gui/sound_bank.h"
#include "app/gui/sprite.h"
#include "app/gui/tips.h"
#include "app/screen_history.h"

class KGraphic;
class KWindow;

constexpr std::int32_t kNoTooltip = 0;
constexpr std::int32_t kFrameWaitMilliseconds = 16;
// An idle page is still drawn this often, so that nothing on it can stay stale for long.
constexpr std::uint32_t kIdleRedrawMilliseconds = 250;
// A picture loaded from a file that no frame has drawn for this long gives up its texture until
// it is drawn again; the pictures are looked over once a second.
constexpr std::uint32_t kUnusedPictureMilliseconds = 20000;
constexpr std::uint32_t kUnusedPictureSweepMilliseconds = 1000;
// Free memory goes back to the system at least this often, and whenever pictures were let go.
constexpr std::uint32_t kReturnFreeMemoryMilliseconds = 10000;

class SerialRideDevice;
class particleGroup;
struct StableView;
struct TrainerView;

class GuiManager {
public:
    GuiManager();
    ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    KWindow* window() const { return window_; }
    int rendererMadeBy() const { return madeBy_; }

    void resetState();
    void clearWidgets();
    // The per-frame pass: input (unless held), the backdrop canvas and the widgets.
    void update(bool inputHold);
    void clearHover();
    // A press that changed the screen belongs to the screen it was made on: until the button is
    // let go the next screen sees it up, and its release clicks nothing there.
    void spendPress();
    // Whether the left button is down on a press that the screen on show may act on, or the last
    // poll saw such a press that was let go before it.
    bool leftPressDown() const;
    void waitFrame();
    // Idle frames: with pacing on and the frame allowed to be idle (the shell says so for each
    // frame), an update that finds nothing moved and nothing on show that changes by itself draws
    // nothing, and the frame on show stays up; a frame is still drawn now and then.
    void setIdlePacing(bool on) { idlePacing_ = on; }
    // An animated page allows idle frames with the time its motion may wait between two frames.
    void allowIdleFrame(bool allowed, std::uint32_t redrawMilliseconds = kIdleRedrawMilliseconds) {
        idleAllowed_ = allowed;
        idleRedrawMs_ = redrawMilliseconds;
    }
    bool idleFrame() const { return idleFrame_; }
    // When the last drawn frame was decided (its input polled), in milliseconds.
    std::uint32_t drawnAt() const { return drawnAt_; }
    // The page will cover the whole window with an opaque layer in its next drawn frame: that
    // frame leaves the backdrop out (the page's setup clears the promise).
    void coverNextFrame() { nextFrameCovered_ = true; }
    bool backdropDrawnLastFrame() const { return backdropDrawn_; }
    std::uint32_t framesDrawn() const { return framesDrawn_; }
    // How long the last frame wait waited.
    double lastWaitMilliseconds() const { return lastWaitMs_; }
    void errorBox(const char* text);

    // The frame's input.
    std::int32_t clickedButton() const;
    std::int32_t lastKey() const { return key_; }
    std::int32_t middleClick() const { return middleClick_; }
    bool isButtonHovered(std::int32_t id) const;
    // The pointer in GUI pixels, the click of this frame and the scroll flags (wheel or held arrow key).
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    bool mouseClicked() const { return leftClick_ != 0; }
    std::int32_t scrollUp() const { return scrollUp_; }
    std::int32_t scrollDown() const { return scrollDown_; }

    // Widgets: the shell's plain text buttons, then picture buttons, bullets, hover texts and images
    // by id (gui_manager_widgets.cpp).
    GuiButton* addTextButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, const char* label);
    GuiButton* findButton(std::int32_t id);
    void setButtonState(std::int32_t id, std::int32_t state);
    bool addButton(std::int32_t id, std::int32_t kind, std::int32_t x, std::int32_t y, const char* label,
                   std::int32_t tipNumber, std::int32_t state, bool centre, std::int32_t extra, std::int32_t alpha,
                   std::int32_t userValue1, float userValue2, std::int32_t valueA, std::int32_t valueB, bool backdropScaled);
    bool addImageButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t state, bool centre,
                        std::int32_t tipNumber);
    std::int32_t addBullet(std::int32_t pictureNumber, std::int32_t id, std::int32_t extra, std::int32_t alpha, std::int32_t x,
                           std::int32_t y, std::int32_t state, bool centre, const char* label, std::int32_t checkStyle,
                           std::int32_t labelOffsetY, std::int32_t tipNumber, std::int32_t normalFont, std::int32_t hoverFont,
                           std::int32_t hitMargin, std::int32_t valueA, std::int32_t valueB);
    std::int32_t addHoverText(std::int32_t id, std::int32_t x, std::int32_t y, const char* text, std::int32_t value,
                              std::int32_t tipNumber, std::int32_t normalFont, std::int32_t hoverFont);
    std::int32_t addImage(const char* file, std::int32_t id, std::int32_t alpha, std::int32_t x, std::int32_t y,
                          std::int32_t mode, bool centre, std::int32_t pictureNumber, float zoom,
                          const std::int32_t* sourceRect, bool backdropScaled);
    bool hasButton(std::int32_t id);
    // The buttons of the screen on show, in the order they were added.
    const std::vector<std::unique_ptr<GuiButton>>& buttons() const { return buttons_; }
    std::int32_t buttonState(std::int32_t id);
    void setButtonAlpha(std::int32_t id, std::int32_t alpha);
    void setButtonX(std::int32_t id, std::int32_t x);
    void setButtonY(std::int32_t id, std::int32_t y);
    void setButtonScale(std::int32_t id, float scale);
    void setButtonValue(std::int32_t id, float value);
    bool buttonInfo(std::int32_t id, std::int32_t& x, std::int32_t& y, std::int32_t& userValue1, float& userValue2);
    float buttonZoom(std::int32_t id);
    void setLastButtonValues(std::int32_t valueA, std::int32_t valueB);
    bool hasBullet(std::int32_t id);
    std::int32_t bulletState(std::int32_t id);
    void resetBulletState(std::int32_t id);
    bool isBulletChecked(std::int32_t id);
    void setBulletChecked(std::int32_t id, bool checked);
    void setBulletState(std::int32_t id, std::int32_t state);
    bool isBulletSelected(std::int32_t id);
    std::int32_t setBulletSelected(std::int32_t id, bool selected);
    void selectBullet(std::int32_t id);
    void deselectBullet(std::int32_t id);
    std::int32_t bulletUserValue1(std::int32_t id);
    float bulletUserValue2(std::int32_t id);
    void setLastBulletValues(std::int32_t userValue1, float userValue2);
    GuiBullet* findBullet(std::int32_t id);
    void setHoverTextFonts(std::int32_t id, std::int32_t normalFont, std::int32_t hoverFont);
    GuiHoverText* findHoverText(std::int32_t id);
    void setImageMode(std::int32_t id, std::int32_t mode);
    GuiImage* findImage(std::int32_t id);
    std::int32_t clickedBullet(std::int32_t& flag);
    std::int32_t clickedHoverText(std::int32_t& value);
    bool isBulletHovered(std::int32_t id) const;

    // Framed panels and the menu bar's tab strip (gui_manager_panels.cpp).
    bool addFramedPanel(std::int32_t id, std::int32_t pictureSet, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, const char* title, std::int32_t alpha, bool plainTitle);
    std::int32_t addPanelTab(std::int32_t value, const char* label, std::int32_t iconNumber, bool enabled);
    std::int32_t selectPanelTab(const std::int32_t& value, std::int32_t panelId);
    bool drawFramedPanel(std::int32_t pictureSet, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const char* title, std::int32_t alpha, bool plainTitle);
    std::int32_t panelTabClick(std::int32_t& value) const;
    void deletePanels();
    FramedPanel* findPanel(std::int32_t id);
    void setupTabStrip(std::int32_t setNumber, std::int32_t x, std::int32_t y, std::int32_t unused);
    bool addStripTab(const char* label, std::int32_t value, std::int32_t hoverValue, bool selected, std::int32_t extraGap);
    void blinkStripTab(std::int32_t index);
    std::int32_t stripTabClick() const { return stripClick_; }
    TabStrip& tabStrip() { return tabStrip_; }

    // The message box, slideshows and sliders (gui_manager_panels.cpp).
    void showMessage(const char* text, std::int32_t seconds, std::int32_t x, std::int32_t y);
    bool noMessageOpen() const { return !messageBox_; }
    // Draws the open message again as it stands, for a screen that draws over the GUI's pass.
    void redrawMessage();
    GuiMessageBox* messageBox() { return messageBox_.get(); }
    void addSlideshow(const char* pattern, std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t unused,
                      std::int32_t width, std::int32_t height, std::uint32_t interval);
    PictureSlideshow* findSlideshow(std::int32_t id);
    void addSlider(std::int32_t pictureNumber, std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t length,
                   bool vertical, std::int32_t tipNumber, std::int32_t valueFont, std::int32_t steps, std::int32_t current,
                   std::int32_t minimum, std::int32_t alpha, std::int32_t count);
    std::int32_t sliderValue(std::int32_t id);
    GuiSlider* findSlider(std::int32_t id);
    std::int32_t draggedSlider() const { return draggedSlider_; }

    // Canvases and the frame structure.
    // Draws the picture, or with none the current screen's backdrop at the play clock's hour, with
    // the title picture when the backdrop carries it.
    void drawBackdrop(const char* name);
    void drawTitleImage();
    // The screen's backdrop at the hour, from its entry (the paper for a screen without one); the
    // flat's keeps its part of the day for dayPhase.
    Backdrop backdropAt(std::int32_t screen, std::int32_t hour);
    const char* backdropFor(std::int32_t screen, std::int32_t hour) { return backdropAt(screen, hour).picture; }
    std::int32_t dayPhase() const { return dayPhase_; }
    // The help page while the help button is held (empty otherwise).
    const Sprite& helpPage() const { return helpPage_; }
    void drawCursorAndTooltip();
    void drawCursorScaled();
    void beginOffscreen();
    void beginRenderTarget(KGraphic* picture);
    void endScaledTarget();
    void presentScaled();
    void recreateCanvas();
    void setTooltip(const char* text) { tooltipText_ = text; }
    const char* tooltip() const { return tooltipText_; }

    // Fonts and immediate text.
    void reloadFonts();
    void setFont(std::int32_t number);
    FontSet* fonts() { return fonts_.get(); }
    std::int32_t drawText(const char* text, float x, float y);
    void drawTextCentred(const char* text, float x1, float x2, float y);
    std::int32_t textWidth(const char* text);
    void fillRect(float x1, float y1, float x2, float y2, std::uint32_t argb);

    // Immediate drawing: no widget is kept; pictures named by file stay in the picture cache
    // (immediate_draw.cpp).
    const char* bmpFileName(const char* prefix, std::int32_t number, bool withExtension);
    const char* jpgFileName(const char* prefix, std::int32_t number);
    const char* pngFileName(const char* prefix, std::int32_t number, bool withExtension);
    void drawPlainText(const char* text, std::int32_t x, std::int32_t y);
    std::int32_t drawShadowText(const char* text, std::int32_t x, std::int32_t y, float alpha);
    std::int32_t drawTextAt(const char* text, std::int32_t x, std::int32_t y);
    std::int32_t drawText(const char* text, std::int32_t x, std::int32_t y, std::int32_t centre);
    std::int32_t drawNumber(std::int32_t number, std::int32_t x, std::int32_t y, std::int32_t centre);
    std::int32_t drawTextBox(const char* text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The height drawTextBox gives the text between x1 and x2 in the current font; nothing drawn.
    std::int32_t textBoxHeight(const char* text, std::int32_t x1, std::int32_t x2);
    std::int32_t textHeight(const char* text);
    std::int32_t textSize(const char* text, std::int32_t& width, std::int32_t& height);
    void drawRect(float x, float y, std::int32_t width, std::int32_t height, float red, float green, float blue, float alpha,
                  bool filled, bool scaled);
    void drawLine(float x1, float y1, float x2, float y2, float red, float green, float blue, float alpha);
    void drawLinePacked(float x1, float y1, float x2, float y2, std::uint32_t colour);
    void clearCanvas();
    std::int32_t drawImage(const char* file, int alpha, std::int32_t x, std::int32_t y, std::int32_t align, int red, int green,
                           int blue, const std::int32_t* sourceRect, bool backdropScaled);
    void drawImageById(const char* prefix, std::int32_t number, int alpha, std::int32_t x, std::int32_t y, std::int32_t x2,
                       std::int32_t y2, bool centre, int red, int green, int blue);
    std::int32_t drawImageScaled(const char* file, std::int32_t number, int alpha, std::int32_t x, std::int32_t y, float zoom,
                                 std::int32_t align, int red, int green, int blue);
    void drawImageWhite(const char* file, int alpha, std::int32_t x, std::int32_t y, float zoom, std::int32_t align);
    void drawImageZoomed(const char* file, int alpha, std::int32_t x, std::int32_t y, bool centre, float zoom);
    std::int32_t drawImageFit(const char* file, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                              int alpha);
    void drawPngById(const char* prefix, std::int32_t number, int alpha, std::int32_t x, std::int32_t y, float zoom);
    void drawProgressBar(std::int32_t x, std::int32_t y, std::int32_t width, float percent, std::int32_t style, int alpha);
    void drawProgressBarVertical(std::int32_t x, std::int32_t y, std::int32_t height, float percent, std::int32_t style,
                                 int alpha);
    void drawLoadingBar(float percent, bool endTarget);
    void drawWaitBox(const char* message, const char* secondLine);
    // The message of the wait box shown last.
    const std::string& lastWaitBoxText() const { return lastWaitBoxText_; }
    void drawTopMenuBar(bool withHeader);

    // Sounds, forwarded to the sound bank.
    bool playSound(int effect, bool loop = false);
    bool playSoundAtVolume(int effect, bool loop, int volume);
    bool playSoundFile(const char* file, bool loop, int channel, int volume);
    void stopSound(int effect);
    void stopChannel(int channel);
    SoundBank* soundBank() { return soundBank_.get(); }

    ScreenHistory& history() { return history_; }
    void clearHistory() { history_.clear(false); }

    float uiScale() const { return screenClass_ == 2 ? 1.3f : 1.0f; }
    std::int32_t silkTextureCount() const { return 82; }
    std::int32_t screenClass() const { return screenClass_; }
    bool wideScreen() const { return wideScreen_; }
    std::int32_t displayModeCount() const;
    std::int32_t desktopWidth() const;
    std::int32_t desktopHeight() const;
    void logError(const char*) {}
    Sprite* canvas() { return canvas_.get(); }
    // The immediate draws' pictures; cleared wherever textures may have been lost.
    PictureCache& pictures() { return pictures_; }
    Sprite* scaledCanvas() { return scaledCanvas_.get(); }

    // Data tables (kept in creation order; most fill operations address the current table).
    bool addTable(std::int32_t id, std::int32_t frameStyle, std::int32_t pictureSet, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height, std::int32_t rowCount, std::int32_t columnCount,
                  std::int32_t rowHeight, std::int32_t unused1, bool twoLineRows, std::int32_t thumbPicture,
                  std::int32_t unused2, std::int32_t frameAlpha, std::int32_t unused3, std::int32_t unused4, bool headerBar,
                  std::int32_t unused5);
    bool defineTableColumn(std::int32_t column, std::int32_t width, std::uint32_t colour, bool hoverable, bool sortable,
                           std::int32_t tipNumber, std::int32_t sortBy, bool truncate, bool shown,
                           std::int32_t tutorialNumber, std::int32_t tutorialSide, std::int32_t tutorialOffset);
    bool setTableCellText(std::int32_t row, std::int32_t column, const char* text, std::int32_t tableId = 0);
    bool setTableCellNumber(std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t tableId = 0);
    bool putTableCellNumber(std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t tableId = 0);
    bool setTableCellNumberById(std::int32_t tableId, std::int32_t row, std::int32_t column, std::int32_t number);
    bool addTableCellIcon(std::int32_t iconId, std::int32_t row, std::int32_t column, std::int32_t unused1,
                          std::int32_t unused2, Sprite* picture, std::int32_t offset, float scale, int red, int green,
                          int blue, bool overlap);
    bool addTableCellIconById(std::int32_t tableId, std::int32_t iconId, std::int32_t row, std::int32_t column,
                              std::int32_t unused1, std::int32_t unused2, Sprite* picture);
    bool addTableCellIconFlag(std::int32_t tableId, std::int32_t iconId, std::int32_t row, std::int32_t column,
                              std::int32_t unused1, std::int32_t unused2, Sprite* picture, bool replace);
    bool setTableCellSprite(Sprite* sprite, std::int32_t row, std::int32_t column, std::int32_t tableId, std::int32_t offset);
    void setTableCellColour(std::int32_t row, std::int32_t column, std::uint32_t colour);
    void setTableCaption(const char* text, std::int32_t unused, bool plain);
    void addTableTextLines(const char* text);
    void setTableFonts(std::uint32_t unusedColour, std::int32_t caption, std::int32_t measuring, std::int32_t cell,
                       std::int32_t hover);
    void setTableFontSet(std::int32_t caption, std::int32_t measuring, std::int32_t cell, std::int32_t hover,
                         std::int32_t header, std::int32_t colour6, std::int32_t colour7, std::int32_t colour8);
    void drawTable(std::int32_t tableId);
    void setTableSortKey(std::int32_t key);
    std::int32_t tableSortKey(std::int32_t tableId);
    void sortTableAscending(std::int32_t column);
    void sortTableNumeric(std::int32_t tableId, std::int32_t column);
    void scrollTableToEnd(std::int32_t tableId);
    void setTableScrollRow(std::int32_t tableId, std::int32_t pixels);
    void scrollTableRows(std::int32_t tableId, std::int32_t rows);
    std::int32_t tableScrollRow(std::int32_t tableId);
    std::int32_t tableFirstVisibleRow(std::int32_t tableId);
    std::int32_t tableRowCount(std::int32_t tableId);
    const char* tableCellText(std::int32_t tableId, std::int32_t row, std::int32_t column);
    std::uint32_t tableCellNumber(std::int32_t tableId, std::int32_t row, std::int32_t column);
    Sprite* tableCellIcon(std::int32_t tableId, std::int32_t row, std::int32_t column);
    bool tableCellHasIcon(std::int32_t tableId, std::int32_t row, std::int32_t column);
    std::int32_t findTableRow(std::int32_t tableId, std::int32_t tag);
    std::int32_t tableBottom(std::int32_t tableId);
    void setTableMarkedRow(std::int32_t row);
    void setTableColumnTip(std::int32_t tableId, std::int32_t column, std::int32_t tipNumber);
    void setTableColumnHoverable(std::int32_t tableId, std::int32_t column, bool hoverable);
    void setTableVisible(std::int32_t tableId, bool visible);
    void resetTableColumns();
    bool hasTable(std::int32_t tableId);
    std::int32_t lastTableRowHeight() const { return lastTableRowHeight_; }
    std::int32_t takeTableEvent(std::int32_t& rowTag, std::int32_t& column, std::int32_t& hoveredTable,
                                std::int32_t& iconValue);
    void deleteTables();
    DataTable* findTable(std::int32_t tableId);
    std::int32_t tipNumber() const { return tipNumber_; }

    // Input fields.
    void addInputField(std::int32_t pictureNumber, std::int32_t id, std::int32_t unused, std::int32_t x, std::int32_t y,
                       std::int32_t state, const char* prompt, std::int32_t maxLength, bool allowDigits,
                       bool allowLetters, bool allowPunctuation, std::int32_t textOffset, std::int32_t tipNumber,
                       std::int32_t fontNumber, bool wheelStep);
    std::int32_t inputFieldState(std::int32_t id);
    const char* inputFieldText(std::int32_t id);
    std::int32_t inputFieldNumber(std::int32_t id);
    void setInputFieldState(std::int32_t id, std::int32_t state);
    void setInputFieldText(std::int32_t id, const char* text);
    void setInputFieldNumber(std::int32_t id, std::int32_t number);
    void enableInputField(std::int32_t id, bool on);
    bool noFieldEditing() const;
    std::int32_t takeEnteredField();
    GuiInputField* findInputField(std::int32_t id);
    bool altCursor() const { return altCursor_; }

    // List boxes.
    void addListBox(std::int32_t pictureNumber, std::int32_t id, std::int32_t unused1, std::int32_t alpha, std::int32_t x,
                    std::int32_t y, std::int32_t state, const char* defaultText, std::int32_t unused2,
                    std::int32_t tipNumber, std::int32_t extraWidth, std::int32_t unused3, bool iconsFirst);
    void addListBoxItem(std::int32_t index, const char* text, std::int32_t iconNumber, int r = 0, int g = 0, int b = 0,
                        int a = 0);
    void setListBoxItem(std::int32_t id, std::int32_t index, const char* text, std::int32_t iconNumber, int r = 0,
                        int g = 0, int b = 0, int a = 0);
    void addListBoxPlaceholder(std::int32_t index, const char* text);
    void setListBoxRows(std::int32_t rows, bool openAtEnd);
    std::int32_t listBoxRows(std::int32_t id);
    void selectListBoxItem(std::int32_t id, std::int32_t index);
    std::int32_t listBoxSelection(std::int32_t id);
    void listBoxPosition(std::int32_t id, std::int32_t& x, std::int32_t& y);
    void setListBoxFonts(std::int32_t id, std::int32_t fontNumber, std::int32_t hoverFontNumber);
    void closeListBox(std::int32_t id);
    void hideListBox(std::int32_t id);
    std::int32_t takeListBoxChange(std::int32_t& item, std::int32_t& placeholder);
    GuiListBox* findListBox(std::int32_t id);
    void deleteFieldsAndListBoxes();

    // Tips and tutorial pop-ups: loaded with the fonts; the frame's tip shows beside the pointer.
    void loadPopups();
    TipPopup* tipPopup() { return tipPopup_.get(); }
    TutorialPopup* tutorial() { return tutorial_.get(); }
    std::int32_t tutorialStep() const { return tutorialStep_; }
    void drawTipPopup();
    // Offers a widget's tutorial hint as the tutorial step: only lowers it, only to hints above 22 not yet seen.
    void offerTutorialStep(std::int32_t value);

    // Notes, forwarded to the note list.
    const char* noteText(std::int32_t id, std::int32_t kind) const { return notes_.text(id, kind); }
    const char* nthNote(std::int32_t n, std::int32_t& id, std::int32_t kind) const { return notes_.nth(n, id, kind); }
    std::int32_t noteCount(std::int32_t kind) const { return notes_.countOfKind(kind); }
    void setNote(std::int32_t id, const char* text, std::int32_t kind) { notes_.set(id, text, kind); }
    std::int32_t removeNotes(std::int32_t id) { return notes_.removeAll(id); }
    void clearNotes() { notes_.clear(); }
    std::int32_t readNotes(std::FILE* file) { return notes_.read(file); }
    void writeNotes(std::FILE* file) const { notes_.write(file); }

    // ---- the ride controller, menu particles, the news ticker and achievements ----
    // (gui_manager_periphery.cpp)
    // Opens the riding machine on the port that db/IJOY_COMM.TXT names; false when it does not open.
    bool openRideDevice();
    // Opens the riding machine's port when its port file is there (the program's start-up).
    bool openRideDeviceIfSetUp();
    void setRideStep(int step, bool requestStop);
    void startRide();
    void stopRide();
    SerialRideDevice* rideDevice() const { return rideDevice_.get(); }
    // The group with that id, or a new one at (x, y) drawing the picture.
    particleGroup* addParticleGroup(int id, const char* picturePath, int x, int y);
    int particleGroupCount() const;
    void clearParticleGroups();
    // The ticker's speed, cycled by the options button; it draws while the screen shows it.
    std::int32_t tickerSpeed = 1;
    bool tickerShown = false;
    std::int32_t tickerKey = 0;
    // Composes the player's yard picture at (x, y) (zoom 0 stretches it to its own size there);
    // it is drawn every frame until the widgets are cleared.
    bool drawStableYard(const StableView& stable, const TrainerView& trainer, std::int32_t x, std::int32_t y, float zoom,
                        std::int32_t cropX, std::int32_t cropY);
    // Starts the game service once per run, keeping its store in the per-user folder.
    void startSteam(const std::string& userFolder);
    void runSteamCallbacks();
    void shutDownSteam();
    // The leaderboard around the player: asks for the entries from 4 above to 5 below; the count
    // last received (0 without the service) and entry n's user name, score and global rank.
    void downloadLeaderboard();
    std::int32_t leaderboardEntryCount() const;
    std::string leaderboardEntry(std::int32_t n, std::int32_t& score, std::int32_t& rank) const;
    // The player's name on the game service (empty without it).
    const char* steamPersonaName() const;
    // Reports the current player's earned achievements to the game service (app/steam/achievement_sync.cpp).
    void syncAchievements();

private:
    void peripheryPass();
    std::unique_ptr<SerialRideDevice> rideDevice_;
    particleGroup* particleGroups_ = nullptr;   // the GUI's list, in order of adding
    void chooseDisplay();
    void createWindow();

    // The table pass of a frame: updates and draws the tables, leaves the frame's table event.
    void tablePass(bool pointerBlocked);
    // The input-field and list-box passes: list boxes take the pointer first, fields and list boxes draw last.
    bool listBoxInputPass();
    void fieldPass();
    void listBoxDrawPass();
    std::vector<std::unique_ptr<GuiInputField>> inputFields_;
    GuiInputField* currentField_ = nullptr;
    std::int32_t enteredField_ = 0;
    bool altCursor_ = false;
    std::vector<std::unique_ptr<GuiListBox>> listBoxes_;
    GuiListBox* currentListBox_ = nullptr;
    std::int32_t changedListBox_ = 0, chosenItem_ = -1, placeholderChosen_ = 0;
    bool listBoxTookPointer_ = false;
    std::int32_t lastScrollUp_ = 0, lastScrollDown_ = 0;
    std::uint32_t blinkStart_ = 0;
    std::int32_t blinkPhase_ = 0;
    NoteList notes_;
    std::unique_ptr<TipPopup> tipPopup_;
    std::unique_ptr<TutorialPopup> tutorial_;
    std::vector<std::unique_ptr<DataTable>> tables_;
    DataTable* currentTable_ = nullptr;
    std::array<std::int32_t, 11> tableFonts_{0, 38, 37, 39, 25, 25, 42, 43, 44, 45, 46};
    std::int32_t lastTableRowHeight_ = 0;
    std::int32_t clickedTable_ = 0, clickedTableTag_ = 0, clickedTableColumn_ = 0;
    std::int32_t hoveredTable_ = 0, hoveredTableTag_ = 0, hoveredTableColumn_ = 0, hoveredTableIcon_ = 0;
    std::unique_ptr<Sprite> canvas_;
    std::unique_ptr<Sprite> scaledCanvas_;
    PictureCache pictures_;
    // The tables' icon pictures by icon, scale and tint, loaded once: cells borrow them, so the
    // tables go before the pictures do.
    std::map<std::tuple<std::int32_t, float, int, int, int>, std::unique_ptr<Sprite>> tableIcons_;
    Sprite* tableIcon(std::int32_t iconId, float scale, int red, int green, int blue);
    Sprite loadingBar_;
    std::unique_ptr<MouseCursor> cursor_;
    std::unique_ptr<SoundBank> soundBank_;
    std::uint8_t tipsOff_ = 0;
    std::unique_ptr<KGraphic> primitives_;
    std::int32_t scrollUp_ = 0, scrollDown_ = 0;
    ScreenHistory history_;
    std::vector<std::unique_ptr<GuiButton>> buttons_;
    std::int32_t hoveredButton_ = -1;   // index into buttons_
    // The widget lists of buttons.h, panels.h, message_box.h, slider.h and slideshow.h and their
    // per-frame passes (gui_manager_widgets.cpp, gui_manager_panels.cpp).
    void clearWidgetLists();
    void backWidgetPass();
    void stripPass(bool captured);
    void frontWidgetPass(bool captured);
    void messagePass();
    void drawFaceButton(const GuiButton& b);
    MarkPainter markPainter() const;
    char nameBuffer_[260] = {};
    std::vector<std::unique_ptr<GuiBullet>> bullets_;
    std::int32_t hoveredBullet_ = -1;
    std::vector<std::unique_ptr<GuiHoverText>> hoverTexts_;
    std::int32_t hoveredHoverText_ = -1;
    std::vector<std::unique_ptr<GuiImage>> images_;
    std::vector<std::unique_ptr<FramedPanel>> panels_;
    FramedPanel* currentPanel_ = nullptr;
    std::int32_t clickedPanel_ = 0, clickedPanelValue_ = 0;
    TabStrip tabStrip_;
    std::int32_t stripClick_ = 0;
    std::unique_ptr<GuiMessageBox> messageBox_;
    std::vector<std::unique_ptr<PictureSlideshow>> slideshows_;
    std::vector<std::unique_ptr<GuiSlider>> sliders_;
    std::int32_t draggedSlider_ = 0;
    std::int32_t tipNumber_ = 0;
    const char* tooltipText_ = nullptr;
    bool idlePacing_ = false, idleAllowed_ = false, idleFrame_ = false;
    bool nextFrameCovered_ = false, backdropDrawn_ = false;
    float drawnX_ = -1, drawnY_ = -1;
    std::uint32_t drawnAt_ = 0, framesDrawn_ = 0, idleRedrawMs_ = kIdleRedrawMilliseconds;
    std::uint32_t unusedSweepAt_ = 0, memoryReturnedAt_ = 0;
    bool showsChange() const;
    std::int32_t tutorialStep_ = 999;
    std::unique_ptr<FontSet> fonts_;
    float mouseX_ = 0, mouseY_ = 0;
    std::int32_t pointerX_ = 0, pointerY_ = 0;
    std::int32_t leftHeld_ = 0;
    std::int32_t middleClick_ = 0;
    std::uint8_t leftClick_ = 0;
    std::int32_t key_ = 100;
    bool wideScreen_ = false;
    float aspect_ = 0;
    std::int32_t screenClass_ = 0;
    float windowScaleX_ = 1, windowScaleY_ = 1;
    float backdropScaleX_ = 0, backdropScaleY_ = 0;
    std::int32_t dayPhase_ = 0;   // the hub's backdrop: 1 day, 2 evening, 3 closed
    Sprite helpPage_;             // built while the help button is held (help_page.cpp)
    void helpPagePass();
    bool forcedMode_ = false;
    bool scaledOpen_ = false;
    KWindow* window_ = nullptr;
    int madeBy_ = 0;
    std::uint32_t lastFrameEnd_ = 0;
    double lastWaitMs_ = 0;
    std::string lastWaitBoxText_;
};

extern GuiManager* g_gui;

// GuiManager::leftPressDown of the GUI (false without one): for the screens that act on a press
// rather than on a click.
bool leftPressDown();
// The address the screen-mode message asks players to write to.
constexpr const char* kSupportEmail = "support@corvanel.invalid";
