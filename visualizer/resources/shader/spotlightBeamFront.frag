#version 330 core
// Light scattered in haze along the view ray through a beam volume.
in vec4 worldPoint;
in vec4 clipPos;
in vec4 lightTexPos;
in vec4 lightClipPos;
#define BEAM_FACTOR 3.0
uniform sampler2D g_projectedTexture;
uniform sampler2D g_depthTexture;
uniform sampler3D g_fogTexture;
uniform sampler2D g_shadowTexture;
// Where the view rays come from: the eye (w 1) or, for a parallel view,
// minus the view direction (w 0); and that place in the light texture, light
// clip and camera clip spaces.
uniform vec4 g_rayFrom;
uniform vec4 g_rayFromLightTex;
uniform vec4 g_rayFromLightClip;
uniform vec4 g_rayFromCamClip;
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

// The light reaching a sample P (q: P in the light texture space, l: P in
// the light clip space).
vec3 beam(vec4 q, vec4 l, vec4 P)
{
    float shadow = 1.0;
    if (g_shadowEnable) {
        float S = texture(g_shadowTexture, q.xy / q.w).r;
        shadow = (S == 0.0 || l.z < S) ? 1.0 : 0.0;
    }
    float fog = 0.25;
    if (g_fogEnable)
        fog = mix(0.25, texture(g_fogTexture, (P.xyz + g_fogMove) * 0.002 * g_fogScale).r, g_fogStructure);
    vec4 light = textureProj(g_projectedTexture, q.xyw);
    return light.rgb * shadow * fog * BEAM_FACTOR;
}

// Samples from the far side of the volume to the near one; a sample counts
// where it lies in front of the scene. The far side is where the pixel's
// view ray leaves the volume: the nearest of the volume's planes the ray
// crosses on its way out. Every matrix product of a point on the ray is
// linear in its place on the ray, so the products of the near end (from
// the vertex stage) and of the ray's origin give those of every sample.
void march(vec4 front, vec4 qFront, vec4 lFront, vec4 cFront)
{
    vec4 dir = front * g_rayFrom.w - g_rayFrom;
    float t = 1.0e30;
    for (int i = 0; i < g_volumePlaneCount; ++i) {
        vec4 plane = g_volumePlanes[i];
        float towards = dot(plane.xyz, dir.xyz);
        if (towards > 0.0)
            t = min(t, -dot(plane, front) / towards);
    }
    if (t >= 1.0e29)
        discard;
    t = max(t, 0.0);
    vec4 back = front + t * dir;
    vec4 qBack = qFront + t * (qFront * g_rayFrom.w - g_rayFromLightTex);
    vec4 lBack = lFront + t * (lFront * g_rayFrom.w - g_rayFromLightClip);
    vec4 cBack = cFront + t * (cFront * g_rayFrom.w - g_rayFromCamClip);
    float sceneDepth = texture(g_depthTexture, (cFront.xy / cFront.w + 1.0) * 0.5).r;
    int n = max(g_beamQuality, 2);
    float step = 1.0 / float(n - 1);
    vec4 q = qBack, l = lBack, P = back, c = cBack;
    vec4 dq = (qFront - qBack) * step, dl = (lFront - lBack) * step;
    vec4 dP = (front - back) * step, dc = (cFront - cBack) * step;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < n; ++i) {
        // c.w > 0 on the whole segment: it lies in front of the eye.
        if (c.z < sceneDepth * c.w)
            sum += beam(q, l, P);
        q += dq;
        l += dl;
        P += dP;
        c += dc;
    }
    vec3 colour = sum / float(n);
    float d = distance(back.xyz, g_lightPos);
    float att = min(1.0 / (0.01 * d), 1.0);
    colour *= att * g_haze * g_lightColor.rgb;
    fragColor = vec4(4.0 * colour, 1.0);
}

void main()
{
    march(worldPoint, lightTexPos, lightClipPos, clipPos);
}
