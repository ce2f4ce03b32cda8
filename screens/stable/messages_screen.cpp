// Screen 58: the mailbox. The open letter travels in word 0 of the screen's return state, so a
// visit to a linked horse, trainer or owner comes Back to the same letter.
#include "screens/stable/messages_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/people_views.h"
#include "facade/views/small_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

using namespace messages;

// Builds the mailbox screen and handles the clicks on it, with each letter addressed by its
// 1-based number in the player's mailbox, which is also its table row. Setup takes the open
// letter's number from the screen state, reloads g_trainerView, draws the table and then, if a
// letter is open, its panel with links and answer buttons. The handler turns clicks into mailbox
// calls or into a target screen, leaving the horse, trainer or owner to show in g_handOver. Both
// halves share g_trainerView, g_openMessage and g_messageLinks, so the handler depends on what the
// last setup left there.
std::int32_t g_openMessage = 0;
std::array<std::int32_t, kMaxLinks> g_messageLinks{};

namespace {

// kTableWidth is the sum of the six column widths in drawMessagesTable (26 + 160 + 294 + 140 + 160
// + 20 = 800), so they have to change together.
constexpr std::int32_t kTableX = 10, kTableY = 136, kTableWidth = 800, kTableHeight = 272;
constexpr std::int32_t kPanelX = 20, kPanelY = 425, kButtonLine = 702;
constexpr std::int32_t kPanelFont = 70, kPanelBoldFont = 71;
constexpr std::int32_t kTextButtonStyle = 8, kDeleteButtonStyle = 9;

// Kinds 21 to 25 count here and in followedKind, so a letter of these kinds that names nobody
// shows the secretary as sender and the followed icon in its subject cell.
bool secretaryKind(std::int32_t kind) { return kind == 11 || kind == 12 || (kind >= 21 && kind <= 25); }
bool headLadKind(std::int32_t kind) { return kind >= 13 && kind <= 15; }
bool followedKind(std::int32_t kind) { return kind >= 21 && kind <= 25; }

// Reloads g_trainerView as a side effect, which is where the rest of the screen gets the trainer
// id and letter count. With no game running it returns the id loaded last.
std::int32_t playerTrainer() {
    if (GameFacade::gameRunning()) GameFacade::getPlayerView(&g_trainerView, nullptr, currentPlayer());
    return g_trainerView.id;
}

// The table's sender cell: the trainer, else the owner, else the office the letter comes from.
std::string senderCell(const LetterView& l) {
    if (l.ids[1] != 0) return GameFacade::trainerName(l.ids[1]);
    if (l.ids[0] != 0) return GameFacade::ownerName(l.ids[0]);
    if (secretaryKind(l.kind)) return "From: Secretary";
    if (headLadKind(l.kind)) return "From: Head Lad";
    return {};
}

// The panel's sender line: the owner before the trainer, and the offices before a trainer; the
// panel also gives the withdrawal notices to the secretary.
std::string senderLine(const LetterView& l) {
    // A kind 17 letter with a trainer but no owner therefore shows the trainer's name in the table
    // and the secretary here.
    if (l.ids[0] != 0) return std::string("From: ") + GameFacade::ownerName(l.ids[0]);
    if (secretaryKind(l.kind) || l.kind == 17) return "From: Secretary";
    if (headLadKind(l.kind)) return "From: Head Lad";
    if (l.ids[1] != 0) return std::string("From: ") + GameFacade::trainerName(l.ids[1]);
    return {};
}

// Panel buttons share one line, so x alone tells them apart: 30, 160 and 290 for the answers, 470
// for Delete.
void addButton(std::int32_t id, std::int32_t x, const char* label, std::int32_t style) {
    g_gui->addButton(id, style, x, kButtonLine, label, 0, 4, false, 0, 255, 0, 0, 0, 0, false);
}

// Row k holds letter k. A letter that cannot be loaded leaves its row empty instead of moving the
// next one up, because the handler takes the clicked row as the letter number. Returns the table's
// bottom edge, from which setup places Delete ALL.
std::int32_t drawMessagesTable() {
    const std::int32_t count = std::max(0, g_trainerView.letterCount);
    const std::int32_t rowHeight = betcells::rowHeight();
    const std::int32_t rowsHeight = count * rowHeight;
    // The table shrinks to its rows when there are more than seven and they still fit: 8 rows of
    // 30 give 240, while 8 rows of 40 would need 320 and get 272. Seven rows or fewer keep the
    // full 272.
    const std::int32_t height = count > 7 && rowsHeight < kTableHeight ? rowsHeight : kTableHeight;
    g_gui->addTable(kTable, 2, 1, kTableX, kTableY, kTableWidth, height, count, 6, rowHeight, 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    g_gui->setTableCaption("Messages", 0, false);
    // The dates are whole with the year, so their columns take the room from the subject.
    const std::int32_t widths[6] = {26, 160, 294, 140, 160, 20};
    // Text id 1 marks a column without a heading.
    const std::int32_t headers[6] = {1, 778, 779, 781, 780, 1};
    const char* fallbacks[6] = {"", "Date", "Subject", "From", "Expires", ""};
    const std::int32_t tips[6] = {0, 0, 456, 0, 0, 455};
    for (std::int32_t c = 1; c <= 6; ++c) {
        const bool hover = c == kSubjectColumn || c == kSenderColumn || c == kDeleteColumn;
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, hover, false, tips[c - 1], 0, true, true, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c - 1] == 1 ? "" : guiTextOr(headers[c - 1], fallbacks[c - 1]), kTable);
    }
    const std::int32_t trainer = g_trainerView.id;
    for (std::int32_t k = 1; k <= count; ++k) {
        LetterView l{};
        if (!GameFacade::getTrainerLetter(l, trainer, k)) continue;
        GameFacade::LetterTexts texts;
        GameFacade::letterTexts(trainer, k, &texts);
        // A reply outranks reading, so a letter with both bytes set gets the replied icon.
        const std::int32_t status = l.bytes[1] != 0 ? kRepliedIcon : l.bytes[0] != 0 ? kReadIcon : kUnreadIcon;
        betcells::icon(status, k, kStatusColumn);
        g_gui->setTableCellText(k, 2, l.dateText, kTable);
        g_gui->setTableCellText(k, kSubjectColumn, texts.subject.c_str(), kTable);
        if (followedKind(l.kind)) betcells::icon(kFollowedIcon, k, kSubjectColumn);
        g_gui->setTableCellText(k, kSenderColumn, senderCell(l).c_str(), kTable);
        g_gui->setTableCellText(k, 5, l.dueText, kTable);
        betcells::icon(kDeleteIcon, k, kDeleteColumn);
    }
    g_gui->drawTable(kTable);
    return g_gui->tableBottom(kTable);
}

// Kind 10 is the one kind that depends on pleased: the first test takes it when pleased, so the
// second sees it only when not. Kinds in neither test give null, and the panel draws no thumb.
const char* thumbPicture(const LetterView& l, bool pleased) {
    const std::int32_t k = l.kind;
    if (k == 6 || k == 11 || (k == 10 && pleased)) return "gfx//icons//thumbsup.png";
    if ((k >= 2 && k <= 5) || k == 7 || k == 12 || k == 10) return "gfx//icons//thumbsdown.png";
    return nullptr;
}

// Lays the links out so that the last one is at y 658 whatever their count: three links start at
// 680 - 66 = 614 and go on at 636 and 658. The slots are cleared first so that no horse from a
// letter drawn earlier stays behind a link number.
void drawLinks(const LetterView& l) {
    g_messageLinks.fill(0);
    const std::int32_t count = l.values[0];
    if (count < 1 || count > kMaxLinks) return;
    std::int32_t y = 680 - 22 * count;
    for (std::int32_t i = 1; i <= count; ++i, y += 22) {
        const std::int32_t horse = l.fiveValues[i - 1];
        // An empty slot still uses up its line and number, which keeps link i matched to
        // g_messageLinks[i - 1].
        if (horse == 0) continue;
        g_gui->setFont(kPanelFont);
        const std::int32_t x = kPanelX + 3 + g_gui->drawTextAt("Link: ", kPanelX + 3, y);
        g_gui->addHoverText(i, x, y, GameFacade::horseName(static_cast<std::uint32_t>(horse)), horse, 0, kPanelFont,
                            kPanelBoldFont);
        g_messageLinks[static_cast<std::size_t>(i - 1)] = horse;
    }
}

// Draws letter n and marks it read. If the letter or its texts cannot be fetched, it returns
// before beginOffscreen, with nothing drawn or marked.
void drawLetterPanel(std::int32_t n) {
    const std::int32_t trainer = g_trainerView.id;
    LetterView l{};
    GameFacade::LetterTexts texts;
    if (!GameFacade::getTrainerLetter(l, trainer, n) || !GameFacade::letterTexts(trainer, n, &texts)) return;
    g_gui->beginOffscreen();
    GameFacade::setLetterRead(trainer, 0, n);
    g_gui->drawImage("gfx//misc//letterback.png", 255, kPanelX, kPanelY, 0, 255, 255, 255, nullptr, false);
    g_gui->addImageButton(kCloseButton, 570, 431, 4, false, 0);
    g_gui->setFont(kPanelFont);
    g_gui->drawTextAt(senderLine(l).c_str(), 23, 425);
    g_gui->drawTextAt(l.dateText, 23, 445);
    if (const char* thumb = thumbPicture(l, texts.pleased))
        g_gui->drawImage(thumb, 255, 520, 430, 0, 255, 255, 255, nullptr, false);
    drawLinks(l);
    // The body keeps above the link lines and the answer buttons.
    const std::int32_t links = l.values[0] >= 1 && l.values[0] <= kMaxLinks ? l.values[0] : 0;
    // The body ends 4 above what follows it: with three links at 680 - 66 - 4 = 610, with none at
    // 696 - 4 = 692. A link count outside 1 to kMaxLinks counts as none, as in drawLinks.
    const std::int32_t bodyBottom = std::min(880, (links > 0 ? 680 - 22 * links : 696) - 4);
    g_gui->setFont(kPanelFont);
    g_gui->drawTextBox(texts.body.c_str(), 23, 480, 570, bodyBottom);
    const bool replied = l.bytes[1] != 0;
    if (replied) {
        g_gui->setFont(kPanelBoldFont);
        g_gui->drawTextAt("[Reply sent]", 30, 696);
    }
    // After a reply the answer buttons for kinds 1 and 9 give way to the note above, so the panel
    // offers no second answer.
    if (l.kind == 1 && !replied) {
        addButton(kAccept, 30, "Accept", kTextButtonStyle);
        addButton(kDecline, 160, "Decline", kTextButtonStyle);
    }
    if (l.kind == 9 && !replied) {
        addButton(kBackIt, 30, "Back it!", kTextButtonStyle);
        addButton(kSomeChance, 160, "Some chance", kTextButtonStyle);
        addButton(kNoChance, 290, "No chance", kTextButtonStyle);
    }
    if (l.kind == 14) addButton(kStableMenu, 30, "Stable Menu", kTextButtonStyle);
    if (l.kind == 16) addButton(kLegendMenu, 30, "Legend Menu", kTextButtonStyle);
    if (l.kind != 5 && l.kind != 9) addButton(kDelete, 470, "Delete", kDeleteButtonStyle);
}

// Rejects the header row 0 and rows beyond the letter count of the last g_trainerView load.
bool validRow(std::int32_t row) { return row >= 1 && row <= g_trainerView.letterCount; }

ScreenId tableClick(const FrameInput& in) {
    if (!validRow(in.row)) return kResultStay;
    if (in.column == kSubjectColumn) {
        // Setup reads this back on the rebuild, which is how the clicked letter becomes the open
        // one.
        g_screenState.selection[0] = in.row;
        return kResultRebuild;
    }
    if (in.column == kSenderColumn) {
        const std::int32_t trainer = g_trainerView.id;
        LetterView l{};
        if (!GameFacade::getTrainerLetter(l, trainer, in.row)) return kResultStay;
        // Following the sender counts as reading the letter, even when it names neither trainer
        // nor owner and the click leads nowhere.
        GameFacade::setLetterRead(trainer, 0, in.row);
        // Trainer before owner, as in senderCell, so the screen that opens belongs to the name
        // shown in the cell.
        if (l.ids[1] != 0) {
            g_handOver.id = l.ids[1];
            return kScreenTrainerData;
        }
        if (l.ids[0] != 0) {
            g_handOver.id = l.ids[0];
            return kScreenOwnerData;
        }
        return kResultStay;
    }
    if (in.column == kDeleteColumn) {
        GameFacade::removeMail(playerTrainer(), 0, in.row);
        return kResultRebuild;
    }
    return kResultStay;
}

// Applies a panel button to the open letter. The handler tests the button ids only by the ends of
// the range kAccept to kNoChance, so an answer added later needs an id inside it.
ScreenId answer(std::int32_t button) {
    const std::int32_t open = g_openMessage;
    const std::int32_t trainer = playerTrainer();
    switch (button) {
    case kAccept: {
        int kind = 0, moved = 0;
        // A non-null result is the text of a refusal, shown while the screen stays as it is. On
        // null, moved holds the number of horses for the success message.
        if (const char* refusal = GameFacade::acceptMailOffer(trainer, open, &kind, &moved)) {
            betcells::message(refusal, 3);
            return kResultStay;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%i horse(s) moved to your stables!", moved);
        betcells::message(text, 2);
        return kResultRebuild;
    }
    case kDecline: case kDelete: GameFacade::removeMail(trainer, 0, open); return kResultRebuild;
    // The reply value falls with the confidence expressed: 3 for Back it!, 2 for Some chance, 1
    // for No chance.
    case kBackIt: GameFacade::replyToMail(trainer, open, 3); return kResultRebuild;
    case kSomeChance: GameFacade::replyToMail(trainer, open, 2); return kResultRebuild;
    case kNoChance: GameFacade::replyToMail(trainer, open, 1); return kResultRebuild;
    default: return kResultStay;
    }
}

}  // namespace

void messagesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    g_openMessage = g_screenState.selection[0];
    drawScreenHeader(true, false, false, 0);
    addHelpButton();
    addBackButtons(topOffset());
    // Has to come before the table and the panel, which both read g_trainerView without loading
    // it.
    playerTrainer();
    const std::int32_t bottom = drawMessagesTable();
    if (g_openMessage != 0) drawLetterPanel(g_openMessage);
    if (g_trainerView.letterCount >= 2)
        g_gui->addButton(kDeleteAll, kDeleteButtonStyle, 674, bottom + 10, "Delete ALL", 0, 4, false, 0, 255, 0, 0, 0, 0,
                         false);
    // Within these functions only drawLetterPanel calls beginOffscreen, and not on every path, so
    // the end is conditional.
    g_renderTarget.endIfActive();
}

ScreenId messagesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The open letter goes with the history entry when another screen is pushed.
    g_screenState.selection[0] = g_openMessage;
    // Has to follow the store above, because a subject click replaces selection[0] with the
    // clicked row.
    if (in.table == kTable) return tableClick(in);
    if (in.button >= kAccept && in.button <= kNoChance && g_openMessage != 0) return answer(in.button);
    if (in.button == kStableMenu) return kScreenStableUpgrades;
    if (in.button == kLegendMenu) return kScreenLegends;
    if (in.button == kDeleteAll) {
        GameFacade::clearMail(playerTrainer(), 0);
        return kResultRebuild;
    }
    if (in.link >= 1 && in.link <= kMaxLinks) {
        const std::int32_t horse = g_messageLinks[static_cast<std::size_t>(in.link - 1)];
        if (horse == 0) return kResultStay;
        g_handOver.id = horse;
        return kScreenHorseData;
    }
    if (in.button == kCloseButton) return kResultRebuild;
    return kResultStay;
}
