// What a command of the facade did: done or refused, with the text to show the player. A done
// command may have something to say too (a stake cut to the bookmaker's limit); a refused one
// always has its reason.
#pragma once

struct CommandResult {
    bool done = false;
    const char* message = nullptr;   // none: nothing to show

    static CommandResult doneSaying(const char* message = nullptr) { return {true, message}; }
    static CommandResult refused(const char* reason) { return {false, reason}; }
    bool operator==(const CommandResult&) const = default;
};
