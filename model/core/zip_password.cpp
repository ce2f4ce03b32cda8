// Builds the zip containers' password at run time from the setting or the masked default.
#include "model/core/zip_password.h"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace {

// The default is kept masked so the program's image never holds it whole.
constexpr unsigned char kMask = 0xA7;

template <std::size_t N>
consteval std::array<unsigned char, N - 1> masked(const char (&text)[N]) {
    std::array<unsigned char, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ kMask ^ i);
    return bytes;
}

constexpr auto kDefaultPassword = masked("Vt8-furlong-Qx3m-saddle");

}  // namespace

std::string zipPassword(bool /*alternative*/) {
    const char* setting = std::getenv(kZipPasswordSetting);
    if (setting && *setting) return setting;
    std::string password(kDefaultPassword.size(), '\0');
    for (std::size_t i = 0; i < kDefaultPassword.size(); ++i)
        password[i] = static_cast<char>(kDefaultPassword[i] ^ kMask ^ i);
    return password;
}
