// The ".x" reader: both forms are turned into one stream of tokens (names, strings, numbers,
// braces), and data objects are read from it by the member lists of the known templates.
#include "platform/d3d9/dxfile.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- templates

enum class Kind { Dword, Word, Float, String, Struct };

// Values are packed in the node's bytes with no padding between them. When countOf is 0 or more it
// decides the number of values and fixed is ignored.
struct Member {
    Kind kind;
    const char* name;
    // The index has to point to an earlier Dword member of the same layout: counts start at 0 and
    // are filled as members are read, so a later index would give an array of no values.
    int countOf = -1;          // an array sized by the member of that index; -1 for one value
    int fixed = 1;             // a fixed array length
    // Needed for Kind::Struct, where value() follows it without a test; the other kinds leave it
    // null.
    const struct Layout* sub = nullptr;
};

struct Layout {
    const char* name;
    // Null for layouts that serve only as parts of other layouts. Those in kTemplates carry the
    // address that GetType hands to the caller.
    const GUID* id;
    std::vector<Member> members;
};

const Layout kVector{"Vector", nullptr, {{Kind::Float, "x"}, {Kind::Float, "y"}, {Kind::Float, "z"}}};
const Layout kCoords2d{"Coords2d", nullptr, {{Kind::Float, "u"}, {Kind::Float, "v"}}};
const Layout kColorRGBA{"ColorRGBA", nullptr, {{Kind::Float, "red"}, {Kind::Float, "green"}, {Kind::Float, "blue"}, {Kind::Float, "alpha"}}};
const Layout kColorRGB{"ColorRGB", nullptr, {{Kind::Float, "red"}, {Kind::Float, "green"}, {Kind::Float, "blue"}}};
const Layout kMatrix{"Matrix4x4", nullptr, {{Kind::Float, "matrix", -1, 16}}};
// The length is part of the data, so faces differ in size: "3;0,1,2;" sets count 0 to 3, reads
// three indices and takes 16 bytes, while a four-sided face takes 20.
const Layout kMeshFace{"MeshFace", nullptr, {{Kind::Dword, "nFaceVertexIndices"}, {Kind::Dword, "faceVertexIndices", 0}}};
const Layout kIndexedColor{"IndexedColor", nullptr, {{Kind::Dword, "index"}, {Kind::Struct, "indexColor", -1, 1, &kColorRGBA}}};
const Layout kFloatKeys{"FloatKeys", nullptr, {{Kind::Dword, "nValues"}, {Kind::Float, "values", 0}}};
const Layout kTimedFloatKeys{"TimedFloatKeys", nullptr, {{Kind::Dword, "time"}, {Kind::Struct, "tfkeys", -1, 1, &kFloatKeys}}};
const Layout kVertexElement{"VertexElement", nullptr, {{Kind::Dword, "Type"}, {Kind::Dword, "Method"}, {Kind::Dword, "Usage"}, {Kind::Dword, "UsageIndex"}}};

// Only these can be data objects; the layouts above are reached through sub and are not found by
// name. Member order is the order in the file and in the bytes, and countOf indexes refer to it,
// so inserting a member means renumbering the indexes after it.
const Layout kTemplates[] = {
    {"Frame", &TID_Frame, {}},
    {"FrameTransformMatrix", &TID_FrameTransformMatrix, {{Kind::Struct, "frameMatrix", -1, 1, &kMatrix}}},
    {"Mesh", &TID_Mesh, {{Kind::Dword, "nVertices"}, {Kind::Struct, "vertices", 0, 1, &kVector}, {Kind::Dword, "nFaces"},
                         {Kind::Struct, "faces", 2, 1, &kMeshFace}}},
    {"MeshNormals", &TID_MeshNormals, {{Kind::Dword, "nNormals"}, {Kind::Struct, "normals", 0, 1, &kVector},
                                       {Kind::Dword, "nFaceNormals"}, {Kind::Struct, "faceNormals", 2, 1, &kMeshFace}}},
    {"MeshTextureCoords", &TID_MeshTextureCoords, {{Kind::Dword, "nTextureCoords"}, {Kind::Struct, "textureCoords", 0, 1, &kCoords2d}}},
    {"MeshVertexColors", &TID_MeshVertexColors, {{Kind::Dword, "nVertexColors"}, {Kind::Struct, "vertexColors", 0, 1, &kIndexedColor}}},
    {"MeshMaterialList", &TID_MeshMaterialList, {{Kind::Dword, "nMaterials"}, {Kind::Dword, "nFaceIndexes"}, {Kind::Dword, "faceIndexes", 1}}},
    {"Material", &TID_Material, {{Kind::Struct, "faceColor", -1, 1, &kColorRGBA}, {Kind::Float, "power"},
                                 {Kind::Struct, "specularColor", -1, 1, &kColorRGB}, {Kind::Struct, "emissiveColor", -1, 1, &kColorRGB}}},
    {"TextureFilename", &TID_TextureFilename, {{Kind::String, "filename"}}},
    {"FVFData", &TID_FVFData, {{Kind::Dword, "dwFVF"}, {Kind::Dword, "nDWords"}, {Kind::Dword, "data", 1}}},
    {"DeclData", &TID_DeclData, {{Kind::Dword, "nElements"}, {Kind::Struct, "Elements", 0, 1, &kVertexElement},
                                 {Kind::Dword, "nDWords"}, {Kind::Dword, "data", 2}}},
    {"XSkinMeshHeader", &TID_XSkinMeshHeader, {{Kind::Word, "nMaxSkinWeightsPerVertex"}, {Kind::Word, "nMaxSkinWeightsPerFace"}, {Kind::Word, "nBones"}}},
    {"SkinWeights", &TID_SkinWeights, {{Kind::String, "transformNodeName"}, {Kind::Dword, "nWeights"}, {Kind::Dword, "vertexIndices", 1},
                                       {Kind::Float, "weights", 1}, {Kind::Struct, "matrixOffset", -1, 1, &kMatrix}}},
    {"AnimationSet", &TID_AnimationSet, {}},
    {"Animation", &TID_Animation, {}},
    {"AnimationKey", &TID_AnimationKey, {{Kind::Dword, "keyType"}, {Kind::Dword, "nKeys"}, {Kind::Struct, "keys", 1, 1, &kTimedFloatKeys}}},
    {"AnimationOptions", &TID_AnimationOptions, {{Kind::Dword, "openclosed"}, {Kind::Dword, "positionquality"}}},
};

// The match is exact, including case. The pointer goes into a static table, so nodes can keep it
// without owning it.
const Layout* templateNamed(const std::string& name) {
    for (const Layout& t : kTemplates)
        if (name == t.name) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- tokens

enum class Tok { Name, String, Integer, Float, Open, Close, Guid, End };

// text is filled for names, strings and guids, number for integers and floats; braces use neither.
struct Token {
    Tok kind = Tok::End;
    std::string text;
    double number = 0;
};

constexpr size_t kHeader = 16;

// Commas and semicolons are dropped like blanks, so the reader relies on member counts, not
// separators, to know where a value ends. Returns false on an unclosed bracket, quote or guid, a
// malformed number or an unexpected character; out may then hold the tokens read so far.
bool textTokens(const std::string& s, std::vector<Token>& out) {
    size_t i = kHeader;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
            ++i;
        } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '[') {   // the restrictions and array sizes of template definitions
            const size_t end = s.find(']', i + 1);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else if (c == '{' || c == '}') {
            out.push_back({c == '{' ? Tok::Open : Tok::Close, {}, 0});
            ++i;
        } else if (c == '"') {
            // There are no escapes: the string runs to the next quote, and backslashes, as in a
            // texture path, are kept as they are.
            const size_t end = s.find('"', i + 1);
            if (end == std::string::npos) return false;
            out.push_back({Tok::String, s.substr(i + 1, end - i - 1), 0});
            i = end + 1;
        } else if (c == '<') {
            const size_t end = s.find('>', i + 1);
            if (end == std::string::npos) return false;
            out.push_back({Tok::Guid, s.substr(i + 1, end - i - 1), 0});
            i = end + 1;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            size_t end = i + 1;
            bool real = c == '.';
            // A sign continues the number only right after an exponent letter: "1e-3" is one
            // number, while "1-2" becomes 1 and then -2.
            while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.' || s[end] == 'e' ||
                                      s[end] == 'E' || ((s[end] == '-' || s[end] == '+') && (s[end - 1] == 'e' || s[end - 1] == 'E')))) {
                real |= s[end] == '.' || s[end] == 'e' || s[end] == 'E';
                ++end;
            }
            const std::string number = s.substr(i, end - i);
            char* stop = nullptr;
            const double v = std::strtod(number.c_str(), &stop);
            // strtod must use up the whole text. This turns down what the loose scan above lets
            // through, such as "1.2.3", "1e" or a lone "-".
            if (!stop || *stop) return false;
            out.push_back({real ? Tok::Float : Tok::Integer, {}, v});
            i = end;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i + 1;
            // Names may hold '-' and '.' after the first character, so a frame called
            // "Bip01-Arm.L" stays one token.
            while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_' || s[end] == '-' ||
                                      s[end] == '.'))
                ++end;
            out.push_back({Tok::Name, s.substr(i, end - i), 0});
            i = end;
        } else {
            return false;
        }
    }
    return true;
}

// Produces the same kind of stream as textTokens, so Reader need not know which form the file had.
// doubles comes from the header and widens the values of float lists only; integers stay at 4
// bytes. Values are copied with memcpy because they may lie at any alignment.
bool binaryTokens(const std::string& s, bool doubles, std::vector<Token>& out) {
    size_t i = kHeader;
    // Both helpers move i only when the whole value is there, so i stays within the data and the
    // subtractions s.size() - i below cannot wrap.
    auto u16 = [&](uint16_t& v) {
        if (i + 2 > s.size()) return false;
        std::memcpy(&v, s.data() + i, 2);
        i += 2;
        return true;
    };
    auto u32 = [&](uint32_t& v) {
        if (i + 4 > s.size()) return false;
        std::memcpy(&v, s.data() + i, 4);
        i += 4;
        return true;
    };
    while (i < s.size()) {
        uint16_t token = 0;
        if (!u16(token)) return false;
        uint32_t n = 0;
        switch (token) {
            case 1:   // name
            case 2: {  // string, then its terminator token
                // The length is compared with what is left, not added to i, so a huge n cannot
                // overflow the test.
                if (!u32(n) || n > s.size() - i) return false;
                out.push_back({token == 1 ? Tok::Name : Tok::String, s.substr(i, n), 0});
                i += n;
                if (token == 2) {
                    uint16_t end = 0;
                    if (!u16(end)) return false;
                }
                break;
            }
            case 3:
                if (!u32(n)) return false;
                out.push_back({Tok::Integer, {}, static_cast<double>(n)});
                break;
            case 5:
                if (i + 16 > s.size()) return false;
                out.push_back({Tok::Guid, s.substr(i, 16), 0});
                i += 16;
                break;
            case 6:
            case 7: {
                if (!u32(n)) return false;
                const size_t each = token == 7 && doubles ? 8 : 4;
                // Dividing the bytes left avoids overflow in n * each. With 20 bytes left and
                // 8-byte floats, 2 values fit and n = 3 is refused.
                if (n > (s.size() - i) / each) return false;
                for (uint32_t k = 0; k < n; ++k, i += each) {
                    double v = 0;
                    if (token == 6) {
                        uint32_t d = 0;
                        std::memcpy(&d, s.data() + i, 4);
                        v = d;
                    } else if (doubles) {
                        std::memcpy(&v, s.data() + i, 8);
                    } else {
                        float f = 0;
                        std::memcpy(&f, s.data() + i, 4);
                        v = f;
                    }
                    // A list is spread into single tokens, just as the text form yields them, so a
                    // list may cover several members or parts of them.
                    out.push_back({token == 6 ? Tok::Integer : Tok::Float, {}, v});
                }
                break;
            }
            case 10: out.push_back({Tok::Open, {}, 0}); break;
            case 11: out.push_back({Tok::Close, {}, 0}); break;
            // Given as a plain name so that Reader::run recognises definitions the same way in
            // both forms.
            case 31: out.push_back({Tok::Name, "template", 0}); break;
            default:
                // Punctuation and the type words of template definitions carry nothing here.
                if ((token >= 12 && token <= 20) || (token >= 40 && token <= 53)) break;
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- the document

struct Node;
struct Child {
    Node* data = nullptr;
    std::string reference;   // a reference by name when data is null
};

// One data object. bytes is the packed block handed out by GetData, and a string member is stored
// in it as a pointer into strings. strings is a deque because push_back leaves its elements in
// place; in a vector, growth could move short strings and leave those pointers dangling.
struct Node {
    const Layout* layout = nullptr;
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<std::pair<std::string, size_t>> offsets;   // top-level members
    std::deque<std::string> strings;
    std::vector<Child> children;
};

// Owns all nodes, nested ones too; top and Child::data point into nodes. The deque keeps those
// addresses, and the reference object() holds while it reads children, valid as more nodes are
// added at the end.
struct Document {
    std::deque<Node> nodes;
    std::vector<Node*> top;
    // Nodes are stored in the order their blocks open, so with duplicate names the first opened is
    // returned, and a parent comes before its children.
    Node* find(const std::string& name) {
        for (Node& n : nodes)
            if (n.name == name) return &n;
        return nullptr;
    }
};

// Bounds the recursion, so deeply nested input fails instead of exhausting the stack. Nested
// objects and nested structs both count towards it.
constexpr int kMaxDepth = 64;

// Walks the tokens once by recursive descent and fills the document. After a failure the document
// may be half filled, so the caller has to discard it.
class Reader {
public:
    Reader(std::vector<Token> tokens, Document& doc) : t_(std::move(tokens)), doc_(doc) {}

    // At the top level only template definitions and objects are accepted. Definitions are
    // skipped, since layouts come from kTemplates. No tokens at all is a success with an empty
    // document.
    bool run() {
        while (pos_ < t_.size()) {
            if (t_[pos_].kind != Tok::Name) return false;
            if (t_[pos_].text == "template") {
                ++pos_;
                if (!skipBlock()) return false;
                continue;
            }
            Node* n = nullptr;
            if (!object(n, 0)) return false;
            if (n) doc_.top.push_back(n);
        }
        return true;
    }

private:
    const Token* peek() const { return pos_ < t_.size() ? &t_[pos_] : nullptr; }

    // A name (and anything) up to its block, then the block with what it holds.
    bool skipBlock() {
        while (pos_ < t_.size() && t_[pos_].kind != Tok::Open) ++pos_;
        // Counts braces so that inner blocks do not end the skip: "{ { } }" goes 1, 2, 1, 0 and
        // stops after the last brace. Running out of tokens first is a failure.
        int depth = 0;
        for (; pos_ < t_.size(); ++pos_) {
            if (t_[pos_].kind == Tok::Open) ++depth;
            if (t_[pos_].kind == Tok::Close && --depth == 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    // Accepts either number token, so "1" may stand for a float member.
    bool number(double& v) {
        const Token* k = peek();
        if (!k || (k->kind != Tok::Integer && k->kind != Tok::Float)) return false;
        v = k->number;
        ++pos_;
        return true;
    }

    // A whole value of 32 bits, signed or not; negative ones wrap as the file's integers do.
    static bool integral(double v) { return v >= -2147483648.0 && v <= 4294967295.0; }
    // Call only after integral(), because converting an out-of-range double to an integer is
    // undefined. Negative values go through int32_t for the same reason: -1 becomes 4294967295.
    static uint32_t wrapped(double v) {
        return v < 0 ? static_cast<uint32_t>(static_cast<int32_t>(v)) : static_cast<uint32_t>(v);
    }

    // Appending may reallocate bytes, so positions are kept as offsets while a node is being read,
    // and pointers into bytes are taken only once the document is complete.
    template <class T>
    static void put(Node& n, T v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        n.bytes.insert(n.bytes.end(), p, p + sizeof v);
    }

    // Reads one value of the given kind and appends it to the node's bytes. asCount is set by
    // Dword alone, which is why only a Dword member can size an array.
    bool value(Node& n, Kind kind, const Layout* sub, int depth, uint32_t& asCount) {
        double v = 0;
        switch (kind) {
            case Kind::Dword:
                if (!number(v) || !integral(v)) return false;
                asCount = wrapped(v);
                put(n, asCount);
                return true;
            case Kind::Word:
                if (!number(v) || !integral(v)) return false;
                put(n, static_cast<uint16_t>(wrapped(v)));
                return true;
            case Kind::Float:
                // A value no float can hold makes the file bad.
                if (!number(v) || !(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
                put(n, static_cast<float>(v));
                return true;
            case Kind::String: {
                const Token* k = peek();
                if (!k || k->kind != Tok::String) return false;
                n.strings.push_back(k->text);
                ++pos_;
                // The bytes receive the address of the stored text, not its characters, so this
                // member is as wide as a pointer and the text must live as long as the node.
                put(n, n.strings.back().c_str());
                return true;
            }
            case Kind::Struct: return members(n, *sub, depth + 1, false);
        }
        return false;
    }

    // Reads the members of one layout in order; structs come back here through value(). Only the
    // outermost call passes top, so offsets name just the template's own members. A Mesh with 3
    // vertices and 1 triangle puts nVertices at 0, vertices at 4, nFaces at 40 and faces at 44, 60
    // bytes in all.
    bool members(Node& n, const Layout& layout, int depth, bool top) {
        if (depth > kMaxDepth) return false;
        // Each call has its own counts, so the count inside one MeshFace does not disturb the
        // nFaces of the Mesh around it.
        std::vector<uint32_t> counts(layout.members.size(), 0);
        for (size_t m = 0; m < layout.members.size(); ++m) {
            const Member& member = layout.members[m];
            if (top) n.offsets.emplace_back(member.name, n.bytes.size());
            uint64_t repeat = member.countOf >= 0 ? counts[static_cast<size_t>(member.countOf)] : static_cast<uint64_t>(member.fixed);
            // Every value takes at least one token: a count beyond them cannot be met.
            if (repeat > t_.size() - pos_) return false;
            for (uint64_t r = 0; r < repeat; ++r)
                if (!value(n, member.kind, member.sub, depth, counts[m])) return false;
        }
        return true;
    }

    // TemplateName [name] [<guid>] { members children }
    bool object(Node*& out, int depth) {
        // The caller must have checked that the current token is a name, as the type is taken
        // below without a test.
        if (depth > kMaxDepth) return false;
        const std::string type = t_[pos_++].text;
        std::string name;
        if (peek() && peek()->kind == Tok::Name) name = t_[pos_++].text;
        if (peek() && peek()->kind == Tok::Guid) ++pos_;
        if (!peek() || peek()->kind != Tok::Open) return false;
        const Layout* layout = templateNamed(type);
        if (!layout) {
            out = nullptr;   // a template this reader does not read: passed over whole
            // Children inside an unknown object are lost with it, known ones included. This counts
            // as success with a null out, so both callers test the pointer before storing it.
            return skipBlock();
        }
        ++pos_;
        // The node is added before its members and children are read, which gives the order that
        // find() relies on.
        doc_.nodes.emplace_back();
        Node& n = doc_.nodes.back();
        n.layout = layout;
        // Objects without a name share this placeholder, and GetName reports it like any other
        // name.
        n.name = name.empty() ? "$NoName$" : name;
        if (!members(n, *layout, depth, true)) return false;
        while (true) {
            const Token* k = peek();
            if (!k) return false;
            if (k->kind == Tok::Close) {
                ++pos_;
                break;
            }
            if (k->kind == Tok::Open) {   // { name } refers to named data
                ++pos_;
                Child c;
                while (peek() && peek()->kind != Tok::Close) {
                    // The first name is the target; further tokens up to the brace, such as a
                    // guid, are ignored. The name is not looked up here, so a reference may point
                    // to an object that comes later in the file.
                    if (peek()->kind == Tok::Name && c.reference.empty()) c.reference = peek()->text;
                    ++pos_;
                }
                if (!peek() || c.reference.empty()) return false;
                ++pos_;
                n.children.push_back(std::move(c));
            } else if (k->kind == Tok::Name) {
                Node* child = nullptr;
                if (!object(child, depth + 1)) return false;
                if (child) n.children.push_back({child, {}});
            } else {
                return false;   // values beyond the template's members
            }
        }
        out = &n;
        return true;
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    Document& doc_;
};

// ---------------------------------------------------------------- the objects

template <class Interface>
class Object : public com::Counted<Interface> {
public:
    Object(std::shared_ptr<Document> doc, std::string name) : doc_(std::move(doc)), name_(std::move(name)) {}
    // With a null name it only reports the size needed, counting the terminating zero: "Body"
    // needs 5. A buffer that is too small is an error and leaves *size unchanged.
    HRESULT GetName(char* name, DWORD* size) override {
        if (!size) return DXFILEERR_BADVALUE;
        const DWORD need = static_cast<DWORD>(name_.size() + 1);
        if (!name) {
            *size = need;
            return DXFILE_OK;
        }
        if (*size < need) return DXFILEERR_BADVALUE;
        std::memcpy(name, name_.c_str(), need);
        *size = need;
        return DXFILE_OK;
    }

protected:
    std::shared_ptr<Document> doc_;
    std::string name_;
};

// A view of one node with its own child cursor. Two of these on the same node share its data but
// step through the children independently.
class DataImpl : public Object<IDirectXFileData> {
public:
    DataImpl(std::shared_ptr<Document> doc, Node* node) : Object(std::move(doc), node->name), node_(node) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IDirectXFileData && object) {
            AddRef();
            *object = static_cast<IDirectXFileData*>(this);
            return S_OK;
        }
        return com::noInterface(object);
    }
    // Hands out a pointer into the node, not a copy; it stays valid while some object still holds
    // the document. With a member name the block starts at that member and *size runs to the end
    // of the node's data, not to the end of the member. A node with no bytes, such as a Frame,
    // gives size 0 and null.
    HRESULT GetData(const char* member, DWORD* size, void** data) override {
        if (!size || !data) return DXFILEERR_BADVALUE;
        size_t from = 0;
        if (member) {
            bool found = false;
            for (const auto& [name, at] : node_->offsets)
                if (name == member) {
                    from = at;
                    found = true;
                }
            if (!found) return DXFILEERR_NOTFOUND;
        }
        *size = static_cast<DWORD>(node_->bytes.size() - from);
        *data = node_->bytes.empty() ? nullptr : node_->bytes.data() + from;
        return DXFILE_OK;
    }
    HRESULT GetType(const GUID** type) override {
        if (!type) return DXFILEERR_BADVALUE;
        *type = node_->layout->id;
        return DXFILE_OK;
    }
    HRESULT GetNextObject(IDirectXFileObject** child) override;

private:
    // Not owned: doc_ in the base keeps the node alive.
    Node* node_;
    size_t next_ = 0;
};

// Stands for a "{ name }" child. name_ is the name referred to, and it is looked up anew on each
// Resolve.
class ReferenceImpl : public Object<IDirectXFileDataReference> {
public:
    using Object::Object;
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IDirectXFileDataReference && object) {
            AddRef();
            *object = static_cast<IDirectXFileDataReference*>(this);
            return S_OK;
        }
        return com::noInterface(object);
    }
    HRESULT Resolve(IDirectXFileData** data) override {
        if (!data) return DXFILEERR_BADVALUE;
        Node* n = doc_->find(name_);
        if (!n) return DXFILEERR_NOTFOUND;
        *data = new DataImpl(doc_, n);
        return DXFILE_OK;
    }
};

// Defined here because it creates a ReferenceImpl, whose Resolve in turn creates a DataImpl.
// Children come in file order, and the cursor does not go back; past the last one *child is null.
HRESULT DataImpl::GetNextObject(IDirectXFileObject** child) {
    if (!child) return DXFILEERR_BADVALUE;
    *child = nullptr;
    if (next_ >= node_->children.size()) return DXFILEERR_NOMOREOBJECTS;
    const Child& c = node_->children[next_++];
    if (c.data) *child = new DataImpl(doc_, c.data);
    else *child = new ReferenceImpl(doc_, c.reference);
    return DXFILE_OK;
}

// Steps through the top-level objects only; nested ones are reached through GetNextObject of their
// parent.
class EnumImpl : public com::Counted<IDirectXFileEnumObject> {
public:
    explicit EnumImpl(std::shared_ptr<Document> doc) : doc_(std::move(doc)) {}
    HRESULT GetNextDataObject(IDirectXFileData** data) override {
        if (!data) return DXFILEERR_BADVALUE;
        *data = nullptr;
        if (next_ >= doc_->top.size()) return DXFILEERR_NOMOREOBJECTS;
        *data = new DataImpl(doc_, doc_->top[next_++]);
        return DXFILE_OK;
    }

private:
    std::shared_ptr<Document> doc_;
    size_t next_ = 0;
};

// The tokens of a whole file, by its header: "xof 0302" (any minor), "txt " or "bin ", "0032"/"0064".
HRESULT tokensOf(const std::string& bytes, std::vector<Token>& tokens) {
    // The length test comes first because the substr calls below throw when their start is past
    // the end.
    if (bytes.size() < kHeader || bytes.compare(0, 4, "xof ") != 0) return DXFILEERR_BADFILE;
    const std::string format = bytes.substr(8, 4), floats = bytes.substr(12, 4);
    if (floats != "0032" && floats != "0064") return DXFILEERR_BADFILE;
    bool ok = false;
    // The float width matters only to the binary form; text numbers are parsed the same for both.
    // A format word other than these two gets its own error code, apart from damaged data.
    if (format == "txt ") ok = textTokens(bytes, tokens);
    else if (format == "bin ") ok = binaryTokens(bytes, floats == "0064", tokens);
    else return DXFILEERR_BADFILEVERSION;
    return ok ? DXFILE_OK : DXFILEERR_BADFILE;
}

class FileImpl : public com::Counted<IDirectXFile> {
public:
    // Loads the bytes, splits them into tokens, reads the document and wraps it in an enumerator.
    // All parsing is done here, so a bad object anywhere fails the call rather than a later
    // enumeration step. Once the arguments pass, *enumObject is null on every failure.
    HRESULT CreateEnumObject(const void* source, DWORD options, IDirectXFileEnumObject** enumObject) override {
        if (!source || !enumObject) return DXFILEERR_BADVALUE;
        *enumObject = nullptr;
        std::string bytes;
        if (options == DXFILELOAD_FROMMEMORY) {
            const auto* memory = static_cast<const DXFILELOADMEMORY*>(source);
            if (!memory->lpMemory && memory->dSize) return DXFILEERR_BADVALUE;
            // The bytes are copied, and the document keeps nothing that points into the caller's
            // memory, which may be released after the call.
            bytes.assign(static_cast<const char*>(memory->lpMemory), memory->dSize);
        } else if (options == DXFILELOAD_FROMFILE) {
            std::ifstream in(static_cast<const char*>(source), std::ios::binary);
            if (!in) return DXFILEERR_NOTFOUND;
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            return DXFILEERR_BADVALUE;
        }
        std::vector<Token> tokens;
        if (HRESULT hr = tokensOf(bytes, tokens); hr != DXFILE_OK) return hr;
        auto doc = std::make_shared<Document>();
        if (!Reader(std::move(tokens), *doc).run()) return DXFILEERR_BADFILE;
        *enumObject = new EnumImpl(std::move(doc));
        return DXFILE_OK;
    }

    // Checks that the data has a good header and splits into tokens, then drops them. Nothing is
    // added to kTemplates, so registering a template does not change which objects
    // CreateEnumObject reads.
    HRESULT RegisterTemplates(const void* data, DWORD size) override {
        if (!data) return DXFILEERR_BADVALUE;
        std::vector<Token> tokens;
        return tokensOf(std::string(static_cast<const char*>(data), size), tokens);
    }
};

}  // namespace

HRESULT DirectXFileCreate(IDirectXFile** file) {
    if (!file) return DXFILEERR_BADVALUE;
    *file = new FileImpl;
    return DXFILE_OK;
}
