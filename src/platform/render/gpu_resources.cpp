/*
 * Creates, grows and frees the GL objects that drawing uses. Init runs once with a GL context
 * current and builds the programs, vertex layouts and textures; the shadow maps and the offscreen
 * framebuffer start small or absent and get their real storage from EnsureShadowMap and EnsureFbo
 * when a caller first needs them. BindMeshInstances then points a mesh's vertex array at a range
 * of the shared instance buffer before a draw. Release deletes the lot and needs the same context.
 */
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/render/gpu_resources_internal.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/shader_sources_internal.h"
#include "platform/render/shadow_plan_internal.h"

namespace platform {

using render_detail::kColorFragment;
using render_detail::kDepthFragment;
using render_detail::kDepthVertex;
using render_detail::kLineVertex;
using render_detail::kMaxShadowLayers;
using render_detail::kQuadFragment;
using render_detail::kQuadVertex;
using render_detail::kSceneFragment;
using render_detail::kSceneVertex;
using render_detail::kShadowMapSize;
using render_detail::LineVertex;
using render_detail::LinkProgram;
using render_detail::QuadVertex;

// The scene shader's uShadowMatrix array holds kMaxShadowLayers matrices,
// uploaded from a plan's contiguous Mat4s. Its uniforms take about 140 of
// the 224 vectors every GL ES 3.0 fragment stage has.
static_assert(render_detail::kMaxShadowLayers == 24);
// Padding in Mat4 would shift every matrix after the first in an array upload.
static_assert(sizeof(render_detail::Mat4) == 16 * sizeof(float));

Status Renderer::Gpu::Init() {
  std::string error;
  sceneProgram = LinkProgram(kSceneVertex, kSceneFragment, error);
  if (!sceneProgram) return Status::Error(error);
  lineProgram = LinkProgram(kLineVertex, kColorFragment, error);
  if (!lineProgram) return Status::Error(error);
  quadProgram = LinkProgram(kQuadVertex, kQuadFragment, error);
  if (!quadProgram) return Status::Error(error);
  depthProgram = LinkProgram(kDepthVertex, kDepthFragment, error);
  if (!depthProgram) return Status::Error(error);

  // Locations belong to one linked program, which is why uViewProj is looked up three times. They
  // stay valid until that program is linked again. A uniform that the shader does not use gives
  // -1, and GL ignores uploads to it.
  uViewProj = glGetUniformLocation(sceneProgram, "uViewProj");
  uCameraPos = glGetUniformLocation(sceneProgram, "uCameraPos");
  uAmbient = glGetUniformLocation(sceneProgram, "uAmbient");
  uFogColor = glGetUniformLocation(sceneProgram, "uFogColor");
  uFogDensity = glGetUniformLocation(sceneProgram, "uFogDensity");
  uBrightness = glGetUniformLocation(sceneProgram, "uBrightness");
  uLightCount = glGetUniformLocation(sceneProgram, "uLightCount");
  uLightPos = glGetUniformLocation(sceneProgram, "uLightPos");
  uLightDir = glGetUniformLocation(sceneProgram, "uLightDir");
  uLightColor = glGetUniformLocation(sceneProgram, "uLightColor");
  uTextures = glGetUniformLocation(sceneProgram, "uTextures");
  uLightShadow = glGetUniformLocation(sceneProgram, "uLightShadow");
  uShadowMatrix = glGetUniformLocation(sceneProgram, "uShadowMatrix");
  uShadowMap = glGetUniformLocation(sceneProgram, "uShadowMap");
  uShadowTexel = glGetUniformLocation(sceneProgram, "uShadowTexel");
  uDepthViewProj = glGetUniformLocation(depthProgram, "uViewProj");
  uLineViewProj = glGetUniformLocation(lineProgram, "uViewProj");
  uQuadScreen = glGetUniformLocation(quadProgram, "uScreen");
  uQuadAtlas = glGetUniformLocation(quadProgram, "uAtlas");

  glGenBuffers(1, &instanceVbo);
  for (int k = 0; k < kMeshKindCount; ++k) {
    MeshData mesh = BuildPrimitive(static_cast<MeshKind>(k));
    meshIndexCount[k] = static_cast<GLsizei>(mesh.indices.size());
    meshRadius[k] = mesh.boundingRadius;
    glGenVertexArrays(1, &meshVao[k]);
    // Bound first because the attribute settings and the index buffer binding that follow are
    // recorded in the bound vertex array.
    glBindVertexArray(meshVao[k]);
    glGenBuffers(1, &meshVbo[k]);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo[k]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so binding instanceVbo further
    // down does not disturb attributes 0 and 1.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &meshIbo[k]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo[k]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Attributes 2 to 7 advance once per instance instead of once per vertex. Their pointers are
    // left to BindMeshInstances, since the offset changes with each batch.
    for (GLuint a = 2; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }

  glGenVertexArrays(1, &lineVao);
  glBindVertexArray(lineVao);
  glGenBuffers(1, &lineVbo);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
  glEnableVertexAttribArray(1);
  // Relies on LineVertex being three floats followed by four, so this attribute starts at byte 12.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));

  glGenVertexArrays(1, &quadVao);
  glBindVertexArray(quadVao);
  glGenBuffers(1, &quadVbo);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
  // QuadVertex is read as 2, 2, 4 and 1 floats, starting at bytes 0, 8, 16 and 32. A change to the
  // struct must be repeated in these offsets and in the shader's attribute locations.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(8 * sizeof(float)));
  // Unbinds the quad's vertex array so that later attribute or index buffer calls cannot alter it.
  glBindVertexArray(0);

  glGenTextures(1, &textures);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
  // Reserves all layers at once without data. The loop then fills one per TextureKind, so a kind's
  // enum value is its layer number.
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kTextureSize, kTextureSize, kTextureKindCount, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (int k = 0; k < kTextureKindCount; ++k) {
    std::vector<uint8_t> px = BuildTexture(static_cast<TextureKind>(k));
    // GL reads kTextureSize * kTextureSize * 4 bytes from the pointer and knows nothing of the
    // vector's length, so BuildTexture must return at least that many.
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, k, kTextureSize, kTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    px.data());
  }
  // Must follow the uploads, because the smaller levels are computed from level 0 as it stands.
  // Array layers are reduced separately, so neighbouring kinds do not bleed into each other.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  const uint8_t blank = 0;
  // Rows of one-byte texels are packed tightly; with the default of 4, a row 5 texels wide would
  // be read as 8 bytes. The setting belongs to the context and stays for later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
  // The atlas has no mipmaps, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // The shadow maps start as one texel that lights everything, so the scene
  // program always samples a complete texture.
  glGenTextures(1, &shadowMap);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap);
  // 0xffff is depth 1.0, the farthest value, so the less-or-equal comparison set below passes for
  // every depth up to 1.
  const uint16_t farDepth = 0xffff;
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, 1, 1, 1, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, &farDepth);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the depth, so the shader must use
  // a shadow sampler. GL ES 3.0 also permits linear filtering of a depth texture only in this
  // mode.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowMapSize = 1;
  std::fill(std::begin(shadowLayerKey), std::end(shadowLayerKey), 0);
  glGenFramebuffers(1, &shadowFbo);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // A picture needs both a renderbuffer and a viewport of its size, so the tightest limit counts:
  // 8192 with a viewport of 4096 by 8192 gives 4096.
  maxRenderbuffer = std::min({maxRenderbuffer, viewport[0], viewport[1]});

  // GL holds an error until it is read, so this one check covers all the calls above.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "GL error 0x%x while setting up drawing", err);
    return Status::Error(buf);
  }
  initialised = true;
  return Status::Ok();
}

void Renderer::Gpu::Release() {
  // Makes a second call harmless, as the flag is cleared at the end.
  if (!initialised) return;
  glDeleteProgram(sceneProgram);
  glDeleteProgram(lineProgram);
  glDeleteProgram(quadProgram);
  glDeleteProgram(depthProgram);
  glDeleteTextures(1, &shadowMap);
  glDeleteFramebuffers(1, &shadowFbo);
  shadowMap = shadowFbo = 0;
  shadowMapSize = 0;
  glDeleteVertexArrays(kMeshKindCount, meshVao);
  glDeleteBuffers(kMeshKindCount, meshVbo);
  glDeleteBuffers(kMeshKindCount, meshIbo);
  glDeleteBuffers(1, &instanceVbo);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineVbo);
  glDeleteVertexArrays(1, &quadVao);
  glDeleteBuffers(1, &quadVbo);
  glDeleteTextures(1, &textures);
  glDeleteTextures(1, &atlas);
  // These three exist only if EnsureFbo has run.
  if (fbo) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &fboColor);
    glDeleteRenderbuffers(1, &fboDepth);
  }
  initialised = false;
}

// Gives the shadow maps their full size on first need, so scenes without shadows keep the
// one-texel texture. On failure shadowMapSize is unchanged and the next call tries again.
bool Renderer::Gpu::EnsureShadowMap() {
  if (shadowMapSize == kShadowMapSize) return true;
  // Clears errors left by earlier calls, so that the check below speaks for this allocation alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap);
  // Replaces the storage of the same texture object, so the filter and comparison settings from
  // Init still apply. The new layers hold undefined depths until they are drawn.
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, kMaxShadowLayers,
               0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  shadowMapSize = kShadowMapSize;
  // The old contents went with the old storage, so no key may go on describing a layer.
  std::fill(std::begin(shadowLayerKey), std::end(shadowLayerKey), 0);
  return true;
}

// On success the framebuffer is left bound for the caller to draw into; the viewport is not set
// here. A size over the limit is refused before any GL call, leaving the present framebuffer as it
// was.
Status Renderer::Gpu::EnsureFbo(int width, int height) {
  if (width > maxRenderbuffer || height > maxRenderbuffer)
    return Status::Error("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels is larger than this GPU draws (" + std::to_string(maxRenderbuffer) +
                         " per side)");
  if (fbo && width == fboWidth && height == fboHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return Status::Ok();
  }
  // The objects are made once, and a change of size only gives the renderbuffers new storage.
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &fboColor);
    glGenRenderbuffers(1, &fboDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Forgets the size so that the next call rebuilds instead of taking the reuse path above with
    // an incomplete framebuffer.
    fboWidth = fboHeight = 0;
    return Status::Error("cannot make an offscreen picture of " + std::to_string(width) + "x" +
                         std::to_string(height) + " pixels");
  }
  fboWidth = width;
  fboHeight = height;
  return Status::Ok();
}

// GL ES 3.0 has no draw call that starts at a given instance, so the start is built into the
// attribute pointers. The caller must have instanceVbo bound to GL_ARRAY_BUFFER, since the
// pointers record whatever is bound there and binding a vertex array does not change it. The
// mesh's vertex array stays bound for the draw.
void Renderer::Gpu::BindMeshInstances(int kind, size_t firstInstance) {
  using render_detail::InstanceData;
  glBindVertexArray(meshVao[kind]);
  // For firstInstance 10, attribute 4 (a = 2) starts at 10 * sizeof(InstanceData) + 32 bytes.
  // InstanceData must therefore begin with 24 contiguous floats.
  const size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint a = 0; a < 6; ++a)
    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
}

}  // namespace platform
