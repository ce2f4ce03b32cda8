// The ground of the renderer tests, in place of the terrain's effect: its texture (stage 0)
// darkened where the first cascade's depth map holds a caster between the ground and the light,
// and its distance in the depth-of-field pass.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 World : World
parameter float4x4 WorldView : WorldView
parameter float FarDepth = 400
parameter float4x4 m_mShadow
parameter float4 m_vCascadeScale[8]
parameter float4 m_vCascadeOffset[8]
parameter float m_fShadowBiasFromGUI = 0.002
parameter float ShadowStrength = 1
parameter int m_iPCFBlurForLoopStart = 0
parameter int m_iPCFBlurForLoopEnd = 0
parameter float m_fCascadeBlendArea = 0
parameter float m_fTexelSize = 0
parameter float m_fCascadeFrustumsEyeSpaceDepths[4]
parameter float m_fMaxBorderPadding = 0
parameter float m_fMinBorderPadding = 0
parameter float m_nCascadeLevels = 0
parameter float4 LightPosition = 0 1500 0 0
parameter float4x4 g_mProj
parameter texture BaseTX
  annotation string ResourceName "base.dds"
parameter texture DepthMapTX1
parameter texture DepthMapTX2
parameter texture DepthMapTX3
parameter texture DepthMapTX4
technique RenderScene
  pass P0 vertex=VS pixel=PS
    state CullMode NONE
technique RenderShadow
  pass P0 vertex=VS pixel=PS
    state CullMode NONE
technique RenderShadowDepth
  pass P0 vertex=VS pixel=PS_Depth
    state CullMode NONE
glsl
uniform mat4 WorldViewProj;
uniform mat4 World;
uniform mat4 WorldView;
uniform float FarDepth;
uniform mat4 m_mShadow;
uniform vec4 m_vCascadeScale[8];
uniform vec4 m_vCascadeOffset[8];
uniform float m_fShadowBiasFromGUI;
uniform float ShadowStrength;
uniform sampler2D BaseTX;
uniform sampler2D DepthMapTX1;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 uv;
out vec3 world;
out float depth;
void main() {
    depth = (vec4(POSITION, 1.0) * WorldView).z;
    uv = TEXCOORD0;
    world = (vec4(POSITION, 1.0) * World).xyz;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
#ifdef PIXEL_SHADER
in vec2 uv;
in vec3 world;
in float depth;
out vec4 colour;
#ifdef ENTRY_PS
void main() {
    vec3 light = (vec4(world, 1.0) * m_mShadow).xyz;
    vec3 map = light * m_vCascadeScale[0].xyz + m_vCascadeOffset[0].xyz;
    float shade = 1.0;
    if (map.x > 0.0 && map.x < 1.0 && map.y > 0.0 && map.y < 1.0 &&
        map.z - m_fShadowBiasFromGUI > texture(DepthMapTX1, map.xy).r)
        shade = 1.0 - 0.5 * ShadowStrength;
    colour = vec4(texture(BaseTX, uv).rgb * shade, 1.0);
}
#endif
#ifdef ENTRY_PS_Depth
// The depth-of-field pass: the distance over the far range, as the scenery's depth effect writes it.
void main() {
    float d = clamp(depth / FarDepth, 0.0, 1.0);
    colour = vec4(d, d, d, 1.0);
}
#endif
#endif
