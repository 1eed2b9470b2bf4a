#version 330 core
// A lamp face showing its beam picture at the light's intensity.
in vec2 uv;
uniform sampler2D g_colorTexture;
uniform vec4 g_lightColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4((texture(g_colorTexture, uv) * g_lightColor).rgb, 1.0);
}
