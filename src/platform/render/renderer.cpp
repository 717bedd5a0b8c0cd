#include "platform/render/renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/platform_options.h"
#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_text.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/window_surface_internal.h"
#include "platform/ui/ui_draw.h"
#if __has_include("platform/physics/physics_world.h")
#include "platform/physics/physics_world.h"
#define CREAK_RENDER_HAS_PHYSICS 1
#endif
#if __has_include("platform/nav/nav_mesh.h")
#include "platform/nav/nav_mesh.h"
#define CREAK_RENDER_HAS_NAV 1
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

namespace render_detail {
WindowSurface& ActiveWindow() {
  static WindowSurface surface;
  return surface;
}
}  // namespace render_detail

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- shaders

constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iScale;  // xyz object scale, w metres per texture repeat
layout(location = 7) in vec4 iExtra;  // x texture layer
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vSurface;
out vec3 vObjectNormal;
out vec3 vColor;
flat out float vLayer;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 s = max(abs(iScale.xyz), vec3(1e-4));
  vec3 n = aNormal / (s * s);
  vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
  vWorld = world;
  vSurface = aPosition * iScale.xyz / iScale.w;
  vObjectNormal = aNormal;
  vColor = iColor.rgb;
  vLayer = iExtra.x;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kSceneFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vSurface;
in vec3 vObjectNormal;
in vec3 vColor;
flat in float vLayer;
uniform sampler2DArray uTextures;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range (0: directional)
uniform vec4 uLightDir[8];    // xyz direction of the light, w cos of the outer half-angle (-2: no cone)
uniform vec4 uLightColor[8];  // rgb colour * intensity, w cos of the inner half-angle
out vec4 fragColor;
void main() {
  vec3 an = abs(vObjectNormal);
  vec2 uv = (an.x >= an.y && an.x >= an.z) ? vSurface.zy : ((an.y >= an.z) ? vSurface.xz : vSurface.xy);
  vec3 albedo = vColor * texture(uTextures, vec3(uv, vLayer)).rgb;
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  vec3 V = toCamera / max(dist, 1e-4);
  vec3 lit = uAmbient * albedo;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 L;
    float att = 1.0;
    if (uLightPos[i].w <= 0.0) {
      L = -uLightDir[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float len = length(d);
      L = d / max(len, 1e-4);
      float x = len / uLightPos[i].w;
      att = clamp(1.0 - x * x, 0.0, 1.0);
      att *= att;
      if (uLightDir[i].w > -1.5) att *= smoothstep(uLightDir[i].w, uLightColor[i].w, dot(-L, uLightDir[i].xyz));
    }
    float ndl = max(dot(N, L), 0.0);
    if (ndl <= 0.0 || att <= 0.0) continue;
    vec3 H = normalize(L + V);
    float spec = pow(max(dot(N, H), 0.0), 32.0) * 0.15;
    lit += uLightColor[i].rgb * att * (albedo * ndl + vec3(spec));
  }
  float keep = exp(-uFogDensity * dist);
  fragColor = vec4(mix(uFogColor, lit, keep), 1.0);
}
)";

constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // pixels, top-left origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float a = vTextured > 0.5 ? texture(uAtlas, vUv).r : 1.0;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

GLuint CompileShader(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// ---------------------------------------------------------------- math

// Column-major 4x4, as GL takes it: m[col * 4 + row].
struct Mat4 {
  std::array<float, 16> m{};
  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
};

// View matrix of a camera at `p` with rotation `q` (camera space: +X right,
// +Y up, +Z forward).
Mat4 ViewMatrix(Vec3 p, Quat q) {
  Vec3 r = q * Vec3::Right(), u = q * Vec3::Up(), f = q * Vec3::Forward();
  Mat4 v;
  const Vec3 axes[3] = {r, u, f};
  for (int row = 0; row < 3; ++row) {
    v.at(row, 0) = axes[row].x;
    v.at(row, 1) = axes[row].y;
    v.at(row, 2) = axes[row].z;
    v.at(row, 3) = -Dot(axes[row], p);
  }
  v.at(3, 3) = 1;
  return v;
}

// Perspective projection looking along +Z; depth to -1..1.
Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 p;
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  p.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  p.at(2, 3) = -2 * zFar * zNear / (zFar - zNear);
  p.at(3, 2) = 1;
  return p;
}

struct Plane {
  Vec3 n;
  float d;
};

std::array<Plane, 6> FrustumPlanes(const Mat4& vp) {
  std::array<Plane, 6> out;
  auto row = [&](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<float, 4>* sides[3] = {&r0, &r1, &r2};
  int k = 0;
  for (auto* s : sides)
    for (float sign : {1.0f, -1.0f}) {
      float a = r3[0] + sign * (*s)[0], b = r3[1] + sign * (*s)[1], c = r3[2] + sign * (*s)[2];
      float d = r3[3] + sign * (*s)[3];
      float len = std::sqrt(a * a + b * b + c * c);
      if (len < 1e-12f) len = 1;
      out[static_cast<size_t>(k++)] = {{a / len, b / len, c / len}, d / len};
    }
  return out;
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vec3 c, float r) {
  for (const auto& p : planes)
    if (Dot(p.n, c) + p.d < -r) return false;
  return true;
}

// ---------------------------------------------------------------- settings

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

struct SceneLook {
  Vec3 ambient{0.1f, 0.1f, 0.1f};
  Vec3 fogColor{0.01f, 0.01f, 0.015f};
  float fog = 0;
};

SceneLook ReadSceneLook(const Engine& engine) {
  SceneLook look;
  const Value& s = engine.scenes().settings();
  if (!s.IsObject()) return look;
  look.ambient = ReadRgb(s, "ambient", look.ambient);
  look.fogColor = ReadRgb(s, "fogColor", look.fogColor);
  look.fog = std::max(0.0f, ReadNumber(s, "fog", 0));
  return look;
}

// ---------------------------------------------------------------- GPU data

struct InstanceData {
  float row0[4], row1[4], row2[4];
  float color[4];
  float scale[4];
  float extra[4];
};
static_assert(sizeof(InstanceData) == 96);

struct QuadVertex {
  float x, y, u, v;
  float r, g, b, a;
  float textured;
};

struct LineVertex {
  float x, y, z;
  float r, g, b, a;
};

struct DrawItem {
  InstanceData data;
  Vec3 centre;
  float radius;
  int layer;
  int mesh;
};

// The engine hands out one subsystem per type, so the known sources
// (physics, navigation) are asked by type, and the first other one too.
std::vector<const DebugLineSource*> DebugSources(const Engine& engine) {
  std::vector<const DebugLineSource*> out;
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

// The offscreen surface for pictures without a window: one per process,
// made at the first need and kept until exit, shared by every renderer
// (each makes and frees its own GL objects in it). Keeping it also keeps
// the GL driver loaded, which some drivers do not unload cleanly.
struct OffscreenSurface {
  bool tried = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
};

OffscreenSurface& SharedOffscreen() {
  static OffscreenSurface* surface = new OffscreenSurface();  // never destroyed: lives to exit
  OffscreenSurface& s = *surface;
  if (s.tried) return s;
  s.tried = true;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // headless pictures never need a display
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    s.error = std::string("cannot start video for offscreen drawing: ") + SDL_GetError();
    return s;
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  s.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!s.window) {
    s.error = std::string("cannot make an offscreen GL surface: ") + SDL_GetError();
    return s;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    s.error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (previous) SDL_GL_MakeCurrent(previousWindow, previous);
  return s;
}

}  // namespace

// ================================================================ Gpu

struct Renderer::Gpu {
  // The context these objects live in.
  void* context = nullptr;
  int windowGeneration = -1;
  bool initialised = false;

  GLuint sceneProgram = 0, lineProgram = 0, quadProgram = 0;
  GLint uViewProj = -1, uCameraPos = -1, uAmbient = -1, uFogColor = -1, uFogDensity = -1, uLightCount = -1;
  GLint uLightPos = -1, uLightDir = -1, uLightColor = -1, uTextures = -1;
  GLint uLineViewProj = -1, uQuadScreen = -1, uQuadAtlas = -1;

  GLuint meshVao[kMeshKindCount] = {}, meshVbo[kMeshKindCount] = {}, meshIbo[kMeshKindCount] = {};
  GLsizei meshIndexCount[kMeshKindCount] = {};
  float meshRadius[kMeshKindCount] = {};
  GLuint instanceVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLuint quadVao = 0, quadVbo = 0;
  GLuint textures = 0;
  GLuint atlas = 0;
  int atlasVersion = -1, atlasWidth = 0, atlasHeight = 0;
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboWidth = 0, fboHeight = 0;
  GLint maxRenderbuffer = 0;

  std::vector<DrawItem> items;
  std::vector<InstanceData> buckets[kMeshKindCount];
  std::vector<InstanceData> upload;
  std::vector<UiQuad> quads;
  std::vector<QuadVertex> quadVertices;
  std::vector<DebugLine> lines;
  std::vector<LineVertex> lineVertices;

  Status Init();
  void Release();  // deletes the GL objects; their context must be current
  Status EnsureFbo(int width, int height);
  void DrawQuads(const std::vector<UiQuad>& q, int width, int height);
};

Status Renderer::Gpu::Init() {
  std::string error;
  sceneProgram = LinkProgram(kSceneVertex, kSceneFragment, error);
  if (!sceneProgram) return Status::Error(error);
  lineProgram = LinkProgram(kLineVertex, kColorFragment, error);
  if (!lineProgram) return Status::Error(error);
  quadProgram = LinkProgram(kQuadVertex, kQuadFragment, error);
  if (!quadProgram) return Status::Error(error);

  uViewProj = glGetUniformLocation(sceneProgram, "uViewProj");
  uCameraPos = glGetUniformLocation(sceneProgram, "uCameraPos");
  uAmbient = glGetUniformLocation(sceneProgram, "uAmbient");
  uFogColor = glGetUniformLocation(sceneProgram, "uFogColor");
  uFogDensity = glGetUniformLocation(sceneProgram, "uFogDensity");
  uLightCount = glGetUniformLocation(sceneProgram, "uLightCount");
  uLightPos = glGetUniformLocation(sceneProgram, "uLightPos");
  uLightDir = glGetUniformLocation(sceneProgram, "uLightDir");
  uLightColor = glGetUniformLocation(sceneProgram, "uLightColor");
  uTextures = glGetUniformLocation(sceneProgram, "uTextures");
  uLineViewProj = glGetUniformLocation(lineProgram, "uViewProj");
  uQuadScreen = glGetUniformLocation(quadProgram, "uScreen");
  uQuadAtlas = glGetUniformLocation(quadProgram, "uAtlas");

  glGenBuffers(1, &instanceVbo);
  for (int k = 0; k < kMeshKindCount; ++k) {
    MeshData mesh = BuildPrimitive(static_cast<MeshKind>(k));
    meshIndexCount[k] = static_cast<GLsizei>(mesh.indices.size());
    meshRadius[k] = mesh.boundingRadius;
    glGenVertexArrays(1, &meshVao[k]);
    glBindVertexArray(meshVao[k]);
    glGenBuffers(1, &meshVbo[k]);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo[k]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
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
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));

  glGenVertexArrays(1, &quadVao);
  glBindVertexArray(quadVao);
  glGenBuffers(1, &quadVbo);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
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
  glBindVertexArray(0);

  glGenTextures(1, &textures);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kTextureSize, kTextureSize, kTextureKindCount, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (int k = 0; k < kTextureKindCount; ++k) {
    std::vector<uint8_t> px = BuildTexture(static_cast<TextureKind>(k));
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, k, kTextureSize, kTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    px.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

  glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  const uint8_t blank = 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  maxRenderbuffer = std::min({maxRenderbuffer, viewport[0], viewport[1]});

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
  if (!initialised) return;
  glDeleteProgram(sceneProgram);
  glDeleteProgram(lineProgram);
  glDeleteProgram(quadProgram);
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
  if (fbo) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &fboColor);
    glDeleteRenderbuffers(1, &fboDepth);
  }
  initialised = false;
}

Status Renderer::Gpu::EnsureFbo(int width, int height) {
  if (width > maxRenderbuffer || height > maxRenderbuffer)
    return Status::Error("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels is larger than this GPU draws (" + std::to_string(maxRenderbuffer) +
                         " per side)");
  if (fbo && width == fboWidth && height == fboHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return Status::Ok();
  }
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
    fboWidth = fboHeight = 0;
    return Status::Error("cannot make an offscreen picture of " + std::to_string(width) + "x" +
                         std::to_string(height) + " pixels");
  }
  fboWidth = width;
  fboHeight = height;
  return Status::Ok();
}

void Renderer::Gpu::DrawQuads(const std::vector<UiQuad>& q, int width, int height) {
  if (q.empty()) return;
  quadVertices.clear();
  quadVertices.reserve(q.size() * 6);
  for (const UiQuad& u : q) {
    if (u.color.a <= 0) continue;
    float t = u.textured ? 1.0f : 0.0f;
    QuadVertex a{u.min.x, u.min.y, u.uv0.x, u.uv0.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex b{u.max.x, u.min.y, u.uv1.x, u.uv0.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex c{u.max.x, u.max.y, u.uv1.x, u.uv1.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    QuadVertex d{u.min.x, u.max.y, u.uv0.x, u.uv1.y, u.color.r, u.color.g, u.color.b, u.color.a, t};
    quadVertices.insert(quadVertices.end(), {a, b, c, a, c, d});
  }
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

// ================================================================ Renderer

Renderer::Renderer(const PlatformOptions& options)
    : headlessWidth_(std::max(1, options.width)), headlessHeight_(std::max(1, options.height)) {}

Renderer::~Renderer() {
  for (auto* m : meshes_) m->renderer_ = nullptr, m->slot_ = -1;
  for (auto* c : cameras_) c->renderer_ = nullptr, c->slot_ = -1;
  for (auto* l : lights_) l->renderer_ = nullptr, l->slot_ = -1;
  if (!gpu_ || !gpu_->initialised) return;
  auto& win = render_detail::ActiveWindow();
  OffscreenSurface& off = SharedOffscreen();
  if (off.context && gpu_->context == off.context) {
    SDL_GL_MakeCurrent(off.window, off.context);
    gpu_->Release();
    if (win.window) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
  } else if (win.window && gpu_->context == win.context && gpu_->windowGeneration == win.generation) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
    gpu_->Release();
  }
}

Renderer* Renderer::Of(const Engine& engine) { return engine.Get<Renderer>(); }

template <class T>
void Renderer::AddTo(std::vector<T*>& list, T& c) {
  if (c.renderer_ == this) return;
  if (c.renderer_) c.renderer_->Unregister(c);
  c.renderer_ = this;
  c.slot_ = static_cast<int>(list.size());
  list.push_back(&c);
}

template <class T>
void Renderer::RemoveFrom(std::vector<T*>& list, T& c, bool keepOrder) {
  auto slot = static_cast<size_t>(c.slot_);
  c.renderer_ = nullptr;
  c.slot_ = -1;
  if (slot >= list.size() || list[slot] != &c) return;
  if (keepOrder) {
    list.erase(list.begin() + static_cast<long>(slot));
    for (size_t i = slot; i < list.size(); ++i) list[i]->slot_ = static_cast<int>(i);
  } else {
    list[slot] = list.back();
    list[slot]->slot_ = static_cast<int>(slot);
    list.pop_back();
  }
}

void Renderer::Register(MeshRenderer& c) { AddTo(meshes_, c); }
void Renderer::Unregister(MeshRenderer& c) { RemoveFrom(meshes_, c, false); }
void Renderer::Register(Camera& c) { AddTo(cameras_, c); }
void Renderer::Unregister(Camera& c) { RemoveFrom(cameras_, c, true); }
void Renderer::Register(Light& c) { AddTo(lights_, c); }
void Renderer::Unregister(Light& c) { RemoveFrom(lights_, c, true); }

int Renderer::screenWidth() const {
  auto& win = render_detail::ActiveWindow();
  if (win.window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(win.window), &w, &h);
    if (w > 0) return w;
  }
  return headlessWidth_;
}

int Renderer::screenHeight() const {
  auto& win = render_detail::ActiveWindow();
  if (win.window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(win.window), &w, &h);
    if (h > 0) return h;
  }
  return headlessHeight_;
}

Status Renderer::EnsureContext(bool allowOffscreen) {
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  Gpu& g = *gpu_;
  auto& win = render_detail::ActiveWindow();
  void* context = nullptr;
  if (win.window) {
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context) != 0)
      return Status::Error(std::string("cannot use the window's GL context: ") + SDL_GetError());
    context = win.context;
  } else {
    if (!allowOffscreen) return Status::Error("no window is open");
    OffscreenSurface& off = SharedOffscreen();
    if (!off.context) return Status::Error(off.error);
    if (SDL_GL_MakeCurrent(off.window, off.context) != 0)
      return Status::Error(std::string("cannot use the offscreen GL context: ") + SDL_GetError());
    context = off.context;
  }
  int generation = win.window ? win.generation : -1;
  if (g.initialised && (g.context != context || g.windowGeneration != generation)) {
    // The objects belong to another context: the offscreen one (free them
    // there) or a window that has closed (they went with it). Start afresh.
    OffscreenSurface& off = SharedOffscreen();
    if (off.context && g.context == off.context) {
      SDL_GL_MakeCurrent(off.window, off.context);
      g.Release();
      if (win.window)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
      else
        SDL_GL_MakeCurrent(off.window, off.context);
    }
    g.initialised = false;
    g.fbo = g.fboColor = g.fboDepth = 0;
    g.fboWidth = g.fboHeight = 0;
    g.atlasVersion = -1;
  }
  if (!g.initialised) {
    g.context = context;
    g.windowGeneration = generation;
    Status s = g.Init();
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

void Renderer::OnInput(Engine& engine) {
  if (engine.input().GetKeyDown("f3")) debugOverlay_ = !debugOverlay_;
}

void Renderer::Draw(Engine& engine) { DrawToWindow(engine); }

void Renderer::DrawToWindow(Engine& engine) {
  auto& win = render_detail::ActiveWindow();
  if (!win.window) return;
  double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  if (lastDrawSeconds_ >= 0) frameMilliseconds_ = static_cast<float>((now - lastDrawSeconds_) * 1000.0);
  lastDrawSeconds_ = now;
  Status s = EnsureContext(false);
  if (!s.ok()) {
    static bool told = false;
    if (!told) Log("Drawing stopped: " + s.message());
    told = true;
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RenderFrame(engine, screenWidth(), screenHeight());
  win.frameDrawn = true;
}

Status Renderer::RenderImage(Engine& engine, int width, int height, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return Status::Error("a picture needs a positive size");
  Status s = EnsureContext(true);
  if (!s.ok()) return s;
  s = gpu_->EnsureFbo(width, height);
  if (!s.ok()) return s;
  RenderFrame(engine, width, height);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL rows run bottom-up.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return Status::Ok();
}

Status Renderer::SaveScreenshot(Engine& engine, const std::string& path, int superSize) {
  int s = std::max(1, superSize);
  int64_t wide = static_cast<int64_t>(screenWidth()) * s, high = static_cast<int64_t>(screenHeight()) * s;
  if (wide > 65536 || high > 65536)
    return Status::Error("screenshot " + path + ": " + std::to_string(superSize) +
                         " times the screen is too large");
  int w = static_cast<int>(wide), h = static_cast<int>(high);
  std::vector<uint8_t> rgba;
  Status st = RenderImage(engine, w, h, rgba);
  if (!st.ok()) return Status::Error("screenshot " + path + ": " + st.message());
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3))
    return Status::Error("cannot write screenshot " + path);
  return Status::Ok();
}

Status Renderer::SubmitOffscreenFrame(Engine& engine, int width, int height) {
  Status s = EnsureContext(true);
  if (!s.ok()) return s;
  s = gpu_->EnsureFbo(width, height);
  if (!s.ok()) return s;
  RenderFrame(engine, width, height);
  glFlush();
  return Status::Ok();
}

void Renderer::FinishGpu() {
  if (gpu_ && gpu_->initialised) glFinish();
}

void Renderer::RenderFrame(Engine& engine, int width, int height) {
  auto start = Clock::now();
  stats_ = {};
  glViewport(0, 0, width, height);
  if (engine.app().suspended())
    DrawSuspended(engine, width, height);
  else
    DrawScene(engine, width, height);
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  lastDrawCpuMs_ = stats_.cpuMilliseconds;
}

void Renderer::DrawSuspended(Engine& engine, int width, int height) {
  Gpu& g = *gpu_;
  glClearColor(0.03f, 0.03f, 0.035f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  auto& q = g.quads;
  q.clear();
  float w = static_cast<float>(width), h = static_cast<float>(height);
  const std::string& label = engine.app().suspendedLabel;
  float scale = std::max(1.0f, h / 160.0f);
  Vec2 size = MeasureOverlayText(label, scale);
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
  float xScale = side * 0.6f / std::max(1.0f, MeasureOverlayText("X", 1).y);
  Vec2 xs = MeasureOverlayText("X", xScale);
  AppendOverlayText("X", {box.x0 + (side - xs.x) * 0.5f, box.y0 + (side - xs.y) * 0.5f}, xScale,
                    {0.1f, 0.1f, 0.1f, 1}, q);
  g.DrawQuads(q, width, height);
}

void Renderer::DrawScene(Engine& engine, int width, int height) {
  Gpu& g = *gpu_;
  auto prepareStart = Clock::now();
  auto prepared = [&] {
    stats_.prepareMilliseconds +=
        std::chrono::duration<double, std::milli>(Clock::now() - prepareStart).count();
  };
  SceneLook look = ReadSceneLook(engine);

  // One record per visible mesh, shared by every camera.
  g.items.clear();
  g.items.reserve(meshes_.size());
  for (MeshRenderer* m : meshes_) {
    Transform& t = m->transform();
    Vec3 p = t.position(), s = t.lossyScale();
    Quat q = t.rotation();
    Vec3 r = q * Vec3::Right() * s.x, u = q * Vec3::Up() * s.y, f = q * Vec3::Forward() * s.z;
    DrawItem it;
    InstanceData& d = it.data;
    d.row0[0] = r.x, d.row0[1] = u.x, d.row0[2] = f.x, d.row0[3] = p.x;
    d.row1[0] = r.y, d.row1[1] = u.y, d.row1[2] = f.y, d.row1[3] = p.y;
    d.row2[0] = r.z, d.row2[1] = u.z, d.row2[2] = f.z, d.row2[3] = p.z;
    d.color[0] = m->color.r, d.color[1] = m->color.g, d.color[2] = m->color.b, d.color[3] = 1;
    d.scale[0] = s.x, d.scale[1] = s.y, d.scale[2] = s.z, d.scale[3] = std::max(0.01f, m->textureScale);
    d.extra[0] = static_cast<float>(m->texture), d.extra[1] = d.extra[2] = d.extra[3] = 0;
    it.mesh = std::clamp(static_cast<int>(m->mesh), 0, kMeshKindCount - 1);
    it.centre = p;
    it.radius = g.meshRadius[it.mesh] * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    it.layer = m->gameObject().layer();
    g.items.push_back(it);
  }

  // Equal depths draw in the order the cameras were enabled.
  std::vector<Camera*> cams(cameras_.begin(), cameras_.end());
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  prepared();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // our meshes wind clockwise on screen when seen from outside
  glCullFace(GL_BACK);
  glClearColor(look.fogColor.x, look.fogColor.y, look.fogColor.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  Mat4 firstViewProj;
  bool haveFirst = false;
  for (size_t ci = 0; ci < cams.size(); ++ci) {
    Camera& cam = *cams[ci];
    if (ci > 0) glClear(GL_DEPTH_BUFFER_BIT);
    prepareStart = Clock::now();
    Transform& ct = cam.transform();
    Vec3 camPos = ct.position();
    float zNear = std::max(1e-3f, cam.nearClipPlane);
    float zFar = std::max(zNear * 1.01f, cam.farClipPlane);
    Mat4 viewProj =
        Perspective(Clamp(cam.fieldOfView, 1, 179), aspect, zNear, zFar) * ViewMatrix(camPos, ct.rotation());
    if (!haveFirst) firstViewProj = viewProj, haveFirst = true;
    auto planes = FrustumPlanes(viewProj);
    ++stats_.cameras;

    // Lights: directional first, then by how near their reach comes.
    struct Pick {
      float score;
      Light* light;
    };
    std::array<Pick, 64> picks;
    size_t pickCount = 0;
    for (Light* l : lights_) {
      if (l->intensity <= 0) continue;
      float score = -1;
      if (l->kind != LightKind::Directional) {
        if (l->range <= 0) continue;
        Vec3 lp = l->transform().position();
        if (!SphereVisible(planes, lp, l->range)) continue;
        score = std::max(0.0f, Distance(lp, camPos) - l->range);
      }
      if (pickCount < picks.size()) picks[pickCount++] = {score, l};
    }
    size_t lightCount = std::min<size_t>(pickCount, kMaxLights);
    std::partial_sort(picks.begin(), picks.begin() + static_cast<long>(lightCount),
                      picks.begin() + static_cast<long>(pickCount),
                      [](const Pick& a, const Pick& b) { return a.score < b.score; });
    float lpos[kMaxLights * 4] = {}, ldir[kMaxLights * 4] = {}, lcol[kMaxLights * 4] = {};
    for (size_t i = 0; i < lightCount; ++i) {
      Light& l = *picks[i].light;
      Vec3 p = l.transform().position(), f = l.transform().forward();
      bool directional = l.kind == LightKind::Directional;
      lpos[i * 4] = p.x, lpos[i * 4 + 1] = p.y, lpos[i * 4 + 2] = p.z;
      lpos[i * 4 + 3] = directional ? 0 : l.range;
      ldir[i * 4] = f.x, ldir[i * 4 + 1] = f.y, ldir[i * 4 + 2] = f.z;
      float half = Clamp(l.spotAngle, 0.1f, 179.9f) * 0.5f * kDegToRad;
      ldir[i * 4 + 3] = l.kind == LightKind::Spot ? std::cos(half) : -2.0f;
      lcol[i * 4] = l.color.r * l.intensity, lcol[i * 4 + 1] = l.color.g * l.intensity;
      lcol[i * 4 + 2] = l.color.b * l.intensity;
      lcol[i * 4 + 3] = std::cos(half * 0.8f);
    }
    if (ci == 0) stats_.lights = static_cast<int>(lightCount);

    for (auto& b : g.buckets) b.clear();
    for (const DrawItem& it : g.items) {
      if (!cam.cullingMask.Contains(it.layer)) continue;
      if (!SphereVisible(planes, it.centre, it.radius)) continue;
      g.buckets[it.mesh].push_back(it.data);
    }
    g.upload.clear();
    size_t offsets[kMeshKindCount];
    for (int k = 0; k < kMeshKindCount; ++k) {
      offsets[k] = g.upload.size();
      g.upload.insert(g.upload.end(), g.buckets[k].begin(), g.buckets[k].end());
    }
    prepared();
    if (g.upload.empty()) continue;
    stats_.instances += static_cast<int>(g.upload.size());

    glUseProgram(g.sceneProgram);
    glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform3f(g.uCameraPos, camPos.x, camPos.y, camPos.z);
    glUniform3f(g.uAmbient, look.ambient.x, look.ambient.y, look.ambient.z);
    glUniform3f(g.uFogColor, look.fogColor.x, look.fogColor.y, look.fogColor.z);
    glUniform1f(g.uFogDensity, look.fog);
    glUniform1i(g.uLightCount, static_cast<GLint>(lightCount));
    glUniform4fv(g.uLightPos, kMaxLights, lpos);
    glUniform4fv(g.uLightDir, kMaxLights, ldir);
    glUniform4fv(g.uLightColor, kMaxLights, lcol);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, g.textures);
    glUniform1i(g.uTextures, 0);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.upload.size() * sizeof(InstanceData)),
                 g.upload.data(), GL_STREAM_DRAW);
    for (int k = 0; k < kMeshKindCount; ++k) {
      if (g.buckets[k].empty()) continue;
      glBindVertexArray(g.meshVao[k]);
      auto base = offsets[k] * sizeof(InstanceData);
      for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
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

  // The UI over the scene.
  g.quads.clear();
  if (auto* ui = engine.Get<UiDrawSource>()) {
    ui->BuildDrawList(width, height, g.quads);
    UiAtlas atlas = ui->Atlas();
    if (atlas.alpha && atlas.width > 0 && atlas.height > 0 &&
        (atlas.version != g.atlasVersion || atlas.width != g.atlasWidth || atlas.height != g.atlasHeight)) {
      glBindTexture(GL_TEXTURE_2D, g.atlas);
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
  if (debugOverlay_ && haveFirst) {
    g.lines.clear();
    for (const DebugLineSource* src : DebugSources(engine)) src->CollectDebugLines(g.lines);
    if (!g.lines.empty()) {
      g.lineVertices.clear();
      g.lineVertices.reserve(g.lines.size() * 2);
      for (const DebugLine& l : g.lines) {
        g.lineVertices.push_back({l.a.x, l.a.y, l.a.z, l.color.r, l.color.g, l.color.b, l.color.a});
        g.lineVertices.push_back({l.b.x, l.b.y, l.b.z, l.color.r, l.color.g, l.color.b, l.color.a});
      }
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(g.lineProgram);
      glUniformMatrix4fv(g.uLineViewProj, 1, GL_FALSE, firstViewProj.m.data());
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
    if (frameMilliseconds_ > 0)
      std::snprintf(frame, sizeof(frame), "frame %.1f ms  ", static_cast<double>(frameMilliseconds_));
    char text[200];
    std::snprintf(text, sizeof(text), "%sstep %.1f ms  draw %.2f ms  meshes %d  lights %d", frame,
                  static_cast<double>(engine.time().unscaledDeltaTime * 1000.0f), lastDrawCpuMs_,
                  stats_.instances, stats_.lights);
    float scale = std::max(1.0f, static_cast<float>(height) / 360.0f);
    Vec2 size = MeasureOverlayText(text, scale);
    UiQuad back;
    back.min = {4 * scale, 4 * scale};
    back.max = back.min + size + Vec2{4 * scale, 2 * scale};
    back.color = {0, 0, 0, 0.6f};
    g.quads.push_back(back);
    AppendOverlayText(text, back.min + Vec2{2 * scale, 2 * scale}, scale, {0.4f, 1, 0.4f, 1}, g.quads);
  }
  g.DrawQuads(g.quads, width, height);
  if (!g.quads.empty()) ++stats_.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
