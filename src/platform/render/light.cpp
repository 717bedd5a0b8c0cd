/*
 * Describes a light's fields to the engine, registers the light with the renderer when enabled,
 * and works out its flicker. OnDisable and the destructor both unregister it, but only when
 * renderer_ is set. Kinds are written as names, while a number is read too.
 */
#include "platform/render/light.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/light_flicker.h"
#include "platform/render/renderer.h"

namespace platform {

CREAK_COMPONENT(Light) {
  component.Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Range(0, 1)
      .Note("RGB; alpha unused")
      .Field("range", &Light::range)
      .Unit("m")
      .Min(0)
      .Note("point and spot light fade to nothing at this distance")
      .Field("intensity", &Light::intensity)
      .Min(0)
      .Note("multiplier of color")
      .Field("spotAngle", &Light::spotAngle)
      .Unit("degrees")
      .Range(0.1, 179.9)
      .Note("full cone angle, spot only; drawn within the limits")
      .Field("shadows", &Light::shadows)
      .Note("spot and point lights: cast shadows from a depth map (4 lights a frame at most)")
      .Field("flicker", &Light::flicker)
      .Range(0, 1)
      .Note("0 steady, 1 strong flicker; a look only")
      .Field("flickerSpeed", &Light::flickerSpeed)
      .Unit("Hz")
      .Min(0)
      .Note("changes of the flicker a second");
}

// Objects made at run time under one name share a seed, so with equal settings they flicker in
// step.
uint32_t Light::FlickerSeed() const {
  const GameObject& o = gameObject();
  return HashLightName(o.sceneId().empty() ? o.name() : o.sceneId());
}

// With flicker 0.5, a moment of darkness 0.4 gives 1 - 0.5 * 0.4 = 0.8.
float Light::FlickerFactor(double seconds) const {
  return FlickerPattern(FlickerSeed(), flicker, flickerSpeed, seconds);
}

Light::~Light() {
  if (renderer_) renderer_->Unregister(*this);
}

void Light::OnEnable() {
  if (auto* r = Renderer::Of(engine())) r->Register(*this);
}

void Light::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
}

namespace {
// Indexed by the value of LightKind, so the order must match the enum's.
constexpr const char* kLightNames[] = {"point", "spot", "directional"};
}

// The range check comes before the cast: 2 reads as directional, 3 ends in the error. A failed
// read leaves `out` untouched.
Status FieldCodec<LightKind>::Read(const Value& v, LightKind& out, const LoadContext*) {
  if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() <= 2) {
    out = static_cast<LightKind>(v.AsInt());
    return Status::Ok();
  }
  if (v.IsString())
    for (int i = 0; i < 3; ++i)
      if (v.AsString() == kLightNames[i]) {
        out = static_cast<LightKind>(i);
        return Status::Ok();
      }
  if (v.IsString())
    return Status::Error("unknown light kind \"" + v.AsString() + "\" (point, spot, directional)");
  return codec::Expected("a light kind (point, spot, directional)", v);
}

// A value outside the enum is written as "point" instead of indexing past the table.
Value FieldCodec<LightKind>::Write(LightKind k) {
  int i = static_cast<int>(k);
  return Value(i >= 0 && i < 3 ? kLightNames[i] : "point");
}

}  // namespace platform
