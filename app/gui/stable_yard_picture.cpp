// The stable-yard picture: the layer plan from the stable and trainer views, its composition
// into a render target and its per-frame drawing.
#include "app/gui/stable_yard_picture.h"

#include <algorithm>
#include <array>

#include "app/gui/render_target_state.h"
#include "facade/door/entries.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "framework/core/KMiscTools.h"

// Works out which layer pictures make up the yard, blits them into one render target and draws
// that target until the next build. planYardLayers turns the two views into an ordered list in
// which later layers cover earlier ones, so the order of its add calls is the depth of the scene.
// build compares this list with that of the kept composition and either takes the old picture back
// or has compose load and blit the layers. A picture and the list it was made from must stay
// paired, which is why build calls release before it touches the list.
StableYardPicture g_stableYardPicture;

namespace {

constexpr const char* kFolder = "gfx//stables//";

// Yard capacities from which the stall groups and the single stall layers appear.
constexpr int kThreeGroupsCapacity = 340;
constexpr int kGroupCapacity = 20;
constexpr int kStall4Capacity = 15;
constexpr int kStall1Capacity = 10;
constexpr int kStall3Capacity = 5;

struct Offset {
    int x, y;
};

// The standing horses of the corral: picture number, place and whether the picture is mirrored.
struct StandingHorse {
    int picture, x, y;
    bool mirrored;
};
// The order counts: with three horses out to grass the first three entries are drawn.
constexpr std::array<StandingHorse, 10> kStandingHorses = {{
    {1, 800, 610, false}, {3, 850, 630, true}, {4, 900, 720, false}, {3, 1000, 714, true}, {1, 668, 738, false},
    {5, 726, 682, false}, {2, 838, 700, true}, {3, 926, 648, true}, {1, 996, 750, false}, {3, 774, 724, true},
}};

// The step along the trailer row after each copy of a kind, and after its last copy.
struct VehicleSteps {
    Offset each, afterLast;
};
// Indexed by kind - 1.
constexpr std::array<VehicleSteps, 3> kVehicleSteps = {{
    {{-35, 20}, {-35, 20}},    // kind 1
    {{-44, 27}, {-36, 39}},    // kind 2
    {{-54, 32}, {-36, 66}},    // kind 3
}};
constexpr Offset kRowWithCarPark = {100, 570};
constexpr Offset kRowWithoutCarPark = {50, 620};
constexpr Offset kNoTransporterShift = {-12, 24};
constexpr int kAwayAlpha = 70;

// Collects layers in drawing order and is the one place where offsets are scaled, so the planning
// code works in unscaled coordinates.
class LayerPlan {
public:
    explicit LayerPlan(float scale) : scale_(scale) {}
    void add(const std::string& file, Offset at = {0, 0}, int alpha = 255, bool mirrored = false) {
        // The cast drops the fraction towards zero: -35 at scale 0.5 is -17.5 and becomes -17.
        layers_.push_back({file, static_cast<std::int32_t>(static_cast<float>(at.x) * scale_),
                           static_cast<std::int32_t>(static_cast<float>(at.y) * scale_), alpha, mirrored});
    }
    // The eight stall layers of a stall group: two pairs at three places, then the front pair.
    void stallGroup(Offset a, Offset b, Offset c) {
        for (Offset at : {a, b, c}) {
            add("stable_stall4.png", at);
            add("stable_stall3.png", at);
        }
        add("stable_stall2.png", a);
        add("stable_stall1.png", a);
    }
    // Moves the list out, so it is the last call on a plan.
    std::vector<YardLayer> take() { return std::move(layers_); }

private:
    float scale_;
    std::vector<YardLayer> layers_;
};

// Lays the row from kind 3 down to kind 1, each step starting where the last ended. With a car
// park and counts {2, 0, 1}, kind 3 stands at (100, 570), its last step leads to (64, 636) for the
// first trailer of kind 1, and the second stands at (29, 656). The sums are unscaled, so rounding
// does not build up along the row.
void planVehicles(LayerPlan& plan, const StableView& stable, const int awayByKind[3]) {
    Offset at = yardFacility(stable, YardFacility::carPark) ? kRowWithCarPark : kRowWithoutCarPark;
    // Without kind 3 the row starts elsewhere: (100, 570) becomes (88, 594).
    if (stable.vehicleCounts[2] == 0) {
        at.x += kNoTransporterShift.x;
        at.y += kNoTransporterShift.y;
    }
    for (int kind = 3; kind >= 1; --kind) {
        int away = awayByKind[kind - 1];
        const int count = stable.vehicleCounts[kind - 1];
        const VehicleSteps& steps = kVehicleSteps[static_cast<std::size_t>(kind - 1)];
        for (int copy = 1; copy <= count; ++copy) {
            // The first copies of a kind stand for the vehicles that are away.
            plan.add("trailer" + std::to_string(kind) + ".png", at, away > 0 ? kAwayAlpha : 255);
            if (away > 0) --away;
            const Offset step = copy == count ? steps.afterLast : steps.each;
            at.x += step.x;
            at.y += step.y;
        }
    }
}

}  // namespace

bool yardFacility(const StableView& stable, YardFacility facility) {
    // The enum's value is the index into facilityBytes, so its order must match the view's. Any
    // byte other than 0 counts as present.
    return stable.facilityBytes[static_cast<int>(facility)] != 0;
}

std::vector<YardLayer> planYardLayers(const StableView& stable, const TrainerView& trainer,
                                      const int awayByKind[3], float layerScale) {
    using F = YardFacility;
    const auto has = [&](F f) { return yardFacility(stable, f); };
    const int c = trainer.capacity;
    const int t = trainer.inTrainingCount;
    LayerPlan plan(layerScale);

    plan.add("feedbarn_1.png");
    if (has(F::secondFeedBarn)) plan.add("feedbarn_2.png");
    if (c >= kThreeGroupsCapacity) plan.stallGroup({-76, -44}, {-177, 14}, {-278, 72});
    // From here the limits are exclusive: capacity 20 has no group and 21 has one, while the 340
    // above is inclusive.
    if (c > kGroupCapacity) plan.stallGroup({-38, -22}, {-139, 36}, {-240, 94});
    if (c > kStall4Capacity) {
        plan.add("stable_stall4.png");
        // Horses come straight after their stall, to be drawn over it, and need both the stall and
        // enough horses in training. Capacity 20 with 12 in training shows stall 4 empty and
        // stalls 3, 2 and 1 with horses.
        if (t > kStall4Capacity) plan.add("horses4.png");
    }
    if (c > kStall3Capacity) {
        plan.add("stable_stall3.png");
        if (t > kStall3Capacity) plan.add("horses3.png");
    }
    plan.add("mainstable.png");
    if (has(F::corral)) {
        plan.add("corral.png");
        plan.add("feedbarn_grass.png");
    }
    if (has(F::pool)) plan.add("pool.png");
    // Not tied to capacity: this stall is in each plan, and one horse in training is enough to
    // fill it.
    plan.add("stable_stall2.png");
    if (t > 0) plan.add("horses2.png");
    if (c > kStall1Capacity) {
        plan.add("stable_stall1.png");
        if (t > kStall1Capacity) plan.add("horses1.png");
    }
    if (has(F::office1)) plan.add("office1.png");
    if (has(F::office2)) plan.add("office2.png");
    if (has(F::breedingStables)) plan.add("breedingstables.png");
    if (has(F::staff1)) plan.add("staff1.png");
    if (has(F::staff2)) plan.add("staff2.png");
    plan.add("staff3.png");
    if (has(F::bushes)) plan.add("bushes.png");
    if (has(F::carPark)) {
        plan.add("carpark.png");
        if (has(F::carParkUpgrade)) plan.add("carpark_upgrade.png");
    } else {
        plan.add("treescarpark.png");
    }
    planVehicles(plan, stable, awayByKind);
    if (has(F::dirtTrack)) {
        plan.add("track_dirt.png");
        if (has(F::rails)) plan.add("rails_dirt.png");
    }
    // The gate moves by (27, 27), before scaling, when there is a dirt track.
    if (has(F::startingGate)) plan.add("startinggate.png", has(F::dirtTrack) ? Offset{27, 27} : Offset{0, 0});
    if (has(F::rails)) plan.add("rails.png");
    if (has(F::jumps)) plan.add("jumps.png");
    plan.add("trees.png");
    if (has(F::corral) && trainer.outToGrassCount > 0) {
        // The table has ten places, so further horses are not drawn.
        const int shown = std::min<int>(trainer.outToGrassCount, static_cast<int>(kStandingHorses.size()));
        for (int i = 0; i < shown; ++i) {
            const StandingHorse& h = kStandingHorses[static_cast<std::size_t>(i)];
            plan.add("horse_standing_" + std::to_string(h.picture) + ".png", {h.x, h.y}, 255, h.mirrored);
        }
    }
    return plan.take();
}

bool StableYardPicture::build(const StableView& stable, const TrainerView& trainer, std::int32_t x, std::int32_t y,
                              float zoom, std::int32_t w, std::int32_t h, std::int32_t cropX, std::int32_t cropY) {
    // Must come before lastLayers_ is cleared, because release stores that list as the key of the
    // kept picture.
    release();
    stable_ = &stable;
    trainer_ = &trainer;
    lastLayers_.clear();
    const std::string background = std::string(kFolder) + "bg.png";
    // Without a background the picture stays empty and nothing is drawn.
    if (!KMiscTools::fileExists(KMiscTools::makeFilePath(background.c_str()))) return true;
    int awayByKind[3] = {0, 0, 0};
    int counters[facadeops::kVehicleKinds] = {};
    int meetings[3] = {};
    GameFacade::transportInUse(stable.ownerTrainerId, counters, meetings);
    // counters is indexed by the kind itself and awayByKind from 0, so counters[1] goes to
    // awayByKind[0].
    for (int kind = 1; kind <= 3; ++kind) awayByKind[kind - 1] = counters[kind];
    lastLayers_ = planYardLayers(stable, trainer, awayByKind, layerScale_);
    stable_ = nullptr;
    trainer_ = nullptr;
    // Equal means the same files, scaled places, alphas and mirroring in the same order; one
    // vehicle more away is enough to compose anew.
    if (kept_ && keptLayers_ == lastLayers_) {
        picture_ = std::move(kept_);
    } else if (!compose(background)) {
        return true;
    }
    // Whether it was taken back or replaced, the old composition is not needed beside picture_.
    kept_.reset();
    keptLayers_.clear();
    const std::int32_t width = picture_->width(), height = picture_->height();
    // Half the crop, rounded down, comes off each side: width 800 with cropX 5 starts at 2 and
    // shows 796.
    const std::int32_t shownWidth = width - 2 * (cropX / 2), shownHeight = height - 2 * (cropY / 2);
    picture_->setSourceArea(static_cast<float>(cropX / 2), static_cast<float>(cropY / 2),
                            static_cast<float>(shownWidth), static_cast<float>(shownHeight));
    x1_ = x;
    y1_ = y;
    x2_ = x + (w != 0 ? w : shownWidth);
    y2_ = y + (h != 0 ? h : shownHeight);
    zoom_ = zoom;
    return true;
}

bool StableYardPicture::compose(const std::string& background) {
    auto picture = std::make_unique<Sprite>();
    // Passing true leaves the new target open, so the layer blits below land in it. The width is
    // tested too because a background that fails to load does not make the call answer false.
    if (!picture->loadIntoRenderTarget(background.c_str(), true) || picture->width() <= 0) {
        // The target may have been left open by the call above and must not catch later drawing.
        g_renderTarget.endIfActive();
        return false;
    }
    ++compositions_;
    for (const YardLayer& layer : lastLayers_) {
        // A missing layer draws nothing; the composition goes on.
        Sprite sprite;
        if (!sprite.load((std::string(kFolder) + layer.file).c_str(), 255)) continue;
        // Has to follow load, which sets the alpha itself. The sprite lives for one turn of the
        // loop, so its texture is freed before the next layer loads.
        sprite.setAlpha(layer.alpha);
        sprite.setFlipX(layer.mirrored);
        sprite.blit(layer.x, layer.y);
    }
    // Closes the target that was left open above, once the last layer is in it.
    g_renderTarget.end();
    g_renderTarget.resume();
    picture_ = std::move(picture);
    return true;
}

void StableYardPicture::draw() {
    if (!isLoaded()) return;
    // Zoom 0 means fitting the picture into the rectangle from build; with another zoom x2_ and
    // y2_ are not used and the size follows from the zoom.
    if (zoom_ == 0)
        picture_->stretch(0, 0, picture_->width(), picture_->height(), x1_, y1_, x2_, y2_);
    else
        picture_->blitZoomed(static_cast<float>(x1_), static_cast<float>(y1_), zoom_, 0);
}

void StableYardPicture::release() {
    // A second release in a row changes nothing, so the kept picture is not overwritten with an
    // empty one.
    if (!isLoaded()) return;
    kept_ = std::move(picture_);
    keptLayers_ = lastLayers_;
}

// lastLayers_ stays readable, but with nothing kept the next build has to compose again.
void StableYardPicture::forget() {
    picture_.reset();
    kept_.reset();
    keptLayers_.clear();
}
