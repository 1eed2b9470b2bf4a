#version 330 core
// Beam volume: a unit cone or box stretched along the beam (local +y).
// Whatever the fragment stage needs of the light, the camera and the haze
// is handed on from here: a software rasteriser reads a varying far more
// cheaply than a uniform in a fragment program.
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_lightWorldMat;
uniform mat4 g_lightProjectionMat;
uniform mat4 g_lightViewProjectMat;
uniform float g_beamLength;
uniform float g_beamAngle;
uniform vec2 g_bulbSize;
// Where the view rays come from: the eye (w 1) or, for a parallel view,
// minus the view direction (w 0); and that place in the light texture,
// light clip and camera clip spaces.
uniform vec4 g_rayFrom;
uniform vec4 g_rayFromLightTex;
uniform vec4 g_rayFromLightClip;
uniform vec4 g_rayFromCamClip;
// The faces a view ray may leave the volume by, as planes scaled so that
// their value at a point of the ray is what the fragment stage compares
// (see there); unused entries are (0, 0, 0, -1e30).
uniform vec4 g_exitFaces[24];
#ifdef BEAM_HULL
// Built with BEAM_HULL the program draws the volume's outline on the screen
// (a few triangles covering it, their corners given in the stretched frame)
// instead of its front faces: a few large triangles in place of many thin
// ones, each of which the rasteriser would shade block by block. The ray's
// point then lies on the outline, inside the volume, in front of it or
// behind it, and the ray also needs the faces it comes in by: those of the others
// (e > 0), scaled by 1 / e so that k = their value at the point puts the
// entry at t = k / (1 - k) from the eye, t = k for a parallel view, the
// largest k being the face met last; unused entries (0, 0, 0, -1e30). It
// is drawn for volumes with at most twelve faces of either kind, or, built
// with BEAM_HULL_WIDE as well, sixteen exit faces and twelve entry faces. Its
// triangles lie at a depth nowhere behind the volume's front (vertexDepth,
// normalised), for the early depth test.
in float vertexDepth;
uniform vec4 g_entryFaces[24];
out vec4 entryFaces0;
out vec4 entryFaces1;
out vec4 entryFaces2;
#endif
uniform vec3 g_lightPos;
uniform float g_haze;
uniform vec4 g_lightColor;
uniform vec3 g_fogMove;
uniform float g_fogStructure;
uniform float g_fogScale;
// The point on the volume, in world, light texture, light clip and camera
// clip space, and the direction of the view ray through it in each (the
// ray runs point + t direction, t from 0 at the point to the far side).
// All are linear in the point, so the fragments get them exactly by
// interpolation.
out vec4 worldPoint;
out vec4 lightTexPos;
out vec4 lightClipPos;
out vec4 clipPos;
out vec4 rayDir;
out vec4 lightTexDir;
out vec4 lightClipDir;
out vec4 clipDir;
// The fog texture coordinate of a world point x is x times w plus xyz
// (the same for every point: the fragments find it from the ray's points).
flat out vec4 fogFrame;
// The exit faces' values at the point, four by four (the outline's
// program takes only the first twelve, or sixteen).
out vec4 exitFaces0;
out vec4 exitFaces1;
out vec4 exitFaces2;
#if !defined(BEAM_HULL) || defined(BEAM_HULL_WIDE)
out vec4 exitFaces3;
#endif
#ifndef BEAM_HULL
out vec4 exitFaces4;
out vec4 exitFaces5;
#endif
// The light's position and the fog's structure; its colour times the haze.
flat out vec4 lightPosFog;
flat out vec3 beamColour;
void main()
{
    vec3 p = vertexPosition;
#ifndef BEAM_HULL
    p.y += 0.5;
    p.y = min(4095.0, p.y * g_beamLength);
    float t = tan(g_beamAngle / 2.0) * p.y;
    p.x *= g_bulbSize.x - 1.0 + 2.0 * t;
    p.z *= g_bulbSize.y - 1.0 + 2.0 * t;
#endif
    clipPos = g_modelViewProjectionMat * vec4(p, 1.0);
    gl_Position = clipPos;
    worldPoint = vec4((g_lightWorldMat * vec4(p, 1.0)).xyz, 1.0);
    lightTexPos = g_lightProjectionMat * worldPoint;
    lightClipPos = g_lightViewProjectMat * worldPoint;
    float w = g_rayFrom.w;
    rayDir = worldPoint * w - g_rayFrom;
    lightTexDir = lightTexPos * w - g_rayFromLightTex;
    lightClipDir = lightClipPos * w - g_rayFromLightClip;
    clipDir = clipPos * w - g_rayFromCamClip;
    float fogScale = 0.002 * g_fogScale;
    fogFrame = vec4(g_fogMove * fogScale, fogScale);
    vec4 f[6];
    for (int i = 0; i < 6; ++i) {
        f[i] = vec4(dot(g_exitFaces[4 * i], worldPoint), dot(g_exitFaces[4 * i + 1], worldPoint),
                    dot(g_exitFaces[4 * i + 2], worldPoint), dot(g_exitFaces[4 * i + 3], worldPoint));
    }
    exitFaces0 = f[0];
    exitFaces1 = f[1];
    exitFaces2 = f[2];
#if !defined(BEAM_HULL) || defined(BEAM_HULL_WIDE)
    exitFaces3 = f[3];
#endif
#ifdef BEAM_HULL
    for (int i = 0; i < 3; ++i) {
        f[i] = vec4(dot(g_entryFaces[4 * i], worldPoint), dot(g_entryFaces[4 * i + 1], worldPoint),
                    dot(g_entryFaces[4 * i + 2], worldPoint), dot(g_entryFaces[4 * i + 3], worldPoint));
    }
    entryFaces0 = f[0];
    entryFaces1 = f[1];
    entryFaces2 = f[2];
    gl_Position.z = vertexDepth * clipPos.w;
#else
    exitFaces4 = f[4];
    exitFaces5 = f[5];
#endif
    lightPosFog = vec4(g_lightPos, g_fogStructure);
    beamColour = g_haze * g_lightColor.rgb;
}
