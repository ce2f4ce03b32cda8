// Stand-in models for the actor tests that need no built data: a small box saved as the horse and
// another as the jockey, and an animation list with every state's name, written into a folder and
// named by paths relative to the program's folder, as the program names its files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/render_state.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/horse_actor.h"

namespace actortest {

namespace fs = std::filesystem;

inline std::string programPath(const fs::path& p) {
    return fs::relative(p, KMiscTools::getExecutableFolder()).string();
}

struct clip {
    std::string from, to;
    int cstart, cend;
};

// Every state's entry spans baked frames [first, first + length] (and as many source frames),
// entry k starting at k x stride; clips lead from one entry to another.
inline std::string animationList(int length, int stride, const std::vector<clip>& clips) {
    std::string text;
    for (int id = 1; id <= runnerAnim::kStateCount; ++id) {
        const int first = (id - 1) * stride;
        text += "<animation><anim><name>" + std::string(runnerAnim::stateName(id)) + "</name><start>" +
                std::to_string(first) + "</start><end>" + std::to_string(first + length) + "</end><cstart>" +
                std::to_string(first) + "</cstart><cend>" + std::to_string(first + length) + "</cend></anim></animation>\n";
        std::string trans;
        for (const clip& c : clips)
            if (c.from == runnerAnim::stateName(id))
                trans += "<tran><name>" + c.to + "</name><start>" + std::to_string(c.cstart) + "</start><end>" +
                         std::to_string(c.cend) + "</end><cstart>" + std::to_string(c.cstart) + "</cstart><cend>" +
                         std::to_string(c.cend) + "</cend></tran>";
        if (!trans.empty()) text += "<transitions>" + trans + "</transitions>\n";
    }
    return text;
}

struct runnerFiles {
    std::string horse, jockey, list;
};

// Box models saved through the engine (objects 1 and 2 are used and deleted again).
inline runnerFiles writeBoxRunner(const fs::path& folder, const std::string& list) {
    runnerFiles f;
    const fs::path horse = folder / "horse.k3d", jockey = folder / "jockey.k3d", anims = folder / "anims.txt";
    objectMakeBox(1, 20, 12, 8);
    objectSave(horse.string().c_str(), 1, false);
    objectDelete(1);
    objectMakeBox(2, 4, 8, 4);
    objectSave(jockey.string().c_str(), 2, false);
    objectDelete(2);
    std::ofstream(anims) << list;
    return {programPath(horse), programPath(jockey), programPath(anims)};
}

// The race data the build makes for the actors, beside the programs.
inline const fs::path& builtRaceFolder() {
    static const fs::path folder = fs::path(CORVANEL_BIN_DIR) / "3D" / "race";
    return folder;
}

// The horse, the jockey, their animation list and baked animation, and any further files named.
inline bool haveBuiltActor(const std::vector<const char*>& more = {}) {
    std::vector<const char*> files = {"horses/horse_information.txt", "horses/111013_horse.k3d", "jockeys/111013_jockey.k3d",
                                      "vertices_horse2.dat", "vertices_jockey2.dat", "matrix_horse2.dat", "matrix_jockey2.dat"};
    files.insert(files.end(), more.begin(), more.end());
    for (const char* f : files)
        if (!fs::exists(builtRaceFolder() / f)) return false;
    return true;
}

// The engine without a device: meshes of the Direct3D 11 class, no object manager.
inline void deviceFreeEngine() {
    renderMode = kRendererDirect3D11;
    renderModeClassTable[1].renderStateReset = [] { return std::unique_ptr<cRenderStateBase>(); };
    K3D::Setup(0);
}

}  // namespace actortest
