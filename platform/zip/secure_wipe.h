// Overwrites a secret text in place before it is emptied, so no copy of it lingers in freed memory.
#pragma once

#include <string.h>

#include <string>

namespace zipsecret {

inline void wipe(std::string& secret) {
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace zipsecret
