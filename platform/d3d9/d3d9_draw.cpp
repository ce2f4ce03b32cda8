// Drawing on the Direct3D 9 device: vertex layouts to GL attributes, the render, sampler and
// fixed-function states to GL state and program uniforms, and the draw calls.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9_device.h"

namespace platform::d3d9 {

namespace {

using Matrix = D3DMATRIX;

// Element [i][j] is row i of a dotted with column j of b, which is Direct3D's row-vector order: a
// vector times the product goes through a first, then b. The order of the arguments therefore
// matters. With a translation of 2 along x in a and 3 in b, _41 comes out as 5.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            c.m[i][j] = sum;
        }
    return c;
}

// The inverse by cofactors; a singular matrix gives the identity.
Matrix inverse(const Matrix& m) {
    // The matrix is read as sixteen floats row by row, so a[4 * i + j] is row i, column j. inv
    // receives the cofactors already transposed, and dividing them by the determinant is all that
    // is left to do.
    const float* a = &m.m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // This expands the determinant along the first row. The four cofactors it needs are the first
    // column of inv, so nothing is computed twice.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix out{};
    // The threshold is absolute, so it also catches very small scales. A matrix that scales
    // uniformly by 1e-8 has a determinant of 1e-24 and is inverted, while one that scales by 1e-11
    // has 1e-33 and comes back as the identity.
    if (std::fabs(det) < 1e-30f) {
        out._11 = out._22 = out._33 = out._44 = 1.0f;
        return out;
    }
    for (int i = 0; i < 16; ++i) (&out.m[0][0])[i] = inv[i] / det;
    return out;
}

// Render and sampler states are stored as DWORDs, and the float ones hold the bit pattern of the
// float instead of a converted number. 0x3F800000 gives 1.0f, where a cast would give about
// 1.07e9. memcpy reinterprets the bits without breaking the aliasing rules.
float asFloat(DWORD bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A D3DCOLOR packs alpha in the top byte, then red, green and blue; the result is in GL's red,
// green, blue, alpha order. 0x80FF0000 gives {1, 0, 0, 0.502}.
std::array<float, 4> colourOf(D3DCOLOR c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f};
}

GLenum compareFunction(DWORD f) {
    switch (f) {
        case D3DCMP_NEVER: return GL_NEVER;
        case D3DCMP_LESS: return GL_LESS;
        case D3DCMP_EQUAL: return GL_EQUAL;
        case D3DCMP_LESSEQUAL: return GL_LEQUAL;
        case D3DCMP_GREATER: return GL_GREATER;
        case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
        // D3DCMP_ALWAYS and values outside the enumeration both end here, so an unknown function
        // lets everything pass.
        default: return GL_ALWAYS;
    }
}

GLenum stencilOperation(DWORD op) {
    switch (op) {
        case D3DSTENCILOP_ZERO: return GL_ZERO;
        case D3DSTENCILOP_REPLACE: return GL_REPLACE;
        // The names cross over between the two APIs. Direct3D's saturating forms are GL's plain
        // GL_INCR and GL_DECR, which clamp, while Direct3D's plain INCR and DECR wrap around and
        // need the _WRAP forms.
        case D3DSTENCILOP_INCRSAT: return GL_INCR;
        case D3DSTENCILOP_DECRSAT: return GL_DECR;
        case D3DSTENCILOP_INVERT: return GL_INVERT;
        case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
        case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

GLenum blendFactor(DWORD b) {
    switch (b) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
        // The two constant factors read the colour that applyRasterStates sets with glBlendColor
        // from D3DRS_BLENDFACTOR.
        case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
        case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
        default: return GL_ONE;
    }
}

GLenum blendEquation(DWORD op) {
    switch (op) {
        case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN: return GL_MIN;
        case D3DBLENDOP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

// Source and destination factors, with the two legacy pairs that set both at once.
void blendPair(DWORD src, DWORD dst, GLenum& s, GLenum& d) {
    // For these two source values dst is ignored, since the destination factor is the complement
    // of the source factor. They are dealt with here because blendFactor returns a single factor
    // and would turn them into GL_ONE.
    if (src == D3DBLEND_BOTHSRCALPHA) {
        s = GL_SRC_ALPHA;
        d = GL_ONE_MINUS_SRC_ALPHA;
    } else if (src == D3DBLEND_BOTHINVSRCALPHA) {
        s = GL_ONE_MINUS_SRC_ALPHA;
        d = GL_SRC_ALPHA;
    } else {
        s = blendFactor(src);
        d = blendFactor(dst);
    }
}

GLenum addressMode(DWORD mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        // Without the extension the nearest match is the endless mirror. The two agree for
        // coordinates from -1 to 1 and differ beyond: at 1.5, mirror-once holds the edge texel
        // while the mirrored repeat reads at 0.5.
        case D3DTADDRESS_MIRRORONCE: return GLEW_ARB_texture_mirror_clamp_to_edge ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

int componentsOf(BYTE type) {
    switch (type) {
        case D3DDECLTYPE_FLOAT1: return 1;
        case D3DDECLTYPE_FLOAT2:
        case D3DDECLTYPE_SHORT2:
        case D3DDECLTYPE_SHORT2N:
        case D3DDECLTYPE_USHORT2N:
        case D3DDECLTYPE_FLOAT16_2: return 2;
        case D3DDECLTYPE_FLOAT3:
        case D3DDECLTYPE_UDEC3:
        case D3DDECLTYPE_DEC3N: return 3;
        // The four-component types share the default, among them FLOAT4, D3DCOLOR, UBYTE4 and
        // SHORT4. Besides sizing the pointers, the count is what prepareDraw stores as the
        // dimension of a texture coordinate set.
        default: return 4;
    }
}

// The attribute location of an element, -1 for what the fixed-function program does not read.
int locationOf(BYTE usage, BYTE index) {
    // These numbers are shared with the switch in prepareDraw and with defaultAttribute, so a
    // change here has to be made there too. Texture coordinate sets 0 to 7 take locations 5 to 12,
    // so set 3 is at 8. Both position usages take location 0, and prepareDraw tells them apart by
    // the usage itself.
    switch (usage) {
        case D3DDECLUSAGE_POSITION:
        case D3DDECLUSAGE_POSITIONT: return index == 0 ? 0 : -1;
        case D3DDECLUSAGE_NORMAL: return index == 0 ? 1 : -1;
        case D3DDECLUSAGE_PSIZE: return index == 0 ? 2 : -1;
        case D3DDECLUSAGE_COLOR: return index == 0 ? 3 : index == 1 ? 4 : -1;
        case D3DDECLUSAGE_TEXCOORD: return index < 8 ? 5 + index : -1;
        case D3DDECLUSAGE_TANGENT: return index == 0 ? 13 : -1;
        case D3DDECLUSAGE_BINORMAL: return index == 0 ? 14 : -1;
        case D3DDECLUSAGE_BLENDWEIGHT: return index == 0 ? 15 : -1;
        default: return -1;
    }
}

// Locations run from 0 to 15, the number of attributes that GL guarantees at the least. It sizes
// the table of used locations in prepareDraw.
constexpr int kAttributes = 16;

// The pointer refers to whichever buffer is bound to GL_ARRAY_BUFFER at the time of the call, so
// the caller binds that first, as bindAttribute does. The offset is a byte position in that
// buffer, carried in a pointer as GL asks.
void attributePointer(int location, BYTE type, GLsizei stride, const void* offset) {
    GLuint loc = static_cast<GLuint>(location);
    switch (type) {
        case D3DDECLTYPE_FLOAT1:
        case D3DDECLTYPE_FLOAT2:
        case D3DDECLTYPE_FLOAT3:
        case D3DDECLTYPE_FLOAT4: glVertexAttribPointer(loc, componentsOf(type), GL_FLOAT, GL_FALSE, stride, offset); break;
        // On a little-endian machine a D3DCOLOR lies in memory as blue, green, red, alpha. Passing
        // GL_BGRA as the size makes GL swap red and blue back, and GL accepts that size only with
        // normalisation on.
        case D3DDECLTYPE_D3DCOLOR: glVertexAttribPointer(loc, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset); break;
        case D3DDECLTYPE_UBYTE4: glVertexAttribPointer(loc, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset); break;
        case D3DDECLTYPE_UBYTE4N: glVertexAttribPointer(loc, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset); break;
        case D3DDECLTYPE_SHORT2:
        case D3DDECLTYPE_SHORT4: glVertexAttribPointer(loc, componentsOf(type), GL_SHORT, GL_FALSE, stride, offset); break;
        case D3DDECLTYPE_SHORT2N:
        case D3DDECLTYPE_SHORT4N: glVertexAttribPointer(loc, componentsOf(type), GL_SHORT, GL_TRUE, stride, offset); break;
        case D3DDECLTYPE_USHORT2N:
        case D3DDECLTYPE_USHORT4N:
            glVertexAttribPointer(loc, componentsOf(type), GL_UNSIGNED_SHORT, GL_TRUE, stride, offset);
            break;
        // The packed 2_10_10_10 formats must be fetched with four components, although
        // componentsOf counts three for these types. UDEC3 delivers whole numbers from 0 to 1023,
        // whereas DEC3N is normalised to the range -1 to 1.
        case D3DDECLTYPE_UDEC3: glVertexAttribPointer(loc, 4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE, stride, offset); break;
        case D3DDECLTYPE_DEC3N: glVertexAttribPointer(loc, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, offset); break;
        case D3DDECLTYPE_FLOAT16_2:
        case D3DDECLTYPE_FLOAT16_4:
            glVertexAttribPointer(loc, componentsOf(type), GL_HALF_FLOAT, GL_FALSE, stride, offset);
            break;
        default: break;
    }
}

// The names "base[0]" to "base[count - 1]", made once.
class IndexedNames {
public:
    // The vector is filled here and not changed afterwards, so the pointers handed out later stay
    // the same for the object's lifetime. lastingUniform depends on that, because it uses the
    // address of a name as its key.
    IndexedNames(const char* base, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) names_.push_back(std::string(base) + "[" + std::to_string(i) + "]");
    }
    // The index must be below the count given to the constructor.
    const char* operator[](std::size_t i) const { return names_[i].c_str(); }

private:
    std::vector<std::string> names_;
};

}  // namespace

// Asks GL once per name and remembers the answer, including -1 for a name the program does not
// have. The lookup goes by the text of the name, so callers may pass a buffer they reuse, as
// buildProgram does.
GLint DeviceImpl::Program::uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(program, name);
    uniforms.emplace(name, location);
    return location;
}

// A faster lookup in front of uniform() for the names sent on the draw path: it goes by the
// address of the name instead of its text. Pass only literals or strings that outlive the program
// and do not change; a reused local buffer would return the location of whatever name it held
// first. Equal names at two addresses are harmless, since both resolve through uniform().
GLint DeviceImpl::Program::lastingUniform(const char* name) {
    auto it = lasting.find(name);
    if (it != lasting.end()) return it->second;
    const GLint location = uniform(name);
    lasting.emplace(name, location);
    return location;
}

// Packs the layout into one int, so that comparing two layouts is a single comparison.
// fixedProgramFor and uploadUniforms use it to notice that the vertex format has changed.
int DeviceImpl::Layout::signature() const {
    int s = (preTransformed ? 1 : 0) | (normal ? 2 : 0) | (colour0 ? 4 : 0) | (colour1 ? 8 : 0) | (pointSize ? 16 : 0);
    // The flags take bits 0 to 4, and each coordinate set takes three bits above them, enough for
    // a dimension of 0 to 4. The last set ends at bit 28, so the sign bit stays clear. A layout
    // with a normal and two-dimensional coordinates in set 0 gives 2 | (2 << 5) = 66.
    for (int i = 0; i < 8; ++i) s |= texDims[i] << (5 + 3 * i);
    return s;
}

// Links the given fragment shader with the given vertex shader, or with the shared fixed-function
// one when vertex is 0. On success the new program is left current, through useProgram so that the
// cached state stays right. On failure program.program is 0, which callers read as "no program".
bool DeviceImpl::buildProgram(Program& program, GLuint fragment, GLuint vertex) {
    if (!vertex) vertex = fixedVertexShader_;
    program.program = glCreateProgram();
    glAttachShader(program.program, vertex);
    glAttachShader(program.program, fragment);
    glLinkProgram(program.program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.program, GL_LINK_STATUS, &ok);
    // The linked program keeps its own code, so the shaders can be detached at once. They are not
    // deleted, because cachedShader hands the same shader object to other programs.
    glDetachShader(program.program, vertex);
    glDetachShader(program.program, fragment);
    if (ok != GL_TRUE) {
        glDeleteProgram(program.program);
        program.program = 0;
        return false;
    }
    // glUniform1i writes to the current program, so the program has to be in use before its
    // samplers are set.
    useProgram(program.program);
    char name[32];
    // Sampler uniforms keep their value for the life of the program, so the units are assigned
    // here and not on every draw. Two naming schemes are covered: stage 2 is "uSampler2D[2]" or
    // "s2", both on unit 2. A name the program lacks has location -1, which GL ignores.
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof name, "uSampler2D[%d]", i);
        glUniform1i(program.uniform(name), i);
        std::snprintf(name, sizeof name, "s%d", i);
        glUniform1i(program.uniform(name), i);
        if (i < 4) {
            std::snprintf(name, sizeof name, "uSamplerCube[%d]", i);
            // Cube samplers get units of their own because GL refuses a draw in which samplers of
            // different types point at the same unit. applySamplers binds the cube maps to these
            // same units.
            glUniform1i(program.uniform(name), static_cast<GLint>(kCubeUnits) + i);
        }
    }
    return true;
}

// Tells whether the draw is plain "texture times diffuse" on one stage, which simpleProgram_ can
// do. Each test rules out a feature that would need a more general program, so a new feature of
// the fixed-function path has to be ruled out here as well.
bool DeviceImpl::simpleStateApplies(const Layout& layout) const {
    const auto& s0 = stageStates_[0];
    // Lighting left on does not matter for pre-transformed vertices, since these are not lit.
    if (renderStates_[D3DRS_LIGHTING] && !layout.preTransformed) return false;
    if (layout.pointSize || renderStates_[D3DRS_POINTSCALEENABLE] || renderStates_[D3DRS_CLIPPLANEENABLE]) return false;
    if ((s0[D3DTSS_TEXCOORDINDEX] >> 16) != 0) return false;   // generated coordinates
    // On stage 0 nothing has been computed yet, so D3DTA_CURRENT means the diffuse colour there
    // and both arguments have the same effect.
    auto diffuseOrCurrent = [](DWORD a) { return a == D3DTA_DIFFUSE || a == D3DTA_CURRENT; };
    if (s0[D3DTSS_COLOROP] != D3DTOP_MODULATE || s0[D3DTSS_ALPHAOP] != D3DTOP_MODULATE) return false;
    if (s0[D3DTSS_COLORARG1] != D3DTA_TEXTURE || !diffuseOrCurrent(s0[D3DTSS_COLORARG2])) return false;
    if (s0[D3DTSS_ALPHAARG1] != D3DTA_TEXTURE || !diffuseOrCurrent(s0[D3DTSS_ALPHAARG2])) return false;
    if (s0[D3DTSS_RESULTARG] != D3DTA_CURRENT || s0[D3DTSS_TEXTURETRANSFORMFLAGS] != D3DTTFF_DISABLE) return false;
    // The first disabled stage ends the chain, so looking at stage 1 is enough to know that later
    // stages take no part.
    if (stageStates_[1][D3DTSS_COLOROP] != D3DTOP_DISABLE) return false;
    if (renderStates_[D3DRS_SPECULARENABLE] || renderStates_[D3DRS_FOGENABLE] || renderStates_[D3DRS_ALPHATESTENABLE])
        return false;
    // A cube map on stage 0 is read by the full program only.
    TextureStorage* storage = storageOf(textures_[0]);
    return !storage || !storage->hasGpu() || storage->target() == GL_TEXTURE_2D;
}

// A null shader, or one with no entry in shaderPrograms_, falls back to the full fixed-function
// program, so the result is never null.
DeviceImpl::Program* DeviceImpl::programFor(PixelShaderImpl* shader) {
    if (!shader) return &fixedProgram_;
    auto it = shaderPrograms_.find(shader);
    return it == shaderPrograms_.end() ? &fixedProgram_ : &it->second;
}

// Collects what decides the shape of the fixed-function shaders: switches, modes, sources and
// stage operations. Values such as colours, matrices and fog distances are left out, because they
// are sent as uniforms and would otherwise multiply the programs. The result is the key in
// fixedProgramFor and the source of the integer uniforms in uploadUniforms.
FixedState DeviceImpl::fixedStateOf(const Layout& layout) const {
    auto rs = [&](D3DRENDERSTATETYPE s) { return renderStates_[s]; };
    FixedState f;
    f.preTransformed = layout.preTransformed;
    f.hasNormal = layout.normal;
    f.hasColor0 = layout.colour0;
    f.hasColor1 = layout.colour1;
    f.hasPointSize = layout.pointSize;
    f.lighting = rs(D3DRS_LIGHTING) != 0;
    f.colorVertex = rs(D3DRS_COLORVERTEX) != 0;
    f.normalize = rs(D3DRS_NORMALIZENORMALS) != 0;
    f.localViewer = rs(D3DRS_LOCALVIEWER) != 0;
    f.vertexSpecular = f.specular = rs(D3DRS_SPECULARENABLE) != 0;
    f.diffuseSource = static_cast<int>(rs(D3DRS_DIFFUSEMATERIALSOURCE));
    f.specularSource = static_cast<int>(rs(D3DRS_SPECULARMATERIALSOURCE));
    f.ambientSource = static_cast<int>(rs(D3DRS_AMBIENTMATERIALSOURCE));
    f.emissiveSource = static_cast<int>(rs(D3DRS_EMISSIVEMATERIALSOURCE));
    // At most eight lights are counted, which is also the size of the light tables in
    // uploadUniforms.
    f.lightCount = static_cast<int>(std::min<size_t>(enabledLights_.size(), 8));
    for (size_t i = 0; i < static_cast<size_t>(f.lightCount); ++i)
        f.lightType[i] = static_cast<int>(lights_.at(enabledLights_[i]).Type);
    f.fogEnable = rs(D3DRS_FOGENABLE) != 0;
    f.fogVertexMode = static_cast<int>(rs(D3DRS_FOGVERTEXMODE));
    f.fogTableMode = static_cast<int>(rs(D3DRS_FOGTABLEMODE));
    f.rangeFog = rs(D3DRS_RANGEFOGENABLE) != 0;
    f.pointScaleEnable = rs(D3DRS_POINTSCALEENABLE) != 0;
    const D3DTEXTURESTAGESTATETYPE colourArgs[3] = {D3DTSS_COLORARG0, D3DTSS_COLORARG1, D3DTSS_COLORARG2};
    const D3DTEXTURESTAGESTATETYPE alphaArgs[3] = {D3DTSS_ALPHAARG0, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2};
    for (size_t s = 0; s < 8; ++s) {
        const auto& stage = stageStates_[s];
        DWORD tci = stage[D3DTSS_TEXCOORDINDEX];
        DWORD flags = stage[D3DTSS_TEXTURETRANSFORMFLAGS];
        // The low byte of the flags is the number of transformed coordinates; D3DTTFF_PROJECTED
        // lies above it and is tested separately below.
        int count = static_cast<int>(flags & 0xFF);
        // The low word of the state names the coordinate set and the high word how coordinates are
        // generated. 0x00020001 gives set 1 with generation mode 2. The set is capped at 7 so that
        // it stays within the eight there are.
        f.texIndex[s] = static_cast<int>(std::min<DWORD>(tci & 0xFFFF, 7));
        f.texGen[s] = static_cast<int>((tci >> 16) & 0xF);
        f.texCount[s] = count;
        f.texDims[s] = layout.texDims[s];
        // This holds the number of the coordinate to divide by, or 0 for no division.
        // D3DTTFF_COUNT3 with D3DTTFF_PROJECTED gives 3. A count of 0 or 1 leaves no separate
        // coordinate to divide by, so the flag is then ignored.
        f.projectDivide[s] = (flags & D3DTTFF_PROJECTED) && count > 1 ? count : 0;
        TextureStorage* storage = storageOf(textures_[s]);
        // Kind 1 is a 2D texture and kind 2 a cube map. Cube maps count on the first four stages
        // only, the ones for which buildProgram and applySamplers set aside cube units.
        if (storage && storage->hasGpu()) {
            if (storage->target() == GL_TEXTURE_2D) f.texKind[s] = 1;
            else if (storage->target() == GL_TEXTURE_CUBE_MAP && s < 4) f.texKind[s] = 2;
        }
        f.colorOp[s] = static_cast<int>(stage[D3DTSS_COLOROP]);
        f.alphaOp[s] = static_cast<int>(stage[D3DTSS_ALPHAOP]);
        // The arguments of the stages lie end to end in threes, ordered 0, 1, 2. Argument 1 of
        // stage 2 is at 2 * 3 + 1 = 7. uploadUniforms uses the same arithmetic.
        for (size_t k = 0; k < 3; ++k) {
            f.colorArg[s * 3 + k] = static_cast<int>(stage[colourArgs[k]]);
            f.alphaArg[s * 3 + k] = static_cast<int>(stage[alphaArgs[k]]);
        }
        // 5 and 1 are the values of D3DTA_TEMP and D3DTA_CURRENT; whatever is not TEMP is taken as
        // CURRENT.
        f.resultArg[s] = stage[D3DTSS_RESULTARG] == D3DTA_TEMP ? 5 : 1;
    }
    f.alphaTest = rs(D3DRS_ALPHATESTENABLE) != 0;
    f.alphaFunc = static_cast<int>(rs(D3DRS_ALPHAFUNC));
    return f;
}

// The key is the whole source text, so two states that differ only in their fragment half share
// one vertex shader. What compileShader returns is stored whatever it is, so a source that failed
// is not compiled again on the next draw.
GLuint DeviceImpl::cachedShader(std::map<std::string, GLuint>& cache, GLenum kind, const std::string& source) {
    auto it = cache.find(source);
    if (it != cache.end()) return it->second;
    const GLuint shader = compileShader(kind, source, nullptr);
    cache.emplace(source, shader);
    return shader;
}

// Finds the program made for the current state in three steps of rising cost: the last choice if
// nothing has changed, then the map of states, then generating, compiling and linking. When no
// program could be made, the full program fixedProgram_ stands in, so the caller gets one to use
// in each case.
DeviceImpl::Program* DeviceImpl::fixedProgramFor(const Layout& layout) {
    const int signature = layout.signature();
    // The signature is compared as well as the version because the layout comes from the vertex
    // elements and is worked out afresh for each draw.
    if (fixedChoice_ && fixedChoiceVersion_ == stateVersion_ && fixedChoiceSignature_ == signature) return fixedChoice_;
    FixedState state = fixedStateOf(layout);
    // The state is normalised before the lookup, so both the key and the generated sources come
    // from the normalised form. Looking up the raw state would miss entries stored under the other
    // form.
    state.normalise();
    auto it = fixedPrograms_.find(state);
    if (it == fixedPrograms_.end()) {
        // A scene that keeps making new states is drawn by the full program past this many.
        constexpr size_t kMostPrograms = 512;
        Program made;
        if (fixedPrograms_.size() < kMostPrograms) {
            const GLuint vertex = cachedShader(fixedVertexShaders_, GL_VERTEX_SHADER, fixedVertexSource(state));
            const GLuint fragment = cachedShader(fixedFragmentShaders_, GL_FRAGMENT_SHADER, fixedFragmentSource(state));
            if (vertex && fragment && !buildProgram(made, fragment, vertex)) made.program = 0;
            // This makes uploadUniforms skip the integer uniforms. It is set even when there is no
            // program, which does no harm because such an entry is not chosen below.
            made.specialised = true;
        }
        // An entry is added even if compiling or linking failed or the limit was reached. Its zero
        // program records the outcome, so the state is not tried again.
        it = fixedPrograms_.emplace(state, std::move(made)).first;
    }
    // The choice is a pointer into the map that outlives this call, so the container must not move
    // its elements when others are added.
    fixedChoice_ = it->second.program ? &it->second : &fixedProgram_;
    fixedChoiceVersion_ = stateVersion_;
    fixedChoiceSignature_ = signature;
    return fixedChoice_;
}

// Sends the state to the program's uniforms, but only the part that may have changed since this
// program was last used. The program must already be current, because the glUniform calls write to
// the current one; prepareDraw sees to that.
void DeviceImpl::uploadUniforms(Program& p, const Layout& layout) {
    // Each program remembers the versions it was last given, because uniforms belong to the
    // program. One that has sat idle through several state changes therefore gets a full upload
    // when it is next chosen.
    const bool everything = p.version != stateVersion_ || p.signature != layout.signature();
    if (!everything && p.transformVersion == transformVersion_) return;
    p.version = stateVersion_;
    p.transformVersion = transformVersion_;
    p.signature = layout.signature();
    // A program made for its state holds these as constants.
    // Every name is a literal or one of the tables below, so its address finds its location.
    static const IndexedNames lightType("uLightType", 8), lightDiffuse("uLightDiffuse", 8),
        lightSpecular("uLightSpecular", 8), lightAmbient("uLightAmbient", 8), lightPosition("uLightPosition", 8),
        lightDirection("uLightDirection", 8), lightRange("uLightRange", 8), lightAttenuation("uLightAttenuation", 8),
        texIndex("uTexIndex", 8), texGen("uTexGen", 8), texCount("uTexCount", 8), texDims("uTexDims", 8),
        texMatrix("uTexMatrix", 8), projectDivide("uProjectDivide", 8), texKind("uTexKind", 8), colorOp("uColorOp", 8),
        alphaOp("uAlphaOp", 8), colorArg("uColorArg", 24), alphaArg("uAlphaArg", 24), resultArg("uResultArg", 8),
        stageConstant("uStageConstant", 8), clipPlane("uClipPlane", 6);
    auto at = [&](const char* name) { return p.lastingUniform(name); };
    // Integer uniforms mirror the fields of FixedState, which a specialised program was generated
    // from. The float, colour and matrix helpers below have no such test, since those values are
    // not part of the key and can change while the program stays the same.
    auto i1 = [&](const char* name, int v) {
        if (p.specialised) return;
        if (const GLint l = at(name); l >= 0) glUniform1i(l, v);
    };
    // A uniform the program does not read (its state made it a constant or dead) costs no call.
    auto f1 = [&](const char* name, float v) {
        if (const GLint l = at(name); l >= 0) glUniform1f(l, v);
    };
    auto v4 = [&](const char* name, const float* v) {
        if (const GLint l = at(name); l >= 0) glUniform4fv(l, 1, v);
    };
    auto c4 = [&](const char* name, const D3DCOLORVALUE& c) {
        if (const GLint l = at(name); l >= 0) glUniform4f(l, c.r, c.g, c.b, c.a);
    };
    // No transpose is asked for. A row-major Direct3D matrix read as column-major is its
    // transpose, and that is what turns Direct3D's vector-times-matrix into the
    // matrix-times-vector order of the shaders.
    auto m4 = [&](const char* name, const Matrix& m) {
        if (const GLint l = at(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m.m[0][0]);
    };
    auto rs = [&](D3DRENDERSTATETYPE s) { return renderStates_[s]; };

    Matrix worldView = multiply(world_, view_);
    Matrix normal = inverse(worldView);   // its transpose, read as columns, is the inverse
    // The upper 3x3 part is listed column by column, as GL reads it, and the translation is
    // dropped. Using the inverse keeps normals perpendicular under uneven scaling: with x
    // stretched by 2, the normal (1, 1, 0) becomes (0.5, 1, 0).
    float normal3[9] = {normal._11, normal._21, normal._31, normal._12, normal._22, normal._32, normal._13, normal._23, normal._33};
    m4("uWorldView", worldView);
    m4("uProjection", projection_);
    m4("uWorld", world_);
    if (const GLint l = at("uNormalMatrix"); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, normal3);
    if (const GLint l = at("uViewport"); l >= 0)
        glUniform4f(l, static_cast<float>(viewport_.X), static_cast<float>(viewport_.Y),
                    static_cast<float>(viewport_.Width), static_cast<float>(viewport_.Height));
    if (!everything) return;   // only the world, the projection or the viewport moved
    const FixedState f = fixedStateOf(layout);
    i1("uPreTransformed", f.preTransformed);
    i1("uHasNormal", f.hasNormal);
    i1("uHasColor0", f.hasColor0);
    i1("uHasColor1", f.hasColor1);
    i1("uHasPointSize", f.hasPointSize);

    i1("uLighting", f.lighting);
    i1("uColorVertex", f.colorVertex);
    i1("uNormalize", f.normalize);
    i1("uLocalViewer", f.localViewer);
    i1("uSpecular", f.specular);
    i1("uDiffuseSource", f.diffuseSource);
    i1("uSpecularSource", f.specularSource);
    i1("uAmbientSource", f.ambientSource);
    i1("uEmissiveSource", f.emissiveSource);
    // colourOf returns a temporary array, which lives until the end of the full expression. Its
    // data() may be passed straight into the call but not kept in a variable for later.
    v4("uGlobalAmbient", colourOf(rs(D3DRS_AMBIENT)).data());
    c4("uMatDiffuse", material_.Diffuse);
    c4("uMatAmbient", material_.Ambient);
    c4("uMatSpecular", material_.Specular);
    c4("uMatEmissive", material_.Emissive);
    f1("uMatPower", material_.Power);
    i1("uLightCount", f.lightCount);
    // An unlit draw reads no light.
    for (size_t i = 0; f.lighting && !f.preTransformed && i < enabledLights_.size(); ++i) {
        // at() throws for a missing key, so an index may stand in enabledLights_ only while
        // lights_ has an entry for it.
        const D3DLIGHT9& light = lights_.at(enabledLights_[i]);
        const D3DVECTOR& pos = light.Position;
        const D3DVECTOR& dir = light.Direction;
        // Lights are given in world space; the program lights in camera space.
        float px = pos.x * view_._11 + pos.y * view_._21 + pos.z * view_._31 + view_._41;
        float py = pos.x * view_._12 + pos.y * view_._22 + pos.z * view_._32 + view_._42;
        float pz = pos.x * view_._13 + pos.y * view_._23 + pos.z * view_._33 + view_._43;
        // A direction is turned by the view matrix but not moved, so the _41 to _43 terms that the
        // position adds are left out.
        float dx = dir.x * view_._11 + dir.y * view_._21 + dir.z * view_._31;
        float dy = dir.x * view_._12 + dir.y * view_._22 + dir.z * view_._32;
        float dz = dir.x * view_._13 + dir.y * view_._23 + dir.z * view_._33;
        i1(lightType[i], f.lightType[std::min<size_t>(i, 7)]);
        c4(lightDiffuse[i], light.Diffuse);
        c4(lightSpecular[i], light.Specular);
        c4(lightAmbient[i], light.Ambient);
        if (const GLint l = at(lightPosition[i]); l >= 0) glUniform3f(l, px, py, pz);
        if (const GLint l = at(lightDirection[i]); l >= 0) glUniform3f(l, dx, dy, dz);
        // A directional light has no range, so it gets the largest float and no distance can fall
        // outside it.
        float range = light.Type == D3DLIGHT_DIRECTIONAL ? std::numeric_limits<float>::max() : light.Range;
        // Four values share one vector: the range, the falloff and the cosines of half the inner
        // and half the outer cone angle. Theta and Phi are full angles, hence the halving: a Phi
        // of 90 degrees gives cos(45 degrees) = 0.707, which can be compared with a dot product
        // directly.
        if (const GLint l = at(lightRange[i]); l >= 0)
            glUniform4f(l, range, light.Falloff, std::cos(light.Theta / 2.0f), std::cos(light.Phi / 2.0f));
        if (const GLint l = at(lightAttenuation[i]); l >= 0)
            glUniform3f(l, light.Attenuation0, light.Attenuation1, light.Attenuation2);
    }

    i1("uFogEnable", f.fogEnable);
    i1("uFogVertexMode", f.fogVertexMode);
    i1("uFogTableMode", f.fogTableMode);
    i1("uRangeFog", f.rangeFog);
    // The fog distances and density are float states kept as bit patterns, so they go through
    // asFloat; a plain conversion would give huge numbers.
    if (const GLint l = at("uFogParams"); l >= 0)
        glUniform3f(l, asFloat(rs(D3DRS_FOGSTART)), asFloat(rs(D3DRS_FOGEND)), asFloat(rs(D3DRS_FOGDENSITY)));
    v4("uFogColor", colourOf(rs(D3DRS_FOGCOLOR)).data());

    for (int s = 0; s < 8; ++s) {
        const auto i = static_cast<size_t>(s);
        i1(texIndex[i], f.texIndex[i]);
        i1(texGen[i], f.texGen[i]);
        i1(texCount[i], f.texCount[i]);
        i1(texDims[i], f.texDims[i]);
        m4(texMatrix[i], textureMatrices_[i]);
        i1(projectDivide[i], f.projectDivide[i]);
        i1(texKind[i], f.texKind[i]);
        i1(colorOp[i], f.colorOp[i]);
        i1(alphaOp[i], f.alphaOp[i]);
        for (size_t k = 0; k < 3; ++k) {
            i1(colorArg[i * 3 + k], f.colorArg[i * 3 + k]);
            i1(alphaArg[i * 3 + k], f.alphaArg[i * 3 + k]);
        }
        i1(resultArg[i], f.resultArg[i]);
        v4(stageConstant[i], colourOf(stageStates_[i][D3DTSS_CONSTANT]).data());
    }
    v4("uTFactor", colourOf(rs(D3DRS_TEXTUREFACTOR)).data());
    i1("uAlphaTest", f.alphaTest);
    i1("uAlphaFunc", f.alphaFunc);
    // The reference uses the low eight bits and is sent on the 0 to 255 scale, not divided by 255.
    f1("uAlphaRef", static_cast<float>(rs(D3DRS_ALPHAREF) & 0xFF));

    f1("uPointSize", asFloat(rs(D3DRS_POINTSIZE)));
    if (const GLint l = at("uPointLimits"); l >= 0)
        glUniform2f(l, asFloat(rs(D3DRS_POINTSIZE_MIN)), asFloat(rs(D3DRS_POINTSIZE_MAX)));
    i1("uPointScaleEnable", f.pointScaleEnable);
    if (const GLint l = at("uPointScale"); l >= 0)
        glUniform3f(l, asFloat(rs(D3DRS_POINTSCALE_A)), asFloat(rs(D3DRS_POINTSCALE_B)), asFloat(rs(D3DRS_POINTSCALE_C)));
    // The plane equations are sent whether or not they are enabled; applyRasterStates switches the
    // clip distances on and off.
    for (int i = 0; i < 6; ++i) {
        v4(clipPlane[static_cast<std::size_t>(i)], clipPlanes_[i].data());
    }
    // "c" names the array of pixel shader constants, and its location is that of the first
    // element. The count is in four-float registers, hence the division by 4. As this is part of
    // the full upload only, a change to the constants has to move stateVersion_ to reach the
    // program.
    GLint constants = at("c");
    if (constants >= 0) glUniform4fv(constants, static_cast<GLsizei>(pixelConstants_.size() / 4), pixelConstants_.data());
}

// Sets the GL state from the render states on each draw without comparing it to what was set
// before. Both branches of a switch are written out for that reason: a feature that is off must be
// disabled explicitly, or it would stay on from an earlier draw.
void DeviceImpl::applyRasterStates() {
    auto rs = [&](D3DRENDERSTATETYPE s) { return renderStates_[s]; };
    glViewport(static_cast<GLint>(viewport_.X), static_cast<GLint>(viewport_.Y), static_cast<GLsizei>(viewport_.Width),
               static_cast<GLsizei>(viewport_.Height));
    glDepthRange(viewport_.MinZ, viewport_.MaxZ);
    glDisable(GL_SCISSOR_TEST);

    if (rs(D3DRS_ALPHABLENDENABLE)) {
        glEnable(GL_BLEND);
        GLenum s, d, sa, da;
        blendPair(rs(D3DRS_SRCBLEND), rs(D3DRS_DESTBLEND), s, d);
        // Without separate alpha blending, the alpha channel takes the factors and the equation of
        // the colour channels. Copying s and d into sa and da lets one glBlendFuncSeparate call
        // serve both cases.
        if (rs(D3DRS_SEPARATEALPHABLENDENABLE)) {
            blendPair(rs(D3DRS_SRCBLENDALPHA), rs(D3DRS_DESTBLENDALPHA), sa, da);
            glBlendEquationSeparate(blendEquation(rs(D3DRS_BLENDOP)), blendEquation(rs(D3DRS_BLENDOPALPHA)));
        } else {
            sa = s;
            da = d;
            glBlendEquation(blendEquation(rs(D3DRS_BLENDOP)));
        }
        glBlendFuncSeparate(s, d, sa, da);
        auto factor = colourOf(rs(D3DRS_BLENDFACTOR));
        glBlendColor(factor[0], factor[1], factor[2], factor[3]);
    } else {
        glDisable(GL_BLEND);
    }

    // Depth testing needs a depth surface that is on the device as well as the state. With the
    // test disabled GL does not write depth either, so the mask can be left as it was.
    const bool depth = rs(D3DRS_ZENABLE) != D3DZB_FALSE && depthStencil_ && depthStencil_->onDevice();
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(compareFunction(rs(D3DRS_ZFUNC)));
        glDepthMask(rs(D3DRS_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The surface must really have stencil bits, so a depth-only format turns the stencil test off
    // whatever the state says.
    const bool stencil = rs(D3DRS_STENCILENABLE) && depthStencil_ && depthStencil_->info().kind == FormatKind::DepthStencil;
    if (stencil) {
        glEnable(GL_STENCIL_TEST);
        GLint ref = static_cast<GLint>(rs(D3DRS_STENCILREF) & 0xFF);
        // GL's front faces are the ones Direct3D calls clockwise.
        glStencilFuncSeparate(GL_FRONT, compareFunction(rs(D3DRS_STENCILFUNC)), ref, rs(D3DRS_STENCILMASK));
        glStencilOpSeparate(GL_FRONT, stencilOperation(rs(D3DRS_STENCILFAIL)), stencilOperation(rs(D3DRS_STENCILZFAIL)),
                            stencilOperation(rs(D3DRS_STENCILPASS)));
        // In two-sided mode the back faces take their function and operations from the CCW states,
        // while the reference and the masks stay common to both faces. Otherwise the back faces
        // get the same settings as the front, which also overwrites what an earlier two-sided draw
        // left behind.
        if (rs(D3DRS_TWOSIDEDSTENCILMODE)) {
            glStencilFuncSeparate(GL_BACK, compareFunction(rs(D3DRS_CCW_STENCILFUNC)), ref, rs(D3DRS_STENCILMASK));
            glStencilOpSeparate(GL_BACK, stencilOperation(rs(D3DRS_CCW_STENCILFAIL)),
                                stencilOperation(rs(D3DRS_CCW_STENCILZFAIL)), stencilOperation(rs(D3DRS_CCW_STENCILPASS)));
        } else {
            glStencilFuncSeparate(GL_BACK, compareFunction(rs(D3DRS_STENCILFUNC)), ref, rs(D3DRS_STENCILMASK));
            glStencilOpSeparate(GL_BACK, stencilOperation(rs(D3DRS_STENCILFAIL)), stencilOperation(rs(D3DRS_STENCILZFAIL)),
                                stencilOperation(rs(D3DRS_STENCILPASS)));
        }
        glStencilMask(rs(D3DRS_STENCILWRITEMASK));
    } else {
        glDisable(GL_STENCIL_TEST);
    }

    // Rows run from the top, so a triangle that is clockwise on screen is counter-clockwise to GL.
    glFrontFace(GL_CCW);
    // The cull mode names the winding to drop, so D3DCULL_CW drops GL's front faces and
    // D3DCULL_CCW its back faces. This relies on the glFrontFace setting above and has to change
    // together with it.
    switch (rs(D3DRS_CULLMODE)) {
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        default: glDisable(GL_CULL_FACE); break;
    }
    DWORD fill = rs(D3DRS_FILLMODE);
    glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
    DWORD mask = rs(D3DRS_COLORWRITEENABLE);
    glColorMask((mask & D3DCOLORWRITEENABLE_RED) != 0, (mask & D3DCOLORWRITEENABLE_GREEN) != 0,
                (mask & D3DCOLORWRITEENABLE_BLUE) != 0, (mask & D3DCOLORWRITEENABLE_ALPHA) != 0);
    float bias = asFloat(rs(D3DRS_DEPTHBIAS)), slope = asFloat(rs(D3DRS_SLOPESCALEDEPTHBIAS));
    if (bias != 0.0f || slope != 0.0f) {
        // GL has a separate offset switch for filled, line and point rasterisation. The fill mode
        // above can choose among the three, so they are turned on and off together.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glEnable(GL_POLYGON_OFFSET_POINT);
        // A bias of 0.0001 becomes 0.0001 * 16777216, about 1678 steps. The slope factor means the
        // same in both APIs and needs no scaling.
        constexpr float kDepthUnits = 16777216.0f;   // Direct3D's bias is in depth, GL's in steps of 24 bits
        glPolygonOffset(slope, bias * kDepthUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
        glDisable(GL_POLYGON_OFFSET_POINT);
    }
    if (rs(D3DRS_DITHERENABLE)) glEnable(GL_DITHER);
    else glDisable(GL_DITHER);
    if (rs(D3DRS_MULTISAMPLEANTIALIAS)) glEnable(GL_MULTISAMPLE);
    else glDisable(GL_MULTISAMPLE);
    // Bit i of the state enables plane i, and the GL enumerants are consecutive. A value of 5
    // turns on planes 0 and 2 and turns the other four off.
    DWORD planes = rs(D3DRS_CLIPPLANEENABLE);
    for (int i = 0; i < 6; ++i) {
        if (planes & (1u << i)) glEnable(GL_CLIP_DISTANCE0 + i);
        else glDisable(GL_CLIP_DISTANCE0 + i);
    }
    // With this on, GL takes the point size from the vertex shader's output instead of the fixed
    // glPointSize value.
    glEnable(GL_PROGRAM_POINT_SIZE);
}

// Brings the sampler objects and the texture units in line with the device's state. Parameters are
// rewritten only for samplers marked dirty, and bindings are compared with units_, so a draw that
// changes neither makes no binding calls. Code that binds textures or samplers elsewhere has to
// keep units_ correct, as bindForUpload does.
void DeviceImpl::applySamplers() {
    // Every sampler an effect's shaders may read, not only the fixed-function stages.
    for (GLuint s = 0; s < D3DSAMPLER_COUNT; ++s) {
        // A GL sampler object keeps its parameters, so they are set once after a change. Whoever
        // changes samplerStates_ has to raise this flag, or the change does not reach GL.
        if (samplerDirty_[s]) {
            samplerDirty_[s] = false;
            const auto& st = samplerStates_[s];
            GLuint sampler = samplers_[s];
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(addressMode(st[D3DSAMP_ADDRESSU])));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(addressMode(st[D3DSAMP_ADDRESSV])));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(addressMode(st[D3DSAMP_ADDRESSW])));
            DWORD mag = st[D3DSAMP_MAGFILTER], min = st[D3DSAMP_MINFILTER], mip = st[D3DSAMP_MIPFILTER];
            // Filters other than POINT and NONE count as linear, including ANISOTROPIC, whose
            // degree is set separately further down.
            bool linearMin = min != D3DTEXF_POINT && min != D3DTEXF_NONE;
            // GL folds the filter within a level and the filter between levels into one value.
            // With no mip filter the plain form stays and only the base level is read; a linear
            // MIN filter with a point MIP filter gives GL_LINEAR_MIPMAP_NEAREST.
            GLint minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
            if (mip == D3DTEXF_POINT) minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
            else if (mip != D3DTEXF_NONE) minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                (mag == D3DTEXF_POINT || mag == D3DTEXF_NONE) ? GL_NEAREST : GL_LINEAR);
            glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, asFloat(st[D3DSAMP_MIPMAPLODBIAS]));
            // MAXMIPLEVEL is the index of the largest level that may be used, which makes it a
            // lower bound on the level of detail. A value of 2 keeps levels 0 and 1 from being
            // read.
            glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<float>(st[D3DSAMP_MAXMIPLEVEL]));
            auto border = colourOf(st[D3DSAMP_BORDERCOLOR]);
            glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border.data());
            if (adapter().anisotropic) {
                bool anisotropic = mag == D3DTEXF_ANISOTROPIC || min == D3DTEXF_ANISOTROPIC;
                // The amount falls back to 1 when neither filter is anisotropic, because the
                // sampler would otherwise keep the value of an earlier setting. The clamp holds a
                // requested amount between 1 and what the adapter offers.
                float amount = anisotropic ? std::clamp(static_cast<float>(st[D3DSAMP_MAXANISOTROPY]), 1.0f, adapter().maxAnisotropy) : 1.0f;
                glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
            }
        }
        TextureStorage* storage = storageOf(textures_[s]);
        // A GL unit has a separate binding point for each texture type. At most one of these three
        // is non-zero, and the zeros unbind whatever a previous texture of another type left
        // there. A texture that is not on the GPU leaves all three at zero.
        GLuint flat = 0, cube = 0, volume = 0;
        if (storage && storage->hasGpu()) {
            if (storage->target() == GL_TEXTURE_2D) flat = storage->gl();
            else if (storage->target() == GL_TEXTURE_CUBE_MAP) cube = storage->gl();
            else volume = storage->gl();
        }
        UnitBinding& unit = units_[s];
        if (unit.flat != flat) {
            activeUnit(s);
            glBindTexture(GL_TEXTURE_2D, flat);
            unit.flat = flat;
        }
        if (unit.volume != volume) {
            activeUnit(s);
            glBindTexture(GL_TEXTURE_3D, volume);
            unit.volume = volume;
        }
        // glBindSampler takes the unit as an argument, so unlike the texture bindings it needs no
        // activeUnit call first.
        if (unit.sampler != samplers_[s]) {
            glBindSampler(s, samplers_[s]);
            unit.sampler = samplers_[s];
        }
        // The cube maps of stages 0 to 3 sit on the units after the samplers', read through their
        // stage's sampler.
        if (s < 4) {
            UnitBinding& cubeUnit = units_[kCubeUnits + s];
            if (cubeUnit.cube != cube) {
                activeUnit(kCubeUnits + s);
                glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
                cubeUnit.cube = cube;
            }
            if (cubeUnit.sampler != samplers_[s]) {
                glBindSampler(kCubeUnits + s, samplers_[s]);
                cubeUnit.sampler = samplers_[s];
            }
        }
    }
    // Unit 0 is made active again, so texture calls made after this do not land on whichever unit
    // happened to change last.
    activeUnit(0);
}

// Compares with the last unit selected and calls GL only on a change. forgetBindings stores -1,
// which matches no unit and so forces the next call through.
void DeviceImpl::activeUnit(GLuint unit) {
    if (activeUnit_ == static_cast<GLint>(unit)) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    activeUnit_ = static_cast<GLint>(unit);
}

// Binds a texture so that its contents can be changed, which displaces what unit 0 had bound for
// drawing. Recording the new binding in units_ is what makes applySamplers notice and put the
// right texture back before the next draw.
void DeviceImpl::bindForUpload(GLenum target, GLuint texture) {
    activeUnit(0);
    glBindTexture(target, texture);
    UnitBinding& unit = units_[0];
    if (target == GL_TEXTURE_2D) unit.flat = texture;
    else if (target == GL_TEXTURE_3D) unit.volume = texture;
    else unit.cube = texture;
}

// Program changes have to go through here. A direct glUseProgram would leave currentProgram_ out
// of date, and a later request for the program it names would be skipped.
void DeviceImpl::useProgram(GLuint program) {
    if (currentProgram_ == program) return;
    glUseProgram(program);
    currentProgram_ = program;
}

// Drops what is remembered about a program that is going away. GL can give the same number to a
// later program, which would then inherit a wrong viewport location or be taken for the current
// one. ~0u stands for "unknown" and makes the next useProgram call GL.
void DeviceImpl::forgetProgram(GLuint program) {
    viewportUniforms_.erase(program);
    if (currentProgram_ == program) currentProgram_ = ~0u;
}

// Resets the cached attribute and texture bindings to unknown, so the following draw sets them
// again. This is needed after deletions because GL reuses names: if buffer 7 is deleted and a new
// one gets the number 7, a comparison by number would wrongly find the pointer already set.
void DeviceImpl::forgetBindings() {
    attributes_.fill(AttributeBinding{});
    units_.fill(UnitBinding{});
    activeUnit_ = -1;
    // Recording the count means that one batch of deletions causes one reset, not one on each
    // later draw.
    deletionsSeen_ = glDeletions();
}

// Points an attribute at a buffer and makes the GL calls for what differs from the cached binding.
// The vertex array object must be bound, since the pointer, the enable flag and the divisor are
// stored in it. A divisor of 0 advances per vertex, 1 per instance.
void DeviceImpl::bindAttribute(int location, GLuint buffer, BYTE type, GLsizei stride, size_t offset, GLuint divisor) {
    AttributeBinding& a = attributes_[static_cast<size_t>(location)];
    const GLuint loc = static_cast<GLuint>(location);
    // GL captures the buffer bound to GL_ARRAY_BUFFER at the moment the pointer is set. The buffer
    // therefore counts as part of the pointer, and it needs binding only when the pointer is set
    // again.
    if (!a.pointerKnown || a.buffer != buffer || a.type != type || a.stride != stride || a.offset != offset) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        attributePointer(location, type, stride, reinterpret_cast<const void*>(offset));
        a.pointerKnown = true;
        a.buffer = buffer;
        a.type = type;
        a.stride = stride;
        a.offset = offset;
    }
    // The flag is compared with 1 here and with 0 in defaultAttribute, so a third value meaning
    // "unknown" leads to the GL call in both.
    if (a.enabled != 1) {
        glEnableVertexAttribArray(loc);
        a.enabled = 1;
    }
    if (a.divisor != divisor) {
        glVertexAttribDivisor(loc, divisor);
        a.divisor = divisor;
    }
    a.defaulted = false;   // GL keeps the current value, but it is set again before it is read
}

// Turns off the array of an attribute the vertices do not supply and gives it a constant value for
// the whole draw.
void DeviceImpl::defaultAttribute(int location) {
    AttributeBinding& a = attributes_[static_cast<size_t>(location)];
    const GLuint loc = static_cast<GLuint>(location);
    if (a.enabled != 0) {
        glDisableVertexAttribArray(loc);
        a.enabled = 0;
    }
    if (a.defaulted) return;
    // A missing diffuse colour reads as opaque white, so multiplying a texture by it changes
    // nothing, and a missing second colour reads as zero, so it adds nothing. Other attributes get
    // (0, 0, 0, 1).
    if (location == 3) glVertexAttrib4f(loc, 1.0f, 1.0f, 1.0f, 1.0f);
    else if (location == 4) glVertexAttrib4f(loc, 0.0f, 0.0f, 0.0f, 0.0f);
    else glVertexAttrib4f(loc, 0.0f, 0.0f, 0.0f, 1.0f);
    a.defaulted = true;
}

// Sets up the whole GL state for a draw: render target, vertex attributes, program, uniforms,
// raster states and samplers. Along the way it fills layout_, instancing_ and vertexLimit_, which
// the draw calls read afterwards. It returns false when there are no vertex elements or none
// supplies a position, and the draw calls answer that with D3DERR_INVALIDCALL.
bool DeviceImpl::prepareDraw(bool userVertices, UINT userStride) {
    const std::vector<D3DVERTEXELEMENT9>* elements = nullptr;
    if (declaration_) {
        elements = &declaration_->elements();
    } else {
        // A vertex declaration takes precedence over the FVF code. The elements made from an FVF
        // are kept until the code changes, so they are not rebuilt on each draw.
        if (fvfElementsOf_ != fvf_) {
            fvfElements_ = elementsOfFVF(fvf_);
            fvfElementsOf_ = fvf_;
        }
        elements = &fvfElements_;
    }
    if (elements->empty()) return false;
    flushClearsForDraw();
    bindRenderTarget();
    glBindVertexArray(vao_);
    // This has to come before the first bindAttribute and before applySamplers, because both trust
    // the caches it resets.
    if (deletionsSeen_ != glDeletions()) forgetBindings();
    Layout layout;
    bool used[kAttributes] = {};
    // Stream 0 decides whether the draw is instanced. Memory draws have no streams and therefore
    // do not instance.
    instancing_ = !userVertices && (streams_[0].frequency & D3DSTREAMSOURCE_INDEXEDDATA) != 0;
    bool position = false;
    // The limit starts at the largest value and is lowered by each per-vertex element. For
    // vertices from memory it stays there, since no stream buffer is involved.
    vertexLimit_ = std::numeric_limits<UINT>::max();
    for (const D3DVERTEXELEMENT9& e : *elements) {
        int location = locationOf(e.Usage, e.UsageIndex);
        // Elements the shaders have no location for are skipped, and if two elements map to the
        // same location the first one wins.
        if (location < 0 || used[location]) continue;
        GLuint buffer = 0;
        size_t offset = e.Offset;
        GLsizei stride = 0;
        if (userVertices) {
            if (e.Stream != 0) continue;
            buffer = userVertexBuffer_;
            stride = static_cast<GLsizei>(userStride);
        } else {
            Stream& stream = streams_[e.Stream];
            // An element whose stream has no buffer is treated as missing: its location stays
            // unused and gets its default value below. For the position this makes the whole call
            // fail.
            if (!stream.buffer) continue;
            buffer = stream.buffer->storage().gl();
            offset += stream.offset;
            stride = static_cast<GLsizei>(stream.stride);
            // How many vertices the buffer holds for this element: draws may not read past it.
            UINT size = stream.buffer->storage().size(), end = static_cast<UINT>(offset) + sizeOfDeclType(e.Type);
            bool perInstance = instancing_ && (stream.frequency & D3DSTREAMSOURCE_INSTANCEDATA) != 0;
            // Per-instance data does not advance with the vertex index, so it must not lower the
            // vertex limit.
            if (!perInstance) {
                // end is where the element stops in the first vertex. With a buffer of 100 bytes,
                // a stride of 32 and an element ending at byte 24, (100 - 24) / 32 + 1 = 3
                // vertices fit: the third ends at byte 88, while a fourth would end at 120. If
                // even the first does not fit, the limit is 0.
                UINT fits = end > size ? 0 : stream.stride == 0 ? std::numeric_limits<UINT>::max() : (size - end) / stream.stride + 1;
                vertexLimit_ = std::min(vertexLimit_, fits);
            }
        }
        bool perInstance = instancing_ && (streams_[e.Stream].frequency & D3DSTREAMSOURCE_INSTANCEDATA) != 0;
        bindAttribute(location, buffer, e.Type, stride, offset, perInstance ? 1 : 0);
        used[location] = true;
        switch (location) {
            case 0:
                position = true;
                layout.preTransformed = e.Usage == D3DDECLUSAGE_POSITIONT;
                break;
            case 1: layout.normal = true; break;
            case 2: layout.pointSize = true; break;
            case 3: layout.colour0 = true; break;
            case 4: layout.colour1 = true; break;
            default:
                if (location >= 5 && location < 13) layout.texDims[location - 5] = componentsOf(e.Type);
                break;
        }
    }
    if (!position) return false;
    // The arrays of earlier draws remain enabled in the vertex array object, so locations this
    // layout does not use are switched off. Otherwise GL would go on reading them from old
    // buffers.
    for (int location = 0; location < kAttributes; ++location)
        if (!used[location]) defaultAttribute(location);
    layout_ = layout;
    // An effect's program takes precedence over the pixel shader and the fixed-function programs.
    // It is given only the viewport here, and uploadUniforms is not called for it.
    if (effectProgram_) {
        useProgram(effectProgram_);
        auto known = viewportUniforms_.find(effectProgram_);
        // The location is looked up once per program and kept even when it is -1. forgetProgram
        // removes the entry.
        if (known == viewportUniforms_.end())
            known = viewportUniforms_.emplace(effectProgram_, glGetUniformLocation(effectProgram_, "uViewport")).first;
        const GLint at = known->second;
        if (at >= 0)
            glUniform4f(at, static_cast<float>(viewport_.X), static_cast<float>(viewport_.Y),
                        static_cast<float>(viewport_.Width), static_cast<float>(viewport_.Height));
        applyRasterStates();
        applySamplers();
        return true;
    }
    // A pixel shader comes first, then the simple program if it exists and the state is plain
    // enough, and last a program made for the state. The cheap test thus spares common draws the
    // search in fixedProgramFor.
    Program* program = pixelShader_                                         ? programFor(pixelShader_)
                       : simpleProgram_.program && simpleStateApplies(layout) ? &simpleProgram_
                                                                               : fixedProgramFor(layout);
    useProgram(program->program);
    uploadUniforms(*program, layout);
    applyRasterStates();
    applySamplers();
    return true;
}

GLenum DeviceImpl::primitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return GL_POINTS;
        case D3DPT_LINELIST: return GL_LINES;
        case D3DPT_LINESTRIP: return GL_LINE_STRIP;
        case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
        case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
        default: return GL_NONE;
    }
}

// Lists use separate vertices for each primitive, while strips and fans share them: 10 triangles
// need 30 vertices as a list but 12 as a strip or fan. An unknown type gives 0.
UINT DeviceImpl::vertexCountOf(D3DPRIMITIVETYPE type, UINT primitives) {
    switch (type) {
        case D3DPT_POINTLIST: return primitives;
        case D3DPT_LINELIST: return primitives * 2;
        case D3DPT_LINESTRIP: return primitives + 1;
        case D3DPT_TRIANGLELIST: return primitives * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN: return primitives + 2;
        default: return 0;
    }
}

HRESULT DeviceImpl::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    GLenum mode = primitiveMode(type);
    if (mode == GL_NONE) return D3DERR_INVALIDCALL;
    if (loss_ != Loss::None || primitiveCount == 0) return D3D_OK;   // a lost device draws nothing
    makeCurrent();
    if (!prepareDraw(false, 0)) return D3DERR_INVALIDCALL;
    UINT count = vertexCountOf(type, primitiveCount);
    // The check comes after prepareDraw because that is what works out vertexLimit_. The sum is
    // made in 64 bits, so a start near the top of the UINT range cannot wrap round to a small
    // number and pass.
    if (static_cast<std::uint64_t>(startVertex) + count > vertexLimit_) return D3DERR_INVALIDCALL;
    glDrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(count));
    paceDraw(count);
    return D3D_OK;
}

// The two unnamed parameters are the caller's own statement of the vertex range. They are not
// used; the range is taken from the index buffer itself.
HRESULT DeviceImpl::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT, UINT, UINT startIndex,
                                         UINT primitiveCount) {
    GLenum mode = primitiveMode(type);
    if (mode == GL_NONE || !indices_) return D3DERR_INVALIDCALL;
    if (loss_ != Loss::None || primitiveCount == 0) return D3D_OK;
    makeCurrent();
    if (!prepareDraw(false, 0)) return D3DERR_INVALIDCALL;
    const bool wide = indices_->format() == D3DFMT_INDEX32;
    UINT count = vertexCountOf(type, primitiveCount);
    UINT indexSize = wide ? 4 : 2;
    // The indices are checked before they are read. Starting at 6 and drawing 30 16-bit indices
    // needs (6 + 30) * 2 = 72 bytes in the buffer.
    if ((static_cast<size_t>(startIndex) + count) * indexSize > indices_->storage().size()) return D3DERR_INVALIDCALL;
    // Every index must name a vertex the buffers hold.
    const auto [lowest, highest] = indices_->storage().indexBounds(startIndex, count, wide);
    // The base is added to each index and may be negative, so both ends are tested. Indices 4 to 9
    // with a base of 100 reach vertex 109, which passes with a limit of 110 and fails with 109.
    if (lowest + baseVertexIndex < 0 || highest + baseVertexIndex >= static_cast<std::int64_t>(vertexLimit_))
        return D3DERR_INVALIDCALL;
    GLuint buffer = indices_->storage().gl();
    // The index buffer binding is stored in the vertex array object, so it is made after
    // prepareDraw has bound vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    const void* offset = reinterpret_cast<const void*>(static_cast<size_t>(startIndex) * indexSize);
    GLenum indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (instancing_) {
        // The top two bits of the frequency are the flags for indexed and instance data, and the
        // lower 30 hold the number of instances. A count of 0 is raised to 1 so that the geometry
        // is still drawn once.
        GLsizei instances = static_cast<GLsizei>(std::max(1u, streams_[0].frequency & 0x3FFFFFFFu));
        glDrawElementsInstancedBaseVertex(mode, static_cast<GLsizei>(count), indexType, offset, instances, baseVertexIndex);
        paceDraw(std::uint64_t{count} * static_cast<std::uint64_t>(instances));
    } else {
        // The range spares the driver its own pass over the indices.
        glDrawRangeElementsBaseVertex(mode, static_cast<GLuint>(lowest), static_cast<GLuint>(highest),
                                      static_cast<GLsizei>(count), indexType, offset, baseVertexIndex);
        paceDraw(count);
    }
    return D3D_OK;
}

// Copies the caller's vertices into a buffer kept for this purpose and draws from there, so the
// memory may be reused as soon as the call returns. It must hold stride bytes for each vertex the
// primitives need.
HRESULT DeviceImpl::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
    GLenum mode = primitiveMode(type);
    if (mode == GL_NONE || !vertices || stride == 0) return D3DERR_INVALIDCALL;
    // Drawing from memory leaves stream 0 and the indices unset, as on Direct3D 9.
    SetStreamSource(0, nullptr, 0, 0);
    // The reset comes before the early return, so a lost device or a count of zero still leaves
    // the stream and the indices unset. A call refused for its arguments changes nothing.
    SetIndices(nullptr);
    if (loss_ != Loss::None || primitiveCount == 0) return D3D_OK;
    makeCurrent();
    UINT count = vertexCountOf(type, primitiveCount);
    glBindBuffer(GL_ARRAY_BUFFER, userVertexBuffer_);
    // glBufferData gives the buffer new storage, so draws still in progress keep the old contents
    // and need not be waited for. The buffer's name stays the same, which keeps attribute pointers
    // cached by bindAttribute valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, vertices, GL_STREAM_DRAW);
    if (!prepareDraw(true, stride)) return D3DERR_INVALIDCALL;
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    paceDraw(count);
    return D3D_OK;
}

HRESULT DeviceImpl::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT primitiveCount,
                                           const void* indices, D3DFORMAT indexFormat, const void* vertices, UINT stride) {
    GLenum mode = primitiveMode(type);
    if (mode == GL_NONE || !vertices || !indices || stride == 0 ||
        (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    // As in DrawPrimitiveUP, the stream and the indices are unset once the arguments have been
    // accepted, even if nothing is drawn.
    SetStreamSource(0, nullptr, 0, 0);
    SetIndices(nullptr);
    if (loss_ != Loss::None || primitiveCount == 0) return D3D_OK;
    makeCurrent();
    UINT count = vertexCountOf(type, primitiveCount);
    UINT indexSize = indexFormat == D3DFMT_INDEX32 ? 4 : 2;
    glBindBuffer(GL_ARRAY_BUFFER, userVertexBuffer_);
    // The copy starts at vertex 0 and not at minIndex, so the indices can be used unchanged. With
    // minIndex 100 and numVertices 50, 150 vertices are copied.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(minIndex + numVertices) * stride, vertices, GL_STREAM_DRAW);
    if (!prepareDraw(true, stride)) return D3DERR_INVALIDCALL;
    // Bound after prepareDraw, because the index binding belongs to the vertex array object that
    // prepareDraw binds. Done earlier, it would alter whichever vertex array happened to be bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, userIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * indexSize, indices, GL_STREAM_DRAW);
    // The null pointer is an offset of zero into the index buffer just filled, not a missing
    // argument.
    glDrawElements(mode, static_cast<GLsizei>(count), indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    paceDraw(count);
    return D3D_OK;
}

}  // namespace platform::d3d9
