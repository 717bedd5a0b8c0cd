// The scene pass: every enabled camera from the lowest depth up draws the
// meshes on its culling layers that its frustum may hold, instanced by mesh
// kind, lit by the lights that reach its view, shadowed by the depth maps
// the shadow pass drew for the main camera's lights (shadow_pass.cpp).
// Overlays follow it (overlay_pass.cpp).

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gpu_resources_internal.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_look_internal.h"
#include "platform/render/shadow_plan_internal.h"
#include "platform/render/view_math_internal.h"

namespace platform {

using render_detail::DrawItem;
using render_detail::FrustumPlanes;
using render_detail::InstanceData;
using render_detail::Mat4;
using render_detail::Perspective;
using render_detail::ReadSceneLook;
using render_detail::SceneLook;
using render_detail::ShadowInfoFor;
using render_detail::ShadowPlan;
using render_detail::SphereVisible;
using render_detail::ViewMatrix;

namespace {
using Clock = std::chrono::steady_clock;

// One camera's view of this frame: where it looks from and the lights that
// light it, directional first, then by how near their reach comes.
struct CameraView {
  Camera* camera = nullptr;
  Vec3 position;
  Mat4 viewProj;
  std::array<render_detail::Plane, 6> planes;
  const Light* lights[kMaxLights] = {};
  size_t lightCount = 0;
};

// Fills view.lights with the kMaxLights best-scored lights, so view.planes and view.position must
// be set first. Directional lights score -1 and so sort before the others, which score the gap
// between the camera and the edge of their range: a light 10 m away with range 4 scores 6, and one
// whose range holds the camera scores 0. Lights without intensity, and local lights without range
// or with a reach outside the frustum, take no slot.
template <class LightList>
void PickLights(const LightList& all, CameraView& view) {
  struct Pick {
    float score;
    Light* light;
  };
  std::array<Pick, 64> picks;
  size_t pickCount = 0;
  for (Light* l : all) {
    if (l->intensity <= 0) continue;
    float score = -1;
    if (l->kind != LightKind::Directional) {
      if (l->range <= 0) continue;
      Vec3 lp = l->transform().position();
      if (!SphereVisible(view.planes, lp, l->range)) continue;
      score = std::max(0.0f, Distance(lp, view.position) - l->range);
    }
    // The candidate buffer is fixed at 64, which keeps this free of allocation; lights later in
    // the list than the 64th candidate are not considered.
    if (pickCount < picks.size()) picks[pickCount++] = {score, l};
  }
  size_t count = std::min<size_t>(pickCount, kMaxLights);
  std::partial_sort(picks.begin(), picks.begin() + static_cast<long>(count),
                    picks.begin() + static_cast<long>(pickCount),
                    [](const Pick& a, const Pick& b) { return a.score < b.score; });
  for (size_t i = 0; i < count; ++i) view.lights[i] = picks[i].light;
  view.lightCount = count;
}

}  // namespace

// Works in stages: one DrawItem per registered mesh, one CameraView per camera, the shadow pass,
// then a cull, upload and draw for each camera. The views are built before anything is drawn
// because the shadow plan needs the first camera's lights, and every camera's lighting needs the
// finished plan.
void Renderer::DrawScene(Engine& engine, int width, int height) {
  Gpu& g = *gpu_;
  auto prepareStart = Clock::now();
  // Adds the time since prepareStart. The loop below sets prepareStart again for each camera,
  // after its depth clear, so the shadow pass and the GL calls stay out of the sum.
  auto prepared = [&] {
    stats_.prepareMilliseconds +=
        std::chrono::duration<double, std::milli>(Clock::now() - prepareStart).count();
  };
  SceneLook look = ReadSceneLook(engine);

  // One record per visible mesh, shared by every camera and the shadow pass.
  g.items.clear();
  g.items.reserve(meshes_.size());
  for (MeshRenderer* m : meshes_) {
    Transform& t = m->transform();
    Vec3 p = t.position(), s = t.lossyScale();
    Quat q = t.rotation();
    // The object's axes, rotated and scaled, become the columns of a 3x4 matrix stored by rows, so
    // the vertex shader needs one dot product per coordinate. An unrotated mesh at x = 5 with x
    // scale 2 gets row0 = (2, 0, 0, 5), which takes local x 0.5 to 6.
    Vec3 r = q * Vec3::Right() * s.x, u = q * Vec3::Up() * s.y, f = q * Vec3::Forward() * s.z;
    DrawItem it;
    InstanceData& d = it.data;
    d.row0[0] = r.x, d.row0[1] = u.x, d.row0[2] = f.x, d.row0[3] = p.x;
    d.row1[0] = r.y, d.row1[1] = u.y, d.row1[2] = f.y, d.row1[3] = p.y;
    d.row2[0] = r.z, d.row2[1] = u.z, d.row2[2] = f.z, d.row2[3] = p.z;
    d.color[0] = m->color.r, d.color[1] = m->color.g, d.color[2] = m->color.b, d.color[3] = 1;
    // The vertex shader divides by the texture scale, so it must stay above zero.
    d.scale[0] = s.x, d.scale[1] = s.y, d.scale[2] = s.z, d.scale[3] = std::max(0.01f, m->textureScale);
    d.extra[0] = static_cast<float>(m->texture), d.extra[1] = d.extra[2] = d.extra[3] = 0;
    // The kind indexes meshRadius here and the buckets later, so a value outside the enum is
    // pulled into range.
    it.mesh = std::clamp(static_cast<int>(m->mesh), 0, kMeshKindCount - 1);
    it.centre = p;
    // The largest absolute scale keeps the sphere around the mesh under any rotation and for
    // mirrored objects: scale (1, -3, 2) triples the mesh's own radius.
    it.radius = g.meshRadius[it.mesh] * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    it.layer = m->gameObject().layer();
    it.castShadows = m->castShadows;
    g.items.push_back(it);
  }

  // Equal depths draw in the order the cameras were enabled. A placed
  // viewpoint is drawn by the main camera alone.
  std::vector<Camera*> cams(cameras_.begin(), cameras_.end());
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (viewOverride_ && cams.size() > 1) cams.resize(1);

  float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  std::vector<CameraView> views(cams.size());
  for (size_t ci = 0; ci < cams.size(); ++ci) {
    Camera& cam = *cams[ci];
    CameraView& v = views[ci];
    v.camera = &cam;
    Transform& ct = cam.transform();
    v.position = ct.position();
    Quat rotation = ct.rotation();
    if (viewOverride_ && ci == 0) v.position = viewOverride_->position, rotation = viewOverride_->rotation;
    // Keeps the depth range from collapsing or turning round in the projection: near is at least
    // 0.001 and far at least 1% beyond it, so near 0.3 with far 0.1 gives far 0.303.
    float zNear = std::max(1e-3f, cam.nearClipPlane);
    float zFar = std::max(zNear * 1.01f, cam.farClipPlane);
    v.viewProj =
        Perspective(Clamp(cam.fieldOfView, 1, 179), aspect, zNear, zFar) * ViewMatrix(v.position, rotation);
    v.planes = FrustumPlanes(v.viewProj);
    PickLights(lights_, v);
  }
  ShadowPlan plan;
  if (shadows_ && !views.empty()) plan = render_detail::PlanShadows(views[0].lights, views[0].lightCount);
  prepared();
  // When the maps cannot be drawn, the plan goes back to the default one used with shadows off, so
  // no light refers to a layer that was not drawn.
  if (plan.layers > 0 && !DrawShadowMaps(plan, *views[0].camera)) plan = ShadowPlan();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear leaves depth untouched while the depth mask is off, so this has to come before the
  // clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // our meshes wind clockwise on screen when seen from outside
  glCullFace(GL_BACK);
  glClearColor(look.fogColor.x, look.fogColor.y, look.fogColor.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Flicker follows the game clock, so a paused game holds its lights still.
  const double clock = engine.time().time;
  for (size_t ci = 0; ci < views.size(); ++ci) {
    CameraView& v = views[ci];
    Camera& cam = *v.camera;
    // Later cameras keep the colours already drawn and clear depth alone, so their meshes cover
    // the earlier picture whatever its distances were.
    if (ci > 0) glClear(GL_DEPTH_BUFFER_BIT);
    prepareStart = Clock::now();
    ++stats_.cameras;

    const size_t lightCount = v.lightCount;
    float lpos[kMaxLights * 4] = {}, ldir[kMaxLights * 4] = {}, lcol[kMaxLights * 4] = {};
    float lshadow[kMaxLights * 4] = {};
    for (size_t i = 0; i < lightCount; ++i) {
      const Light& l = *v.lights[i];
      Vec3 p = l.transform().position(), f = l.transform().forward();
      bool directional = l.kind == LightKind::Directional;
      lpos[i * 4] = p.x, lpos[i * 4 + 1] = p.y, lpos[i * 4 + 2] = p.z;
      // A w of 0 is how the shader knows a directional light; local lights have a range above 0
      // because PickLights drops the rest.
      lpos[i * 4 + 3] = directional ? 0 : l.range;
      ldir[i * 4] = f.x, ldir[i * 4 + 1] = f.y, ldir[i * 4 + 2] = f.z;
      // Half the full cone angle, in radians. A spotAngle of 60 gives an outer half-angle of 30
      // degrees (cosine 0.866) and, at 0.8 of it, an inner one of 24 degrees (cosine 0.914); the
      // light fades between the two. The clamp keeps the two cosines apart, as the shader's
      // smoothstep needs.
      float half = Clamp(l.spotAngle, 0.1f, 179.9f) * 0.5f * kDegToRad;
      // No cosine can be -2, so the shader's test against -1.5 tells a light without a cone from
      // the widest spot.
      ldir[i * 4 + 3] = l.kind == LightKind::Spot ? std::cos(half) : -2.0f;
      float intensity = l.intensity * l.FlickerFactor(clock);
      lcol[i * 4] = l.color.r * intensity, lcol[i * 4 + 1] = l.color.g * intensity;
      lcol[i * 4 + 2] = l.color.b * intensity;
      lcol[i * 4 + 3] = std::cos(half * 0.8f);
      // The plan was made from the first view's light list, so its entries line up by index.
      // Another camera may hold the same light in a different slot, so there it is looked up by
      // the light itself.
      if (ci == 0)
        std::copy_n(&plan.lightInfo[i * 4], 4, &lshadow[i * 4]);
      else
        ShadowInfoFor(plan, &l, &lshadow[i * 4]);
    }
    for (size_t i = lightCount; i < kMaxLights; ++i) lshadow[i * 4] = -1;
    if (ci == 0) stats_.lights = static_cast<int>(lightCount);

    for (auto& b : g.buckets) b.clear();
    for (const DrawItem& it : g.items) {
      if (!cam.cullingMask.Contains(it.layer)) continue;
      if (!SphereVisible(v.planes, it.centre, it.radius)) continue;
      g.buckets[it.mesh].push_back(it.data);
    }
    g.upload.clear();
    size_t offsets[kMeshKindCount];
    for (int k = 0; k < kMeshKindCount; ++k) {
      // Where this kind's run starts in the shared buffer, counted in instances: buckets of 3, 0
      // and 2 give offsets 0, 3 and 3.
      offsets[k] = g.upload.size();
      g.upload.insert(g.upload.end(), g.buckets[k].begin(), g.buckets[k].end());
    }
    prepared();
    // A camera that sees no mesh still counts in the stats and has had its depth clear, but needs
    // no upload or draw.
    if (g.upload.empty()) continue;
    stats_.instances += static_cast<int>(g.upload.size());

    glUseProgram(g.sceneProgram);
    glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, v.viewProj.m.data());
    glUniform3f(g.uCameraPos, v.position.x, v.position.y, v.position.z);
    glUniform3f(g.uAmbient, look.ambient.x, look.ambient.y, look.ambient.z);
    glUniform3f(g.uFogColor, look.fogColor.x, look.fogColor.y, look.fogColor.z);
    glUniform1f(g.uFogDensity, look.fog);
    glUniform1f(g.uBrightness, brightness_);
    glUniform1i(g.uLightCount, static_cast<GLint>(lightCount));
    glUniform4fv(g.uLightPos, kMaxLights, lpos);
    glUniform4fv(g.uLightDir, kMaxLights, ldir);
    glUniform4fv(g.uLightColor, kMaxLights, lcol);
    glUniform4fv(g.uLightShadow, kMaxLights, lshadow);
    // The upload reads plan.layers matrices onward from the first, so Mat4 must hold nothing but
    // its 16 floats.
    if (plan.layers > 0)
      glUniformMatrix4fv(g.uShadowMatrix, plan.layers, GL_FALSE, plan.viewProj[0].m.data());
    glUniform1f(g.uShadowTexel, 1.0f / static_cast<float>(std::max(1, g.shadowMapSize)));
    // The two samplers have different types and so must name different texture units, even when no
    // light casts shadows; GL refuses a draw where they share one.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, g.shadowMap);
    glUniform1i(g.uShadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, g.textures);
    glUniform1i(g.uTextures, 0);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    // Giving the buffer new storage for each camera lets the driver keep the old contents for
    // draws still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.upload.size() * sizeof(InstanceData)),
                 g.upload.data(), GL_STREAM_DRAW);
    for (int k = 0; k < kMeshKindCount; ++k) {
      if (g.buckets[k].empty()) continue;
      // ES 3.0 instanced draws take no first-instance argument, so the start of the run is passed
      // when the mesh is bound.
      g.BindMeshInstances(k, offsets[k]);
      // A plane is drawn from both sides; the fragment shader turns the normal round on back faces
      // so that each side is lit properly.
      if (static_cast<MeshKind>(k) == MeshKind::Plane)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      glDrawElementsInstanced(GL_TRIANGLES, g.meshIndexCount[k], GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(g.buckets[k].size()));
      ++stats_.drawCalls;
    }
    glBindVertexArray(0);
  }

  if (viewOverride_) return;
  DrawOverlays(engine, width, height, views.empty() ? nullptr : &views[0].viewProj);
}

}  // namespace platform
