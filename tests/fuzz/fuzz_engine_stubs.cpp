// What the engine's file readers stand on beyond their own records, standing alone so that their
// fuzz targets build from the readers' sources: a mesh class of the render mode, files opened
// as named, and a file system without folders or listings.
#include <cstdio>
#include <memory>

#include "engine3d/core/frame_tree.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"
#include "tests/engine3d/test_mesh.h"

std::unique_ptr<K3D::cMesh> meshCreate() { return std::make_unique<enginetest::TestMesh>(); }

namespace platform {
FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }
}  // namespace platform

DWORD GetCurrentDirectoryA(DWORD, char*) { return 0; }
BOOL SetCurrentDirectoryA(LPCSTR) { return 0; }
HANDLE FindFirstFileA(LPCSTR, WIN32_FIND_DATAA*) { return INVALID_HANDLE_VALUE; }
BOOL FindNextFileA(HANDLE, WIN32_FIND_DATAA*) { return 0; }
BOOL FindClose(HANDLE) { return 1; }
void KMiscTools::enumerateFolder(const char*, FolderCallback, void*) {}
