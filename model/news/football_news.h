// The sports paper's football lines: item kinds and how long they are kept. The generators are
// members of gc::newspaper (newspaper.h), defined in football_news.cpp.
#pragma once

namespace gc::footballNews {

constexpr int kLeadersWinAtHomeKind = 22;
constexpr int kLeadersWinAwayKind = 23;
constexpr int kLeadersDrawKind = 24;
constexpr int kLeadersLoseAtHomeKind = 25;
constexpr int kLeadersLoseAwayKind = 26;
// Days a football line is kept.
constexpr int kLifetime = 5;
// A win by fewer goals than this, or a draw with fewer goals a side, reads as close.
constexpr int kCloseMargin = 2;
constexpr int kCloseDrawGoals = 3;
// From this many goals the headline celebrates the score.
constexpr int kBigScore = 3;

}  // namespace gc::footballNews
