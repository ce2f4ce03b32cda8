// The facade's access to the racing newspaper: item numbering from 1, the optional reading
// through the preview index, and the range checks.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::newsItemCount, GameFacade::getNewsHeadline, GameFacade::getNewsItem,
//   GameFacade::newsItemValue, GameFacade::newsTipLine, GameFacade::newsTipParagraph,
//   GameFacade::rebuildPreviewIndex, GameFacade::hasNewsToday.
// With filtered set, n is a position in the preview index (the race previews, kind 21).
#pragma once

namespace facadeops {

int newsItemCount();
// The headline (none when n names no item); its date through date.
const char* getNewsHeadline(int n, int* date, bool filtered);
// The body (none when n names no item); its subject and the low byte of its kind.
const char* getNewsItem(int n, int* subject, unsigned char* kind, bool filtered);
// Slot 0 the kind, 1..3 values A, B and C; 0 for an item that is not there.
int newsItemValue(int n, int slot, bool filtered);
const char* newsTipLine(int n, bool filtered);
const char* newsTipParagraph(int n, bool filtered);
int rebuildPreviewIndex();
bool hasNewsToday();

}  // namespace facadeops
