#pragma once
// MeshRenderer: draws one built-in mesh (sizes in primitive_meshes.h) at
// its object's transform, in an opaque colour (alpha is ignored), plain or
// with a procedural pattern (procedural_textures.h) repeating every
// `textureScale` metres of surface. With `castShadows` it hides what lies
// behind it from the lights that cast shadows (light.h), as the main camera
// sees its layer.
//
// Drawn by every camera whose cullingMask holds the object's layer, while
// the component is enabled and its object active.

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/procedural_textures.h"

namespace platform {

class Renderer;

class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::Box;
  Color color;
  TextureKind texture = TextureKind::None;
  float textureScale = 1;
  bool castShadows = true;

  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;  // set while registered for drawing
  int slot_ = -1;                 // index in the renderer's list
};

template <>
struct FieldCodec<MeshKind> {
  static Status Read(const Value& v, MeshKind& out, const LoadContext*);
  static Value Write(MeshKind k) { return Value(MeshKindName(k)); }
};
template <>
struct FieldTypeText<MeshKind> {
  static std::string Get(const TypeRegistry&) {
    std::string names;
    for (int i = 0; i < kMeshKindCount; ++i)
      names += (i ? " | \"" : "\"") + std::string(MeshKindName(static_cast<MeshKind>(i))) + "\"";
    return names;
  }
};

template <>
struct FieldCodec<TextureKind> {
  static Status Read(const Value& v, TextureKind& out, const LoadContext*);
  static Value Write(TextureKind k) { return Value(TextureKindName(k)); }
};
template <>
struct FieldTypeText<TextureKind> {
  static std::string Get(const TypeRegistry&) {
    std::string names;
    for (int i = 0; i < kTextureKindCount; ++i)
      names += (i ? " | \"" : "\"") + std::string(TextureKindName(static_cast<TextureKind>(i))) + "\"";
    return names;
  }
};

}  // namespace platform
