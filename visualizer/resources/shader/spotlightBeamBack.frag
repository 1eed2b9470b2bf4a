#version 330 core
in vec4 worldPoint;
in vec4 clipPos;
out vec4 fragColor;
void main()
{
    fragColor = worldPoint;
}
