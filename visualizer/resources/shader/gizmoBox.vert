#version 330 core
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
out vec4 clipPos;
void main()
{
    clipPos = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    gl_Position = clipPos;
}
