#pragma once
// The renderer's GL objects and per-frame scratch lists, and the data laid
// out for the GPU. Engine-private: only the render module's own files
// include this.
//
// Lifetime: the objects live in one context (Gpu::context: the window's or
// the process's offscreen one) and are made by Init and freed by Release,
// each with that context current. A window that closes takes them with it.

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/core/debug_lines.h"
#include "platform/core/status.h"
#include "platform/math/vec.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/shadow_plan_internal.h"
#include "platform/ui/ui_draw.h"

namespace platform {

namespace render_detail {

// One mesh instance as the scene shader's per-instance attributes take it:
// the model matrix's top three rows, colour, scale and texture layer.
struct InstanceData {
  float row0[4], row1[4], row2[4];
  float color[4];
  float scale[4];
  float extra[4];
};
static_assert(sizeof(InstanceData) == 96);

// A UI vertex: screen pixels, atlas uv, colour, and 1 when sampled from the
// font atlas (0: solid).
struct QuadVertex {
  float x, y, u, v;
  float r, g, b, a;
  float textured;
};

// A debug line end: world position and colour.
struct LineVertex {
  float x, y, z;
  float r, g, b, a;
};

// A mesh of this frame, shared by every camera: its instance, its bounding
// sphere in world space (metres), its layer and mesh kind.
struct DrawItem {
  InstanceData data;
  Vec3 centre;
  float radius;
  int layer;
  int mesh;
  bool castShadows;
};

}  // namespace render_detail

struct Renderer::Gpu {
  // The context these objects live in.
  void* context = nullptr;
  int windowGeneration = -1;
  bool initialised = false;

  GLuint sceneProgram = 0, lineProgram = 0, quadProgram = 0, depthProgram = 0;
  GLint uViewProj = -1, uCameraPos = -1, uAmbient = -1, uFogColor = -1, uFogDensity = -1, uLightCount = -1;
  GLint uLightPos = -1, uLightDir = -1, uLightColor = -1, uTextures = -1;
  GLint uBrightness = -1;
  GLint uLightShadow = -1, uShadowMatrix = -1, uShadowMap = -1, uShadowTexel = -1;
  GLint uLineViewProj = -1, uQuadScreen = -1, uQuadAtlas = -1, uDepthViewProj = -1;

  GLuint meshVao[kMeshKindCount] = {}, meshVbo[kMeshKindCount] = {}, meshIbo[kMeshKindCount] = {};
  GLsizei meshIndexCount[kMeshKindCount] = {};
  float meshRadius[kMeshKindCount] = {};
  GLuint instanceVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLuint quadVao = 0, quadVbo = 0;
  GLuint textures = 0;
  GLuint atlas = 0;
  int atlasVersion = -1, atlasWidth = 0, atlasHeight = 0;
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboWidth = 0, fboHeight = 0;
  GLint maxRenderbuffer = 0;
  // The shadow maps: a depth array texture (a 1 x 1 x 1 stand-in until a
  // light first casts shadows, then kShadowMapSize square, kMaxShadowLayers
  // layers) and the framebuffer the shadow pass draws into.
  GLuint shadowMap = 0, shadowFbo = 0;
  int shadowMapSize = 0;
  // What each layer holds (a hash of its view and casters; 0: nothing yet),
  // so a layer whose light and casters stood still is not drawn again.
  uint64_t shadowLayerKey[render_detail::kMaxShadowLayers] = {};

  std::vector<render_detail::DrawItem> items;
  std::vector<render_detail::InstanceData> buckets[kMeshKindCount];
  std::vector<render_detail::InstanceData> upload;
  std::vector<UiQuad> quads;
  std::vector<render_detail::QuadVertex> quadVertices;
  std::vector<DebugLine> lines;
  std::vector<render_detail::LineVertex> lineVertices;

  /// Makes every object in the current context; fails with the reason (a
  /// shader that does not build, a GL error).
  Status Init();
  void Release();  // deletes the GL objects; their context must be current
  /// Binds a framebuffer of `width` x `height` pixels, remade when the size
  /// changes; fails beyond maxRenderbuffer per side.
  Status EnsureFbo(int width, int height);
  /// Gives the shadow map its full size (the first time a light casts);
  /// false when the GPU cannot make it.
  bool EnsureShadowMap();
  /// Draws UI quads (screen pixels on a `width` x `height` target) over what
  /// is there, blended; quads of alpha 0 are left out.
  void DrawQuads(const std::vector<UiQuad>& q, int width, int height);
  /// Binds mesh kind `kind`'s vertex array with its per-instance attributes
  /// reading from instance `firstInstance` of the instance buffer (which
  /// must be bound and filled).
  void BindMeshInstances(int kind, size_t firstInstance);
};

}  // namespace platform
