#version 330 core
// Full-screen quad whose corners become points just in front of the eye.
in vec3 vertexPosition;
uniform mat4 g_camViewMat;
out vec4 worldPoint;
out vec4 clipPos;
void main()
{
    clipPos = vec4(vertexPosition, 1.0);
    gl_Position = clipPos;
    worldPoint = vec4((g_camViewMat * vec4(vertexPosition, 1.0)).xyz, 1.0);
}
