#version 330 core
#ifdef LAYERED
// The map is one layer of an array target that holds several lights' maps.
#extension GL_ARB_shader_viewport_layer_array : require
uniform int g_layer;
#endif
#ifdef INSTANCED
// One world matrix per drawn copy, the one the single draw takes as a
// uniform.
layout(location = 0) in vec3 vertexPosition;
layout(location = 3) in mat4 g_worldMat;
#else
in vec3 vertexPosition;
uniform mat4 g_worldMat;
#endif
uniform mat4 g_lightViewProjectMat;
out float lightDepth;
void main()
{
    vec4 clip = g_lightViewProjectMat * g_worldMat * vec4(vertexPosition, 1.0);
    gl_Position = clip;
    lightDepth = clip.z;
#ifdef LAYERED
    gl_Layer = g_layer;
#endif
}
