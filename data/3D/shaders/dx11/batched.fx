// The batched text shader: quads of a vertex batch, each vertex through world, view and
// projection (row-vector order, v * M), coloured by its R8G8B8A8 colour times the texel of t0.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 world;
    mat4 view;
} cb1;

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTexCoord;

#ifdef ENTRY_VS1234
void main() {
    gl_Position = vec4(POSITION, 1.0) * cb1.world * cb1.view * cb0.projection;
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

#ifdef ENTRY_PS1234
void main() {
    fragColour = texture(t0, vTexCoord) * vColour;
}
#endif
#endif
