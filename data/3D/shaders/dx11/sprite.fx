// The sprite shaders of the 2D pictures: one textured or coloured quad or line per draw.
// VS carries a vertex through the blit transform, the world matrix and the projection; PS gives
// the texel of t0 times the vertex colour, PS1 the vertex colour alone. Matrices are row-vector
// (v * M).

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 world;
    mat4 blit;
    vec4 shade;   // kept for the layout; the sprites draw unshaded
} cb1;

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTexCoord;

#ifdef ENTRY_VS
void main() {
    gl_Position = vec4(POSITION, 1.0) * cb1.blit * cb1.world * cb0.projection;
    vColour = COLOR;
    vTexCoord = TEXCOORD;
}
#endif
#endif

#ifdef PIXEL_SHADER
in vec4 vColour;
in vec2 vTexCoord;
out vec4 fragColour;
uniform sampler2D t0;

#ifdef ENTRY_PS
void main() {
    fragColour = texture(t0, vTexCoord) * vColour;
}
#endif

#ifdef ENTRY_PS1
void main() {
    fragColour = vColour;
}
#endif
#endif
