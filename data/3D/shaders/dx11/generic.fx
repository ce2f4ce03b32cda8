// The scene shader of plain meshes (vertex kind 0): textured, lit and shadowed by the cascaded
// shadow maps (VS1234 / PS1234), the shadow depth pass, vertex shading, the sky, ambient and
// material colours, realtime shadows and alpha. Textures t0 and t1 are the mesh's materials.
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

// The inverse-transposed view of camera 0, shared by the scene shaders.
layout(std140) uniform vs_b2 {
    mat4 sharedView;
} cb2;

// Light colour (rgb) and the sun's direction.
layout(std140) uniform vs_b3 {
    vec4 lightColour;
    vec4 lightDirection;
} cb3;

// The tint: 1 by day, 0.2 at night.
layout(std140) uniform vs_b4 {
    vec4 tint;
} cb4;

in vec3 POSITION;
in vec3 NORMAL;
in vec2 TEXCOORD0;
out vec2 vUV;
out vec3 vNormal;
out vec4 vColour;
out float vDepth;
out vec4 vShadow;
out vec3 vWorld;
flat out uint vTexture;

// Where a vertex lands; the world (and view) come from b1.
vec4 place(vec3 p) {
    vec4 world = vec4(p, 1.0) * cb1.world;
    vWorld = world.xyz;
    vec4 eye = world * cb1.view;
    vDepth = eye.z;
    return eye * cb0.projection;
}
void passOn() {
    vUV = vec2(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vColour = vec4(1.0);
    vShadow = vec4(0.0);
    vTexture = 0u;
}

vec4 vertexLight(vec3 n) {
    vec3 l = -cb3.lightDirection.xyz;
    float d = dot(l, l) > 0.0 ? max(dot(n, normalize(l)), 0.0) : 1.0;
    return vec4(cb4.tint.rgb * (cb3.lightColour.rgb + d * vec3(0.5)), 1.0);
}

#ifdef ENTRY_VS1234
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
    vNormal = normalize((vec4(NORMAL, 0.0) * cb1.world).xyz);
    vColour = vertexLight(vNormal);
}
#endif

#ifdef ENTRY_VertexShadowDepth
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
    vDepth = gl_Position.z / max(gl_Position.w, 0.0001);
}
#endif

#ifdef ENTRY_VS_Sky
void main() {
    passOn();
    vec4 p = place(POSITION);
    gl_Position = p.xyww;   // on the far plane
    vUV = TEXCOORD0;
}
#endif

#ifdef ENTRY_RealtimeShadowsVS
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
    vNormal = normalize((vec4(NORMAL, 0.0) * cb1.world).xyz);
    vColour = vertexLight(vNormal);
    vShadow = vec4(vWorld, 1.0) * cb2.sharedView;
}
#endif
#endif

#ifdef PIXEL_SHADER
layout(std140) uniform ps_b0 {
    mat4 projection;
} pcb0;

layout(std140) uniform ps_b1 {
    mat4 view;
    mat4 world;
} pcb1;

// The light of the scene: its colour and direction.
layout(std140) uniform ps_b2 {
    vec4 lightColour;
    vec4 lightDirection;
} pcb2;

in vec2 vUV;
in vec3 vNormal;
in vec4 vColour;
in float vDepth;
in vec4 vShadow;
in vec3 vWorld;
flat in uint vTexture;
uniform sampler2D t0;
uniform sampler2D t1;
out vec4 fragColour;

// The cascaded shadow maps of the last shadow pass (t8 to t11): the factor (0 without shadows),
// blend area, texel size and cascade count; the light's view; per cascade the map's scale and
// offset from light space; the eye depths where the cascades end; the share of the sun's shadow
// the day's cloud leaves (x).
layout(std140) uniform ps_b6 {
    vec4 params;
    mat4 lightView;
    vec4 scale[4];
    vec4 offset[4];
    vec4 ends;
    vec4 sky;
} cascades;
uniform sampler2DShadow t8;
uniform sampler2DShadow t9;
uniform sampler2DShadow t10;
uniform sampler2DShadow t11;

// Without the shadow option the manager compiles the sampling out (CASCADES_OFF): a software
// rasteriser runs the whole filter even where the factor makes it return at once.
#ifdef CASCADES_OFF
float cascadeShadow(vec3 world, float eyeDepth) { return 1.0; }
#else
// 1 where the light reaches the point, down to 1 - factor / 2 where a caster stands before it;
// the comparison samplers filter four texels of the map into a soft edge, in one read.
float cascadeShadow(vec3 world, float eyeDepth) {
    int levels = int(cascades.params.w);
    if (cascades.params.x <= 0.0 || levels <= 0 || textureSize(t8, 0).x <= 0) return 1.0;
    int cascade = 0;
    while (cascade < levels - 1 && eyeDepth > cascades.ends[cascade]) ++cascade;
    if (eyeDepth > cascades.ends[levels - 1]) return 1.0;
    vec3 light = (vec4(world, 1.0) * cascades.lightView).xyz;
    vec3 map = light * cascades.scale[cascade].xyz + cascades.offset[cascade].xyz;
    if (map.x <= 0.0 || map.x >= 1.0 || map.y <= 0.0 || map.y >= 1.0) return 1.0;
    vec3 at = vec3(map.xy, map.z - 0.002);
    float lit = cascade == 0 ? texture(t8, at) : cascade == 1 ? texture(t9, at) : cascade == 2 ? texture(t10, at) : texture(t11, at);
    return 1.0 - 0.5 * cascades.params.x * (1.0 - lit);
}
#endif

vec3 sunlight(vec3 n) {
    vec3 l = -pcb2.lightDirection.xyz;
    float d = dot(l, l) > 0.0 ? max(dot(normalize(n), normalize(l)), 0.0) : 1.0;
    return vec3(0.45) + pcb2.lightColour.rgb * d;
}

#ifdef ENTRY_PS1234
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(c.rgb * sunlight(vNormal) * vColour.rgb * cascadeShadow(vWorld, vDepth), c.a);
}
#endif

#ifdef ENTRY_PixelShadowDepth
void main() {
    // Cut-outs of a bound texture are left out; without one (the depth-of-field pass) every
    // fragment counts.
    if (textureSize(t0, 0).x > 0 && texture(t0, vUV).a < 0.5) discard;
    fragColour = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
#endif

#ifdef ENTRY_PS_VertexShading
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(c.rgb * vColour.rgb, c.a);
}
#endif

#ifdef ENTRY_PS_Sky
void main() {
    fragColour = texture(t0, vUV);
}
#endif

#ifdef ENTRY_PS_Ambient
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(c.rgb * 0.6, c.a);
}
#endif

#ifdef ENTRY_PS_Material
void main() {
    vec4 a = texture(t0, vUV);
    vec4 b = texture(t1, vUV);
    fragColour = vec4(mix(a.rgb, b.rgb, b.a) * sunlight(vNormal), a.a);
}
#endif

#ifdef ENTRY_RealtimeShadowsPS
void main() {
    vec4 c = texture(t0, vUV);
    float shade = vShadow.w > 0.0 ? 0.85 : 1.0;
    fragColour = vec4(c.rgb * sunlight(vNormal) * shade, c.a);
}
#endif

// Lighting off: the picture as it is, still under the cascades' shadow.
#ifdef ENTRY_PS_Unlit
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(c.rgb * cascadeShadow(vWorld, vDepth), c.a);
}
#endif

// The runners' blob shadows: fainter as the cloud takes the sun.
#ifdef ENTRY_PS_Alpha
void main() {
    vec4 c = texture(t0, vUV);
    if (c.a < 0.05) discard;
    fragColour = vec4(c.rgb * sunlight(vNormal), c.a * cascades.sky.x);
}
#endif
#endif
