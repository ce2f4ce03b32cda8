// The ground tiles (vertex kind 5, 68-byte tangent vertices): a layer's texture (t0) tiled by its
// scale and turned by its angle over the detail coordinates, modulated by the detail texture
// (t2), lit by the sun and coloured by the tile's vertex colour; layers after the base take their
// blend map's alpha (t1). Normal map variants bend the normal with the layer's normal texture
// (t3) and at night the tile's normal map (t4). VertexShadow and PixelShadow draw the shadows as
// the shadow camera sees them; VertexShadowDepth and PixelShadowDepth write the depth of field's
// depth (z / w). PS_CloudShadow darkens the ground under the cloud picture (t6); the ...Clouds
// entries (with VertexSceneClouds, which reads it as vs_t0) take the same darkening in the
// layer's own draw, so that the ground needs no pass of its own for it. The ...Plain entries draw
// the ground when the frame renderer gives no light direction, fog or shadows: the sun then
// lights it whole, and the normal and shadow reads are left out rather than made and thrown
// away. t8 to t11 are the frame renderer's cascaded shadow maps.
// Without a normal texture the light, the fog and the cloud cover change little over a cell:
// they are worked out at the corners, as the shadow map position is (it is linear in the
// position). Matrices are row-vector (v * M). b2 the scene matrices, b3 the look, b4 the clouds,
// b5 the frame renderer's light, fog and cascade values.

// The frame renderer's values: light direction (the way it travels), light colour, fog colour,
// fog (start, end, on, shadows on); then the cascades: strength, blend area, texel size and
// count, the light's view, each cascade's map scale and offset, the eye depths where they end.
#define FRAME_VALUES \
    vec4 values[4]; \
    vec4 cascadeParams; \
    mat4 lightView; \
    vec4 cascadeScale[4]; \
    vec4 cascadeOffset[4]; \
    vec4 cascadeEnds;

#if defined(ENTRY_PixelSceneBasePlain) || defined(ENTRY_PixelSceneAllPlain) || defined(ENTRY_PixelSceneBasePlainClouds) || defined(ENTRY_PixelSceneAllPlainClouds)
#define PLAIN 1
#endif
#if defined(ENTRY_PixelSceneBaseClouds) || defined(ENTRY_PixelSceneAllClouds) || defined(ENTRY_PixelSceneBaseNormalMapClouds) || defined(ENTRY_PixelSceneAllNormalMapClouds) || defined(ENTRY_PixelSceneBaseNightNormalMapClouds) || defined(ENTRY_PixelSceneAllNightNormalMapClouds) || defined(ENTRY_PixelSceneBasePlainClouds) || defined(ENTRY_PixelSceneAllPlainClouds)
#define CLOUDS 1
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

layout(std140) uniform vs_b3 {
    vec4 ambient;
    vec4 halfColour;
    vec4 values;  // 10, screen width, screen height, night
} cb3;

layout(std140) uniform vs_b5 {
    FRAME_VALUES
} cb5;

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
out vec3 vNormal;
out vec3 vTangent;
out vec3 vBinormal;
out vec4 vShadow;
out vec3 vLight;
out float vDepth;
out vec3 vColour;
out vec3 vShade;
out float vFog;
#ifdef ENTRY_VertexSceneClouds
out float vCloudLight;
uniform sampler2D vs_t0;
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
    vNormal = NORMAL;
    vTangent = TEXCOORD2;
    vBinormal = TEXCOORD3;
    vShadow = vec4(POSITION, 1.0) * cb2.shadowViewProjection;
    vLight = (vec4(POSITION, 1.0) * cb5.lightView).xyz;
    vDepth = (vec4(POSITION, 1.0) * cb2.view).z;
    // The tile's own shading, as Direct3D 9 colours the ground by it (ARGB bytes read as BGRA).
    vColour = COLOR.bgr;
    vec3 toSun = -cb5.values[0].xyz;
    float sunLit = dot(toSun, toSun) > 0.0 ? max(dot(normalize(NORMAL), normalize(toSun)), 0.0) : 1.0;
    // Without the renderer's light colour: the day's sun, or the dimmer, bluer night.
    vec3 fallback = cb3.values.w > 0.5 ? vec3(0.35, 0.35, 0.45) : vec3(0.6);
    vec3 sun = dot(cb5.values[1].rgb, cb5.values[1].rgb) > 0.0 ? cb5.values[1].rgb : fallback;
    vShade = vColour * (cb3.ambient.rgb + sunLit * sun);
    vFog = cb5.values[3].z > 0.5
               ? clamp((vDepth - cb5.values[3].x) / max(cb5.values[3].y - cb5.values[3].x, 1.0), 0.0, 1.0)
               : 0.0;
}

#if defined(ENTRY_VertexScene) || defined(ENTRY_VS1)
void main() {
    passOn();
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
}
#endif

// The depth of field's depth: the pass camera's clip position, divided per pixel.
#ifdef ENTRY_VertexShadowDepth
void main() {
    passOn();
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
    vShadow = gl_Position;
}
#endif

#ifdef ENTRY_VertexSceneClouds
// What the cloud picture lets through, as the cloud shadow pass multiplies it in; the picture is
// stretched far wider than a cell, so its cover is read at the corners.
void main() {
    passOn();
    vec4 at = cloudUV();
    float cover = max(textureLod(vs_t0, at.xy, 0.0).a, textureLod(vs_t0, at.zw, 0.0).a * 0.7);
    vCloudLight = 1.0 - cover * 0.35;
    vShade *= vCloudLight;
    gl_Position = vec4(POSITION, 1.0) * cb2.worldViewProjection;
}
#endif

#ifdef ENTRY_VertexShadow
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
layout(std140) uniform ps_b3 {
    vec4 ambient;
    vec4 halfColour;
    vec4 values;  // 10, screen width, screen height, night
} pcb3;

layout(std140) uniform ps_b5 {
    FRAME_VALUES
} pcb5;

in vec2 vLayerUV;
in vec2 vBlendUV;
in vec2 vDetailUV;
in vec3 vNormal;
in vec3 vTangent;
in vec3 vBinormal;
in vec4 vShadow;
in vec3 vLight;
in float vDepth;
in vec3 vColour;
in vec3 vShade;
in float vFog;
#ifdef CLOUDS
in float vCloudLight;
#endif
uniform sampler2D t0;
uniform sampler2D t1;
uniform sampler2D t2;
uniform sampler2D t3;
uniform sampler2D t4;
uniform sampler2D t6;
uniform sampler2DShadow t8;
uniform sampler2DShadow t9;
uniform sampler2DShadow t10;
uniform sampler2DShadow t11;
out vec4 fragColour;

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

// The share of the light the cascade maps let through: 1 where it reaches the ground, down to 1 -
// strength / 2 under a caster, as the scene's meshes are shadowed. The comparison samplers
// filter four texels of the map into a soft edge. Without shadows the tiles take the entries
// compiled without the sampling (CASCADES_OFF), with two cascades drawn those reading only their
// maps (TWO_CASCADES): a software rasteriser runs every read of the choice all the same.
#ifdef CASCADES_OFF
float cascadeShadow() { return 1.0; }
#else
float cascadeShadow() {
    int levels = int(pcb5.cascadeParams.w);
    if (pcb5.values[3].w < 0.5 || levels <= 0 || vDepth > pcb5.cascadeEnds[levels - 1]) return 1.0;
    int cascade = 0;
    while (cascade < levels - 1 && vDepth > pcb5.cascadeEnds[cascade]) ++cascade;
    vec3 map = vLight * pcb5.cascadeScale[cascade].xyz + pcb5.cascadeOffset[cascade].xyz;
    if (map.x <= 0.0 || map.x >= 1.0 || map.y <= 0.0 || map.y >= 1.0) return 1.0;
    vec3 at = vec3(map.xy, map.z - 0.002);
#ifdef TWO_CASCADES
    float lit = cascade == 0 ? texture(t8, at) : texture(t9, at);
#else
    float lit = cascade == 0 ? texture(t8, at) : cascade == 1 ? texture(t9, at) : cascade == 2 ? texture(t10, at) : texture(t11, at);
#endif
    return 1.0 - 0.5 * pcb5.cascadeParams.x * (1.0 - lit);
}
#endif

vec4 ground() {
#ifdef BLENDED
    // Where the layer's weight is 0 the blend keeps what is there: nothing to light or fog.
    float weight = texture(t1, vBlendUV).a;
    if (weight <= 0.0) discard;
#endif
    vec3 base = texture(t0, vLayerUV).rgb;
    vec3 detail = texture(t2, vDetailUV).rgb;
    if (dot(detail, detail) > 0.0) base *= detail * 2.0;
#if defined(PLAIN) || defined(NORMAL_MAPPED)
    // Without the renderer's light colour: the day's sun, or the dimmer, bluer night.
    vec3 fallback = pcb3.values.w > 0.5 ? vec3(0.35, 0.35, 0.45) : vec3(0.6);
    vec3 sun = dot(pcb5.values[1].rgb, pcb5.values[1].rgb) > 0.0 ? pcb5.values[1].rgb : fallback;
#endif
#if defined(PLAIN)
    vec4 shade = vec4(base * (pcb3.ambient.rgb + sun) * vColour, 1.0);
#elif defined(NORMAL_MAPPED)
    vec3 toSun = -pcb5.values[0].xyz;
    float lit = dot(toSun, toSun) > 0.0 ? max(dot(groundNormal(), normalize(toSun)), 0.0) : 1.0;
    vec4 shade = vec4(base * (pcb3.ambient.rgb + lit * sun) * vColour * cascadeShadow(), 1.0);
#else
    // The corners' light, colour and cloud cover.
    vec4 shade = vec4(base * vShade * cascadeShadow(), 1.0);
#endif
#if defined(CLOUDS) && (defined(PLAIN) || defined(NORMAL_MAPPED))
    shade.rgb *= vCloudLight;
#endif
#ifndef PLAIN
    shade.rgb = mix(shade.rgb, pcb5.values[2].rgb, vFog);
#endif
#ifdef BLENDED
    shade.a = weight;
#endif
    return shade;
}

#if defined(ENTRY_PixelSceneBase) || defined(ENTRY_PixelSceneAll) || defined(ENTRY_PixelSceneBaseNormalMap) || defined(ENTRY_PixelSceneAllNormalMap) || defined(ENTRY_PixelSceneBaseNightNormalMap) || defined(ENTRY_PixelSceneAllNightNormalMap) || defined(ENTRY_PS1) || defined(CLOUDS) || defined(PLAIN)
void main() { fragColour = ground(); }
#endif

// The depth of field's depth (z / w of the pass's camera), as the scene's meshes write it.
#ifdef ENTRY_PixelShadowDepth
void main() {
    float d = vShadow.z / max(vShadow.w, 0.0001);
    fragColour = vec4(d, d * d, 0.0, 1.0);
}
#endif

#ifdef ENTRY_PixelShadow
void main() {
    vec3 at = vShadow.xyz / max(vShadow.w, 0.0001);
    vec2 uv = at.xy * vec2(0.5, -0.5) + 0.5;
    float s = 1.0;
    if (uv.x > 0.0 && uv.y > 0.0 && uv.x < 1.0 && uv.y < 1.0) s = texture(t8, vec3(uv, at.z - 0.002)) > 0.5 ? 1.0 : 0.6;
    fragColour = vec4(s, s, s, 1.0);
}
#endif

#ifdef ENTRY_PS_CloudShadow
void main() { fragColour = vec4(vec3(cloudLight(vLayerUV, vBlendUV)), 1.0); }
#endif
#endif
