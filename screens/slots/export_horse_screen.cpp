// The horse export screen: the horse, the export kind with its options, and the export itself
// through the horse database's exchange files.
#include "screens/slots/export_horse_screen.h"

#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"

// Lets the player choose a horse export's kind and options, and writes the horse out through the
// game facade. Setup builds the controls from the stored kind and options, and the handler copies
// each change back into them, so a rebuilt screen shows the same choices. Both the single and the
// list export build their requests from that shared state, not from the controls. The controls
// must therefore be read back before an export starts.
std::array<std::uint8_t, GameFacade::kExportOptions> g_exportOptions{};
// Counted from 1, unlike the arrays: kind k has its fallback text at k - 1.
std::int32_t g_exportKind = 1;

namespace {

constexpr std::int32_t kCheckBullet = 58;
constexpr std::int32_t kOptionFont = 17;
constexpr std::int32_t kOptionHoverFont = 14;
constexpr std::int32_t kTextFont = 17;
constexpr std::int32_t kMessageSeconds = 3;
constexpr std::int32_t kPanelX = 20;
constexpr std::int32_t kHeaderY = 90;
// The shown horse stays while the screen rebuilds.
std::int32_t g_exportHorseId = 0;

constexpr const char* kKindFallbacks[GameFacade::kExportKinds] = {
    "Race kit horse", "Race kit horse (fresh record)", "League horse", "League horse (fresh record)",
    "League horse, flat only", "League horse, jumps only", "Stallion for the kit", "Mare for the kit"};
// Indexed by bullet number less one, as g_exportOptions is. Raising kExportOptions without adding
// a text here would leave a null entry.
constexpr const char* kOptionFallbacks[GameFacade::kExportOptions] = {
    "Keep the form figures", "Keep the ratings", "Keep the race record", "Keep the prize money",
    "Flat rating as the league rating", "Jumps rating as the league rating"};
constexpr const char* kExplanation[6] = {
    "You export your horses from the game for use in the construction kit or for entry to any online leagues.",
    "The online leagues and their rules are found on the leagues' forum web site.",
    "Choose the kind of export in the list: kit horses keep what the options say, league horses are checked.",
    "Options that a kind does not allow are hidden when the kind is chosen.",
    "An exported horse stays in your stable: the export is a copy of it as it is today.",
    "Click the 'E'xport icon towards the top-right of the horse data box to export the horse.",
};

void message(const char* text) {
    // Without a GUI the message is dropped, so exportHorseList can still finish and return its
    // count.
    if (g_gui) g_gui->showMessage(text, kMessageSeconds, 0, 0);
}

// Bullets 3 and 4 do not go with kinds 1 and 2, bullets 1 and 2 not with kinds 7 and 8.
void showOptionsForKind(std::int32_t kind) {
    // Every bullet goes back to state 4 first, so what the previous kind hid returns: going from
    // kind 7 to 1 restores bullets 1 and 2 before 3 and 4 are hidden. Kinds 3 to 6 keep all of
    // them.
    for (std::int32_t b = 1; b <= GameFacade::kExportOptions; ++b) g_gui->setBulletState(b, 4);
    if (kind == 1 || kind == 2) {
        g_gui->setBulletState(3, 1);
        g_gui->setBulletState(4, 1);
    } else if (kind == 7 || kind == 8) {
        g_gui->setBulletState(1, 1);
        g_gui->setBulletState(2, 1);
    }
}

// A bullet in state 1 is stored as 0 even while it is still selected, so an option the kind does
// not allow never reaches the request.
void readOptions() {
    for (std::int32_t b = 1; b <= GameFacade::kExportOptions; ++b)
        g_exportOptions[static_cast<std::size_t>(b - 1)] = g_gui->isBulletSelected(b) && g_gui->bulletState(b) != 1 ? 1 : 0;
}

}  // namespace

bool exportHorse(std::int32_t horseId) {
    GameFacade::HorseExportRequest request;
    request.player = currentPlayer();
    request.horseId = horseId;
    request.kind = g_exportKind;
    request.options = g_exportOptions;
    // A null answer from the facade counts as success.
    return GameFacade::exportHorseFile(request, nullptr) == nullptr;
}

bool exportShownHorse() {
    const bool ok = exportHorse(g_exportHorseId);
    message(guiTextOr(ok ? 645 : 646, ok ? "The horse was exported." : "The horse could not be exported."));
    return ok;
}

// A horse that fails is left out of the count and the rest still go ahead. The message is the same
// for any outcome, even an empty list, so only the returned number tells how many were written.
std::int32_t exportHorseList(const std::vector<std::int32_t>& horseIds) {
    std::int32_t written = 0;
    for (std::int32_t id : horseIds)
        if (exportHorse(id)) ++written;
    message("Done!");
    return written;
}

void exportHorseScreenSetup() {
    if (!g_gui) return;
    // An id of 0 means no horse was handed over, and the one shown before stays.
    if (g_handOver.id != 0) g_exportHorseId = g_handOver.id;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle(nullptr, guiTextOr(644, "Export Horse"));
    addBackButtons(kHeaderY - 30);
    const std::int32_t width = g_gameWidth - 2 * kPanelX;
    drawHorseHeaderPanel(g_exportHorseId, kPanelX, kHeaderY, width);
    const std::int32_t top = kHeaderY + 140;
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, kPanelX, top, 460, 300, guiTextOr(407, "Export"), 255, false);
    g_gui->setFont(kTextFont);
    g_gui->drawTextAt(GameFacade::horseName(static_cast<std::uint32_t>(g_exportHorseId)), kPanelX + 12, top + 10);
    g_gui->drawTextAt(guiTextOr(405, "Export kind:"), kPanelX + 12, top + 40);
    g_gui->drawImage("gfx//portraits//blankjockey.bmp", 255, kPanelX + 340, top + 40, 0, 255, 255, 255, nullptr, false);
    g_gui->drawImage("gfx//portraits//pframe.png", 255, kPanelX + 340, top + 40, 0, 255, 255, 255, nullptr, false);
    for (std::int32_t b = 1; b <= GameFacade::kExportOptions; ++b) {
        // Bullet b takes text 385 + b, so 386 for the first, and sits 28 pixels below the one
        // before.
        g_gui->addBullet(kCheckBullet, b, 0, 255, kPanelX + 12, top + 100 + (b - 1) * 28, 4, false,
                         guiTextOr(385 + b, kOptionFallbacks[b - 1]), 1, 0, 0, kOptionFont, kOptionHoverFont, 0, 0, 0);
        g_gui->setBulletSelected(b, g_exportOptions[static_cast<std::size_t>(b - 1)] != 0);
    }
    g_gui->addListBox(1, kExportKindList, 0, 255, kPanelX + 110, top + 36, 4, guiTextOr(406, "Choose..."), 0, 0, 80, 0,
                      false);
    for (std::int32_t k = 1; k <= GameFacade::kExportKinds; ++k) g_gui->addListBoxItem(k, guiTextOr(395 + k, kKindFallbacks[k - 1]), 0);
    g_gui->selectListBoxItem(kExportKindList, g_exportKind);
    // Needs the bullets added above, since it sets their states.
    showOptionsForKind(g_exportKind);
    g_gui->setFont(kTextFont);
    const std::int32_t textX = kPanelX + 480;
    for (std::int32_t i = 0; i < 6; ++i)
        g_gui->drawTextBox(kExplanation[i], textX, top + i * 48, g_gameWidth - kPanelX, top + i * 48 + 46);
    g_gui->addTextButton(kButtonExportNow, kPanelX, top + 320, 240, "Export this horse now");
}

ScreenId exportHorseScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    ScreenId result = kResultStay;
    if (in.button == kButtonExportNow) {
        // The read at the end of the handler comes after the export, so without this one a tick
        // changed since the last call would be missed.
        readOptions();
        exportShownHorse();
    } else if (in.button == kButtonHorseRaceTable) {
        g_handOver.id = g_exportHorseId;
        result = kScreenHorseRaceTable;
    } else if (in.listBox == kExportKindList && in.listFlag == 0 && in.listItem >= 1 && in.listItem <= GameFacade::kExportKinds) {
        // The condition's range check keeps the stored kind within 1 to kExportKinds.
        g_exportKind = in.listItem;
        showOptionsForKind(g_exportKind);
    } else if (in.bullet == 5 || in.bullet == 6) {
        // The two league ratings exclude each other.
        g_gui->setBulletSelected(in.bullet == 5 ? 6 : 5, false);
    }
    // Runs after the branches, so a new kind's hidden options and a cleared league rating are
    // stored in the same call.
    readOptions();
    return result;
}
