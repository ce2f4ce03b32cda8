// KModelHandler3ds: the chunk walk, the keyframer's tracks and node tree, and the baking of every
// whole frame into the model.
#include "framework/model3d/KModelHandler3ds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/model3d/KModel.h"

namespace {

// Applied to a map's angle, which is taken as degrees. Rotation keys go to fromAxisAngle without
// this factor.
constexpr float k3dsDegreesToRadians = 3.1415927f / 180.0f;
// Bytes of one position or scaling key: a 4-byte frame number, 2 bytes of flags and three 4-byte
// floats, 4 + 2 + 12 = 18.
constexpr std::size_t k3dsPositionKeySize = 18;
// Bytes of one rotation key: frame number, flags, then the angle and a three-part axis, 4 + 2 + 16
// = 22.
constexpr std::size_t k3dsRotationKeySize = 22;
constexpr float k3dsPercentScale = 100.0f;

struct ChunkName {
    std::uint16_t id;
    const char* name;
};

// Names for trace output. Being listed here does not mean a chunk is read: the switch in readChunk
// decides that, and an id without a case there is stepped over.
constexpr ChunkName kChunkNames[] = {
    {0x4D4D, "MAIN3DS"},         {0x3D3D, "EDIT3DS"},          {0xB000, "KEYF3DS"},
    {0x4000, "EDIT_OBJECT"},     {0x4100, "OBJ_TRIMESH"},      {0x4110, "TRI_VERTEXL"},
    {0x4120, "TRI_FACEL1"},      {0x4130, "MSH_MAT_GROUP"},    {0x4150, "SMOOTH_GROUP"},
    {0x4140, "TRI_TEXCOORD"},    {0x4160, "TRI_LOCAL"},        {0xAFFF, "EDIT_MATERIAL"},
    {0xA000, "MAT_NAME"},        {0xA010, "MAT_AMBIENT"},      {0xA020, "MAT_DIFFUSE"},
    {0xA030, "MAT_SPECULAR"},    {0x0010, "COLOR_F"},          {0xA081, "MAT_TWO_SIDED"},
    {0xA200, "MAT_TEXMAP"},      {0xA210, "MAT_OPACMAP"},      {0x0030, "INT_PERCENTAGE"},
    {0xA300, "MAT_MAPNAME"},     {0xA354, "MAT_MAP_USCALE"},   {0xA356, "MAT_MAP_VSCALE"},
    {0xA358, "MAT_MAP_UOFFSET"}, {0xA35A, "MAT_MAP_VOFFSET"},  {0xA35C, "MAT_MAP_ANG"},
    {0xB002, "OBJECT_NODE_TAG"}, {0xB030, "NODE_ID"},          {0xB010, "NODE_HDR"},
    {0xB013, "PIVOT"},           {0xB020, "POS_TRACK_TAG"},    {0xB021, "ROT_TRACK_TAG"},
    {0xB022, "SCL_TRACK_TAG"},   {0x0002, "MAIN_VERS"},        {0x0100, "EDIT_CONFIG1"},
    {0x3D3E, "EDIT_CONFIG2"},    {0xA040, "MAT_SHININESS"},    {0xA041, "MAT_SHIN2PCT"},
    {0xA050, "MAT_TRANSPARENCY"}, {0xA052, "MAT_XPFALL"},      {0xA053, "MAT_REFBLUR"},
    {0xA084, "MAT_SELF_ILPCT"},  {0xA087, "MAT_WIRESIZE"},     {0xA08A, "MAT_XPFALLIN"},
    {0xA100, "MAT_SHADING"},     {0xA351, "MAT_MAP_TILING"},   {0xA353, "MAT_MAP_TEXBLUR"},
    {0xB008, "KFSEG"},           {0xB009, "KFCURTIME"},        {0xB00A, "KFHDR"},
    {0xB011, "INSTANCE_NAME"},   {0xB014, "BOUNDBOX"},         {0xB023, "FOV_TRACK_TAG"},
};

// n + 1 copies of the mark for something n levels down; nothing from the prefix limit on.
std::string tracePrefix(char mark, int levels) {
    // Node trees can be deep, so beyond the limit the line is logged without marks instead of with
    // an ever longer prefix.
    if (levels >= k3dsTracePrefixLimit) return std::string();
    return std::string(static_cast<std::size_t>(levels) + 1, mark);
}

// The value of a track at a whole frame: the keys around it, and the weight between them.
void trackSpan(const std::vector<KModelHandler3dsKey>& keys, float frame, const KModelHandler3dsKey*& prev,
               const KModelHandler3dsKey*& next, float& weight) {
    // The last key is the starting answer and stands when no key lies after the frame, so a track
    // holds its end value. The caller must pass at least one key, since back() and front() need
    // one.
    prev = next = &keys.back();
    weight = 0.0f;
    // Before the first key its value is held in the same way, with weight 0.
    if (frame < static_cast<float>(keys.front().frame)) {
        prev = next = &keys.front();
        return;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // The test is strict, so a frame that falls exactly on a key gets that key as prev and
        // weight 0. Where two keys share a frame, the later one counts from that frame on.
        if (static_cast<float>(keys[i + 1].frame) > frame) {
            prev = &keys[i];
            next = &keys[i + 1];
            break;
        }
    }
    // Both numbers become floats before the subtraction, so far-apart key frames cannot overflow
    // an integer.
    float span = static_cast<float>(next->frame) - static_cast<float>(prev->frame);
    // With keys at frames 0 and 10, frame 4 gives 4 / 10 = 0.4. When prev and next are the same
    // key the span is 0 and the division is skipped.
    if (span > 0.0f) weight = (frame - static_cast<float>(prev->frame)) / span;
}

// Straight-line blend of the two surrounding keys; outside the track's range both are the same key
// and its value comes back unchanged. Like trackSpan it needs a non-empty track.
KVector3 vectorAt(const std::vector<KModelHandler3dsKey>& keys, float frame) {
    const KModelHandler3dsKey *prev, *next;
    float w;
    trackSpan(keys, frame, prev, next, w);
    return KVector3(prev->vector.x + (next->vector.x - prev->vector.x) * w,
                    prev->vector.y + (next->vector.y - prev->vector.y) * w,
                    prev->vector.z + (next->vector.z - prev->vector.z) * w);
}

}  // namespace

// Called when a map chunk opens, so a second chunk for the same map starts afresh. Percentage 1
// means that an opacity map without a percentage chunk still makes its material transparent in
// fillModel.
void KModelHandler3dsMap::setDefaults() {
    fileName.clear();
    percentage = 1.0f;
    uOffset = vOffset = 0.0f;
    uScale = vScale = 1.0f;
    angle = 0.0f;
    matrix = KMatrix::identity();
}

// The node's place relative to its parent at one frame. The left factor of a product acts first,
// so a point is scaled, then rotated, then moved; another order would let the scale stretch the
// offset. An empty track adds no factor.
KMatrix KModelHandler3dsNode::localMatrixAt(float frame) const {
    KMatrix m = KMatrix::identity();
    if (!scaleKeys.empty()) {
        KVector3 s = vectorAt(scaleKeys, frame);
        m = m * KMatrix::scaling(s.x, s.y, s.z);
    }
    if (!rotationKeys.empty()) {
        const KModelHandler3dsKey *prev, *next;
        float w;
        trackSpan(rotationKeys, frame, prev, next, w);
        KQuaternion q;
        KQuaternion::slerp(q, prev->rotation, next->rotation, w);
        KMatrix r;
        q.toMatrix(r);
        m = m * r;
    }
    if (!positionKeys.empty()) {
        KVector3 p = vectorAt(positionKeys, frame);
        m = m * KMatrix::translation(p.x, p.y, p.z);
    }
    return m;
}

KModelHandler3ds::KModelHandler3ds() = default;
KModelHandler3ds::~KModelHandler3ds() = default;

const char* KModelHandler3ds::chunkName(std::uint16_t id) {
    for (const ChunkName& entry : kChunkNames)
        if (entry.id == id) return entry.name;
    return "*unknown*";
}

// Walks the chunks into the reader's own meshes, materials and nodes, then lets fillModel turn
// these into the model. The model is emptied first and again on failure, so a failed load leaves
// no partial contents.
bool KModelHandler3ds::load(const char* /*path*/, const unsigned char* data, std::size_t size, KModel* model) {
    if (!model) return false;
    model->freeModel();
    data_ = data;
    // Null data counts as zero bytes, which readChunk refuses because no header fits.
    size_ = data ? size : 0;
    meshes_.clear();
    materials_.clear();
    nodes_.clear();
    // The root must be the first node: fillModel and traceNodes start from nodes_.front(), and the
    // parent search finds it first for the parent id -1.
    auto root = std::make_unique<KModelHandler3dsNode>();
    root->name = "___root___";
    root->nodeId = -1;
    nodes_.push_back(std::move(root));

    // The file is one outer chunk holding all others; bytes after that chunk are not looked at.
    bool ok = readChunk(0, size_, 0) && fillModel(model);
    meshes_.clear();
    materials_.clear();
    nodes_.clear();
    if (!ok) model->freeModel();
    return ok;
}

// Reads the chunks lying one after another from start to end. An empty range succeeds, while
// leftover bytes too few for a header fail the load.
bool KModelHandler3ds::readChildren(std::size_t start, std::size_t end, int depth) {
    std::size_t position = start;
    while (position < end) {
        KModelReadCursor header(data_, end);
        std::uint32_t size = 0;
        if (!header.seek(position + 2) || !header.u32(size)) return false;
        // This must come before the step forward: readChunk refuses a size smaller than the header
        // or reaching past end, so position keeps growing and lands on end at the latest.
        if (!readChunk(position, end, depth)) return false;
        position += size;
    }
    return true;
}

// Reads a zero-terminated text that must end inside the chunk. The cursor has to be one bounded by
// the same end, or the room computed here would be wrong.
bool KModelHandler3ds::readText(KModelReadCursor& cursor, std::size_t end, std::string& out) {
    const unsigned char* start = cursor.here();
    std::size_t room = end - cursor.position();
    const void* nul = std::memchr(start, 0, room);
    if (!nul) return false;
    std::size_t length = static_cast<const unsigned char*>(nul) - start;
    // Long text is cut to k3dsTextSize - 1 characters, but the cursor still passes all of it and
    // its terminator, so the fields behind it are read from the right place. Names compared later
    // were all cut alike.
    out.assign(reinterpret_cast<const char*>(start), std::min(length, k3dsTextSize - 1));
    return cursor.skip(length + 1);
}

// Reads one chunk and, through readChildren, those inside it. The members mesh_, material_, map_,
// colour_ and node_ say what is being filled; a data chunk that finds its target null is accepted
// and skipped, as are unknown ids. False stops the whole load.
bool KModelHandler3ds::readChunk(std::size_t start, std::size_t limit, int depth) {
    // The depth test bounds the recursion on deeply nested input. Start is compared with limit
    // before the subtraction, which would otherwise wrap to a huge unsigned number.
    if (depth > k3dsMaxChunkDepth || start > limit || limit - start < k3dsChunkHeaderSize) return false;
    KModelReadCursor cursor(data_, limit);
    std::uint16_t id = 0;
    std::uint32_t size = 0;
    cursor.seek(start);
    cursor.u16(id);
    cursor.u32(size);
    // The stored size includes the header. With 100 bytes left before limit, a chunk may claim
    // from k3dsChunkHeaderSize up to 100.
    if (size < k3dsChunkHeaderSize || size > limit - start) return false;
    const std::size_t end = start + size;
    const std::size_t body = start + k3dsChunkHeaderSize;
    if (traceLevel_ >= 2)
        KMiscTools::log("%s Chunk: 0x%04X (%s), size %d", tracePrefix('*', depth).c_str(), id, chunkName(id),
                        static_cast<int>(size));
    // Reads of the chunk's data stop at its end.
    KModelReadCursor in(data_, end);
    in.seek(body);

    switch (id) {
        case k3dsMain:
        case k3dsEdit:
        case k3dsKeyframer:
            return readChildren(body, end, depth + 1);

        case k3dsEditObject: {
            // The name comes before the child chunks and is kept in objectName_ for the mesh among
            // them. It is cleared afterwards so that a later mesh outside an object does not
            // inherit it.
            if (!readText(in, end, objectName_)) return false;
            bool ok = readChildren(in.position(), end, depth + 1);
            objectName_.clear();
            return ok;
        }

        case k3dsTriMesh: {
            if (traceLevel_ >= 2) KMiscTools::log("Object '%s'", objectName_.c_str());
            auto mesh = std::make_unique<KModelHandler3dsMesh>();
            mesh->name = objectName_;
            // The previous target is saved and put back, so chunks after this one do not write
            // into a finished mesh. The same pattern serves materials, colours, maps and nodes
            // below.
            KModelHandler3dsMesh* outer = mesh_;
            mesh_ = mesh.get();
            bool ok = readChildren(body, end, depth + 1);
            mesh_ = outer;
            meshes_.push_back(std::move(mesh));
            return ok;
        }

        case k3dsVertexList: {
            if (!mesh_) return true;
            std::uint16_t count = 0;
            // Checking the count against the bytes left covers every read in the loop, which is
            // why those results are not tested. With 35 bytes left, 35 / 12 = 2, so a count of 3
            // is refused before any memory is taken.
            if (!in.u16(count) || in.left() / 12 < count) return false;
            mesh_->vertices.assign(count, KVector3());
            for (KVector3& v : mesh_->vertices) {
                in.f32(v.x);
                in.f32(v.y);
                in.f32(v.z);
            }
            return true;
        }

        case k3dsFaceList: {
            if (!mesh_) return true;
            std::uint16_t count = 0;
            if (!in.u16(count) || in.left() / 8 < count) return false;
            mesh_->faces.assign(count, KModelHandler3dsTri());
            for (KModelHandler3dsTri& face : mesh_->faces) {
                std::uint16_t a = 0, b = 0, c = 0, flags = 0;
                in.u16(a);
                in.u16(b);
                in.u16(c);
                // The flags are not used, but reading them moves the cursor to the next 8-byte
                // face.
                in.u16(flags);
                face.a = a;
                face.b = b;
                face.c = c;
            }
            // Child chunks follow the faces and assign materials and smoothing groups to them, so
            // the face list must be in place by now.
            return readChildren(in.position(), end, depth + 1);
        }

        case k3dsMaterialGroup: {
            if (!mesh_) return true;
            std::string name;
            std::uint16_t count = 0;
            if (!readText(in, end, name) || !in.u16(count) || in.left() / 2 < count) return false;
            // The search covers the materials read so far, and the first of a repeated name wins.
            // Without a match the index stays -1 and the faces keep the material they had.
            std::int32_t index = -1;
            for (std::size_t m = 0; m < materials_.size(); ++m)
                if (materials_[m]->name == name) {
                    index = static_cast<std::int32_t>(m);
                    break;
                }
            for (std::uint16_t i = 0; i < count; ++i) {
                std::uint16_t face = 0;
                in.u16(face);
                // The face numbers are still read when no material matched; a number beyond the
                // face list is ignored instead of failing the load.
                if (index >= 0 && face < mesh_->faces.size()) mesh_->faces[face].material = index;
            }
            return true;
        }

        case k3dsSmoothGroup: {
            if (!mesh_) return true;
            // This chunk has no count of its own: it holds one 32-bit value per face already read,
            // in face order.
            if (in.left() / 4 < mesh_->faces.size()) return false;
            for (KModelHandler3dsTri& face : mesh_->faces) in.u32(face.smoothingGroup);
            return true;
        }

        case k3dsTexCoords: {
            if (!mesh_) return true;
            // The pair count is independent of the vertex count; fillModel copes with a shorter
            // list.
            std::uint16_t count = 0;
            if (!in.u16(count) || in.left() / 8 < count) return false;
            mesh_->texCoords.assign(count, KVector2());
            for (KVector2& t : mesh_->texCoords) {
                in.f32(t.x);
                in.f32(t.y);
            }
            return true;
        }

        case k3dsLocalFrame: {
            if (!mesh_) return true;
            float rows[12];
            if (!in.f32s(rows, 12)) return false;
            KMatrix m = KMatrix::identity();
            // The file holds four rows of three floats, the last row being the translation. The
            // fourth column keeps its identity values, so the matrix can be inverted and
            // multiplied like any other.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) m.m[r][c] = rows[r * 3 + c];
            mesh_->localMatrix = m;
            return true;
        }

        case k3dsEditMaterial: {
            auto material = std::make_unique<KModelHandler3dsMaterial>();
            KModelHandler3dsMaterial* outer = material_;
            material_ = material.get();
            bool ok = readChildren(body, end, depth + 1);
            material_ = outer;
            materials_.push_back(std::move(material));
            return ok;
        }

        case k3dsMatName:
            if (!material_) return true;
            return readText(in, end, material_->name);

        case k3dsMatAmbient:
        case k3dsMatDiffuse:
        case k3dsMatSpecular: {
            if (!material_) return true;
            float* colour = id == k3dsMatAmbient ? material_->ambient
                            : id == k3dsMatDiffuse ? material_->diffuse
                                                   : material_->specular;
            // Only the float form is read: a colour given any other way stays white.
            colour[0] = colour[1] = colour[2] = 1.0f;
            float* outer = colour_;
            // The colour chunk inside does not know which colour it belongs to and writes wherever
            // colour_ points.
            colour_ = colour;
            bool ok = readChildren(body, end, depth + 1);
            colour_ = outer;
            return ok;
        }

        case k3dsColorFloat:
            if (!colour_) return true;
            return in.f32s(colour_, 3);

        case k3dsMatTwoSided:
            if (material_) material_->twoSided = true;
            return true;

        case k3dsMatTexMap:
        case k3dsMatOpacMap: {
            if (!material_) return true;
            KModelHandler3dsMap* map = id == k3dsMatTexMap ? &material_->textureMap : &material_->opacityMap;
            // An opacity map makes the material two-sided even when the file has no two-sided
            // chunk for it, and this holds also if the map's percentage is 0.
            if (id == k3dsMatOpacMap) material_->twoSided = true;
            map->setDefaults();
            KModelHandler3dsMap* outer = map_;
            map_ = map;
            bool ok = readChildren(body, end, depth + 1);
            map_ = outer;
            return ok;
        }

        case k3dsPercentInt: {
            if (!map_) return true;
            std::uint16_t value = 0;
            if (!in.u16(value)) return false;
            // A stored 50 becomes 0.5. For an opacity map, 0 keeps the material opaque in
            // fillModel.
            map_->percentage = static_cast<float>(value) / k3dsPercentScale;
            return true;
        }

        case k3dsMapName:
            if (!map_) return true;
            return readText(in, end, map_->fileName);

        case k3dsMapUScale:
            return !map_ || in.f32(map_->uScale);
        case k3dsMapVScale:
            return !map_ || in.f32(map_->vScale);
        case k3dsMapUOffset:
            return !map_ || in.f32(map_->uOffset);
        case k3dsMapVOffset:
            return !map_ || in.f32(map_->vOffset);
        case k3dsMapAngle:
            if (!map_) return true;
            if (!in.f32(map_->angle)) return false;
            // The matrix is what fillModel applies to the texture coordinates, so it has to be
            // rebuilt whenever the angle is read.
            map_->matrix = KMatrix::rotationZ(map_->angle * k3dsDegreesToRadians);
            return true;

        case k3dsNodeTag: {
            auto node = std::make_unique<KModelHandler3dsNode>();
            KModelHandler3dsNode* outer = node_;
            // The node's id and parent id come from chunks inside it, so it is linked after its
            // children are read. It joins nodes_ only after the search, so it cannot become its
            // own parent and the tree has no loops. A node whose parent is not found stays
            // unattached and moves no mesh.
            node_ = node.get();
            bool ok = readChildren(body, end, depth + 1);
            node_ = outer;
            // The node hangs below the first node read before it that carries its parent's id.
            for (auto& earlier : nodes_)
                if (earlier->nodeId == node->parentId) {
                    node->parent = earlier.get();
                    earlier->children.push_back(node.get());
                    break;
                }
            nodes_.push_back(std::move(node));
            return ok;
        }

        case k3dsNodeId: {
            if (!node_) return true;
            // Ids are read as signed 16-bit numbers, so a parent stored as 0xFFFF is -1, the
            // root's id.
            std::int16_t value = 0;
            if (!in.i16(value)) return false;
            node_->nodeId = value;
            return true;
        }

        case k3dsNodeHeader: {
            if (!node_) return true;
            std::uint16_t flags1, flags2;
            std::int16_t parent = 0;
            // The order of these reads is the order in the file; the two flag words are passed
            // over to reach the parent id. The name later links the node to the mesh it moves.
            if (!readText(in, end, node_->name) || !in.u16(flags1) || !in.u16(flags2) || !in.i16(parent)) return false;
            node_->parentId = parent;
            return true;
        }

        case k3dsPivot:
            if (!node_) return true;
            return in.f32(node_->pivot.x) && in.f32(node_->pivot.y) && in.f32(node_->pivot.z);

        case k3dsPositionTrack:
        case k3dsRotationTrack:
        case k3dsScaleTrack:
            if (!node_) return true;
            return readTrack(in, end, id);

        default:
            return true;
    }
}

// Reads one track of keys into the current node, replacing an earlier track of that kind. The
// caller has made sure that node_ is set.
bool KModelHandler3ds::readTrack(KModelReadCursor& in, std::size_t /*end*/, std::uint16_t id) {
    const std::size_t start = in.position();
    std::uint16_t count = 0;
    if (!in.seek(start + k3dsTrackCountOffset) || !in.u16(count) || !in.seek(start + k3dsTrackHeaderSize)) return false;
    const bool rotation = id == k3dsRotationTrack;
    const std::size_t keySize = rotation ? k3dsRotationKeySize : k3dsPositionKeySize;
    // Done before the keys are allocated; it also guarantees that the unchecked reads below find
    // their bytes.
    if (in.left() / keySize < count) return false;
    std::vector<KModelHandler3dsKey> keys(count);
    for (KModelHandler3dsKey& key : keys) {
        std::uint16_t flags = 0;
        in.i32(key.frame);
        in.u16(flags);
        if (rotation) {
            float angle = 0, ax = 0, ay = 0, az = 0;
            in.f32(angle);
            in.f32(ax);
            in.f32(ay);
            in.f32(az);
            // The angle is passed on as stored but negated, so the key turns the opposite way to
            // the file's sign.
            key.rotation.fromAxisAngle(-angle, ax, ay, az);
        } else {
            in.f32(key.vector.x);
            in.f32(key.vector.y);
            in.f32(key.vector.z);
        }
    }
    // Keys are stored relative to the key before them.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Going upward, the key before has already been made absolute. Position x values 5, 2, 3
        // become 5, 7, 10.
        if (rotation) {
            keys[i].rotation.multiplyInPlace(keys[i - 1].rotation);
        } else {
            keys[i].vector.x += keys[i - 1].vector.x;
            keys[i].vector.y += keys[i - 1].vector.y;
            keys[i].vector.z += keys[i - 1].vector.z;
        }
    }
    if (id == k3dsPositionTrack) {
        if (traceLevel_ >= 2) KMiscTools::log("Read %d translation keys", static_cast<int>(count));
        node_->positionKeys = std::move(keys);
    } else if (rotation) {
        if (traceLevel_ >= 2) KMiscTools::log("Read %d rotation keys", static_cast<int>(count));
        node_->rotationKeys = std::move(keys);
    } else {
        if (traceLevel_ >= 2) KMiscTools::log("Read %d scaling keys", static_cast<int>(count));
        node_->scaleKeys = std::move(keys);
    }
    return true;
}

void KModelHandler3ds::traceNodes() const {
    // Depth first from the root, each node before its children; unattached nodes are not reached.
    std::vector<std::pair<const KModelHandler3dsNode*, int>> stack{{nodes_.front().get(), 0}};
    // An explicit stack replaces recursion, so a long chain of nodes cannot exhaust the call
    // stack. Children are pushed last to first and therefore logged in file order.
    while (!stack.empty()) {
        auto [node, level] = stack.back();
        stack.pop_back();
        KMiscTools::log("%s %d (%s)", tracePrefix('-', level).c_str(), static_cast<int>(node->nodeId), node->name.c_str());
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            stack.emplace_back(*child, level + 1);
    }
}

// Turns the parsed file into the model's arrays: it sizes the animation, checks limits and face
// indices, places every mesh at every whole frame, converts faces and materials, and hands all of
// it to KModel::fill. False is returned before the model receives anything.
bool KModelHandler3ds::fillModel(KModel* model) {
    std::int64_t frames = 1;
    std::int64_t keyWork = 0;
    for (const auto& node : nodes_) {
        for (const auto* track : {&node->positionKeys, &node->rotationKeys, &node->scaleKeys}) {
            if (track->empty()) continue;
            // The last key decides the length: a key at frame 30 needs frames 0 to 30, so 31. The
            // sum is made in 64 bits because the largest 32-bit frame number plus 1 would
            // overflow, and a model without keys still gets one frame.
            frames = std::max(frames, static_cast<std::int64_t>(track->back().frame) + 1);
            // Evaluating a track searches its keys in every frame, so the number of keys counts as
            // per-frame work in the limit check.
            keyWork += static_cast<std::int64_t>(track->size());
        }
    }
    std::int64_t vertices = 0, triangles = 0;
    for (const auto& mesh : meshes_) {
        vertices += static_cast<std::int64_t>(mesh->vertices.size());
        triangles += static_cast<std::int64_t>(mesh->faces.size());
    }
    // This must stay ahead of the casts to 32 bits and of the positions array, which holds frames
    // times vertices.
    if (!KModel::fitsLimits(frames, vertices, triangles, static_cast<std::int64_t>(nodes_.size()) + keyWork)) return false;
    const auto frameCount = static_cast<std::int32_t>(frames);

    if (traceLevel_ >= 1) {
        KMiscTools::log("%d frames", frameCount);
        traceNodes();
    }

    // The conversion of faces looks up a material for each textured face and the model draws by
    // material, so a file without any gets one stand-alone entry.
    if (materials_.empty()) {
        auto fallback = std::make_unique<KModelHandler3dsMaterial>();
        std::fill(std::begin(fallback->ambient), std::end(fallback->ambient), 0.0f);
        materials_.push_back(std::move(fallback));
    }

    // Faces are checked before anything is baked: an index outside its mesh is a broken file.
    for (const auto& mesh : meshes_)
        for (const KModelHandler3dsTri& face : mesh->faces)
            if (static_cast<std::size_t>(std::max({face.a, face.b, face.c})) >= mesh->vertices.size()) return false;

    std::vector<KMatrix> inverseLocal;
    // One inverse per mesh, in the order of meshes_; it does not change between frames, so it is
    // computed once.
    for (const auto& mesh : meshes_) inverseLocal.push_back(mesh->localMatrix.inverse());

    // Which mesh each node moves: the first one of its name, found once for all frames.
    std::vector<KModelHandler3dsMesh*> meshOfNode(nodes_.size(), nullptr);
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        // The index lets the tree walk, which holds node pointers, find its entry in meshOfNode.
        nodes_[n]->index = n;
        for (auto& mesh : meshes_)
            if (mesh->name == nodes_[n]->name) {
                meshOfNode[n] = mesh.get();
                break;
            }
    }

    std::vector<std::vector<KVector3>> positions(frameCount, std::vector<KVector3>(static_cast<std::size_t>(vertices)));
    std::vector<KModelHandler3dsNode*> stack;
    for (std::int32_t f = 0; f < frameCount; ++f) {
        const float frame = static_cast<float>(f);
        // A mesh that no attached node names keeps this identity for the frame. Several nodes may
        // name one mesh; the last one the walk reaches then sets its place.
        for (auto& mesh : meshes_) mesh->currentMatrix = KMatrix::identity();
        stack.assign(1, nodes_.front().get());
        while (!stack.empty()) {
            KModelHandler3dsNode* node = stack.back();
            stack.pop_back();
            if (node->parent) {
                // The parent's matrix must already belong to this frame. It does, because children
                // are pushed after their parent has been handled. The root, having no parent, is
                // passed over.
                node->currentMatrix = node->localMatrixAt(frame) * node->parent->currentMatrix;
                if (KModelHandler3dsMesh* mesh = meshOfNode[node->index]) {
                    mesh->currentMatrix = node->currentMatrix;
                    mesh->pivot = node->pivot;
                }
            }
            for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) stack.push_back(*child);
        }
        std::size_t base = 0;
        for (std::size_t m = 0; m < meshes_.size(); ++m) {
            const KModelHandler3dsMesh& mesh = *meshes_[m];
            // From left to right: out of the file's space into the mesh's own, pivot to the
            // origin, then to the node's place. Without rotation or scale, a vertex at x = 12 with
            // local origin 10, pivot 1 and node position 20 becomes 12 - 10 - 1 + 20 = 21.
            const KMatrix toFrame = inverseLocal[m] *
                                    KMatrix::translation(-mesh.pivot.x, -mesh.pivot.y, -mesh.pivot.z) * mesh.currentMatrix;
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) positions[f][base + v] = toFrame.transformPoint(mesh.vertices[v]);
            // The meshes share one vertex numbering, laid end to end in the order of meshes_. The
            // triangle loop below has to add up its own base in the same way.
            base += mesh.vertices.size();
        }
    }

    std::vector<KModelTriangle> tris;
    tris.reserve(static_cast<std::size_t>(triangles));
    std::int32_t base = 0;
    for (const auto& mesh : meshes_) {
        // The slots start empty for each mesh and are taken by new smoothing values in order of
        // appearance: 1, 2, 1 gives classes 0, 1, 0. Values are compared whole, not bit by bit.
        // Once all slots are taken, a further value falls to class 0.
        std::uint32_t slots[k3dsSmoothingSlots] = {};
        bool used[k3dsSmoothingSlots] = {};
        for (const KModelHandler3dsTri& face : mesh->faces) {
            KModelTriangle tri;
            const std::int32_t corners[3] = {face.c, face.b, face.a};   // the file's order reversed
            for (int k = 0; k < 3; ++k) tri.vertex[k] = corners[k] + base;
            tri.material = face.material;
            tri.smoothingClass = 0;
            for (int s = 0; s < k3dsSmoothingSlots; ++s) {
                if (used[s] && slots[s] == face.smoothingGroup) {
                    tri.smoothingClass = s;
                    break;
                }
                if (!used[s]) {
                    used[s] = true;
                    slots[s] = face.smoothingGroup;
                    tri.smoothingClass = s;
                    break;
                }
            }
            if (!mesh->texCoords.empty()) {
                // The map's rotation turns the coordinates about the picture's centre, hence the
                // 0.5 taken off before and added after. At 180 degrees (1, 0.5) becomes (0.5, 0),
                // then (-0.5, 0), and ends as (0, 0.5).
                const KMatrix& map = materials_[face.material]->textureMap.matrix;
                for (int k = 0; k < 3; ++k) {
                    // Texture pairs are numbered within the mesh, so the base is not added here.
                    // Using corners keeps each pair with its vertex after the order was reversed.
                    const auto vertex = static_cast<std::size_t>(corners[k]);
                    // A vertex that the file gave no pair keeps (0, 0).
                    if (vertex >= mesh->texCoords.size()) continue;
                    const KVector2& t = mesh->texCoords[vertex];
                    KVector3 p(t.x - 0.5f, t.y - 0.5f, 0.0f);
                    float x = p.x * map.m[0][0] + p.y * map.m[1][0] + map.m[3][0];
                    float y = p.x * map.m[0][1] + p.y * map.m[1][1] + map.m[3][1];
                    float w = p.x * map.m[0][3] + p.y * map.m[1][3] + map.m[3][3];
                    if (w != 0.0f) {
                        x /= w;
                        y /= w;
                    }
                    tri.uv[k][0] = x + 0.5f;
                    tri.uv[k][1] = y + 0.5f;
                }
            }
            tris.push_back(tri);
        }
        base += static_cast<std::int32_t>(mesh->vertices.size());
    }

    std::vector<KModelMaterial> materials(materials_.size());
    for (std::size_t m = 0; m < materials_.size(); ++m) {
        const KModelHandler3dsMaterial& in = *materials_[m];
        KModelMaterial& out = materials[m];
        // The model's names are fixed-size arrays; snprintf cuts longer text and still terminates
        // it.
        std::snprintf(out.name, sizeof out.name, "%s", in.name.c_str());
        std::snprintf(out.textureFile, sizeof out.textureFile, "%s", in.textureMap.fileName.c_str());
        std::snprintf(out.alphaMapFile, sizeof out.alphaMapFile, "%s", in.opacityMap.fileName.c_str());
        out.r = in.diffuse[0];
        out.g = in.diffuse[1];
        out.b = in.diffuse[2];
        out.doubleSided = in.twoSided;
        // An opacity map read with a percentage above 0 puts the material among those drawn after
        // the opaque ones.
        out.transparent = in.opacityMap.percentage > 0.0f;
    }

    // Everything needed has been copied by now, so the parsed data is released before fill bakes
    // the vertex buffer, which keeps peak memory lower.
    meshes_.clear();
    nodes_.clear();
    materials_.clear();
    // The arrays are moved, not copied. Fill then runs the model's preparation steps, so the model
    // is ready when load returns.
    model->fill(static_cast<std::int32_t>(vertices), std::move(positions), std::move(tris), std::move(materials));
    return true;
}
