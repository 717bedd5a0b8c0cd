// The passes over the scene: the UI, the debug overlay (lines and the
// frame readout), and the placeholder frame drawn while the app is
// suspended.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/render/gpu_resources_internal.h"
#include "platform/render/overlay_text.h"
#include "platform/render/renderer.h"
#include "platform/render/view_math_internal.h"
#include "platform/ui/ui_draw.h"
#if __has_include("platform/physics/physics_world.h")
#include "platform/physics/physics_world.h"
// Defined only when the header can be found, so the renderer also builds without physics;
// DebugSources then leaves that query out.
#define CREAK_RENDER_HAS_PHYSICS 1
#endif
#if __has_include("platform/nav/nav_mesh.h")
#include "platform/nav/nav_mesh.h"
#define CREAK_RENDER_HAS_NAV 1
#endif

namespace platform {

using render_detail::LineVertex;
using render_detail::Mat4;
using render_detail::QuadVertex;

namespace {

// The engine hands out one subsystem per type, so the known sources
// (physics, navigation) are asked by type, and the first other one too.
std::vector<const DebugLineSource*> DebugSources(const Engine& engine) {
  std::vector<const DebugLineSource*> out;
  // Skips a subsystem the engine does not have (null) and one already listed. The general query
  // below may return the physics world or the nav mesh again, and its lines would otherwise be
  // collected twice.
  auto add = [&](const DebugLineSource* s) {
    if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
#ifdef CREAK_RENDER_HAS_PHYSICS
  add(engine.Get<PhysicsWorld>());
#endif
#ifdef CREAK_RENDER_HAS_NAV
  add(engine.Get<NavMesh>());
#endif
  add(engine.Get<DebugLineSource>());
  return out;
}

}  // namespace

// Turns each visible quad into two triangles and draws them all in one call. With the depth test
// off, list order decides what covers what, so a background must come before its text. The whole
// vertex buffer is replaced on each call, so a frame can call this several times. Blending is off
// again at the end, but the depth test stays off: a caller that needs it must turn it back on.
void Renderer::Gpu::DrawQuads(const std::vector<UiQuad>& q, int width, int height) {
  if (q.empty()) return;
  quadVertices.clear();
  quadVertices.reserve(q.size() * 6);
  for (const UiQuad& u : q) {
    if (u.color.a <= 0) continue;
    float t = u.textured ? 1.0f : 0.0f;
    // Corners run top left, top right, bottom right, bottom left. A quad from (10, 20) to (30, 40)
    // gives a = (10, 20), b = (30, 20), c = (30, 40), d = (10, 40), and the triangles a b c and a
    // c d share the diagonal a-c.
    QuadVertex a{u.min.x, u.min.y, u.uv0.x, u.uv0.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex b{u.max.x, u.min.y, u.uv1.x, u.uv0.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex c{u.max.x, u.max.y, u.uv1.x, u.uv1.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex d{u.min.x, u.max.y, u.uv0.x, u.uv1.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    quadVertices.insert(quadVertices.end(), {a, b, c, a, c, d});
  }
  // Reached with nothing to draw when each quad had alpha 0; returning here leaves the GL state as
  // it was.
  if (quadVertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(quadProgram);
  glUniform2f(uQuadScreen, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glUniform1i(uQuadAtlas, 0);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
               quadVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Builds the placeholder in the shared quad list, back to front: the label, the close box, then
// the X on top of it. The target framebuffer must already be bound, as the clear and the quads go
// to whichever one is.
void Renderer::DrawSuspended(Engine& engine, int width, int height) {
  Gpu& g = *gpu_;
  glClearColor(0.03f, 0.03f, 0.035f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  auto& q = g.quads;
  q.clear();
  float w = static_cast<float>(width), h = static_cast<float>(height);
  const std::string& label = engine.app().suspendedLabel;
  // One text pixel per 160 pixels of height, never below 1: a height of 720 gives 4.5.
  float scale = std::max(1.0f, h / 160.0f);
  Vec2 size = MeasureOverlayText(label, scale);
  // Text size grows in step with scale, so one correction is enough. On a 400 pixel wide target a
  // 720 pixel label is over the 360 limit, and its scale is halved. The size is measured again
  // because the centring below uses it.
  if (size.x > w * 0.9f && size.x > 0) {
    scale *= w * 0.9f / size.x;
    size = MeasureOverlayText(label, scale);
  }
  AppendOverlayText(label, {(w - size.x) * 0.5f, (h - size.y) * 0.5f}, scale, {0.85f, 0.85f, 0.85f, 1}, q);
  Application::Box box = Application::SuspendedCloseBox(width, height);
  UiQuad frame;
  frame.min = {box.x0, box.y0};
  frame.max = {box.x1, box.y1};
  frame.color = {0.8f, 0.8f, 0.8f, 1};
  q.push_back(frame);
  float side = box.x1 - box.x0;
  // Makes the X 60% as tall as the box is wide: a 50 pixel box and a letter 7 pixels tall at scale
  // 1 give 30 / 7, about 4.3. The max keeps the divisor from being zero.
  float xScale = side * 0.6f / std::max(1.0f, MeasureOverlayText("X", 1).y);
  Vec2 xs = MeasureOverlayText("X", xScale);
  AppendOverlayText("X", {box.x0 + (side - xs.x) * 0.5f, box.y0 + (side - xs.y) * 0.5f}, xScale,
                    {0.1f, 0.1f, 0.1f, 1}, q);
  g.DrawQuads(q, width, height);
}

// Draws in the order UI, debug lines, readout, each over the one before. The UI and the readout
// share the quad list, which is why it is cleared between them. A null firstViewProj (no camera to
// see the lines) skips the lines but not the readout.
void Renderer::DrawOverlays(Engine& engine, int width, int height, const Mat4* firstViewProj) {
  Gpu& g = *gpu_;
  // The UI over the scene.
  g.quads.clear();
  if (auto* ui = engine.Get<UiDrawSource>()) {
    ui->BuildDrawList(width, height, g.quads);
    UiAtlas atlas = ui->Atlas();
    // The atlas is uploaded again only when its version or size changes. This must come before
    // DrawQuads, which samples the texture.
    if (atlas.alpha && atlas.width > 0 && atlas.height > 0 &&
        (atlas.version != g.atlasVersion || atlas.width != g.atlasWidth || atlas.height != g.atlasHeight)) {
      glBindTexture(GL_TEXTURE_2D, g.atlas);
      // Rows are one byte a pixel with no padding. Under GL's default alignment of 4, a 130 pixel
      // wide atlas would be read as if its rows were 132 bytes long, and the glyphs would be
      // skewed.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   atlas.alpha);
      g.atlasVersion = atlas.version;
      g.atlasWidth = atlas.width;
      g.atlasHeight = atlas.height;
    }
  }
  g.DrawQuads(g.quads, width, height);
  if (!g.quads.empty()) ++stats_.drawCalls;
  g.quads.clear();

  // Debug lines over the scene and the UI, seen by the first camera.
  if (debugOverlay_ && firstViewProj) {
    g.lines.clear();
    for (const DebugLineSource* src : DebugSources(engine)) src->CollectDebugLines(g.lines);
    if (!g.lines.empty()) {
      g.lineVertices.clear();
      g.lineVertices.reserve(g.lines.size() * 2);
      for (const DebugLine& l : g.lines) {
        g.lineVertices.push_back({l.a.x, l.a.y, l.a.z, l.color.r, l.color.g, l.color.b, l.color.a});
        g.lineVertices.push_back({l.b.x, l.b.y, l.b.z, l.color.r, l.color.g, l.color.b, l.color.a});
      }
      // Set here in full because DrawQuads may have returned early, or have left blending off.
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(g.lineProgram);
      glUniformMatrix4fv(g.uLineViewProj, 1, GL_FALSE, firstViewProj->m.data());
      glBindVertexArray(g.lineVao);
      glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.lineVertices.size() * sizeof(LineVertex)),
                   g.lineVertices.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(g.lineVertices.size()));
      glBindVertexArray(0);
      ++stats_.drawCalls;
    }
  }

  if (debugOverlay_) {
    // "frame" is the wall-clock time between window frames (none headless),
    // "step" the game's frame time, "draw" the last frame's submission.
    char frame[40] = "";
    // Without a measured frame time the buffer stays an empty string, and the readout starts at
    // "step".
    if (frameMilliseconds_ > 0)
      std::snprintf(frame, sizeof(frame), "frame %.1f ms  ", static_cast<double>(frameMilliseconds_));
    char text[200];
    std::snprintf(text, sizeof(text), "%sstep %.1f ms  draw %.2f ms  meshes %d  lights %d", frame,
                  static_cast<double>(engine.time().unscaledDeltaTime * 1000.0f), lastDrawCpuMs_,
                  stats_.instances, stats_.lights);
    float scale = std::max(1.0f, static_cast<float>(height) / 360.0f);
    Vec2 size = MeasureOverlayText(text, scale);
    // The panel goes in before the text so that it lies behind it. At a height of 720 the scale is
    // 2: the panel starts at pixel 8, the text at 12, and 4 pixels stay free to the right of the
    // text.
    UiQuad back;
    back.min = {4 * scale, 4 * scale};
    back.max = back.min + size + Vec2{4 * scale, 2 * scale};
    back.color = {0, 0, 0, 0.6f};
    g.quads.push_back(back);
    AppendOverlayText(text, back.min + Vec2{2 * scale, 2 * scale}, scale, {0.4f, 1, 0.4f, 1}, g.quads);
  }
  g.DrawQuads(g.quads, width, height);
  if (!g.quads.empty()) ++stats_.drawCalls;
  // The quads and the lines turn the depth test off; it is on again for whatever draws next.
  glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
