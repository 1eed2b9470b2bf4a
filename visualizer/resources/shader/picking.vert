#version 330 core
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
out vec2 depthPair;
void main()
{
    vec4 clip = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    gl_Position = clip;
    depthPair = clip.zw;
}
