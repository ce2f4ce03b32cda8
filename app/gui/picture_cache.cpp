// The immediate draws' picture cache: look-up, rechecks of the files and eviction.
#include "app/gui/picture_cache.h"

#include "app/gui/missing_pictures.h"

#include <utility>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"


// Keeps pictures in a list ordered by last use, with an index from key to list entry. find moves a
// hit to the front, compares the file's stamp once the recheck interval has passed, loads what is
// new or changed, then evicts from the back. The cache owns the sprites: a returned pointer holds
// until a later find reloads or evicts that picture, or clear runs.
PictureCache::PictureCache(PictureCacheLimits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return KMiscTools::getMilliseconds(); };
}

Sprite* PictureCache::find(const char* file) {
    std::string path = KMiscTools::makeFilePath(file);
    std::string key = pictureKey(path);
    const std::uint32_t now = clock_();
    if (auto found = index_.find(key); found != index_.end()) {
        Entry& entry = *found->second;
        entries_.splice(entries_.begin(), entries_, found->second);
        if (now - entry.checkedAt < limits_.recheckMilliseconds) return entry.picture.get();
        entry.checkedAt = now;
        // A file that is still missing has the same empty stamp, so null is returned without
        // another load.
        if (stampOf(entry.path) == entry.stamp) return entry.picture.get();
        load(entry, file);
        evictPastLimits();
        return entry.picture.get();
    }
    entries_.push_front(Entry{std::move(key), std::move(path), nullptr, {}, now, 0});
    Entry& entry = entries_.front();
    index_.emplace(entry.key, entries_.begin());
    load(entry, file);
    evictPastLimits();
    return entry.picture.get();
}

void PictureCache::clear() {
    index_.clear();
    entries_.clear();
    pixels_ = 0;
}

PictureCache::FileStamp PictureCache::stampOf(const std::string& path) {
    ++probes_;
    KResourceFileInfo info;
    if (!KResource::getFileInfo(path.c_str(), info)) return {};
    return {true, info.modificationTime, info.size};
}

void PictureCache::load(Entry& entry, const char* file) {
    // Stamped before reading, so that a change during the load shows at the next recheck.
    entry.stamp = stampOf(entry.path);
    pixels_ -= entry.pixels;
    entry.pixels = 0;
    // Always through the loader, so that a missing file is reported as every load reports it.
    auto picture = std::make_unique<Sprite>();
    ++loads_;
    if (!picture->load(file, 255)) {
        entry.picture.reset();
        return;
    }
    entry.pixels = static_cast<std::uint64_t>(picture->width()) * static_cast<std::uint64_t>(picture->height());
    pixels_ += entry.pixels;
    entry.picture = std::move(picture);
}

void PictureCache::evictPastLimits() {
    // The front is the picture being handed out: it stays even when it alone is past the limit.
    while (entries_.size() > 1 && (entries_.size() > limits_.pictures || pixels_ > limits_.pixels)) {
        Entry& oldest = entries_.back();
        // With a limit of 1000 pixels and entries of 600, 300 and 200 from the front, the 200 goes
        // and 900 remain.
        pixels_ -= oldest.pixels;
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}
