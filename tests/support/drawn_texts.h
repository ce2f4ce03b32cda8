// The texts a screen draws, read back through the text faces' draw listener: while a DrawnTexts
// lives, every line of text drawn is kept with the point it was drawn from.
#pragma once

#include <string>
#include <vector>

#include "framework/text/KTextFace.h"

namespace testsupport {

struct DrawnText {
    std::string text;
    float x = 0, y = 0;
};

class DrawnTexts {
public:
    DrawnTexts() {
        texts().clear();
        KTextFace::setDrawListener([](const char* text, float x, float y) { texts().push_back({text, x, y}); });
    }
    ~DrawnTexts() { KTextFace::setDrawListener(nullptr); }
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;

    void clear() { texts().clear(); }
    const std::vector<DrawnText>& all() const { return texts(); }
    // Whether a text was drawn that holds part.
    bool any(const std::string& part) const {
        for (const DrawnText& t : texts())
            if (t.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Whether exactly that text was drawn.
    bool drew(const std::string& text) const {
        for (const DrawnText& t : texts())
            if (t.text == text) return true;
        return false;
    }
    // The texts drawn that hold part.
    std::vector<DrawnText> holding(const std::string& part) const {
        std::vector<DrawnText> found;
        for (const DrawnText& t : texts())
            if (t.text.find(part) != std::string::npos) found.push_back(t);
        return found;
    }

private:
    static std::vector<DrawnText>& texts() {
        static std::vector<DrawnText> kept;
        return kept;
    }
};

}  // namespace testsupport
