// The legends list gLegends: the legend horses of the legends database db/lx.db (kept outside
// any game), and the horse ids of the legends that have entered the running game's world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"

namespace gc {

class horse;

class legendsList {
public:
    // The database file under the program's folder, and the work file under the per-user one.
    static constexpr const char* kFileName = "db/lx.db";
    static constexpr int kMinHorseBytes = 1;

    legendsList() = default;
    ~legendsList();
    legendsList(const legendsList&) = delete;
    legendsList& operator=(const legendsList&) = delete;

    // Empties the list, the entered legends and the database value.
    void init();

    // The database file: folder + "db/lx.db", a zip container holding the database value, a
    // count and each legend's saved horse record. load answers false (the list unchanged) when
    // the file is missing, short or bad; save false when the work file or the archive cannot
    // be written.
    bool load(const std::string& folder = "./");
    bool save(const std::string& folder = "./") const;
    // The database content itself.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);

    // The legends, 1-based; none outside the list.
    int count() const { return static_cast<int>(legends_.size()); }
    gc::horse* legend(int n) const;
    // Appends a legend (a horse with legend data); answers its number, 0 when refused.
    int add(std::unique_ptr<gc::horse> h);
    bool remove(int n);
    int databaseValue() const { return databaseValue_; }
    void setDatabaseValue(int v) { databaseValue_ = v; }

    // The legends that entered the running game (their horse ids in entry order).
    void addEnteredLegend(int horseId) { entered_.push_back(horseId); }
    int enteredCount() const { return static_cast<int>(entered_.size()); }
    int enteredLegend(int n) const;
    // The per-legend test: refreshes the horse slot of entered legend n and answers true when
    // it now holds a summary of a retired or dead horse (state 6 or 7).
    bool legendRetired(int n) const;

    // The saved game's legends section: the entered legends. A short or bad section answers
    // false and changes nothing.
    void writeGameSection(binaryWriter& out) const;
    bool readGameSection(binaryReader& in);

private:
    std::vector<std::unique_ptr<gc::horse>> legends_;
    std::vector<int32_t> entered_;
    int32_t databaseValue_ = 0;
};

}  // namespace gc

extern gc::legendsList gLegends;
