#version 330 core
// The march for a camera inside the beam volume.
//
// The program is also built with BEAM_NO_SHADOWS or BEAM_NO_FOG defined
// (and BEAM_SHADOWS, BEAM_FOG, which change nothing here), for frames with
// that switch off: a software rasteriser runs both sides of a branch, so a
// switched-off lookup would cost as much as one in use.
in vec4 worldPoint;
in vec4 clipPos;
#define BEAM_FACTOR 5.0
uniform sampler2D g_projectedTexture;
uniform sampler2D g_depthTexture;
uniform usamplerBuffer g_fogTexture;
uniform int g_fogSide;
uniform sampler2D g_shadowTexture;
uniform mat4 g_camViewProjectionMat;
uniform mat4 g_invCamViewProjectionMat;
// The volume as the planes of its faces, each (n, d) with n.x + d <= 0 inside.
uniform vec4 g_volumePlanes[24];
uniform int g_volumePlaneCount;
uniform mat4 g_lightProjectionMat;
uniform mat4 g_lightViewProjectMat;
uniform vec3 g_lightPos;
uniform int g_beamQuality;
uniform float g_haze;
uniform vec4 g_lightColor;
uniform bool g_fogEnable;
uniform vec3 g_fogMove;
uniform float g_fogStructure;
uniform float g_fogScale;
uniform bool g_shadowEnable;
out vec4 fragColor;

// The haze noise at p, repeating in every direction: the trilinear filter
// of a 3D texture in 8-bit fixed point as the software rasteriser computes
// it (places rounded to even 1/256 of a texel, each lerp
// a + ((w (b - a) + 128) >> 8)), so that the picture stays as it was with
// one. The side is a power of two; the texel of corner (x, y, z), at
// (z side + y) side + x, holds slice z in its first word and slice z + 1 in
// its second, each with (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
// from its low byte up.
float fogNoise(vec3 p)
{
    int side = g_fogSide;
    ivec3 c = ivec3(roundEven(p * float(256 * side))) - 128;
    ivec3 w = c & 255;
    ivec3 at = (c >> 8) & (side - 1);
    uvec2 v = texelFetch(g_fogTexture, (at.z * side + at.y) * side + at.x).xy;
    ivec4 lo = ivec4(uvec4(v.x, v.x >> 16, v.y, v.y >> 16) & 255u);
    ivec4 hi = ivec4(uvec4(v.x >> 8, v.x >> 24, v.y >> 8, v.y >> 24) & 255u);
    ivec4 x = lo + ((w.x * (hi - lo) + 128) >> 8);
    ivec2 y = x.xz + ((w.y * (x.yw - x.xz) + 128) >> 8);
    return float(y.x + ((w.z * (y.y - y.x) + 128) >> 8)) * (1.0 / 255.0);
}

// The light reaching a sample P (q: P in the light texture space, l: P in
// the light clip space).
vec3 beam(vec4 q, vec4 l, vec4 P)
{
    float shadow = 1.0;
#ifndef BEAM_NO_SHADOWS
    if (g_shadowEnable) {
        float S = texture(g_shadowTexture, q.xy / q.w).r;
        shadow = (S == 0.0 || l.z < S) ? 1.0 : 0.0;
    }
#endif
    float fog = 0.25;
#ifndef BEAM_NO_FOG
    if (g_fogEnable)
        fog = mix(0.25, fogNoise((P.xyz + g_fogMove) * 0.002 * g_fogScale), g_fogStructure);
#endif
    vec4 light = textureProj(g_projectedTexture, q.xyw);
    return light.rgb * shadow * fog * BEAM_FACTOR;
}

// Where a ray leaves the convex volume: the nearest plane it crosses on
// its way out. Negative w when it never does.
vec4 exitPoint(vec3 origin, vec3 dir)
{
    float t = 1.0e30;
    for (int i = 0; i < g_volumePlaneCount; ++i) {
        vec4 plane = g_volumePlanes[i];
        float towards = dot(plane.xyz, dir);
        if (towards > 0.0)
            t = min(t, -(dot(plane.xyz, origin) + plane.w) / towards);
    }
    return t < 1.0e29 ? vec4(origin + max(t, 0.0) * dir, 1.0) : vec4(0.0, 0.0, 0.0, -1.0);
}

// Samples from the far side of the volume to the near one; a sample counts
// where it lies in front of the scene. The far side is where the pixel's
// view ray leaves the volume. Every matrix product of a sample is linear in
// its place on the segment, so the products of the two ends are mixed
// instead of multiplied again.
void march(vec4 front, vec2 ndc)
{
    vec4 nearEnd = g_invCamViewProjectionMat * vec4(ndc, -1.0, 1.0);
    vec4 farEnd = g_invCamViewProjectionMat * vec4(ndc, 1.0, 1.0);
    vec3 dir = farEnd.xyz / farEnd.w - nearEnd.xyz / nearEnd.w;
    vec4 back = exitPoint(nearEnd.xyz / nearEnd.w, dir);
    if (back.w < 0.0)
        discard;
    vec2 s = (ndc + 1.0) * 0.5;
    float sceneDepth = texture(g_depthTexture, s).r;
    vec4 qBack = g_lightProjectionMat * back;
    vec4 qFront = g_lightProjectionMat * front;
    vec4 lBack = g_lightViewProjectMat * back;
    vec4 lFront = g_lightViewProjectMat * front;
    vec4 cBack = g_camViewProjectionMat * back;
    vec4 cFront = g_camViewProjectionMat * front;
    int n = max(g_beamQuality, 2);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < n; ++i) {
        float a = float(i) / float(n - 1);
        vec4 c = mix(cBack, cFront, a);
        if (c.z / c.w < sceneDepth)
            sum += beam(mix(qBack, qFront, a), mix(lBack, lFront, a), mix(back, front, a));
    }
    vec3 colour = sum / float(n);
    float d = distance(back.xyz, g_lightPos);
    float att = min(1.0 / (0.01 * d), 1.0);
    colour *= att * g_haze * g_lightColor.rgb;
    fragColor = vec4(4.0 * colour, 1.0);
}

void main()
{
    march(worldPoint, clipPos.xy / clipPos.w);
}
