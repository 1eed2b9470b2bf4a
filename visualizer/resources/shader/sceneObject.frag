#version 330 core
// Forward-lit fixture bodies.
in vec2 uv;
in vec3 normal;
in vec3 worldPos;
uniform sampler2D g_diffuseTexture;
uniform vec4 g_diffuseColor;
uniform vec3 g_ambientLightColor;
uniform vec3 g_lightDiffuseColor;
uniform vec3 g_lightSpecularColor;
uniform vec3 g_specularColor;
uniform float g_specularPower;
uniform vec3 g_cameraPosition;
uniform float g_transparency;
out vec4 fragColor;
void main()
{
    vec3 N = normalize(normal);
    vec3 L = normalize(worldPos - g_cameraPosition);
    float diffuse = clamp(dot(N, -L), 0.0, 1.0);
    float spec = pow(clamp(dot(N, reflect(L, N)), 0.0, 1.0), max(g_specularPower, 1.0));
    vec4 texel = texture(g_diffuseTexture, uv);
    if (texel.a < 0.1)
        discard;
    vec3 term = texel.rgb * g_diffuseColor.rgb * diffuse * g_lightDiffuseColor
                + g_ambientLightColor * g_diffuseColor.rgb * texel.rgb + 0.5 * g_specularColor * g_lightSpecularColor * spec;
    fragColor = vec4(term * texel.a, 1.0 - g_transparency);
}
