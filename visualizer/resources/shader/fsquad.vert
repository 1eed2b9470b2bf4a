#version 330 core
in vec3 vertexPosition;
in vec2 vertexTexCoord;
uniform mat4 g_transformMat;
out vec2 uv;
void main()
{
    // The transform is affine, so applying it per corner and interpolating
    // gives every pixel its own product; a fragment program would read the
    // matrix per pixel, which a software rasteriser pays for.
    uv = (g_transformMat * vec4(vertexTexCoord, 0.0, 1.0)).xy;
    gl_Position = vec4(vertexPosition, 1.0);
}
