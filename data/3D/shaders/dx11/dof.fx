// The depth-of-field target on the full-screen quad (vertex kind 0): its texture t0 blurred by a
// small cross-shaped kernel, the plane covering the screen whatever the camera.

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
    vec2 step = 1.0 / vec2(textureSize(t0, 0));
    vec3 sum = texture(t0, vUV).rgb * 0.4;
    for (int i = 1; i <= 3; ++i) {
        float w = 0.1 / float(i);
        sum += texture(t0, vUV + vec2(step.x * float(i), 0.0)).rgb * w;
        sum += texture(t0, vUV - vec2(step.x * float(i), 0.0)).rgb * w;
        sum += texture(t0, vUV + vec2(0.0, step.y * float(i))).rgb * w;
        sum += texture(t0, vUV - vec2(0.0, step.y * float(i))).rgb * w;
    }
    fragColour = vec4(sum / (0.4 + 0.4 * (1.0 + 0.5 + 1.0 / 3.0)), 1.0);
}
#endif
#endif
