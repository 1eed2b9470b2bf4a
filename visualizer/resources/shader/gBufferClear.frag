#version 330 core
in vec2 uv;
layout(location = 0) out vec4 outDepth;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outAlbedo;
void main()
{
    outDepth = vec4(1.0);
    outNormal = vec4(0.5, 0.5, 0.5, 0.0);
    outAlbedo = vec4(0.0);
}
