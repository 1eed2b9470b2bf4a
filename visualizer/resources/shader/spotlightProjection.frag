#version 330 core
// A spot light's picture thrown onto the surfaces of the G-buffer, drawn
// over the light's pyramid or over an outline already in clip space.
// The program is also built with BEAM_SHADOWS or BEAM_NO_SHADOWS for the
// frame's shadow switch, so a switched-off shadow lookup costs nothing;
// without either it follows g_shadowEnable.
in vec4 clipPos;
in vec4 worldBase;
in vec4 lightTexBase;
flat in vec4 worldDepthAxis;
flat in vec4 lightTexDepthAxis;
uniform sampler2D g_depthTexture;
uniform sampler2D g_normalTexture;
uniform sampler2D g_albedoTexture;
uniform sampler2D g_lightTexture;
uniform sampler2D g_shadowTexture;
uniform mat4 g_invertViewMat;
uniform mat4 g_lightTextureMat;
uniform mat4 g_lightProjectionMat;
uniform mat4 g_lightViewProjectMat;
uniform vec3 g_lightPos;
uniform vec4 g_lightColor;
uniform float g_nearClip;
uniform bool g_shadowEnable;
#if defined(BEAM_SHADOWS)
#define PROJECTION_SHADOWS_ON true
#elif defined(BEAM_NO_SHADOWS)
#define PROJECTION_SHADOWS_ON false
#else
#define PROJECTION_SHADOWS_ON g_shadowEnable
#endif
out vec4 fragColor;
void main()
{
    // The G-buffer is read at the pixel's own texel (what its nearest
    // filter gives at the pixel centre, for less work). The surface point
    // and its place in the light's texture come from the vertex stage's
    // parts (see there), scaled alike by the clip w, which the division
    // takes out.
    float depthW = texelFetch(g_depthTexture, ivec2(gl_FragCoord.xy), 0).r * clipPos.w;
    vec4 P = worldBase + depthW * worldDepthAxis;
    float toPoint = 1.0 / P.w;
    P *= toPoint;
    vec4 q = (lightTexBase + depthW * lightTexDepthAxis) * toPoint;
    // Most of the pyramid's pixels get no light: behind the lamp, nearer
    // than its lens, outside the beam's picture or facing away. They add
    // nothing to the colour (the lighting target's alpha is full already),
    // so they leave before the other pictures are read.
    if (q.w < 0.0 || q.w < g_nearClip)
        discard;
    vec4 picture = texture(g_lightTexture, q.xy / q.w);
    if (picture.rgb == vec3(0.0))
        discard;
    vec4 nt = texelFetch(g_normalTexture, ivec2(gl_FragCoord.xy), 0);
    vec3 N = normalize(2.0 * nt.rgb - 1.0);
    vec3 L = normalize(P.xyz - g_lightPos);
    float diffuse = max(0.0, dot(-L, N));
    if (diffuse == 0.0)
        discard;
    float shadow = 1.0;
    if (PROJECTION_SHADOWS_ON) {
        float S = texture(g_shadowTexture, q.xy / q.w).r;
        shadow = (S != 0.0 && q.z - 1.0 > S) ? 0.0 : 1.0;
    }
    float spec = nt.a;
    float d = distance(P.xyz, g_lightPos);
    float att = 1.0 / (0.0006 * d);
    vec3 eye = g_invertViewMat[3].xyz;
    vec3 V = normalize(eye - P.xyz);
    vec3 H = normalize(V - L);
    // The 25th power by squaring: a general power would go through a
    // logarithm and an exponential. The surface faces the light here (the
    // others left above).
    float h = max(0.0, dot(H, N));
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
    float specular = h8 * h8 * h8 * h;
    vec3 o = picture.rgb * diffuse * g_lightColor.rgb;
    o += o * specular * 10.0 * spec;
    vec3 light = o * att * g_lightColor.a;
    // The target's alpha is full already: the sum keeps it so whatever is
    // added, so none is worked out.
    fragColor = vec4(texelFetch(g_albedoTexture, ivec2(gl_FragCoord.xy), 0).rgb * light * shadow, 0.0);
}
