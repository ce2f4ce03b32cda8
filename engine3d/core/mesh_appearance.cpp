// Texture stages, materials, effects and render switches of meshes.
#include "engine3d/core/mesh_appearance.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine3d/core/object_record.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/core/vertex_format.h"

// Edits the parts of a mesh record that decide its look: texture stages, material colours, alpha,
// vertex colours and the attached effect. Stage setters grow the stage list before indexing it and
// fetch images through the meshImages hooks. Material setters go either to the mesh's own colours
// or to its sub-materials, depending on multiMaterial. Resetting the textures or attaching an
// effect first releases the effect already there, so the order of calls matters. Writers of vertex
// bytes raise verticesChanged.
void meshCopyStages(K3D::cMesh* target, const K3D::cMesh* source) {
    if (!target || !source || target == source) return;
    // The target's list never shrinks: with three stages against a source of two, the third stays
    // as it was and stageCount is 3. Texture pointers are copied as they are, since stages do not
    // own them.
    if (target->stages.size() < source->stages.size()) target->stages.resize(source->stages.size());
    std::copy(source->stages.begin(), source->stages.end(), target->stages.begin());
    target->stageCount = static_cast<int32_t>(target->stages.size());
}

void meshKeepBaseVertices(K3D::cMesh* mesh) {
    // The first copy wins; a later call does not replace it, so vertices changed since then can
    // still be restored.
    if (mesh && mesh->baseVertices.empty()) mesh->baseVertices = mesh->vertices;
}

void meshRestoreVertices(K3D::cMesh* mesh) {
    if (!mesh || mesh->baseVertices.empty()) return;
    // A base copy of another size belongs to an older format: leave the vertices alone.
    if (mesh->baseVertices.size() != mesh->vertices.size()) return;
    mesh->vertices = mesh->baseVertices;
    mesh->verticesChanged = 1;
}

void objectRestoreVertices(objectRecord* object) {
    if (!object) return;
    for (K3D::cMesh* m : object->meshes) meshRestoreVertices(m);
}

// Makes the present vertices the new base even where one exists, unlike meshKeepBaseVertices. A
// later restore returns to this state.
void objectRefreshBaseVertices(objectRecord* object) {
    if (!object) return;
    for (K3D::cMesh* m : object->meshes)
        if (m) m->baseVertices = m->vertices;
}

// Table of image functions that may be unset, so each is tested before it is called. Without data
// a stage gets no texture, and without findOrLoad every load answers 0.
meshImageHooks meshImages;

namespace {

// Select passes the first argument through unchanged; modulate multiplies the two arguments.
constexpr int32_t kOpSelectArg1 = 2;
constexpr int32_t kOpModulate = 4;
constexpr int32_t kArgDiffuse = 0;
constexpr int32_t kArgTexture = 2;
constexpr int kMaxNumberedImage = 50000;

}  // namespace

// Only grows the list. Growing can move the stages, so callers take their reference to a stage
// after this call.
void meshEnsureStageCount(K3D::cMesh* mesh, int count) {
    if (!mesh || count <= static_cast<int>(mesh->stages.size())) return;
    mesh->stages.resize(static_cast<size_t>(count));
    mesh->stageCount = count;
}

void meshReleaseEffect(K3D::cMesh* mesh) {
    if (!mesh) return;
    if (mesh->effectOn && mesh->effect) {
        // An fvf of 0 means the declaration describes the vertices. It is dropped only when
        // baseFvf is known, and before the effect goes.
        if (mesh->fvf == 0 && mesh->baseFvf) mesh->dropDeclaration();
        // A shared effect belongs to someone else, so only the pointer is cleared.
        if (!mesh->effectShared) delete mesh->effect;
        mesh->effect = nullptr;
        mesh->effectOn = 0;
    }
    // Cleared only after the flag has decided on the deletion above. It is cleared even when no
    // effect was attached, which is why meshSetEffect saves it first.
    mesh->effectShared = 0;
    mesh->effectFile[0] = 0;
}

// Sets stage 0 to show plain diffuse colour, switches alpha off and releases the effect. The
// stage's image and texture stay in place, and further stages are not touched.
void meshResetTextures(K3D::cMesh* mesh) {
    if (!mesh) return;
    meshEnsureStageCount(mesh, 1);
    mesh->alphaValue = 0;
    mesh->alphaOn = 0;
    textureStage& s = mesh->stages[0];
    s.stageIndex = 0;
    s.colourOp = kOpSelectArg1;
    s.colourArg1 = kArgDiffuse;
    s.colourArg2 = kArgDiffuse;
    s.texCoordIndex = 0;
    meshReleaseEffect(mesh);
}

void meshSetStageTexture(K3D::cMesh* mesh, int stage, int image) {
    if (!mesh) return;
    // Stage -1 stands for stage 0; other negative stages are ignored.
    if (stage == -1) stage = 0;
    if (stage < 0) return;
    meshEnsureStageCount(mesh, stage + 1);
    textureStage& s = mesh->stages[stage];
    s.stageIndex = stage;
    s.image = image;
    s.texture = meshImages.data ? meshImages.data(image) : nullptr;
    if (s.texture) {
        s.colourOp = kOpModulate;
        s.colourArg1 = kArgTexture;
        s.colourArg2 = kArgDiffuse;
    } else {
        // Without image data the stage passes the diffuse colour through instead of multiplying by
        // a missing texture.
        s.colourOp = kOpSelectArg1;
        s.colourArg1 = kArgDiffuse;
    }
    s.texCoordIndex = 0;
    // The file name is kept only for numbered images that have data. A name of 256 characters or
    // more does not fit with its terminator, and the old name then stays.
    if (image >= 1 && image <= kMaxNumberedImage && s.texture && meshImages.fileName) {
        const char* name = meshImages.fileName(image);
        if (name && std::strlen(name) < sizeof s.fileName) std::strcpy(s.fileName, name);
    }
    mesh->materialSet = 0;
}

void meshSetTexture(K3D::cMesh* mesh, int image) {
    // The reset must come first: it puts stage 0 back to plain diffuse and would undo the modulate
    // set by the next call.
    meshResetTextures(mesh);
    meshSetStageTexture(mesh, 0, image);
}

void meshSetCull(K3D::cMesh* mesh, int value) {
    if (!mesh) return;
    if (value <= 0) {
        // Switching culling off leaves cullMode at its last value.
        mesh->culling = 0;
    } else {
        mesh->culling = 1;
        mesh->cullMode = value;
    }
}

Colour4 argbToColour(uint32_t argb) {
    // Alpha moves from the top byte to the last place: 0x80FF0000 becomes red 1, green 0, blue 0,
    // alpha about 0.5.
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
            ((argb >> 24) & 0xFF) / 255.0f};
}

void meshMaterialDefaults(K3D::cMesh* mesh) {
    if (!mesh) return;
    mesh->diffuse = mesh->ambient = kWhiteColour;
    mesh->specular = mesh->emissive = Colour4{};
    mesh->power = 10.0f;
}

// Takes the operation and coordinate set from the caller, even when the image has no data. Unlike
// meshSetStageTexture it leaves the file name and materialSet alone.
void meshSetStage(K3D::cMesh* mesh, int stage, int operation, int texCoordSet, int image) {
    if (!mesh || stage < 0) return;
    meshEnsureStageCount(mesh, stage + 1);
    textureStage& s = mesh->stages[stage];
    s.stageIndex = stage;
    s.image = image;
    s.texture = meshImages.data ? meshImages.data(image) : nullptr;
    s.colourOp = operation;
    s.colourArg1 = kArgTexture;
    s.colourArg2 = 1;  // current
    s.texCoordIndex = texCoordSet;
}

void meshSetFilter(K3D::cMesh* mesh, int value) {
    if (!mesh || mesh->stages.empty()) return;
    // Shifts the value to Direct3D's filter codes: 0 becomes 1 (point) and 1 becomes 2 (linear).
    // Only stage 0 is changed.
    mesh->stages[0].magFilter = mesh->stages[0].minFilter = value + 1;
}

namespace {

vertexLayout layoutOf(K3D::cMesh* mesh) {
    vertexLayout layout;
    mesh->getVertexFormat(layout);
    // A format that reports no size falls back on the mesh's own vertex size.
    if (!layout.bytes) layout.bytes = mesh->vertexSize;
    return layout;
}

// Writes the colour into every vertex when the format stores one; false when it does not.
bool writeVertexColours(K3D::cMesh* mesh, uint32_t argb) {
    vertexLayout layout = layoutOf(mesh);
    // The colour's offset counts four-byte units, with 0 meaning that the format has none. An
    // offset of 6 puts the colour at byte 24 of each vertex.
    if (!layout.diffuse || mesh->vertexSize <= 0) return false;
    const size_t stride = static_cast<size_t>(mesh->vertexSize);
    // Stops before an incomplete last vertex: 60 bytes with a stride of 28 get two colours, at
    // vertices 0 and 28.
    for (size_t at = 0; at + stride <= mesh->vertices.size(); at += stride)
        std::memcpy(mesh->vertices.data() + at + 4 * layout.diffuse, &argb, 4);
    mesh->verticesChanged = 1;
    return true;
}

// Hands the five material fields to set, once for each sub-material or once for the mesh itself.
// The setters below name only the field they change. On a multi-material mesh the mesh's own
// colours stay as they were.
template <typename Set>
void setMaterial(K3D::cMesh* mesh, Set set) {
    if (!mesh) return;
    if (mesh->multiMaterial)
        for (meshMaterial& m : mesh->subMaterials) set(m.diffuse, m.ambient, m.specular, m.emissive, m.power);
    else
        set(mesh->diffuse, mesh->ambient, mesh->specular, mesh->emissive, mesh->power);
    mesh->materialSet = 1;
}

}  // namespace

void meshColour(K3D::cMesh* mesh, uint32_t argb) {
    if (!mesh) return;
    meshResetTextures(mesh);
    textureStage& s = mesh->stages[0];
    s.image = 0;
    s.texture = nullptr;
    s.colourOp = kOpSelectArg1;
    s.colourArg1 = s.colourArg2 = kArgDiffuse;
    mesh->materialSet = 1;
    meshMaterialDefaults(mesh);
    // Must follow the defaults, which turn diffuse white. Ambient stays white.
    mesh->diffuse = argbToColour(argb);
}

// A format without a vertex colour is left as it is; there is no fallback to the material as in
// meshSetBrightness.
void meshSetVertexColours(K3D::cMesh* mesh, uint32_t argb) {
    if (mesh) writeVertexColours(mesh, argb);
}

void meshSetBrightness(K3D::cMesh* mesh, float level) {
    if (!mesh) return;
    // Clamped before the cast, because a negative float has no defined unsigned value. A level of
    // 0.5 gives 127, written to all four bytes including alpha.
    const uint32_t byte = static_cast<uint32_t>(std::clamp(level * 255.0f, 0.0f, 255.0f)) & 0xFF;
    if (writeVertexColours(mesh, byte << 24 | byte << 16 | byte << 8 | byte)) return;
    mesh->materialSet = 1;
    // Reached only when the vertices hold no colour. Here the level is not clamped and alpha stays
    // 1.
    mesh->diffuse = mesh->ambient = Colour4{level, level, level, 1.0f};
    mesh->specular = mesh->emissive = Colour4{};
}

void meshSetDiffuse(K3D::cMesh* mesh, uint32_t argb) {
    setMaterial(mesh, [c = argbToColour(argb)](Colour4& d, Colour4&, Colour4&, Colour4&, float&) { d = c; });
}
void meshSetAmbient(K3D::cMesh* mesh, uint32_t argb) {
    setMaterial(mesh, [c = argbToColour(argb)](Colour4&, Colour4& a, Colour4&, Colour4&, float&) { a = c; });
}
void meshSetSpecular(K3D::cMesh* mesh, uint32_t argb) {
    setMaterial(mesh, [c = argbToColour(argb)](Colour4&, Colour4&, Colour4& s, Colour4&, float&) { s = c; });
}
void meshSetEmissive(K3D::cMesh* mesh, uint32_t argb) {
    setMaterial(mesh, [c = argbToColour(argb)](Colour4&, Colour4&, Colour4&, Colour4& e, float&) { e = c; });
}
void meshSetPower(K3D::cMesh* mesh, float power) {
    setMaterial(mesh, [power](Colour4&, Colour4&, Colour4&, Colour4&, float& p) { p = power; });
}

// Overwrites the colours of every sub-material, so differences between them are lost.
void meshMaterialToSubsets(K3D::cMesh* mesh) {
    if (!mesh) return;
    for (meshMaterial& m : mesh->subMaterials) {
        m.diffuse = mesh->diffuse;
        m.ambient = mesh->ambient;
        m.specular = mesh->specular;
        m.emissive = mesh->emissive;
        m.power = mesh->power;
    }
}

void meshSetAlpha(K3D::cMesh* mesh, float alpha) {
    if (!mesh) return;
    if (alpha < 100.0f) {
        // alpha is a percentage: 50 gives 127 and so 0x7F000000. The shift is done unsigned
        // because bytes from 128 up reach the sign bit.
        mesh->alphaValue = static_cast<int32_t>(static_cast<uint32_t>(std::max(alpha, 0.0f) / 100.0f * 255.0f) << 24);
        mesh->alphaOn = 1;
        // Lowering alpha therefore also gives all sub-materials the mesh's own colours.
        meshMaterialToSubsets(mesh);
    } else {
        // At 100 or more only the switch changes; alphaValue keeps its last value.
        mesh->alphaOn = 0;
    }
}

// Copies switches, colours and bias values. Texture stages are not part of it; meshCopyStages
// handles those.
void meshCopyAppearance(K3D::cMesh* t, const K3D::cMesh* s) {
    if (!t || !s || t == s) return;
    t->alphaOn = s->alphaOn;
    t->ambientOn = s->ambientOn;
    t->culling = s->culling;
    t->fog = s->fog;
    t->blendSwitch = s->blendSwitch;
    t->lighting = s->lighting;
    t->effectPassOn = s->effectPassOn;
    t->shaderSkinned = s->shaderSkinned;
    t->transparency = s->transparency;
    t->multiMaterial = s->multiMaterial;
    t->materialSet = s->materialSet;
    t->diffuse = s->diffuse;
    t->ambient = s->ambient;
    t->specular = s->specular;
    t->emissive = s->emissive;
    t->power = s->power;
    t->effectOn = s->effectOn;
    t->effectShared = s->effectShared;
    t->wireframe = s->wireframe;
    t->depthBiasOn = s->depthBiasOn;
    t->zTest = s->zTest;
    t->zWrite = s->zWrite;
    t->alphaValue = s->alphaValue;
    t->alphaReference = s->alphaReference;
    t->subMaterialCount = s->subMaterialCount;
    t->mipBias = s->mipBias;
    t->depthBias = s->depthBias;
    t->slopeBias = s->slopeBias;
    t->cameraVisibility = s->cameraVisibility;
    t->textureGroup = s->textureGroup;
    // Comes last so that the target's sub-materials receive the colours just copied.
    meshMaterialToSubsets(t);
}

void meshSetDepthBias(K3D::cMesh* mesh, bool on, float slopeBias, float depthBias) {
    if (!mesh) return;
    mesh->depthBiasOn = on ? 1 : 0;
    mesh->slopeBias = slopeBias;
    mesh->depthBias = depthBias;
}

void meshEnsureStages(K3D::cMesh* mesh, int count) {
    if (!mesh) return;
    meshReleaseEffect(mesh);
    meshEnsureStageCount(mesh, count);
    // Remembers the fvf the first time only. meshReleaseEffect needs a non-zero baseFvf before it
    // drops a declaration.
    if (!mesh->baseFvf) mesh->baseFvf = mesh->fvf;
}

bool meshSetEffect(K3D::cMesh* mesh, int stageCount, K3D::cSpecialEffect* effect) {
    if (!mesh) return false;
    // Saved because meshEnsureStages releases the old effect and clears the flag on the way.
    const uint8_t shared = mesh->effectShared;
    meshEnsureStages(mesh, stageCount);
    mesh->effectShared = shared;
    mesh->effectOn = 1;
    mesh->effect = effect;
    if (!effect) return false;
    mesh->effectPassOn = 1;
    // The effect starts from the base vertices, undoing changes made since they were kept. As in
    // meshRestoreVertices, a base of another size is not used.
    if (!mesh->baseVertices.empty() && mesh->baseVertices.size() == mesh->vertices.size()) {
        mesh->vertices = mesh->baseVertices;
        mesh->verticesChanged = 1;
    }
    return true;
}

// A null effect just removes the present one and counts as success. Otherwise the mesh takes over
// the effect unless effectShared is set.
bool meshAttachEffect(K3D::cMesh* mesh, K3D::cSpecialEffect* effect) {
    if (!mesh) return false;
    if (!effect) {
        meshReleaseEffect(mesh);
        return true;
    }
    constexpr int kMaxEffectTextures = 8;
    meshSetEffect(mesh, mesh->stageCount, effect);
    // The texture count is tested first, so setupMesh does not run for an effect with more than
    // eight.
    if (effect->textureCount <= kMaxEffectTextures && effect->setupMesh(mesh)) {
        const std::string& name = effect->fileName;
        // A name that does not fit leaves effectFile empty, since the release during meshSetEffect
        // cleared it.
        if (name.size() < sizeof mesh->effectFile) std::strcpy(mesh->effectFile, name.c_str());
        return true;
    }
    // On failure this deletes the effect unless it is shared, so the caller must not use an
    // unshared one after a false answer.
    meshReleaseEffect(mesh);
    return false;
}

namespace {

constexpr size_t kMaxPath = 259;

int tryPath(std::string path, int flags) {
    // Longer paths are cut to 259 characters before the lookup.
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    return meshImages.findOrLoad ? meshImages.findOrLoad(path.c_str(), flags) : 0;
}

// The name with its last four characters replaced by ".dds".
std::string asDds(const std::string& name) { return name.substr(0, name.size() - 4) + ".dds"; }

}  // namespace

int meshLoadTextureFile(const char* folder, const char* name, int flags) {
    if (!name || !name[0]) return 0;
    const std::string dir = folder ? folder : "";
    const std::string full = name;
    size_t start = 0;
    // Finds the start of the bare name. Control characters count as separators too; the unsigned
    // cast keeps characters above 127 from looking negative and being taken for them.
    for (size_t i = 0; i < full.size(); ++i)
        if (full[i] == '\\' || full[i] == '/' || static_cast<unsigned char>(full[i]) < 32) start = i + 1;
    const std::string bare = full.substr(start);
    if (int image = tryPath(dir + bare, flags)) return image;
    // Swapping the ending needs at least one character before the last four. A shorter name ends
    // the search here.
    if (bare.size() < 5) return 0;
    if (int image = tryPath(dir + asDds(bare), flags)) return image;
    for (const std::string& candidate : {full, bare, dir + full})
        if (int image = tryPath(candidate, flags)) return image;
    return full.size() < 5 ? 0 : tryPath(dir + asDds(full), flags);
}

namespace {

// A multi-material mesh's one stage: the image, modulated by the sub-material colours.
void useSingleStage(K3D::cMesh* mesh, int image) {
    textureStage stage;
    stage.image = image;
    stage.colourOp = kOpModulate;
    stage.colourArg1 = kArgTexture;
    // Replaces the whole list, so earlier references to stages are no longer valid. The second
    // argument keeps its default of 0, the diffuse colour.
    mesh->stages.assign(1, stage);
    mesh->stageCount = 1;
}

}  // namespace

// mode decides how far a loaded texture changes the look. On a single-material mesh, 2 keeps the
// stage settings, 3 sets only the first argument, 4 sets up stage 0 alone, and other values
// modulate and turn diffuse white.
void meshLoadTextures(K3D::cMesh* mesh, const char* folder, int mode, int flags) {
    if (!mesh) return;
    if (mesh->multiMaterial) {
        bool first = true;
        for (meshMaterial& m : mesh->subMaterials) {
            const int image = meshLoadTextureFile(folder, m.fileName, flags);
            m.texture = image && meshImages.data ? meshImages.data(image) : nullptr;
            // White lets the texture show in its own colours. Here only mode 0 does this; other
            // modes keep the sub-material's diffuse.
            if (image && mode == 0) m.diffuse = kWhiteColour;
            if (mode != 2 && mode != 3 && mode != 5) m.ambient = m.diffuse;
            // The first image that loads becomes the mesh's single stage; later ones are held only
            // by their sub-materials.
            if (image && first) {
                first = false;
                useSingleStage(mesh, image);
            }
        }
        if (mode == 5) mesh->materialSet = 1;
        return;
    }
    for (size_t i = 0; i < mesh->stages.size(); ++i) {
        textureStage& s = mesh->stages[i];
        const int image = meshLoadTextureFile(folder, s.fileName, flags);
        if (image) {
            s.image = image;
            s.texture = meshImages.data ? meshImages.data(image) : nullptr;
            if (mode == 4) {
                if (i == 0) s.colourOp = kOpModulate, s.colourArg1 = kArgTexture, s.colourArg2 = kArgDiffuse;
            } else if (mode == 3) {
                s.colourArg1 = kArgTexture;
            } else if (mode != 2) {
                s.colourOp = kOpModulate;
                s.colourArg1 = kArgTexture;
                mesh->diffuse = kWhiteColour;
            }
        } else {
            // A failed load clears the old image, but the file name remains for another try.
            s.image = 0;
            s.texture = nullptr;
        }
        // Runs after any whitening above, so ambient takes the final diffuse.
        if (mode != 2 && mode != 3 && mode != 4) mesh->ambient = mesh->diffuse;
    }
}

void meshConvertFormat(K3D::cMesh* mesh, uint32_t fvf) {
    if (!mesh) return;
    // The base copy has the old vertex layout and could not be restored after the conversion.
    mesh->baseVertices.clear();
    mesh->baseVertices.shrink_to_fit();
    mesh->convertFvf(fvf);
}

void meshReleaseImages(K3D::cMesh* mesh) {
    if (!mesh || !meshImages.remove) return;
    if (mesh->multiMaterial) {
        if (!mesh->stages.empty() && mesh->stages[0].image) meshImages.remove(mesh->stages[0].image);
        return;
    }
    // Numbered images are the caller's; only those loaded for the mesh go.
    for (const textureStage& s : mesh->stages)
        if (s.image < 0) meshImages.remove(s.image);
}

void meshLimbTexture(K3D::cMesh* mesh, int image) {
    if (!mesh) return;
    cImageData* texture = image && meshImages.data ? meshImages.data(image) : nullptr;
    if (mesh->multiMaterial) {
        for (size_t i = 0; i < mesh->subMaterials.size(); ++i) {
            meshMaterial& m = mesh->subMaterials[i];
            // The image goes to the first sub-material only. The others lose their texture but
            // keep their diffuse colour.
            if (i == 0) {
                m.diffuse = kWhiteColour;
                m.texture = texture;
            } else {
                m.texture = nullptr;
            }
            m.ambient = m.diffuse;
        }
        if (image) useSingleStage(mesh, image);
        return;
    }
    for (textureStage& s : mesh->stages) {
        s.image = image;
        s.texture = texture;
        // Image 0 removes the texture and leaves the stage's operation and the diffuse colour
        // alone.
        if (!image) continue;
        s.colourOp = kOpModulate;
        s.colourArg1 = kArgTexture;
        mesh->diffuse = kWhiteColour;
    }
    mesh->ambient = mesh->diffuse;
}
