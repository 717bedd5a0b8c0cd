/*
 * Turns the loaded scene's settings value into a SceneLook, starting from the struct's defaults
 * and replacing a field only when its key holds a usable value.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/value.h"
#include "platform/render/scene_look_internal.h"

namespace platform::render_detail {

namespace {

// All or nothing: fewer than three entries, or a non-number among the first three, gives the whole
// fallback; further entries are ignored.
Vec3 ReadRgb(const Value& settings, const char* key, Vec3 fallback) {
  const Value* v = settings.Find(key);
  if (!v || !v->IsArray() || v->Size() < 3) return fallback;
  float f[3];
  for (size_t i = 0; i < 3; ++i) {
    const Value& e = v->AsArray()[i];
    if (!e.IsNumber()) return fallback;
    f[i] = static_cast<float>(e.AsNumber());
  }
  return {f[0], f[1], f[2]};
}

float ReadNumber(const Value& settings, const char* key, float fallback) {
  const Value* v = settings.Find(key);
  return v && v->IsNumber() ? static_cast<float>(v->AsNumber()) : fallback;
}

}  // namespace

SceneLook ReadSceneLook(const Engine& engine) {
  SceneLook look;
  const Value& s = engine.scenes().settings();
  if (!s.IsObject()) return look;
  look.ambient = ReadRgb(s, "ambient", look.ambient);
  look.fogColor = ReadRgb(s, "fogColor", look.fogColor);
  // Below zero, exp(-fog * d) would grow past 1 with distance.
  look.fog = std::max(0.0f, ReadNumber(s, "fog", 0));
  return look;
}

}  // namespace platform::render_detail
