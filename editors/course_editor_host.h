// The course editor as the program runs it (`game --course-editor [MAP]`): the editor made in the
// game window with the program folder current, a map opened when one is named, then one frame of
// keys, clock, mode step, scene and panels at a time until the window asks to quit.
#pragma once

#include <memory>
#include <string>

class CourseEditor;

class CourseEditorSession {
public:
    CourseEditorSession();
    ~CourseEditorSession();
    CourseEditorSession(const CourseEditorSession&) = delete;
    CourseEditorSession& operator=(const CourseEditorSession&) = delete;

    // Makes the editor; with a map path (relative to the folder the program was started in), loads
    // that map. False with error set when the path names no file.
    bool open(const std::string& mapPath, std::string& error);
    // One frame: the key states and the frame clock, then the editor's update, render and frame.
    // The window's events are pumped by the flip that follows.
    void frame();
    void flip();
    bool quitRequested() const;

    CourseEditor* editor() const { return editor_.get(); }

private:
    std::unique_ptr<CourseEditor> editor_;
};

// The whole program run of the editor; the exit code.
int runCourseEditor(const char* mapPath);
