// The GLSL program that realises the fixed-function pipeline of Direct3D 9 (transforms, lights,
// material sources, fog, texture-coordinate generation and transforms, the texture-stage
// combiners, alpha test), and the frame around pixel shaders written in GLSL.
#include <algorithm>
#include <cstdio>

#include "platform/d3d9/d3d9_internal.h"

namespace platform::d3d9 {

namespace {

// Attribute locations: position 0, normal 1, point size 2, colours 3 and 4, texture coordinates
// 5 to 12, tangent 13, binormal 14, blend weights 15.
const char* const kVertexSource = R"GLSL(#version 330
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPointSize;
layout(location = 3) in vec4 aColor0;
layout(location = 4) in vec4 aColor1;
layout(location = 5) in vec4 aTex[8];

uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec4 uViewport;
#ifndef FIXED_STATE
uniform int uPreTransformed;
uniform int uHasNormal;
uniform int uHasColor0;
uniform int uHasColor1;
uniform int uHasPointSize;

uniform int uLighting;
uniform int uColorVertex;
uniform int uNormalize;
uniform int uLocalViewer;
uniform int uSpecular;
uniform int uDiffuseSource;
uniform int uSpecularSource;
uniform int uAmbientSource;
uniform int uEmissiveSource;
#endif
uniform vec4 uGlobalAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatAmbient;
uniform vec4 uMatSpecular;
uniform vec4 uMatEmissive;
uniform float uMatPower;
#ifndef FIXED_STATE
uniform int uLightCount;
uniform int uLightType[8];
#endif
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec4 uLightRange[8];
uniform vec3 uLightAttenuation[8];

#ifndef FIXED_STATE
uniform int uFogEnable;
uniform int uFogVertexMode;
uniform int uFogTableMode;
uniform int uRangeFog;
uniform int uTexIndex[8];
uniform int uTexGen[8];
uniform int uTexCount[8];
uniform int uTexDims[8];
uniform int uPointScaleEnable;
#endif
uniform vec3 uFogParams;
uniform mat4 uTexMatrix[8];

uniform float uPointSize;
uniform vec2 uPointLimits;
uniform vec3 uPointScale;
uniform vec4 uClipPlane[6];

out vec4 vColor0;
out vec4 vColor1;
out vec4 vTex[8];
out float vFog;
out float vEyeDepth;
out float gl_ClipDistance[6];

vec4 source(int which, vec4 material) {
    if (uColorVertex != 0) {
        if (which == 1 && uHasColor0 != 0) return aColor0;
        if (which == 2 && uHasColor1 != 0) return aColor1;
    }
    return material;
}

float fogFactor(int mode, float d) {
    if (mode == 3) return (uFogParams.y - d) / (uFogParams.y - uFogParams.x);
    if (mode == 1) return exp(-uFogParams.z * d);
    if (mode == 2) return exp(-(uFogParams.z * d) * (uFogParams.z * d));
    return 1.0;
}

void main() {
    vec3 eye = vec3(0.0);
    vec3 normal = vec3(0.0, 0.0, 0.0);
    vec4 clip;
    if (uPreTransformed != 0) {
        // Pixels of the render target; rhw = 1 / w. Pixel centres move by half a pixel.
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = vec2((aPosition.x + 0.5 - uViewport.x) * 2.0 / uViewport.z - 1.0,
                        (aPosition.y + 0.5 - uViewport.y) * 2.0 / uViewport.w - 1.0);
        clip = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);
        eye = vec3(aPosition.xy, w);
        for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = 1.0;
    } else {
        vec4 position = vec4(aPosition.xyz, 1.0);
        vec4 eye4 = uWorldView * position;
        eye = eye4.xyz;
        clip = uProjection * eye4;
        // Direct3D depth runs 0..w, rows run from the top, pixel centres lie half a pixel in.
        clip.z = clip.z * 2.0 - clip.w;
        clip.y = -clip.y;
        clip.x += clip.w / uViewport.z;
        clip.y += clip.w / uViewport.w;
        vec4 world = uWorld * position;
        for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = dot(uClipPlane[i], world);
        if (uHasNormal != 0) {
            normal = uNormalMatrix * aNormal;
            if (uNormalize != 0 && dot(normal, normal) > 0.0) normal = normalize(normal);
        }
    }
    gl_Position = clip;
    vEyeDepth = uPreTransformed != 0 ? eye.z : (uRangeFog != 0 ? length(eye) : eye.z);

    vec4 diffuse = uHasColor0 != 0 ? aColor0 : vec4(1.0);
    vec4 specular = uHasColor1 != 0 ? aColor1 : vec4(0.0);
    if (uLighting != 0 && uPreTransformed == 0) {
        vec4 md = source(uDiffuseSource, uMatDiffuse);
        vec4 ms = source(uSpecularSource, uMatSpecular);
        vec4 ma = source(uAmbientSource, uMatAmbient);
        vec4 me = source(uEmissiveSource, uMatEmissive);
        vec3 ambient = uGlobalAmbient.rgb;
        vec3 lit = vec3(0.0);
        vec3 shine = vec3(0.0);
        vec3 toEye = uLocalViewer != 0 ? normalize(-eye) : vec3(0.0, 0.0, -1.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 l;
            float attenuation = 1.0;
            if (uLightType[i] == 3) {
                l = normalize(-uLightDirection[i]);
            } else {
                vec3 toLight = uLightPosition[i] - eye;
                float d = length(toLight);
                if (d > uLightRange[i].x) continue;
                l = d > 0.0 ? toLight / d : vec3(0.0, 0.0, -1.0);
                float a = uLightAttenuation[i].x + uLightAttenuation[i].y * d + uLightAttenuation[i].z * d * d;
                attenuation = a > 0.0 ? 1.0 / a : 1.0;
                if (uLightType[i] == 2) {
                    float rho = dot(normalize(-uLightDirection[i]), l);
                    float inner = uLightRange[i].z, outer = uLightRange[i].w;
                    if (rho <= outer) attenuation = 0.0;
                    else if (rho < inner) attenuation *= pow((rho - outer) / max(inner - outer, 1e-6), uLightRange[i].y);
                }
            }
            ambient += uLightAmbient[i].rgb * attenuation;
            float nl = dot(normal, l);
            if (nl > 0.0) {
                lit += uLightDiffuse[i].rgb * nl * attenuation;
                if (uSpecular != 0 && uMatPower > 0.0) {
                    vec3 h = normalize(toEye + l);
                    float nh = max(dot(normal, h), 0.0);
                    shine += uLightSpecular[i].rgb * pow(nh, uMatPower) * attenuation;
                }
            }
        }
        diffuse = vec4(me.rgb + ma.rgb * ambient + md.rgb * lit, md.a);
        specular = vec4(ms.rgb * shine, uHasColor1 != 0 ? aColor1.a : 1.0);
    }
    vColor0 = clamp(diffuse, 0.0, 1.0);
    vColor1 = clamp(specular, 0.0, 1.0);

    vFog = uHasColor1 != 0 ? aColor1.a : 1.0;
    if (uFogEnable != 0 && uFogTableMode == 0 && uFogVertexMode != 0 && uPreTransformed == 0)
        vFog = clamp(fogFactor(uFogVertexMode, vEyeDepth), 0.0, 1.0);

    vec3 reflected = reflect(uLocalViewer != 0 ? normalize(eye) : vec3(0.0, 0.0, 1.0), normal);
    for (int s = 0; s < 8; ++s) {
        vec4 t;
        int gen = uTexGen[s];
        if (gen == 1) t = vec4(normal, 1.0);
        else if (gen == 2) t = vec4(eye, 1.0);
        else if (gen == 3) t = vec4(reflected, 1.0);
        else if (gen == 4) {
            float m = 2.0 * sqrt(reflected.x * reflected.x + reflected.y * reflected.y + (1.0 - reflected.z) * (1.0 - reflected.z));
            t = m > 0.0 ? vec4(0.5 + reflected.x / m, 0.5 - reflected.y / m, 1.0, 0.0) : vec4(0.5, 0.5, 1.0, 0.0);
        } else {
            t = aTex[uTexIndex[s]];
            int dims = uTexDims[uTexIndex[s]];
            // Direct3D widens a coordinate of n components before its transform.
            if (dims == 1) t = vec4(t.x, 1.0, 0.0, 0.0);
            else if (dims == 2) t = vec4(t.xy, 1.0, 0.0);
            else if (dims == 3) t = vec4(t.xyz, 1.0);
        }
        if (uTexCount[s] != 0) t = uTexMatrix[s] * t;
        vTex[s] = t;
    }

    float size = uHasPointSize != 0 ? aPointSize : uPointSize;
    if (uPointScaleEnable != 0 && uPreTransformed == 0) {
        float d = length(eye);
        float k = uPointScale.x + uPointScale.y * d + uPointScale.z * d * d;
        size = uViewport.w * size * sqrt(1.0 / max(k, 1e-6));
    }
    gl_PointSize = clamp(size, uPointLimits.x, uPointLimits.y);
}
)GLSL";

// Stages run in order until the first colour op of 1, each clamped to 0..1 before the next reads
// it. Specular is added after the last stage, then fog, then the alpha test, so fog leaves the
// tested alpha alone. An argument's low four bits pick the source, 16 complements it and 32 then
// spreads its alpha: 18 is 2 + 16, one minus the stage's texel. Op 24 also writes alpha, so the
// stage's alpha op is skipped. The sampling macros exist because GLSL 3.30 accepts only constant
// indices into sampler arrays, which a loop counter is not.
const char* const kFragmentSource = R"GLSL(#version 330
in vec4 vColor0;
in vec4 vColor1;
in vec4 vTex[8];
in float vFog;
in float vEyeDepth;

uniform sampler2D uSampler2D[8];
uniform samplerCube uSamplerCube[4];
#ifndef FIXED_STATE
uniform int uTexKind[8];
uniform int uProjectDivide[8];
uniform int uColorOp[8];
uniform int uAlphaOp[8];
uniform int uColorArg[24];
uniform int uAlphaArg[24];
uniform int uResultArg[8];
uniform int uSpecular;
uniform int uFogEnable;
uniform int uFogTableMode;
uniform int uAlphaTest;
uniform int uAlphaFunc;
#endif
uniform vec4 uStageConstant[8];
uniform vec4 uTFactor;
uniform vec3 uFogParams;
uniform vec4 uFogColor;
uniform float uAlphaRef;

out vec4 fragColor;

vec4 tex[8];

vec2 coord2(int i) {
    vec4 t = vTex[i];
    int d = uProjectDivide[i];
    if (d > 0 && t[d - 1] != 0.0) return t.xy / t[d - 1];
    return t.xy;
}

vec4 arg(int a, int stage, vec4 current, vec4 temp) {
    int sel = a & 15;
    vec4 v = current;
    if (sel == 0) v = vColor0;
    else if (sel == 2) v = tex[stage];
    else if (sel == 3) v = uTFactor;
    else if (sel == 4) v = vColor1;
    else if (sel == 5) v = temp;
    else if (sel == 6) v = uStageConstant[stage];
    if ((a & 16) != 0) v = vec4(1.0) - v;
    if ((a & 32) != 0) v = vec4(v.a);
    return v;
}

vec4 combine(int op, vec4 a0, vec4 a1, vec4 a2, vec4 t, vec4 current) {
    switch (op) {
        case 2: return a1;
        case 3: return a2;
        case 4: return a1 * a2;
        case 5: return a1 * a2 * 2.0;
        case 6: return a1 * a2 * 4.0;
        case 7: return a1 + a2;
        case 8: return a1 + a2 - 0.5;
        case 9: return (a1 + a2 - 0.5) * 2.0;
        case 10: return a1 - a2;
        case 11: return a1 + a2 - a1 * a2;
        case 12: return mix(a2, a1, vColor0.a);
        case 13: return mix(a2, a1, t.a);
        case 14: return mix(a2, a1, uTFactor.a);
        case 15: return a1 + a2 * (1.0 - t.a);
        case 16: return mix(a2, a1, current.a);
        case 18: return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
        case 19: return vec4(a1.rgb * a2.rgb + a1.a, a1.a * a2.a);
        case 20: return vec4((1.0 - a1.a) * a2.rgb + a1.rgb, a1.a);
        case 21: return vec4((1.0 - a1.rgb) * a2.rgb + a1.a, a1.a * a2.a);
        case 24: return vec4(clamp(4.0 * dot(a1.rgb - 0.5, a2.rgb - 0.5), 0.0, 1.0));
        case 25: return a0 + a1 * a2;
        case 26: return a0 * a1 + (vec4(1.0) - a0) * a2;
        default: return a1;
    }
}

#define SAMPLE2D(i) if (uTexKind[i] == 1) tex[i] = texture(uSampler2D[i], coord2(i));
#define SAMPLECUBE(i) if (uTexKind[i] == 2) tex[i] = texture(uSamplerCube[i], vTex[i].xyz);

void main() {
    for (int i = 0; i < 8; ++i) tex[i] = vec4(1.0);   // a stage without a texture reads white
    SAMPLE2D(0) SAMPLE2D(1) SAMPLE2D(2) SAMPLE2D(3) SAMPLE2D(4) SAMPLE2D(5) SAMPLE2D(6) SAMPLE2D(7)
    SAMPLECUBE(0) SAMPLECUBE(1) SAMPLECUBE(2) SAMPLECUBE(3)

    vec4 current = vColor0;
    vec4 temp = vec4(0.0);
    for (int i = 0; i < 8; ++i) {
        if (uColorOp[i] == 1) break;
        vec4 c0 = arg(uColorArg[i * 3], i, current, temp);
        vec4 c1 = arg(uColorArg[i * 3 + 1], i, current, temp);
        vec4 c2 = arg(uColorArg[i * 3 + 2], i, current, temp);
        vec3 rgb = combine(uColorOp[i], c0, c1, c2, tex[i], current).rgb;
        float alpha;
        if (uColorOp[i] == 24) {
            alpha = rgb.r;
        } else if (uAlphaOp[i] == 1) {
            alpha = current.a;
        } else {
            vec4 x0 = arg(uAlphaArg[i * 3], i, current, temp);
            vec4 x1 = arg(uAlphaArg[i * 3 + 1], i, current, temp);
            vec4 x2 = arg(uAlphaArg[i * 3 + 2], i, current, temp);
            alpha = combine(uAlphaOp[i], x0, x1, x2, tex[i], current).a;
        }
        vec4 result = clamp(vec4(rgb, alpha), 0.0, 1.0);
        if (uResultArg[i] == 5) temp = result;
        else current = result;
    }
    if (uSpecular != 0) current.rgb = clamp(current.rgb + vColor1.rgb, 0.0, 1.0);
    if (uFogEnable != 0) {
        float f = vFog;
        if (uFogTableMode == 3) f = (uFogParams.y - vEyeDepth) / (uFogParams.y - uFogParams.x);
        else if (uFogTableMode == 1) f = exp(-uFogParams.z * vEyeDepth);
        else if (uFogTableMode == 2) f = exp(-(uFogParams.z * vEyeDepth) * (uFogParams.z * vEyeDepth));
        current.rgb = mix(uFogColor.rgb, current.rgb, clamp(f, 0.0, 1.0));
    }
    if (uAlphaTest != 0) {
        float a = floor(current.a * 255.0 + 0.5);
        bool pass = true;
        if (uAlphaFunc == 1) pass = false;
        else if (uAlphaFunc == 2) pass = a < uAlphaRef;
        else if (uAlphaFunc == 3) pass = a == uAlphaRef;
        else if (uAlphaFunc == 4) pass = a <= uAlphaRef;
        else if (uAlphaFunc == 5) pass = a > uAlphaRef;
        else if (uAlphaFunc == 6) pass = a != uAlphaRef;
        else if (uAlphaFunc == 7) pass = a >= uAlphaRef;
        if (!pass) discard;
    }
    fragColor = current;
}
)GLSL";

// What a pixel shader's text sees; its main() runs inside ours, which applies the alpha test.
const char* const kPixelPrelude = R"GLSL(#version 330
in vec4 vColor0;
in vec4 vColor1;
in vec4 vTex[8];
in float vFog;
in float vEyeDepth;
uniform vec4 c[224];
uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
uniform sampler2D s3;
uniform sampler2D s4;
uniform sampler2D s5;
uniform sampler2D s6;
uniform sampler2D s7;
uniform int uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;
vec4 oC0 = vec4(0.0);
#define main shaderMain
#line 1
)GLSL";

// The newline that opens this text puts #undef at the start of a line even when the shader body
// ends without one. Removing the macro lets the real main() be defined after the body's main() has
// become shaderMain(). Alpha is rounded to 0..255 before the comparison, as in the fixed program,
// so uAlphaRef has to be on that scale: an alpha of 0.5 gives floor(127.5 + 0.5) = 128. Functions
// outside 1 to 7 let the pixel pass.
const char* const kPixelEpilogue = R"GLSL(
#undef main
void main() {
    shaderMain();
    if (uAlphaTest != 0) {
        float a = floor(oC0.a * 255.0 + 0.5);
        bool pass = true;
        if (uAlphaFunc == 1) pass = false;
        else if (uAlphaFunc == 2) pass = a < uAlphaRef;
        else if (uAlphaFunc == 3) pass = a == uAlphaRef;
        else if (uAlphaFunc == 4) pass = a <= uAlphaRef;
        else if (uAlphaFunc == 5) pass = a > uAlphaRef;
        else if (uAlphaFunc == 6) pass = a != uAlphaRef;
        else if (uAlphaFunc == 7) pass = a >= uAlphaRef;
        if (!pass) discard;
    }
    fragColor = oC0;
}
)GLSL";

}  // namespace

// Returns a shader object that the caller owns, or 0 on failure. The log may be null and is
// written only on failure, so a caller can't take an untouched log for a fresh message. A GL
// context must be current.
GLuint compileShader(GLenum kind, const std::string& source, std::string* log) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // The null length array makes GL read up to the terminating zero, which c_str() supplies.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length counts the terminating zero and is 0 when there is no log; the minimum of 1
        // keeps the buffer from being empty in that case.
        std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        if (log) *log = text;
        // The log belongs to the shader object, so it has to be read before this deletion.
        // Deleting here means a failed compile leaves no object behind.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The general form: FIXED_STATE stays undefined, so each switch is a uniform and one program can
// serve differing states. The string is built on the first call and lives until the program ends,
// so the reference may be kept.
const std::string& fixedVertexSource() {
    static const std::string source = kVertexSource;
    return source;
}

// The general counterpart for fragments; its combiner ops and arguments are uniforms that must be
// set before drawing.
const std::string& fixedFragmentSource() {
    static const std::string source = kFragmentSource;
    return source;
}

// Gives a fixed value to fields that can't affect the picture, so that states differing only in
// those fields produce the same shader text. The order matters: later steps test fields that
// earlier ones clear. For example, a pre-transformed state loses its lighting, which then clears
// the light count, which then clears all eight light types.
void FixedState::normalise() {
    // The number of stages before the first colour op of 1, which is where the fragment loop
    // stops. Ops 4, 1, 4 give active = 1, so stage 2 is reset although its own op is not 1.
    int active = 0;
    while (active < 8 && colorOp[static_cast<size_t>(active)] != 1) ++active;
    for (int s = active; s < 8; ++s) {
        const auto i = static_cast<size_t>(s);
        texKind[i] = projectDivide[i] = alphaOp[i] = resultArg[i] = 0;
        // This must be 1 and not 0 like its neighbours: an op of 0 would not end the fragment
        // loop, and combine() would return argument 1 for it.
        colorOp[i] = 1;
        // Arguments lie flat, three to a stage: stage 2 owns entries 6 to 8, the layout the shader
        // reads with i * 3.
        for (size_t k = 0; k < 3; ++k) colorArg[i * 3 + k] = alphaArg[i * 3 + k] = 0;
    }
    // The vertex program's coordinates feed only the stages that sample.
    for (size_t s = 0; s < 8; ++s)
        if (texKind[s] == 0) texIndex[s] = texGen[s] = texCount[s] = 0;
    // Has to precede the lighting test below. The vertex program reads neither normals nor lights
    // for positions already in pixels.
    if (preTransformed) hasNormal = normalize = lighting = 0;
    if (!lighting) {
        // These are read only inside the lighting branch. localViewer is left alone because it
        // also steers the reflection vector for generated texture coordinates, which works without
        // lighting.
        colorVertex = vertexSpecular = diffuseSource = specularSource = ambientSource = emissiveSource = lightCount = 0;
    }
    // Runs after lightCount may have dropped to 0. With two lights, entries 2 to 7 are cleared;
    // without lighting, all eight are.
    for (int l = lightCount; l < 8; ++l) lightType[static_cast<size_t>(l)] = 0;
    // Range fog only changes the eye depth, and nothing but fog reads that depth, so it can be
    // dropped as well.
    if (!fogEnable) fogVertexMode = fogTableMode = rangeFog = 0;
    if (!alphaTest) alphaFunc = 0;
}

namespace {

// Emits a line such as "const int uLighting = 1;". The name must match the uniform that
// FIXED_STATE removes, since the shader body uses the same identifier in both forms.
void constant(std::string& out, const char* name, int value) {
    out += "const int ";
    out += name;
    out += " = " + std::to_string(value) + ";\n";
}

// The array form, for instance "const int uTexKind[8] = int[8](1,0,0,0,0,0,0,0);". N comes from
// the std::array and has to equal the size of the uniform it replaces.
template <size_t N>
void constant(std::string& out, const char* name, const std::array<int, N>& values) {
    out += "const int ";
    out += name;
    out += "[" + std::to_string(N) + "] = int[" + std::to_string(N) + "](";
    // The comma goes before every value but the first, because a GLSL array constructor allows no
    // trailing comma.
    for (size_t i = 0; i < N; ++i) out += (i ? "," : "") + std::to_string(values[i]);
    out += ");\n";
}

// The source with the constants after its version line.
std::string withConstants(const char* source, const std::string& constants) {
    std::string text = source;
    // GLSL requires #version to come before everything except comments and white space, so the
    // insertion point is just past the first newline: "#version 330" has 12 characters, its
    // newline is at 12 and the text goes in at 13.
    const size_t line = text.find('\n') + 1;
    // The define has to stand above the #ifndef FIXED_STATE blocks; below them the uniforms would
    // be declared too and clash with the constants.
    text.insert(line, "#define FIXED_STATE\n" + constants);
    return text;
}

}  // namespace

// Specialises the vertex program for one state, which lets the GLSL compiler fold the branches
// away. Each uniform inside the FIXED_STATE blocks needs its constant here, or the shader won't
// compile. Matrices, material colours, light values and fog parameters remain uniforms, so
// changing them needs no new text.
std::string fixedVertexSource(const FixedState& f) {
    std::string c;
    // When set, x and y are pixels and w holds 1 / w. In a viewport 800 wide starting at 0, x =
    // 399.5 gives (399.5 + 0.5) * 2 / 800 - 1 = 0, the centre.
    constant(c, "uPreTransformed", f.preTransformed);
    constant(c, "uHasNormal", f.hasNormal);
    constant(c, "uHasColor0", f.hasColor0);
    constant(c, "uHasColor1", f.hasColor1);
    constant(c, "uHasPointSize", f.hasPointSize);
    constant(c, "uLighting", f.lighting);
    constant(c, "uColorVertex", f.colorVertex);
    constant(c, "uNormalize", f.normalize);
    constant(c, "uLocalViewer", f.localViewer);
    // The vertex stage's uSpecular decides whether highlights are computed; the fragment stage's
    // decides whether the second colour is added. They come from separate fields because an unlit
    // vertex can still carry a specular colour.
    constant(c, "uSpecular", f.vertexSpecular);
    // For these four sources 1 means vertex colour 0 and 2 means vertex colour 1. Any other value,
    // a missing attribute or colorVertex = 0 falls back to the material.
    constant(c, "uDiffuseSource", f.diffuseSource);
    constant(c, "uSpecularSource", f.specularSource);
    constant(c, "uAmbientSource", f.ambientSource);
    constant(c, "uEmissiveSource", f.emissiveSource);
    constant(c, "uLightCount", f.lightCount);
    // Type 3 is directional and has no attenuation, type 2 adds a cone, and other values act as a
    // point light.
    constant(c, "uLightType", f.lightType);
    constant(c, "uFogEnable", f.fogEnable);
    constant(c, "uFogVertexMode", f.fogVertexMode);
    // Both stages need the same value: the vertex stage computes fog only when this is 0, and the
    // fragment stage uses that result only when no table mode replaces it.
    constant(c, "uFogTableMode", f.fogTableMode);
    constant(c, "uRangeFog", f.rangeFog);
    // Indexed by stage and yields a coordinate set, whereas uTexDims is indexed by set. If stage 1
    // has index 0, it reads aTex[0] and uTexDims[0].
    constant(c, "uTexIndex", f.texIndex);
    constant(c, "uTexGen", f.texGen);
    // Only tested for non-zero here, to apply the texture matrix. A two-component coordinate has
    // become (u, v, 1, 0) by then, so the matrix's third column acts as the translation.
    constant(c, "uTexCount", f.texCount);
    constant(c, "uTexDims", f.texDims);
    // Scales by viewport height and distance: height 600, size 0.1, factors (0, 0, 1) and distance
    // 2 give 600 * 0.1 * sqrt(1 / 4) = 30 pixels, before the limits apply.
    constant(c, "uPointScaleEnable", f.pointScaleEnable);
    return withConstants(kVertexSource, c);
}

// Must be given the same state as the vertex text it is linked with, since the two share the fog
// settings and the per-stage coordinates.
std::string fixedFragmentSource(const FixedState& f) {
    std::string c;
    // 1 samples a 2D texture and 2 a cube map, the latter in stages 0 to 3 only. A stage that
    // samples nothing reads white, so modulating by it changes nothing.
    constant(c, "uTexKind", f.texKind);
    // Names the component to divide by, counted from 1: with 3, (2, 4, 2) becomes (1, 2). A value
    // of 0, or a divisor of zero, leaves the coordinate undivided.
    constant(c, "uProjectDivide", f.projectDivide);
    constant(c, "uColorOp", f.colorOp);
    constant(c, "uAlphaOp", f.alphaOp);
    constant(c, "uColorArg", f.colorArg);
    constant(c, "uAlphaArg", f.alphaArg);
    // A value of 5 sends the stage's result to the temporary register and leaves the current
    // colour for the next stage; other values replace the current colour.
    constant(c, "uResultArg", f.resultArg);
    constant(c, "uSpecular", f.specular);
    constant(c, "uFogEnable", f.fogEnable);
    constant(c, "uFogTableMode", f.fogTableMode);
    constant(c, "uAlphaTest", f.alphaTest);
    constant(c, "uAlphaFunc", f.alphaFunc);
    return withConstants(kFragmentSource, c);
}

// A reduced vertex program without lighting, fog, clip planes or texture matrices, where only
// stage 0 gets a coordinate. Its position arithmetic has to stay equal to the full program's, or
// the same geometry would land on different pixels or depths. Both put row 0 at -1 in clip space,
// so the y flip applies only to transformed positions. Outputs 1 to 7 are zeroed so that none is
// left undefined.
const std::string& simpleVertexSource() {
    static const std::string source = R"GLSL(#version 330
layout(location = 0) in vec4 aPosition;
layout(location = 3) in vec4 aColor0;
layout(location = 5) in vec4 aTex[8];

uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform vec4 uViewport;
uniform int uPreTransformed;
uniform int uHasColor0;
uniform int uTexIndex[8];
uniform int uTexDims[8];
uniform float uPointSize;
uniform vec2 uPointLimits;

out vec4 vColor0;
out vec4 vTex[8];

void main() {
    vec4 clip;
    if (uPreTransformed != 0) {
        // Pixels of the render target; rhw = 1 / w. Pixel centres move by half a pixel.
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = vec2((aPosition.x + 0.5 - uViewport.x) * 2.0 / uViewport.z - 1.0,
                        (aPosition.y + 0.5 - uViewport.y) * 2.0 / uViewport.w - 1.0);
        clip = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);
    } else {
        clip = uProjection * (uWorldView * vec4(aPosition.xyz, 1.0));
        // Direct3D depth runs 0..w, rows run from the top, pixel centres lie half a pixel in.
        clip.z = clip.z * 2.0 - clip.w;
        clip.y = -clip.y;
        clip.x += clip.w / uViewport.z;
        clip.y += clip.w / uViewport.w;
    }
    gl_Position = clip;
    vColor0 = clamp(uHasColor0 != 0 ? aColor0 : vec4(1.0), 0.0, 1.0);
    int index = uTexIndex[0];
    vec4 t = aTex[index];
    if (uTexDims[index] == 1) t.y = 1.0;
    vTex[0] = t;
    for (int s = 1; s < 8; ++s) vTex[s] = vec4(0.0);
    gl_PointSize = clamp(uPointSize, uPointLimits.x, uPointLimits.y);
}
)GLSL";
    return source;
}

// Partner of simpleVertexSource(): vertex colour, multiplied by texture 0 when its kind is 1. It
// has no combiner stages, specular, fog or alpha test, so it suits only draws that need none of
// them.
const std::string& simpleFragmentSource() {
    static const std::string source = R"GLSL(#version 330
in vec4 vColor0;
in vec4 vTex[8];

uniform sampler2D uSampler2D[8];
uniform int uTexKind[8];

out vec4 fragColor;

void main() {
    vec4 current = vColor0;
    if (uTexKind[0] == 1) current *= texture(uSampler2D[0], vTex[0].xy);
    fragColor = clamp(current, 0.0, 1.0);
}
)GLSL";
    return source;
}

// The body must not carry its own #version, which the prelude supplies, and returns its colour by
// writing oC0, which starts as zero. The prelude's closing #line makes compile messages count from
// the body's first line. A body that reads vFog or vEyeDepth needs the full vertex program,
// because the simple one writes neither.
std::string pixelShaderSource(const std::string& body) {
    return std::string(kPixelPrelude) + body + kPixelEpilogue;
}

}  // namespace platform::d3d9
