// Random (version 4) UUIDs from the system's random source, in the standard text form: 36
// lower-case characters, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a or b.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using UuidBytes = std::array<std::uint8_t, 16>;

// None when the system's random source gives nothing.
std::optional<UuidBytes> randomUuid();
// The bytes with the version and variant bits of a random UUID set, as text.
std::string uuidText(UuidBytes bytes);
// randomUuid as text; empty when none can be made.
std::string randomUuidText();

}  // namespace platform
