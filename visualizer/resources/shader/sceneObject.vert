#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexTexCoord;
#ifdef INSTANCED
// One record per drawn copy: the same matrices the single draw takes as
// uniforms.
layout(location = 3) in mat4 g_modelViewProjectionMat;
layout(location = 7) in mat4 g_worldMat;
layout(location = 11) in mat3 g_normaldMat;
#else
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_worldMat;
uniform mat3 g_normaldMat;
#endif
uniform vec4 g_uvAdjust;
uniform int g_backSide;
out vec2 uv;
out vec3 normal;
out vec3 worldPos;
void main()
{
    gl_Position = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    uv = (vertexTexCoord + g_uvAdjust.zw) * g_uvAdjust.xy;
    normal = g_normaldMat * vertexNormal;
    if (g_backSide == 1)
        normal = -normal;
    worldPos = (g_worldMat * vec4(vertexPosition, 1.0)).xyz;
}
