// modelgen: writes every scenery model the course scene loads, the catalogue of stands, buildings,
// trees and hedges the course generator places, and their pictures, into the data folder; prints
// each file's triangles and bytes and the totals.
// Usage: modelgen <data folder> <bold font>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/modelgen/animated_crowd.h"
#include "tools/modelgen/models.h"
#include "tools/modelgen/palette.h"
#include "tools/modelgen/pictures.h"
#include "tools/modelgen/previews.h"

namespace {

using namespace modelgen;
namespace fs = std::filesystem;

// One file to write: its path below the data folder, with forward slashes, and the function that
// builds its model.
struct Entry {
    const char* path;
    Model (*make)();
};

// Files are written and printed in this order. A model in a new folder that uses the shared
// picture also needs that folder in kPaletteFolders, and one that should get a preview needs it in
// kBrowserFolders.
const Entry kModels[] = {
    {"3D/entities/track/Furlong post 01.k3d", furlongPost},
    {"3D/entities/track/Finishing post 01.k3d", finishingPost},
    {"3D/entities/track/stall.k3d", stallBlock},
    {"3D/entities/track/traffic_cone.k3d", trafficCone},
    {"3D/entities/track/Tote board 01.k3d", toteBoard},
    {"3D/entities/track/stand_view.k3d", standView},
    {"3D/entities/track/TV screen 01.k3d", tvScreen},
    {"3D/entities/track/water.k3d", water},
    {"3D/entities/track/Floodlight 01.k3d", floodlight},
    {"3D/entities/track/Rail_grey.k3d", greyRailPiece},
    {"3D/entities/track/Fence_14.k3d", whiteRailPiece},
    {"3D/entities/track/Fence module cap 01.k3d", fenceModuleCap},
    {"3D/entities/track/Fence module tile 01.k3d", fenceModuleTile},
    {"3D/entities/fences/Fence module 04.k3d", fenceModule04},
    {"3D/entities/fences/Hurdle 01.k3d", hurdle},
    {"3D/entities/vehicles/ambulance.k3d", ambulance},
    {"3D/entities/3dtrees/tree1.k3d", autumnTree},
    {"3D/test250214.k3d", railSupport},
    {"3D/entities/stands/grandstand_large.k3d", grandstandLarge},
    {"3D/entities/stands/grandstand_small.k3d", grandstandSmall},
    {"3D/entities/buildings/weighing_room.k3d", weighingRoom},
    {"3D/entities/buildings/stable_block.k3d", stableBlock},
    {"3D/entities/trees/oak.k3d", oak},
    {"3D/entities/trees/poplar.k3d", poplar},
    {"3D/entities/foliage/hedge.k3d", hedge},
};

// Folders whose models take the shared scenery picture; not the autumn trees' folder, where every
// picture is read as a tree's.
const char* kPaletteFolders[] = {"3D", "3D/entities/track", "3D/entities/fences", "3D/entities/vehicles",
                                 "3D/entities/stands", "3D/entities/buildings", "3D/entities/trees",
                                 "3D/entities/foliage"};

// The entity browser's categories: a model in one of these folders gets a preview beside it.
const char* kBrowserFolders[] = {"track", "stands", "trees", "foliage", "misc", "vehicles",
                                 "people", "buildings", "fences", "billboards", "photos"};

// The model must lie exactly one folder below 3D/entities. "3D/entities/track/stall.k3d" passes;
// "3D/test250214.k3d" fails on its parent folders, and "3D/entities/3dtrees/tree1.k3d" because
// 3dtrees is not listed.
bool inBrowser(const fs::path& model) {
    if (model.parent_path().parent_path() != "3D/entities") return false;
    for (const char* folder : kBrowserFolders)
        if (model.parent_path().filename() == folder) return true;
    return false;
}

// Hands the result back unchanged so that calls can be chained into ok. Failures go to stderr,
// apart from the table on stdout.
bool report(bool ok, const std::string& what) {
    if (!ok) std::fprintf(stderr, "modelgen: could not write %s\n", what.c_str());
    return ok;
}

}  // namespace

// Returns 2 for missing arguments, 1 if a write failed and 0 otherwise. A failed write does not
// stop the run, so one pass names the failures it meets; an exception does end it and is caught in
// main.
static int run(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: modelgen <data folder> <bold font>\n");
        return 2;
    }
    const fs::path data = argv[1];
    const PictureFonts fonts{argv[2]};
    bool ok = true;
    // Runs on through the models, the people and the animated crowd. Copies taken before a write
    // give the figures for one printed line by subtraction.
    WriteTally tally;
    for (const Entry& e : kModels) {
        const Model m = e.make();
        const WriteTally before = tally;
        // The write stands to the left of && so that it still runs once ok is false; the other way
        // round, the first failure would silently skip the files after it.
        ok = report(writeModel(m, data, e.path, tally), e.path) && ok;
        if (inBrowser(e.path)) {
            // The extension is dropped and the ending joined on without a separator: oak.k3d gets
            // oak_preview.jpg in the same folder.
            const fs::path preview = data / fs::path(e.path).replace_extension().concat("_preview.jpg");
            ok = report(writePreview(m, preview), preview.string()) && ok;
        }
        // writeObject adds to the tally after a successful write, so a model that failed shows 0
        // triangles and 0 bytes here.
        std::printf("%-48s %6d triangles %8ju bytes\n", e.path, tally.triangles - before.triangles,
                    tally.bytes - before.bytes);
    }
    for (int i = 0; i < kCrowdPeople; ++i) {
        // Variants count from 0 but the files from 1, so variant 0 becomes 3D/crowd/1.k3d.
        const std::string path = "3D/crowd/" + std::to_string(i + 1) + ".k3d";
        const WriteTally before = tally;
        ok = report(writeModel(crowdPerson(i), data, path, tally), path) && ok;
        std::printf("%-48s %6d triangles %8ju bytes\n", path.c_str(), tally.triangles - before.triangles,
                    tally.bytes - before.bytes);
    }
    {
        const WriteTally before = tally;
        ok = report(writeAnimatedCrowd(data, tally), "the animated crowd") && ok;
        std::printf("%-48s %6d triangles %8ju bytes\n", "3D/crowd/animated_crowd.k3d + .dat",
                    tally.triangles - before.triangles, tally.bytes - before.bytes);
    }
    // The same picture is written once into each folder. Every folder listed holds a model from
    // kModels, so writeObject has already asked for it to be created. The pictures from here on do
    // not touch the tally, which is why the closing line speaks of models alone.
    for (const char* folder : kPaletteFolders) ok = report(writePalette(data / folder / kPalette), folder) && ok;
    ok = report(writeStallNumbers(data / "3D/entities/track" / kStallNumbers, fonts), kStallNumbers) && ok;
    ok = report(writeToteFront(data / "3D/entities/track/new tote front.png", fonts), "new tote front.png") && ok;
    ok = report(writeAutumnPictures(data / "3D/entities/3dtrees"), "the autumn pictures") && ok;
    ok = report(writeCrowdClothes(data / "3D/crowd" / kCrowdClothes), kCrowdClothes) && ok;
    // Here the count from 1 is used for both the file name and the figure's number, unlike in the
    // loop over the people.
    for (int i = 1; i <= kAnimatedCrowdPictures; ++i)
        ok = report(writeCrowdFigure(data / "3D/crowd" / (std::to_string(i) + ".png"), i), "a crowd picture") && ok;
    ok = report(writeBoardDigits(data, fonts), "3D/Numbers.png") && ok;
    ok = report(writeShadowBlob(data / "3D/race/horses/shadow.png"), "shadow.png") && ok;
    ok = report(writeHorseShadows(data / "3D/shadows.png"), "shadows.png") && ok;
    std::printf("modelgen: %d models, %d triangles, %ju bytes of models\n", tally.files, tally.triangles, tally.bytes);
    return ok ? 0 : 1;
}

// Keeps a standard exception from ending the program without a message. Files written before the
// throw stay on disk, and the status is the same 1 that a failed write gives.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        // A model that outgrew its format fails the build rather than writing a broken file.
        std::fprintf(stderr, "modelgen: %s\n", e.what());
        return 1;
    }
}
