// The fatal stop of the database loaders and of model routines that meet impossible data.
#pragma once

#include <functional>

namespace LIB {

[[noreturn]] void fatalError(const char* message);
[[noreturn]] void fatalErrorFile(const char* message, const char* text);
[[noreturn]] void fatalErrorRef(const char* message, int n);

// The game layer above the model installs how the running game is deleted on a fatal stop.
void setFatalCleanup(std::function<void()> cleanup);

// The model shows no window itself: its messages to the player go through the hook that the shell
// installs (a message box); without one they go to standard error. systemModal marks a message
// that the program stops after.
using MessageHook = std::function<void(const char* text, const char* title, bool systemModal)>;
void setMessageHook(MessageHook hook);
void reportMessage(const char* text, const char* title, bool systemModal);

}  // namespace LIB

// Writes text to crashRep.txt (and an optional block to crashRep_class.txt) in the per-user
// folder, then reports the text as a system-modal message titled "ERROR!".
void writeCrashReport(const char* text, const void* block, int blockLength);
void writeExceptionReport(int ref, const char* text);
