// The ground tiles (vertex kind 5, 68-byte tangent vertices): a layer's texture (t0) tiled by its
// scale and turned by its angle over the detail coordinates, modulated by the detail texture
// (t2) and lit by the sun; layers after the base take their blend map's alpha (t1). Normal map
// variants bend the normal with the layer's normal texture (t3) and at night the tile's normal
// map (t4). The shadow entries draw the shadow camera's depth and the shadows; PS_CloudShadow
// darkens the ground under the cloud picture (t6); the ...Clouds entries (with VertexSceneClouds)
// take the same darkening in the layer's own draw, so that the ground needs no pass of its own for
// it. The ...Plain entries draw the ground when the frame renderer gives no light direction, fog
// or shadows: the sun then lights it whole, and the normal and shadow reads are left out rather
// than made and thrown away. t8 to t11 are the frame renderer's shadows.
// Matrices are row-vector (v * M). b2 the scene matrices, b3 the look, b4 the clouds, b5 the
// frame renderer's light, fog and cascade values.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b2 {
    mat4 worldViewProjection;
    mat4 shadowViewProjection;
    mat4 view;
    mat4 layerTexture;
    mat4 detailTexture;
    vec4 layer;  // scale, angle in radians, shadow texture scale, shadow depth scale
    vec4 eye;
} cb2;

layout(std140) uniform vs_b4 {
    vec4 offsets;
    vec4 scale;
    vec4 spare[2];
} cb4;

in vec3 POSITION;
in vec3 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
in vec3 TEXCOORD2;
in vec3 TEXCOORD3;
out vec2 vLayerUV;
out vec2 vBlendUV;
out vec2 vDetailUV;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTangent;
out vec3 vBinormal;
out vec4 vShadow;
out float vDepth;
#ifdef ENTRY_VertexSceneClouds
out vec4 vCloudUV;
#endif

// The cloud picture drifts over the ground by the two offsets.
vec4 cloudUV() {
    vec2 at = POSITION.xz * max(cb4.scale.x, 1.0);
    return vec4(at * 0.0001 + cb4.offsets.xy, at * 0.00017 + cb4.offsets.zw);
}

void passOn() {
    float c = cos(cb2.layer.y), s = sin(cb2.layer.y);
    vec2 d = TEXCOORD0;
    vLayerUV = vec2(d.x * c - d.y * s, d.x * s + d.y * c) * cb2.layer.x;
    vDetailUV = (vec4(d, 0.0, 1.0) * cb2.detailTexture).xy;
    vBlendUV = TEXCOORD1;
    vWorld = POSITION;
    vNormal = NORMAL;
    vTangent = TEXCOORD2;
    vBinormal = TEXCOORD3;
    vShadow = vec4(POSITION, 1.0) * cb2.shadowViewProjection;
    vDepth = (vec4(POSITION, 1.0) * cb2.view).z;
}

#if defined(ENTRY_VertexScene) || defined(ENTRY_VS1)
void main() {
    passOn();
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
}
#endif

#ifdef ENTRY_VertexSceneClouds
void main() {
    passOn();
    vCloudUV = cloudUV();
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
}
#endif

#if defined(ENTRY_VertexShadowDepth) || defined(ENTRY_VertexShadow)
void main() {
    passOn();
    gl_Position = vec4(POSITION, 1.0) * cb2.shadowViewProjection;
}
#endif

#ifdef ENTRY_VS2
void main() {
    passOn();
    vec4 clouds = cloudUV();
    vLayerUV = clouds.xy;
    vBlendUV = clouds.zw;
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
}
#endif
#endif

#ifdef PIXEL_SHADER
layout(std140) uniform ps_b2 {
    mat4 worldViewProjection;
    mat4 shadowViewProjection;
    mat4 view;
    mat4 layerTexture;
    mat4 detailTexture;
    vec4 layer;
    vec4 eye;
} pcb2;

layout(std140) uniform ps_b3 {
    vec4 ambient;
    vec4 halfColour;
    vec4 values;  // 10, screen width, screen height, night
} pcb3;

// The frame renderer's values: light direction, light colour, fog colour, fog (start, end, on,
// shadows on), then its cascades.
layout(std140) uniform ps_b5 {
    vec4 values[29];
} pcb5;

in vec2 vLayerUV;
in vec2 vBlendUV;
in vec2 vDetailUV;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTangent;
in vec3 vBinormal;
in vec4 vShadow;
in float vDepth;
uniform sampler2D t0;
uniform sampler2D t1;
uniform sampler2D t2;
uniform sampler2D t3;
uniform sampler2D t4;
uniform sampler2D t6;
uniform sampler2D t8;
out vec4 fragColour;

#if defined(ENTRY_PixelSceneBasePlain) || defined(ENTRY_PixelSceneAllPlain) || defined(ENTRY_PixelSceneBasePlainClouds) || defined(ENTRY_PixelSceneAllPlainClouds)
#define PLAIN 1
#endif
#if defined(ENTRY_PixelSceneBaseClouds) || defined(ENTRY_PixelSceneAllClouds) || defined(ENTRY_PixelSceneBaseNormalMapClouds) || defined(ENTRY_PixelSceneAllNormalMapClouds) || defined(ENTRY_PixelSceneBaseNightNormalMapClouds) || defined(ENTRY_PixelSceneAllNightNormalMapClouds) || defined(ENTRY_PixelSceneBasePlainClouds) || defined(ENTRY_PixelSceneAllPlainClouds)
#define CLOUDS 1
in vec4 vCloudUV;
#endif

#if defined(ENTRY_PixelSceneBaseNormalMap) || defined(ENTRY_PixelSceneAllNormalMap) || defined(ENTRY_PixelSceneBaseNightNormalMap) || defined(ENTRY_PixelSceneAllNightNormalMap) || defined(ENTRY_PixelSceneBaseNormalMapClouds) || defined(ENTRY_PixelSceneAllNormalMapClouds) || defined(ENTRY_PixelSceneBaseNightNormalMapClouds) || defined(ENTRY_PixelSceneAllNightNormalMapClouds)
#define NORMAL_MAPPED 1
#endif
#if defined(ENTRY_PixelSceneBaseNightNormalMap) || defined(ENTRY_PixelSceneAllNightNormalMap) || defined(ENTRY_PixelSceneBaseNightNormalMapClouds) || defined(ENTRY_PixelSceneAllNightNormalMapClouds)
#define TILE_NORMALS 1
#endif
#if defined(ENTRY_PixelSceneAll) || defined(ENTRY_PixelSceneAllNormalMap) || defined(ENTRY_PixelSceneAllNightNormalMap) || defined(ENTRY_PixelSceneAllClouds) || defined(ENTRY_PixelSceneAllNormalMapClouds) || defined(ENTRY_PixelSceneAllNightNormalMapClouds) || defined(ENTRY_PixelSceneAllPlain) || defined(ENTRY_PixelSceneAllPlainClouds)
#define BLENDED 1
#endif

vec3 groundNormal() {
    vec3 n = normalize(vNormal);
#ifdef NORMAL_MAPPED
    vec3 bent = texture(t3, vLayerUV).xyz * 2.0 - 1.0;
    if (dot(vTangent, vTangent) > 0.0 && dot(vBinormal, vBinormal) > 0.0 && dot(bent, bent) > 0.01)
        n = normalize(normalize(vTangent) * bent.x + normalize(vBinormal) * bent.y + n * bent.z);
#endif
#ifdef TILE_NORMALS
    vec3 tile = texture(t4, vBlendUV).xyz * 2.0 - 1.0;
    if (dot(tile, tile) > 0.01) n = normalize(n + tile.xzy);
#endif
    return n;
}

// What the cloud picture lets through, as the cloud shadow pass multiplies it in.
float cloudLight(vec2 first, vec2 second) {
    float cover = max(texture(t6, first).a, texture(t6, second).a * 0.7);
    return 1.0 - cover * 0.35;
}

float shadowed() {
    if (pcb5.values[3].w < 0.5) return 1.0;
    vec3 at = vShadow.xyz / max(vShadow.w, 0.0001);
    vec2 uv = at.xy * vec2(0.5, -0.5) + 0.5;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 1.0;
    return texture(t8, uv).r + 0.002 < at.z ? 0.6 : 1.0;
}

vec4 ground() {
#ifdef BLENDED
    // Where the layer's weight is 0 the blend keeps what is there: nothing to light or fog.
    float weight = texture(t1, vBlendUV).a;
    if (weight <= 0.0) discard;
#endif
    vec3 base = texture(t0, vLayerUV).rgb;
    vec3 detail = texture(t2, vDetailUV).rgb;
    if (dot(detail, detail) > 0.0) base *= detail * 2.0;
    // Without the renderer's light colour: the day's sun, or the dimmer, bluer night.
    vec3 fallback = pcb3.values.w > 0.5 ? vec3(0.35, 0.35, 0.45) : vec3(0.6);
    vec3 sun = dot(pcb5.values[1].rgb, pcb5.values[1].rgb) > 0.0 ? pcb5.values[1].rgb : fallback;
#ifdef PLAIN
    vec4 shade = vec4(base * (pcb3.ambient.rgb + sun), 1.0);
#else
    vec3 toSun = -pcb5.values[0].xyz;
    float lit = dot(toSun, toSun) > 0.0 ? max(dot(groundNormal(), normalize(toSun)), 0.0) : 1.0;
    vec3 light = pcb3.ambient.rgb + lit * sun * shadowed();
    vec4 shade = vec4(base * light, 1.0);
    if (pcb5.values[3].z > 0.5) {
        float fog = clamp((vDepth - pcb5.values[3].x) / max(pcb5.values[3].y - pcb5.values[3].x, 1.0), 0.0, 1.0);
        shade.rgb = mix(shade.rgb, pcb5.values[2].rgb, fog);
    }
#endif
#ifdef CLOUDS
    shade.rgb *= cloudLight(vCloudUV.xy, vCloudUV.zw);
#endif
#ifdef BLENDED
    shade.a = weight;
#endif
    return shade;
}

#if defined(ENTRY_PixelSceneBase) || defined(ENTRY_PixelSceneAll) || defined(ENTRY_PixelSceneBaseNormalMap) || defined(ENTRY_PixelSceneAllNormalMap) || defined(ENTRY_PixelSceneBaseNightNormalMap) || defined(ENTRY_PixelSceneAllNightNormalMap) || defined(ENTRY_PS1) || defined(CLOUDS) || defined(PLAIN)
void main() { fragColour = ground(); }
#endif

#ifdef ENTRY_PixelShadowDepth
void main() {
    float d = vShadow.z / max(vShadow.w, 0.0001);
    fragColour = vec4(d, d, d, 1.0);
}
#endif

#ifdef ENTRY_PixelShadow
void main() {
    float s = shadowed();
    fragColour = vec4(s, s, s, 1.0);
}
#endif

#ifdef ENTRY_PS_CloudShadow
void main() { fragColour = vec4(vec3(cloudLight(vLayerUV, vBlendUV)), 1.0); }
#endif
#endif
