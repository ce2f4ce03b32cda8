// The facade's forwarders to the horse database (exports, folders, exchange files) and to the
// transfer list.
#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "model/horse/horse.h"
#include "model/programme/transfer_list.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

// ---- the horse database -------------------------------------------------------------------------

bool GameFacade::exportHorseToDatabase(int folder, int horseId, const char* label, int value,
                                       const std::uint8_t* optionBytes, int silksPattern, int silksColours,
                                       int viewByte, bool clearForm, bool tagFlag) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    // With three folders, 0 to 3 are accepted and 4 is refused. databaseFolder numbers the folders
    // from 1, so 0 names none of them.
    if (h == nullptr || folder < 0 || folder > gHorseDatabase.groupCount()) return false;
    if (!gHorseDatabase.addHorse(*h, label, value, optionBytes, silksPattern, silksColours,
                                 static_cast<std::uint8_t>(viewByte), clearForm))
        return false;
    // The new entry is taken to be the last one, so the entry count is also its number: with 7
    // entries it is number 7, held in entries[6].
    const int n = gHorseDatabase.entryCount();
    gHorseDatabase.setEntryGroup(n, folder);
    // The tag goes on the database's copy, not on the horse in the world, and is set before the
    // save below so that it reaches the file.
    if (tagFlag)
        if (gc::horse* copy = gHorseDatabase.entries[static_cast<std::size_t>(n) - 1].horse.get())
            copy->setCreatorTag(gFacadeState.databaseName.c_str(), "");
    // The export counts only once it is in the file.
    return gHorseDatabase.save();
}

bool GameFacade::exportDatabaseEntry(int n, const char* path) {
    // Entries are numbered from 1 to entryCount(), so an empty database refuses every n.
    if (path == nullptr || n < 1 || n > gHorseDatabase.entryCount()) return false;
    return gHorseDatabase.writeExchangeFile(n, path);
}

void GameFacade::clearHorseDatabase() {
    for (gc::horseDatabaseEntry& e : gHorseDatabase.entries) e.horse.reset();
    gHorseDatabase.groups.clear();
    gHorseDatabase.clear();
    // Set after clear() so that nothing in that call can undo it. This method calls no save
    // itself; saveHorseDatabase does.
    gHorseDatabase.dirty = true;
}

bool GameFacade::deleteDatabaseFolder(int folder) { return gHorseDatabase.removeGroup(folder); }

int GameFacade::folderEntryCount(int folder) { return gHorseDatabase.groupMembers(folder); }

const gc::horseDatabaseGroup* GameFacade::databaseFolder(int folder) {
    if (folder < 1 || folder > gHorseDatabase.groupCount()) return nullptr;
    // The pointer leads into the groups list itself, so it must not be kept across
    // clearHorseDatabase, which empties that list.
    return &gHorseDatabase.groups[static_cast<std::size_t>(folder) - 1];
}

int GameFacade::databaseFolderCount() { return gHorseDatabase.groupCount(); }

int GameFacade::addDatabaseFolder(const char* name) { return gHorseDatabase.addGroup(name); }

void GameFacade::saveHorseDatabase() { gHorseDatabase.save(); }

bool GameFacade::moveEntryToFolder(int n, int folder) { return gHorseDatabase.setEntryGroup(n, folder); }

// ---- the transfer list --------------------------------------------------------------------------

bool GameFacade::removeTransferHorse(int n) { return gTransferList.removeAt(n); }

bool GameFacade::saveTransferList() { return gTransferList.save(); }

int GameFacade::transferFee() { return gc::transferList::transferFee(); }
