// The process's memory as the system sees it.
#pragma once

#include <cstddef>

namespace platform {

// Gives the system back the memory the allocator holds free (blocks freed by pictures let go or
// a race's course unloaded stay in its free lists otherwise, counted as the process's own).
void returnFreeMemory();
// The process's resident anonymous memory in bytes (0 where it cannot be read).
std::size_t residentAnonymousBytes();

}  // namespace platform
