// The racing pictures of the betting shop's televisions, each drawn into its TV's render target
// in the picture's own pixels: the betting board, the next race, the day's races and the going.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "facade/door/texts.h"

#include "facade/race_day_block.h"

class Sprite;
class KTrueText;
namespace gc {
struct RaceCardView;
}

// What the race view tells the televisions about the race it runs.
struct TvRaceView {
    int raceState = 1;   // 1 and 2 before the off, 3 racing, 5 finished
    int stage = 0, stageCount = 0;
    std::uint32_t raceClock = 0;   // ms
    float leaderProgress = 0;      // percent of the distance
    bool replay = false, fastForwarded = false, inRunning = false;
    std::array<std::uint8_t, kBlockRunnerEntries> fell{}, pulledUp{}, unseated{};
    std::array<std::array<Sprite*, 2>, kBlockRunnerEntries> silks{};
    // The race just run: runner at each place (0 ends the list), and whether each completed.
    std::array<std::int32_t, kBlockRunnerEntries> finishOrder{};
    std::array<std::uint8_t, kBlockRunnerEntries> outOfRace{};
    int placesWanted = 3;
};
extern TvRaceView g_tvRaceView;

// The board's paging across frames.
struct BoardPaging {
    std::uint32_t pageStart = 0, duration = 0;
    std::int32_t watched = 0;
};
extern BoardPaging g_boardPaging;

// Rows of the board per page and its pages for the runner count (a full last page adds none).
int boardRowsPerPage(int pictureHeight, int marginY, int fontSize);
int boardPageCountFor(int runners, int rowsPerPage);
// One paging step: the page to show for the race clock and the watched value.
int stepBoardPage(BoardPaging& paging, int page, int pageCount, int runners, const TvRaceView& view, std::int32_t watched);

// A price text as the board compares it: at most 15 characters, a trailing "f" or "jf" cut.
std::string boardPriceWithoutMark(const char* price, bool* hadMark);
// " 0.0f" after the finish, else the leader's distance still to run in furlongs or metres.
std::string distanceToGoText(const TvRaceView& view, float distanceFurlongs);

// page 0 pages by itself; reset only resets the paging.
void drawTvBoard(Sprite& target, int phase, const RaceDayRace& race, int page, bool reset);
void drawNextRaceChannel(Sprite& target, int phase, int tv);
void drawRacesTodayChannel(Sprite& target, int phase, int tv);
// The day's races as Races today lists them: by off time.
struct RaceSlot {
    int meeting = 0, race = 0;
};
std::vector<RaceSlot> racesTodayInTimeOrder(const RaceDayData& day);
// Races today's pages: as many lines as stand above the set's bottom margin, turned every 6
// seconds when the day's races need more than one.
struct RacesTodayPaging {
    int page = 1, pageCount = 1, linesPerPage = 1;
    std::uint32_t pageStart = 0;
};
extern RacesTodayPaging g_racesTodayPaging;
constexpr int kRacesTodayLinePitch = 19;
int racesTodayLinesPerPage(int pictureHeight, int marginY, int lineHeight);
// The race of the Races today line at a height of the set's own picture, on the page shown;
// meeting 0 when no line is there.
RaceSlot racesTodaySlotAt(const RaceDayData& day, int pictureY, int marginY);
void drawGoingChannel(Sprite& target, int phase, int tv);
// The running order or result on the main TV; final adds the title and finishes the race.
void drawTvResult(Sprite& target, bool final);
void drawLatestResultChannel(Sprite& target, int phase, int tv, const gc::RaceCardView& card);
// Places a result lists: 4 from 16 runners, else up to 3.
int resultPlacesListed(int runners);
// This week's big races: today's by race index and meeting, then those of programme days 2 on
// (up to dayLimit days when it is not 0). The list is kept for the run and refilled each call.
const std::vector<GameFacade::BigRaceEntry>& collectBigRaces(int dayLimit);
// The week's big races on the main TV's picture (or the background given, stretched); pages
// every 6 seconds unless a page is given. Answers the number of races listed.
int drawBigRacesChannel(Sprite& target, int phase, int page, Sprite* background);
// Draws the clock's text and answers its width.
int drawTvClockText(int x, int y, KTrueText* font);
