#version 330 core
in vec2 uv;
uniform sampler2D g_texture;
uniform float g_ratioX;
uniform float g_ratioY;
uniform float g_opacity;
out vec4 fragColor;
void main()
{
    fragColor = texture(g_texture, vec2((uv.x - 0.5) * g_ratioX, uv.y * g_ratioY)) * g_opacity;
}
