// Game creation, the catch-up days, day skips, the rest of a day, saving and closing: the shell
// drives the GameFacade through whole days and shows the progress while it does.
#include "app/game_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/immediate_draw.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "app/my_game.h"
#include "app/news/news_ticker.h"
#include "app/screen_services.h"
#include "app/steam/steam_record.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/race_views.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "facade/save_slots.h"
#include "facade/views/people_views.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"

// Takes a world from creation to closing in whole days. createEngine builds it from the general
// settings and runCatchUpDays plays the warm-up; after that a day passes through beginDay,
// playRestOfDay and endDay, with the one buffer behind dayView() as its view. g_catchUp and
// g_daySkip hold the progress of a long run between calls, so catchUpStep can advance a single day
// per call while skipDays loops until its skip ends. saveCurrentGame writes the world first, and
// the slot's label, notes and settings only after that succeeded. forgetPreviousGame clears the
// shared state when a world is replaced or closed.
CatchUpState g_catchUp;
DaySkipState g_daySkip;
std::uint8_t g_saveOnQuit = 0;
std::uint8_t g_saveOnlyRequest = 0;
std::uint8_t g_gameShown = 0;
std::uint8_t g_newGameSlotChosen = 0;

namespace {

using namespace flowsettings;

constexpr std::int32_t kMaxPlayerNameChars = 20;
constexpr std::int32_t kPlayerValue = 30;
constexpr std::int32_t kMoneyBaseUnit = 100;
constexpr std::int32_t kDifficultyHarder = 3;
constexpr std::uint32_t kBusyPictureMilliseconds = 500;
constexpr std::int32_t kBusyPictureInset = 70;
// Bounds the days a new betting game passes for their abandoned racing.
constexpr int kMostDaysWithoutRacing = 7;
constexpr std::int32_t kKeyFiveSeasons = 5;
constexpr std::int32_t kKeyTenSeasons = 23;
constexpr std::int32_t kRealCalendarFirstYear = 2014;
constexpr std::int32_t kRealCalendarLastYear = 2500;
constexpr std::int32_t kDateMessageSeconds = 8;
constexpr std::int32_t kQuitSaveFailedSeconds = 8;
constexpr std::int32_t kToolsPlayers = 6;
constexpr std::int32_t kSkipBarWidth = 400;
constexpr std::int32_t kSkipBarStyle = 1;
// A day has at most a few meetings of eight races; more steps than this mean the day cannot close.
constexpr int kMaxDaySteps = 400;
constexpr int kGuiTextSaving = 71;

const char* kSavingFallback = "Saving game...";
constexpr const char* kSavedText = "Game saved.";
constexpr std::int32_t kSavedSeconds = 2;
const char* kLabelFallback = "%i/%i/%i  Season %i, day %i  %s  (%i players)  ";

std::int32_t settingsPlayerCount() {
    return std::clamp(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1, kMaxPlayers);
}

}  // namespace

// Players count from 1 and each owns kPlayerNameBytes in the settings block. The copy stops at a
// zero byte or after 20 characters, so a name without a terminator does not run on; an empty name
// for player 2 becomes "Player 2".
std::string playerNameSetting(int player) {
    const auto* at = g_generalSettings.data() + kPlayerNames + static_cast<std::size_t>(player - 1) * kPlayerNameBytes;
    std::string name;
    for (std::int32_t i = 0; i < kMaxPlayerNameChars && at[i] != 0; ++i) name += static_cast<char>(at[i]);
    if (name.empty()) name = "Player " + std::to_string(player);
    return name;
}

namespace {

// Each player has four 16-bit values in 8 bytes, low byte first. For player 2 and k = 3 the offset
// is kPlayerSilks + 8 + 6, and the bytes 1, 2 there read as 1 + 2 * 256 = 513.
std::int16_t silkValue(int player, int k) {
    const std::size_t at = kPlayerSilks + static_cast<std::size_t>(player - 1) * 8 + static_cast<std::size_t>(k) * 2;
    const std::uint8_t* b = g_generalSettings.data() + at;
    return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

void processWindowEvents() {
    if (g_gui && g_gui->window()) g_gui->window()->processEvents();
}

void reloadAuctionLots() {
    static AuctionLotsView lots{};
    if (GameFacade::gameRunning()) GameFacade::getAuctionLots(&lots);
}

// Shows what was drawn this step at once, then lets the next step show again.
void showStep() {
    flipNow();
    clearFrameShown();
    screenServices().dayShown();
}

// The label's text: the format's %i and %s take the values in order; any other conversion is
// copied as it stands, so a text of the table can never read past the values given.
struct LabelValue {
    bool isText;
    std::int32_t number;
    std::string text;
};

std::string formatValues(const char* format, const std::vector<LabelValue>& values) {
    std::vector<std::string> texts;
    for (const LabelValue& v : values) texts.push_back(v.isText ? v.text : std::to_string(v.number));
    return fillTemplate(format, texts);
}

int labelTextNumber() {
    if (punterMode()) return 52;
    if (gameMode() == 2) return 54;
    if (gameMode() == 4) return 55;
    return 53;
}

std::string savesFile(const char* prefix, int slot, const char* suffix) {
    return dataFolder() + "saves/" + prefix + std::to_string(slot) + suffix;
}

void writeNotesFile(int slot) {
    // Without a GUI or a writable file the notes are skipped silently, and the save itself still
    // counts as done.
    if (!g_gui) return;
    const std::string path = savesFile("ext", slot, ".sav");
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        g_gui->writeNotes(f);
        std::fclose(f);
    }
}

void localDate(int& dayOfMonth, int& month, int& year) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    dayOfMonth = local.tm_mday;
    month = local.tm_mon + 1;
    year = local.tm_year + 1900;
}

// Day numbers of the real calendar and of the game, as the real-calendar mode compares them.
int dayOfYear(int dayOfMonth, int month, int year) {
    std::tm t{};
    t.tm_mday = dayOfMonth;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    // Noon leaves room for the hour mktime may shift for summer time, so the date cannot slip to
    // its neighbour. mktime then fills tm_yday, which counts from 0: 1 February gives 31, answered
    // as 32.
    t.tm_hour = 12;
    std::mktime(&t);
    return t.tm_yday + 1;
}

// Clears only the kind; done and count keep their values, and skipDays still draws its last bar
// from them.
void stopDaySkip() {
    g_daySkip.kind = kDaySkipNone;
}

// What the shell kept of the game that ends: its day, its skip, the screens it went through
// with their selections and notes. None of it may reach into the next game's world.
void forgetPreviousGame() {
    static_assert(std::is_trivially_copyable_v<RaceDayData>);
    // dayView() lives as long as the program, so it has to be zeroed by hand; the assertion above
    // guards the raw memset against a member type that cannot take it.
    std::memset(&dayView(), 0, sizeof(RaceDayData));
    g_daySkip = DaySkipState{};
    g_catchUp = CatchUpState{};
    g_saveOnlyRequest = 0;
    g_screenState = ScreenState{};
    g_handOver = HandOver{};
    if (g_gui) {
        g_gui->history().clear(false);
        g_gui->setTooltip(nullptr);
        g_gui->clearNotes();
    }
}

}  // namespace

void writeSlotSettings(int slot) {
    const std::string path = savesFile("o", slot, ".idx");
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        // Both values go into the block before it is written, so the file carries them, and they
        // stay in the live settings too. If the file cannot be opened, neither is changed.
        g_generalSettings.setByte(GeneralSettings::kWriteFlag, 0);
        g_generalSettings.setInt(kLegendsValue, GameFacade::legendsDatabaseValue());
        std::fwrite(g_generalSettings.data(), 1, kGeneralSettingsSize, f);
        std::fclose(f);
    }
}

RaceDayData& dayView() {
    static RaceDayData view{};
    return view;
}

const char* guiTextOr(int number, const char* fallback) {
    const char* text = g_guiLocText.item(number);
    // A missing item may show up as null, as empty text or as kMissingLocText; all three lead to
    // the fallback.
    if (text == nullptr || *text == 0 || std::strcmp(text, kMissingLocText) == 0) return fallback;
    return text;
}

std::int32_t currentSaveSlot() {
    const std::int32_t slot = g_generalSettings.getInt(GeneralSettings::kCurrentSlot);
    return slot >= kFirstSaveSlot && slot <= kLastSaveSlot ? slot : kFirstSaveSlot;
}

bool saveSlotInUse(std::int32_t slot) {
    SaveSlotLabel label;
    // A readable label alone is enough, so firstFreeSaveSlot does not offer a slot whose save is
    // gone but whose label remains.
    return saveSlotExists(slot) || readSlotLabel(slot, label);
}

std::int32_t firstFreeSaveSlot(std::int32_t rows) {
    // With rows = 8 the search stops at slot 8 or at kLastSaveSlot, whichever is lower; 0 says
    // that the slots looked at are all taken.
    for (std::int32_t slot = kFirstSaveSlot; slot <= std::min(rows, kLastSaveSlot); ++slot)
        if (!saveSlotInUse(slot)) return slot;
    return 0;
}

std::int32_t slotRowCount() {
    switch (g_gui ? g_gui->screenClass() : 0) {
    case 1: return 8;
    case 2: return 15;
    default: return 10;
    }
}

namespace {

// The trainers' colours are drawn from the silks designs a player chooses among, so that a
// player's chosen design is the one the race shows. A block that never read its settings holds
// no count: then every design, or all trainers would wear one.
std::int32_t silksDesignCount() {
    const std::int32_t designs = g_generalSettings.getInt(GeneralSettings::kSilksCount);
    return designs >= 1 ? designs : kSilksDesignCount;
}

}  // namespace

// Replaces any running world by a new one. Mode, region and racing types must be in the general
// settings before the call, and the warm-up days are left to runCatchUpDays. Whether it worked
// shows in GameFacade::gameRunning(), not in a result. skipPlayers leaves the player record out of
// the world; fourTrainers is passed on to addPlayers and also keeps the silks of the settings from
// being applied.
void createEngine(bool fourTrainers, bool skipPlayers, const char* data, std::int32_t value) {
    const std::int32_t players = settingsPlayerCount();
    if (g_appSettings.formBookSize < 1 || g_appSettings.formBookSize > 3) g_appSettings.formBookSize = 1;
    PlayersRecord record;
    record.count = players;
    record.moneyBase = kMoneyBaseUnit;
    for (int n = 1; n <= players; ++n) {
        const std::string name = playerNameSetting(n);
        std::snprintf(record.players[n - 1].name, sizeof record.players[n - 1].name, "%s", name.c_str());
        record.players[n - 1].valueA = kPlayerValue;
    }
    g_generalSettings.setInt(flowsettings::kCurrentPlayer, 1);
    g_newsTicker.clear();
    GameFacade::setGameMode(gameMode(), 1);
    // The old world goes before the shell's memory of it, and both before newGame, so that nothing
    // cleared here belongs to the new world.
    deleteGame();
    forgetPreviousGame();
    // Overwrites whatever was set: a game created here is at level 3, which buildSlotLabel shows
    // as Harder.
    g_generalSettings.setByte(GeneralSettings::kDifficulty, kDifficultyHarder);
    g_generalSettings.setByte(kGameOptionCheck15, 0);
    std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    if (region < 1 || region > 4) region = 1;
    const bool jumps = g_generalSettings.getByte(kJumpsOn) != 0;
    // At least one kind of racing has to be on: with both switches off, flat racing is taken.
    const bool flat = g_generalSettings.getByte(kFlatOn) != 0 || !jumps;
    const std::string folder = dataFolder();
    newGame(1, region, flat, jumps, 1, g_generalSettings.getByte(kTrainingOption),
            g_generalSettings.getByte(kDecimalOddsByte), g_generalSettings.getByte(kMetresByte),
            g_generalSettings.getByte(kWeightUnitByte), 0, currentSaveSlot(), folder.c_str(),
            KMiscTools::getExecutableFolder(), 3, g_generalSettings.getByte(kSmallFields),
            g_generalSettings.getByte(GeneralSettings::kFourPlacesForm), silksDesignCount(), data);
    if (!GameFacade::gameRunning()) std::printf("ENGINE INIT FAILED!\n");
    GameFacade::setFormBookSize(g_appSettings.formBookSize);
    if (!skipPlayers && GameFacade::gameRunning()) {
        GameFacade::addPlayers(record, fourTrainers);
        if (!fourTrainers && !GameFacade::isJockeyCareerMode(gameMode()))
            for (int n = 1; n <= players; ++n) {
                GameFacade::setPlayerColours(n, 0, silkValue(n, 0), silkValue(n, 1));
                GameFacade::setPlayerColours(n, 1, silkValue(n, 2), silkValue(n, 3));
            }
    }
    if (!GameFacade::isJockeyCareerMode(gameMode())) GameFacade::assignStartingOwners();
    if (GameFacade::gameRunning()) GameFacade::setPlayersMoney(kStartingCash, 0);
}

void createToolsGame() {
    // Must come first: makeToolsWorld overwrites the player count, warm-up days, region and racing
    // switches in the live settings.
    saveGeneralSettings();
    makeToolsWorld(1, true);
}

void makeToolsWorld(std::int32_t region, bool jumps) {
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, kToolsPlayers);
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, 0);
    g_generalSettings.setByte(kJumpsOn, jumps ? 1 : 0);
    g_generalSettings.setByte(kFlatOn, 1);
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, region);
    createEngine(true, false, nullptr, 0);
    runCatchUpDays();
    // The world has its players by now; the setting goes back to 1, which is what
    // settingsPlayerCount answers from here on.
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    if (GameFacade::gameRunning()) {
        GameFacade::beginDay(&dayView(), true, true);
        GameFacade::refreshDayView(&dayView());
        GameFacade::ensureLeagueLoaded(false);
        GameFacade::readQueueFile();
    }
}

// Answers the cash the player starts with. In the betting life mode the days are played here in a
// loop; in the other modes buildFormDays gets the day count. A target of 0 or less plays no
// warm-up day.
std::int64_t runCatchUpDays() {
    Sprite busy[2];
    busy[0].load("gfx/misc/b1.png", 255);
    busy[1].load("gfx/misc/b2.png", 255);
    const std::uint32_t start = KMiscTools::getMilliseconds();
    std::int64_t cash = kStartingCash;
    static TrainerView view{};
    if (GameFacade::gameRunning() && GameFacade::getPlayerView(&view, nullptr, 1)) cash = view.cash;
    g_catchUp.cash = static_cast<std::int32_t>(cash);
    std::int32_t target = g_generalSettings.getInt(GeneralSettings::kWarmUpDays);
    if (GameFacade::gameRunning() && target > 0) {
        if (target == kCatchUpOneSeason) target = GameFacade::seasonLength();
        if (gameMode() != kBettingLifeGameMode) {
            // If both keys are down the first one wins. The seasons are added to the target: 30
            // days with a season of 300 become 30 + 5 * 300 = 1530.
            if (isKeyDown(kKeyFiveSeasons)) target += 5 * GameFacade::seasonLength();
            else if (isKeyDown(kKeyTenSeasons)) target += 10 * GameFacade::seasonLength();
        }
        g_catchUp.catchingUp = 1;
        if (gameMode() != kBettingLifeGameMode) {
            screenServices().buildFormDays(target, cash);
        } else {
            // The first call hands over the target and starts the count; the calls with 0 in the
            // loop carry it on from g_catchUp.
            bool over = catchUpDay(target, cash);
            while (!over) {
                // A continuing catchUpDay sets the money to its own argument, 0, so the starting
                // amount is put back between days.
                GameFacade::setPlayersMoney(cash, 0);
                if (gameMode() == kBettingLifeGameMode) {
                    // Swaps the two pictures every 500 ms: 700 ms after the start gives 700 / 500
                    // % 2 = 1, and 1200 ms gives 2 % 2 = 0.
                    const std::uint32_t phase = (KMiscTools::getMilliseconds() - start) / kBusyPictureMilliseconds % 2;
                    busy[phase].blit(g_gameWidth - kBusyPictureInset, g_gameHeight - kBusyPictureInset);
                }
                showStep();
                over = catchUpDay(0, 0);
            }
            // The game opens on a day the player can bet on: a day whose racing is all
            // abandoned passes as one more catch-up day.
            for (int n = 0; n < kMostDaysWithoutRacing && GameFacade::racingAbandonedToday(); ++n) catchUpDay(1, cash);
        }
        g_catchUp.catchingUp = 0;
    }
    // Has to follow the reset of catchingUp, because it sets that flag again when days of the real
    // calendar are still to be played.
    startRealCalendarCatchUp();
    return cash;
}

// Plays one day and answers true when the run is over. A target other than 0 starts a run: with 3,
// done goes from 1 to 4 over three calls, and the third finds it past the total. The money is set
// back to the run's starting amount at the end, so what these days won or lost does not last.
bool catchUpDay(std::int32_t target, std::int64_t cash) {
    if (target != 0) {
        g_catchUp.done = 1;
        g_catchUp.total = target;
        g_catchUp.cash = static_cast<std::int32_t>(cash);
    }
    if (!GameFacade::gameRunning()) {
        g_catchUp.catchingUp = 0;
        return true;
    }
    if (gameMode() != kBettingLifeGameMode && g_gui) g_gui->drawLoadingBar(percentOf(g_catchUp.total, g_catchUp.done), false);
    GameFacade::beginDay(&dayView(), false, true);
    GameFacade::setPlayersMoney(cash, 0);
    // True means the season is over and the day still open, so it is closed here; on false
    // playRestOfDay has already closed it or given up.
    if (playRestOfDay()) {
        bool ended = false;
        if (GameFacade::endDay(&ended)) screenServices().advanceTurn();
    }
    reloadAuctionLots();
    ++g_catchUp.done;
    processWindowEvents();
    if (g_catchUp.done <= g_catchUp.total) return false;
    g_catchUp.catchingUp = 0;
    GameFacade::setPlayersMoney(g_catchUp.cash, 0);
    return true;
}

bool realCalendarDateCheck() {
    int day = 0, month = 0, year = 0, gameDay = 0, gameMonth = 0, gameYear = 0;
    localDate(day, month, year);
    GameFacade::todayCalendarDate(gameDay, gameMonth, gameYear);
    if (day == gameDay && month == gameMonth && year == gameYear) return true;
    char text[160];
    std::snprintf(text, sizeof text, "Day by Day real time mode! Quit and come back on or after: %i/%i/%i", gameDay,
                  gameMonth, gameYear);
    if (g_gui) g_gui->showMessage(text, kDateMessageSeconds, 0, 0);
    return false;
}

// Answers true when no real-calendar day is left to play. With start it works out how far the game
// lags behind the local clock; later calls play one day each. The start call itself plays a day
// only for a game just loaded.
bool realCalendarCatchUpStep(bool start) {
    if (!GameFacade::gameRunning()) return true;
    if (start) {
        int day = 0, month = 0, year = 0, gameDay = 0, gameMonth = 0, gameYear = 0;
        localDate(day, month, year);
        GameFacade::todayCalendarDate(gameDay, gameMonth, gameYear);
        if (g_generalSettings.getByte(kDayByDayMode) == 0 || year < kRealCalendarFirstYear || year > kRealCalendarLastYear)
            return true;
        const int todayNumber = dayOfYear(day, month, year), gameNumber = dayOfYear(gameDay, gameMonth, gameYear);
        // daysInYear() bridges the turn of the year: a game on 26 December 2025 (day 360) opened
        // on 5 January 2026 (day 5) lags 5 - 360 + 365 = 10 days, if a game year has 365.
        const int days = todayNumber - gameNumber + GameFacade::daysInYear() * (year - gameYear);
        if (days <= 0) return true;
        // done runs from the current day to total inclusive: on day 10 with 3 days to go total is
        // 12, and done passes it at 13 after three days.
        g_catchUp.total = GameFacade::currentDay() + days - 1;
        g_catchUp.done = GameFacade::currentDay();
        if (g_gui) g_gui->drawLoadingBar(percentOf(g_catchUp.total, g_catchUp.done), false);
        g_generalSettings.setInt(GeneralSettings::kWarmUpDays, g_catchUp.total);
        if (!g_catchUp.justLoaded) return false;
    } else if (g_gui) {
        g_gui->drawLoadingBar(percentOf(g_catchUp.total, g_catchUp.done), false);
    }
    // For a loaded game beginDay is left out and the rest of its day is played; the flag is then
    // dropped so that the next day begins normally.
    if (!g_catchUp.justLoaded) GameFacade::beginDay(&dayView(), false, true);
    g_catchUp.justLoaded = 0;
    if (playRestOfDay()) {
        stopDaySkip();
        bool ended = false;
        if (GameFacade::endDay(&ended)) screenServices().advanceTurn();
    }
    reloadAuctionLots();
    ++g_catchUp.done;
    if (g_catchUp.done <= g_catchUp.total) return false;
    g_catchUp.catchingUp = 0;
    g_catchUp.realCalendar = 1;
    return true;
}

void startRealCalendarCatchUp() {
    g_catchUp.realCalendar = 0;
    // False means days remain; the two flags then make catchUpStep go on with the real calendar,
    // one day a call.
    if (!realCalendarCatchUpStep(true)) {
        g_catchUp.realCalendar = 1;
        g_catchUp.catchingUp = 1;
    }
}

void startDaySkip(std::int32_t kind, std::int32_t count) {
    g_daySkip.kind = kind;
    g_daySkip.count = count;
    g_daySkip.done = 0;
}

bool daySkipRunning() { return g_daySkip.kind != kDaySkipNone; }

// A skip to a race day measures done against count; a counted one adds a fixed share per day and
// may pass 100, hence the cap where the bar is drawn.
float daySkipPercent() {
    if (g_daySkip.kind == kDaySkipToRaceDay) return percentOf(g_daySkip.count, g_daySkip.done);
    return static_cast<float>(g_daySkip.done) * kCountedSkipPercentPerDay;
}

void drawDaySkipProgress() {
    if (!g_gui || !daySkipRunning()) return;
    g_gui->drawProgressBar((g_gameWidth - kSkipBarWidth) / 2, g_gameHeight * 3 / 4, kSkipBarWidth,
                           std::min(100.0f, daySkipPercent()), kSkipBarStyle, 255);
}

// The current day is finished before the next is begun. Without a world the skip is stopped, or
// the loop in skipDays would go on.
void advanceOneDay() {
    if (!GameFacade::gameRunning()) {
        stopDaySkip();
        return;
    }
    playRestOfDay();
    reloadAuctionLots();
    GameFacade::beginDay(&dayView(), false, true);
    processWindowEvents();
}

void skipDays() {
    Sprite backdrop, building;
    // The backdrop is part of the data folder; a failed read of it is tried again a few times.
    for (int tries = 0; tries < 3 && !backdrop.isLoaded(); ++tries) backdrop.load("gfx/oldschool/bd/paper1.jpg", 255);
    building.load("gfx/misc/building.png", 255);
    // Remembered before the loop because a step may end the skip and clear the kind, while the
    // last bar still has to be drawn on the right scale.
    const bool counted = g_daySkip.kind == kDaySkipCounted;
    while (g_daySkip.kind != kDaySkipNone) {
        advanceOneDay();
        if (g_gui && g_gui->window()) {
            if (backdrop.isLoaded()) backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
            if (building.isLoaded())
                building.blit((g_gameWidth - building.width()) / 2, (g_gameHeight - building.height()) / 2);
        }
        screenServices().skipDayCheck();
        if (g_gui && g_gui->window()) {
            const float percent = counted ? static_cast<float>(g_daySkip.done) * kCountedSkipPercentPerDay
                                          : percentOf(g_daySkip.count, g_daySkip.done);
            g_gui->drawProgressBar((g_gameWidth - kSkipBarWidth) / 2, g_gameHeight * 3 / 4, kSkipBarWidth,
                                   std::min(100.0f, percent), kSkipBarStyle, 255);
        }
        showStep();
    }
    g_catchUp.catchingUp = 0;
}

// True means a season has ended with the day still open, and the caller decides what follows.
// False covers a closed day, no running world and a day that did not close within kMaxDaySteps.
bool playRestOfDay() {
    if (!GameFacade::gameRunning()) return false;
    for (int step = 0; step < kMaxDaySteps; ++step) {
        // A race recorded while skipping is run to its finish without the race view.
        if (GameFacade::prepareNextRace(&dayView())) GameFacade::finishRace(&dayView(), 1, true);
        // Asked before endDay, so that the season's last day is left open for the caller. In the
        // punter mode only the end of the jumps season counts.
        if (GameFacade::isJumpsSeasonOver() || (!punterMode() && GameFacade::isSeasonOver())) return true;
        bool ended = false;
        if (GameFacade::endDay(&ended)) {
            screenServices().advanceTurn();
            return false;
        }
    }
    // A day that cannot close must not hang the program: the skip ends with it.
    stopDaySkip();
    return false;
}

void afterDayScreen(bool auctionsOff) {
    const std::int32_t mode = gameMode();
    if (!auctionsOff && !punterMode() && !GameFacade::isOwnerMode(mode) && !GameFacade::isJockeyCareerMode(mode)) {
        // Reached only outside the punter, owner and jockey career modes; without lots the auction
        // screen is passed over.
        const std::int32_t lots = screenServices().prepareAuctionScreen();
        setScreen(lots > 0 ? kScreenAuction : kScreenAfterDay);
        return;
    }
    reloadAuctionLots();
    setScreen(kScreenAfterDay);
}

void endDayNow(bool auctionsOff) {
    if (g_gui) g_gui->history().clear(false);
    // A finished season leads to the leaders screen with its day still open; afterDayScreen is
    // only for the other answer.
    if (playRestOfDay()) {
        stopDaySkip();
        if (g_gui) g_gui->history().clear(true);
        reloadAuctionLots();
        setScreen(kScreenSeasonLeaders);
        return;
    }
    afterDayScreen(auctionsOff);
}

void buildSlotLabel(SaveSlotLabel& out, int dayOfMonth, int month, int year) {
    out = SaveSlotLabel{};
    const int region = GameFacade::homeRegion();
    out.homeRegion = static_cast<std::uint8_t>(region >= 1 && region <= 4 ? region : 1);
    const char* name = GameFacade::isPlayerRef(1) ? GameFacade::playerName(1) : nullptr;
    const std::string firstName = name && *name ? name : playerNameSetting(1);
    const std::int32_t players = settingsPlayerCount();
    // The values stand in the order of the format's conversions. With the fallback, 5 March 2025,
    // season 2 and seasonDay 0 read as "5/3/2025  Season 2, day 1  Player 1  (1 players)"; the + 1
    // shows day 0 as day 1.
    std::string text = formatValues(guiTextOr(labelTextNumber(), kLabelFallback),
                                    {{false, dayOfMonth, {}},
                                     {false, month, {}},
                                     {false, year, {}},
                                     {false, GameFacade::seasonYear(), {}},
                                     {false, GameFacade::seasonDay() + 1, {}},
                                     {true, 0, firstName},
                                     {false, players, {}}});
    if (g_generalSettings.getByte(kDayByDayMode) != 0) text += " [DBD] ";
    switch (g_generalSettings.getByte(GeneralSettings::kDifficulty)) {
    case 1: text += "Difficulty: Easier] "; break;
    case 2: text += "Difficulty: Normal] "; break;
    case 3: text += "Difficulty: Harder] "; break;
    default: break;
    }
    if (out.homeRegion == 1 || out.homeRegion == 4) {
        text += GameFacade::hasFlatRacing() ? "  [FLAT" : "  [JUMPS";
        if (GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing()) text += "/JUMPS";
        text += "]";
    }
    // A text longer than the label's field is cut, not written past its end.
    std::snprintf(out.text, sizeof out.text, "%s", text.c_str());
}

void uploadLifeScore(int score) {
    const char* name = GameFacade::gameRunning() && GameFacade::isPlayerRef(1) ? GameFacade::playerName(1) : nullptr;
    g_steamRecord.usePlayerName(name && *name ? name : playerNameSetting(1));
    g_steamRecord.uploadScore(score);
}

std::string saveFailedText(const char* text) {
    const std::string& reason = GameFacade::lastSaveError();
    if (reason.empty()) return text;
    // The reason goes after the first sentence: "The game could not be saved (why)! ..."
    std::string told = text;
    const std::size_t end = told.find('!');
    return end == std::string::npos ? told + " (" + reason + ")" : told.insert(end, " (" + reason + ")");
}

// Answers whether the world was written; a label, notes or settings file that fails does not turn
// that to false. result is touched only by a save that is neither quiet nor save-only, and then
// asks for the game to be closed.
bool saveCurrentGame(ScreenId& result, bool quiet, bool fullSave) {
    if (!GameFacade::gameRunning()) return false;
    const std::int32_t slot = currentSaveSlot();
    // The saves folder may have gone since the program started.
    makeSavesFolder();
    // Has to precede saveGame, which writes to the same slot.
    backupSaveSlot(slot);
    const std::string path = saveSlotPath(slot, ".sav");
    if (!quiet) {
        if (g_gui) g_gui->drawWaitBox(guiTextOr(kGuiTextSaving, kSavingFallback), nullptr);
        g_newsTicker.clear();
    }
    // No score goes to the board here: a life's score is the one its end shows (GAME OVER uploads
    // it), and the board keeps each player's best, so a save at a better moment outlived it.
    const std::string folder = dataFolder();
    // On failure the function leaves before the slot day, label, notes and settings are written,
    // so those still belong to the previous save.
    if (!GameFacade::saveGame(path.c_str(), folder.c_str(), fullSave ? 1 : 0)) return false;
    setSlotDay(slot, GameFacade::currentDay());
    SaveSlotLabel label;
    int day = 0, month = 0, year = 0;
    localDate(day, month, year);
    buildSlotLabel(label, day, month, year);
    writeSlotLabel(slot, label);
    writeNotesFile(slot);
    writeSlotSettings(slot);
    // The strip outlasts the screen change, so the player sees the save on the next screen too.
    if (!quiet && g_gui) g_gui->showMessage(kSavedText, kSavedSeconds, 0, 0);
    // The notes are cleared only now, after writeNotesFile has had them.
    if (!quiet && !g_saveOnlyRequest) {
        if (g_gui) g_gui->clearNotes();
        result = kResultCloseGame;
    }
    return true;
}

// True lets the program end, false keeps it running. Two failed saves in a row each answer false;
// the third close answers true without another try. A successful save in between resets the count.
bool endProgramAfterSave(KWindow* window) {
    // Failed saves at the end in a row: after the second the next close ends without saving, so
    // that a disk that stays full cannot keep the player from leaving.
    static int failedInARow = 0;
    if (!g_saveOnQuit || !GameFacade::gameRunning()) return true;
    if (failedInARow >= 2) {
        failedInARow = 0;
        return true;
    }
    ScreenId result = 0;
    if (saveCurrentGame(result, false, true)) {
        failedInARow = 0;
        return true;
    }
    if (window == nullptr) return true;   // nowhere to play on
    // Takes the close request back, so that the player can go on and try to save again.
    window->setQuit(false);
    ++failedInARow;
    if (g_gui)
        g_gui->showMessage(saveFailedText(failedInARow == 1 ? kQuitSaveFailedText : kQuitSaveFailedAgainText).c_str(),
                           kQuitSaveFailedSeconds, 0, 0);
    return false;
}

// Saves nothing; a caller that wants to keep the game runs saveCurrentGame first.
void closeGame() {
    deleteGame();
    forgetPreviousGame();
    setScreen(kScreenMainMenu);
    g_gameShown = 0;
}

void newDaySetup() {
    if (!GameFacade::gameRunning()) {
        setScreen(kScreenMainMenu);
        return;
    }
    // The day's auctions are off in the owner and jockey modes until a skip switches them off too.
    g_daySkip.auctionsOff = GameFacade::isOwnerMode(gameMode()) || GameFacade::isJockeyCareerMode(gameMode()) ? 1 : 0;
    screenServices().newDay();
}

void goRacingSetup() {
    if (!GameFacade::gameRunning()) {
        setScreen(kScreenMainMenu);
        return;
    }
    screenServices().goRacing();
}

// Plays one day of whichever run is active and goes to the new-day screen when it is over.
// realCalendar picks the run, as startRealCalendarCatchUp left it.
void catchUpStep() {
    const bool over = g_catchUp.realCalendar ? realCalendarCatchUpStep(false) : catchUpDay(0, 0);
    if (over) {
        g_catchUp.catchingUp = 0;
        setScreen(kScreenNewDay);
    }
}
