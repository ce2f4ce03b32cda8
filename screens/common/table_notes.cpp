// Notes on table rows, kept per player in the GUI's note list and per slot in saves/ext<n>.sav.
#include "screens/common/table_notes.h"

#include <cstdio>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "platform/win32/files.h"
#include "screens/common/screen_state.h"

namespace {

// Lets the player read and edit a note on the table row under the mouse, and moves the notes
// between the GUI and the slot's file. updateNoteField remembers the row's key in g_noteKey and
// opens the field or sets the tooltip; saveNoteField later stores the finished text under that
// key. Notes are kept per current player.
constexpr std::int32_t kNoteKeyIndex = 38;
constexpr std::int32_t kNotePicture = 3;
constexpr std::int32_t kNoteFont = 10;
constexpr std::int32_t kNoteLength = 120;   // the field's picture bounds the text as well
std::int32_t g_noteKey = 0;

bool fieldEditing() {
    const GuiInputField* field = g_gui ? g_gui->findInputField(kNoteField) : nullptr;
    return field && field->state == 2;
}

}  // namespace

void updateNoteField(std::int32_t tableId, std::int32_t tooltipColumn, std::int32_t editColumn, std::int32_t noteKey) {
    // While the field is in state 2 nothing here runs, so g_noteKey stays on the row being edited
    // although the mouse moves over others.
    if (!g_gui || fieldEditing()) return;
    g_noteKey = noteKey;
    const FrameInput& in = g_frameInput;
    if (in.hoverTable == tableId && in.table == 0) {
        if (in.column == editColumn && (in.key == kNoteKeyIndex || in.middleClick != 0)) {
            g_gui->addInputField(kNotePicture, kNoteField, 0, 100, 290, 2, "Note: ", kNoteLength, true, true, true, -1, 0,
                                 kNoteFont, false);
            // The field starts with the stored note, so an edit continues it instead of replacing
            // it.
            g_gui->setInputFieldText(kNoteField, g_gui->noteText(noteKey, currentPlayer()));
            return;
        }
        if (in.column == tooltipColumn) {
            const char* note = g_gui->noteText(noteKey, currentPlayer());
            if (note && *note) {
                g_gui->setTooltip(note);
                return;
            }
        }
    }
    g_gui->setTooltip(nullptr);
}

bool saveNoteField() {
    if (!g_gui || g_frameInput.inputDone != kNoteField) return false;
    const char* text = g_gui->inputFieldText(kNoteField);
    // A missing text is stored as an empty note.
    g_gui->setNote(g_noteKey, text ? text : "", currentPlayer());
    g_gui->setInputFieldState(kNoteField, 0);
    return true;
}

bool noteFieldBusy() { return fieldEditing(); }

std::string extSavePath() {
    return dataFolder() + "saves/ext" + std::to_string(g_generalSettings.getInt(GeneralSettings::kCurrentSlot)) + ".sav";
}

bool loadExtSave() {
    if (!g_gui) return false;
    std::FILE* file = platform::openRegularFile(extSavePath().c_str());
    if (!file) return false;
    // Cleared once the file is open, so a slot without a file leaves the notes in memory
    // untouched.
    g_gui->clearNotes();
    g_gui->readNotes(file);
    std::fclose(file);
    return true;
}

bool writeExtSave() {
    if (!g_gui) return false;
    std::FILE* file = platform::openFile(extSavePath().c_str(), "wb");
    if (!file) return false;
    g_gui->writeNotes(file);
    std::fclose(file);
    return true;
}
