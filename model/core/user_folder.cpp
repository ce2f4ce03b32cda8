// The per-user data folder of the running game.
#include "model/core/user_folder.h"

namespace LIB {

namespace {
std::string& folder() {
    static std::string value;
    return value;
}
}  // namespace

const std::string& userFolder() { return folder(); }

void setUserFolder(const std::string& value) { folder() = value; }

}  // namespace LIB
