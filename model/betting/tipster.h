// A tipster: one of the five newspaper tipsters with their selections and record.
#pragma once

namespace gc {

class tipster {
public:
    tipster() = default;
    tipster(const tipster&) = delete;
    tipster& operator=(const tipster&) = delete;

    // Clears the tipster's record.
    void reset() {}
};

}  // namespace gc
