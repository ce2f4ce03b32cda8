// The instanced crowd (vertex kind 9): a 20-byte person vertex, per instance its position and
// four values (the turn about y in radians, then the column and row of the person's cell in the
// 4 x 4 picture).
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

// The inverse-transposed view of camera 0, shared by the scene shaders.
layout(std140) uniform vs_b2 {
    mat4 sharedView;
} cb2;

in vec3 POSITION;
in vec2 TEXCOORD0;
in vec3 INSTANCEPOS;
in vec4 INSTANCEDATA;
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

// The person turned to face its way and set at its place; its picture is its cell of the crowd's
// picture, as the merged crowd picks it (a small nudge keeps two cells off their neighbours' edge).
void placePerson() {
    float s = sin(INSTANCEDATA.x), c = cos(INSTANCEDATA.x);
    vec3 turned = vec3(POSITION.x * c + POSITION.z * s, POSITION.y, POSITION.z * c - POSITION.x * s);
    gl_Position = place(turned + INSTANCEPOS);
    vec2 cell = INSTANCEDATA.yz;
    float nudge = (cell.x > 2.5 || (cell.x > 1.5 && cell.y > 2.5)) ? 0.002 : 0.0;
    vUV = vec2(TEXCOORD0.x * 0.75, TEXCOORD0.y * 0.25) + cell * 0.25 + vec2(nudge);
}

#ifdef ENTRY_VS_Basic
void main() {
    passOn();
    placePerson();
}
#endif

#ifdef ENTRY_VertexShadowDepth
void main() {
    passOn();
    placePerson();
    vDepth = gl_Position.z / max(gl_Position.w, 0.0001);
}
#endif

#ifdef ENTRY_RealtimeShadowsVS
void main() {
    passOn();
    placePerson();
    vShadow = vec4(vWorld, 1.0) * cb2.sharedView;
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

vec4 personTexel(vec2 uv) { return texture(t0, uv); }

#ifdef ENTRY_PS_Basic
void main() {
    vec4 c = personTexel(vUV);
    if (c.a < 0.05) discard;
    fragColour = c;
}
#endif

#ifdef ENTRY_PixelShadowDepth
void main() {
    fragColour = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
#endif

#ifdef ENTRY_RealtimeShadowsPS
void main() {
    vec4 c = personTexel(vUV);
    if (c.a < 0.05) discard;
    fragColour = vec4(c.rgb * 0.9, c.a);
}
#endif
#endif
