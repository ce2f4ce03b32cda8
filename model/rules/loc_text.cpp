// The model text table behind loc_text, filled line by line by the model texts file reader.
#include "model/rules/loc_text.h"

#include <array>
#include <optional>
#include <string>

namespace {

struct ModelTextTable {
    // An empty optional is a slot that holds nothing; an empty string is an empty line.
    std::array<std::optional<std::string>, gc::kModelTextSlots> slots;
    int count = 0;
};

ModelTextTable& table() {
    static ModelTextTable instance;
    return instance;
}

}  // namespace

const char* loc_text(int n) {
    if (n < 0 || n >= gc::kModelTextSlots) return gc::kMissingModelText;
    const auto& slot = table().slots[n];
    return slot ? slot->c_str() : gc::kMissingModelText;
}

bool addModelText(const char* line) {
    ModelTextTable& t = table();
    if (t.count >= gc::kModelTextSlots) return false;
    t.slots[t.count] = std::string(line ? line : "");
    ++t.count;
    return true;
}

void clearModelTexts() {
    ModelTextTable& t = table();
    for (int i = 0; i < t.count; ++i) t.slots[i].reset();
    t.count = 0;
}
