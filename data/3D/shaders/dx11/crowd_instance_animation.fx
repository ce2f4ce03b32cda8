// The animated instanced crowd (vertex kind 11): a 68-byte person vertex skinned by the
// crowd animation texture, per instance its position and four values (turn about y, frame
// texel, texture number, near flag).
// Matrices are row-vector (v * M); b0 is the projection, b1 the view then the world.

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

// The side S of the square animation texture (vs_t1): four texels a bone matrix, 29 bones a frame.
layout(std140) uniform vs_b2 {
    vec4 textureSide;
} cb2;

uniform sampler2D vs_t1;

in vec3 POSITION;
in vec3 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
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

mat4 boneMatrix(int bone, int frameTexel) {
    int side = max(int(cb2.textureSide.x), 1);
    int first = frameTexel + bone * 4;
    mat4 m;
    for (int r = 0; r < 4; ++r) {
        int texel = first + r;
        m[r] = texelFetch(vs_t1, ivec2(texel % side, texel / side), 0);
    }
    return transpose(m);   // the texels hold the rows
}
vec3 animated(int frameTexel) {
    vec4 total = vec4(0.0);
    for (int i = 0; i < 4; ++i)
        total += vec4(POSITION, 1.0) * boneMatrix(clamp(int(TEXCOORD2[i]), 0, 28), frameTexel) * TEXCOORD1[i];
    return dot(TEXCOORD1, vec4(1.0)) > 0.0 ? total.xyz : POSITION;
}
void placePerson() {
    // The near flag (the instance's last value) picks the animated body.
    vec3 p = INSTANCEDATA.w > 0.5 ? animated(int(INSTANCEDATA.y)) : POSITION;
    // The instance's first value is the person's turn about y (radians), its third the picture.
    float s = sin(INSTANCEDATA.x), c = cos(INSTANCEDATA.x);
    p = vec3(p.x * c + p.z * s, p.y, p.z * c - p.x * s);
    gl_Position = place(p + INSTANCEPOS);
    vUV = TEXCOORD0;
    vNormal = NORMAL;
    vColour = COLOR;
    vTexture = uint(max(INSTANCEDATA.z, 0.0));
}

#ifdef ENTRY_VS_Animating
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
out vec4 fragColour;

// The person's texture: one of t0..t7 by its texture number.
vec4 personTexel(vec2 uv) {
    switch (int(vTexture) & 7) {
        case 1: return texture(t1, uv);
        case 2: return texture(t2, uv);
        case 3: return texture(t3, uv);
        case 4: return texture(t4, uv);
        case 5: return texture(t5, uv);
        case 6: return texture(t6, uv);
        case 7: return texture(t7, uv);
        default: return texture(t0, uv);
    }
}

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
