// The tipsters' choices and their season's record, and their saved records.
#include "model/betting/tipster.h"

#include <cstring>
#include <vector>

#include "model/betting/bookmaker_services.h"
#include "model/betting/race_market.h"
#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/racing/race.h"

namespace gc {

namespace {

// Scores a race's runners, keeps the chosen horse's id as the current tip, and later settles that
// tip against the winner. makePick sets selection through choose and recordResult reads it, so the
// pick must come before its result, and each result must be recorded once because settling leaves
// selection in place.
constexpr int kScoreScale = 5;
constexpr int kNoiseSpread = 8;
constexpr int kValueDraws = 50;
// Level stakes: a losing tip costs one point.
constexpr int kPointTenths = 10;

}  // namespace

tipster::tipster(const char* tipsterName, const char* text, int newStyle, int newSkill) {
    construct(tipsterName, text, newStyle, newSkill);
}

void tipster::construct(const char* tipsterName, const char* text, int newStyle, int newSkill) {
    columnText.fill('\0');
    // The array is already all NULs and its last byte is never copied into, so a text of 100
    // characters or more is cut to 99.
    if (text != nullptr) std::strncpy(columnText.data(), text, columnText.size() - 1);
    lifeForm::setName(tipsterName, false);
    style = newStyle;
    skill = newSkill;
    clearAll();
}

void tipster::makePick(const race& r) {
    if (r.runners < 2 || randInt(3) == 0) {
        selection = 0;
        return;
    }
    bool valueFlag = false;
    selection = runnerHorseId(r, choose(r, style, valueFlag));
}

int tipster::choose(const race& r, int chooseStyle, bool& valueFlag) const {
    valueFlag = false;
    // Runners count from 1 and entry 0 of currentPrice goes unused, so five entries serve at most
    // four runners; an empty list gives -1 and the answer 0.
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    if (n < 1) return 0;
    const int k = skill > 0 ? skill : 0;
    const bookmakerServices& world = bookmakerWorld();
    std::vector<int> score(static_cast<std::size_t>(n) + 1, 0);
    int best = 0;
    int shortest = 0;
    long long scoreSum = 0;
    long long stepSum = 0;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const horse* h = runnerHorseOf(r, i);
        const int step = r.currentPrice[at];
        const int tier = h != nullptr ? h->attributes.tier : 0;
        // Skill raises the tier's weight against the price step: tier 4 at step 6 gives (4 * 3 -
        // 6) * 5 = 30 with skill 2, but -10 with skill 0.
        int s = (tier * (k + 1) - step) * kScoreScale;
        int d = 0;
        if (h != nullptr) {
            const int ability = world.currentAbility(*h);
            // The highest of k draws counts, so more skill tends to lift d towards the horse's
            // ability; with k at 0 it stays 0, as does the noise.
            for (int look = 0; look < k; ++look) d = std::max(d, randInt(ability > 0 ? ability : 0));
        }
        s += randInt(kNoiseSpread) * k + d;
        score[at] = s;
        if (best == 0 || s > score[static_cast<std::size_t>(best)]) best = i;
        if (shortest == 0 || step < r.currentPrice[static_cast<std::size_t>(shortest)]) shortest = i;
        scoreSum += s;
        stepSum += step;
    }
    if (chooseStyle == kTipsterFavouriteStyle) return randInt(5) == 0 ? shortest : best;
    if (chooseStyle == kTipsterValueStyle && randInt(3) == 0) {
        const double meanScore = static_cast<double>(scoreSum) / n;
        const double meanStep = static_cast<double>(stepSum) / n;
        int pick = best;
        // With scores 30, 10, 5 (mean 15) and steps 2, 4, 9 (mean 5) only runner 1 qualifies. When
        // no draw qualifies, the last one is returned and valueFlag stays false.
        for (int draw = 0; draw < kValueDraws; ++draw) {
            pick = 1 + randInt(n);
            const auto at = static_cast<std::size_t>(pick);
            if (score[at] > meanScore && r.currentPrice[at] < meanStep) {
                valueFlag = true;
                break;
            }
        }
        return pick;
    }
    return best;
}

void tipster::recordResult(int winnerId, float winnerValue) {
    if (selection == 0) return;
    ++tips;
    if (selection == winnerId) {
        ++winners;
        // The fraction of a tenth is dropped: profit -10 and a winnerValue of 2.5 give 15.
        profit = static_cast<int32_t>(winnerValue * kPointTenths + static_cast<float>(profit));
    } else {
        profit -= kPointTenths;
    }
}

void tipster::clearSeason() {
    tips = 0;
    winners = 0;
    profit = 0;
}

void tipster::clearAll() {
    clearSeason();
    selection = 0;
}

void tipster::save(binaryWriter& out) const {
    lifeForm::write(out);
    // The whole array is written, so load can read a fixed 124 bytes after the base part: 100 of
    // text and six 4-byte integers in this same order.
    out.bytes(columnText.data(), columnText.size());
    out.i32(selection);
    out.i32(style);
    out.i32(skill);
    out.i32(tips);
    out.i32(winners);
    out.i32(profit);
}

bool tipster::load(binaryReader& in) {
    // The base part is read into a copy of this record, so that a short record changes nothing.
    lifeForm base = *this;
    if (!base.read(in)) return false;
    std::array<char, kTipsterColumnBytes> text{};
    in.bytes(text.data(), text.size());
    const int32_t newSelection = in.i32();
    const int32_t newStyle = in.i32();
    const int32_t newSkill = in.i32();
    const int32_t newTips = in.i32();
    const int32_t newWinners = in.i32();
    const int32_t newProfit = in.i32();
    // A failed reader stays failed, so this one test covers every read above, before any member is
    // assigned.
    if (!in.ok()) return false;
    static_cast<lifeForm&>(*this) = base;
    columnText = text;
    columnText.back() = '\0';
    selection = newSelection;
    style = newStyle;
    skill = newSkill;
    tips = newTips;
    winners = newWinners;
    profit = newProfit;
    return true;
}

}  // namespace gc
