// The final full-screen quad (vertex kind 0): the scene (t0) mixed with a blurred copy of itself
// by the depth the depth-of-field pass wrote (t1, red; 0 where nothing was drawn). What lies far
// off blurs; near objects stay sharp. The plane covers the screen whatever the camera.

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
uniform sampler2D t1;
out vec4 fragColour;

// Depth (z / w) from which the blur starts and where it is complete.
const float kFocusEnd = 0.9995;
const float kBlurFull = 0.99995;

vec3 blurred() {
    vec2 step = 1.5 / vec2(textureSize(t0, 0));
    vec3 sum = vec3(0.0);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) sum += texture(t0, vUV + vec2(float(x), float(y)) * step).rgb;
    return sum / 25.0;
}

#ifdef ENTRY_PS1234
void main() {
    vec3 sharp = texture(t0, vUV).rgb;
    float depth = texture(t1, vUV).r;
    float amount = depth > 0.0 ? clamp((depth - kFocusEnd) / (kBlurFull - kFocusEnd), 0.0, 1.0) : 0.0;
    // A sharp pixel is the scene as it is: the blur's 25 reads would be weighed by nothing.
    if (amount <= 0.0) {
        fragColour = vec4(sharp, 1.0);
        return;
    }
    fragColour = vec4(mix(sharp, blurred(), amount), 1.0);
}
#endif
#endif
