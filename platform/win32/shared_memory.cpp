// Named shared memory over shm_open and mmap. Views are remembered by address, since unmapping
// needs the length that the Windows call does not pass.
#include "platform/win32/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

// Blocks are private to the user, as a Windows session's objects are.
constexpr mode_t kBlockPermissions = 0600;

class MappingObject final : public KernelObject {
public:
    MappingObject(int fd, std::string name, bool writable, bool owner)
        : fd(fd), name(std::move(name)), writable(writable), owner(owner) {}
    ~MappingObject() override {
        close(fd);
        if (owner) shm_unlink(name.c_str());
    }

    int fd;
    std::string name;  // the shared-memory object's name, with its leading '/'
    bool writable;
    bool owner;
};

std::mutex gViewsMutex;
std::map<const void*, std::size_t> gViews;

// "/" + name, or nothing when the name cannot be a shared-memory object's.
std::optional<std::string> objectName(LPCSTR name) {
    if (!name || !*name || std::strchr(name, '/')) return std::nullopt;
    return "/" + std::string(name);
}

bool asksToWrite(DWORD access) {
    return (access & FILE_MAP_WRITE) != 0;  // FILE_MAP_ALL_ACCESS includes it
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name) {
    if (file != INVALID_HANDLE_VALUE) return nullptr;
    auto object = objectName(name);
    std::uint64_t size = (static_cast<std::uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
    if (!object || size == 0) return nullptr;

    bool owner = true;
    int fd = shm_open(object->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kBlockPermissions);
    if (fd < 0 && errno == EEXIST) {
        owner = false;
        fd = shm_open(object->c_str(), O_RDWR | O_CLOEXEC, kBlockPermissions);
    }
    if (fd < 0) return nullptr;

    struct stat info{};
    if (fstat(fd, &info) != 0 ||
        (static_cast<std::uint64_t>(info.st_size) < size && ftruncate(fd, static_cast<off_t>(size)) != 0)) {
        close(fd);
        if (owner) shm_unlink(object->c_str());
        return nullptr;
    }
    return new MappingObject(fd, *object, protect == PAGE_READWRITE, owner);
}

HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name) {
    auto object = objectName(name);
    if (!object) return nullptr;
    bool writable = asksToWrite(desiredAccess);
    int fd = shm_open(object->c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    return new MappingObject(fd, *object, writable, false);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     std::size_t bytesToMap) {
    auto* block = mapping == INVALID_HANDLE_VALUE ? nullptr : dynamic_cast<MappingObject*>(mapping);
    if (!block) return nullptr;
    const bool write = asksToWrite(desiredAccess);
    // A copy-on-write view: writes stay in this process.
    const bool copy = (desiredAccess & FILE_MAP_COPY) != 0 && !write;
    if (write && !block->writable) return nullptr;

    std::uint64_t offset = (static_cast<std::uint64_t>(fileOffsetHigh) << 32) | fileOffsetLow;
    struct stat info{};
    if (fstat(block->fd, &info) != 0) return nullptr;
    auto size = static_cast<std::uint64_t>(info.st_size);
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || offset % static_cast<std::uint64_t>(page) != 0 || offset >= size) return nullptr;
    std::uint64_t length = bytesToMap ? bytesToMap : size - offset;
    // Touching pages past the block's end would kill the process with SIGBUS.
    if (length > size - offset) return nullptr;

    int protection = PROT_READ | (write || copy ? PROT_WRITE : 0);
    void* view = mmap(nullptr, length, protection, copy ? MAP_PRIVATE : MAP_SHARED, block->fd,
                      static_cast<off_t>(offset));
    if (view == MAP_FAILED) return nullptr;
    std::lock_guard<std::mutex> hold(gViewsMutex);
    gViews[view] = length;
    return view;
}

BOOL UnmapViewOfFile(LPCVOID address) {
    std::size_t length = 0;
    {
        std::lock_guard<std::mutex> hold(gViewsMutex);
        auto it = gViews.find(address);
        if (it == gViews.end()) return FALSE;
        length = it->second;
        gViews.erase(it);
    }
    return munmap(const_cast<void*>(address), length) == 0 ? TRUE : FALSE;
}
