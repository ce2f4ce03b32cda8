// KModelHandlerObj: the line reader of model and library texts, faces, and the filled model.
#include "framework/model3d/KModelHandlerObj.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/model3d/KModel.h"

namespace {

// Turns model text, and the material libraries it names, into a model of a single frame. load
// takes the text line by line and collects positions, texture coordinates and faces, while a
// library line is read on the spot and appends to the materials. Faces keep raw file numbers and a
// material name until the text ends; only then are they checked and turned into indices, so
// definitions may follow their use. The model is filled as the last step, so a failed load leaves
// it as it was.
constexpr std::size_t kObjCornersKept = 3;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls f(line) for every line of the text: lines end at CR or LF, runs of them are skipped, and
// a NUL byte ends the text.
template <class F>
void forEachLine(const char* text, std::size_t length, F f) {
    // The views handed to f point into the text itself and are never empty. A CR LF pair counts as
    // one run, so it yields no extra line.
    if (!text || length == 0) return;
    const char* end = text + length;
    if (const void* nul = std::memchr(text, 0, length)) end = static_cast<const char*>(nul);
    const char* p = text;
    while (p < end) {
        while (p < end && (*p == '\r' || *p == '\n')) ++p;
        const char* start = p;
        while (p < end && *p != '\r' && *p != '\n') ++p;
        if (p > start) f(std::string_view(start, static_cast<std::size_t>(p - start)));
    }
}

// Splits a line into its keyword (the first word, at most kObjKeywordLength characters kept) and
// its argument (the rest after blanks, at most argumentLength characters).
void splitLine(std::string_view line, std::size_t argumentLength, std::string& keyword, std::string& argument) {
    // For "usemtl  red" the keyword is "usemtl" and the argument "red". A line that starts with a
    // blank gives an empty keyword, and blanks at the end stay in the argument.
    std::size_t i = 0;
    while (i < line.size() && !isBlank(line[i])) ++i;
    keyword.assign(line.substr(0, std::min(i, kObjKeywordLength)));
    while (i < line.size() && isBlank(line[i])) ++i;
    argument.assign(line.substr(i, argumentLength));
}

// The format must have as many %f as there are pointers. Numbers missing from the text leave their
// targets unchanged, so the caller's defaults survive a short line.
void scanFloats(const std::string& argument, const char* format, float* a, float* b = nullptr, float* c = nullptr) {
    if (c)
        std::sscanf(argument.c_str(), format, a, b, c);
    else if (b)
        std::sscanf(argument.c_str(), format, a, b);
    else
        std::sscanf(argument.c_str(), format, a);
}

// A decimal integer as the C library's atoi reads it, saturated instead of overflowing; -1 for an
// empty text.
std::int32_t cornerNumber(std::string_view text) {
    // An empty part means "not given", as the middle of "5//7", and must differ from a written 0.
    if (text.empty()) return -1;
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    // Stopping at one past the 32-bit maximum lets -2147483648 come out exactly while the positive
    // side is clamped to 2147483647. It also keeps value * 10 far from overflowing 64 bits on a
    // long run of digits. Text without digits gives 0.
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1);
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// Reads corners written as vertex/texture/normal and keeps the file's own numbering. Corners after
// the third are not read: "1 2 3 4" keeps 1, 2 and 3.
KModelHandlerObjFace readFace(const std::string& argument) {
    KModelHandlerObjFace face;
    std::size_t corner = 0;
    std::size_t i = 0;
    while (i < argument.size() && corner < kObjCornersKept) {
        while (i < argument.size() && isBlank(argument[i])) ++i;
        std::size_t start = i;
        while (i < argument.size() && !isBlank(argument[i])) ++i;
        // Only blanks were left, so there is no further corner.
        if (i == start) break;
        std::string_view text(argument.data() + start, i - start);
        std::int32_t* numbers[3] = {&face.vertex[corner], &face.texCoord[corner], &face.normal[corner]};
        // "5/2/7" gives vertex 5, texture 2 and normal 7; "5//7" gives texture -1. After a plain
        // "5" the loop ends at once and the other two keep the defaults of the face.
        for (int n = 0; n < 3; ++n) {
            std::size_t slash = text.find('/');
            std::string_view part = text.substr(0, slash);
            *numbers[n] = cornerNumber(part);
            if (slash == std::string_view::npos) break;
            text.remove_prefix(slash + 1);
        }
        ++corner;
    }
    return face;
}

}  // namespace

KModelHandlerObj::KModelHandlerObj() = default;
KModelHandlerObj::~KModelHandlerObj() = default;

// Builds the path from the model's folder and the library name, lowering only the name:
// "Data/Ship.obj" with "Hull.MTL" gives "Data\hull.mtl". A backslash is looked for only when the
// model path has no forward slash.
std::string KModelHandlerObj::libraryPath(const char* modelPath, std::string_view libraryName) {
    std::string name(libraryName.substr(0, kObjFileNameLength));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string model = modelPath ? modelPath : "";
    std::size_t cut = model.rfind('/');
    if (cut == std::string::npos) cut = model.rfind('\\');
    // A model path without a folder names a library beside it, in the same folder.
    std::string path = cut == std::string::npos ? name : model.substr(0, cut) + "/" + name;
    // The cap applies to the joined path too, since folder and name together can exceed what the
    // name alone was cut to.
    if (path.size() > kObjFileNameLength) path.resize(kObjFileNameLength);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool KModelHandlerObj::readLibrary(const char* modelPath, std::string_view name) {
    std::string path = libraryPath(modelPath, name);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!KResource::loadResource(path.c_str(), buffer, size)) {
        KMiscTools::log("Obj: failed to load material library '%s'", path.c_str());
        return false;
    }
    // The loaded buffer belongs to this function; the array form of unique_ptr releases it with
    // delete[] on every way out.
    std::unique_ptr<unsigned char[]> text(buffer);
    parseMaterialLibrary(reinterpret_cast<const char*>(text.get()), size);
    return true;
}

// Appends to the materials already there, so several libraries add up in the order they are named.
void KModelHandlerObj::parseMaterialLibrary(const char* text, std::size_t length) {
    if (!text) return;
    KModelHandlerObjMaterial* current = nullptr;
    std::string keyword, argument;
    forEachLine(text, length, [&](std::string_view line) {
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        splitLine(line, kObjFileNameLength, keyword, argument);
        if (keyword == "newmtl") {
            materials_.emplace_back();
            // Taken anew after every append, because growing the list may move the materials and
            // leave an older pointer dangling.
            current = &materials_.back();
            current->name = argument.substr(0, kObjNameLength);
            return;
        }
        // Values before the first material have nothing to belong to.
        if (!current) return;
        if (keyword == "d" || keyword == "tr")
            scanFloats(argument, "%f", &current->dissolve);
        else if (keyword == "Ka")
            scanFloats(argument, "%f %f %f", &current->ambient[0], &current->ambient[1], &current->ambient[2]);
        else if (keyword == "Kd")
            scanFloats(argument, "%f %f %f", &current->diffuse[0], &current->diffuse[1], &current->diffuse[2]);
        else if (keyword == "Ks")
            scanFloats(argument, "%f %f %f", &current->specular[0], &current->specular[1], &current->specular[2]);
        else if (keyword == "map_Kd")
            current->textureFile = argument;
        else if (keyword == "map_d")
            current->alphaMapFile = argument;
    });
}

bool KModelHandlerObj::load(const char* path, const unsigned char* data, std::size_t size, KModel* model) {
    if (!model) return false;
    // Cleared at the start because an earlier load that failed may have left its data behind.
    materials_.clear();
    positions_.clear();
    normals_.clear();
    texCoords_.clear();
    faces_.clear();

    bool ok = true;
    std::string currentMaterial;
    std::string keyword, argument;
    forEachLine(reinterpret_cast<const char*>(data), data ? size : 0, [&](std::string_view line) {
        // forEachLine cannot be stopped, so once a library has failed the remaining lines are
        // passed over here.
        if (!ok || line.empty() || isBlank(line.front())) return;
        splitLine(line, kObjArgumentLength, keyword, argument);
        if (keyword == "v") {
            KVector3& p = positions_.emplace_back();
            scanFloats(argument, "%f %f %f", &p.x, &p.y, &p.z);
        } else if (keyword == "vn") {
            KVector3& n = normals_.emplace_back();
            scanFloats(argument, "%f %f %f", &n.x, &n.y, &n.z);
        } else if (keyword == "vt") {
            KVector2& t = texCoords_.emplace_back();
            scanFloats(argument, "%f %f", &t.x, &t.y);
        } else if (keyword == "f") {
            KModelHandlerObjFace face = readFace(argument);
            // The name is stored and not an index, because the library that defines it may be
            // named further down.
            face.material = currentMaterial;
            faces_.push_back(std::move(face));
        } else if (keyword == "usemtl") {
            currentMaterial = argument;
        } else if (keyword == "mtllib") {
            // A library that cannot be loaded fails the whole model.
            ok = readLibrary(path, argument);
        }
    });
    if (!ok) return false;

    // Guarantees that index 0 exists, since faces without a matching material fall back to it.
    if (materials_.empty()) materials_.emplace_back();

    std::vector<KModelMaterial> materials(materials_.size());
    for (std::size_t m = 0; m < materials_.size(); ++m) {
        const KModelHandlerObjMaterial& in = materials_[m];
        KModelMaterial& out = materials[m];
        std::snprintf(out.name, sizeof out.name, "%s", in.name.c_str());
        std::snprintf(out.textureFile, sizeof out.textureFile, "%s", in.textureFile.c_str());
        std::snprintf(out.alphaMapFile, sizeof out.alphaMapFile, "%s", in.alphaMapFile.c_str());
        out.r = in.diffuse[0];
        out.g = in.diffuse[1];
        out.b = in.diffuse[2];
        // An alpha map makes a material both transparent and visible from behind.
        out.doubleSided = out.transparent = !in.alphaMapFile.empty();
    }

    std::vector<KModelTriangle> triangles(faces_.size());
    for (std::size_t f = 0; f < faces_.size(); ++f) {
        const KModelHandlerObjFace& face = faces_[f];
        KModelTriangle& tri = triangles[f];
        for (int k = 0; k < 3; ++k) {
            const int corner = 2 - k;   // the file's order reversed
            const std::int32_t v = face.vertex[corner];
            // File numbers start at 1 and indices at 0, so 1 becomes 0 and 12 becomes 11. With no
            // positions at all even index 0 fails the test that follows.
            tri.vertex[k] = v >= 1 ? v - 1 : 0;
            // A face that names a vertex or texture coordinate the file lacks cannot be built.
            if (static_cast<std::size_t>(tri.vertex[k]) >= positions_.size()) return false;
            const std::int32_t t = face.texCoord[corner];
            // A corner without a texture coordinate holds a number below 1 and keeps the
            // triangle's default uv.
            if (t >= 1) {
                if (static_cast<std::size_t>(t - 1) >= texCoords_.size()) return false;
                tri.uv[k][0] = texCoords_[static_cast<std::size_t>(t - 1)].x;
                tri.uv[k][1] = texCoords_[static_cast<std::size_t>(t - 1)].y;
            }
        }
        // The first material with the face's name is used; without a match the face keeps material
        // 0.
        tri.material = 0;
        for (std::size_t m = 0; m < materials_.size(); ++m)
            if (materials_[m].name == face.material) {
                tri.material = static_cast<std::int32_t>(m);
                break;
            }
    }

    // Must be read before the positions are moved out, when their count is lost.
    const auto vertexCount = static_cast<std::int32_t>(positions_.size());
    std::vector<std::vector<KVector3>> frames(1);
    frames[0] = std::move(positions_);
    // A moved-from vector has no specified content, so clear makes it definitely empty. The other
    // lists are no longer needed either.
    positions_.clear();
    normals_.clear();
    texCoords_.clear();
    faces_.clear();
    model->fill(vertexCount, std::move(frames), std::move(triangles), std::move(materials));
    return true;
}
