// Frame construction and the teardown of a frame tree.
#include "engine3d/core/frame_record.h"

frameRecord::frameRecord() {
    mat4Identity(fileMatrix);
    mat4Identity(localMatrix);
    mat4Identity(combinedMatrix);
    mat4Identity(limbWorldMatrix);
    mat4Identity(extraMatrix);
    mat4Identity(limbTransform);
}

frameRecord::~frameRecord() {
    // A long chain of limbs would otherwise nest one destructor per sibling.
    std::unique_ptr<frameRecord> sibling = std::move(nextSibling);
    while (sibling) sibling = std::move(sibling->nextSibling);
}

frameRecord* frameRecord::addChild(std::unique_ptr<frameRecord> child) {
    frameRecord* raw = child.get();
    if (!firstChild) {
        child->parent = this;
        firstChild = std::move(child);
        return raw;
    }
    frameRecord* last = firstChild.get();
    while (last->nextSibling) last = last->nextSibling.get();
    last->nextSibling = std::move(child);
    return raw;
}
