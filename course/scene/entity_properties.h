// The small key = value text that tunes how a placed entity's model is shown: read, applied to
// an engine object, asked two questions, and written back from an object's state.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace course {

class PlacedEntity;

class EntityProperties {
public:
    // Keys and values are cut to this many characters.
    static constexpr std::size_t kMaxText = 255;

    // Reads the pairs of the text; a missing file changes nothing.
    void load(const std::string& path);
    // Every entry in file order, then the scales.
    void apply(int object, int image);
    // Only the "window" entries: the image as the second texture of each named limb.
    void applyWindows(int object, int image);
    bool receivesShadows() const;
    bool followsTerrain() const;
    void clear() { entries_.clear(); }
    // The text of the object's current state; nothing without the object or a mesh.
    static void write(const PlacedEntity& placed, const std::string& path, int object);

    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    int uniqueId() const { return uniqueId_; }
    // The pairs of a text held in memory (load reads the file into it).
    void parse(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    int uniqueId_ = 0;
};

}  // namespace course
