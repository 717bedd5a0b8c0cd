#pragma once
// The renderer's GLSL ES 3.00 programs and their building. Engine-private:
// only the render module's own files include this.
//
//   scene   instanced meshes: lit by up to kMaxLights lights (the uniform
//           arrays hold 8), with ambient light, fog and a texture layer
//           and the shadows of up to kMaxShadowedLights lights from one
//           depth-map array (kMaxShadowLayers layers)
//   depth   the same instances into a depth map only (the shadow pass)
//   line    debug lines in world space, coloured per vertex
//   quad    UI quads in screen pixels (top-left origin), solid or sampled
//           from the font atlas's red channel

#include <GLES3/gl3.h>

#include <string>

namespace platform::render_detail {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kLineVertex;
extern const char* const kColorFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

/// Compiles and links a program in the current context; 0 with `error` set
/// (the driver's log) when a stage does not compile or the program does not
/// link. The caller owns the program.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace platform::render_detail
