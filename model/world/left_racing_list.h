// gLeftRacingList: the slot ids of horses that a player retired, offered for transfer or moved
// to the stud; the facade reads and clears it, the season's end clears it too.
#pragma once

#include <vector>

namespace gc {

class leftRacingList {
public:
    bool append(int id) {
        ids.push_back(id);
        return true;
    }
    void clear() { ids.clear(); }
    int size() const { return static_cast<int>(ids.size()); }

    std::vector<int> ids;
};

}  // namespace gc

inline gc::leftRacingList gLeftRacingList;
