// The facade's answers to the screens and the shell beside the views: the game mode, the model's
// randomness and per-user folder, and the horse export for the construction kit and the leagues.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "facade/game_facade.h"
#include "facade/ops/entries_ops.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

constexpr int kNoGameMode = 0;   // the model's mode before any game
constexpr int kLastGameMode = 7;
constexpr const char* kCannotWriteExport = "#ERROR - The export file cannot be written!";

// Whether the file can be written, leaving nothing behind where it did not exist.
bool canWrite(const std::string& path) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    std::fclose(f);
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

}  // namespace

int GameFacade::gameMode() { return gGame.gameMode; }

const char* GameFacade::setGameMode(int mode, int flag) {
    if (mode < kNoGameMode || mode > kLastGameMode) return facadeops::kParamError;
    ::setGameMode(mode, flag);
    return nullptr;
}

bool GameFacade::isJockeyCareerMode(int mode) { return mode == gc::kJockeyCareerMode; }

bool GameFacade::isOwnerMode(int mode) { return mode == gc::kOwnerGameMode || mode == gc::kOwnerGameModeB; }

bool GameFacade::horseExists(int horseId) { return horseId > 0 && gWorld.horse(horseId) != nullptr; }

int GameFacade::randInt(int n) { return ::randInt(n); }

const std::string& GameFacade::userDataFolder() { return LIB::userFolder(); }

void GameFacade::setUserDataFolder(const std::string& folder) { LIB::setUserFolder(folder); }

void GameFacade::fatalStopFile(const char* message, const char* file) { LIB::fatalErrorFile(message, file); }

void GameFacade::setMessageShower(MessageShower shower) {
    if (shower == nullptr) LIB::setMessageHook(nullptr);
    else LIB::setMessageHook(shower);
}

std::string GameFacade::exportFileName(const char* horseName) {
    std::string name;
    for (const char* p = horseName ? horseName : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || c == ' ' || c == '-' || c == '_') name += static_cast<char>(c);
    }
    return name.empty() ? "horse" : name;
}

const char* GameFacade::exportHorseFile(const HorseExportRequest& request, std::string* pathOut) {
    if (pathOut) pathOut->clear();
    const gc::horse* horse = request.horseId > 0 ? gWorld.horse(request.horseId) : nullptr;
    if (horse == nullptr || request.kind < 1 || request.kind > kExportKinds) return facadeops::kParamError;
    const int trainerId = playerTrainerId(request.player);
    const char* trainerName = trainerId > 0 ? GameFacade::trainerName(trainerId) : "";
    std::uint8_t options[gc::horseDatabaseEntry::kOptionBytes] = {};
    for (std::size_t i = 0; i < request.options.size(); ++i) options[i + 1] = request.options[i];
    std::int16_t colours = 0;
    const std::int16_t pattern = playerColours(request.player, 0, &colours);

    // A database that was never loaded works in the per-user folder all the same.
    if (gHorseDatabase.exchangeFolder() == "exports/horses/") gHorseDatabase.setDataFolder(LIB::userFolder());
    const std::string folder = gHorseDatabase.exchangeFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + exportFileName(horseName(static_cast<std::uint32_t>(request.horseId))) + ".hrs";
    // The database changes only once the file is known to be writable.
    if (!canWrite(path)) return kCannotWriteExport;
    if (!gHorseDatabase.addHorse(*horse, trainerName, request.kind, options, pattern, colours, 0, false) ||
        !gHorseDatabase.writeExchangeFile(gHorseDatabase.entryCount(), path))
        return kCannotWriteExport;
    if (pathOut) *pathOut = path;
    return nullptr;
}
