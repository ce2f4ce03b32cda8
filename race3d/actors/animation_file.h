// The horse's animation list: named frame ranges in source frames (skeletal play) and in baked
// frames, each with the transition clips that lead from it to other animations. Read from a tag
// text of "animation" elements holding "anim" entries and "transitions" elements holding the
// "tran" clips of the entry before them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/text/parse_file.h"

struct AnimTransition {
    std::string name;  // the animation the clip leads to
    std::int32_t start = 0, end = 0, cstart = 0, cend = 0;
};

struct AnimEntry {
    std::string name;
    std::int32_t horse = 0, jockey = 0;
    std::int32_t start = 0, end = 0;    // source frames
    std::int32_t cstart = 0, cend = 0;  // baked frames
    std::vector<std::shared_ptr<AnimTransition>> transitions;
};

class cAnimationFile : private course::cParseFile {
public:
    // True when the file was read; a missing file leaves the list empty.
    bool load(const std::string& path) { return cParseFile::load(path); }
    // The actors keep the entries for the run, so they are shared.
    const std::vector<std::shared_ptr<AnimEntry>>& entries() const { return entries_; }
    // The entry of that name, or null.
    std::shared_ptr<AnimEntry> find(const std::string& name) const;

private:
    bool onTag(const std::string& tag) override;
    void readAnimField();
    void readTransitionField();
    std::int32_t integerValue();

    std::vector<std::shared_ptr<AnimEntry>> entries_;
};
