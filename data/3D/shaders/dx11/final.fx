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

// The 5 x 5 box of reads 1.5 texels apart, as 3 x 3 filtered reads: each outer pair of a row is
// one read between them, which the linear filter blends, weighted by the two it stands for.
vec3 blurred() {
    vec2 step = 2.25 / vec2(textureSize(t0, 0));
    const float weight[3] = float[3](0.4, 0.2, 0.4);
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            sum += weight[x] * weight[y] * texture(t0, vUV + vec2(float(x - 1), float(y - 1)) * step).rgb;
    return sum;
}

#ifdef ENTRY_PS1234
void main() {
    vec3 sharp = texture(t0, vUV).rgb;
    float depth = texture(t1, vUV).r;
    float amount = depth > 0.0 ? clamp((depth - kFocusEnd) / (kBlurFull - kFocusEnd), 0.0, 1.0) : 0.0;
    // A sharp pixel is the scene as it is: the blur's nine reads would be weighed by nothing.
    if (amount <= 0.0) {
        fragColour = vec4(sharp, 1.0);
        return;
    }
    fragColour = vec4(mix(sharp, blurred(), amount), 1.0);
}
#endif
#endif
