// Horses and jockeys (vertex kind 6): lit (VS / PS), the shadow pass, skinned by the bone palette
// (VS_Animated), unlit (VS_Simple) and skinned with the saddle-cloth number (VS_AnimatedNumber);
// the lit entries are shadowed by the cascaded shadow maps.
// t0 is the base texture, t1 the normal map.
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

// The horse frame: the light's matrix, the inverse-transposed view, the camera's position and
// camera 0's look.
layout(std140) uniform vs_b2 {
    mat4 lightMatrix;
    mat4 sharedView;
    vec4 cameraPosition;
    vec4 cameraLook;
} cb2;

layout(std140) uniform vs_b3 {
    mat4 spare;
} cb3;

// The bone palette: 60 matrices, four weights (TEXCOORD3) and indices (TEXCOORD4) a vertex.
layout(std140) uniform vs_b4 {
    mat4 bones[60];
} cb4;

// The saddle-cloth number's cell of the 8 x 8 atlas (column, row); (-1, 8) shows none.
layout(std140) uniform vs_b5 {
    vec4 numberCell;
} cb5;

in vec3 POSITION;
in vec3 NORMAL;
in vec2 TEXCOORD0;
in vec3 TEXCOORD1;
in vec3 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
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

vec3 skinned(vec3 p, out vec3 n) {
    vec4 total = vec4(0.0);
    vec3 normal = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        int bone = clamp(int(TEXCOORD4[i]), 0, 59);
        total += vec4(p, 1.0) * cb4.bones[bone] * TEXCOORD3[i];
        normal += (vec4(NORMAL, 0.0) * cb4.bones[bone]).xyz * TEXCOORD3[i];
    }
    float weight = dot(TEXCOORD3, vec4(1.0));
    n = weight > 0.0 ? normal : NORMAL;
    return weight > 0.0 ? total.xyz : p;
}
void litAt(vec3 p, vec3 n) {
    gl_Position = place(p);
    vUV = TEXCOORD0;
    vNormal = normalize((vec4(n, 0.0) * cb1.world).xyz);
    vShadow = vec4(vWorld, 1.0) * cb2.lightMatrix;
}

#ifdef ENTRY_VS
void main() {
    passOn();
    litAt(POSITION, NORMAL);
}
#endif

#ifdef ENTRY_VertexShadow
void main() {
    passOn();
    vec3 n;
    vec3 p = skinned(POSITION, n);
    gl_Position = place(p);
    vUV = TEXCOORD0;
    vDepth = gl_Position.z / max(gl_Position.w, 0.0001);
}
#endif

#ifdef ENTRY_VS_Animated
void main() {
    passOn();
    vec3 n;
    vec3 p = skinned(POSITION, n);
    litAt(p, n);
}
#endif

#ifdef ENTRY_VS_Simple
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
}
#endif

#ifdef ENTRY_VS_AnimatedNumber
void main() {
    passOn();
    vec3 n;
    vec3 p = skinned(POSITION, n);
    litAt(p, n);
    // The mesh keeps the first cell's coordinates; the runner's cell lies whole cells on.
    vUV = TEXCOORD0 + cb5.numberCell.xy * 0.125;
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
// offset from light space; the eye depths where the cascades end.
layout(std140) uniform ps_b6 {
    vec4 params;
    mat4 lightView;
    vec4 scale[4];
    vec4 offset[4];
    vec4 ends;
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


float sun(vec3 n) { return 0.45 + 0.55 * max(dot(normalize(n), normalize(vec3(0.3, 1.0, 0.2))), 0.0); }

#ifdef ENTRY_PS
void main() {
    vec4 c = texture(t0, vUV);
    vec3 bump = texture(t1, vUV).xyz * 2.0 - 1.0;
    vec3 n = normalize(vNormal + bump * 0.3);
    fragColour = vec4(c.rgb * sun(n) * cascadeShadow(vWorld, vDepth), c.a);
}
#endif

#ifdef ENTRY_PS_NoTexture
void main() {
    fragColour = vec4(vec3(0.6) * sun(vNormal) * cascadeShadow(vWorld, vDepth), 1.0);
}
#endif

#ifdef ENTRY_PS_Texture
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(c.rgb * sun(vNormal) * cascadeShadow(vWorld, vDepth), c.a);
}
#endif

#ifdef ENTRY_PixelShadow
void main() {
    fragColour = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
#endif

#ifdef ENTRY_PS_White
void main() {
    fragColour = vec4(1.0);
}
#endif
#endif
