#version 330 core
// Bloom chain: 1 bright pass, 2 down-sample, 3 horizontal and 4 vertical blur.
in vec2 uv;
uniform sampler2D g_texture;
uniform int pass;
uniform vec2 g_pixelOffset[16];
uniform float g_bloomOffset[9];
uniform float g_bloomWeights[9];
out vec4 fragColor;
void main()
{
    if (pass == 1) {
        vec4 sum = vec4(0.0);
        for (int i = 0; i < 4; ++i)
            sum += texture(g_texture, uv + g_pixelOffset[i]);
        vec4 average = sum / 4.0;
        float luminance = max(average.r, max(average.g, average.b));
        fragColor = (luminance > 200.0 || luminance < 0.0) ? vec4(0.0, 0.0, 0.0, 1.0) : average;
    } else if (pass == 2) {
        vec4 sum = vec4(0.0);
        for (int i = 0; i < 16; ++i)
            sum += texture(g_texture, uv + g_pixelOffset[i]);
        fragColor = sum / 16.0;
    } else {
        vec3 sum = vec3(0.0);
        for (int i = 0; i < 9; ++i) {
            vec2 o = pass == 3 ? vec2(0.5 * g_bloomOffset[i], 0.0) : vec2(0.0, 0.5 * g_bloomOffset[i]);
            sum += texture(g_texture, uv + o).rgb * g_bloomWeights[i];
        }
        fragColor = vec4(sum, 1.0);
    }
}
