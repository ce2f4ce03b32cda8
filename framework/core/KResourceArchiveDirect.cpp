// The filesystem archive and its streamed file: every request that no registered archive serves.
#include "framework/core/KResourceArchiveDirect.h"

#include <sys/stat.h>

#include <new>
#include <string>

#include "platform/win32/files.h"

namespace {

// Names reach the filesystem archive with backslashes; the platform maps them to this machine.
std::FILE* openForReading(const char* name) {
    return platform::openFile(name, "rb");
}

}  // namespace

KResourceFileDirect::~KResourceFileDirect() {
    if (handle_) std::fclose(handle_);
}

long KResourceFileDirect::seek(long origin, long offset) {
    if (!handle_) return kResourceFileError;
    // Any origin other than 1 or 2 counts as from the start.
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return std::fseek(handle_, offset, whence) == 0 ? kResourceOk : kResourceFileError;
}

long KResourceFileDirect::tell(long& position) {
    if (!handle_) return kResourceFileError;
    long where = std::ftell(handle_);
    // On failure position keeps the caller's value.
    if (where == -1) return kResourceFileError;
    position = where;
    return kResourceOk;
}

long KResourceFileDirect::read(void* buffer, std::size_t count) {
    if (!handle_) return count == 0 ? kResourceOk : kResourceFileError;
    // A short read is an error, although the bytes that were there are already in the buffer and
    // the position has moved: asking for 100 bytes with 40 left copies 40 and returns
    // kResourceFileError.
    return std::fread(buffer, 1, count, handle_) == count ? kResourceOk : kResourceFileError;
}

long KResourceArchiveDirect::openArchive(const char*, long, long) {
    return kResourceNoFile;
}

// There is nothing to list here, and true lets an enumeration go on to the next archive.
bool KResourceArchiveDirect::enumerateFolder(const char*, void*, void*) {
    return true;
}

bool KResourceArchiveDirect::getFileInfo(const char* name, KResourceFileInfo& info) {
    struct stat st {};
    // A name that cannot be examined leaves info untouched.
    if (::stat(platform::nativePath(name).c_str(), &st) != 0) return false;
    info.isFolder = S_ISDIR(st.st_mode) ? 1 : 0;
    info.inArchive = 0;
    info.modificationTime = static_cast<std::int64_t>(st.st_mtime);
    info.size = static_cast<std::uint32_t>(st.st_size);
    return true;
}

KResourceFile* KResourceArchiveDirect::openFile(const char* name) {
    std::FILE* handle = openForReading(name);
    if (!handle) return nullptr;
    // The stream takes over the handle and closes it in its destructor; the caller owns the
    // stream.
    return new KResourceFileDirect(handle);
}

bool KResourceArchiveDirect::loadFile(const char* name, unsigned char*& buffer, std::size_t& size) {
    std::FILE* handle = openForReading(name);
    if (!handle) return false;
    // A folder opens on this system too, but holds no bytes to load.
    struct stat st {};
    long length = -1;
    // The tests run in order and length stays -1 unless all of them pass, so the single check
    // below covers every failure. The seek to the end is what makes ftell give the size.
    if (::fstat(fileno(handle), &st) == 0 && S_ISREG(st.st_mode) && std::fseek(handle, 0, SEEK_END) == 0)
        length = std::ftell(handle);
    if (length < 0 || std::fseek(handle, 0, SEEK_SET) != 0) {
        std::fclose(handle);
        return false;
    }
    // Running out of memory becomes a plain false instead of an exception. An empty file still
    // gets a non-null array of length zero, which the caller must free as well.
    auto* bytes = new (std::nothrow) unsigned char[static_cast<std::size_t>(length)];
    if (!bytes) {
        std::fclose(handle);
        return false;
    }
    std::size_t got = std::fread(bytes, 1, static_cast<std::size_t>(length), handle);
    std::fclose(handle);
    if (got != static_cast<std::size_t>(length)) {
        delete[] bytes;
        return false;
    }
    // The outputs are set only after a complete read, so on failure the caller's values stay as
    // they were and there is nothing to free.
    buffer = bytes;
    size = static_cast<std::size_t>(length);
    return true;
}
