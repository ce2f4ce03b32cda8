// A vertical scroll bar with a draggable thumb, drawn in 2D over the 3D view in the editors'
// fixed 1024 x 768 layout: the thumb is dragged, or jumps to a click beside it, between two
// heights, and the owner reads how far its content is scrolled.
#pragma once

#include <cstdint>

class KGraphic;

class EditorScrollBar {
public:
    // Loads "3D\\editor\\scrollBackground.png" and "3D\\editor\\scrollbutton.png".
    EditorScrollBar();
    ~EditorScrollBar();
    EditorScrollBar(const EditorScrollBar&) = delete;
    EditorScrollBar& operator=(const EditorScrollBar&) = delete;

    // Clicks inside this rectangle (edges inside) move the thumb; the thumb's left edge is left + 10.
    void setArea(int left, int top, int right, int bottom);
    // The thumb moves between thumbTop and thumbBottom; the content scrolls by up to
    // contentEnd - (contentStart + visibleLength). Content shorter than the visible length
    // disables the bar. The tag is kept for the owner.
    void setRange(int tag, int thumbTop, int thumbBottom, int contentStart, int contentEnd, int visibleLength);
    // Follows the mouse once a frame; returns the scrolled amount.
    int update();
    // The same step with the mouse given.
    int update(int mouseX, int mouseY, bool leftDown);
    // Content start minus the scrolled amount: where the owner's first row goes.
    int offset() const { return offset_; }
    void draw();

    KGraphic* background = nullptr;
    KGraphic* thumb = nullptr;
    int32_t dragState = 0;  // 0 idle, 1 pressed, 2 released
    int32_t offset_ = 0;    // content start minus the scrolled amount
    int32_t thumbX = 0;
    int32_t thumbY = 0;
    int32_t rangeTag = 0;
    int32_t thumbTop = 0, thumbBottom = 0;
    int32_t contentStart = 0, contentEnd = 0, visibleLength = 0;
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    uint8_t dragging = 0;
    uint8_t enabled = 0;
};
