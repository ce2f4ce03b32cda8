// Teardown of track and set chains.
#include "engine3d/core/animation_record.h"

namespace {

template <typename T>
void releaseChain(std::unique_ptr<T>& head) {
    std::unique_ptr<T> link = std::move(head);
    while (link) link = std::move(link->next);
}

}  // namespace

animationTrack::~animationTrack() { releaseChain(next); }
animationSet::~animationSet() { releaseChain(next); }
