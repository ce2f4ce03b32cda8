// The baked shadows of the crowd stands (vertex kind 3): the shadow texture laid over the ground with alpha.
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

in vec3 POSITION;
in vec2 TEXCOORD0;
out vec2 vUV;
out vec3 vNormal;
out vec4 vColour;
out float vDepth;
out vec4 vShadow;
out vec3 vWorld;
flat out uint vTexture;

// Where a vertex lands; the world (and view) come from b1.
vec4 place(vec3 p) {
    vec4 world = vec4(p, 1.0) * cb1.world;
    vWorld = world.xyz;
    vec4 eye = world * cb1.view;
    vDepth = eye.z;
    return eye * cb0.projection;
}
void passOn() {
    vUV = vec2(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vColour = vec4(1.0);
    vShadow = vec4(0.0);
    vTexture = 0u;
}

#ifdef ENTRY_VS1234
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
}
#endif
#endif

#ifdef PIXEL_SHADER
layout(std140) uniform ps_b0 {
    mat4 projection;
} pcb0;

layout(std140) uniform ps_b1 {
    mat4 view;
    mat4 world;
} pcb1;

in vec2 vUV;
in vec3 vNormal;
in vec4 vColour;
in float vDepth;
in vec4 vShadow;
in vec3 vWorld;
flat in uint vTexture;
uniform sampler2D t0;
out vec4 fragColour;

// The scene's cascade constants (bound for every shader of the pass); the blob shadows read the
// share of the sun's shadow the day's cloud leaves (sky.x).
layout(std140) uniform ps_b6 {
    vec4 params;
    mat4 lightView;
    vec4 scale[4];
    vec4 offset[4];
    vec4 ends;
    vec4 sky;
} cascades;

#ifdef ENTRY_PS1234
void main() {
    vec4 c = texture(t0, vUV);
    fragColour = vec4(0.0, 0.0, 0.0, c.a * 0.6 * cascades.sky.x);
}
#endif
#endif
