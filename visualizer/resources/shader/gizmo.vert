#version 330 core
in vec3 vertexPosition;
in vec3 vertexNormal;
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_worldMat;
uniform mat3 g_normaldMat;
out vec3 normal;
out vec3 worldPos;
out float originLength;
out float vertexLength;
void main()
{
    vec4 clip = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    gl_Position = clip;
    normal = g_normaldMat * vertexNormal;
    worldPos = (g_worldMat * vec4(vertexPosition, 1.0)).xyz;
    originLength = length((g_modelViewProjectionMat * vec4(0.0, 0.0, 0.0, 1.0)).xyz);
    vertexLength = length(clip.xyz);
}
