// A game of both racing codes played headless for some weeks in a real window, with the player
// trainer's mailbox at hand: the owners' horses elsewhere, an owner's training offer posted, and
// letters of any kind with their texts and links.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "screens/common/screen_state.h"
#include "tests/screens/info_world_b.h"

namespace screentest {

class StableBusinessWindow : public InfoWorldWindow {
protected:
    int daysToPlay() const override { return 40; }

    void SetUp() override {
        InfoWorldWindow::SetUp();
        if (IsSkipped()) return;
        trainer = GameFacade::playerTrainer(currentPlayer());
        ASSERT_NE(trainer, nullptr);
        ASSERT_TRUE(trainer->ensureMailbox());
        trainer->clearMail();
    }
    gc::mailbox& box() { return *trainer->mailbox(); }
    int trainerId() const { return trainer->id; }
    int letterCount() const { return trainer->letterCount(); }

    static std::string cell(int table, int row, int column) {
        const char* t = g_gui->tableCellText(table, row, column);
        return t ? t : "";
    }
    static std::string message() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    static void clearMessage() { g_gui->showMessage("", 0, 0, 0); }
    static bool hasButton(int id) { return g_gui->findButton(id) != nullptr; }

    // Live horses of the first owner who has that many with another trainer (and, when asked,
    // one of them entered for a race). A world whose owners have too few is helped: the home
    // region's first owner buys computer-trained horses, an entered one first when asked.
    std::vector<int> ownerHorsesElsewhere(std::size_t wanted, int* ownerId, bool withEntry = false) {
        std::map<int, std::vector<int>> byOwner;
        std::map<int, bool> entered;
        std::vector<int> free, freeEntered;
        for (int id = 1; id <= GameFacade::horseSlotCount(); ++id) {
            HorseView v{};
            if (!GameFacade::getHorseView(v, id) || !v.isLiveHorse || v.trainerId == 0 || v.trainerId == trainerId() ||
                GameFacade::playerOfTrainer(v.trainerId) != 0 || GameFacade::isLegend(id))
                continue;
            if (v.ownerId == 0) {
                (v.entryCount > 0 ? freeEntered : free).push_back(id);
                continue;
            }
            std::vector<int>& horses = byOwner[v.ownerId];
            horses.push_back(id);
            if (v.entryCount > 0) entered[v.ownerId] = true;
            if (horses.size() >= wanted && (!withEntry || entered[v.ownerId])) {
                *ownerId = v.ownerId;
                return horses;
            }
        }
        gc::owner* o = gWorld.regionOwner(GameFacade::homeRegion(), 1);
        if (o == nullptr) return {};
        std::vector<int> bought;
        if (withEntry && !freeEntered.empty()) bought.push_back(freeEntered.front());
        for (int id : free)
            if (bought.size() < wanted) bought.push_back(id);
        for (int id : bought) {
            gc::horse* h = gWorld.horse(id);
            if (!o->addHorse(*gWorld.horseSlots[static_cast<std::size_t>(id - 1)], 0)) return {};
            o->addTrainerSlot(h->trainer());
        }
        *ownerId = o->id;
        return bought.size() >= wanted ? bought : std::vector<int>{};
    }
    // A training enquiry of an owner offering two of his horses; answers the owner.
    int postOffer(std::vector<int>* horses) {
        int ownerId = 0;
        *horses = ownerHorsesElsewhere(2, &ownerId);
        EXPECT_EQ(horses->size(), 2u);
        if (horses->size() < 2) return 0;
        horses->resize(2);
        gc::owner* o = gWorld.owner(ownerId);
        gc::trainer* current = gWorld.horse((*horses)[0])->trainer();
        box().writeTrainingEnquiry(o, 2, 10, current, {(*horses)[0], (*horses)[1], 0, 0, 0}, false, 0);
        return ownerId;
    }
    // A letter of a kind with its texts, the linked horses and the sending owner given.
    gc::mailLetter& post(int kind, const char* subject, std::vector<int> links = {}, gc::owner* o = nullptr) {
        gc::mailLetter& l = box().post(kind, 7);
        l.subject = subject;
        l.body = std::string("About ") + subject + ".";
        l.owner = o;
        l.horseCount = static_cast<int>(links.size());
        for (std::size_t i = 0; i < links.size() && i < l.horseIds.size(); ++i) l.horseIds[i] = links[i];
        return l;
    }

    gc::trainer* trainer = nullptr;
};

}  // namespace screentest
