// Entering a folder for the length of a scope: the folder in force before is restored at its end.
#pragma once

#include "platform/win32/files.h"

namespace K3D {

class folderChange {
public:
    explicit folderChange(const char* folder) {
        remembered_ = GetCurrentDirectoryA(sizeof saved_, saved_) > 0;
        entered_ = remembered_ && SetCurrentDirectoryA(folder);
    }
    ~folderChange() {
        if (entered_) SetCurrentDirectoryA(saved_);
    }
    folderChange(const folderChange&) = delete;
    folderChange& operator=(const folderChange&) = delete;

    bool entered() const { return entered_; }

private:
    char saved_[MAX_PATH] = {};
    bool remembered_ = false;
    bool entered_ = false;
};

}  // namespace K3D
