#version 330 core
// Beam volume: a unit cone or box stretched along the beam (local +y).
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_lightWorldMat;
uniform mat4 g_lightProjectionMat;
uniform mat4 g_lightViewProjectMat;
uniform float g_beamLength;
uniform float g_beamAngle;
uniform vec2 g_bulbSize;
out vec4 worldPoint;
out vec4 clipPos;
out vec4 lightTexPos;
out vec4 lightClipPos;
void main()
{
    vec3 p = vertexPosition;
    p.y += 0.5;
    p.y = min(4095.0, p.y * g_beamLength);
    float t = tan(g_beamAngle / 2.0) * p.y;
    p.x *= g_bulbSize.x - 1.0 + 2.0 * t;
    p.z *= g_bulbSize.y - 1.0 + 2.0 * t;
    clipPos = g_modelViewProjectionMat * vec4(p, 1.0);
    gl_Position = clipPos;
    worldPoint = vec4((g_lightWorldMat * vec4(p, 1.0)).xyz, 1.0);
    // Linear in the point, so the fragments get them exactly by interpolation.
    lightTexPos = g_lightProjectionMat * worldPoint;
    lightClipPos = g_lightViewProjectMat * worldPoint;
}
