/*
 * Holds the GLSL text of the renderer's programs and turns a vertex and fragment pair into a
 * linked program. The attribute locations, uniform names and array sizes in the text are a
 * contract with the C++ code that fills them, so both sides must change together. The scene and
 * depth vertex stages read position and instance rows from the same locations and place vertices
 * with the same dot products, so a mesh lands at the same world position in both.
 */
#include "platform/render/shader_sources_internal.h"

namespace platform::render_detail {

// The rows already contain the scale, so dividing the normal by the squared scale first leaves it
// divided by the scale once, which keeps it perpendicular on stretched meshes: with x scale 2, an
// x component of 1 becomes 0.25 and then 0.5. The 1e-4 floor avoids division by zero on flattened
// objects. vSurface is measured in texture repeats, so stretching an object repeats its texture
// instead of stretching it.
const char* const kSceneVertex = R"(#version 300 es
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

// The texture is projected along the dominant axis of the object-space normal, so it turns with
// the object. Local lights fall off as (1 - x * x) squared, with x the distance over the range:
// 0.56 at half range and 0 at the edge. Shadow() runs only for lights that still contribute, which
// saves its four lookups. Its cube faces count +x, -x, +y, -y, +z, -z from the light's first
// layer, and uShadowMatrix must follow that order; points outside the map count as lit. The light
// arrays must hold at least kMaxLights entries.
const char* const kSceneFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
precision highp sampler2DArrayShadow;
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
uniform float uBrightness;  // the player's brightness setting, multiplies the final colour
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range (0: directional)
uniform vec4 uLightDir[8];    // xyz direction of the light, w cos of the outer half-angle (-2: no cone)
uniform vec4 uLightColor[8];  // rgb colour * intensity, w cos of the inner half-angle
// Shadows: x the light's first depth-map layer (-1: none), y 1 for six cube
// faces (else one spot map), z the map's texel size in metres per metre of
// depth from the light.
uniform vec4 uLightShadow[8];
uniform mat4 uShadowMatrix[24];  // world to clip space of each layer
uniform highp sampler2DArrayShadow uShadowMap;
uniform float uShadowTexel;      // one texel in map coordinates (1 / size)
out vec4 fragColor;

// How much of light i reaches the surface point at vWorld (0..1), from its
// depth map: the lookup point is pushed off the surface along the normal by
// about a texel (more where the light grazes it), which keeps lit walls and
// floors from shadowing themselves without lifting shadows off their
// casters; four filtered taps soften the edge.
float Shadow(int i, vec3 N, float ndl) {
  vec4 s = uLightShadow[i];
  if (s.x < 0.0) return 1.0;
  vec3 fromLight = vWorld - uLightPos[i].xyz;
  vec3 a = abs(fromLight);
  float depth = s.y > 0.5 ? max(a.x, max(a.y, a.z)) : dot(fromLight, uLightDir[i].xyz);
  float texel = s.z * max(depth, 0.05);
  vec3 p = vWorld + N * texel * (1.2 + 2.0 * (1.0 - ndl));
  int layer = int(s.x + 0.5);
  if (s.y > 0.5) {
    vec3 d = p - uLightPos[i].xyz;
    vec3 b = abs(d);
    if (b.x >= b.y && b.x >= b.z) layer += d.x > 0.0 ? 0 : 1;
    else if (b.y >= b.z) layer += d.y > 0.0 ? 2 : 3;
    else layer += d.z > 0.0 ? 4 : 5;
  }
  vec4 c = uShadowMatrix[layer] * vec4(p, 1.0);
  if (c.w <= 1e-4) return 1.0;
  vec3 q = c.xyz / c.w * 0.5 + 0.5;
  if (q.z >= 1.0 || any(lessThan(q.xy, vec2(0.0))) || any(greaterThan(q.xy, vec2(1.0)))) return 1.0;
  float l = float(layer);
  float o = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, vec4(q.xy + vec2(-o, -o), l, q.z));
  lit += texture(uShadowMap, vec4(q.xy + vec2(o, -o), l, q.z));
  lit += texture(uShadowMap, vec4(q.xy + vec2(-o, o), l, q.z));
  lit += texture(uShadowMap, vec4(q.xy + vec2(o, o), l, q.z));
  return lit * 0.25;
}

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
    att *= Shadow(i, N, ndl);
    if (att <= 0.0) continue;
    vec3 H = normalize(L + V);
    float spec = pow(max(dot(N, H), 0.0), 32.0) * 0.15;
    lit += uLightColor[i].rgb * att * (albedo * ndl + vec3(spec));
  }
  float keep = exp(-uFogDensity * dist);
  fragColor = vec4(mix(uFogColor, lit, keep) * uBrightness, 1.0);
}
)";

// Location 1 stays unused because it is the normal in the scene program; renumbering the rows
// would break the shared layout.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Depth is written without any fragment output, but ES 3.0 does not link a program that lacks a
// fragment stage.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// vColor must keep the name and type that kLineVertex writes, or the pair does not link.
const char* const kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Maps pixels to clip space and flips y, as pixel rows count downward: on a 200 by 100 screen,
// (50, 25) becomes (-0.5, 0.5).
const char* const kQuadVertex = R"(#version 300 es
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

// The atlas's red channel scales only the alpha, so glyphs take the vertex colour and their soft
// edges depend on blending being on.
const char* const kQuadFragment = R"(#version 300 es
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

namespace {

// Returns a shader the caller must delete, or 0 with nothing left to delete. `error` is written on
// failure only, and a driver log longer than the buffer is cut short.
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

}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
  // The vertex shader already exists here, so this early return has to release it.
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program, so neither
  // outcome below has shaders to clean up.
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

}  // namespace platform::render_detail
