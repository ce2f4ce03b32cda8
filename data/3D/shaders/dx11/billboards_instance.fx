// Instanced billboards (vertex kind 8): models (VS_Basic / PS_Basic) with their position, scale
// and texture number; 2D quads (VS_Basic2D / PS_Basic2D) turned by the camera's yaw.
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
in vec3 INSTANCESCALE;
in uint TEXTUREID;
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

// A corner of a camera-facing quad: POSITION.xy spans it, the scale sizes it.
vec3 facing(vec3 centre, vec2 scale, float yaw) {
    vec3 right = vec3(cos(yaw), 0.0, -sin(yaw));
    return centre + right * POSITION.x * scale.x + vec3(0.0, POSITION.y * scale.y, 0.0);
}

#ifdef ENTRY_VS_Basic
void main() {
    passOn();
    gl_Position = place(POSITION * INSTANCESCALE + INSTANCEPOS);
    vUV = TEXCOORD0;
    vTexture = TEXTUREID;
}
#endif

#ifdef ENTRY_VS_Basic2D
void main() {
    passOn();
    gl_Position = place(facing(INSTANCEPOS, INSTANCESCALE.yz, INSTANCESCALE.x));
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
uniform sampler2D t1;
uniform sampler2D t2;
uniform sampler2D t3;
uniform sampler2D t4;
uniform sampler2D t5;
uniform sampler2D t6;
uniform sampler2D t7;
uniform sampler2D t8;
uniform sampler2D t9;
uniform sampler2D t10;
uniform sampler2D t11;
uniform sampler2D t12;
uniform sampler2D t13;
uniform sampler2D t14;
uniform sampler2D t15;
uniform sampler2D t16;
uniform sampler2D t17;
uniform sampler2D t18;
uniform sampler2D t19;
out vec4 fragColour;

// The model billboard's texture: t0..t19 by its texture number.
vec4 billboardTexel(vec2 uv) {
    switch (int(vTexture)) {
        case 1: return texture(t1, uv);
        case 2: return texture(t2, uv);
        case 3: return texture(t3, uv);
        case 4: return texture(t4, uv);
        case 5: return texture(t5, uv);
        case 6: return texture(t6, uv);
        case 7: return texture(t7, uv);
        case 8: return texture(t8, uv);
        case 9: return texture(t9, uv);
        case 10: return texture(t10, uv);
        case 11: return texture(t11, uv);
        case 12: return texture(t12, uv);
        case 13: return texture(t13, uv);
        case 14: return texture(t14, uv);
        case 15: return texture(t15, uv);
        case 16: return texture(t16, uv);
        case 17: return texture(t17, uv);
        case 18: return texture(t18, uv);
        case 19: return texture(t19, uv);
        default: return texture(t0, uv);
    }
}

#ifdef ENTRY_PS_Basic
void main() {
    vec4 c = billboardTexel(vUV);
    if (c.a < 0.3) discard;
    fragColour = c;
}
#endif

#ifdef ENTRY_PS_Basic2D
void main() {
    vec4 c = texture(t0, vUV);
    if (c.a < 0.3) discard;
    fragColour = c;
}
#endif
#endif
