#version 330 core
// Cross-section of a beam: lens profile x iris x four framing blades.
in vec2 uv;
uniform int g_IntensityType;
uniform float g_Iris;
uniform vec4 g_FrameADepths;
uniform vec4 g_FrameBDepths;
uniform float g_FramesAngle;
uniform float g_FramesResFactor;
uniform float g_UseFrames;
uniform float g_UseIris;
uniform vec2 g_BulbSize;
out vec4 fragColor;

float blade(vec2 p, float angleDeg, float a, float b)
{
    float t = radians(angleDeg);
    vec2 c = p - vec2(0.5);
    vec2 r = vec2(c.x * cos(t) - c.y * sin(t), c.x * sin(t) + c.y * cos(t)) + vec2(0.5);
    float yCut = 1.0 - 0.5 * (b + (a - b) * r.x);
    return 1.0 - smoothstep(yCut, yCut + g_FramesResFactor, r.y);
}

void main()
{
    float r = min(2.0 * distance(uv, vec2(0.5)), 1.0);
    float intensity = 1.0;
    if (g_IntensityType == 1)
        intensity = 1.0 - pow(r, 8.0);
    else if (g_IntensityType == 2)
        intensity = 1.0 - smoothstep(0.2, 0.99, r);
    else if (g_IntensityType == 3)
        intensity = 1.0 - pow(r, 2.1);
    else if (g_IntensityType == 4)
        intensity = clamp(cos(3.5 * r - 0.5) / 2.0 + 0.5, 0.0, 1.0) * (1.0 - smoothstep(0.98, 0.99, r));
    else if (g_IntensityType == 8)
        intensity = smoothstep(0.0, 0.3, uv.x) * (1.0 - smoothstep(0.7, 1.0, uv.x)) * smoothstep(0.0, 0.3, uv.y)
                    * (1.0 - smoothstep(0.7, 1.0, uv.y));
    float iris = 1.0 - smoothstep(0.98 * g_Iris, 0.99 * g_Iris, r);
    float frames = blade(uv, 180.0 - g_FramesAngle, g_FrameADepths.x, g_FrameBDepths.x)
                   * blade(uv, 270.0 - g_FramesAngle, g_FrameADepths.y, g_FrameBDepths.y)
                   * blade(uv, 0.0 - g_FramesAngle, g_FrameADepths.z, g_FrameBDepths.z)
                   * blade(uv, 90.0 - g_FramesAngle, g_FrameADepths.w, g_FrameBDepths.w);
    float aperture = mix(1.0, frames, g_UseFrames) * mix(1.0, iris, g_UseIris);
    fragColor = vec4(vec3(intensity * aperture), 1.0);
}
