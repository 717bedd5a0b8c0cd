// The shadow pass: before the cameras draw, each depth-map layer of the
// frame's shadow plan (shadow_plan_internal.h) gets the depths of the
// meshes that cast shadows and that its view may hold. Every face is drawn
// (no culling), pushed back a little by a slope-scaled offset; the scene
// shader's normal offset does the rest against self-shadowing.

#include <GLES3/gl3.h>

#include <chrono>

#include "platform/render/camera.h"
#include "platform/render/gpu_resources_internal.h"
#include "platform/render/renderer.h"
#include "platform/render/shadow_plan_internal.h"
#include "platform/render/view_math_internal.h"

namespace platform {

namespace {

// FNV-1a over the bytes of `n` floats, continuing from `h`.
uint64_t HashFloats(uint64_t h, const float* f, size_t n) {
  const auto* b = reinterpret_cast<const unsigned char*>(f);
  for (size_t i = 0, bytes = n * sizeof(float); i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

}  // namespace

using render_detail::DrawItem;
using render_detail::FrustumPlanes;
using render_detail::InstanceData;
using render_detail::kShadowMapSize;
using render_detail::ShadowPlan;
using render_detail::SphereVisible;

bool Renderer::DrawShadowMaps(const ShadowPlan& plan, const Camera& mainCamera) {
  auto start = std::chrono::steady_clock::now();
  Gpu& g = *gpu_;
  if (!g.EnsureShadowMap()) return false;
  GLint target = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glUseProgram(g.depthProgram);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);

  stats_.shadowLayers = plan.layers;
  for (int layer = 0; layer < plan.layers; ++layer) {
    auto planes = FrustumPlanes(plan.viewProj[layer]);
    for (auto& b : g.buckets) b.clear();
    for (const DrawItem& it : g.items) {
      if (!it.castShadows || !mainCamera.cullingMask.Contains(it.layer)) continue;
      if (!SphereVisible(planes, it.centre, it.radius)) continue;
      g.buckets[it.mesh].push_back(it.data);
    }
    g.upload.clear();
    size_t offsets[kMeshKindCount];
    uint64_t key = HashFloats(14695981039346656037ull, plan.viewProj[layer].m.data(), 16);
    for (int k = 0; k < kMeshKindCount; ++k) {
      offsets[k] = g.upload.size();
      g.upload.insert(g.upload.end(), g.buckets[k].begin(), g.buckets[k].end());
      uint64_t count = g.buckets[k].size();
      key = (key ^ count) * 1099511628211ull;
      // Position, orientation and scale: the rows (colour and texture do not cast).
      for (const InstanceData& d : g.buckets[k])
        key = HashFloats(HashFloats(HashFloats(key, d.row0, 4), d.row1, 4), d.row2, 4);
    }
    key |= 1;  // never 0, which marks a layer not drawn
    if (g.shadowLayerKey[layer] == key) continue;
    g.shadowLayerKey[layer] = key;
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, g.shadowMap, 0, layer);
    glClear(GL_DEPTH_BUFFER_BIT);
    ++stats_.shadowMaps;
    if (g.upload.empty()) continue;
    glUniformMatrix4fv(g.uDepthViewProj, 1, GL_FALSE, plan.viewProj[layer].m.data());
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.upload.size() * sizeof(InstanceData)),
                 g.upload.data(), GL_STREAM_DRAW);
    for (int k = 0; k < kMeshKindCount; ++k) {
      if (g.buckets[k].empty()) continue;
      g.BindMeshInstances(k, offsets[k]);
      glDrawElementsInstanced(GL_TRIANGLES, g.meshIndexCount[k], GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(g.buckets[k].size()));
      ++stats_.drawCalls;
    }
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  stats_.shadowMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

}  // namespace platform
