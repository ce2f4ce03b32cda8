// The bookmaker: the price ladder, the market and prices of every race, and the players' bets.
//
// Prices travel as ladder steps (1 = shortest, 0 = no price); a step's value and text are always
// looked up here. price_ladder.cpp builds the ladder, race_pricing.cpp makes a race's book,
// market_moves.cpp reprices and plans the market, bets.cpp strikes and settles bets,
// bet_queries.cpp answers the bet screens and bookmaker_record.cpp saves and loads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/betting/bets.h"
#include "model/betting/ladder_search.h"
#include "model/life_form/life_form.h"

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class race;
class racecourse;

constexpr int kPriceTextBytes = 9;
// Runners of a market plan (1..50) and market updates before the off.
constexpr int kPlanRunners = 51;
constexpr int kMarketUpdates = 5;

// A bet asked for by the player, as the bet screens pass it in.
struct betRequest {
    int player = 0;
    const racecourse* layout = nullptr;   // the race's sub-course; not read by the bookmaker
    int day = 0;                          // day of the year of the race
    int meeting = 0;
    int raceNumber = 0;
    int horseId = 0;
    int secondHorseId = 0;                // forecasts
    int runner = 0;                       // runner index in the race, 1-based
    int secondRunner = 0;
    int type = 0;                         // 1..4
    int stake = 0;                        // in: as entered; out: the stake taken
    int runners = 0;                      // runner count of the race
    int raceType = 0;
    int taken = 0;                        // out: 1 when the bet was struck
    int step = 0;                         // ladder step of each selection
    int secondStep = 0;
    int antePost = 0;
    race* raceRecord = nullptr;           // the race itself; its market may move
};

class bookmaker : public lifeForm {
public:
    // Fresh market and ladder (resetMarket).
    bookmaker();
    bookmaker(const bookmaker&) = delete;
    bookmaker& operator=(const bookmaker&) = delete;

    // ---- the ladder (price_ladder.cpp) ----
    void buildLadder();
    // The price text of a step of the game's bookmaker (the built-in ladder before there is
    // one): the decimal text in decimal display, else the plain text, the "f" text for a
    // favourite, the "jf" text for a favourite whose race has joint favourites. Step is read as
    // a signed byte; steps outside the ladder give an empty text.
    static const char* priceText(int step, bool favourite, int marketFlag);
    // The value of a step of the game's bookmaker as fractional odds (2/1 is 2.0); 0 outside
    // steps 1..60.
    static float oddsValue(int step);
    // The same, from this bookmaker's own ladder.
    const char* stepText(int step, bool favourite, bool joint) const;
    float stepValue(int step) const;
    // The text of the first step whose value is exactly the given value; the empty text when
    // none is.
    const char* stepOfValue(float value, bool favourite, bool joint) const;
    void setDecimalDisplay(bool flag) { decimalDisplay = flag ? 1 : 0; }
    // The book adjustment and the payout cap of a difficulty 1..3.
    void setDifficulty(int difficulty);
    // The settings, ladder and caps of a fresh bookmaker; the bet list emptied.
    void resetMarket();
    // Favourite status of a runner among runners 1..count of a price array: 0 not on the
    // shortest step, 1 alone there, 2 sharing it.
    static int favouriteKind(std::span<const uint8_t> prices, int runner, int count);

    // ---- making a book (race_pricing.cpp) ----
    // Prices every runner of the race on the layout (only its obstacle kind is read): daysAhead
    // 1 for a race run today; codes (entry i for runner i) marks with 4 a runner priced at the
    // top step; applyPlan applies the market plan's move for the current update.
    void makeBook(race& r, const racecourse* layout, int daysAhead, const uint8_t* codes, bool applyPlan);
    // The overround a book of this many runners is balanced to, as a sum of chances.
    double targetBook(int runners, int daysAhead) const;

    // ---- market moves (market_moves.cpp) ----
    // The one way a race is priced: keeps the previous and opening prices, plans the market
    // of a race that opens today, writes the move codes and tells the market news. With no
    // layout given the race's layout is looked up; a race without one keeps its prices.
    void reprice(race& r, int daysAhead, int meeting, int raceNumber, const uint8_t* codes,
                 const racecourse* layout, bool afterBet);
    // Reprices a feature race with at least two runners (its ante-post book).
    void priceNamedRace(race& r, int daysAhead, int meeting, int raceNumber);
    // One more market update before the off; false in the jockey career and once the market
    // is closed.
    bool updateMarket(race& r, const racecourse* layout, const uint8_t* codes = nullptr);
    void closeMarket() { marketState = kMarketUpdates; }
    bool isMarketClosed() const { return marketState == kMarketUpdates; }
    // Market updates of the current race so far (0 = no plan yet).
    int marketUpdates() const { return marketState; }
    void planMarket(race& r, const uint8_t* codes, const racecourse* layout);
    void planRunner(int runner, int kind);
    // A bet of that size on the runner backs it: true when its support grew (the caller
    // reprices). potential is the bet's potential return in money units.
    bool betPressure(race* r, int runner, int stake, int potential);
    void moveCodes(race& r, std::span<const uint8_t> favouritesBefore);
    // The sentence that reports the biggest move of the race's market, or null.
    const char* marketMoveText(const race& r);
    static bool wonLastInCode(const horse& h, int code);

    // ---- bets (bets.cpp) ----
    // Stakes taken per line of a bet type: 0 for no type, 2 for a reverse forecast and for an
    // each-way bet in home regions 1 and 4, else 1.
    static int stakeMultiplier(int type);
    // The stake limit of a single: 0 when the amount (money units) stands, else the limited
    // amount; potential is the return the bet may make, in money units.
    int stakeLimit(int64_t amount, int type, int raceType, int featureRef, int step, int64_t& potential);
    int multipleStakeLimit(int64_t amount, int type, int legs) const;
    // Strikes a single (types 1..4). Null when it stood; a text when it was refused ("#..." or a
    // localised text) or taken with a lower stake.
    const char* placeBet(betRequest& request);
    // Strikes a multiple over legs of one meeting: per leg its race number, runner index
    // (0 ends the legs, at most eight) and ladder step; races[n] is the meeting's race n.
    const char* placeMultiple(int player, int day, int meeting, int type, int& stake, int& taken,
                              std::span<const int> legRaces, std::span<const int> legRunners,
                              std::span<const int> legSteps, std::span<race* const> races);
    // Settles every bet on a race: once with the result; on a dead heat for first again with
    // the second horse as winner, no places and the dead-heat flag. codes (entry i for runner
    // i) are the result codes of the form card, or null.
    void settleRace(const race* r, int day, int meeting, int raceNumber, int winner, int second,
                    int third, int fourth, int runners, bool ratedHandicap, bool deadHeat,
                    const uint8_t* codes);
    // A runner withdrawn on race day: its selections become void.
    void voidHorse(int day, int meeting, int raceNumber, int horseId);
    // A runner withdrawn from a feature race more than a day ahead: its bets are lost.
    void loseHorseBets(int day, int meeting, int raceNumber, int horseId);
    // Deletes the bets of days before that day in season order (and on day 1 those of the
    // season's last day).
    void purgeBets(int day);
    // A new game: no bets, a fresh market.
    void reset();

    // ---- bet queries (bet_queries.cpp); n counts from 1 in order of placing, 0 keys any ----
    const char* anteBetLine(int player, int n, int day, int meeting, int raceNumber, betRecord& out) const;
    // Null when there is no such bet; seen is then the number of matching bets.
    const char* singleBetLine(int player, int n, int day, int meeting, int raceNumber, betRecord& out,
                              int& seen) const;
    // With a race key only unsettled multiples that include that race count.
    bool multipleBet(int player, int day, int meeting, int n, int raceKey, betRecord& out) const;
    bool raceBet(int player, int day, int meeting, int raceNumber, int n, betRecord& out) const;
    bool raceBetDetail(int player, int n, int day, int meeting, int raceNumber, betRecord& out) const;
    bool raceBetHorses(int player, int n, int day, int meeting, int raceNumber, int& horseId,
                       int& secondHorseId) const;
    int countMultiples(int player, int day, int meeting, int raceNumber) const;
    bool holdsHorseInMultiple(int player, int horseId, int day, int meeting, int raceNumber) const;
    // The text of a single; an empty text for a multiple.
    const char* betLine(const betRecord& b) const;

    const std::vector<betRecord>& betList() const { return bets; }

    // ---- saved section (bookmaker_record.cpp) ----
    void save(binaryWriter& out) const;
    // False on a short or bad section; the bookmaker is then unchanged.
    bool load(binaryReader& in);

    // ---- football (model/news/football_prices.cpp) ----
    // The home-win, away-win and draw steps of a football match from the table positions (0 for
    // a side that has not played) and the doubled ranks of the two sides.
    static void footballPrices(int homePosition, int awayPosition, int homeValue, int awayValue,
                               std::uint8_t& homeStep, std::uint8_t& awayStep, std::uint8_t& drawStep);

    // ---- fields after the base part, in saved order ----
    int32_t margin = 0;          // the margin term of the target overround
    int32_t settingA = 0;
    int32_t settingB = 0;        // multiplier of the multiple stake cap
    int32_t multiStakeCap = 0;   // compared with money units but not converted to them
    int32_t payoutCap = 0;       // money units: the largest return of a win or each-way bet
    std::array<float, kLadderEntries> ladderValue{};
    std::array<uint8_t, kLadderEntries> reserved{};
    std::array<std::array<char, kPriceTextBytes>, kLadderEntries> plainText{};
    std::array<std::array<char, kPriceTextBytes>, kLadderEntries> jointFavouriteText{};
    std::array<std::array<char, kPriceTextBytes>, kLadderEntries> favouriteText{};
    std::vector<betRecord> bets; // in order of placing
    uint8_t decimalDisplay = 0;
    int8_t bookAdjustment = 0;   // added to the target overround
    std::array<uint8_t, 2> spare{};
    // Not saved: the current race's market plan and state, and its top step.
    std::array<std::array<int8_t, kMarketUpdates>, kPlanRunners> movePlan{};
    int32_t marketState = 0;     // 0 no plan, 1..5 the last update, 5 also closed
    int32_t topStep = kLadderSteps;

private:
    // The ladder alone, made without drawing a number: what prices read before the game has
    // a bookmaker, so that reading a price never moves the game's random sequence.
    struct ladderOnlyTag {};
    explicit bookmaker(ladderOnlyTag);
    static const bookmaker& builtInLadder();
    // The game's bookmaker, or the built-in ladder while there is none.
    static const bookmaker& current();

    void setTopStep(const race& r);
    int playerHorseLimit(int runners) const;
    // Scales every runner's chance (index 1..n) by one factor so that the book on the ladder
    // comes nearest its target; a runner is priced no longer than its limit.
    void balanceBook(race& r, int daysAhead, const std::vector<double>& chance, const std::vector<int>& limit);
    // The step whose price comes nearest a chance (1 = shortest), within the top step.
    int stepForChance(double chance) const;
    void markFavourites(race& r) const;

    std::string placeText_;      // the last placing message
    std::string moveText_;       // the last market-move sentence
    mutable std::string lineText_;   // the last bet line
    mutable ladderSearch ladderSearch_;   // stepForChance's table of the ladder
};

}  // namespace gc
