#version 330 core
in vec3 vertexPosition;
uniform mat4 g_lightViewProjectMat;
uniform mat4 g_worldMat;
out float lightDepth;
void main()
{
    vec4 clip = g_lightViewProjectMat * g_worldMat * vec4(vertexPosition, 1.0);
    gl_Position = clip;
    lightDepth = clip.z;
}
