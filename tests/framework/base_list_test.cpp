// Intrusive object lists: order of elements, links after removal, walks that remove.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/KList.h"

namespace {

// An element carries its own next and previous links through the base, so the tests can read them
// directly; value only tells the elements apart.
struct Item : KObjectListable {
    explicit Item(int v) : value(v) {}
    int value;
};

// The same pointer goes through both calls, since getNext steps on from the element that item
// holds. An empty list yields an empty vector.
std::vector<int> walk(const KList<Item>& list) {
    std::vector<int> values;
    Item* item = nullptr;
    for (bool more = list.getFirst(item); more; more = list.getNext(item)) values.push_back(item->value);
    return values;
}

}  // namespace

TEST(BaseList, EmptyListHasNoFirstElement) {
    KList<Item> list;
    // Starts as a non-null dummy, never dereferenced, so the null check below proves that getFirst
    // writes the pointer even when it finds nothing.
    Item* item = reinterpret_cast<Item*>(0x1);
    EXPECT_FALSE(list.getFirst(item));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(list.getCount(), 0);
}

TEST(BaseList, WalksInAppendOrderAndRelinksAroundARemovedMiddle) {
    KList<Item> list;
    Item a(1), b(2), c(3);
    list.append(&a);
    list.append(&b);
    list.append(&c);
    EXPECT_EQ(walk(list), (std::vector<int>{1, 2, 3}));

    list.remove(&b);
    EXPECT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.first(), &a);
    EXPECT_EQ(list.last(), &c);
    // Both directions are checked by hand because walk only goes forward and would miss a stale
    // previous link.
    EXPECT_EQ(a.next, &c);
    EXPECT_EQ(c.previous, &a);
    EXPECT_EQ(a.previous, nullptr);
    EXPECT_EQ(c.next, nullptr);
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3}));
}

TEST(BaseList, RemovingTheOnlyElementEmptiesTheList) {
    KList<Item> list;
    Item a(1);
    list.append(&a);
    list.remove(&a);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.getCount(), 0);
}

TEST(BaseList, RemovingHeadAndTailMovesTheEnds) {
    KList<Item> list;
    Item a(1), b(2), c(3);
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.remove(&a);
    EXPECT_EQ(list.first(), &b);
    // A link left here would still lead to a, which is no longer in the list.
    EXPECT_EQ(b.previous, nullptr);
    list.remove(&c);
    EXPECT_EQ(list.last(), &b);
    EXPECT_EQ(b.next, nullptr);
    EXPECT_EQ(walk(list), (std::vector<int>{2}));
}

TEST(BaseList, ReappendedElementGoesToTheEnd) {
    KList<Item> list;
    Item a(1), b(2);
    list.append(&a);
    list.append(&b);
    list.remove(&a);
    list.append(&a);
    EXPECT_EQ(walk(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.getCount(), 2);
}

TEST(BaseList, RemovingWhileWalkingKeepsTheNextLinkFirst) {
    KList<Item> list;
    Item items[] = {Item(1), Item(2), Item(3), Item(4)};
    for (Item& item : items) list.append(&item);

    // Remove the even values during one walk, taking the next link before each removal.
    Item* item = nullptr;
    for (bool more = list.getFirst(item); more;) {
        Item* current = item;
        // Step on while current is still linked: at value 2, item moves to 3 before 2 is removed.
        // For 4 more turns false, yet current still gets removed.
        more = list.getNext(item);
        if (current->value % 2 == 0) list.remove(current);
    }
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3}));

    // The shutdown walk: always take the first element and start again.
    while (list.getFirst(item)) list.remove(item);
    EXPECT_EQ(list.getCount(), 0);
}

TEST(BaseList, DestroyingAListLeavesItsElementsAlone) {
    Item a(1);
    {
        // The inner block ends the list before a, a local the list must not delete.
        KList<Item> list;
        list.append(&a);
    }
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(a.next, nullptr);
}
