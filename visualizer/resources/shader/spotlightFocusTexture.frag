#version 330 core
// Splits a beam picture into the facets of a prism.
in vec2 uv;
uniform sampler2D g_BeamTexture;
uniform vec2 g_Focus;
uniform int g_PrismFacet;
uniform float g_PrismRotation;
out vec4 fragColor;

const float PI = 3.1415926;
vec2 polar(float r, float a) { return r * vec2(cos(a), sin(a)); }

vec3 facet(vec2 t, float radius, float angle)
{
    vec4 s = texture(g_BeamTexture, t + polar(radius, angle + g_PrismRotation));
    return s.rgb * s.a;
}

void main()
{
    vec2 c = vec2(0.5);
    float zoom = 0.6;
    float divisor = 1.5;
    int code = g_PrismFacet;
    if (code == 6 || code == 14) zoom = 0.4;
    else if (code == 7 || code == 8 || code == 9) zoom = 0.35;
    else if (code == 10) zoom = 0.2;
    else if (code == 11) zoom = 0.25;
    else if (code == 12 || code == 13) zoom = 0.15;
    if (code >= 11) divisor = 2.0;
    vec2 t = (uv - c) / zoom + c;
    vec3 sum = vec3(0.0);
    if (code >= 2 && code <= 5) {
        for (int k = 0; k < code; ++k)
            sum += facet(t, 0.3, float(k) * 2.0 * PI / float(code));
    } else if (code == 6) {
        sum += facet(t, 0.0, 0.0);
        for (int k = 0; k < 4; ++k)
            sum += facet(t, 0.6, float(k) * 2.0 * PI / 4.0);
    } else if (code == 7) {
        sum += facet(t, 0.0, 0.0) + facet(t, 0.7, 0.0) + facet(t, 0.7, PI);
    } else if (code == 8) {
        sum += facet(t, 0.3, 0.0) + facet(t, 0.3, PI) + facet(t, 0.9, 0.0);
    } else if (code == 9) {
        sum += facet(t, 0.3, 0.0) + facet(t, 0.9, 0.0) + facet(t, 0.3, PI) + facet(t, 0.9, PI);
    } else if (code == 10) {
        sum += facet(t, 0.3, 0.0) + facet(t, 0.3, PI) + facet(t, 0.9, 0.0) + facet(t, 1.5, 0.0);
    } else if (code == 11) {
        sum += facet(t, 0.0, 0.0) + facet(t, 0.6, 0.0) + facet(t, 1.2, 0.0) + facet(t, 0.6, PI) + facet(t, 1.2, PI);
    } else if (code == 12) {
        sum += facet(t, 0.3, PI) + facet(t, 0.3, 0.0) + facet(t, 0.9, 0.0) + facet(t, 1.5, 0.0) + facet(t, 2.1, 0.0);
    } else if (code == 13) {
        sum += facet(t, 0.3, 0.0) + facet(t, 0.9, 0.0) + facet(t, 1.5, 0.0) + facet(t, 0.3, PI) + facet(t, 0.9, PI)
               + facet(t, 1.5, PI);
    } else if (code == 14) {
        for (int k = 0; k < 8; ++k)
            sum += facet(t, 0.5, float(k) * 2.0 * PI / 8.0);
    } else {
        fragColor = texture(g_BeamTexture, uv);
        return;
    }
    fragColor = vec4(sum / divisor, 1.0);
}
