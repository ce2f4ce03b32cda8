// The fatal stop of the database loaders and of model routines that meet impossible data.
#pragma once

#include <functional>

namespace LIB {

[[noreturn]] void fatalError(const char* message);
[[noreturn]] void fatalErrorFile(const char* message, const char* text);
[[noreturn]] void fatalErrorRef(const char* message, int n);

// The game layer above the model installs how the running game is deleted on a fatal stop.
void setFatalCleanup(std::function<void()> cleanup);

}  // namespace LIB

// Writes text to crashRep.txt (and an optional block to crashRep_class.txt) in the per-user
// folder, then shows the text in a system-modal box titled "ERROR!".
void writeCrashReport(const char* text, const void* block, int blockLength);
void writeExceptionReport(int ref, const char* text);
