// ZipArchive over libzip: reading and writing password-protected zip files.
#include "platform/zip/ZipArchive.h"

#include "platform/zip/secure_wipe.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>

namespace {

// libzip only writes on close; a folder that is missing or not writable would fail there, so
// the writer refuses it up front, as a library that creates the file at once would.
bool folderWritable(const char* path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool readWholeFile(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeWholeFile(const char* path, const std::vector<unsigned char>& bytes) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}

}  // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() { close(); }

bool ZipArchive::open(const char* path, const char* password, bool create) {
    close();
    if (password) password_ = password;
    if (!path) return false;

    // Something other than a regular file in the archive's place (a FIFO would block the
    // library's open for ever, a folder cannot be replaced) is neither read nor written.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;

    int error = 0;
    reader_ = zip_open(path, ZIP_RDONLY, &error);
    if (reader_) {
        zip_int64_t total = zip_get_num_entries(reader_, 0);
        if (total < 0) {
            close();
            return false;
        }
        entryTotal_ = static_cast<unsigned>(total);
        int commentLength = 0;
        if (const char* text = zip_get_archive_comment(reader_, &commentLength, ZIP_FL_ENC_RAW))
            comment_.assign(text, static_cast<std::size_t>(std::max(commentLength, 0)));
        for (unsigned i = 0; i < entryTotal_; ++i) {
            const char* name = zip_get_name(reader_, i, ZIP_FL_ENC_GUESS);
            if (!name) {
                close();
                return false;
            }
            entryNames_.emplace_back(name);
        }
        return true;
    }

    if (!create || !folderWritable(path)) return false;
    writer_ = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    return writer_ != nullptr;
}

bool ZipArchive::addFile(const char* sourcePath, const char* entryName, const void* data,
                         std::size_t size) {
    if (!writer_) return false;

    std::vector<unsigned char> bytes;
    if (entryName) {
        if (!sourcePath || !readWholeFile(sourcePath, bytes)) return false;
    } else if (size > 0) {
        if (!data) return false;
        const auto* first = static_cast<const unsigned char*>(data);
        bytes.assign(first, first + size);
    }
    return addEntry(entryName ? entryName : kUnnamedEntry, std::move(bytes), kDefaultLevel);
}

bool ZipArchive::addBytes(const char* entryName, const void* data, std::size_t size, int level) {
    if (!writer_ || !entryName || (size > 0 && !data)) return false;
    const auto* first = static_cast<const unsigned char*>(data);
    return addEntry(entryName, std::vector<unsigned char>(first, first + size), level);
}

bool ZipArchive::addEntry(const char* name, std::vector<unsigned char> bytes, int level) {
    zip_source_t* source = zip_source_buffer(writer_, bytes.data(), bytes.size(), 0);
    if (!source) return false;
    zip_int64_t index = zip_file_add(writer_, name, source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    auto entry = static_cast<zip_uint64_t>(index);
    // libzip reads level 0 as its best (and slowest) level.
    bool ready = zip_set_file_compression(writer_, entry, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(std::clamp(level, 1, 9))) == 0;
    if (ready && !password_.empty())
        ready = zip_file_set_encryption(writer_, entry, ZIP_EM_TRAD_PKWARE, password_.c_str()) == 0;
    if (!ready) {
        zip_delete(writer_, entry);
        return false;
    }
    // The buffer moves without its bytes moving, so the source keeps pointing at them.
    pendingData_.push_back(std::move(bytes));
    return true;
}

bool ZipArchive::setComment(const std::string& comment) {
    if (!writer_ || comment.size() > std::numeric_limits<zip_uint16_t>::max()) return false;
    if (zip_set_archive_comment(writer_, comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0) return false;
    comment_ = comment;
    return true;
}

bool ZipArchive::refuse(ReadFailure why) {
    failure_ = why;
    return false;
}

bool ZipArchive::read(const char* entryName, std::vector<unsigned char>& bytes, std::size_t limit) {
    failure_ = ReadFailure::None;
    bytes.clear();
    if (!reader_) return refuse(ReadFailure::NotOpen);
    if (!entryName) return refuse(ReadFailure::NoEntry);
    zip_int64_t index = zip_name_locate(reader_, entryName, ZIP_FL_ENC_GUESS);
    if (index < 0) return refuse(ReadFailure::NoEntry);
    auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(reader_, entry, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE))
        return refuse(ReadFailure::Damaged);
    // The stated size decides the buffer, and the reader never inflates past it (the library
    // fails an entry that inflates to more or less), so nothing larger is ever held.
    if (info.size > limit || info.size > std::numeric_limits<std::size_t>::max())
        return refuse(ReadFailure::TooLarge);
    // An entry whose method the library cannot undo is refused here: libzip 1.7 refuses it too,
    // but only after building the entry's reader, which it then never frees.
    const bool encrypted = (info.valid & ZIP_STAT_ENCRYPTION_METHOD) && info.encryption_method != ZIP_EM_NONE;
    if (encrypted && !zip_encryption_method_supported(info.encryption_method, 0))
        return refuse(ReadFailure::Damaged);
    if ((info.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(info.comp_method, 0))
        return refuse(ReadFailure::Damaged);

    zip_file_t* file = password_.empty()
                           ? zip_fopen_index(reader_, entry, 0)
                           : zip_fopen_index_encrypted(reader_, entry, 0, password_.c_str());
    if (!file) return refuse(ReadFailure::Damaged);

    ReadFailure why = ReadFailure::None;
    try {
        bytes.resize(static_cast<std::size_t>(info.size));
    } catch (const std::bad_alloc&) {
        why = ReadFailure::NoMemory;
    }
    std::size_t got = 0;
    while (why == ReadFailure::None && got < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) why = ReadFailure::Damaged;
        else got += static_cast<std::size_t>(n);
    }
    // Reading on to the end makes the library check the checksum: a wrong password that passed
    // the one-byte header check is caught here.
    unsigned char extra;
    if (why == ReadFailure::None && zip_fread(file, &extra, 1) != 0) why = ReadFailure::Damaged;
    if (zip_fclose(file) != 0 && why == ReadFailure::None) why = ReadFailure::Damaged;
    if (why != ReadFailure::None) {
        std::vector<unsigned char>().swap(bytes);
        return refuse(why);
    }
    return true;
}

bool ZipArchive::extract(const char* entryName, const char* outputPath, std::size_t* outSize) {
    std::vector<unsigned char> bytes;
    if (!read(entryName, bytes)) return false;
    if (outSize) *outSize = bytes.size();
    if (!outputPath) return true;
    return writeWholeFile(outputPath, bytes);
}

bool ZipArchive::close() {
    bool written = true;
    entryNames_.clear();
    comment_.clear();
    entryTotal_ = 0;
    if (reader_) {
        zip_discard(reader_);
        reader_ = nullptr;
    }
    if (writer_) {
        if (zip_get_num_entries(writer_, 0) <= 0) {
            // Closing an empty archive would delete a file already standing at its path.
            zip_discard(writer_);
        } else if (zip_close(writer_) != 0) {
            // libzip wrote into a temporary file that it has removed again; nothing is left.
            zip_discard(writer_);
            written = false;
        }
        writer_ = nullptr;
    }
    pendingData_.clear();
    zipsecret::wipe(password_);
    return written;
}

std::uint32_t ZipArchive::checksum(const void* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* at = static_cast<const Bytef*>(data);
    // zlib counts in 32-bit lengths.
    while (size > 0) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, at, n);
        at += n;
        size -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

int ZipArchive::entryCount() const { return static_cast<int>(entryNames_.size()); }

const char* ZipArchive::entryName(int i) const {
    if (i < 0 || i >= entryCount()) return nullptr;
    return entryNames_[static_cast<std::size_t>(i)].c_str();
}
