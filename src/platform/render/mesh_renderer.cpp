/*
 * Describes a mesh renderer's fields, registers the component with the engine's renderer when
 * enabled, and reads mesh and texture names from data. Without a renderer in the engine OnEnable
 * does nothing, and OnDisable and the destructor act only while renderer_ is set.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform {

CREAK_COMPONENT(MeshRenderer) {
  component.Field("mesh", &MeshRenderer::mesh)
      .Note("sizes in primitive_meshes.h")
      .Field("color", &MeshRenderer::color)
      .Range(0, 1)
      .Note("alpha is ignored: meshes are opaque")
      .Field("texture", &MeshRenderer::texture)
      .Note("\"\" reads as none; patterns in procedural_textures.h")
      .Field("textureScale", &MeshRenderer::textureScale)
      .Unit("m")
      .Min(0.01)
      .Note("surface per pattern repeat; drawn at 0.01 at least")
      .Field("castShadows", &MeshRenderer::castShadows)
      .Note("hides what lies behind it from lights with shadows");
}

// Covers a component destroyed while still registered, so that the renderer's list does not keep a
// pointer to it.
MeshRenderer::~MeshRenderer() {
  if (renderer_) renderer_->Unregister(*this);
}

void MeshRenderer::OnEnable() {
  if (auto* r = Renderer::Of(engine())) r->Register(*this);
}

void MeshRenderer::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
}

// Unlike a texture, a mesh has no null form: null fails here as a wrong type.
Status FieldCodec<MeshKind>::Read(const Value& v, MeshKind& out, const LoadContext*) {
  if (!v.IsString()) return codec::Expected("a mesh name", v);
  if (!ParseMeshKind(v.AsString(), out))
    return Status::Error("unknown mesh \"" + v.AsString() + "\" (box, plane, cylinder, sphere, capsule)");
  return Status::Ok();
}

// Null reads as TextureKind::None; otherwise the value must be a string that ParseTextureKind
// knows.
Status FieldCodec<TextureKind>::Read(const Value& v, TextureKind& out, const LoadContext*) {
  if (v.IsNull()) {
    out = TextureKind::None;
    return Status::Ok();
  }
  if (!v.IsString()) return codec::Expected("a texture name", v);
  if (!ParseTextureKind(v.AsString(), out))
    return Status::Error("unknown texture \"" + v.AsString() + "\" (" + TextureKindNameList() + ")");
  return Status::Ok();
}

}  // namespace platform
