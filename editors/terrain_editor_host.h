// The terrain editor as the program runs it on its own (`game --terrain-editor COURSE`): the
// course's terrain folder opened for editing in the game window, an overview camera over the
// ground, and one frame of tools, drawing and panel at a time. "Finish" saves the folder and
// closes the editor; a failed save keeps it open with the reason shown.
#pragma once

#include <memory>
#include <string>

#include "editors/terrain_editor.h"

class TerrainEditorSession {
public:
    TerrainEditorSession() = default;
    ~TerrainEditorSession();
    TerrainEditorSession(const TerrainEditorSession&) = delete;
    TerrainEditorSession& operator=(const TerrainEditorSession&) = delete;

    // Opens a course folder's ground by the course's folder name under 3D/courses ("GB_Ascot");
    // false with error set for a name that is not a plain folder name, a missing folder, or a
    // missing or damaged tile.
    bool open(const std::string& course, std::string& error);
    // Opens a terrain folder by its path.
    bool openFolder(const std::string& terrainFolder, std::string& error);
    // One frame: the tool step, the 3D drawing, the panel. The window's events are pumped by the
    // flip that follows (flip()).
    void frame();
    void flip();
    // True once Finish saved the folder.
    bool closed() const { return closed_; }
    bool saveTo(const std::string& terrainFolder);

    TerrainEditor* editor() const { return editor_; }
    cTerrainManager* terrain() const { return terrain_.get(); }
    const std::string& folder() const { return folder_; }
    const std::string& message() const { return message_; }

private:
    void placeCamera();

    std::unique_ptr<cTerrainManager> terrain_;
    TerrainEditor* editor_ = nullptr;  // the manager's
    std::string folder_;
    std::string message_;
    bool closed_ = false;
};

// A flat ground of tilesAcross x tilesDown tiles over width x depth, in edit mode, with a terrain
// editor of its own attached (the manager owns it).
std::unique_ptr<cTerrainManager> makeEditedFlatGround(int tilesAcross, int tilesDown, float width, float depth);
// A course's ground read from its terrain folder in edit mode, with its terrain editor attached.
std::unique_ptr<cTerrainManager> makeEditedFolderGround(const std::string& terrainFolder);
// The terrain editor of an edit-mode ground; none for another ground or none.
TerrainEditor* terrainEditorOf(const cTerrainManager* ground);

// Makes the GUI's windows Direct3D 9 windows with a depth buffer, whatever renderer the game's
// settings choose: the editor draws the ground through the 3D engine on that device.
void useTerrainEditorWindows();
// The game window as the editors run in it (windowed, Direct3D 9 with a depth buffer, the GUI's
// fonts loaded) in g_gui; false, with a line on the error stream naming the editor, when none
// could be made. closeEditorWindow deletes it again.
bool openEditorWindow(const char* editorName);
void closeEditorWindow();

// The whole program run of the editor on a course; the exit code.
// The GUI and its game window for an editor's run (Direct3D 9, windowed) with the fonts loaded;
// false, saying so on standard error as the named editor, when no window could be made.
bool openEditorWindow(const char* editorName);
void closeEditorWindow();

int runTerrainEditor(const char* course);
