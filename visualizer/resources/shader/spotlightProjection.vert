#version 330 core
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_invertViewProjMat;
uniform mat4 g_lightTextureMat;
out vec4 clipPos;
// A surface point is the inverse camera transform of (x, y, depth, 1) in
// normalised device coordinates, which times the clip w is the transform of
// (clip x, clip y, 0, clip w) plus depth w times its third column: the
// first part is linear in the vertex, so the fragments get it exactly by
// interpolation and only add the depth's share. The same goes for the
// point in the light's texture space.
out vec4 worldBase;
out vec4 lightTexBase;
flat out vec4 worldDepthAxis;
flat out vec4 lightTexDepthAxis;
void main()
{
    clipPos = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    gl_Position = clipPos;
    worldBase = g_invertViewProjMat * vec4(clipPos.xy, 0.0, clipPos.w);
    lightTexBase = g_lightTextureMat * worldBase;
    worldDepthAxis = g_invertViewProjMat[2];
    lightTexDepthAxis = g_lightTextureMat * worldDepthAxis;
}
