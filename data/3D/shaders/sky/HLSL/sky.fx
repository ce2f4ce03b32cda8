// The sky of the weather: a gradient from the horizon to the zenith with the sun's glow, the two
// cloud layers on a plane at the cloud base, and a lightning flash over it all, drawn as one
// screen-filling quad behind the scene. Sky[] holds, as float4s: 0 horizon, 1 zenith, 2 sun
// direction, 3 sun colour, 4 ray right, 5 ray up, 6 ray forward, 7 eye (w flash), 8 cloud base,
// cover, layer interpolation and farthest distance, 9 the layers' offsets.
parameter float4 Sky[10]
parameter texture CloudA
parameter texture CloudB
technique Sky
  pass P0 vertex=VS pixel=PS
    state CullMode NONE
    state ZEnable FALSE
    state ZWriteEnable FALSE
    state AlphaBlendEnable FALSE
    state AlphaTestEnable FALSE
    state FogEnable FALSE
    sampler 0 MinFilter LINEAR
    sampler 0 MagFilter LINEAR
    sampler 0 AddressU WRAP
    sampler 0 AddressV WRAP
    sampler 1 MinFilter LINEAR
    sampler 1 MagFilter LINEAR
    sampler 1 AddressU WRAP
    sampler 1 AddressV WRAP
glsl
uniform vec4 Sky[10];
uniform sampler2D CloudA;
uniform sampler2D CloudB;
#ifdef VERTEX_SHADER
in vec3 POSITION;
out vec2 screen;
void main() {
    screen = POSITION.xy;
    gl_Position = d3dPosition(vec4(POSITION.xy, 0.5, 1.0));
}
#endif
#ifdef PIXEL_SHADER
in vec2 screen;
out vec4 colour;
void main() {
    vec3 ray = normalize(Sky[6].xyz + screen.x * Sky[4].xyz + screen.y * Sky[5].xyz);
    float rise = clamp(ray.y, 0.0, 1.0);
    vec3 sky = mix(Sky[0].rgb, Sky[1].rgb, sqrt(rise));
    sky += Sky[3].rgb * 0.5 * pow(max(dot(ray, Sky[2].xyz), 0.0), 64.0);
    if (ray.y > 0.01 && Sky[8].y > 0.0) {
        float distance = Sky[8].x / ray.y;
        vec2 at = Sky[7].xz + ray.xz * distance;
        float a = texture(CloudA, at / 8000.0 + Sky[9].xy).r;
        float b = texture(CloudB, at / 16000.0 + Sky[9].zw).r;
        float density = mix(a, b, Sky[8].z);
        float cover = smoothstep(1.0 - Sky[8].y, 1.25 - Sky[8].y, density);
        cover *= clamp(1.0 - distance / Sky[8].w, 0.0, 1.0);
        float light = 0.35 + 0.65 * clamp(Sky[3].g + Sky[1].b * 0.5, 0.0, 1.0);
        vec3 cloud = mix(vec3(0.55), vec3(1.0), 1.0 - density * 0.5) * light;
        sky = mix(sky, cloud, cover * 0.9);
    }
    sky += Sky[7].w * vec3(0.75, 0.78, 0.9);
    colour = vec4(clamp(sky, 0.0, 1.0), 1.0);
}
#endif
