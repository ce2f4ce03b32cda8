// Pack files: the writer, the table reader, the look-up by name and the extraction.
#include "engine3d/services/file_pack.h"

#include <cstring>
#include <strings.h>

#include "engine3d/services/file_data.h"
#include "engine3d/services/file_list.h"
#include "engine3d/services/folder_change.h"
#include "platform/win32/files.h"

namespace K3D {

namespace {

// Writes a folder's files into one pack and reads them back by name. A pack is an entry count, a
// table of name, size and offset, then the contents in table order, with integers stored low byte
// first whatever the machine. Writing and opening fill the same table and buffers, so each begins
// by closing what was there. Buffers handed out by read stay the pack's until close.
void putInt32(std::FILE* f, int32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

bool getInt32(std::FILE* f, int32_t& v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    // The top byte is widened to unsigned first, as shifting it as an int could run into the sign
    // bit.
    v = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
}

// Entry names carry no folder part; one that does would write outside the target folder.
bool plainFileName(const char* name) {
    return name[0] && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strpbrk(name, "/\\:");
}

}  // namespace

cFilePack::~cFilePack() { close(); }

void cFilePack::write(const char* folder, const char* packName, const char* skipName) {
    if (!folder || !packName) return;
    if (!skipName) skipName = "";
    close();
    folderChange inFolder(folder);
    if (!inFolder.entered()) return;
    const bool systemListing = fileSystemListing;
    fileSystemListing = true;  // the wildcard listing, whatever mode the game runs in
    cFileList files;
    files.list("", "*.*", nullptr);
    fileSystemListing = systemListing;
    for (int i = 0; i < files.count(); ++i) {
        const char* name = files.entryName(i);
        // Leaves out a pack of the same name from an earlier run, which would otherwise be packed
        // into the new one.
        if (files.entryKind(i) != 1 || std::strcmp(name, packName) == 0 || std::strcmp(name, skipName) == 0)
            continue;
        int32_t size = 0;
        std::unique_ptr<uint8_t[]> data = readWholeFile(name, size);
        if (!data) continue;
        entry e;
        std::strncpy(e.name, name, kPackNameSize - 1);
        e.size = size;
        // Taken before the move; the address stays the same when buffers_ becomes the owner.
        e.data = data.get();
        buffers_.push_back(std::move(data));
        table_.push_back(e);
    }
    const int32_t count = static_cast<int32_t>(table_.size());
    // Contents start right after the count and the table. With two files of 10 and 5 bytes, the
    // first offset is 4 + 2 * kPackEntrySize and the second is 10 more.
    int64_t at = 4 + static_cast<int64_t>(kPackEntrySize) * count;
    for (entry& e : table_) {
        // Checked before the output is opened, so giving up here leaves an existing pack as it
        // was.
        if (at > INT32_MAX) return;  // past what the table's offsets can say
        e.offset = static_cast<int32_t>(at);
        at += e.size;
    }
    std::FILE* out = platform::openFile(packName, "wb");
    if (!out) return;
    putInt32(out, count);
    for (const entry& e : table_) {
        std::fwrite(e.name, 1, kPackNameSize, out);
        putInt32(out, e.size);
        putInt32(out, e.offset);
    }
    // Must follow the table's order, because the offsets were summed in that order.
    for (const entry& e : table_) std::fwrite(e.data, 1, static_cast<size_t>(e.size), out);
    std::fclose(out);
}

bool cFilePack::open(const char* path) {
    close();
    if (!path) return false;
    file_ = platform::openFile(path, "rb");
    if (!file_) return false;
    fileLength_ = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : 0;
    std::fseek(file_, 0, SEEK_SET);
    int32_t count = 0;
    // A file too short to hold a count opens as an empty pack, not as a failure.
    if (!getInt32(file_, count)) count = 0;
    // The format bounds nothing: the table cannot hold more entries than the file has room for.
    const long room = fileLength_ > 4 ? (fileLength_ - 4) / kPackEntrySize : 0;
    // Keeps a huge count from growing the table without end; a negative one simply gives no
    // entries.
    if (count > room) count = static_cast<int32_t>(room);
    for (int32_t i = 0; i < count; ++i) {
        entry e;
        if (std::fread(e.name, 1, kPackNameSize, file_) != kPackNameSize || !getInt32(file_, e.size) ||
            !getInt32(file_, e.offset))
            e = entry();
        // The stored name may fill its whole field, and the string functions used later need an
        // end.
        e.name[kPackNameSize - 1] = 0;
        table_.push_back(e);
    }
    return true;
}

cFilePack::entry* cFilePack::find(const char* name) {
    if (!name) return nullptr;
    const size_t n = std::strlen(name);
    for (entry& e : table_)
        if (strncasecmp(e.name, name, n) == 0) return &e;
    return nullptr;
}

uint8_t* cFilePack::read(const char* name) {
    if (!file_) return nullptr;
    entry* e = find(name);
    // An entry whose bytes lie outside the file reads as missing.
    if (!e || e->size < 0 || e->offset < 0 || static_cast<int64_t>(e->offset) + e->size > fileLength_)
        return nullptr;
    if (std::fseek(file_, e->offset, SEEK_SET) != 0) return nullptr;
    // One extra zeroed byte ends the contents, matching what readWholeFile gives for loose files.
    std::unique_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(e->size) + 1]());
    if (std::fread(data.get(), 1, static_cast<size_t>(e->size), file_) != static_cast<size_t>(e->size)) return nullptr;
    e->data = data.get();
    // Each successful read adds another buffer, even for a name read before, so earlier pointers
    // stay valid.
    buffers_.push_back(std::move(data));
    // Changes only on success; cFileData::loadFrom and extractAll take the length from here right
    // after reading.
    lastSize_ = e->size;
    return e->data;
}

void cFilePack::extractAll(const char* folder) {
    if (!folder) return;
    folderChange inFolder(folder);
    if (!inFolder.entered()) return;
    for (size_t i = 0; i < table_.size(); ++i) {
        char name[kPackNameSize];
        std::memcpy(name, table_[i].name, sizeof name);
        if (!plainFileName(name)) continue;
        // Returns null when no pack is open, so nothing is written then. A file that cannot be
        // read or created is passed over and the rest continue.
        const uint8_t* data = read(name);
        if (!data) continue;
        std::FILE* out = platform::openFile(name, "wb");
        if (!out) continue;
        std::fwrite(data, 1, static_cast<size_t>(lastSize_), out);
        std::fclose(out);
    }
}

void cFilePack::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    fileLength_ = 0;
    table_.clear();
    // Frees the memory behind every pointer read has returned, including those a cFileData has
    // borrowed.
    buffers_.clear();
}

}  // namespace K3D
