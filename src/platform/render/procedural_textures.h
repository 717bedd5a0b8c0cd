#pragma once
// Procedural surface patterns a MeshRenderer can show, multiplied with its
// colour. Each pattern tiles seamlessly; one repeat covers `textureScale`
// metres of surface (see mesh_renderer.h):
//   none     plain colour
//   checker  2 x 2 checks per repeat
//   planks   4 wooden boards per repeat with staggered joints and grain
//   noise    blotchy plaster or concrete
//   tiles    4 x 4 tiles per repeat with grout lines
//   wallpaper  old striped paper with a pale damask figure in the stripes
//   floorboards  6 narrow floorboards per repeat, joints, nail heads, wear
//   plaster  smooth wall plaster with faint cracks and damp stains
//   wood     plain wood grain running along the first texture axis
//   brick    4 courses of staggered bricks per repeat, mortar joints
//   carpet   worn woven carpet: fine pile and a faded diamond figure
//   metal    brushed metal with a panel seam and rivets at the edges

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextureKind {
  None,
  Checker,
  Planks,
  Noise,
  Tiles,
  Wallpaper,
  Floorboards,
  Plaster,
  Wood,
  Brick,
  Carpet,
  Metal
};
inline constexpr int kTextureKindCount = 12;
inline constexpr int kTextureSize = 256;  // pixels per side of one repeat

/// RGBA8 pixels, kTextureSize x kTextureSize, row by row. Deterministic.
std::vector<uint8_t> BuildTexture(TextureKind kind);

const char* TextureKindName(TextureKind kind);
/// Accepts the names above; the empty text reads as "none".
bool ParseTextureKind(std::string_view name, TextureKind& out);
/// The names above, comma separated, for messages.
std::string TextureKindNameList();

}  // namespace platform
