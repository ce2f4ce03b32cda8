// The scene target on the full-screen quad (vertex kind 0): the 100 x 100 plane covers the screen
// whatever the camera, and its texture t0 is shown as it is.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

in vec3 POSITION;
in vec3 NORMAL;
in vec2 TEXCOORD0;
out vec2 vUV;

#ifdef ENTRY_VS1234
void main() {
    vUV = TEXCOORD0;
    gl_Position = vec4(POSITION.x / 50.0, POSITION.y / 50.0, 0.5, 1.0);
}
#endif
#endif

#ifdef PIXEL_SHADER
in vec2 vUV;
uniform sampler2D t0;
out vec4 fragColour;

#ifdef ENTRY_PS1234
void main() {
    fragColour = vec4(texture(t0, vUV).rgb, 1.0);
}
#endif
#endif
