#pragma once
// Light: a point, spot or directional light. Lighting is per pixel; at most
// kMaxLights lights light a camera's view (directional lights first, then
// the lights whose reach comes nearest the camera). Point and spot lights
// fade smoothly to nothing at their range (metres); a spot's edge softens
// over the outer fifth of its cone. The colour is multiplied by the
// intensity.
// A spot or directional light shines along its object's forward (+Z).

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"

namespace platform {

class Renderer;

enum class LightKind { Point, Spot, Directional };
inline constexpr int kMaxLights = 8;

class Light : public Component {
 public:
  LightKind kind = LightKind::Point;
  Color color;
  float range = 10;
  float intensity = 1;
  float spotAngle = 30;

  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
  int slot_ = -1;
};

template <>
struct FieldCodec<LightKind> {
  static Status Read(const Value& v, LightKind& out, const LoadContext*);
  static Value Write(LightKind k);
};
template <>
struct FieldTypeText<LightKind> {
  static std::string Get(const TypeRegistry&) { return "\"point\" | \"spot\" | \"directional\""; }
};

}  // namespace platform
