#version 330 core
// One light volume (radius 200) over the G-buffer.
in vec4 clipPos;
uniform sampler2D g_depthTexture;
uniform sampler2D g_normalTexture;
uniform sampler2D g_albedoTexture;
uniform mat4 g_invertViewProjMat;
uniform vec3 g_lightPos;
uniform vec3 g_lightDiffuseColor;
uniform vec3 g_cameraPosition;
out vec4 fragColor;
void main()
{
    vec2 s = (clipPos.xy / clipPos.w + 1.0) * 0.5;
    vec4 P = g_invertViewProjMat * vec4(2.0 * s - 1.0, texture(g_depthTexture, s).r, 1.0);
    P /= P.w;
    vec3 N = normalize(2.0 * texture(g_normalTexture, s).rgb - 1.0);
    vec4 albedo = texture(g_albedoTexture, s);
    vec3 L = P.xyz - g_lightPos;
    float fade = 1.0 - min(length(L) / 200.0, 1.0);
    float diffuse = 2.0 * clamp(dot(N, -normalize(L)), 0.0, 1.0);
    vec3 term = mix(albedo.rgb * diffuse * g_lightDiffuseColor, albedo.rgb, albedo.a);
    fragColor = vec4(term, 1.0) * fade * fade;
}
