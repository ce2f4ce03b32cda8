// gc::newspaper: the racing paper gNews and the sports paper gNewsB: news items, each kept for
// a number of days, the preview index and the paper's saved section. The story generators live
// in model/news/previews.cpp (racing paper) and model/news/football_news.cpp (sports paper).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/core/random.h"

namespace gc {

class binaryReader;
class binaryWriter;
class day;
class horse;
class race;
class racecourse;
class stable;
class trainer;
class owner;
class lifeForm;
struct previewMeeting;
struct raceNote;

// Kinds of news item.
constexpr int kNewsWithdrawal = 0;
constexpr int kNewsEntry = 1;
constexpr int kNewsNewFavourite = 2;
constexpr int kNewsHorseSold = 4;
constexpr int kNewsTrainerChange = 5;
constexpr int kNewsOwnerMoves = 6;
constexpr int kNewsBigRaceResult = 7;
constexpr int kNewsLeadingJockey = 8;
constexpr int kNewsLeadingTrainer = 9;
constexpr int kNewsLeadingHorse = 10;
constexpr int kNewsResultNote = 11;
constexpr int kNewsDailyStable = 12;
constexpr int kStableStoryKind = 13;
constexpr int kNewsInjury = 14;
constexpr int kNewsTrainerComment = 15;
constexpr int kNewsBigRacePreview = 16;
constexpr int kNewsWinnerAgain = 17;
constexpr int kNewsBeatRival = 18;
constexpr int kNewsPrizeNote = 19;
constexpr int kNewsCourseStory = 20;
constexpr int kNewsMeetingPreview = 21;
constexpr int kNewsAbandonment = 22;   // a meeting called off; the subject is its course id
// Days an item is kept.
constexpr int kRacingStoryDays = 7;
constexpr int kFootballLineDays = 5;
constexpr int kMeetingPreviewDays = 1;
// Bytes of an item's fixed record in the saved section.
constexpr int kNewsItemBytes = 44;
// Sizes of the composing buffers (the texts are cut to these).
constexpr std::size_t kHeadlineMax = 255;
constexpr std::size_t kTipLineMax = 255;
constexpr std::size_t kBodyMax = 1023;
constexpr std::size_t kTipParagraphMax = 1023;

struct newsItem {
    int32_t date = 0;        // day of the year the item belongs to
    int32_t lifetime = 0;    // days it is kept
    std::optional<std::string> headline;
    std::optional<std::string> body;
    std::optional<std::string> extraA;   // tip line of the meeting preview
    std::optional<std::string> extraB;   // tip paragraph of the meeting preview
    int32_t subject = 0;     // id of what the item is about; 0 none
    int32_t kind = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
};

class newspaper {
public:
    newspaper() = default;
    newspaper(const newspaper&) = delete;
    newspaper& operator=(const newspaper&) = delete;

    // ---- the item list ----
    // Appends an item dated today (or tomorrow) holding copies of the texts given.
    void addItem(const char* headline, const char* body, int kind, int subject, int valueA, int valueB,
                 int valueC, bool nextDay, int lifetime, const char* extraA, const char* extraB);
    // Removes item n (1-based); later items move down one place. Nothing out of range.
    void removeItem(int n);
    // Drops item n's four texts, keeping the item.
    void freeTexts(int n);
    void clearAll() {
        items.clear();
        previewIndex.clear();
    }
    // The daily purge: walks the list once, dropping every item whose date + lifetime has come;
    // the item that moves into a dropped item's place is looked at on the next day's purge.
    void purgeExpired();
    bool hasItemDated(int day) const;
    int itemCount() const { return static_cast<int>(items.size()); }
    // Item n (1-based); null outside the list. Through the index, n counts the meeting previews
    // of the last buildPreviewIndex.
    const newsItem* item(int n) const;
    const newsItem* item(int n, bool throughIndex) const;
    // Rebuilds the positions of the meeting previews (kind 21) and answers their count.
    int buildPreviewIndex();
    int previewCount() const { return static_cast<int>(previewIndex.size()); }
    // The tip paragraph and tip line of item n; null when there is none.
    const char* tipParagraph(int n, bool throughIndex) const;
    const char* tipLine(int n, bool throughIndex) const;
    // The favourites of a race by their flags: the first flagged runner, the last of the later
    // ones, and the current step of the last flagged runner; all 0 when none is flagged.
    static void raceFavourites(const gc::race& r, int& first, int& second, int& step);

    // ---- saved section ----
    void save(binaryWriter& out) const;
    // Replaces the items by the section's; a short or bad section answers false and leaves the
    // paper as it was.
    bool load(binaryReader& in);

    // ---- racing paper stories (model/news/previews.cpp) ----
    // The day's meeting preview with the tip of the day (kind 21), for a racing day of the
    // entries window or for meetings as the generators read them.
    bool writeMeetingPreview(const gc::day& d);
    bool writeMeetingPreview(const std::vector<previewMeeting>& meetings);
    // The tip of the day for a race into the tip line and tip paragraph; false with fewer than
    // 2 runners. The race's prices are not changed.
    bool writeTip(const gc::race& r, const gc::racecourse* course, int going, const char* raceLabel);
    // The race news of a named race (programmeRef: the programme's reference, which names it);
    // each answers false, adding nothing, for a race that is not named or lacks what it needs.
    bool writeEntryNews(gc::horse* h, const gc::race& r, int day, int meeting, int raceNumber, int runner,
                        const gc::racecourse* course, int programmeRef);
    bool writeWithdrawalNews(gc::horse* h, int step, bool wasFavourite, const gc::race& r, int day, int meeting,
                             int raceNumber, const gc::racecourse* course, int programmeRef);
    bool writeFavouriteNews(const gc::race& r, int day, int meeting, int raceNumber, const gc::racecourse* course,
                            int programmeRef);
    bool writeBigRacePreview(const gc::race& r, int day, int meeting, int raceNumber, const gc::racecourse* course,
                             int programmeRef);
    // A horse sold at auction or privately to buyer (kind 4).
    bool writeHorseSaleStory(gc::horse* h, gc::trainer* buyer);
    bool writePrivateSaleStory(gc::horse* h, gc::trainer* buyer);
    // An owner moves one horse to a new trainer (kind 5), or its horses between trainers (kind 6).
    bool writeTrainerChangeStory(gc::horse* h, gc::owner* o, gc::trainer* newTrainer);
    bool writeOwnerMovesStory(gc::owner* o, gc::trainer* from, gc::trainer* to, int moved);
    // The result of a named race (kind 7).
    bool writeBigRaceResult(gc::horse* winner, const gc::race& r, int winnerRunner, int programmeRef);
    // The stable stories: the day update's (kind 12) and a stable event's (kind 13).
    bool writeStableStory(const gc::trainer* t, const gc::stable& s);
    // The stable story about a trainer (new owners come to look at the yard); false without a
    // trainer.
    bool writeTrainerStableStory(const gc::trainer* t, const gc::stable& s);
    // A horse's injury in a race (at course) or in training (course null) (kind 14).
    bool addHorseStory(gc::horse* h, const gc::racecourse* course);
    // A new leader of a season table (kind 8 jockey, 9 trainer, 10 horse) with two figures of its
    // record (for trainers and horses the first is money).
    bool writeLeaderStory(int kind, const gc::lifeForm* leader, int figureA, int figureB);
    // The stories from the notes of a result: a runner's note (kinds 1 and 2), a repeat winner
    // (kinds 3 and 4), a winner over a named rival (kind 5) and a trainer's prize figures (kind 6).
    bool writeResultNote(const gc::raceNote& note);
    bool writeWinnerAgain(const gc::raceNote& note);
    bool writeBeatRival(const gc::raceNote& note, const gc::race& r, const gc::racecourse* course);
    bool writePrizeNote(const gc::raceNote& note);
    // An AI trainer's comment after a beaten run (kind 15); flag set skips the first comment.
    bool writeTrainerComment(gc::horse* h, bool flag);
    // A runner's story at a course after a result (kind 20).
    bool writeCourseStory(gc::horse* h, const gc::racecourse* course);

    // The football lines about a division leader's last match (model/news/football_news.cpp):
    // teams by their numbers in the division, then the home and away goals. Each answers true.
    bool footballLeadersWinAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersWinAway(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersDrawAway(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersDrawAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersLoseAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersLoseAway(int division, int home, int away, int homeGoals, int awayGoals);

    std::vector<newsItem> items;
    // The composing area the generators fill before adding an item; each text is cut to its
    // buffer's size when it is composed.
    std::string headlineText;
    std::string tipLineText;
    std::string bodyText;
    std::string tipParagraphText;
    // 1-based positions of the meeting previews, as of the last buildPreviewIndex.
    std::vector<int32_t> previewIndex;

private:
    // Both sale stories: one story, with the body text of the kind of sale.
    bool writeSaleStory(gc::horse* h, gc::trainer* buyer, int bodyTemplate);
};

// While alive, the racing paper's stories of the day steps draw from a stream of their own, so
// that writing the paper never moves the game's draws. The seed follows the date, the paper's
// length and the story's kind: a game played the same way writes the same paper.
class storyDraws {
public:
    explicit storyDraws(int kind);

private:
    privateRandomStream stream_;
};

}  // namespace gc

extern gc::newspaper gNews;
extern gc::newspaper gNewsB;
