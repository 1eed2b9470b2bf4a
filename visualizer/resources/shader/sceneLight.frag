#version 330 core
// The head light at the camera over the G-buffer, with the ambient term.
in vec2 uv;
uniform sampler2D g_depthTexture;
uniform sampler2D g_normalTexture;
uniform sampler2D g_albedoTexture;
uniform mat4 g_invertViewProjMat;
uniform vec3 g_cameraPosition;
uniform vec3 g_lightDiffuseColor;
uniform vec3 g_lightSpecularColor;
out vec4 fragColor;
void main()
{
    float depth = texture(g_depthTexture, uv).r;
    vec4 P = g_invertViewProjMat * vec4(2.0 * uv - 1.0, depth, 1.0);
    P /= P.w;
    vec4 nt = texture(g_normalTexture, uv);
    vec3 N = normalize(2.0 * nt.rgb - 1.0);
    vec3 L = normalize(P.xyz - g_cameraPosition);
    float diffuse = clamp(dot(N, -L), 0.0, 1.0);
    float spec = pow(clamp(dot(N, reflect(L, N)), 0.0, 1.0), 25.0);
    vec4 texel = texture(g_albedoTexture, uv);
    vec3 term = texel.rgb * diffuse * g_lightSpecularColor + 0.5 * g_lightDiffuseColor * texel.rgb
                + 0.5 * spec * nt.a * g_lightSpecularColor;
    fragColor = vec4(mix(term, texel.rgb, texel.a), 1.0);
}
