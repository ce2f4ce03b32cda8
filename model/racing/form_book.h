// The form book gFormBook: form cards of past races, the shown race card and race files.
#pragma once

namespace gc {

class formBook {
public:
    formBook() { reset(); }
    formBook(const formBook&) = delete;
    formBook& operator=(const formBook&) = delete;

    // Back to an empty book.
    void reset() {}
};

}  // namespace gc
