// The depth pass of scenery and screens: the distance from the camera, over the far range of the
// depth of field, goes to the red channel of the depth target; alpha-tested texels are dropped.
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 WorldView : WorldView
parameter float FarDepth = 400
parameter texture BaseTX
  annotation string ResourceName "base.dds"
technique WriteDepth
  pass P0 vertex=VS pixel=PS
    state AlphaBlendEnable FALSE
glsl
uniform mat4 WorldViewProj;
uniform mat4 WorldView;
uniform float FarDepth;
uniform sampler2D BaseTX;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 uv;
out float depth;
void main() {
    uv = TEXCOORD0;
    depth = (vec4(POSITION, 1.0) * WorldView).z;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
#ifdef PIXEL_SHADER
in vec2 uv;
in float depth;
out vec4 colour;
void main() {
    if (texture(BaseTX, uv).a < 0.5) discard;
    float d = clamp(depth / FarDepth, 0.0, 1.0);
    colour = vec4(d, d, d, 1.0);
}
#endif
