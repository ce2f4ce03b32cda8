// Water (vertex kind 0): the sky (t0, t1) bent by moving waves (t2), mixed by the Fresnel term
// (t3) and drawn with alpha. VS1 / PS1 draw it without the reflection.
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

// The inverse-transposed view and the water's time (x), moved on 0.001 a pass.
layout(std140) uniform vs_b2 {
    mat4 sharedView;
    vec4 waterTime;
} cb2;

in vec3 POSITION;
in vec3 NORMAL;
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

#ifdef ENTRY_VS
void main() {
    passOn();
    gl_Position = place(POSITION);
    vUV = TEXCOORD0;
    vNormal = normalize((vec4(NORMAL, 0.0) * cb1.world).xyz);
}
#endif

#ifdef ENTRY_VS1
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

layout(std140) uniform ps_b2 {
    mat4 sharedView;
    vec4 waterTime;
} pcb2;

in vec2 vUV;
in vec3 vNormal;
in vec4 vColour;
in float vDepth;
in vec4 vShadow;
in vec3 vWorld;
flat in uint vTexture;
uniform sampler2D t0;
uniform sampler2D t1;
uniform sampler2D t2;
uniform sampler2D t3;
out vec4 fragColour;

#ifdef ENTRY_ReflRefr
void main() {
    vec2 drift = vec2(pcb2.waterTime.x * 2.0, pcb2.waterTime.x * 1.3);
    vec3 wave = texture(t2, vUV * 4.0 + drift).xyz * 2.0 - 1.0;
    vec2 bent = vUV + wave.xy * 0.05;
    vec3 sky = mix(texture(t0, bent).rgb, texture(t1, bent * 0.5).rgb, 0.5);
    float fresnel = texture(t3, vec2(clamp(abs(vNormal.y), 0.0, 1.0), 0.5)).r;
    fragColour = vec4(mix(vec3(0.05, 0.18, 0.22), sky, fresnel), 0.7);
}
#endif

#ifdef ENTRY_PS1
void main() {
    fragColour = vec4(texture(t0, vUV).rgb * vec3(0.4, 0.6, 0.7), 0.7);
}
#endif
#endif
