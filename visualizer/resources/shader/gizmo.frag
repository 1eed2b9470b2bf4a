#version 330 core
// Transform handles; the far half of a ring fades out.
in vec3 normal;
in vec3 worldPos;
in float originLength;
in float vertexLength;
uniform vec3 g_color;
uniform vec3 g_cameraPosition;
uniform bool g_showHalf;
out vec4 fragColor;
void main()
{
    vec3 N = normalize(normal);
    float diffuse = clamp(dot(N, -normalize(worldPos - g_cameraPosition)), 0.0, 1.0);
    float alpha = g_showHalf ? clamp((originLength + 0.5 - vertexLength) / 0.5, 0.0, 1.0) : 1.0;
    fragColor = vec4(alpha * (g_color * diffuse + g_color), alpha);
}
