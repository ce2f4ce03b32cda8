// Water: the sky (stages 0 and 1) reflected through moving waves (stage 2), mixed by the Fresnel
// term read from stage 3 and laid over what is below with alpha.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 World : World
parameter float4 Eye : CameraPosition
parameter float Time : time
parameter float WaveScale = 0.05
parameter texture SkyTX
  annotation string ResourceName "day_clear2.jpg"
parameter texture Sky2TX
  annotation string ResourceName "day_clear2.jpg"
parameter texture WavesTX
  annotation string ResourceName "Waves.dds"
parameter texture FresnelTX
  annotation string ResourceName "Fresnel.bmp"
technique ReflectRefract
  pass P0 vertex=VS pixel=PS
    state AlphaBlendEnable TRUE
    state SrcBlend SRCALPHA
    state DestBlend INVSRCALPHA
    state ZWriteEnable FALSE
    state CullMode NONE
glsl
uniform mat4 WorldViewProj;
uniform mat4 World;
uniform vec4 Eye;
uniform float Time;
uniform float WaveScale;
uniform sampler2D SkyTX;
uniform sampler2D Sky2TX;
uniform sampler2D WavesTX;
uniform sampler2D FresnelTX;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 uv;
out vec3 toEye;
void main() {
    uv = TEXCOORD0;
    toEye = Eye.xyz - (vec4(POSITION, 1.0) * World).xyz;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
#ifdef PIXEL_SHADER
in vec2 uv;
in vec3 toEye;
out vec4 colour;
void main() {
    vec2 drift = vec2(Time * 0.02, Time * 0.013);
    vec3 wave = texture(WavesTX, uv * 4.0 + drift).xyz * 2.0 - 1.0;
    vec2 bent = uv + wave.xy * WaveScale;
    vec3 sky = mix(texture(SkyTX, bent).rgb, texture(Sky2TX, bent * 0.5).rgb, 0.5);
    vec3 e = normalize(toEye + vec3(0.0, 0.0001, 0.0));
    float facing = clamp(abs(e.y), 0.0, 1.0);
    float fresnel = texture(FresnelTX, vec2(facing, 0.5)).r;
    vec3 deep = vec3(0.05, 0.18, 0.22);
    colour = vec4(mix(deep, sky, fresnel), mix(0.85, 0.55, facing));
}
#endif
