// The effect interface over the device's GL back end: each pass is one GL program built from the
// file's GLSL with the pass's entry points; parameters live here and are uploaded as uniforms of
// the same names when a pass begins or changes are committed.
#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_internal.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/d3d9/d3dx9_effect_file.h"

namespace platform::d3d9 {

namespace {

using effect::Annotation;
using effect::Parameter;

// The vertex-shader function a pass describes: a version token, (usage, index) pairs of its
// inputs, the end token.
constexpr DWORD kFunctionVersion = 0xFFFE0300;
// Usages are stored from bytes, at most 255, so a usage can't be mistaken for this token when a
// reader checks the first value of each pair.
constexpr DWORD kFunctionEnd = 0x0000FFFF;

// One vertex input name the GLSL may declare, with the Direct3D usage and index it stands for. The
// location has to agree with the device's own binding of that usage, or vertex data reaches the
// wrong attribute.
struct Input {
    const char* name;
    BYTE usage, index;
    GLuint location;   // as the device binds the usage (d3d9_draw.cpp)
};

// A usage without a number is an alias of number 0: COLOR and COLOR0 both sit at location 3,
// TEXCOORD and TEXCOORD0 both at 5. A new row needs a matching location on the device side, and
// its name must be the exact GLSL attribute name, since compileVariant compares with strcmp.
const Input kInputs[] = {
    {"POSITION", D3DDECLUSAGE_POSITION, 0, 0},   {"NORMAL", D3DDECLUSAGE_NORMAL, 0, 1},
    {"PSIZE", D3DDECLUSAGE_PSIZE, 0, 2},         {"COLOR", D3DDECLUSAGE_COLOR, 0, 3},
    {"COLOR0", D3DDECLUSAGE_COLOR, 0, 3},        {"COLOR1", D3DDECLUSAGE_COLOR, 1, 4},
    {"TEXCOORD", D3DDECLUSAGE_TEXCOORD, 0, 5},   {"TEXCOORD0", D3DDECLUSAGE_TEXCOORD, 0, 5},
    {"TEXCOORD1", D3DDECLUSAGE_TEXCOORD, 1, 6},  {"TEXCOORD2", D3DDECLUSAGE_TEXCOORD, 2, 7},
    {"TEXCOORD3", D3DDECLUSAGE_TEXCOORD, 3, 8},  {"TEXCOORD4", D3DDECLUSAGE_TEXCOORD, 4, 9},
    {"TEXCOORD5", D3DDECLUSAGE_TEXCOORD, 5, 10}, {"TEXCOORD6", D3DDECLUSAGE_TEXCOORD, 6, 11},
    {"TEXCOORD7", D3DDECLUSAGE_TEXCOORD, 7, 12}, {"TANGENT", D3DDECLUSAGE_TANGENT, 0, 13},
    {"BINORMAL", D3DDECLUSAGE_BINORMAL, 0, 14},  {"BLENDWEIGHT", D3DDECLUSAGE_BLENDWEIGHT, 0, 15},
};

// What every stage starts with: the static parameters as constants of the variant built, and
// d3dPosition, which turns a clip position of the Direct3D conventions into GL's, as the
// fixed-function program does.
std::string prelude(bool vertex, const std::string& entry, const std::string& constants, int sourceLine) {
    // GLSL accepts nothing but comments and blank space before #version, so this line stays first
    // in the string.
    std::string s = "#version 330\n";
    s += vertex ? "#define VERTEX_SHADER 1\n" : "#define PIXEL_SHADER 1\n";
    // Both stages and every pass compile the same source text. The stage define and this one are
    // what let the source choose the code for one entry, so an entry named Foo is seen as
    // ENTRY_Foo.
    s += "#define ENTRY_" + entry + " 1\n";
    s += constants;
    // Depth 0..w becomes -w..w: z = 0 gives -w and z = w gives w. The shifts are multiplied by
    // clip.w so that the perspective divide leaves a constant 1 / uViewport.z and 1 / uViewport.w
    // whatever the depth. The y shift comes after the flip and is therefore in GL's direction.
    if (vertex)
        s += "uniform vec4 uViewport;\n"
             "vec4 d3dPosition(vec4 clip) {\n"
             "    clip.z = clip.z * 2.0 - clip.w;\n"
             "    clip.y = -clip.y;\n"
             "    clip.x += clip.w / uViewport.z;\n"
             "    clip.y += clip.w / uViewport.w;\n"
             "    return clip;\n"
             "}\n";
    // Restarts line numbering at the place the GLSL has in the effect file, so the compiler's
    // messages don't count the lines added above. It must be the last line of the prelude.
    s += "#line " + std::to_string(sourceLine) + "\n";
    return s;
}

// A sampler state as it was when Begin ran, to be written back by End.
struct SamplerSave {
    DWORD sampler, state, value;
};

// One linked program with what was read from it after linking. The locations run parallel to the
// file's parameters, so both are indexed by the same number. The GL program is deleted by
// EffectImpl's destructor, not here; 0 means none was built.
struct PassProgram {
    GLuint program = 0;
    std::vector<GLint> locations;   // per parameter; -1 when the program does not read it
    std::vector<DWORD> function;    // see kFunctionVersion
};

// A pass's programs, one per set of static values: bit k of the index is static parameter k on.
using PassVariants = std::vector<PassProgram>;

// Setters change only the values and texture slots kept here; GL sees them at the next BeginPass
// or CommitChanges. The drawing order is Begin, then BeginPass, draws and EndPass for each pass,
// then End. compile must have succeeded before GetPassDesc or BeginPass, because both index
// programs_.
class EffectImpl : public com::Counted<ID3DXEffect> {
public:
    // Holds a reference on the device until the destructor has made its last GL call. textures_
    // gets a slot for each parameter, textures or not, so that a parameter's index finds its slot
    // directly.
    EffectImpl(DeviceImpl* device, effect::File file) : device_(device), file_(std::move(file)) {
        device_->AddRef();
        for (const Parameter& p : file_.parameters) textures_.push_back(nullptr), (void)p;
    }

    // Builds every pass's program; false with the compiler's text.
    bool compile(const std::string& name, std::string& error);

    HRESULT GetDesc(D3DXEFFECT_DESC* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        desc->Creator = "corvanel";
        desc->Parameters = static_cast<UINT>(file_.parameters.size());
        desc->Techniques = static_cast<UINT>(file_.techniques.size());
        UINT functions = 0;
        // Each pass counts as two functions, its vertex entry and its pixel entry.
        for (const auto& t : file_.techniques) functions += static_cast<UINT>(t.passes.size()) * 2;
        desc->Functions = functions;
        return D3D_OK;
    }

    // Tries the handle as a parameter first, then as an annotation. The strings handed out belong
    // to the effect and last only as long as it does. Fields that have no meaning for an
    // annotation keep the zeros set at the start.
    HRESULT GetParameterDesc(D3DXHANDLE handle, D3DXPARAMETER_DESC* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        *desc = {};
        if (const Parameter* p = parameter(handle)) {
            desc->Name = p->name.c_str();
            desc->Semantic = p->semantic.empty() ? nullptr : p->semantic.c_str();
            desc->Class = p->kind;
            desc->Type = p->type;
            desc->Rows = p->rows;
            desc->Columns = p->columns;
            desc->Elements = p->elements;
            desc->Annotations = static_cast<UINT>(p->annotations.size());
            // Numeric values are kept as 4-byte floats even for int and bool parameters; objects
            // report the size of a pointer.
            desc->Bytes = p->kind == D3DXPC_OBJECT ? sizeof(void*) : p->floatCount() * 4;
            return D3D_OK;
        }
        if (const Annotation* a = annotation(handle)) {
            desc->Name = a->name.c_str();
            desc->Class = a->type == D3DXPT_STRING ? D3DXPC_OBJECT : D3DXPC_SCALAR;
            desc->Type = a->type;
            desc->Rows = desc->Columns = 1;
            return D3D_OK;
        }
        return D3DERR_INVALIDCALL;
    }

    HRESULT GetTechniqueDesc(D3DXHANDLE handle, D3DXTECHNIQUE_DESC* desc) override {
        const effect::Technique* t = technique(handle);
        if (!t || !desc) return D3DERR_INVALIDCALL;
        desc->Name = t->name.c_str();
        desc->Passes = static_cast<UINT>(t->passes.size());
        desc->Annotations = static_cast<UINT>(t->annotations.size());
        return D3D_OK;
    }

    // The function pointer refers to data inside programs_, so it is valid while the effect lives.
    // The last variant has all index bits set: with two static parameters there are four variants,
    // and back() is index 3, both on.
    HRESULT GetPassDesc(D3DXHANDLE handle, D3DXPASS_DESC* desc) override {
        size_t t = 0, p = 0;
        if (!pass(handle, t, p) || !desc) return D3DERR_INVALIDCALL;
        const effect::Pass& ps = file_.techniques[t].passes[p];
        desc->Name = ps.name.c_str();
        desc->Annotations = static_cast<UINT>(ps.annotations.size());
        // The inputs of the variant with every switch on, which reads the most.
        desc->pVertexShaderFunction = programs_[t][p].back().function.data();
        desc->pPixelShaderFunction = nullptr;
        return D3D_OK;
    }

    D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT index) override {
        if (parent || index >= file_.parameters.size()) return nullptr;
        return handleOf(&file_.parameters[index]);
    }

    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) override {
        if (parent || !name) return nullptr;
        for (const Parameter& p : file_.parameters)
            if (p.name == name) return handleOf(&p);
        return nullptr;
    }

    // The object may be a parameter, a technique or a pass. An unknown object and an index past
    // the end both give null, so a caller can count up until null.
    D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT index) override {
        const std::vector<Annotation>* list = annotationsOf(object);
        return list && index < list->size() ? handleOf(&(*list)[index]) : nullptr;
    }

    D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, LPCSTR name) override {
        const std::vector<Annotation>* list = annotationsOf(object);
        if (!list || !name) return nullptr;
        for (const Annotation& a : *list)
            if (a.name == name) return handleOf(&a);
        return nullptr;
    }

    D3DXHANDLE GetTechnique(UINT index) override {
        return index < file_.techniques.size() ? handleOf(&file_.techniques[index]) : nullptr;
    }

    D3DXHANDLE GetTechniqueByName(LPCSTR name) override {
        if (!name) return nullptr;
        for (const auto& t : file_.techniques)
            if (t.name == name) return handleOf(&t);
        return nullptr;
    }

    D3DXHANDLE GetPass(D3DXHANDLE handle, UINT index) override {
        const effect::Technique* t = technique(handle);
        return t && index < t->passes.size() ? handleOf(&t->passes[index]) : nullptr;
    }

    // Everything numeric goes through setFloats, so true is stored as 1.0 and an int as the
    // nearest float, exact for whole numbers up to 16777216. GetInt and upload turn the stored
    // float back into an integer.
    HRESULT SetBool(D3DXHANDLE handle, BOOL value) override { return setFloats(handle, {value ? 1.0f : 0.0f}); }
    HRESULT SetInt(D3DXHANDLE handle, INT value) override { return setFloats(handle, {static_cast<float>(value)}); }

    HRESULT GetInt(D3DXHANDLE handle, INT* value) override {
        if (!value) return D3DERR_INVALIDCALL;
        if (const Parameter* p = parameter(handle); p && !p->values.empty()) {
            *value = static_cast<INT>(p->values[0]);
            return D3D_OK;
        }
        if (const Annotation* a = annotation(handle); a && a->type != D3DXPT_STRING) {
            *value = static_cast<INT>(a->number);
            return D3D_OK;
        }
        return D3DERR_INVALIDCALL;
    }

    HRESULT SetFloat(D3DXHANDLE handle, float value) override { return setFloats(handle, {value}); }

    // Surplus values are dropped by setFloats, and a short array changes only the front of the
    // parameter.
    HRESULT SetFloatArray(D3DXHANDLE handle, const float* values, UINT count) override {
        if (!values) return D3DERR_INVALIDCALL;
        return setFloats(handle, std::vector<float>(values, values + count));
    }

    // Copies no more than the parameter holds and still returns success, so with a count of 8 on a
    // four-float parameter the last 4 floats of the caller's buffer stay as they were.
    HRESULT GetFloatArray(D3DXHANDLE handle, float* values, UINT count) override {
        const Parameter* p = parameter(handle);
        if (!p || !values || p->kind == D3DXPC_OBJECT) return D3DERR_INVALIDCALL;
        std::copy_n(p->values.begin(), std::min<size_t>(count, p->values.size()), values);
        return D3D_OK;
    }

    HRESULT SetVector(D3DXHANDLE handle, const D3DXVECTOR4* v) override {
        if (!v) return D3DERR_INVALIDCALL;
        return setFloats(handle, {v->x, v->y, v->z, v->w});
    }

    // For a two-element array of three columns there are 6 floats: vector 0 fills 0 to 2, vector 1
    // fills 3 to 5, and each w is dropped. A third vector would need 9 floats, so the loop stops
    // there and the call still succeeds.
    HRESULT SetVectorArray(D3DXHANDLE handle, const D3DXVECTOR4* v, UINT count) override {
        Parameter* p = parameter(handle);
        if (!p || !v || p->kind == D3DXPC_OBJECT) return D3DERR_INVALIDCALL;
        // Each vector fills one element (or one row) of its columns.
        const UINT columns = p->columns;
        for (UINT i = 0; i < count && (i + 1) * columns <= p->values.size(); ++i)
            std::memcpy(&p->values[i * columns], &v[i].x, columns * sizeof(float));
        return D3D_OK;
    }

    HRESULT SetMatrix(D3DXHANDLE handle, const D3DXMATRIX* m) override { return SetMatrixArray(handle, m, 1); }

    // Values are packed row by row without padding. With 4 rows and 3 columns each matrix takes 12
    // floats, so row 2, column 1 of matrix 1 lands at 12 + 2 * 3 + 1 = 19, and the fourth column
    // of the source is not stored. Matrices that don't fit whole are ignored.
    HRESULT SetMatrixArray(D3DXHANDLE handle, const D3DXMATRIX* m, UINT count) override {
        Parameter* p = parameter(handle);
        if (!p || !m || p->kind == D3DXPC_OBJECT) return D3DERR_INVALIDCALL;
        // Each matrix fills one element with its rows x columns corner.
        const UINT size = p->rows * p->columns;
        for (UINT i = 0; i < count && (i + 1) * size <= p->values.size(); ++i)
            for (UINT r = 0; r < p->rows; ++r)
                for (UINT c = 0; c < p->columns; ++c) p->values[i * size + r * p->columns + c] = m[i].m[r][c];
        return D3D_OK;
    }

    HRESULT SetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9* texture) override {
        Parameter* p = parameter(handle);
        if (!p || !p->isTexture()) return D3DERR_INVALIDCALL;
        IDirect3DBaseTexture9*& slot = textures_[indexOf(p)];
        // The new reference is taken before the old one is dropped. Setting the texture already in
        // the slot could otherwise destroy it between the two calls.
        if (texture) texture->AddRef();
        if (slot) slot->Release();
        slot = texture;
        return D3D_OK;
    }

    HRESULT GetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9** texture) override {
        Parameter* p = parameter(handle);
        if (!p || !p->isTexture() || !texture) return D3DERR_INVALIDCALL;
        *texture = textures_[indexOf(p)];
        // The caller receives its own reference and must release it. An empty slot gives null with
        // success.
        if (*texture) (*texture)->AddRef();
        return D3D_OK;
    }

    HRESULT GetString(D3DXHANDLE handle, LPCSTR* text) override {
        if (!text) return D3DERR_INVALIDCALL;
        if (const Parameter* p = parameter(handle); p && p->type == D3DXPT_STRING) {
            *text = p->text.c_str();
            return D3D_OK;
        }
        if (const Annotation* a = annotation(handle); a && a->type == D3DXPT_STRING) {
            *text = a->text.c_str();
            return D3D_OK;
        }
        return D3DERR_INVALIDCALL;
    }

    // Stores an index rather than a pointer, because programs_ is laid out by technique index and
    // upload needs the same number.
    HRESULT SetTechnique(D3DXHANDLE handle) override {
        const effect::Technique* t = technique(handle);
        if (!t) return D3DERR_INVALIDCALL;
        current_ = static_cast<size_t>(t - file_.techniques.data());
        return D3D_OK;
    }

    D3DXHANDLE GetCurrentTechnique() override {
        return file_.techniques.empty() ? nullptr : handleOf(&file_.techniques[current_]);
    }

    // The search starts just after the given technique, or at the first one when it is null.
    // Passing each result back in therefore walks the techniques that have passes until E_FAIL,
    // with next set to null.
    HRESULT FindNextValidTechnique(D3DXHANDLE after, D3DXHANDLE* next) override {
        if (!next) return D3DERR_INVALIDCALL;
        *next = nullptr;
        size_t start = 0;
        if (after) {
            const effect::Technique* t = technique(after);
            if (!t) return D3DERR_INVALIDCALL;
            start = static_cast<size_t>(t - file_.techniques.data()) + 1;
        }
        // A technique without passes draws nothing: not valid.
        for (size_t i = start; i < file_.techniques.size(); ++i)
            if (!file_.techniques[i].passes.empty()) {
                *next = handleOf(&file_.techniques[i]);
                return D3D_OK;
            }
        return E_FAIL;
    }

    HRESULT Begin(UINT* passes, DWORD flags) override;
    HRESULT BeginPass(UINT pass) override;
    HRESULT CommitChanges() override;
    HRESULT EndPass() override;
    HRESULT End() override;
    HRESULT OnLostDevice() override { return D3D_OK; }   // GL keeps the programs
    HRESULT OnResetDevice() override { return D3D_OK; }

protected:
    // The GL context must be current before programs are deleted, and the device is released last
    // because the calls before it still use it. This also runs after a failed compile, when
    // variants not yet built have program 0 and are skipped.
    ~EffectImpl() override {
        for (IDirect3DBaseTexture9* t : textures_)
            if (t) t->Release();
        device_->makeCurrent();
        if (device_->effectProgram()) device_->setEffectProgram(0);
        for (auto& technique : programs_)
            for (PassVariants& pass : technique)
                for (PassProgram& p : pass)
                    if (p.program) {
                        // GL may give a deleted program's name to a new one, so the device is told
                        // before the name is freed.
                        device_->forgetProgram(p.program);
                        glDeleteProgram(p.program);
                    }
        device_->Release();
    }

private:
    // A handle is the address of an object inside file_. The vectors there must not grow, shrink
    // or be reordered once the effect has given handles out, or the addresses stop matching.
    template <class T>
    static D3DXHANDLE handleOf(const T* object) {
        return reinterpret_cast<D3DXHANDLE>(object);
    }
    size_t indexOf(const Parameter* p) const { return static_cast<size_t>(p - file_.parameters.data()); }

    // A handle is one this effect gave out, or else a name.
    Parameter* parameter(D3DXHANDLE handle) {
        if (!handle) return nullptr;
        // Addresses are compared over the whole list before any name is, so a handle given out for
        // a parameter is found without being read as text.
        for (Parameter& p : file_.parameters)
            if (handleOf(&p) == handle) return &p;
        for (Parameter& p : file_.parameters)
            if (p.name == handle) return &p;
        return nullptr;
    }
    const effect::Technique* technique(D3DXHANDLE handle) const {
        if (!handle) return nullptr;
        for (const auto& t : file_.techniques)
            if (handleOf(&t) == handle) return &t;
        for (const auto& t : file_.techniques)
            if (t.name == handle) return &t;
        return nullptr;
    }
    // Finds a pass by address only; names are not accepted here. On success t and p are its
    // technique and pass index, the same pair that indexes programs_. On failure they are not
    // usable.
    bool pass(D3DXHANDLE handle, size_t& t, size_t& p) const {
        for (t = 0; t < file_.techniques.size(); ++t)
            for (p = 0; p < file_.techniques[t].passes.size(); ++p)
                if (handleOf(&file_.techniques[t].passes[p]) == handle) return true;
        return false;
    }
    // Annotations live in three places, so the lists of parameters, techniques and passes are
    // searched in turn, by address only.
    const Annotation* annotation(D3DXHANDLE handle) const {
        if (!handle) return nullptr;
        auto in = [&](const std::vector<Annotation>& list) -> const Annotation* {
            for (const Annotation& a : list)
                if (handleOf(&a) == handle) return &a;
            return nullptr;
        };
        for (const Parameter& p : file_.parameters)
            if (const Annotation* a = in(p.annotations)) return a;
        for (const auto& t : file_.techniques) {
            if (const Annotation* a = in(t.annotations)) return a;
            for (const auto& ps : t.passes)
                if (const Annotation* a = in(ps.annotations)) return a;
        }
        return nullptr;
    }
    // Parameters are tried first, so a name shared by a parameter and a technique means the
    // parameter.
    const std::vector<Annotation>* annotationsOf(D3DXHANDLE object) {
        if (const Parameter* p = parameter(object)) return &p->annotations;
        if (const effect::Technique* t = technique(object)) return &t->annotations;
        size_t t = 0, p = 0;
        if (object && pass(object, t, p)) return &file_.techniques[t].passes[p].annotations;
        return nullptr;
    }

    // Writes as many values as both sides have and leaves the rest alone: one float set on a
    // four-float parameter changes its first component only. Objects such as textures and strings
    // are refused.
    HRESULT setFloats(D3DXHANDLE handle, const std::vector<float>& values) {
        Parameter* p = parameter(handle);
        if (!p || p->kind == D3DXPC_OBJECT) return D3DERR_INVALIDCALL;
        const size_t n = std::min(values.size(), p->values.size());
        std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), p->values.begin());
        return D3D_OK;
    }

    // Texture parameter k samples through unit k.
    int unitOf(size_t parameter) const {
        int unit = 0;
        for (size_t i = 0; i < parameter; ++i)
            if (file_.parameters[i].isTexture()) ++unit;
        return unit;
    }

    bool compileVariant(const std::string& name, const effect::Pass& pass, size_t variant, PassProgram& out,
                        std::string& error);
    // The index of the variant the static parameters' values now ask for.
    size_t variantInUse() const;
    void upload();

    DeviceImpl* device_;
    effect::File file_;
    // Indexed by technique, then pass, then variant, in the order of file_.
    std::vector<std::vector<PassVariants>> programs_;
    std::vector<IDirect3DBaseTexture9*> textures_;   // per parameter, referenced
    size_t current_ = 0;
    bool begun_ = false;
    // The open pass, or -1 between passes, which is how CommitChanges and EndPass know to refuse.
    int activePass_ = -1;
    bool saveState_ = false;
    std::vector<std::pair<DWORD, DWORD>> savedStates_;
    std::vector<SamplerSave> savedSamplers_;
    // Unit and texture, each non-null texture holding a reference until End gives it up.
    std::vector<std::pair<DWORD, IDirect3DBaseTexture9*>> savedTextures_;
};


// The static parameters of a variant as GLSL constants.
std::string staticConstants(const effect::File& file, size_t variant) {
    // Bits are handed out to static parameters only, in file order, and variantInUse must count
    // them the same way. With statics A (bool) and B (int), variant 2 is binary 10 and gives A =
    // false, B = 1. A static int is thus just 0 or 1 in the shader, whatever number was set.
    std::string s;
    size_t bit = 0;
    for (const Parameter& p : file.parameters) {
        if (!p.isStatic) continue;
        const bool on = (variant >> bit++ & 1u) != 0;
        if (p.type == D3DXPT_BOOL) s += "const bool " + p.name + (on ? " = true;\n" : " = false;\n");
        else if (p.type == D3DXPT_INT) s += "const int " + p.name + (on ? " = 1;\n" : " = 0;\n");
        else s += "const float " + p.name + (on ? " = 1.0;\n" : " = 0.0;\n");
    }
    return s;
}

// Returns 0 on failure, with the file name, stage and entry put before the compiler's log so that
// the failing one of many variants' stages can be found.
GLuint compileStage(bool vertex, const std::string& entry, const effect::File& file, size_t variant,
                    const std::string& name, std::string& error) {
    std::string log;
    GLuint shader = compileShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER,
                                  prelude(vertex, entry, staticConstants(file, variant), file.sourceLine) + file.source,
                                  &log);
    if (!shader) error = name + ": " + (vertex ? "vertex" : "pixel") + " entry " + entry + ": " + log;
    return shader;
}

// Every combination of static parameters is built up front, so changing one while drawing only
// selects another program. The cost doubles with each: no statics give 1 program per pass, three
// give 8. Stops at the first error; the programs already built stay in programs_ for the
// destructor to delete.
bool EffectImpl::compile(const std::string& name, std::string& error) {
    device_->makeCurrent();
    const auto statics = std::count_if(file_.parameters.begin(), file_.parameters.end(),
                                       [](const Parameter& p) { return p.isStatic; });
    const size_t variants = size_t{1} << statics;
    programs_.resize(file_.techniques.size());
    for (size_t t = 0; t < file_.techniques.size(); ++t) {
        for (const effect::Pass& pass : file_.techniques[t].passes) {
            programs_[t].emplace_back(variants);
            for (size_t v = 0; v < variants; ++v)
                if (!compileVariant(name, pass, v, programs_[t].back()[v], error)) return false;
        }
    }
    return true;
}

bool EffectImpl::compileVariant(const std::string& name, const effect::Pass& pass, size_t variant, PassProgram& out,
                                std::string& error) {
    GLuint vs = compileStage(true, pass.vertexEntry, file_, variant, name, error);
    if (!vs) return false;
    GLuint fs = compileStage(false, pass.pixelEntry, file_, variant, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    out.program = glCreateProgram();
    glAttachShader(out.program, vs);
    glAttachShader(out.program, fs);
    // Attribute locations take effect only when a program is linked, so this has to come before
    // glLinkProgram. Names the shader doesn't declare are ignored by GL.
    for (const Input& in : kInputs) glBindAttribLocation(out.program, in.location, in.name);
    glLinkProgram(out.program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(out.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(out.program, sizeof log, nullptr, log);
        error = name + ": pass " + pass.name + ": " + log;
        glDeleteProgram(out.program);
        // Cleared so that the destructor doesn't delete the same name again.
        out.program = 0;
        return false;
    }
    // Builds the list D3DXGetShaderInputSemantics reads. A shader using POSITION and TEXCOORD1
    // gives the version, POSITION, 0, TEXCOORD, 1 and the end token, with the pairs in whatever
    // order GL lists the attributes. Only attributes the linked program really uses are active,
    // and those not in kInputs are left out.
    out.function.push_back(kFunctionVersion);
    GLint attributes = 0;
    glGetProgramiv(out.program, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint a = 0; a < attributes; ++a) {
        char attribute[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(out.program, static_cast<GLuint>(a), sizeof attribute, nullptr, &size, &type, attribute);
        for (const Input& in : kInputs)
            if (std::strcmp(in.name, attribute) == 0) {
                out.function.push_back(in.usage);
                out.function.push_back(in.index);
                break;
            }
    }
    out.function.push_back(kFunctionEnd);
    // glUniform1i writes to the program in use, so this one must be bound before the sampler units
    // are set.
    device_->useProgram(out.program);
    for (size_t i = 0; i < file_.parameters.size(); ++i) {
        const Parameter& p = file_.parameters[i];
        // Static parameters are constants in the source and have no uniform, hence -1 without
        // asking GL. An entry is pushed for them all the same, to keep locations in step with the
        // parameters.
        GLint at = p.isStatic ? -1 : glGetUniformLocation(out.program, p.name.c_str());
        out.locations.push_back(at);
        if (at >= 0 && p.isTexture()) glUniform1i(at, unitOf(i));
    }
    device_->useProgram(0);
    return true;
}

// The reverse of staticConstants: any non-zero first value turns the bit on. With three statics
// set to 1, 0 and 5 the result is binary 101, variant 5. The bit advances for static parameters
// that are off too, or later ones would shift.
size_t EffectImpl::variantInUse() const {
    size_t variant = 0, bit = 0;
    for (const Parameter& p : file_.parameters)
        if (p.isStatic) {
            if (!p.values.empty() && p.values[0] != 0.0f) variant |= size_t{1} << bit;
            ++bit;
        }
    return variant;
}

// Records the device state that the current technique's passes are about to change, before any of
// them runs. With D3DXFX_DONOTSAVESTATE the lists stay empty and End therefore restores nothing.
HRESULT EffectImpl::Begin(UINT* passes, DWORD flags) {
    if (file_.techniques.empty()) return D3DERR_INVALIDCALL;
    const effect::Technique& t = file_.techniques[current_];
    if (passes) *passes = static_cast<UINT>(t.passes.size());
    begun_ = true;
    saveState_ = (flags & D3DXFX_DONOTSAVESTATE) == 0;
    savedStates_.clear();
    savedSamplers_.clear();
    savedTextures_.clear();
    if (!saveState_) return D3D_OK;
    // What any pass changes is put back by End.
    for (const effect::Pass& pass : t.passes) {
        // A state set by several passes is recorded once for each, but nothing has been changed
        // yet, so all the entries hold the same value.
        for (const effect::PassState& s : pass.states) {
            DWORD value = 0;
            device_->GetRenderState(static_cast<D3DRENDERSTATETYPE>(s.state), &value);
            savedStates_.emplace_back(s.state, value);
        }
        for (const effect::SamplerState& s : pass.samplerStates) {
            DWORD value = 0;
            device_->GetSamplerState(s.sampler, static_cast<D3DSAMPLERSTATETYPE>(s.state), &value);
            savedSamplers_.push_back({s.sampler, s.state, value});
        }
    }
    for (size_t i = 0; i < file_.parameters.size(); ++i) {
        if (!file_.parameters[i].isTexture()) continue;
        DWORD unit = static_cast<DWORD>(unitOf(i));
        // Units past the device's samplers are skipped here just as upload skips them, so what is
        // saved matches what is bound.
        if (unit >= D3DSAMPLER_COUNT) continue;
        IDirect3DBaseTexture9* old = nullptr;
        device_->GetTexture(unit, &old);   // the reference is kept until End
        savedTextures_.emplace_back(unit, old);
    }
    return D3D_OK;
}

// Applies the pass's states, then picks the program and sends the parameters. activePass_ has to
// be set before upload, which uses it to find the program. States set by an earlier pass stay in
// force unless this one overrides them, because only End restores.
HRESULT EffectImpl::BeginPass(UINT index) {
    if (!begun_ || index >= file_.techniques[current_].passes.size()) return D3DERR_INVALIDCALL;
    const effect::Pass& pass = file_.techniques[current_].passes[index];
    for (const effect::PassState& s : pass.states)
        device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s.state), s.value);
    for (const effect::SamplerState& s : pass.samplerStates)
        device_->SetSamplerState(s.sampler, static_cast<D3DSAMPLERSTATETYPE>(s.state), s.value);
    activePass_ = static_cast<int>(index);
    device_->makeCurrent();
    upload();
    return D3D_OK;
}

HRESULT EffectImpl::CommitChanges() {
    if (activePass_ < 0) return D3DERR_INVALIDCALL;
    upload();
    return D3D_OK;
}

// Also the program itself: a static parameter changed since the pass began asks for another.
void EffectImpl::upload() {
    // The variant is worked out afresh at each upload from the static values as they stand now.
    const PassProgram& program = programs_[current_][static_cast<size_t>(activePass_)][variantInUse()];
    device_->setEffectProgram(program.program);
    // Uniform values belong to a program, not to the context. The program must be in use before
    // the glUniform calls, and all parameters are sent each time because another variant may hold
    // older values.
    device_->useProgram(program.program);
    for (size_t i = 0; i < file_.parameters.size(); ++i) {
        const Parameter& p = file_.parameters[i];
        const GLint at = program.locations[i];
        if (at < 0) continue;
        if (p.isTexture()) {
            int unit = unitOf(i);
            // An empty slot is passed on as null, so a texture left by earlier drawing is not
            // sampled by mistake.
            if (unit < static_cast<int>(D3DSAMPLER_COUNT)) device_->SetTexture(static_cast<DWORD>(unit), textures_[i]);
            continue;
        }
        if (p.kind == D3DXPC_OBJECT) continue;
        // Elements is 0 for a parameter that isn't an array, while GL wants a count of 1.
        const GLsizei count = static_cast<GLsizei>(p.elements ? p.elements : 1);
        const float* v = p.values.data();
        if (p.type == D3DXPT_INT || p.type == D3DXPT_BOOL) {
            // GL wants integers for int and bool uniforms, so the stored floats are converted into
            // a temporary array first.
            std::vector<GLint> ints(p.values.begin(), p.values.end());
            glUniform1iv(at, static_cast<GLsizei>(ints.size()), ints.data());
        } else if (p.kind == D3DXPC_MATRIX_ROWS || p.kind == D3DXPC_MATRIX_COLUMNS) {
            // Rows as stored: the shader reads "v * M" with the engine's row vectors.
            if (p.rows == 4 && p.columns == 4) glUniformMatrix4fv(at, count, GL_TRUE, v);
            else if (p.rows == 3 && p.columns == 3) glUniformMatrix3fv(at, count, GL_TRUE, v);
            else glUniformMatrix4x3fv(at, count, GL_TRUE, v);
        } else {
            // The count is in vectors, not floats: two elements of three columns go out as
            // glUniform3fv with count 2, which reads 6 floats.
            switch (p.columns) {
                case 1: glUniform1fv(at, count, v); break;
                case 2: glUniform2fv(at, count, v); break;
                case 3: glUniform3fv(at, count, v); break;
                default: glUniform4fv(at, count, v); break;
            }
        }
    }
}

// Only takes the effect's program away from the device. Render states, sampler states and textures
// stay as the pass left them until End.
HRESULT EffectImpl::EndPass() {
    if (activePass_ < 0) return D3DERR_INVALIDCALL;
    activePass_ = -1;
    device_->setEffectProgram(0);
    return D3D_OK;
}

HRESULT EffectImpl::End() {
    if (!begun_) return D3DERR_INVALIDCALL;
    // A pass left open is closed first, so the device doesn't go on drawing with the effect's
    // program.
    if (activePass_ >= 0) EndPass();
    begun_ = false;
    for (auto it = savedStates_.rbegin(); it != savedStates_.rend(); ++it)
        device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(it->first), it->second);
    for (auto it = savedSamplers_.rbegin(); it != savedSamplers_.rend(); ++it)
        device_->SetSamplerState(it->sampler, static_cast<D3DSAMPLERSTATETYPE>(it->state), it->value);
    // The device gets the old texture back before the reference taken in Begin is dropped, so the
    // texture can't be destroyed in between. A unit that was empty is set back to null.
    for (auto& [unit, texture] : savedTextures_) {
        device_->SetTexture(unit, texture);
        if (texture) texture->Release();
    }
    savedStates_.clear();
    savedSamplers_.clear();
    savedTextures_.clear();
    return D3D_OK;
}

// Hands the text over in a new buffer that the caller must release. The extra byte is the
// terminating zero: a 3-character message takes 4 bytes. Callers that pass no errors pointer get
// no text.
void errorText(ID3DXBuffer** errors, const std::string& text) {
    if (!errors) return;
    *errors = nullptr;
    if (SUCCEEDED(D3DXCreateBuffer(static_cast<DWORD>(text.size() + 1), errors)))
        std::memcpy((*errors)->GetBufferPointer(), text.c_str(), text.size() + 1);
}

}  // namespace
}  // namespace platform::d3d9

// Reads and parses the file, then builds all programs before the effect is handed out, so a caller
// never receives one that is only partly compiled. The device must be this library's own
// DeviceImpl, as the cast doesn't check it.
HRESULT D3DXCreateEffectFromFileA(IDirect3DDevice9* device, LPCSTR file, const void*, void*, DWORD, void*,
                                  ID3DXEffect** effect, ID3DXBuffer** errors) {
    using namespace platform::d3d9;
    // Both outputs are cleared before the arguments are checked, so they are null after a failure
    // that leaves no text.
    if (effect) *effect = nullptr;
    if (errors) *errors = nullptr;
    if (!device || !file || !effect) return D3DERR_INVALIDCALL;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errorText(errors, std::string(file) + ": cannot open the effect file");
        return D3DERR_NOTFOUND;
    }
    std::ostringstream text;
    text << in.rdbuf();
    effect::File parsed;
    std::string error;
    if (!effect::parse(text.str(), file, parsed, error)) {
        errorText(errors, error);
        return D3DERR_INVALIDCALL;
    }
    auto* impl = new EffectImpl(static_cast<DeviceImpl*>(device), std::move(parsed));
    if (!impl->compile(file, error)) {
        // Released rather than deleted, since the destructor is protected. The error text is a
        // local string and outlives the effect.
        impl->Release();
        errorText(errors, error);
        return D3DERR_INVALIDCALL;
    }
    *effect = impl;
    return D3D_OK;
}

// With semantics null it only counts, so a caller can ask for the size first and call again with
// an array of that many entries; the array's length is not checked here. Data that doesn't start
// with kFunctionVersion gives a count of 0 and success.
HRESULT D3DXGetShaderInputSemantics(const DWORD* function, D3DXSEMANTIC* semantics, UINT* count) {
    if (!function) return D3DERR_INVALIDCALL;
    UINT n = 0;
    if (function[0] == platform::d3d9::kFunctionVersion)
        for (const DWORD* f = function + 1; *f != platform::d3d9::kFunctionEnd; f += 2, ++n)
            if (semantics) semantics[n] = {f[0], f[1]};
    if (count) *count = n;
    return D3D_OK;
}
