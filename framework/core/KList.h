// KList: an intrusive, doubly linked registry of framework objects of one class, oldest first.
// A list never owns its elements: destroying it leaves them alone, and each element removes
// itself (usually in its destructor).
#pragma once

#include <cstdint>

#include "framework/core/KObjectListable.h"

template <class T>
class KList : public KObjectListable {
public:
    KList() = default;
    KList(const KList&) = delete;
    KList& operator=(const KList&) = delete;

    // Links the element after the newest one.
    void append(T* element) {
        element->next = nullptr;
        element->previous = last_;
        if (last_) last_->next = element;
        last_ = element;
        if (!element->previous) first_ = element;
        count_++;
    }

    // Unlinks the element; its own links are left as they were, so a walk that removes the
    // element it stands on must take the next link first.
    void remove(T* element) {
        if (element->previous) element->previous->next = element->next;
        if (element->next) element->next->previous = element->previous;
        if (element == first_) first_ = element->next;
        if (element == last_) last_ = element->previous;
        count_--;
    }

    // The oldest element; false for an empty list.
    bool getFirst(T*& element) const {
        element = static_cast<T*>(first_);
        return element != nullptr;
    }

    // Moves to the newer neighbour; false at the end.
    bool getNext(T*& element) const {
        element = static_cast<T*>(element->next);
        return element != nullptr;
    }

    std::int32_t getCount() const { return count_; }
    T* first() const { return static_cast<T*>(first_); }
    T* last() const { return static_cast<T*>(last_); }

private:
    std::int32_t count_ = 0;
    KObjectListable* first_ = nullptr;
    KObjectListable* last_ = nullptr;
};
