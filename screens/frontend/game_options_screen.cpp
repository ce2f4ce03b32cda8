// The game options screen: the first page with the game's mode, options, players and programme,
// the legends page, and their handlers that build the new game.
#include "screens/frontend/game_options_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/list_box.h"
#include "app/gui/sprite.h"
#include "app/my_game.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "facade/save_slots.h"
#include "facade/views/horse_view.h"
#include "framework/input/KInput.h"
#include "screens/common/screen_header.h"
#include "screens/common/table_cells.h"
#include "screens/frontend/custom_schedules.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/legend_selection.h"
#include "screens/stable/map_positions.h"

// Sets up a new game over two pages, with g_legendsPage choosing which one the setup builds and
// the handler serves. The first page writes modes, players, silks and options into the general
// settings, and its Start builds the engine in a save slot. If that game has legends, the second
// page edits them in the running game, and its own Start enters them and plays up to the first
// day. Handlers answer kScreenGameOptions to have the page rebuilt, so typed names must be copied
// from their fields before that.
std::uint8_t g_legendsPage = 0;
// Number of the legend whose name field is open, 0 for none.
std::uint8_t g_renamingLegend = 0;
// Row of the schedules table: 1 is the default schedule, 2 and up are files.
std::int32_t g_chosenSchedule = 1;
std::uint8_t g_legendRepeats = 0;

namespace {

constexpr std::size_t kPunterByte = GeneralSettings::kPunterMode;
// Byte offsets into the settings block; this one and the next mark ranges that are zeroed when a
// new game starts.
constexpr std::size_t kPerPlayerBytes = 7114;
constexpr std::size_t kStableReturnScreens = 7132;
constexpr std::int32_t kBulletPicture = 5;
constexpr std::int32_t kCheckStyle = 1;
constexpr std::int32_t kOptionFont = 20, kOptionHoverFont = 24;
constexpr std::int32_t kTitleFont = 36, kSubtitleFont = 35;
constexpr std::int32_t kLabelFont = 35;
constexpr std::int32_t kNameFieldPicture = 1;
constexpr std::int32_t kNameFieldFont = 17;
constexpr std::int32_t kListPicture = 1;
constexpr std::int32_t kMessageSeconds = 3;
// Runs parallel to kWarmUpFallbacks: list item i stores entry i - 1, so item 2 stores 56 days.
constexpr std::int32_t kWarmUpDays[5] = {28, 56, 112, 168, kCatchUpOneSeason};
constexpr const char* kWarmUpFallbacks[5] = {"28 days", "56 days", "112 days", "168 days", "One whole season"};
constexpr const char* kFormBookItems[3] = {"Small (Aprox. 7 years)", "Large (Aprox. 15 years)", "Mega! (Aprox. 22 years)"};
constexpr std::int32_t kIconOff = 264, kIconOn = 265, kCodeIconBase = 381, kSexIconBase = 339;
constexpr std::int32_t kSilksPictureBase = 400, kCapPictureBase = 1400;
// Clicks in the legends table cycle within these limits: the start age from 2 to 12, the entry
// year offset from 1 to 10.
constexpr std::int32_t kMaxStartAge = 12, kMinStartAge = 2, kMaxYearOffset = 10;

// Layout 0 positions; the right-hand panel keeps its width and the left one takes the rest.
constexpr std::int32_t kPanelTop = 130;
constexpr std::int32_t kPlayersPanelTop = 170;
constexpr std::int32_t kMinSettingsWidth = 560;
constexpr std::int32_t kMaxPlayersWidth = 420;
constexpr std::int32_t kPlayerRowGap = 56;
constexpr std::int32_t kBulletSize = 24;
constexpr std::int32_t kSilksListStep = 48;
// A player row: the name field and its margins.
constexpr std::int32_t kMinPlayersWidth = 286;
// Left of the layout's 80, so that the longest label leaves the players their room.
constexpr std::int32_t kBulletX = 50;
constexpr std::int32_t kBulletGap = 27;
constexpr std::int32_t kSchedulesY = 615;
constexpr std::int32_t kStartFromRight = 104, kBackFromRight = 34;
constexpr std::int32_t kStartWidth = 94;
constexpr std::int32_t kStartYFirst = 100, kStartYLegends = 170;
constexpr std::int32_t kLegendsTableY = 210;

std::int32_t extraY() { return static_cast<std::int32_t>(g_screenExtraY); }
std::int32_t extraX() { return static_cast<std::int32_t>(g_screenExtraX); }

// The player count as the options page edits it, kept within the page's rows.
std::int32_t optionPlayerCount() {
    // Clamped on every read, so a stored 0 counts as one player and no loop here runs past the
    // page's rows.
    return std::clamp(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1, kMaxOptionPlayers);
}
std::int32_t gameModeNow() { return g_generalSettings.gameMode(); }

// Players count from 1. The pointer leads straight into the settings, so writing through it
// changes them at once.
char* nameSlot(std::int32_t player) {
    return reinterpret_cast<char*>(g_generalSettings.data() + flowsettings::kPlayerNames +
                                   static_cast<std::size_t>(player - 1) * flowsettings::kPlayerNameBytes);
}

// A name into its 21-byte slot: at most 20 characters, zero-padded.
void storeName(std::int32_t player, const char* text) {
    char* slot = nameSlot(player);
    // strncpy adds no terminator when the text fills all 20 characters; the zeroed last byte
    // supplies it. A null text leaves the name empty.
    std::memset(slot, 0, flowsettings::kPlayerNameBytes);
    if (text) std::strncpy(slot, text, kPlayerNameChars);
}

std::string storedName(std::int32_t player) {
    const char* slot = nameSlot(player);
    // The length is bounded, so a slot without a terminator still reads as at most 20 characters.
    return std::string(slot, strnlen(slot, kPlayerNameChars));
}

// Four 16-bit values per player: 1 is the silks design, 2 its cap, 3 the design that goes with the
// reserve cap, and 4 the reserve cap. Player 2's value 3 lies 8 + 4 = 12 bytes after the start of
// the block.
std::int16_t* silksRow(std::int32_t player) {
    return reinterpret_cast<std::int16_t*>(g_generalSettings.data() + flowsettings::kPlayerSilks +
                                           static_cast<std::size_t>(player - 1) * 8);
}
std::int32_t silksValue(std::int32_t player, std::int32_t k) {
    std::int16_t v = 0;
    // Copied bytewise, because the settings block promises no alignment for a 16-bit read.
    std::memcpy(&v, reinterpret_cast<const char*>(silksRow(player)) + 2 * (k - 1), sizeof v);
    return v;
}
void setSilksValue(std::int32_t player, std::int32_t k, std::int32_t value) {
    const auto v = static_cast<std::int16_t>(value);
    std::memcpy(reinterpret_cast<char*>(silksRow(player)) + 2 * (k - 1), &v, sizeof v);
}

// The names of players 1..count from their fields, where the field exists.
void copyNamesFromFields() {
    // Fields of players above the count are not read, and a player without a field keeps the
    // stored name.
    for (std::int32_t n = 1; n <= optionPlayerCount(); ++n)
        if (const char* text = g_gui->inputFieldText(n)) storeName(n, text);
}

void message(const char* text) { g_gui->showMessage(text, kMessageSeconds, 0, 0); }

constexpr const char* kHeadingText = "Set new game options";
constexpr const char* kSubtitleText = "Select and configure options and choose to import legends for this game.";

// The heading starts right of the help button, the subtitle beside it on the header strip.
void drawTitles() {
    drawScreenTitle("Game Options");
    g_titleShown = 1;
    g_gui->beginOffscreen();
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(kHeadingText, 49, 30);
    // The width has to be taken while the title font is still set, since the subtitle's font would
    // measure the heading differently.
    const std::int32_t x = 49 + g_gui->textWidth(kHeadingText) + 15;
    g_gui->setFont(kSubtitleFont);
    g_gui->drawTextAt(kSubtitleText, x, 40);
}

void addOptionBullet(std::int32_t id, std::int32_t y, const char* label) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, kBulletX, y, 4, false, label, kCheckStyle, 0, 0, kOptionFont,
                     kOptionHoverFont, 0, 0, 0);
}

// The table is anchored to the bottom; the panels above reach down to it.
std::int32_t schedulesY() { return kSchedulesY + extraY(); }

const char* bettingLabel() {
    const char* betting = "Betting Game - Single/Multiplayer betting only game. First to win a million wins the game.";
    // Home region 2 uses the built-in wording; the others take GUI text 17 when it exists.
    return g_generalSettings.getInt(GeneralSettings::kHomeRegion) == 2 ? betting : guiTextOr(17, betting);
}

// The settings panel is as wide as its longest bullet label; the players panel takes the rest.
std::int32_t settingsPanelWidth() {
    std::int32_t widest = 0;
    // The labels must be measured in the font their bullets use. That font stays set when the
    // function returns.
    g_gui->setFont(kOptionFont);
    for (const char* text : {bettingLabel(), "Day by day mode. Only possible to play one day per real time day! See help."})
        widest = std::max(widest, g_gui->textWidth(text));
    // The bullets start at 50 and the panel at 10, so a label needs its width plus 74. On a 1024
    // wide screen a 600 wide label gives 674, below the limit of 1024 - 30 - 286 = 708 that keeps
    // the players' minimum.
    return std::min(g_gameWidth - 30 - kMinPlayersWidth, std::max(kMinSettingsWidth, kBulletX - 10 + kBulletSize + widest + 10));
}
// The players panel takes what the settings leave, up to a width its rows can use.
std::int32_t playersPanelWidth() { return std::min(kMaxPlayersWidth, g_gameWidth - 30 - settingsPanelWidth()); }
std::int32_t playersPanelX() { return g_gameWidth - 10 - playersPanelWidth(); }
std::int32_t settingsWidthShown() { return playersPanelX() - 20; }
std::int32_t panelBottom() { return schedulesY() - 55; }
// The rows close up a little where the screen is low.
std::int32_t playerRowY(std::int32_t n) {
    // The height left for the rows is shared over the gaps between them, with 56 as the largest
    // gap. With no extra height the bottom is 560, which leaves 302 to share; the first row stays
    // at 208 whatever the gap.
    const std::int32_t gap = std::min(kPlayerRowGap, (panelBottom() - kPlayersPanelTop - 88) / (kMaxOptionPlayers - 1));
    return kPlayersPanelTop + 38 + (n - 1) * gap;
}

void setListBoxState(std::int32_t id, std::int32_t state) {
    // A list that was not built is passed over, so callers need not check which lists the mode
    // has.
    if (GuiListBox* box = g_gui->findListBox(id)) box->state = state;
}

void addSilksLists(std::int32_t n) {
    // At least one design keeps the lists from being empty and gives the clamp below a valid
    // range.
    const std::int32_t designs = std::max(1, g_generalSettings.getInt(GeneralSettings::kSilksCount));
    // The rows of the silks lists are a little lower in the smaller screen sizes.
    const std::int32_t rowLift = g_gui->screenClass() == 1 ? 14 : g_gui->screenClass() == 0 ? 12 : 0;
    const std::int32_t y = playerRowY(n) - 2;
    const std::int32_t x = playersPanelX() + 118;
    const std::int32_t ids[3] = {n + kSilksListBase, n + kCapListBase, n + kSecondCapListBase};
    const char* captions[3] = {guiTextOr(42, "Silks"), "Cap", "Res. Cap"};
    // Value 3 has no list of its own, since choosing a reserve cap fills it in; hence the step
    // from 2 to 4.
    const std::int32_t shown[3] = {silksValue(n, 1), silksValue(n, 2), silksValue(n, 4)};
    std::int32_t boxX = x;
    for (std::int32_t k = 0; k < 3; ++k) {
        g_gui->addListBox(kListPicture, ids[k], 0, 255, boxX, y, 2, captions[k], 0, 0, 0, 0, true);
        // The items are added without a list id, so they have to follow their own addListBox
        // before the next list is made.
        for (std::int32_t d = 1; d <= designs; ++d)
            g_gui->addListBoxItem(d, "", (k == 0 ? kSilksPictureBase : kCapPictureBase) + d);
        // A lift of 14 scales the rows to 0.65, 12 to 0.7, and 0 leaves them at full size.
        if (GuiListBox* box = g_gui->findListBox(ids[k])) box->rowScale = std::max(0.5f, 1.0f - rowLift / 40.0f);
        boxX += kSilksListStep;
        // Selected after the items exist, and clamped because a stored design may exceed the
        // number now available.
        g_gui->selectListBoxItem(ids[k], std::clamp(shown[k], 1, designs));
    }
}

// Legend n's cells in row n of table 1.
void legendRow(std::int32_t n) {
    HorseView view{};
    // Without a running game, or when the facade has no view for n, the row stays blank.
    if (!GameFacade::gameRunning() || !GameFacade::getLegendView(view, n)) return;
    g_gui->setTableCellText(n, 1, view.name ? view.name : "");
    // One number packs both parts: 12034 means pattern 34 in colours 12. A 0 means no silks are
    // drawn.
    if (view.legendPicture != 0) putSilksCell(n, 1, view.legendPicture % 1000, view.legendPicture / 1000);
    if (view.sex >= 1 && view.sex <= 5)
        g_gui->addTableCellIcon(kSexIconBase + view.sex, n, 1, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    const char* trainer = GameFacade::legendTrainerName(n);
    const char* jockey = GameFacade::legendJockeyName(n);
    g_gui->setTableCellText(n, 2, trainer ? trainer : "-");
    g_gui->setTableCellText(n, 3, jockey ? jockey : "-");
    g_gui->setTableCellNumber(n, 4, GameFacade::legendStartAge(n));
    const std::int32_t offset = GameFacade::legendEntryYear(n);
    // Offsets count from 1, so offset 1 shows kFirstLegendYear itself; a legend without an entry
    // year shows 0.
    g_gui->setTableCellNumber(n, 5, offset != 0 ? kFirstLegendYear + offset - 1 : 0);
    const std::int32_t code = view.canJump != 0 ? 1 : 0;
    auto onOff = [n](std::int32_t column, bool on) {
        g_gui->addTableCellIcon(on ? kIconOn : kIconOff, n, column, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    };
    g_gui->addTableCellIcon(kCodeIconBase + code, n, 6, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    onOff(7, GameFacade::legendSilksFlag(n) != 0);
    onOff(8, GameFacade::legendRetireFlag(n) != 0);
    onOff(9, GameFacade::legendCareerFlag(n) != 0);
    g_gui->setTableCellText(n, 10, code != 0 ? "Jumps " : "Flat ");
    if (GameFacade::legendScheduleFlag(n) != 0)
        g_gui->addTableCellIcon(kScheduleChosenIcon, n, 10, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    onOff(11, GameFacade::legendIncluded(n) != 0);
}

// The first visible row of table 1, kept over the rebuilds a cell click causes.
std::int32_t g_legendsScroll = 0;

constexpr const char* kNoFreeSlotText = "Every save slot holds a game. Choose the slot to start in on the save-slot screen.";

// The slot of the new game: the one chosen on the save-slot screen; reached another way, the
// first free one, so that no saved game is replaced unasked (0 when every slot is in use).
std::int32_t newGameSlot() {
    // The flag is cleared in buildNewGame, so the slot must be worked out before that call.
    if (g_newGameSlotChosen) return currentSaveSlot();
    return firstFreeSaveSlot(slotRowCount());
}

// Builds the game as chosen: the slot emptied, the game made with the chosen programme.
void buildNewGame(std::int32_t slot) {
    g_gui->drawWaitBox("Working...", nullptr);
    // The current slot is changed before the engine is made, so the settings already name the new
    // game's slot.
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, slot);
    g_newGameSlotChosen = 0;
    deleteSaveSlot(slot);
    std::string schedule;
    // The file name comes from the table's text, so the schedules table must still hold the rows
    // the player chose from. Row 1 leaves the string empty, which passes null for the default
    // programme.
    if (g_chosenSchedule >= 2) {
        const char* name = g_gui->tableCellText(kSchedulesTable, g_chosenSchedule, kScheduleNameColumn);
        // Only a name the folder filter lists goes to the programme loader.
        // The codes of the game as made: settings without a code make a flat game.
        const bool flat = GameFacade::hasFlatRacing();
        const bool jumps = GameFacade::hasJumpsRacing();
        if (name && scheduleFileCounts(name, false, flat, jumps)) schedule = name;
    }
    createEngine(false, false, schedule.empty() ? nullptr : schedule.c_str(), 0);
    std::memset(g_generalSettings.data() + kPerPlayerBytes, 0, kMaxOptionPlayers);
}

// The world brought to the game's first day, then the new day.
ScreenId startFirstDay() {
    // The catch-up comes first, so the map and the top entries below are taken from the world as
    // it stands on the first day.
    runCatchUpDays();
    placeMapLocations();
    // These calls are made for their effect, as their results are dropped; the table cells ask the
    // same functions with false.
    GameFacade::topJockeyId(0, true);
    GameFacade::topJockeyId(1, true);
    GameFacade::topTrainerId(0, true);
    GameFacade::topTrainerId(1, true);
    GameFacade::topHorseId(true);
    // Zeroes one four-byte entry more than there are players.
    std::memset(g_generalSettings.data() + kStableReturnScreens, 0, 4 * (kMaxOptionPlayers + 1));
    // The next visit to this screen begins on the first page again.
    g_legendsPage = 0;
    return kScreenNewDay;
}

// The mode and the punter byte are written together, because the bullets are redrawn from the
// punter byte first: betting is mode 1 with the byte set, trainer 2 and owner 3 with it cleared.
void chooseMode(std::int32_t bullet) {
    const std::int32_t mode = bullet == kBulletBettingGame ? 1 : bullet == kBulletOwnerGame ? 3 : 2;
    g_generalSettings.setGameMode(mode);
    g_generalSettings.setByte(kPunterByte, bullet == kBulletBettingGame ? 1 : 0);
}

ScreenId firstPageHandle() {
    const FrameInput& in = g_frameInput;
    // The fields are numbered like the players, so the finished field's number is also the slot to
    // store into.
    if (in.inputDone >= 1 && in.inputDone <= kMaxOptionPlayers)
        if (const char* text = g_gui->inputFieldText(in.inputDone)) storeName(in.inputDone, text);
    if (in.button == kOptionsBackButton || in.key == kKeyBack) {
        copyNamesFromFields();
        return kScreenLoadGame;
    }
    if (in.button == kOptionsStartButton) {
        copyNamesFromFields();
        const std::int32_t slot = newGameSlot();
        // Tested before anything is built, since buildNewGame empties the slot it is given.
        if (slot == 0) {
            message(kNoFreeSlotText);
            return kResultStay;
        }
        buildNewGame(slot);
        // If no engine came up, the first page stays open and the legends page is not entered.
        if (!GameFacade::gameRunning()) return kResultStay;
        // Without legends there is nothing to choose on the second page, so play starts at once.
        if (GameFacade::legendCount() == 0) return startFirstDay();
        g_legendsPage = 1;
        g_legendsScroll = 0;
        const bool flat = g_generalSettings.getByte(flowsettings::kFlatOn) != 0;
        const bool jumps = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0;
        const std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
        // The legends that fit the game's racing are included in advance; the player then changes
        // the choice on the second page.
        if (!flat) includeLegendsJumps(region);
        else if (!jumps) includeLegendsFlat(region);
        else includeLegendsAll(region);
        return kScreenGameOptions;
    }
    // Row 0 is the header and cannot be chosen. The rebuild moves the mark to the new row.
    if (in.table == kSchedulesTable && in.column == kScheduleNameColumn && in.row >= 1) {
        copyNamesFromFields();
        g_chosenSchedule = in.row;
        return kScreenGameOptions;
    }
    if (in.listBox == kFormBookList && in.listItem >= 1 && in.listItem <= 3) {
        g_appSettings.formBookSize = static_cast<std::uint8_t>(in.listItem);
        return kResultStay;
    }
    if (in.listBox == kWarmUpList) {
        const bool item = in.listItem >= 1 && in.listItem <= 5;
        // An item outside the five choices, such as the "Choose..." entry, stores 0 days.
        g_generalSettings.setInt(GeneralSettings::kWarmUpDays, item ? kWarmUpDays[in.listItem - 1] : 0);
        return kResultStay;
    }
    if (in.listBox > kSilksListBase && in.listBox <= kSilksListBase + kMaxOptionPlayers && in.listItem >= 1) {
        const std::int32_t n = in.listBox - kSilksListBase;
        // Choosing a silks design sets the matching cap too; the cap list afterwards changes value
        // 2 alone.
        setSilksValue(n, 1, in.listItem);
        setSilksValue(n, 2, in.listItem);
        // Adding 10 to a silks list's id has to give the same player's cap list, so this depends
        // on the distance between kSilksListBase and kCapListBase.
        g_gui->selectListBoxItem(in.listBox + 10, in.listItem);
        refreshPlayerRows();
        return kResultStay;
    }
    if (in.listBox > kCapListBase && in.listBox <= kCapListBase + kMaxOptionPlayers && in.listItem >= 1) {
        setSilksValue(in.listBox - kCapListBase, 2, in.listItem);
        refreshPlayerRows();
        return kResultStay;
    }
    if (in.listBox > kSecondCapListBase && in.listBox <= kSecondCapListBase + kMaxOptionPlayers && in.listItem >= 1) {
        const std::int32_t n = in.listBox - kSecondCapListBase;
        // The reserve cap is worn with the player's main design, which is copied beside it: with
        // design 7 and reserve cap 3, values 3 and 4 become 7 and 3.
        setSilksValue(n, 3, silksValue(n, 1));
        setSilksValue(n, 4, in.listItem);
        refreshPlayerRows();
        return kResultStay;
    }
    // A click on a bullet that was on switches it off; for the groups below it is a choice all the same.
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    // Bullets 1 to kMaxOptionPlayers stand for the player count itself, so a click on bullet 3
    // means three players.
    if (bullet >= 1 && bullet <= kMaxOptionPlayers) {
        // Done before the count changes: after a drop from four players to two, the names typed
        // for players 3 and 4 would no longer be copied.
        copyNamesFromFields();
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, bullet);
        return kScreenGameOptions;
    }
    if (bullet == kBulletBettingGame || bullet == kBulletOwnerGame || bullet == kBulletTrainerGame) {
        copyNamesFromFields();
        chooseMode(bullet);
        return kScreenGameOptions;
    }
    // Reached in frames that no branch above has answered. The bullets are the source here and the
    // settings follow them, so a toggle needs no rebuild.
    g_generalSettings.setByte(kPunterByte, g_gui->isBulletSelected(kBulletBettingGame) ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kGameOptionCheck15, g_gui->isBulletSelected(kBulletFormReplay) ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kDayByDayMode, g_gui->isBulletSelected(kBulletDayByDay) ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kSmallFields, g_gui->isBulletSelected(kBulletSmallFields) ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kTrainingOption, g_gui->isBulletSelected(kBulletTrainingOption) ? 1 : 0);
    // With no game chosen the trainer game is, and the settings say so too.
    if (!g_gui->isBulletSelected(kBulletBettingGame) && !g_gui->isBulletSelected(kBulletTrainerGame) &&
        !g_gui->isBulletSelected(kBulletOwnerGame)) {
        // Modes behave as a group in which one is on; switching the last one off lands here.
        g_gui->setBulletSelected(kBulletTrainerGame, true);
        chooseMode(kBulletTrainerGame);
    }
    return kResultStay;
}

ScreenId legendsPageHandle() {
    const FrameInput& in = g_frameInput;
    g_legendRepeats = g_gui->isBulletSelected(kBulletLegendRepeats) ? 1 : 0;
    // Read before the branches, because several of them rebuild the table and the setup puts this
    // row back.
    if (g_gui->hasTable(kLegendsTable)) g_legendsScroll = g_gui->tableScrollRow(kLegendsTable);
    if (in.button == kOptionsStartButton) {
        g_gui->drawBackdrop(nullptr);
        // The included legends enter the world before the warm-up days are played.
        GameFacade::enterLegends();
        return startFirstDay();
    }
    // The legends page has no way back but its button: the new game is half made.
    if (in.button == kOptionsBackButton) {
        g_legendsPage = 0;
        return kScreenHorseOptions;
    }
    if (in.inputDone == kLegendNameField && g_renamingLegend != 0) {
        const char* text = g_gui->inputFieldText(kLegendNameField);
        const std::size_t length = text ? std::strlen(text) : 0;
        // Names of 2 to kLegendNameChars characters pass. A missing text counts as length 0 and is
        // refused with the same message.
        if (length < 2 || length > static_cast<std::size_t>(kLegendNameChars)) {
            message("Incorrect length!");
            return kResultStay;
        }
        char name[kLegendNameChars + 1];
        std::snprintf(name, sizeof name, "%s", text);
        // The facade answers null for success.
        const bool renamed = GameFacade::renameLegend(g_renamingLegend, name) == nullptr;
        message(renamed ? "Done!" : "Failed!");
        // The cell is written directly, so a rename needs no rebuild and the page keeps its scroll
        // position.
        if (renamed) g_gui->setTableCellText(g_renamingLegend, 1, name, kLegendsTable);
        return kResultStay;
    }
    if (in.button == kButtonAllFlat || in.button == kButtonAllJumps) {
        if (in.button == kButtonAllFlat) includeLegendsFlat(0);
        else includeLegendsJumps(0);
        return kScreenGameOptions;
    }
    if (in.button == kButtonNoLegends) {
        deselectAllLegends();
        return kScreenGameOptions;
    }
    // Clicks in other tables, on the header row or below the last legend do nothing.
    if (in.table != kLegendsTable || in.row < 1 || in.row > GameFacade::legendCount()) return kResultStay;
    const std::int32_t n = in.row;
    switch (in.column) {
    case 1: {
        // Remembered in a byte, hence the limit of 255; the handler checks it when the name field
        // is finished.
        g_renamingLegend = static_cast<std::uint8_t>(std::min(n, 255));
        HorseView view{};
        // The view starts zeroed, so if nothing is filled in, the name stays null and the field
        // opens empty.
        GameFacade::getLegendView(view, n);
        g_gui->addInputField(kNameFieldPicture, kLegendNameField, 0, 20, g_gameHeight - 80, 1, "Name: ", kLegendNameChars,
                             true, true, true, -1, 0, kNameFieldFont, false);
        g_gui->setInputFieldText(kLegendNameField, view.name ? view.name : "");
        return kResultStay;
    }
    case 4: {
        const std::int32_t age = GameFacade::legendStartAge(n) + 1;
        // Wraps round: 11 goes to 12, and 12 goes to 2.
        GameFacade::setLegendStartAge(n, age > kMaxStartAge ? kMinStartAge : age);
        return kScreenGameOptions;
    }
    case 5: {
        // A click on the year of a legend left out also includes it. Inclusion sets a first year
        // of its own, so the offset is put back to 0 and the step below lands on 1 rather than 2.
        if (GameFacade::legendIncluded(n) == 0) {
            GameFacade::setLegendIncluded(n, 1);
            GameFacade::setLegendEntryYear(n, 0);
        }
        const std::int32_t offset = GameFacade::legendEntryYear(n) + 1;
        // Offset 10 steps to 11 and wraps to 1, so clicking does not return to 0, the value
        // without a year.
        GameFacade::setLegendEntryYear(n, offset > kMaxYearOffset ? 1 : offset);
        return kScreenGameOptions;
    }
    case 7: GameFacade::setLegendSilksFlag(n, GameFacade::legendSilksFlag(n) == 0 ? 1 : 0); return kScreenGameOptions;
    case 8: GameFacade::setLegendRetireFlag(n, GameFacade::legendRetireFlag(n) == 0 ? 1 : 0); return kScreenGameOptions;
    case 9: GameFacade::setLegendCareerFlag(n, GameFacade::legendCareerFlag(n) == 0 ? 1 : 0); return kScreenGameOptions;
    case 11: toggleLegendIncluded(n, GameFacade::legendIncluded(n) == 0); return kScreenGameOptions;
    default: return kResultStay;
    }
}

void legendsPageSetup() {
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, 10, 110, g_gameWidth - 20, g_gameHeight - 120, "Include legendary horses", 255, false);
    gameOptionsShowLegends();
    const std::int32_t y = g_gameHeight - 50;
    g_gui->addTextButton(kButtonAllFlat, 20, y, 160, "Select All Flat");
    g_gui->addTextButton(kButtonAllJumps, 190, y, 160, "Select All Jumps");
    g_gui->addTextButton(kButtonNoLegends, 360, y, 160, "De-select All");
    g_gui->addBullet(kBulletPicture, kBulletLegendRepeats, 0, 255, 550, y + 6, 4, false, "Legend repeats", kCheckStyle, 0,
                     0, kOptionFont, kOptionHoverFont, 0, 0, 0);
    // The rebuilt bullet must get the kept value back, because the handler copies the bullet into
    // g_legendRepeats on its next frame.
    g_gui->setBulletSelected(kBulletLegendRepeats, g_legendRepeats != 0);
}

}  // namespace

void drawGameOptionsPage() {
    const std::int32_t leftWidth = settingsWidthShown();
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, 10, kPanelTop, leftWidth, panelBottom() - kPanelTop, "Game mode and settings", 255, false);
    g_gui->drawFramedPanel(2, playersPanelX(), kPlayersPanelTop, playersPanelWidth(), panelBottom() - kPlayersPanelTop,
                           "Player settings", 255, false);
    g_gui->setFont(kLabelFont);
    const std::int32_t top = kPanelTop + 12;
    g_gui->drawTextAt(guiTextOr(44, "Type of game:"), 30, top);
    char flag[48];
    // Clamped to 1..4, so the name is one of n1.png to n4.png whatever region the settings hold.
    std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1, 4));
    g_gui->drawImage(flag, 255, 10 + leftWidth - 50, top, 0, 255, 255, 255, nullptr, false);
    const std::int32_t modeY = top + 24;
    addOptionBullet(kBulletTrainerGame, modeY, guiTextOr(18, "Trainer Game - Run a racing stable of your own."));
    addOptionBullet(kBulletOwnerGame, modeY + kBulletGap, guiTextOr(19, "Owner Game - Own horses and place them with trainers."));
    addOptionBullet(kBulletBettingGame, modeY + 2 * kBulletGap, bettingLabel());
    const std::int32_t optionsTop = modeY + 3 * kBulletGap + 8;
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    // The players' label heads their panel.
    g_gui->drawTextAt(guiTextOr(45, "Players, their names and colours."), playersPanelX() + 12, kPlayersPanelTop + 10);
    const std::int32_t optionY = optionsTop + 24;
    addOptionBullet(kBulletTrainingOption, optionY, guiTextOr(21, "Training facilities start basic and must be built up."));
    addOptionBullet(kBulletDayByDay, optionY + kBulletGap,
                    "Day by day mode. Only possible to play one day per real time day! See help.");
    addOptionBullet(kBulletFormReplay, optionY + 2 * kBulletGap, guiTextOr(37, "Show the replay column in the form book."));
    addOptionBullet(kBulletSmallFields, optionY + 3 * kBulletGap, "Small fields (does not apply to feature races).");

    const std::int32_t listsY = optionY + 4 * kBulletGap + 8;
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(guiTextOr(46, "Warm-up days (form building):"), 30, listsY);
    g_gui->drawTextAt("Form cards retained", 330, listsY);
    g_gui->addListBox(kListPicture, kWarmUpList, 0, 255, 30, listsY + 26, 0, guiTextOr(38, "Warm-up"), 0, 0, 40, 0, false);
    const std::int32_t warmUp = g_generalSettings.getInt(GeneralSettings::kWarmUpDays);
    std::int32_t warmUpItem = 0;
    for (std::int32_t i = 1; i <= 5; ++i) {
        // Items 1 to 5 take GUI texts 12 to 16, with the built-in wording behind them.
        g_gui->addListBoxItem(i, guiTextOr(11 + i, kWarmUpFallbacks[i - 1]), 0);
        // Stored 112 days select item 3; a value that matches no choice leaves item 0.
        if (kWarmUpDays[i - 1] == warmUp) warmUpItem = i;
    }
    g_gui->addListBoxPlaceholder(6, guiTextOr(39, "Choose..."));
    g_gui->selectListBoxItem(kWarmUpList, warmUpItem);
    g_gui->addListBox(kListPicture, kFormBookList, 0, 255, 330, listsY + 26, 0, "Form book", 0, 0, 40, 0, false);
    for (std::int32_t i = 1; i <= 3; ++i) g_gui->addListBoxItem(i, kFormBookItems[i - 1], 0);
    g_gui->selectListBoxItem(kFormBookList, std::clamp<std::int32_t>(g_appSettings.formBookSize, 1, 3));

    // Rows are built for the full number of players, not just the chosen count; refreshPlayerRows
    // then enables those in use.
    for (std::int32_t n = 1; n <= kMaxOptionPlayers; ++n) {
        // The text's "%i" takes the number; the text is data, so it is never used as a format.
        std::string label = guiTextOr(40, "Player %i");
        if (const std::size_t at = label.find("%i"); at != std::string::npos) label.replace(at, 2, std::to_string(n));
        g_gui->addBullet(kBulletPicture, n, 0, 255, playersPanelX() + 12, playerRowY(n), 4, false, label.c_str(), kCheckStyle, 0, 0,
                         kOptionFont, kOptionHoverFont, 0, 0, 0);
        g_gui->addInputField(kNameFieldPicture, n, 0, playersPanelX() + 12, playerRowY(n) + 24, 0, guiTextOr(41, "Name: "),
                             kPlayerNameChars, true, true, true, -1, 0, kNameFieldFont, false);
        // The silks lists belong to the trainer game, mode 2.
        if (gameModeNow() == 2) addSilksLists(n);
    }
    // The refreshes address controls by id, so they come after all of them have been added.
    refreshPlayerRows();
    refreshGameOptionsBullets();
}

void refreshGameOptionsBullets() {
    const bool punter = g_generalSettings.getByte(kPunterByte) != 0;
    g_gui->setBulletSelected(kBulletBettingGame, punter);
    // The punter byte outranks the mode: while it is set, the trainer and owner bullets go off
    // whatever the mode says.
    if (punter) {
        g_gui->setBulletSelected(kBulletTrainerGame, false);
        g_gui->setBulletSelected(kBulletOwnerGame, false);
    } else if (gameModeNow() == 2 || gameModeNow() == 3) {
        g_gui->setBulletSelected(kBulletTrainerGame, gameModeNow() == 2);
        g_gui->setBulletSelected(kBulletOwnerGame, gameModeNow() == 3);
    } else if (gameModeNow() == 4) {
        g_gui->setBulletSelected(kBulletTrainerGame, false);
        g_gui->setBulletSelected(kBulletOwnerGame, false);
    }
    g_gui->setBulletSelected(kBulletTrainingOption, g_generalSettings.getByte(flowsettings::kTrainingOption) != 0);
    g_gui->setBulletSelected(kBulletFormReplay, g_generalSettings.getByte(flowsettings::kGameOptionCheck15) != 0);
    g_gui->setBulletSelected(kBulletDayByDay, g_generalSettings.getByte(flowsettings::kDayByDayMode) != 0);
    g_gui->setBulletSelected(kBulletSmallFields, g_generalSettings.getByte(flowsettings::kSmallFields) != 0);
    // Puts the stored names into the newly built fields; without this a rebuild would show them
    // blank.
    for (std::int32_t n = 1; n <= optionPlayerCount(); ++n) g_gui->setInputFieldText(n, storedName(n).c_str());
}

// Brings the rows into line with the settings: fields 1..count are enabled, and of the number
// bullets just the one equal to the count ends up on. With three players, bullets 1 to 3 are
// switched off and then 3 on.
void refreshPlayerRows() {
    const std::int32_t count = optionPlayerCount();
    for (std::int32_t n = 1; n <= count; ++n) {
        g_gui->setBulletSelected(n, false);
        g_gui->enableInputField(n, true);
        if (gameModeNow() == 2) {
            // A design of 0 or less means the player has no silks yet, and all four values start
            // at 1.
            if (silksValue(n, 1) <= 0)
                for (std::int32_t k = 1; k <= 4; ++k) setSilksValue(n, k, 1);
            for (std::int32_t base : {kSilksListBase, kCapListBase, kSecondCapListBase}) {
                setListBoxState(n + base, 0);
            }
        }
    }
    g_gui->setBulletSelected(count, true);
    drawPlayerSilksIcons();
}

void drawPlayerSilksIcons() {
    if (gameModeNow() != 2) return;
    g_gui->beginOffscreen();
    for (std::int32_t n = 1; n <= optionPlayerCount(); ++n) {
        // An unset design is drawn as the first one, picture 401.
        const char* file = g_gui->pngFileName("gfx//tables//bmp//", kSilksPictureBase + std::max(1, silksValue(n, 1)), true);
        g_gui->drawImageScaled(file, 0, 255, playersPanelX() + 94, playerRowY(n) + 2, 0.5f, 0, 255, 255, 255);
    }
    g_renderTarget.endIfActive();
}

void gameOptionsShowLegends() {
    const std::int32_t count = GameFacade::legendCount();
    // With the initial table of heights the entry is 17, giving rows of 25.
    const std::int32_t rowHeight = g_tableRowHeights[6] + 8;
    g_gui->addTable(kLegendsTable, 1, 0, 20, kLegendsTableY, g_gameWidth - 40, g_gameHeight - kLegendsTableY - 100,
                    std::max(count, 0), 11, rowHeight, 0, false, 0, 0, 255, 0, 0, false, 0);
    char caption[32];
    std::snprintf(caption, sizeof caption, "Legends (%i)", count);
    g_gui->setTableCaption(caption, 0, false);
    // The wider layouts give the names the room.
    const std::int32_t wider = std::max(0, extraX()) / 3;
    // The last option and the programme columns are wider than their headers need to be read;
    // the names are clear of the silks and sex icons at the end of their cell.
    const std::int32_t widths[11] = {215 + wider, 120 + wider, 120 + wider, 50, 40, 35, 50, 60, 70, 90, 80};
    for (std::int32_t c = 1; c <= 11; ++c) {
        // These are the columns legendsPageHandle has a case for; a new case there needs its
        // column added here.
        const bool clickable = c == 1 || c == 4 || c == 5 || c == 7 || c == 8 || c == 9 || c == 11;
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, clickable, false, 0, 0, true, true, 0, 0, 0);
    }
    static const char* const kHeaders[11] = {"Horse",  "Pref. trainer", "Pref. jockey", "S-Age",      "Start", "",
                                             "Silks", "R-Retire",      "R-Career",     "Rec. Sched.", "Inc."};
    for (std::int32_t c = 1; c <= 11; ++c) g_gui->setTableCellText(0, c, kHeaders[c - 1]);
    for (std::int32_t n = 1; n <= count; ++n) legendRow(n);
    g_gui->drawTable(kLegendsTable);
}

void deselectAllLegends() {
    for (std::int32_t n = 1; n <= GameFacade::legendCount(); ++n) GameFacade::setLegendIncluded(n, 0);
}

void toggleLegendIncluded(std::int32_t legend, bool on) {
    // The facade gives an included legend the first start year and takes it back otherwise.
    GameFacade::setLegendIncluded(legend, on ? 1 : 0);
}

// Plays the catch-up day by day until catchUpDay reports the end, and shows a picture after each
// step so that the screen keeps changing. A target of 0 or no running game ends it before the
// loop.
void buildFormDays(std::int32_t target, std::int64_t cash) {
    Sprite wallpaper, building;
    wallpaper.load("gfx//bd//wp2.jpg", 255);
    building.load("gfx/misc/building.png", 255);
    if (target == 0 || !GameFacade::gameRunning()) return;
    bool over = false;
    bool first = true;
    while (!over) {
        // Set again before every step, so no day starts from the money the one before it left.
        GameFacade::setPlayersMoney(cash, 0);
        // The backdrop is drawn anew for each flip, and an image that failed to load is skipped
        // without stopping the days.
        if (wallpaper.isLoaded()) wallpaper.stretchTo(0, 0, g_gameWidth, g_gameHeight);
        if (building.isLoaded()) building.blit((g_gameWidth - building.width()) / 2, (g_gameHeight - building.height()) / 2);
        // The first step starts the catch-up to the target; each later one plays a day of it.
        over = first ? catchUpDay(target, cash) : catchUpDay(0, 0);
        first = false;
        flipNow();
        clearFrameShown();
    }
}

void gameOptionsScreenSetup() {
    if (!g_gui) return;
    drawScreenHeader(false, false, false, 0);
    drawTitles();
    // The rebuild removes the name field, so no rename is open any more.
    g_renamingLegend = 0;
    addHelpButton();
    g_gui->addTextButton(kOptionsStartButton, g_gameWidth - kStartFromRight, g_legendsPage ? kStartYLegends : kStartYFirst,
                         kStartWidth, "Start");
    if (g_legendsPage) {
        legendsPageSetup();
        // The scroll row can be set once legendsPageSetup has built the table.
        g_gui->setTableScrollRow(kLegendsTable, g_legendsScroll);
        g_renderTarget.endIfActive();
        return;
    }
    g_gui->addImageButton(kOptionsBackButton, g_gameWidth - kBackFromRight, 2, 4, false, 100);
    // The page sets up a game of mode 1, 2 or 3; any other mode the settings hold becomes the
    // trainer game (or the betting game), as the bullets then show.
    if (gameModeNow() < 1 || gameModeNow() > 3) chooseMode(g_generalSettings.getByte(kPunterByte) ? kBulletBettingGame : kBulletTrainerGame);
    drawGameOptionsPage();
    g_gui->beginOffscreen();
    drawCustomSchedulesTable(10, schedulesY(), 0, false);
    // The chosen row carries the mark; a row that is gone leaves the default chosen.
    if (g_chosenSchedule < 1 || g_chosenSchedule > g_gui->tableRowCount(kSchedulesTable)) g_chosenSchedule = 1;
    if (g_chosenSchedule != 1) {
        // The table arrives with the mark on row 1. Image 0 takes it off there, the chosen row
        // gets it, and the table is drawn again to show the change.
        g_gui->addTableCellIconFlag(kSchedulesTable, 0, 1, kScheduleUseColumn, 0, 0, nullptr, true);
        g_gui->addTableCellIconFlag(kSchedulesTable, kScheduleChosenIcon, g_chosenSchedule, kScheduleUseColumn, 0, 0, nullptr,
                                    true);
        g_gui->drawTable(kSchedulesTable);
    }
    g_renderTarget.endIfActive();
}

ScreenId gameOptionsScreenHandle() {
    if (!g_gui) return kResultStay;
    // Start on the first page sets g_legendsPage, so the next frame's input goes to the legends
    // handler.
    return g_legendsPage ? legendsPageHandle() : firstPageHandle();
}
