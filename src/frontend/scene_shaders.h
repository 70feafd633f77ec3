#pragma once
// The GLSL of the 3D picture, written once for OpenGL 3.3 core and OpenGL ES
// 3.0 (only the first lines differ): the scene's shapes lit per pixel (or
// per corner, at the cheapest level) and shaded by their surface kind, the depth-only pass of the sun's shadow map,
// and the sky. Lighting is worked out in linear light and turned into display
// (sRGB) colour at the end of each shader; colours come in as display colours.
// The sRGB curve is taken as a gamma of 2 (a square on the way in, a square
// root on the way out): within a few percent of it, and a software
// rasteriser pays for a power per pixel far more than for a square root.
#include <string>

namespace fc::frontend::shaders {

// The lines that open every shader for the context's flavour.
std::string header(bool es);

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// The scene's shaders are built in variants by these macros: FC_GROUP (a
// ShadeGroup: the surface kinds the variant shades), FC_SHADOWS (reads of
// the sun's shadow map per pixel: 0, 1 or 4), FC_UNLIT (overlays in their
// own colours, no light) and FC_VERTEX_LIGHT (the sun and the sky worked out
// per corner, reflections and highlights too, and only the surface patterns
// per pixel: for the cheapest level, without a shadow map).
std::string sceneDefines(int group, int shadowReads, bool unlit, bool vertexLight = false);

// Compiles and links a program (`defines` come right after the version
// line); prints the log on failure.
unsigned buildProgram(bool es, const char* vertex, const char* fragment, const std::string& defines = "");

}  // namespace fc::frontend::shaders
