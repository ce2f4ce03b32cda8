// The particles (vertex kind 4): camera-facing quads of the particle image on t0 times the
// vertex colour, as the Direct3D 9 stages modulate them. Matrices are row-vector (v * M); b0 is
// the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vUV;

#ifdef ENTRY_VS
void main() {
    vColour = COLOR.bgra;   // the vertex holds ARGB
    vUV = TEXCOORD;
    gl_Position = vec4(POSITION, 1.0) * cb1.world * cb1.view * cb0.projection;
}
#endif
#endif

#ifdef PIXEL_SHADER
in vec4 vColour;
in vec2 vUV;
out vec4 fragColour;
uniform sampler2D t0;

#ifdef ENTRY_PS
void main() {
    fragColour = texture(t0, vUV) * vColour;
}
#endif
#endif
