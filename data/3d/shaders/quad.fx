// The full-screen quad showing the scene target (sceneImage): stage 0 of the plane, as it is.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter texture SceneTX
  annotation string ResourceName "scene.dds"
technique Quad
  pass P0 vertex=VS pixel=PS
    state CullMode NONE
    state ZEnable FALSE
    state ZWriteEnable FALSE
    state AlphaBlendEnable FALSE
    sampler 0 MinFilter LINEAR
    sampler 0 MagFilter LINEAR
    sampler 0 AddressU CLAMP
    sampler 0 AddressV CLAMP
glsl
uniform mat4 WorldViewProj;
uniform sampler2D SceneTX;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 uv;
void main() {
    uv = TEXCOORD0;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
#ifdef PIXEL_SHADER
in vec2 uv;
out vec4 colour;
void main() { colour = vec4(texture(SceneTX, uv).rgb, 1.0); }
#endif
