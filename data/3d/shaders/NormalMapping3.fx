// Actors (horses and jockeys) lit by the sun with normal maps; also the shared lighting effect
// of rail pieces and plain objects. Stage 0 of the mesh is BaseTX, stage 1 NormalTX.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 World : World
parameter float4x4 WorldIT : WorldInverseTranspose
parameter float4x4 ViewProj : ViewProjection
parameter float4 Eye : CameraPosition
parameter float AlphaOverride : alphaoverride = 1
parameter float4 LightPosition = 0 1500 0 0
parameter float4 DiffuseLightDirection = 0 -0.25 1 0
parameter float4x4 boneMatrix[60] : BoneMatrixPalette
// 1 while the mesh drawn carries blend weights (TEXCOORD1) and bone numbers (TEXCOORD2) to be
// posed by: a static switch, so that the passes of a mesh that stands as it is skip the skinning.
parameter static float SkinnedMesh = 0
parameter texture BaseTX
  annotation string ResourceName "base.dds"
parameter texture NormalTX
  annotation string ResourceName "normal.dds"
technique NormalMapping
  pass P0 vertex=VS_NormalMap pixel=PS_NormalMap
    state CullMode CCW
technique VertexLighting
  pass P0 vertex=VS_Lit pixel=PS_Lit
    state CullMode CCW
technique VertexLightingTransparency
  pass P0 vertex=VS_Lit pixel=PS_Lit
    state CullMode CCW
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique DiffuseLighting
  pass P0 vertex=VS_Lit pixel=PS_Diffuse
    state CullMode CCW
technique DiffuseLighting1
  pass P0 vertex=VS_Lit pixel=PS_Diffuse
    state CullMode NONE
technique DepthMap
  pass P0 vertex=VS_Depth pixel=PS_Depth
technique RenderShadow
  pass P0 vertex=VS_Depth pixel=PS_Shadow
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
technique RenderDepth
  pass P0 vertex=VS_Depth pixel=PS_Depth
    state ColorWriteEnable 0
glsl
uniform mat4 WorldViewProj;
uniform mat4 World;
uniform mat4 WorldIT;
uniform vec4 Eye;
uniform float AlphaOverride;
uniform mat4 boneMatrix[60];
uniform vec4 LightPosition;
uniform vec4 DiffuseLightDirection;
uniform sampler2D BaseTX;
uniform sampler2D NormalTX;

#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
// The vertex posed by its four weighted bones (row vectors, as the other matrices); a mesh
// without blend data, or a vertex without weights, stands as it is.
vec4 skinned(vec4 p) {
    float total = dot(TEXCOORD1, vec4(1.0));
    if (SkinnedMesh < 0.5 || total <= 0.0) return p;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 4; ++i) sum += (p * boneMatrix[clamp(int(TEXCOORD2[i]), 0, 59)]) * TEXCOORD1[i];
    return vec4(sum.xyz, 1.0);
}
vec3 skinnedDirection(vec3 d) {
    float total = dot(TEXCOORD1, vec4(1.0));
    if (SkinnedMesh < 0.5 || total <= 0.0) return d;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) sum += (vec4(d, 0.0) * boneMatrix[clamp(int(TEXCOORD2[i]), 0, 59)]).xyz * TEXCOORD1[i];
    return sum;
}
#if defined(ENTRY_VS_NormalMap) || defined(ENTRY_VS_Lit)
in vec3 NORMAL;
in vec2 TEXCOORD0;
out vec2 uv;
out vec3 normal;
out vec3 toEye;
#endif
#ifdef ENTRY_VS_NormalMap
in vec3 TANGENT;
in vec3 BINORMAL;
out vec3 tangent;
out vec3 binormal;
#endif
#ifdef ENTRY_VS_Depth
out float depth;
#endif
void main() {
    vec4 position = skinned(vec4(POSITION, 1.0));
    vec4 clip = position * WorldViewProj;
#if defined(ENTRY_VS_NormalMap) || defined(ENTRY_VS_Lit)
    uv = TEXCOORD0;
    normal = normalize((vec4(skinnedDirection(NORMAL), 0.0) * WorldIT).xyz);
    toEye = Eye.xyz - (position * World).xyz;
#endif
#ifdef ENTRY_VS_NormalMap
    tangent = normalize((vec4(skinnedDirection(TANGENT), 0.0) * World).xyz);
    binormal = normalize((vec4(skinnedDirection(BINORMAL), 0.0) * World).xyz);
#endif
#ifdef ENTRY_VS_Depth
    depth = clip.z / max(clip.w, 0.0001);
#endif
    gl_Position = d3dPosition(clip);
}
#endif

#ifdef PIXEL_SHADER
out vec4 colour;
vec3 sunDirection() {
    vec3 d = -DiffuseLightDirection.xyz;
    return dot(d, d) > 0.0 ? normalize(d) : vec3(0.0, 1.0, 0.0);
}
vec4 shade(vec3 n, vec2 uv, float specular, vec3 toEye) {
    vec4 base = texture(BaseTX, uv);
    vec3 l = sunDirection();
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + normalize(toEye + vec3(0.0, 0.0001, 0.0)));
    float shine = specular * pow(max(dot(n, h), 0.0), 24.0);
    return vec4(base.rgb * (0.45 + 0.6 * diffuse) + vec3(shine), base.a * AlphaOverride);
}
#ifdef ENTRY_PS_NormalMap
in vec2 uv;
in vec3 normal;
in vec3 toEye;
in vec3 tangent;
in vec3 binormal;
void main() {
    vec3 bump = texture(NormalTX, uv).xyz * 2.0 - 1.0;
    vec3 n = normalize(bump.x * tangent + bump.y * binormal + bump.z * normal);
    colour = shade(n, uv, 0.25, toEye);
}
#endif
#ifdef ENTRY_PS_Lit
in vec2 uv;
in vec3 normal;
in vec3 toEye;
void main() { colour = shade(normalize(normal), uv, 0.15, toEye); }
#endif
#ifdef ENTRY_PS_Diffuse
in vec2 uv;
in vec3 normal;
in vec3 toEye;
void main() { colour = shade(normalize(normal), uv, 0.0, toEye); }
#endif
#ifdef ENTRY_PS_Depth
in float depth;
void main() { colour = vec4(depth, depth, depth, 1.0); }
#endif
#ifdef ENTRY_PS_Shadow
in float depth;
void main() { colour = vec4(0.0, 0.0, 0.0, 0.5); }
#endif
#endif
