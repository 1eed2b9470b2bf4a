#version 330 core
in vec2 uv;
in vec3 normal;
in vec3 worldPos;
in vec2 depthPair;
uniform sampler2D g_diffuseTexture;
uniform vec4 g_diffuseColor;
uniform float g_specularSingleColor;
uniform float g_emissive;
layout(location = 0) out vec4 outDepth;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outAlbedo;
void main()
{
    vec4 colour = texture(g_diffuseTexture, uv) * vec4(g_diffuseColor.rgb, 1.0);
    if (colour.a < 0.5)
        discard;
    outDepth = vec4(depthPair.x / depthPair.y, 0.0, 0.0, 1.0);
    outNormal = vec4(0.5 * (normalize(normal) + 1.0), g_specularSingleColor);
    outAlbedo = vec4(colour.rgb, g_emissive);
}
