// The spark fountain's emission, drawing and ageing.
#include "app/particles/particle_group.h"

#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "framework/core/KRandom.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"

namespace {

// Keeps a list of moving sprites that live for a limited number of drawAndUpdate() calls. Each
// call draws the live ones in one batch, then moves and ages them, deletes those whose age has
// reached 1 and emits new ones at the emit point. Motion and ageing count calls, not elapsed time.
// init() supplies the picture and the batch; while either is missing nothing is drawn, but
// particles still age and spawn.
constexpr long kAdditive = 0;
constexpr float kSpinPerFrame = 3.0f;

float u() { return kRandomFloat(); }

}  // namespace

particleGroup::~particleGroup() {
    if (!sharedPicture_) delete picture_;
    delete batch_;
    for (Particle* p = particles_.first(); p != nullptr;) {
        // The successor is read first, since the node holding the link is deleted below.
        Particle* after = static_cast<Particle*>(p->next);
        particles_.remove(p);
        delete p;
        p = after;
    }
}

bool particleGroup::init(int id, const char* picturePath, int emitX, int emitY, KGraphic* shared) {
    id_ = id;
    emitX_ = emitX;
    emitY_ = emitY;
    if (shared != nullptr) {
        picture_ = shared;
        sharedPicture_ = true;
    } else {
        picture_ = createKGraphic();
        sharedPicture_ = false;
        // After a failed load picture_ stays set and unshared, so the destructor frees it.
        if (picture_ == nullptr || !picture_->loadPicture(KMiscTools::makeFilePath(picturePath), true, true, false, 0, nullptr))
            return false;
        picture_->setTextureQuality(true);
    }
    batch_ = createKBatch();
    if (batch_ != nullptr) batch_->allocateBuffer(kBatchQuads);
    return true;
}

void particleGroup::setColours(float alphaBase, float redBase, float greenBase, float blueBase, float alphaRange,
                               float redRange, float greenRange, float blueRange) {
    alphaBase_ = alphaBase;
    redBase_ = redBase;
    greenBase_ = greenBase;
    blueBase_ = blueBase;
    alphaRange_ = alphaRange;
    redRange_ = redRange;
    greenRange_ = greenRange;
    blueRange_ = blueRange;
}

void particleGroup::emit(float x, float y) {
    for (int i = 0; i < perFrame_; ++i) {
        auto* p = new Particle();
        p->x = (u() - 0.5f) * 3.0f + x;
        p->y = (u() - 0.5f) * 3.0f + y;
        p->vx = (u() - 0.5f) * 4.0f;
        p->vy = (u() - 0.5f) * 4.0f;
        p->scale = u() * 0.4f + 0.25f;
        p->angle = static_cast<float>(GameFacade::randInt(360));
        // Each channel is its base plus a random part of its range: with the default red, a draw
        // of 0.5 gives 0.95.
        p->red = u() * redRange_ + redBase_;
        p->green = u() * greenRange_ + greenBase_;
        p->blue = u() * blueRange_ + blueBase_;
        p->alpha = u() * alphaRange_ + alphaBase_;
        p->age = startAge_;
        // The rate sets the lifetime: a draw of 0.5 on the default base gives 0.015, so a particle
        // starting at age 0 dies on its 67th update.
        p->ageRate = u() * 0.01f + ageRateBase_;
        particles_.append(p);
    }
}

void particleGroup::drawAndUpdate() {
    if (picture_ != nullptr && batch_ != nullptr) {
        picture_->setAlphaMode(kAdditive);
        batch_->beginBatch(picture_);
        for (Particle* p = particles_.first(); p != nullptr; p = static_cast<Particle*>(p->next)) {
            picture_->setBlitColor(p->red, p->green, p->blue, p->alpha);
            // Half the quad is taken off so that x and y mark its centre, and 1 - age fades it out
            // towards death.
            batch_->addBlitAlphaRectFx(0, 0, kQuadSize, kQuadSize, p->x - kQuadSize / 2, p->y - kQuadSize / 2, p->angle,
                                       p->scale, 1.0f - p->age, false, false, 0, 0);
        }
        batch_->endBatch();
    }
    for (Particle* p = particles_.first(); p != nullptr;) {
        Particle* after = static_cast<Particle*>(p->next);
        p->x += p->vx;
        p->y += p->vy;
        p->age += p->ageRate;
        p->angle += kSpinPerFrame;
        if (p->age >= 1.0f) {
            particles_.remove(p);
            delete p;
        }
        p = after;
    }
    // Emitting last leaves the new particles unmoved and unaged until the next call has drawn them
    // once.
    emit(static_cast<float>(emitX_), static_cast<float>(emitY_));
}
