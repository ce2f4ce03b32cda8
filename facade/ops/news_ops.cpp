// The facade's access to the racing newspaper gNews.
#include "facade/ops/news_ops.h"

#include "model/game/game_state.h"
#include "model/news/newspaper.h"

namespace facadeops {
namespace {

// The pointer refers to the item's own string, so it is good only while that item and its text
// stay unchanged. An item without the text gives none.
const char* textOf(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

int newsItemCount() { return gNews.itemCount(); }

const char* getNewsHeadline(int n, int* date, bool filtered) {
    const gc::newsItem* item = gNews.item(n, filtered);
    if (item == nullptr) return nullptr;
    // The date is written once the item is found, even if its headline turns out to be missing.
    // When there is no item, date keeps its old value.
    if (date != nullptr) *date = item->date;
    return textOf(item->headline);
}

const char* getNewsItem(int n, int* subject, unsigned char* kind, bool filtered) {
    const gc::newsItem* item = gNews.item(n, filtered);
    if (item == nullptr) return nullptr;
    if (subject != nullptr) *subject = item->subject;
    // Only the low byte fits the caller's type: a kind of 300 would arrive as 44. newsItemValue
    // with slot 0 gives the kind unshortened.
    if (kind != nullptr) *kind = static_cast<unsigned char>(item->kind & 0xff);
    return textOf(item->body);
}

int newsItemValue(int n, int slot, bool filtered) {
    // An item that is not there answers 0 rather than reading past the list.
    const gc::newsItem* item = gNews.item(n, filtered);
    if (item == nullptr) return 0;
    switch (slot) {
        case 0: return item->kind;
        case 1: return item->valueA;
        case 2: return item->valueB;
        case 3: return item->valueC;
        default: return 0;
    }
}

const char* newsTipLine(int n, bool filtered) { return gNews.tipLine(n, filtered); }

const char* newsTipParagraph(int n, bool filtered) { return gNews.tipParagraph(n, filtered); }

int rebuildPreviewIndex() { return gNews.buildPreviewIndex(); }

// Compares by today's day number alone; no year is passed.
bool hasNewsToday() { return gNews.hasItemDated(gGame.today); }

}  // namespace facadeops
