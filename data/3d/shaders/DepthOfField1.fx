// Depth of field over the combine quad: stage 0 is the scene, stage 1 the depth target. Two passes
// blur the scene into render targets (the "RenderColorTarget" of a pass names its target), the
// last mixes sharp and blurred by the distance from the focus.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float2 ViewSize : ViewSize = 1280 720
parameter float FocusDepth = 0.05
parameter float FocusRange = 0.25
parameter texture SceneTX
  annotation string ResourceName "scene.dds"
parameter texture DepthTX
  annotation string ResourceName "depth.dds"
parameter texture BlurH : RENDERCOLORTARGET
  annotation string ResourceName "blur_h"
parameter texture BlurV : RENDERCOLORTARGET
  annotation string ResourceName "blur_v"
technique DepthOfField
  pass BlurAcross vertex=VS pixel=PS_BlurAcross
    state CullMode NONE
    state ZEnable FALSE
    state ZWriteEnable FALSE
    sampler 0 AddressU CLAMP
    sampler 0 AddressV CLAMP
    annotation string RenderColorTarget "BlurH"
  pass BlurDown vertex=VS pixel=PS_BlurDown
    state CullMode NONE
    state ZEnable FALSE
    state ZWriteEnable FALSE
    sampler 2 AddressU CLAMP
    sampler 2 AddressV CLAMP
    annotation string RenderColorTarget "BlurV"
  pass Combine vertex=VS pixel=PS_Combine
    state CullMode NONE
    state ZEnable FALSE
    state ZWriteEnable FALSE
    annotation string RenderColorTarget ""
glsl
uniform mat4 WorldViewProj;
uniform vec2 ViewSize;
uniform float FocusDepth;
uniform float FocusRange;
uniform sampler2D SceneTX;
uniform sampler2D DepthTX;
uniform sampler2D BlurH;
uniform sampler2D BlurV;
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
const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
vec4 blur(sampler2D source, vec2 step) {
    vec4 sum = texture(source, uv) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(source, uv + step * float(i)) * weights[i];
        sum += texture(source, uv - step * float(i)) * weights[i];
    }
    return sum;
}
vec2 texel() { return 1.0 / max(ViewSize, vec2(1.0)); }
#ifdef ENTRY_PS_BlurAcross
void main() { colour = blur(SceneTX, vec2(texel().x * 2.0, 0.0)); }
#endif
#ifdef ENTRY_PS_BlurDown
void main() { colour = blur(BlurH, vec2(0.0, texel().y * 2.0)); }
#endif
#ifdef ENTRY_PS_Combine
void main() {
    float depth = texture(DepthTX, uv).r;
    float amount = clamp(abs(depth - FocusDepth) / max(FocusRange, 0.0001), 0.0, 1.0);
    colour = vec4(mix(texture(SceneTX, uv).rgb, texture(BlurV, uv).rgb, amount), 1.0);
}
#endif
#endif
