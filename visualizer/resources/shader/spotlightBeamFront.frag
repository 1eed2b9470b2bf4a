#version 330 core
// Light scattered in haze along the view ray through a beam volume.
//
// The program is also built with BEAM_SHADOWS or BEAM_NO_SHADOWS and with
// BEAM_FOG or BEAM_NO_FOG defined, for frames with that switch on or off:
// a software rasteriser runs both sides of a branch, so a switched-off
// lookup would cost as much as one in use.
in vec4 worldPoint;
in vec4 lightTexPos;
in vec4 lightClipPos;
in vec4 clipPos;
in vec4 rayDir;
in vec4 lightTexDir;
in vec4 lightClipDir;
in vec4 clipDir;
// The faces through which the view ray may leave the volume (those whose
// inner side the ray's origin lies on: a ray enters through the others).
// For face i, with h its plane's value (n.x + d) at the ray's point x:
// g = h / |e| + 1 for rays from the eye (e = n.eye + d), where the ray
// meets the face at t = 1 / g - 1 when g > 0 and never otherwise, and
// g = h / |e| for a parallel view (e = n.g_rayFrom), where it meets it at
// t = -g. Either way the face the ray meets first has the largest g.
in vec4 exitFaces0;
in vec4 exitFaces1;
in vec4 exitFaces2;
#if !defined(BEAM_HULL) || defined(BEAM_HULL_WIDE)
in vec4 exitFaces3;
#endif
#ifdef BEAM_HULL
// The faces through which the view ray comes into the volume (see the
// vertex program): the point lies on the outline, not on the front. The depth
// test of the front faces, against the scene with what was drawn after the
// G-buffer, is made here with the target's depth.
in vec4 entryFaces0;
in vec4 entryFaces1;
in vec4 entryFaces2;
uniform sampler2D g_frontDepthTexture;
#else
in vec4 exitFaces4;
in vec4 exitFaces5;
#endif
flat in vec4 lightPosFog;
flat in vec4 fogFrame;
flat in vec3 beamColour;
#define BEAM_FACTOR 3.0
uniform sampler2D g_projectedTexture;
uniform sampler2D g_depthTexture;
uniform usamplerBuffer g_fogTexture;
uniform int g_fogSide;
uniform sampler2D g_shadowTexture;
uniform vec4 g_rayFrom;
uniform int g_beamQuality;
uniform bool g_fogEnable;
uniform bool g_shadowEnable;
out vec4 fragColor;

#if defined(BEAM_SHADOWS)
#define BEAM_SHADOWS_ON true
#elif defined(BEAM_NO_SHADOWS)
#define BEAM_SHADOWS_ON false
#else
#define BEAM_SHADOWS_ON g_shadowEnable
#endif
#if defined(BEAM_FOG)
#define BEAM_FOG_ON true
#elif defined(BEAM_NO_FOG)
#define BEAM_FOG_ON false
#else
#define BEAM_FOG_ON g_fogEnable
#endif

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

// The light reaching a sample (q: in the light texture space, l: in the
// light clip space, fogAt: its fog texture coordinate), over BEAM_FACTOR.
vec3 beam(vec4 q, vec4 l, vec3 fogAt, float fogStructure)
{
    float shadow = 1.0;
    if (BEAM_SHADOWS_ON) {
        float S = texture(g_shadowTexture, q.xy / q.w).r;
        shadow = (S == 0.0 || l.z < S) ? 1.0 : 0.0;
    }
    float fog = 0.25;
    if (BEAM_FOG_ON)
        fog = mix(0.25, fogNoise(fogAt), fogStructure);
    vec4 light = textureProj(g_projectedTexture, q.xyw);
    return light.rgb * shadow * fog;
}

// Samples from the far side of the volume to the near one; a sample counts
// where it lies in front of the scene. The far side is where the pixel's
// view ray leaves the volume: the nearest of the exit faces. Every product
// of a point on the ray is linear in its place on the ray, so the products
// of the near end and the ray's directions give those of every sample.
void main()
{
#if defined(BEAM_HULL_WIDE)
    vec4 m = max(max(exitFaces0, exitFaces1), max(exitFaces2, exitFaces3));
#elif defined(BEAM_HULL)
    vec4 m = max(max(exitFaces0, exitFaces1), exitFaces2);
#else
    vec4 m = max(max(max(exitFaces0, exitFaces1), max(exitFaces2, exitFaces3)), max(exitFaces4, exitFaces5));
#endif
    float g = max(max(m.x, m.y), max(m.z, m.w));
    bool fromEye = g_rayFrom.w > 0.5;
    if (fromEye ? g <= 0.0 : g < -1.0e29)
        discard;
#ifdef BEAM_HULL
    // The outline's point may lie off the volume, on either side of it.
    float t = fromEye ? 1.0 / g - 1.0 : -g;
#else
    float t = max(fromEye ? 1.0 / g - 1.0 : -g, 0.0);
#endif
    vec4 back = worldPoint + t * rayDir;
    vec4 qBack = lightTexPos + t * lightTexDir;
    vec4 lBack = lightClipPos + t * lightClipDir;
    vec4 cBack = clipPos + t * clipDir;
    vec3 fogBack = back.xyz * fogFrame.w + fogFrame.xyz;
    float sceneDepth = texture(g_depthTexture, (clipPos.xy / clipPos.w + 1.0) * 0.5).r;
    int n = max(g_beamQuality, 2);
    float step = 1.0 / float(n - 1);
#ifdef BEAM_HULL
    vec4 me = max(max(entryFaces0, entryFaces1), entryFaces2);
    float k = max(max(me.x, me.y), max(me.z, me.w));
    float tIn = fromEye ? k / (1.0 - k) : k;
    // A ray that leaves before it comes in passes the volume by.
    if ((fromEye && k >= 1.0) || tIn >= t)
        discard;
    vec4 cFront = clipPos + tIn * clipDir;
    bool frontHidden = 0.5 * cFront.z / cFront.w + 0.5 > texelFetch(g_frontDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
    float span = (tIn - t) * step;
    vec4 dq = lightTexDir * span, dl = lightClipDir * span, dc = clipDir * span;
    vec3 dFog = rayDir.xyz * (fogFrame.w * span);
#else
    vec4 dq = (lightTexPos - qBack) * step, dl = (lightClipPos - lBack) * step, dc = (clipPos - cBack) * step;
    vec3 dFog = (worldPoint.xyz - back.xyz) * (fogFrame.w * step);
#endif
    float fogStructure = lightPosFog.w;
    // Sample i lies in front of the scene where far + i slope < 0: the
    // samples before the first one that can are not visited (the test in
    // the loop still decides for each sample).
    float far = cBack.z - sceneDepth * cBack.w, slope = dc.z - sceneDepth * dc.w;
    int first = far < 0.0 ? 0 : (slope < 0.0 ? int(clamp(ceil(far / -slope - 0.05), 0.0, float(n))) : n);
#ifdef BEAM_HULL
    first = frontHidden ? n : first;
#endif
    vec3 sum = vec3(0.0);
    for (int i = first; i < n; ++i) {
        float a = float(i);
        // c.w > 0 on the whole segment: it lies in front of the eye.
        if (far + a * slope < 0.0)
            sum += beam(qBack + a * dq, lBack + a * dl, fogBack + a * dFog, fogStructure);
    }
    float d = distance(back.xyz, lightPosFog.xyz);
    float att = min(1.0 / (0.01 * d), 1.0);
    fragColor = vec4(sum * (4.0 * BEAM_FACTOR / float(n) * att) * beamColour, 1.0);
}
