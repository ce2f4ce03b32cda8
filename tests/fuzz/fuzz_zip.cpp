// Fuzz target: the zip reader. The input is a zip file, opened without a password and with one;
// every entry is inflated within a small limit, and what the reader answers must hold together.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/zip/ZipArchive.h"

namespace {

constexpr std::size_t kLimit = std::size_t{1} << 20;

void check(bool condition) {
    if (!condition) std::abort();
}

// The input as a file that lives in memory only.
std::string inputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz.zip", 0);
    check(fd >= 0);
    check(ftruncate(fd, 0) == 0);
    check(size == 0 || pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    return "/proc/self/fd/" + std::to_string(fd);
}

void readEntry(ZipArchive& zip, const char* name) {
    std::vector<unsigned char> bytes(3, 1);
    if (zip.read(name, bytes, kLimit)) {
        check(bytes.size() <= kLimit && zip.lastFailure() == ZipArchive::ReadFailure::None);
    } else {
        check(bytes.empty() && zip.lastFailure() != ZipArchive::ReadFailure::None);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = inputFile(data, size);
    for (const char* password : {static_cast<const char*>(nullptr), "pw"}) {
        ZipArchive zip;
        if (!zip.open(path.c_str(), password, false)) {
            check(zip.entryCount() == 0);
            continue;
        }
        for (int i = 0; i < zip.entryCount(); ++i) {
            check(zip.entryName(i) != nullptr);
            readEntry(zip, zip.entryName(i));
        }
        check(zip.entryName(zip.entryCount()) == nullptr);
        readEntry(zip, "save.txt");
        zip.close();
        check(zip.entryCount() == 0);
    }
    return 0;
}
