// ShellExecuteA of the Windows interface: opens a file or web address with the desktop's chosen
// program through xdg-open.
#pragma once

#include "platform/win32/win32_types.h"

// Failures, returned in place of an instance handle (any result of 32 or less is a failure).
constexpr int SE_ERR_FNF = 2;       // the file does not exist
constexpr int SE_ERR_PNF = 3;       // the working folder does not exist
constexpr int SE_ERR_NOASSOC = 31;  // nothing here opens it (unknown verb, no xdg-open)

// operation "open" (or null) opens target: a web address ("scheme:...") as it stands, else a file
// path of this layer's form. xdg-open gets the target as its one argument, never through a
// shell; parameters are not passed on, since xdg-open opens one target. directory, when given, is
// the helper's working folder. showCommand is one of the window layer's SW_* values; the desktop
// decides how the program shows. Returns a value above 32 once the helper has started; it is not
// waited for.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR target, LPCSTR parameters,
                        LPCSTR directory, INT showCommand);
