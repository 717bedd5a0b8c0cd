#pragma once
// Light: a point, spot or directional light. Lighting is per pixel; at most
// kMaxLights lights light a camera's view (directional lights first, then
// the lights whose reach comes nearest the camera). Point and spot lights
// fade smoothly to nothing at their range (metres); a spot's edge softens
// over the outer fifth of its cone. The colour is multiplied by the
// intensity.
// A spot or directional light shines along its object's forward (+Z).
//
// Shadows (`shadows`): a spot or point light that casts them renders a
// depth map of the meshes that cast (MeshRenderer.castShadows) each frame
// and lights only what that map shows it reaching, with soft (filtered)
// edges. At most kMaxShadowedLights lights per frame cast them: the first
// ones of the main camera's lights (directional first, then nearest), and
// directional lights never do. A spot light takes one map, a point light
// (or a spot wider than kMaxShadowSpotAngle) six, one per cube face.
//
// Flicker (`flicker`, `flickerSpeed`): the intensity wavers smoothly, from
// steady (0) to dipping to darkness at moments (1), at about flickerSpeed
// changes a second, in a pattern of the light's own (light_flicker.h) set
// by the game clock. A look only: it draws nothing from the engine's random
// generator and changes nothing the game reads.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"

namespace platform {

class Renderer;

enum class LightKind { Point, Spot, Directional };
inline constexpr int kMaxLights = 8;
inline constexpr int kMaxShadowedLights = 4;
inline constexpr float kMaxShadowSpotAngle = 120;  // degrees; wider spots shadow as points

class Light : public Component {
 public:
  LightKind kind = LightKind::Point;
  Color color;
  float range = 10;
  float intensity = 1;
  float spotAngle = 30;
  bool shadows = false;
  float flicker = 0;
  float flickerSpeed = 8;

  /// The intensity multiplier of the flicker at game time `seconds`: 1 when
  /// steady, within 1 - flicker .. 1 otherwise.
  float FlickerFactor(double seconds) const;
  /// The seed of this light's flicker pattern: a hash of its object's scene
  /// id (its name for objects made at run time), so it is the same in every
  /// run.
  uint32_t FlickerSeed() const;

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
