// The ground tiles: a layer's texture (tiled by fScale and turned by fAngle over the detail
// coordinates), modulated by the shared detail texture and lit by the sun; layers after the base
// are blended in through their blend map's alpha. Night variants take the Ambient colour; normal
// map variants bend the normal with the layer's normal texture. The cloud techniques darken the
// ground under the moving cloud layers, the ...Clouds scene techniques under the basic cloud
// picture in the layer's own draw; the depth technique writes the depth of field's depth. The
// scene techniques take the frame renderer's cascaded shadow maps (DepthMapTX1..4, with the light
// view m_mShadow and each cascade's map scale and offset); Direct3D 9 draws the first cascade
// only, so that one alone is read, and the ground past its end is lit.
// Vertices: position, normal, colour, TEXCOORD0 detail, TEXCOORD1 layer and blend map,
// TEXCOORD2 tangent, TEXCOORD3 binormal.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 View
parameter float4 LightPosition = 0 1500 0 0
parameter float4 Ambient = 0.15 0.15 0.2 1
parameter float fScale = 1
parameter float fAngle = 0
parameter float FarDepth = 400
parameter float4 lightDir = 0 -0.75 1 0
parameter float4 lightColour = 1 1 1 1
parameter float4 ambientColour = 0.4 0.4 0.4 1
parameter float4 cloudScales = 0.0005 0.0005 0 0
parameter float4 cloudOffset = 0 0 0 0
parameter float cloudInterp = 0
parameter float4 eyePosition = 0 0 0 1
parameter texture LayerTX
parameter texture BlendTX
parameter texture DetailTX
parameter texture LayerNormalTX
parameter texture TileNormalTX
parameter texture cloudTexture1
parameter texture cloudTexture2
parameter texture cloudTexture3
parameter float4x4 m_mShadow
parameter float4 m_vCascadeScale[8]
parameter float4 m_vCascadeOffset[8]
parameter float m_fCascadeFrustumsEyeSpaceDepths[4]
parameter float m_nCascadeLevels = 0
parameter int m_iPCFBlurForLoopStart = -1
parameter int m_iPCFBlurForLoopEnd = 2
parameter float m_fTexelSize = 0.0009765625
parameter float m_fShadowBiasFromGUI = 0.002
parameter float m_fCascadeBlendArea = 0
parameter float m_fMaxBorderPadding = 1
parameter float m_fMinBorderPadding = 0
parameter float ShadowStrength = 0
parameter texture DepthMapTX1
parameter texture DepthMapTX2
parameter texture DepthMapTX3
parameter texture DepthMapTX4
technique RenderSceneBase
  pass P0 vertex=VS_Scene pixel=PS_Base
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNight
  pass P0 vertex=VS_Scene pixel=PS_BaseNight
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNormalMap
  pass P0 vertex=VS_Scene pixel=PS_BaseNormalMap
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNightNormalMap
  pass P0 vertex=VS_Scene pixel=PS_BaseNightNormalMap
    state AlphaBlendEnable FALSE
technique RenderSceneAll
  pass P0 vertex=VS_Scene pixel=PS_All
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNight
  pass P0 vertex=VS_Scene pixel=PS_AllNight
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNormalMap
  pass P0 vertex=VS_Scene pixel=PS_AllNormalMap
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNightNormalMap
  pass P0 vertex=VS_Scene pixel=PS_AllNightNormalMap
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneBaseClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_BaseClouds
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNightClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_BaseNightClouds
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNormalMapClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_BaseNormalMapClouds
    state AlphaBlendEnable FALSE
technique RenderSceneBaseNightNormalMapClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_BaseNightNormalMapClouds
    state AlphaBlendEnable FALSE
technique RenderSceneAllClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_AllClouds
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNightClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_AllNightClouds
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNormalMapClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_AllNormalMapClouds
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneAllNightNormalMapClouds
  pass P0 vertex=VS_SceneClouds pixel=PS_AllNightNormalMapClouds
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderSceneDepth
  pass P0 vertex=VS_Scene pixel=PS_Depth
    state AlphaBlendEnable FALSE
technique RenderClouds
  pass P0 vertex=VS_Scene pixel=PS_Clouds
    state AlphaBlendEnable TRUE
    state SrcBlend ZERO
    state DestBlend SRCCOLOR
    state ZWriteEnable FALSE
technique RenderCloudsBasic
  pass P0 vertex=VS_Scene pixel=PS_CloudsBasic
    state AlphaBlendEnable TRUE
    state SrcBlend ZERO
    state DestBlend SRCCOLOR
    state ZWriteEnable FALSE
glsl
#ifdef PIXEL_SHADER
#extension GL_ARB_texture_gather : require
#endif
uniform mat4 WorldViewProj;
uniform mat4 View;
uniform vec4 LightPosition;
uniform vec4 Ambient;
uniform float fScale;
uniform float fAngle;
uniform float FarDepth;
uniform vec4 lightDir;
uniform vec4 lightColour;
uniform vec4 ambientColour;
uniform vec4 cloudScales;
uniform vec4 cloudOffset;
uniform float cloudInterp;
uniform vec4 eyePosition;
uniform sampler2D LayerTX;
uniform sampler2D BlendTX;
uniform sampler2D DetailTX;
uniform sampler2D LayerNormalTX;
uniform sampler2D TileNormalTX;
uniform sampler2D cloudTexture1;
uniform sampler2D cloudTexture2;
uniform sampler2D cloudTexture3;
uniform mat4 m_mShadow;
uniform vec4 m_vCascadeScale[8];
uniform vec4 m_vCascadeOffset[8];
uniform float m_fCascadeFrustumsEyeSpaceDepths[4];
uniform float m_nCascadeLevels;
uniform float m_fTexelSize;
uniform float m_fShadowBiasFromGUI;
uniform float ShadowStrength;
uniform sampler2D DepthMapTX1;

#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec3 NORMAL;
in vec4 COLOR0;
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
in vec3 TEXCOORD2;
in vec3 TEXCOORD3;
out vec2 layerUV;
out vec2 blendUV;
out vec2 detailUV;
out vec3 world;
out vec3 normal;
out vec3 tangent;
out vec3 binormal;
out vec4 colour;
out float depth;
out float sunLit;
out float cloudLight;
out vec3 shadowAt;
void main() {
    // The layer tiles over the detail coordinates, which run on across tiles without a seam.
    float c = cos(fAngle), s = sin(fAngle);
    layerUV = vec2(TEXCOORD0.x * c - TEXCOORD0.y * s, TEXCOORD0.x * s + TEXCOORD0.y * c) * fScale;
    // The detail texture: eight times as fine, turned by 60 degrees.
    detailUV = vec2(TEXCOORD0.x * 4.0 - TEXCOORD0.y * 6.9282, TEXCOORD0.x * 6.9282 + TEXCOORD0.y * 4.0);
    blendUV = TEXCOORD1;
    world = POSITION;
    normal = NORMAL;
    tangent = TEXCOORD2;
    binormal = TEXCOORD3;
    colour = COLOR0;
    depth = (vec4(POSITION, 1.0) * View).z;
    // The first cascade's map position; the light's projection is orthographic, so it is linear in
    // the position and worked out at the corners.
    shadowAt = (vec4(POSITION, 1.0) * m_mShadow).xyz * m_vCascadeScale[0].xyz + m_vCascadeOffset[0].xyz;
    // Without a normal texture the light changes little over a cell: it is worked out at the
    // corners.
    vec3 toLight = LightPosition.xyz - POSITION;
    sunLit = dot(toLight, toLight) > 0.0 ? max(dot(normalize(NORMAL), normalize(toLight)), 0.0) : 1.0;
#ifdef ENTRY_VS_SceneClouds
    // The basic cloud shadow in the layer's own draw; the picture is stretched far wider than a
    // cell, so its cover is read at the corners.
    cloudLight = 1.0 - textureLod(cloudTexture3, POSITION.xz * cloudScales.xy + cloudOffset.xy, 0.0).a * 0.35;
#else
    cloudLight = 1.0;
#endif
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif

#ifdef PIXEL_SHADER
in vec2 layerUV;
in vec2 blendUV;
in vec2 detailUV;
in vec3 world;
in vec3 normal;
in vec3 tangent;
in vec3 binormal;
in vec4 colour;
in float depth;
in float sunLit;
in float cloudLight;
in vec3 shadowAt;
out vec4 result;

#if defined(ENTRY_PS_BaseClouds) || defined(ENTRY_PS_BaseNightClouds) || defined(ENTRY_PS_BaseNormalMapClouds) || defined(ENTRY_PS_BaseNightNormalMapClouds) || defined(ENTRY_PS_AllClouds) || defined(ENTRY_PS_AllNightClouds) || defined(ENTRY_PS_AllNormalMapClouds) || defined(ENTRY_PS_AllNightNormalMapClouds)
#define CLOUDS 1
#endif
#if defined(ENTRY_PS_BaseNight) || defined(ENTRY_PS_AllNight) || defined(ENTRY_PS_BaseNightNormalMap) || defined(ENTRY_PS_AllNightNormalMap) || defined(ENTRY_PS_BaseNightClouds) || defined(ENTRY_PS_AllNightClouds) || defined(ENTRY_PS_BaseNightNormalMapClouds) || defined(ENTRY_PS_AllNightNormalMapClouds)
#define NIGHT 1
#endif
#if defined(ENTRY_PS_BaseNormalMap) || defined(ENTRY_PS_AllNormalMap) || defined(ENTRY_PS_BaseNightNormalMap) || defined(ENTRY_PS_AllNightNormalMap) || defined(ENTRY_PS_BaseNormalMapClouds) || defined(ENTRY_PS_AllNormalMapClouds) || defined(ENTRY_PS_BaseNightNormalMapClouds) || defined(ENTRY_PS_AllNightNormalMapClouds)
#define NORMAL_MAPPED 1
#endif
#if defined(ENTRY_PS_All) || defined(ENTRY_PS_AllNight) || defined(ENTRY_PS_AllNormalMap) || defined(ENTRY_PS_AllNightNormalMap) || defined(ENTRY_PS_AllClouds) || defined(ENTRY_PS_AllNightClouds) || defined(ENTRY_PS_AllNormalMapClouds) || defined(ENTRY_PS_AllNightNormalMapClouds)
#define BLENDED 1
#endif

vec3 groundNormal() {
    vec3 n = normalize(normal);
#ifdef NORMAL_MAPPED
    vec3 bent = texture(LayerNormalTX, layerUV).xyz * 2.0 - 1.0;
    if (dot(tangent, tangent) > 0.0 && dot(binormal, binormal) > 0.0)
        n = normalize(normalize(tangent) * bent.x + normalize(binormal) * bent.y + n * bent.z);
#ifdef NIGHT
    vec3 tile = texture(TileNormalTX, blendUV).xyz * 2.0 - 1.0;
    if (dot(tile, tile) > 0.01) n = normalize(n + tile.xzy);
#endif
#endif
    return n;
}

// The share of the light the first cascade lets through, 1 - 0.5 * strength where a caster
// covers the ground: its four nearest depths (one gather) compared with the ground's and weighted
// bilinearly, for a soft edge. Outside the map, past the cascade's end or with no cascade: lit.
// The gather comes before the checks: the software renderer makes a branch's reads anyway.
float cascadeShadow() {
    vec2 texel = shadowAt.xy / m_fTexelSize - 0.5;
    vec4 depths = textureGather(DepthMapTX1, (floor(texel) + 1.0) * m_fTexelSize);
    vec4 lit = step(vec4(shadowAt.z - m_fShadowBiasFromGUI), depths);
    vec2 f = fract(texel);
    // The gather's order: left and right of the next row up, then right and left of this row.
    float share = mix(mix(lit.w, lit.z, f.x), mix(lit.x, lit.y, f.x), f.y);
    bool inMap = all(greaterThan(shadowAt.xy, vec2(0.0))) && all(lessThan(shadowAt.xy, vec2(1.0)));
    if (!inMap || m_nCascadeLevels < 0.5 || depth > m_fCascadeFrustumsEyeSpaceDepths[0]) return 1.0;
    return 1.0 - 0.5 * ShadowStrength * (1.0 - share);
}

vec4 ground() {
#ifdef BLENDED
    // Where the layer's weight is 0 the blend keeps what is there: nothing to light or fog.
    float weight = texture(BlendTX, blendUV).a;
    if (weight <= 0.0) discard;
#endif
    vec3 base = texture(LayerTX, layerUV).rgb;
    vec3 detail = texture(DetailTX, detailUV).rgb;
    // A missing detail texture samples black: the ground then keeps its own colour.
    if (dot(detail, detail) > 0.0) base *= detail * 2.0;
#ifdef NORMAL_MAPPED
    vec3 toLight = LightPosition.xyz - world;
    float lit = dot(toLight, toLight) > 0.0 ? max(dot(groundNormal(), normalize(toLight)), 0.0) : 1.0;
#else
    float lit = sunLit;
#endif
#ifdef NIGHT
    vec3 light = Ambient.rgb + lit * vec3(0.35, 0.35, 0.45);
#else
    vec3 light = vec3(0.4) + lit * vec3(0.6);
#endif
    vec4 shade = vec4(base * light * colour.rgb * cascadeShadow(), 1.0);
#ifdef CLOUDS
    shade.rgb *= cloudLight;
#endif
#ifdef BLENDED
    shade.a = weight;
#endif
    return shade;
}

#if defined(ENTRY_PS_Base) || defined(ENTRY_PS_BaseNight) || defined(ENTRY_PS_BaseNormalMap) || defined(ENTRY_PS_BaseNightNormalMap) || defined(BLENDED) || defined(CLOUDS)
void main() { result = ground(); }
#endif

#ifdef ENTRY_PS_Depth
void main() {
    float d = clamp(depth / FarDepth, 0.0, 1.0);
    result = vec4(d, d, d, 1.0);
}
#endif

#ifdef ENTRY_PS_Clouds
void main() {
    vec2 at = world.xz * cloudScales.xy + cloudOffset.xy;
    float cover = mix(texture(cloudTexture1, at).a, texture(cloudTexture2, at * 1.7).a, cloudInterp);
    vec3 shadow = mix(vec3(1.0), ambientColour.rgb / max(lightColour.rgb, vec3(0.01)), cover * 0.5);
    result = vec4(clamp(shadow, 0.0, 1.0), 1.0);
}
#endif

#ifdef ENTRY_PS_CloudsBasic
void main() {
    vec2 at = world.xz * cloudScales.xy + cloudOffset.xy;
    float cover = texture(cloudTexture3, at).a;
    result = vec4(vec3(1.0 - cover * 0.35), 1.0);
}
#endif
#endif
