#version 330 core
// Object colour ids and the depth of the nearest surface.
in vec2 depthPair;
uniform vec4 g_color;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outDepth;
void main()
{
    float z = depthPair.x / depthPair.y;
    outColor = g_color;
    outDepth = vec4(z, z, z, 1.0);
}
