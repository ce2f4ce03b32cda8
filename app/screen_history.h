// ScreenHistory: the stack of visited screens behind the Back button, each with the list state
// the screen kept, plus a saved copy of the whole stack.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The list state a screen keeps while current, saved with it in the history.
struct ScreenState {
    std::array<std::int32_t, 6> selection{};
    const char* selectedText = nullptr;
    std::array<std::int32_t, 4> listPositions{};
};

class ScreenHistory {
public:
    struct Entry {
        std::int32_t screen = 0;
        ScreenState state;
    };

    void push(std::int32_t screen, const ScreenState& state);
    int count() const { return static_cast<int>(stack_.size()); }
    bool pop();
    // Pops and answers the screen with its state; 0 when empty.
    std::int32_t popInto(ScreenState& state);
    // Pops all but the oldest; answers the last popped entry (the one just above the oldest).
    std::int32_t popToOldest(ScreenState& state);
    // Pops every entry; answers the oldest screen (0 when empty).
    std::int32_t popAll();
    std::int32_t oldest() const { return stack_.empty() ? 0 : stack_.front().screen; }
    void clear(bool keepSnapshot);
    void snapshot() { saved_ = stack_; }
    void restore() {
        stack_ = saved_;
        saved_.clear();
    }
    const Entry& lastPopped() const { return popped_; }

private:
    std::vector<Entry> stack_;   // oldest first, newest last
    std::vector<Entry> saved_;
    Entry popped_;
};
