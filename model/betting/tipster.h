// A tipster: one of the five newspaper tipsters, with the selection for the race about to be
// run and the record of the season's tips.
#pragma once

#include <array>
#include <cstdint>

#include "model/life_form/life_form.h"

namespace gc {

class binaryReader;
class binaryWriter;
class race;

// How a tipster chooses: the favourite now and then, a value search now and then, or the best
// score alone (any other style).
constexpr int kTipsterFavouriteStyle = 1;
constexpr int kTipsterValueStyle = 3;
constexpr int kTipsterColumnBytes = 100;

class tipster : public lifeForm {
public:
    tipster() = default;
    tipster(const char* name, const char* columnText, int style, int skill);
    tipster(const tipster&) = delete;
    tipster& operator=(const tipster&) = delete;

    void construct(const char* name, const char* columnText, int style, int skill);
    // The selection for the race that has become current: none one time in three and in a
    // race of fewer than two runners.
    void makePick(const race& r);
    // The runner index the tipster picks; valueFlag is set when a value search found one.
    int choose(const race& r, int chooseStyle, bool& valueFlag) const;
    // The race's result: the winner's horse id and the value of its ladder step.
    void recordResult(int winnerId, float winnerValue);
    void clearSeason();
    void clearAll();
    // A new game: the record and the selection cleared.
    void reset() { clearAll(); }

    const char* column() const { return columnText.data(); }

    void save(binaryWriter& out) const;
    // False on a short or bad record; the tipster is then unchanged.
    bool load(binaryReader& in);

    // ---- fields after the base part, in saved order ----
    std::array<char, kTipsterColumnBytes> columnText{};
    int32_t selection = 0;   // horse id of the current tip, 0 none
    int32_t style = 0;
    int32_t skill = 0;       // extra looks at each runner
    int32_t tips = 0;        // settled this season
    int32_t winners = 0;
    int32_t profit = 0;      // level stakes, in tenths of a point
};

}  // namespace gc
