// The depth pass of billboard groups. Instancing: the group's quads with their per-instance
// position (TEXCOORD1.xyz) and size (TEXCOORD1.w) turned to face the camera; WriteDepth: single
// billboards already placed by the world transform.
parameter float4x4 World : World
parameter float4x4 View : View
parameter float4x4 ViewProj : ViewProjection
parameter float4x4 WorldViewProj : WorldViewProjection
parameter float4x4 WorldView : WorldView
parameter float FarDepth = 400
parameter texture BaseTX
  annotation string ResourceName "billboard.dds"
technique Instancing
  pass P0 vertex=VS_Instancing pixel=PS
    state CullMode NONE
technique WriteDepth
  pass P0 vertex=VS_Single pixel=PS
    state CullMode NONE
glsl
uniform mat4 World;
uniform mat4 View;
uniform mat4 ViewProj;
uniform mat4 WorldViewProj;
uniform mat4 WorldView;
uniform float FarDepth;
uniform sampler2D BaseTX;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 uv;
out float depth;
#ifdef ENTRY_VS_Instancing
in vec4 TEXCOORD1;
void main() {
    // The quad's corner spans the camera's right and up axes (columns of the view's rotation).
    vec3 right = vec3(View[0][0], View[0][1], View[0][2]);
    vec3 up = vec3(View[1][0], View[1][1], View[1][2]);
    float size = TEXCOORD1.w > 0.0 ? TEXCOORD1.w : 1.0;
    vec3 corner = (vec4(TEXCOORD1.xyz, 1.0) * World).xyz + (POSITION.x * right + POSITION.y * up) * size;
    uv = TEXCOORD0;
    depth = (vec4(corner, 1.0) * View).z;
    gl_Position = d3dPosition(vec4(corner, 1.0) * ViewProj);
}
#else
void main() {
    uv = TEXCOORD0;
    depth = (vec4(POSITION, 1.0) * WorldView).z;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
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
