#version 330 core
// The blurred bloom, filtered by hand between four texels.
in vec2 uv;
uniform sampler2D g_originalScene;
uniform sampler2D g_bloom;
uniform float g_width;
uniform float g_height;
uniform float g_fGaussianScalar;
out vec4 fragColor;
void main()
{
    float xw = fract(uv.x / g_width) - 0.5;
    float xd = sign(xw) * g_width;
    xw = abs(xw);
    float yw = fract(uv.y / g_height) - 0.5;
    float yd = sign(yw) * g_height;
    yw = abs(yw);
    vec4 b = (1.0 - xw) * (1.0 - yw) * texture(g_bloom, uv) + xw * (1.0 - yw) * texture(g_bloom, uv + vec2(xd, 0.0))
             + yw * (1.0 - xw) * texture(g_bloom, uv + vec2(0.0, yd)) + xw * yw * texture(g_bloom, uv + vec2(xd, yd));
    fragColor = vec4(0.075 * b.rgb, 1.0);
}
