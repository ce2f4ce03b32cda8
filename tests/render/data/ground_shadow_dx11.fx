// The ground of the Direct3D 11 renderer tests (vertex kind 0): its texture t0 darkened where the
// first cascade's depth map (t1) holds a caster between the ground and the light. b2 of the pixel
// stage carries the light's view and the cascade's texture scale and offset.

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
out vec3 vWorld;

#ifdef ENTRY_VS1234
void main() {
    vec4 world = vec4(POSITION, 1.0) * cb1.world;
    vWorld = world.xyz;
    vUV = TEXCOORD0;
    gl_Position = (world * cb1.view) * cb0.projection;
}
#endif
#endif

#ifdef PIXEL_SHADER
layout(std140) uniform ps_b2 {
    mat4 lightView;
    vec4 scale;
    vec4 offset;
} shadow;

in vec2 vUV;
in vec3 vWorld;
uniform sampler2D t0;
uniform sampler2D t1;
out vec4 fragColour;

#ifdef ENTRY_PS1234
void main() {
    vec3 light = (vec4(vWorld, 1.0) * shadow.lightView).xyz;
    vec3 map = light * shadow.scale.xyz + shadow.offset.xyz;
    float shade = 1.0;
    if (map.x > 0.0 && map.x < 1.0 && map.y > 0.0 && map.y < 1.0 && map.z - 0.002 > texture(t1, map.xy).r)
        shade = 0.5;
    fragColour = vec4(texture(t0, vUV).rgb * shade, 1.0);
}
#endif

#ifdef ENTRY_PS_Depth
void main() {
    fragColour = vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
#endif
