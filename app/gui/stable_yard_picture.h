// StableYardPicture: the player's yard composed once from layer pictures into a render target
// (stalls by capacity, horses in the stalls and the corral, a layer per facility, the trailers
// parked in a row), then drawn every frame until it is rebuilt or released.
//
// A released composition is kept aside with its layers: the next build with the same layers takes
// it back instead of loading and blitting every layer again, as each setup pass of the stable
// screens builds the yard anew. forget() drops it, for when textures are lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/sprite.h"

struct StableView;
struct TrainerView;

// One picture blitted into the yard: a file under gfx//stables//, its place in the background's
// pixels (offsets already multiplied by the layer scale), its alpha and whether it is mirrored.
struct YardLayer {
    std::string file;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int alpha = 255;
    bool mirrored = false;
    bool operator==(const YardLayer&) const = default;
};

// The facility flags the yard draws, in the order the stable view keeps them.
enum class YardFacility {
    pool, dirtTrack, jumps, startingGate, breedingStables, corral, carPark, carParkUpgrade,
    secondFeedBarn, office1, office2, bushes, staff1, rails, staff2,
};

// The yard's picture in drawing order. awayByKind[k] is the number of vehicles of kind k + 1 away
// today; the layer scale multiplies every offset and position.
std::vector<YardLayer> planYardLayers(const StableView& stable, const TrainerView& trainer,
                                      const int awayByKind[3], float layerScale);
bool yardFacility(const StableView& stable, YardFacility facility);

class StableYardPicture {
public:
    // Composes the picture; w and h of 0 take the (cropped) picture's own size.
    bool build(const StableView& stable, const TrainerView& trainer, std::int32_t x, std::int32_t y, float zoom,
               std::int32_t w, std::int32_t h, std::int32_t cropX, std::int32_t cropY);
    void draw();
    // Stops drawing; the composition is kept aside for a build with the same layers.
    void release();
    // Frees the picture and the kept composition.
    void forget();
    bool isLoaded() const { return picture_ && picture_->isLoaded(); }
    std::int32_t x1() const { return x1_; }
    std::int32_t y1() const { return y1_; }
    std::int32_t x2() const { return x2_; }
    std::int32_t y2() const { return y2_; }
    // The layers of the last build, for the stable screens' tests.
    const std::vector<YardLayer>& lastLayers() const { return lastLayers_; }
    // Builds that composed the picture from its layers (not taken back from the kept one).
    std::size_t compositions() const { return compositions_; }

    static constexpr float kLayerScale = 0.5f;

private:
    bool compose(const std::string& background);

    std::unique_ptr<Sprite> picture_;
    std::unique_ptr<Sprite> kept_;           // the released composition of keptLayers_
    std::vector<YardLayer> keptLayers_;
    std::size_t compositions_ = 0;
    std::int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    float zoom_ = 0;
    const StableView* stable_ = nullptr;     // read only while building
    const TrainerView* trainer_ = nullptr;
    float layerScale_ = kLayerScale;
    std::vector<YardLayer> lastLayers_;
};

extern StableYardPicture g_stableYardPicture;
