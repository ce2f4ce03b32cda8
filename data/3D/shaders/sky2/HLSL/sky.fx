// The sky of the weather, Direct3D 11: a gradient from the horizon to the zenith with the sun's
// glow, the two cloud layers (t0, t1) on a plane at the cloud base and a lightning flash, drawn as
// one screen-filling quad (vertex kind 3); and the precipitation's streaks and flakes (kind 4).
// ps_b2 holds the sky values as float4s: 0 horizon, 1 zenith, 2 sun direction, 3 sun colour,
// 4 ray right, 5 ray up, 6 ray forward, 7 eye (w flash), 8 cloud base, cover, layer
// interpolation and farthest distance, 9 the layers' offsets. Matrices are row-vector (v * M).

#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 {
    mat4 projection;
} cb0;

layout(std140) uniform vs_b1 {
    mat4 view;
    mat4 world;
} cb1;

out vec2 vScreen;
out vec4 vColour;

#ifdef ENTRY_VSSky
in vec3 POSITION;
void main() {
    vScreen = POSITION.xy;
    vColour = vec4(1.0);
    gl_Position = vec4(POSITION.xy, 0.5, 1.0);
}
#endif

#ifdef ENTRY_VSPrecipitation
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
void main() {
    vScreen = TEXCOORD;
    vColour = COLOR.bgra;   // the vertex holds ARGB
    gl_Position = vec4(POSITION, 1.0) * cb1.world * cb1.view * cb0.projection;
}
#endif
#endif

#ifdef PIXEL_SHADER
layout(std140) uniform ps_b2 {
    vec4 sky[10];
} cb2;

uniform sampler2D t0;
uniform sampler2D t1;
in vec2 vScreen;
in vec4 vColour;
out vec4 fragColour;

#ifdef ENTRY_PSSky
void main() {
    vec3 ray = normalize(cb2.sky[6].xyz + vScreen.x * cb2.sky[4].xyz + vScreen.y * cb2.sky[5].xyz);
    float rise = clamp(ray.y, 0.0, 1.0);
    vec3 colour = mix(cb2.sky[0].rgb, cb2.sky[1].rgb, sqrt(rise));
    colour += cb2.sky[3].rgb * 0.5 * pow(max(dot(ray, cb2.sky[2].xyz), 0.0), 64.0);
    if (ray.y > 0.01 && cb2.sky[8].y > 0.0) {
        float distance = cb2.sky[8].x / ray.y;
        vec2 at = cb2.sky[7].xz + ray.xz * distance;
        float a = texture(t0, at / 8000.0 + cb2.sky[9].xy).r;
        float b = texture(t1, at / 16000.0 + cb2.sky[9].zw).r;
        float density = mix(a, b, cb2.sky[8].z);
        float cover = smoothstep(1.0 - cb2.sky[8].y, 1.25 - cb2.sky[8].y, density);
        cover *= clamp(1.0 - distance / cb2.sky[8].w, 0.0, 1.0);
        float light = 0.35 + 0.65 * clamp(cb2.sky[3].g + cb2.sky[1].b * 0.5, 0.0, 1.0);
        vec3 cloud = mix(vec3(0.55), vec3(1.0), 1.0 - density * 0.5) * light;
        colour = mix(colour, cloud, cover * 0.9);
    }
    colour += cb2.sky[7].w * vec3(0.75, 0.78, 0.9);
    fragColour = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
#endif

#ifdef ENTRY_PSPrecipitation
void main() {
    fragColour = vColour;
}
#endif
#endif
