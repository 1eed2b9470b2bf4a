#version 330 core
// The march for a camera inside the beam volume.
in vec4 worldPoint;
in vec4 clipPos;
#define BEAM_FACTOR 5.0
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

vec3 beam(vec4 q, vec4 P)
{
    float shadow = 1.0;
    if (g_shadowEnable) {
        float S = texture(g_shadowTexture, q.xy / q.w).r;
        shadow = (S == 0.0 || (g_lightViewProjectMat * P).z < S) ? 1.0 : 0.0;
    }
    float fog = 0.25;
    if (g_fogEnable)
        fog = mix(0.25, texture(g_fogTexture, (P.xyz + g_fogMove) * 0.002 * g_fogScale).r, g_fogStructure);
    vec4 light = textureProj(g_projectedTexture, q.xyw);
    return light.rgb * shadow * fog * BEAM_FACTOR;
}

float visible(vec4 P, vec2 s)
{
    vec4 c = g_camViewProjectionMat * P;
    return (c.z / c.w < texture(g_depthTexture, s).r) ? 1.0 : 0.0;
}

void march(vec4 front, vec2 s)
{
    vec4 back = texture(g_texture0, s);
    if (back.x == 0.0 || back.y == 0.0 || back.z == 0.0 || back.w == 0.0)
        discard;
    back.w = 1.0;
    int n = max(g_beamQuality, 2);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < n; ++i) {
        float a = float(i) / float(n - 1);
        vec4 P = mix(back, front, a);
        vec4 q = g_lightProjectionMat * P;
        sum += beam(q, P) * visible(P, s);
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
