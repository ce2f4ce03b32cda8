// The news item list: adding, removing, the daily purge, the preview index and the saved section
// checked against hand-made bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"
#include "model/racing/race.h"

namespace {

// These tests fill a newspaper with items, move the global day gGame.today and check what is
// purged, indexed or saved. SetUp fixes today at 100 and TearDown restores the old value, because
// the day is shared with other tests. Items are addressed from 1, and an item's date is today or,
// on request, the day after. The saved section is compared with bytes put together by separate
// helpers, so a mistake made alike in save and load would still show.
class NewspaperStore : public ::testing::Test {
protected:
    void SetUp() override {
        savedToday = gGame.today;
        gGame.today = 100;
    }
    void TearDown() override { gGame.today = savedToday; }

    // Subject 7 and the values 1, 2, 3 are fillers; the tests using this helper look only at
    // headline, kind, date and lifetime.
    void add(gc::newspaper& p, const char* headline, int kind, int lifetime, bool nextDay = false) {
        p.addItem(headline, "body", kind, 7, 1, 2, 3, nextDay, lifetime, nullptr, nullptr);
    }

    int savedToday = 0;
};

// Joins the headlines in order, so one string shows both which items are left and their sequence;
// an item without a headline appears as "-".
std::string headlines(const gc::newspaper& p) {
    std::string out;
    for (const gc::newsItem& it : p.items) out += it.headline.value_or("-");
    return out;
}

TEST_F(NewspaperStore, AddCopiesTextsAndDatesForTomorrow) {
    gc::newspaper p;
    char headline[] = "Head";
    // With the next-day flag set, the date becomes 100 + 1 = 101, while the lifetime is stored
    // unchanged.
    p.addItem(headline, nullptr, 21, 5, 100, 2, 3, true, 1, "tip", "paragraph");
    headline[0] = 'X';   // the item keeps its own copy
    const gc::newsItem* it = p.item(1);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(*it->headline, "Head");
    EXPECT_FALSE(it->body.has_value());
    EXPECT_EQ(it->date, 101);
    EXPECT_EQ(it->lifetime, 1);
    EXPECT_EQ(it->subject, 5);
    EXPECT_EQ(it->kind, 21);
    EXPECT_STREQ(p.tipLine(1, false), "tip");
    EXPECT_STREQ(p.tipParagraph(1, false), "paragraph");
    EXPECT_EQ(p.item(0), nullptr);
    EXPECT_EQ(p.item(2), nullptr);
}

TEST_F(NewspaperStore, RemoveShiftsAndFreeTextsKeepsTheItem) {
    gc::newspaper p;
    add(p, "A", 1, 7);
    add(p, "B", 1, 7);
    add(p, "C", 1, 7);
    p.removeItem(2);
    EXPECT_EQ(headlines(p), "AC");
    // Positions 0 and 3 are just outside the two items left, and both calls must be ignored.
    p.removeItem(0);
    p.removeItem(3);
    EXPECT_EQ(p.itemCount(), 2);
    p.freeTexts(1);
    EXPECT_EQ(p.itemCount(), 2);
    EXPECT_FALSE(p.item(1)->headline.has_value());
    EXPECT_FALSE(p.item(1)->body.has_value());
}

TEST_F(NewspaperStore, OneDayItemSurvivesItsDayAndGoesTheNext) {
    gc::newspaper p;
    add(p, "A", 21, 1);
    // An item goes once its age reaches its lifetime: on day 100 the age is 0 and it stays, on day
    // 101 it is 1 and it is removed.
    p.purgeExpired();
    EXPECT_EQ(p.itemCount(), 1);
    gGame.today = 101;
    p.purgeExpired();
    EXPECT_EQ(p.itemCount(), 0);
}

TEST_F(NewspaperStore, PurgeLooksAtTheItemAfterARemovalOnlyNextDay) {
    gc::newspaper p;
    add(p, "A", 1, 7);
    add(p, "B", 1, 7);
    add(p, "C", 1, 30);
    add(p, "D", 1, 7, true);   // dated tomorrow: one day longer
    gGame.today = 107;
    // On day 107 A and B are both 7 days old. Removing A moves B to position 1, but the walk goes
    // on to position 2, so B is passed over. D, dated 101, is only 6 days old.
    p.purgeExpired();
    EXPECT_EQ(headlines(p), "BCD") << "B moved into A's place and waits for tomorrow";
    gGame.today = 108;
    // Now B is removed, C moves up unexamined, and the walk reaches D, which is 7 days old and
    // goes too.
    p.purgeExpired();
    EXPECT_EQ(headlines(p), "C");
}

// The paper's dates are days of the year: items of the year's last days expire in the new year
// as they would within the year, one dated tomorrow on the year's last day included.
TEST_F(NewspaperStore, ItemsOfTheYearsLastDaysExpireInTheNewYear) {
    gc::newspaper p;
    gGame.today = 362;
    // On day 2 the age is 3 days to the end of the year plus 2, which equals the lifetime of 5. A
    // plain 2 - 362 would be negative and keep the item.
    add(p, "A", 1, 5);
    gGame.today = 365;
    add(p, "B", 1, 5, true);   // dated day 366, the new year's first
    // A is five days old on day 2, B on day 6.
    const std::vector<std::pair<int, std::string>> steps = {{1, "AB"}, {2, "B"}, {5, "B"}, {6, ""}};
    for (const auto& [today, kept] : steps) {
        gGame.today = today;
        p.purgeExpired();
        EXPECT_EQ(headlines(p), kept) << "day " << today;
    }
}

TEST_F(NewspaperStore, HasItemDated) {
    gc::newspaper p;
    EXPECT_FALSE(p.hasItemDated(100));
    add(p, "A", 1, 7, true);
    EXPECT_FALSE(p.hasItemDated(100));
    EXPECT_TRUE(p.hasItemDated(101));
}

TEST_F(NewspaperStore, PreviewIndexCountsOnlyMeetingPreviews) {
    gc::newspaper p;
    add(p, "A", 1, 7);
    // Stale entries show that the index is emptied on rebuilding even when there is no preview to
    // put in.
    p.previewIndex = {9, 9};
    EXPECT_EQ(p.buildPreviewIndex(), 0);
    EXPECT_TRUE(p.previewIndex.empty());
    p.addItem("P1", nullptr, 21, 0, 100, 0, 0, false, 1, "line1", "para1");
    add(p, "B", 2, 7);
    p.addItem("P2", nullptr, 21, 0, 100, 0, 0, false, 1, nullptr, "para2");
    EXPECT_EQ(p.buildPreviewIndex(), 2);
    // The index holds one-based positions in the full list. The previews, of kind 21, are the
    // second and fourth items, so item(2, true) looks up 4 and finds P2.
    EXPECT_EQ(p.previewIndex, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(*p.item(2, true)->headline, "P2");
    EXPECT_STREQ(p.tipLine(1, true), "line1");
    EXPECT_EQ(p.tipLine(2, true), nullptr);
    EXPECT_STREQ(p.tipParagraph(2, true), "para2");
    EXPECT_EQ(p.tipParagraph(3, true), nullptr);
    EXPECT_EQ(p.item(3, true), nullptr);
}

TEST_F(NewspaperStore, RaceFavouritesByFlag) {
    gc::race r(6);
    r.setRunnerCount(5);
    int first = -1, second = -1, step = -1;
    gc::newspaper::raceFavourites(r, first, second, step);
    // Without a flagged runner all three results are set to 0, so a first of 0 alone does not tell
    // runner 0 from no favourite.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(step, 0);
    r.favourite[2] = 1;
    r.currentPrice[2] = 12;
    gc::newspaper::raceFavourites(r, first, second, step);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(step, 12);
    r.favourite[4] = 1;
    r.currentPrice[4] = 13;
    // With two flagged runners the first keeps its place, but the step now comes from the later
    // one: 13 from runner 4 instead of 12 from runner 2.
    gc::newspaper::raceFavourites(r, first, second, step);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(step, 13);
}

void putI32(std::string& out, int32_t v) {
    // Lowest byte first: 258 gives 2, 1, 0, 0. The cast to unsigned keeps the shift well defined
    // for negative values.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

void putText(std::string& out, const char* text) {
    if (text == nullptr) {
        putI32(out, 0);
        return;
    }
    // The length includes the terminator, so "tip" is 4 followed by four bytes. A null text is a
    // bare 0, which keeps it distinct from an empty text with length 1.
    putI32(out, static_cast<int32_t>(std::strlen(text) + 1));
    out.append(text, std::strlen(text) + 1);
}

// One item's saved bytes: its 44-byte record, then headline, body, tip paragraph and tip line.
std::string itemBytes(int date, int lifetime, int subject, int kind, int a, int b, int c, const char* headline,
                      const char* body, const char* extraA, const char* extraB) {
    std::string out;
    putI32(out, date);
    putI32(out, lifetime);
    // These 16 zero bytes and the seven integers of 4 bytes make up the 44-byte record.
    out.append(16, '\0');
    putI32(out, subject);
    putI32(out, kind);
    putI32(out, a);
    putI32(out, b);
    putI32(out, c);
    putText(out, headline);
    putText(out, body);
    // The paragraph is written before the tip line, the reverse of their order in addItem.
    putText(out, extraB);
    putText(out, extraA);
    return out;
}

TEST_F(NewspaperStore, SavedSectionMatchesHandMadeBytesAndKeepsNulls) {
    gc::newspaper p;
    p.addItem("Head", nullptr, 21, 5, 100, 2, 3, false, 1, "tip", nullptr);
    p.addItem(nullptr, "Body", 7, 9, 0, 0, 0, true, 7, nullptr, "para");
    gc::binaryWriter out;
    p.save(out);
    std::string expected;
    putI32(expected, 2);
    expected += itemBytes(100, 1, 5, 21, 100, 2, 3, "Head", nullptr, "tip", nullptr);
    expected += itemBytes(101, 7, 9, 7, 0, 0, 0, nullptr, "Body", nullptr, "para");
    EXPECT_EQ(out.buffer(), expected);

    gc::newspaper back;
    // An item already in the paper must be gone after loading, since load replaces the list and
    // does not append to it.
    back.addItem("old", nullptr, 1, 0, 0, 0, 0, false, 7, nullptr, nullptr);
    gc::binaryReader in(expected);
    ASSERT_TRUE(back.load(in));
    ASSERT_EQ(back.itemCount(), 2);
    EXPECT_EQ(*back.item(1)->headline, "Head");
    EXPECT_FALSE(back.item(1)->body.has_value());
    EXPECT_EQ(*back.item(1)->extraA, "tip");
    EXPECT_FALSE(back.item(1)->extraB.has_value());
    EXPECT_FALSE(back.item(2)->headline.has_value());
    EXPECT_EQ(*back.item(2)->extraB, "para");
    EXPECT_EQ(back.item(2)->date, 101);
    EXPECT_EQ(back.item(2)->subject, 9);
    EXPECT_EQ(back.item(1)->valueC, 3);
}

TEST_F(NewspaperStore, ShortSectionLeavesThePaperAsItWas) {
    gc::newspaper p;
    p.addItem("Head", "Body", 1, 5, 0, 0, 0, false, 7, nullptr, nullptr);
    gc::binaryWriter out;
    p.save(out);
    const std::string bytes = out.buffer();
    // The section is 74 bytes long, so the cuts fall inside the count, at 37 inside the item's
    // record, and at 73 inside the last text's length. In each case load has to fail before it
    // touches the existing items.
    for (std::size_t cut : {std::size_t{2}, bytes.size() / 2, bytes.size() - 1}) {
        gc::newspaper q;
        q.addItem("keep", nullptr, 1, 0, 0, 0, 0, false, 7, nullptr, nullptr);
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(q.load(in)) << cut;
        ASSERT_EQ(q.itemCount(), 1);
        EXPECT_EQ(*q.item(1)->headline, "keep");
    }
}

}  // namespace
