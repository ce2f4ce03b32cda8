// Reading our effect file's header (see d3dx9_effect_file.h).
#include "platform/d3d9/d3dx9_effect_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>

namespace platform::d3d9::effect {

namespace {

// Turns effect text into a File in one forward pass over its lines. Each line is split by words(),
// its first word picks a branch in parse(), and names and values are resolved through constant
// tables searched by lookup() or, for parameter types, by parse() itself. Order in the text
// matters: a pass joins the latest technique, a state or sampler line joins the latest pass, and
// an annotation goes wherever the annotations pointer was last set. The line "glsl" ends the
// header and the rest of the stream is kept unparsed. The first error stops the parse with a
// message that carries the line number.
struct Named {
    const char* name;
    DWORD value;
};

// Searched by renderStateByName(). A state that is not listed here is rejected by the parser, so
// supporting another one means adding a row.
const Named kRenderStates[] = {
    {"ZEnable", D3DRS_ZENABLE}, {"FillMode", D3DRS_FILLMODE}, {"ShadeMode", D3DRS_SHADEMODE},
    {"ZWriteEnable", D3DRS_ZWRITEENABLE}, {"AlphaTestEnable", D3DRS_ALPHATESTENABLE}, {"SrcBlend", D3DRS_SRCBLEND},
    {"DestBlend", D3DRS_DESTBLEND}, {"CullMode", D3DRS_CULLMODE}, {"ZFunc", D3DRS_ZFUNC}, {"AlphaRef", D3DRS_ALPHAREF},
    {"AlphaFunc", D3DRS_ALPHAFUNC}, {"AlphaBlendEnable", D3DRS_ALPHABLENDENABLE}, {"FogEnable", D3DRS_FOGENABLE},
    {"SpecularEnable", D3DRS_SPECULARENABLE}, {"StencilEnable", D3DRS_STENCILENABLE},
    {"StencilFail", D3DRS_STENCILFAIL}, {"StencilZFail", D3DRS_STENCILZFAIL}, {"StencilPass", D3DRS_STENCILPASS},
    {"StencilFunc", D3DRS_STENCILFUNC}, {"StencilRef", D3DRS_STENCILREF}, {"StencilMask", D3DRS_STENCILMASK},
    {"StencilWriteMask", D3DRS_STENCILWRITEMASK}, {"Lighting", D3DRS_LIGHTING},
    {"ColorWriteEnable", D3DRS_COLORWRITEENABLE}, {"BlendOp", D3DRS_BLENDOP},
    {"ScissorTestEnable", D3DRS_SCISSORTESTENABLE}, {"SlopeScaleDepthBias", D3DRS_SLOPESCALEDEPTHBIAS},
    {"DepthBias", D3DRS_DEPTHBIAS}, {"SeparateAlphaBlendEnable", D3DRS_SEPARATEALPHABLENDENABLE},
    {"SrcBlendAlpha", D3DRS_SRCBLENDALPHA}, {"DestBlendAlpha", D3DRS_DESTBLENDALPHA},
};

const Named kSamplerStates[] = {
    {"AddressU", D3DSAMP_ADDRESSU}, {"AddressV", D3DSAMP_ADDRESSV}, {"AddressW", D3DSAMP_ADDRESSW},
    {"BorderColor", D3DSAMP_BORDERCOLOR}, {"MagFilter", D3DSAMP_MAGFILTER}, {"MinFilter", D3DSAMP_MINFILTER},
    {"MipFilter", D3DSAMP_MIPFILTER}, {"MipMapLodBias", D3DSAMP_MIPMAPLODBIAS},
    {"MaxAnisotropy", D3DSAMP_MAXANISOTROPY},
};

// State values by their Direct3D names without the prefix; each name has one value.
const Named kValues[] = {
    {"FALSE", 0}, {"TRUE", 1}, {"NONE", 1}, {"CW", 2}, {"CCW", 3}, {"POINT", 1}, {"WIREFRAME", 2}, {"SOLID", 3},
    {"ZERO", 1}, {"ONE", 2}, {"SRCCOLOR", 3}, {"INVSRCCOLOR", 4}, {"SRCALPHA", 5}, {"INVSRCALPHA", 6},
    {"DESTALPHA", 7}, {"INVDESTALPHA", 8}, {"DESTCOLOR", 9}, {"INVDESTCOLOR", 10}, {"NEVER", 1}, {"LESS", 2},
    {"EQUAL", 3}, {"LESSEQUAL", 4}, {"GREATER", 5}, {"NOTEQUAL", 6}, {"GREATEREQUAL", 7}, {"ALWAYS", 8},
    {"ADD", 1}, {"SUBTRACT", 2}, {"REVSUBTRACT", 3}, {"MIN", 4}, {"MAX", 5}, {"LINEAR", 2}, {"ANISOTROPIC", 3},
    {"WRAP", 1}, {"MIRROR", 2}, {"CLAMP", 3}, {"BORDER", 4}, {"KEEP", 1}, {"REPLACE", 3}, {"INCR", 7},
    {"DECR", 8},
};

// Taking the table by array reference lets N be deduced, so tables need no end marker or separate
// count. Case is ignored, so "cullmode" finds "CullMode". On a miss, out keeps its old value.
template <size_t N>
bool lookup(const Named (&table)[N], const std::string& name, DWORD& out) {
    for (const Named& n : table)
        if (strcasecmp(n.name, name.c_str()) == 0) {
            out = n.value;
            return true;
        }
    return false;
}

// Shape of a parameter type as written in the file. A vector is one row, so float3 has 1 row and 3
// columns, while float4x3 has 4 rows and 3 columns. Parameter::floatCount() multiplies these to
// size the default values.
struct TypeInfo {
    const char* name;
    D3DXPARAMETER_CLASS kind;
    D3DXPARAMETER_TYPE type;
    UINT rows, columns;
};

const TypeInfo kTypes[] = {
    {"bool", D3DXPC_SCALAR, D3DXPT_BOOL, 1, 1},      {"int", D3DXPC_SCALAR, D3DXPT_INT, 1, 1},
    {"float", D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1},    {"float2", D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 2},
    {"float3", D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 3},   {"float4", D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4},
    {"float3x3", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 3, 3}, {"float4x3", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 3},
    {"float4x4", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4}, {"string", D3DXPC_OBJECT, D3DXPT_STRING, 1, 1},
    {"texture", D3DXPC_OBJECT, D3DXPT_TEXTURE, 1, 1}, {"texture2D", D3DXPC_OBJECT, D3DXPT_TEXTURE2D, 1, 1},
    {"texture3D", D3DXPC_OBJECT, D3DXPT_TEXTURE3D, 1, 1}, {"textureCUBE", D3DXPC_OBJECT, D3DXPT_TEXTURECUBE, 1, 1},
};

// Splits a line into words; a double-quoted word keeps its spaces; "//" ends the line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line instead of failing.
            if (end == std::string::npos) end = line.size();
            // The opening quote stays on the word as a mark and the closing one is dropped, so
            // "base.tga" in quotes is stored as a quote followed by base.tga. quoted() tests for
            // that mark, and callers strip it with substr(1). An empty pair of quotes still yields
            // a word, the mark alone.
            out.push_back("\"" + line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A quote also ends a plain word, so text directly followed by a quoted part gives two
            // words. The character at i is neither blank nor quote here, so end is past i and the
            // loop moves on.
            size_t end = line.find_first_of(" \t\r\"", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

bool quoted(const std::string& w) { return !w.empty() && w[0] == '"'; }

// Accepts a word only if strtof consumes all of it, so "1.5" passes and "1.5x" does not. Quoted
// words are refused, which keeps "1" in quotes a string. out may be overwritten even when the
// result is false.
bool number(const std::string& w, float& out) {
    if (w.empty() || quoted(w)) return false;
    char* end = nullptr;
    out = std::strtof(w.c_str(), &end);
    return end && *end == 0;
}

// Tries a named value first, then an integer, then a float. Base 0 lets the integer be decimal,
// hexadecimal or octal: "0xFF" gives 255 and "010" gives 8. "0.5" stops strtoul at the point, so
// it falls through to the float and yields the bits 0x3F000000. The spelling therefore decides the
// result: "1" is the integer 1, while "1.0" is stored as 0x3F800000.
bool stateValue(const std::string& w, DWORD& out) {
    if (lookup(kValues, w, out)) return true;
    char* end = nullptr;
    unsigned long v = std::strtoul(w.c_str(), &end, 0);
    if (w.empty() || !end || *end) {
        float f = 0;
        if (!number(w, f)) return false;
        // memcpy copies the bit pattern without a numeric conversion, which would turn 0.5 into 0,
        // and without breaking the aliasing rules.
        std::memcpy(&out, &f, sizeof out);   // float states (depth bias) travel as their bits
        return true;
    }
    out = static_cast<DWORD>(v);
    return true;
}

}  // namespace

bool renderStateByName(const std::string& name, DWORD& state) { return lookup(kRenderStates, name, state); }
bool samplerStateByName(const std::string& name, DWORD& state) { return lookup(kSamplerStates, name, state); }

// out is reset at the start, so nothing from an earlier parse survives. After a failure it holds
// whatever was read before the bad line, so use it only when the result is true. error is written
// only on failure.
bool parse(const std::string& text, const std::string& name, File& out, std::string& error) {
    out = File();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Points into a vector inside out, so growing the parameter, technique or pass lists can leave
    // it dangling. Each push_back to one of those lists is therefore followed at once by setting
    // it again; a new branch that adds to them must do the same.
    std::vector<Annotation>* annotations = nullptr;
    auto fail = [&](const std::string& why) {
        error = name + "(" + std::to_string(lineNumber) + "): " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (key == "glsl") {
            out.sourceLine = lineNumber + 1;
            std::ostringstream rest;
            // getline has already consumed the "glsl" line, so the buffer holds just the text
            // after it, line breaks included.
            rest << in.rdbuf();
            out.source = rest.str();
            break;
        }
        if (key == "parameter") {
            // parameter [static] <type> <name>[count] [: <semantic>] [= values...]
            const bool isStatic = w.size() > 1 && w[1] == "static";
            // Removing the word puts type and name at w[1] and w[2] in both forms. key refers to
            // w[0], which lies before the erased element and so stays valid.
            if (isStatic) w.erase(w.begin() + 1);
            if (w.size() < 3) return fail("a parameter needs a type and a name");
            const TypeInfo* type = nullptr;
            for (const TypeInfo& t : kTypes)
                if (w[1] == t.name) type = &t;
            if (!type) return fail("unknown parameter type '" + w[1] + "'");
            Parameter p;
            p.kind = type->kind;
            p.type = type->type;
            p.rows = type->rows;
            p.columns = type->columns;
            p.name = w[2];
            // "Bones[32]" becomes the name "Bones" with 32 elements. The brackets must touch the
            // name, because a separate "[32]" would be a word of its own and be refused below.
            // elements stays 0 for a plain parameter, which keeps it distinct from an array of
            // one.
            if (size_t open = p.name.find('['); open != std::string::npos) {
                int count = std::atoi(p.name.c_str() + open + 1);
                if (count <= 0 || p.name.back() != ']') return fail("bad array size in '" + p.name + "'");
                p.elements = static_cast<UINT>(count);
                p.name.resize(open);
            }
            // Runs after the array suffix is cut off, so "A" and "A[4]" count as the same name.
            for (const Parameter& other : out.parameters)
                if (other.name == p.name) return fail("parameter '" + p.name + "' declared twice");
            if (isStatic) {
                if (p.kind != D3DXPC_SCALAR || p.elements || p.type == D3DXPT_STRING)
                    return fail("a static parameter is a single bool, int or float: " + p.name);
                // p is not in the list yet, so this counts the earlier static parameters; reaching
                // the limit means p would be one too many.
                const auto statics = std::count_if(out.parameters.begin(), out.parameters.end(),
                                                   [](const Parameter& q) { return q.isStatic; });
                if (statics >= kMaxStaticParameters) return fail("too many static parameters at " + p.name);
                p.isStatic = true;
            }
            // Every float gets a zero default, so a short value list leaves the tail at zero: a
            // float4 with "= 1 1" holds 1, 1, 0, 0. A float4x3 array of 2 gets 4 x 3 x 2 = 24
            // floats. Textures and strings get none, so a number given to a texture fails as one
            // value too many.
            p.values.assign(p.kind == D3DXPC_OBJECT ? 0 : p.floatCount(), 0.0f);
            size_t i = 3;
            // The colon must stand alone as a word. One with no semantic after it is not consumed
            // here and is reported as unexpected below.
            if (i + 1 < w.size() && w[i] == ":") {
                p.semantic = w[i + 1];
                i += 2;
            }
            if (i < w.size()) {
                if (w[i] != "=") return fail("unexpected '" + w[i] + "' after parameter " + p.name);
                ++i;
                if (p.type == D3DXPT_STRING) {
                    if (i >= w.size() || !quoted(w[i])) return fail("a string parameter takes a quoted value");
                    p.text = w[i].substr(1);
                } else {
                    for (size_t k = 0; i < w.size(); ++i, ++k) {
                        float v = 0;
                        if (w[i] == "true" || w[i] == "TRUE") v = 1;
                        else if (w[i] == "false" || w[i] == "FALSE") v = 0;
                        else if (!number(w[i], v)) return fail("bad value '" + w[i] + "' for " + p.name);
                        // Checked before the write, so k never indexes past the floats sized from
                        // the type and element count.
                        if (k >= p.values.size()) return fail("too many values for " + p.name);
                        p.values[k] = v;
                    }
                }
            }
            out.parameters.push_back(std::move(p));
            // Taken from the stored element, since p has been moved from.
            annotations = &out.parameters.back().annotations;
        } else if (key == "technique") {
            if (w.size() != 2) return fail("a technique needs one name");
            // The new technique has no passes, so a state line before its first pass is refused
            // instead of landing in the previous technique.
            out.techniques.push_back(Technique{w[1], {}, {}});
            annotations = &out.techniques.back().annotations;
        } else if (key == "pass") {
            if (out.techniques.empty()) return fail("a pass outside a technique");
            if (w.size() < 2) return fail("a pass needs a name");
            Pass pass;
            pass.name = w[1];
            pass.line = lineNumber;
            for (size_t i = 2; i < w.size(); ++i) {
                // rfind with position 0 is a prefix test, and 7 and 6 are the lengths of "vertex="
                // and "pixel=". The two may come in either order.
                if (w[i].rfind("vertex=", 0) == 0) pass.vertexEntry = w[i].substr(7);
                else if (w[i].rfind("pixel=", 0) == 0) pass.pixelEntry = w[i].substr(6);
                else return fail("unexpected '" + w[i] + "' in pass " + pass.name);
            }
            // Also catches "vertex=" with nothing behind it, and a pass whose name was left out,
            // because the first entry word is then taken as the name.
            if (pass.vertexEntry.empty() || pass.pixelEntry.empty())
                return fail("pass " + pass.name + " needs vertex= and pixel= entry points");
            out.techniques.back().passes.push_back(std::move(pass));
            annotations = &out.techniques.back().passes.back().annotations;
        } else if (key == "state") {
            if (out.techniques.empty() || out.techniques.back().passes.empty()) return fail("a state outside a pass");
            PassState s;
            // The word count is tested first, so w[1] is read only when it exists; the message
            // makes the same check for itself.
            if (w.size() != 3 || !renderStateByName(w[1], s.state)) return fail("unknown render state '" + (w.size() > 1 ? w[1] : "") + "'");
            if (!stateValue(w[2], s.value)) return fail("bad value '" + w[2] + "' for " + w[1]);
            out.techniques.back().passes.back().states.push_back(s);
        } else if (key == "sampler") {
            if (out.techniques.empty() || out.techniques.back().passes.empty()) return fail("a sampler state outside a pass");
            SamplerState s;
            float unit = -1;
            // The unit is checked as a float before the cast, so negative numbers and those at or
            // above D3DSAMPLER_COUNT never reach the DWORD.
            if (w.size() != 4 || !number(w[1], unit) || unit < 0 || unit >= D3DSAMPLER_COUNT)
                return fail("a sampler state takes a unit, a state and a value");
            s.sampler = static_cast<DWORD>(unit);
            if (!samplerStateByName(w[2], s.state)) return fail("unknown sampler state '" + w[2] + "'");
            if (!stateValue(w[3], s.value)) return fail("bad value '" + w[3] + "' for " + w[2]);
            out.techniques.back().passes.back().samplerStates.push_back(s);
        } else if (key == "annotation") {
            // annotation <string|int|float|bool> <name> <value>
            if (!annotations) return fail("an annotation before any parameter, technique or pass");
            if (w.size() != 4) return fail("an annotation takes a type, a name and a value");
            Annotation a;
            a.name = w[2];
            if (w[1] == "string") {
                if (!quoted(w[3])) return fail("a string annotation takes a quoted value");
                a.type = D3DXPT_STRING;
                a.text = w[3].substr(1);
            } else if (w[1] == "int" || w[1] == "float" || w[1] == "bool") {
                a.type = w[1] == "int" ? D3DXPT_INT : w[1] == "float" ? D3DXPT_FLOAT : D3DXPT_BOOL;
                if (w[3] == "true") a.number = 1;
                else if (w[3] != "false" && !number(w[3], a.number)) return fail("bad annotation value '" + w[3] + "'");
            } else {
                return fail("unknown annotation type '" + w[1] + "'");
            }
            annotations->push_back(std::move(a));
        } else {
            return fail("unknown keyword '" + key + "'");
        }
    }
    // A "glsl" line with nothing after it passes this test and leaves source empty.
    if (out.sourceLine == 0) return fail("no glsl section");
    return true;
}

}  // namespace platform::d3d9::effect
