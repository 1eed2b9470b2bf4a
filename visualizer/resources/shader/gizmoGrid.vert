#version 330 core
in vec3 vertexPosition;
in vec2 vertexTexCoord;
uniform mat4 g_modelViewProjectionMat;
out vec2 uv;
void main()
{
    uv = vertexTexCoord;
    gl_Position = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
}
