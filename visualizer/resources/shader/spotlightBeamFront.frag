#version 330 core
// Light scattered in haze along the view ray through a beam volume.
in vec4 worldPoint;
in vec4 clipPos;
#define BEAM_FACTOR 3.0
uniform sampler2D g_texture0;
uniform sampler2D g_projectedTexture;
uniform sampler2D g_depthTexture;
uniform sampler3D g_fogTexture;
uniform sampler2D g_shadowTexture;
uniform mat4 g_camViewProjectionMat;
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
// where it lies in front of the scene. Every matrix product of a sample is
// linear in its place on the segment, so the products of the two ends are
// mixed instead of multiplied again.
void march(vec4 front, vec2 s)
{
    vec4 back = texture(g_texture0, s);
    if (back.x == 0.0 || back.y == 0.0 || back.z == 0.0 || back.w == 0.0)
        discard;
    back.w = 1.0;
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
    vec2 s = (clipPos.xy / clipPos.w + 1.0) * 0.5;
    march(worldPoint, s);
}
