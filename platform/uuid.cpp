#include "platform/uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace platform {

namespace {

bool fillFromKernel(UuidBytes& bytes) {
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + have, bytes.size() - have, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        have += static_cast<std::size_t>(got);
    }
    return true;
}

bool fillFromDevice(UuidBytes& bytes) {
    try {
        std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const unsigned value = device();
            for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<UuidBytes> randomUuid() {
    UuidBytes bytes{};
    if (!fillFromKernel(bytes) && !fillFromDevice(bytes)) return std::nullopt;
    return bytes;
}

std::string uuidText(UuidBytes b) {
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2], b[3],
                  b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string randomUuidText() {
    const auto bytes = randomUuid();
    return bytes ? uuidText(*bytes) : std::string();
}

}  // namespace platform
