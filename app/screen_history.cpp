// The screen history's stack operations.
#include "app/screen_history.h"

// The pops here all go through pop(), which leaves the removed entry in popped_, so lastPopped()
// also answers for popInto(), popToOldest() and popAll().
void ScreenHistory::push(std::int32_t screen, const ScreenState& state) { stack_.push_back({screen, state}); }

bool ScreenHistory::pop() {
    if (stack_.empty()) return false;
    popped_ = stack_.back();
    stack_.pop_back();
    return true;
}

std::int32_t ScreenHistory::popInto(ScreenState& state) {
    if (!pop()) return 0;
    state = popped_.state;
    return popped_.screen;
}

std::int32_t ScreenHistory::popToOldest(ScreenState& state) {
    std::int32_t screen = 0;
    // With 5, 10 and 16 stacked, 16 and then 10 go, and 10 is returned; with one entry, state
    // stays untouched.
    while (stack_.size() > 1) {
        pop();
        screen = popped_.screen;
        state = popped_.state;
    }
    return screen;
}

std::int32_t ScreenHistory::popAll() {
    std::int32_t screen = 0;
    while (pop()) screen = popped_.screen;
    return screen;
}

void ScreenHistory::clear(bool keepSnapshot) {
    popAll();
    if (!keepSnapshot) saved_.clear();
}
