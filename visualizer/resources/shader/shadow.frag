#version 330 core
// Light-space depth; 0 stands for no occluder.
in float lightDepth;
out vec4 fragColor;
void main()
{
    float d = lightDepth < 1.0 ? 0.0 : lightDepth;
    fragColor = vec4(d, 0.0, 0.0, 1.0);
}
