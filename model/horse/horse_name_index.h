// The names of every horse and summary of the world, case folded and counted, for naming many
// new horses in a row: a name is looked up here instead of against every slot ever made, which
// grows by a crop a year.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace gc {

class horse;

class horseNameIndex {
public:
    // Indexes every slot of the world as it is now.
    horseNameIndex();

    // Whether a horse or summary other than self bears the name, case ignored. Slots the world
    // has added since are indexed first.
    bool taken(const std::string& name, const horse* self);
    // A horse of the world is renamed between forget (its old name) and remember (its new one).
    void forget(const horse& h);
    void remember(const horse& h);

private:
    void catchUp();
    void count(const char* name, int by);
    // Whether h's own name is indexed under h (its slot holds it).
    bool indexesSelf(const horse& h) const;

    std::unordered_map<std::string, int> counts_;
    std::size_t indexedSlots_ = 0;
};

}  // namespace gc
