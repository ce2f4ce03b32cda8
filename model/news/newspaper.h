// gc::newspaper: the racing paper gNews and the sports paper gNewsB: news items, each kept for
// a number of days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class stable;
class trainer;

// Kinds of news item written so far.
constexpr int kStableStoryKind = 13;
// Days a racing story is kept.
constexpr int kRacingStoryDays = 7;

struct newsItem {
    int32_t date = 0;        // day of the year the item belongs to
    int32_t lifetime = 0;    // days it is kept
    std::optional<std::string> headline;
    std::optional<std::string> body;
    std::optional<std::string> extraA;
    std::optional<std::string> extraB;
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

    // Appends an item dated today (or tomorrow) holding copies of the texts given.
    void addItem(const char* headline, const char* body, int kind, int subject, int valueA, int valueB,
                 int valueC, bool nextDay, int lifetime, const char* extraA, const char* extraB);
    void clearAll() { items.clear(); }
    int itemCount() const { return static_cast<int>(items.size()); }
    // Item n (1-based); null outside the list.
    const newsItem* item(int n) const;

    // The stable story about a trainer (new owners come to look at the yard); false without a
    // trainer.
    bool writeTrainerStableStory(const gc::trainer* t, const gc::stable& s);

    // The football lines about a division leader's last match (model/news/football_news.cpp):
    // teams by their numbers in the division, then the home and away goals. Each answers true.
    bool footballLeadersWinAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersWinAway(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersDrawAway(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersDrawAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersLoseAtHome(int division, int home, int away, int homeGoals, int awayGoals);
    bool footballLeadersLoseAway(int division, int home, int away, int homeGoals, int awayGoals);

    std::vector<newsItem> items;
};

}  // namespace gc

extern gc::newspaper gNews;
extern gc::newspaper gNewsB;
