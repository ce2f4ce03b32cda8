// PictureCache: the pictures that the GUI's immediate draws name by file, kept loaded so that a
// picture drawn every frame is read, decoded and uploaded once.
//
// Pictures are keyed by the resolved file name (separators folded, so "gfx//a.png" and
// "gfx/a.png" are one picture); Sprite::load always makes true-colour textures with alpha, so
// nothing else changes what a file loads to. Past the count or the pixel limit the least
// recently used pictures are freed first.
//
// A file is looked at again at most once per recheck interval, with one file-information probe
// (no read): a missing file that has appeared, or a picture whose file changed its time or size,
// is loaded again then. In between, a missing file costs no probe at all.
//
// Main thread only, as the pictures are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/gui/sprite.h"

struct PictureCacheLimits {
    std::size_t pictures = 256;                  // missing files count too
    std::uint64_t pixels = std::uint64_t{8} << 20;   // about 32 MB of true-colour textures
    std::uint32_t recheckMilliseconds = 1000;
};

class PictureCache {
public:
    // Milliseconds, as KMiscTools::getMilliseconds counts them (the default).
    using Clock = std::function<std::uint32_t()>;

    explicit PictureCache(PictureCacheLimits limits = {}, Clock clock = {});
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The loaded picture of the file, or none when it cannot be loaded. The pointer is good
    // until the next find or clear, which may free the picture.
    Sprite* find(const char* file);
    // Frees every picture and forgets every missing file: for when textures are lost.
    void clear();

    std::size_t count() const { return entries_.size(); }
    std::uint64_t pixels() const { return pixels_; }
    // Loads and file probes made so far.
    std::size_t loads() const { return loads_; }
    std::size_t probes() const { return probes_; }

private:
    // What a file looked like when it was last loaded.
    struct FileStamp {
        bool present = false;
        std::int64_t modified = 0;
        std::uint32_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        std::string key;
        std::string path;                 // as the loader resolves it
        std::unique_ptr<Sprite> picture;  // none while the file does not load
        FileStamp stamp;
        std::uint32_t checkedAt = 0;
        std::uint64_t pixels = 0;
    };
    using Entries = std::list<Entry>;   // most recently used first

    FileStamp stampOf(const std::string& path);
    void load(Entry& entry, const char* file);
    void evictPastLimits();

    PictureCacheLimits limits_;
    Clock clock_;
    Entries entries_;
    std::unordered_map<std::string, Entries::iterator> index_;
    std::uint64_t pixels_ = 0;
    std::size_t loads_ = 0, probes_ = 0;
};
