/*
 * Reads a loose key and value text into an ordered list of pairs and plays it onto an engine
 * object. parse appends to entries_, which apply, applyWindows and the two questions then scan;
 * without a clear, a second load adds to the first. apply acts on some keys at once but holds axis
 * scales and size ranges until its loop ends, so those win over the plain scale key. write goes
 * the other way, from an object's state to text, and does not use entries_.
 */
#include "course/scene/entity_properties.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "course/scene/placed_entity.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/file_data.h"
#include "platform/win32/files.h"

namespace course {

namespace {

bool isSeparator(char c) { return c == '=' || c == '\n' || c == ' '; }

// The standard text-to-number readings: leading digits, a trailing carriage return ignored.
int integerOf(const std::string& v) { return std::atoi(v.c_str()); }
float realOf(const std::string& v) { return static_cast<float>(std::atof(v.c_str())); }

}  // namespace

void EntityProperties::load(const std::string& path) {
    std::int32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> raw = K3D::readWholeFile(path.c_str(), size);
    if (!raw) return;
    parse(std::string(reinterpret_cast<const char*>(raw.get()), static_cast<std::size_t>(size)));
}

// Line ends mean no more than spaces: tokens pair up by position, so "scale = 1.5" gives scale and
// 1.5.
void EntityProperties::parse(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && isSeparator(text[k])) ++k;
        std::size_t end = k;
        while (end < text.size() && !isSeparator(text[end]) && text[end] != '\0') ++end;
        // A token of 300 characters keeps its first 255; k still moves to its real end, so the
        // rest does not become another token.
        if (end > k) tokens.push_back(text.substr(k, std::min(end - k, kMaxText)));
        k = end;
        // A zero byte ends the text. It is no separator, so without this break the loop would
        // stand still on it.
        if (k < text.size() && text[k] == '\0') break;
    }
    // A key without a value at the end of the text is dropped.
    for (std::size_t t = 0; t + 1 < tokens.size(); t += 2) entries_.emplace_back(tokens[t], tokens[t + 1]);
}

void EntityProperties::apply(int object, int image) {
    float sx = -1.0f, sy = -1.0f, sz = -1.0f;
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    // offsetY and randomYRotate overwrite the whole position and rotation, so placing or turning
    // the object has to follow apply.
    for (const auto& [key, value] : entries_) {
        const int i = integerOf(value);
        const float r = realOf(value);
        if (key == "scalex") sx = r * 100.0f;
        else if (key == "scaley") sy = r * 100.0f;
        else if (key == "scalez") sz = r * 100.0f;
        else if (key == "scale") objectScale(object, r * 100.0f, r * 100.0f, r * 100.0f);
        else if (key == "normals") {
            if (i == 1) objectComputeNormals(object);
        } else if (key == "offsetY") objectPosition(object, 0.0f, r, 0.0f);
        else if (key == "minWidth") minWidth = i;
        else if (key == "maxWidth") maxWidth = i;
        else if (key == "minHeight") minHeight = i;
        else if (key == "maxHeight") maxHeight = i;
        else if (key == "randomYRotate") {
            if (i == 1) objectRotate(object, 0.0f, static_cast<float>(randomInt(0, 360)), 0.0f);
        } else if (key == "cull") {
            if (i == 0) objectSetCull(object, 0);
        } else if (key == "uniqueid") uniqueId_ = i;
        else if (key == "alphafactor") objectSetAlpha(object, r);
        else if (key == "transparency") {
            objectComputeNormals(object);
            objectSetTransparency(object, 4);
            objectSetMipmapBias(object, -4.0f);
        } else if (key == "window") limbSetSecondTexture(object, i, image);
    }
    // An axis the text does not give keeps the object's own scale.
    if (sx >= 0.0f || sy >= 0.0f || sz >= 0.0f) {
        const auto keep = [](float given, float current) { return given >= 0.0f ? given : current * 100.0f; };
        // Text scales are factors and objectScale takes percent: scale = 2 with scaley = 3 ends at
        // 200, 300, 200, whichever comes first.
        objectScale(object, keep(sx, objectScaleX(object)), keep(sy, objectScaleY(object)), keep(sz, objectScaleZ(object)));
    }
    // Without a minWidth, or with 0, random sizing is off, heights included. The ranges are
    // already percent, so 80 and 120 give a width between them, and the result replaces the scales
    // set above.
    if (minWidth != 0) {
        const auto between = [](int low, int high) {
            if (high < low) std::swap(low, high);
            // Negative bounds become 0 first, since the cast would turn -1 into a huge number.
            return static_cast<float>(randomInt(static_cast<unsigned>(std::max(low, 0)), static_cast<unsigned>(std::max(high, 0))));
        };
        const float w = between(minWidth, maxWidth);
        const float h = between(minHeight, maxHeight);
        objectScale(object, w, h, w);
    }
}

// Sets the image without a full apply, which could draw random turns and sizes again and reset the
// position.
void EntityProperties::applyWindows(int object, int image) {
    for (const auto& [key, value] : entries_)
        if (key == "window") limbSetSecondTexture(object, integerOf(value), image);
}

bool EntityProperties::receivesShadows() const {
    for (const auto& [key, value] : entries_)
        if (key == "receive_shadows" && integerOf(value) != 0) return true;
    return false;
}

bool EntityProperties::followsTerrain() const {
    // Following is the default. One 0 ends it, and so does a value that is no number, since atoi
    // gives 0 for it.
    for (const auto& [key, value] : entries_)
        if (key == "terrain_height" && integerOf(value) == 0) return false;
    return true;
}

void EntityProperties::write(const PlacedEntity& placed, const std::string& path, int object) {
    const objectRecord* o = objectGet(object);
    // Checked before the open, because mode "w" would empty an existing file.
    if (!o || o->meshes.empty()) return;
    std::FILE* f = platform::openFile(path.c_str(), "w");
    if (!f) return;
    const K3D::cMesh* mesh = o->meshes.front();
    std::fprintf(f, "scale  = %f\n", o->scale.x);
    std::fprintf(f, "lights = %i\n", mesh->lighting ? 1 : 0);
    std::fprintf(f, "cull   = %i\n", mesh->culling ? 1 : 0);
    std::fprintf(f, "transparency   = %i\n", mesh->transparency ? 1 : 0);
    for (std::int32_t limb : placed.windows) std::fprintf(f, "window = %i\n", limb);
    std::fclose(f);
}

}  // namespace course
