/*
 * Reads animation entries and their transition clips out of tagged text into one list that can be
 * searched by name. The tag handler walks the children of each section, and the field readers fill
 * one record per child. Order matters: a clip joins whichever entry was added last, so entries
 * must come before their transitions.
 */
#include "race3d/actors/animation_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// Exact, case-sensitive match; with duplicate names the earliest entry wins.
std::shared_ptr<AnimEntry> cAnimationFile::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e->name == name) return e;
    return nullptr;
}

bool cAnimationFile::onTag(const std::string& tag) {
    if (tag == "animation") forEachChild("anim", [this] { readAnimField(); });
    else if (tag == "transitions") forEachChild("tran", [this] { readTransitionField(); });
    else return false;
    return true;
}

std::int32_t cAnimationFile::integerValue() {
    std::string text;
    readContent(text);
    // Text without a leading number gives 0, and trailing text is ignored: "12ab" gives 12.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // Clamping keeps the narrowing cast from wrapping: 3000000000 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

void cAnimationFile::readAnimField() {
    auto entry = std::make_shared<AnimEntry>();
    // Listed before its fields are read, so an entry lacking some or all of them still stays in
    // the list.
    entries_.push_back(entry);
    forEachChildCallback(
        [&](const std::string& child, void*) {
            if (child == "name") readContent(entry->name);
            else if (child == "horse") entry->horse = integerValue();
            else if (child == "jockey") entry->jockey = integerValue();
            else if (child == "start") entry->start = integerValue();
            else if (child == "end") entry->end = integerValue();
            else if (child == "cstart") entry->cstart = integerValue();
            else if (child == "cend") entry->cend = integerValue();
            else return false;
            return true;
        },
        nullptr);
}

void cAnimationFile::readTransitionField() {
    auto clip = std::make_shared<AnimTransition>();
    forEachChildCallback(
        [&](const std::string& child, void*) {
            if (child == "name") readContent(clip->name);
            else if (child == "start") clip->start = integerValue();
            else if (child == "end") clip->end = integerValue();
            else if (child == "cstart") clip->cstart = integerValue();
            else if (child == "cend") clip->cend = integerValue();
            else return false;
            return true;
        },
        nullptr);
    // A clip before the first entry has nothing to lead from and is dropped.
    if (!entries_.empty()) entries_.back()->transitions.push_back(std::move(clip));
}
