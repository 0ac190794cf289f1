#include "render/scene/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "render/scene/Frustum.h"
#include "render/scene/MeshDetail.h"
#include "render/scene/ShadowFit.h"

namespace render {

using platform::Mat4;
using platform::Vec3;

namespace {

// Shared by both shaders: the light of the sun, the sky and the points,
// the fog, and where a surface's pattern is laid.
const char* const kShared = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec4 uFogColor;
uniform vec4 uColor;
uniform vec3 uWindowGlow;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec2 uShadowBias;  // the shadow map's depth bias: constant, and more on faces edge-on to the sun
vec3 pointLight(vec3 world, vec3 n) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i] - world;
    float d = length(toLight);
    float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fade * fade;
  }
  return light;
}
// exp(-(density * distance)^2), without the square root and the power.
float fogAt(vec3 world) {
  vec3 toEye = world - uEye;
  return exp2(-1.442695 * uFogDensity * uFogDensity * dot(toEye, toEye));
}
// Surface coordinates from the world position, on the plane the face mostly lies in.
vec2 surfaceUv(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  if (a.x >= a.z) return vec2(p.z, p.y);
  return p.xy;
}
float facesUp(vec3 n) { return abs(n.y) >= 0.5 * length(n) ? 1.0 : 0.0; }
)";

// With VERTEX_LIGHT (low quality) the light is worked out per corner and
// blended across the face: exact for the sun and sky on flat faces, close
// enough on round ones. So is the fog (CORNER_FOG) of a part whose pieces
// are small enough for its smooth fall-off to be a straight line across
// each (long flat parts are cut into slabs for it, see MeshDetail), and the
// pattern's coordinates on a flat solid (FLAT), whose faces each keep one
// normal. vLight then carries the part's colour lit (and fogged, vHaze
// being the fog's share), so a plain part's pixels only take the blend: on
// a software rasteriser every blended value and every operation per pixel
// costs.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#if VERTEX_COLOR
layout(location = 2) in vec4 aColor;
out vec4 vColor;
#define BASE_COLOR aColor
#else
#define BASE_COLOR uColor
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightSpace;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLightSpace;  // the sun's map is orthographic: no divide
out vec3 vLight;
out vec3 vHaze;
out vec3 vSurface;
#if PATTERN == 7
out float vFog;
#endif
#if VERTEX_LIGHT && SHADOWS
out vec3 vSun;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
#if VERTEX_COLOR
  vColor = aColor;
#endif
#if SHADOWS
  vLightSpace = (uLightSpace * world).xyz;
#endif
#if VERTEX_LIGHT
  vec3 n = normalize(vNormal);
  float toSun = dot(n, -uSunDirection);
  vec3 lit = BASE_COLOR.rgb * (mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + pointLight(vWorld, n));
  vec3 sun = BASE_COLOR.rgb * uSunColor * max(toSun, 0.0);
#if SHADOWS
  // The sun's share stays apart for the shadow test per pixel; the depth
  // bias (steeper to the sun, more) is laid on here, straight across a face.
  vLightSpace.z -= uShadowBias.x + uShadowBias.y * (1.0 - abs(toSun));
#else
  lit += sun;
#endif
#if CORNER_FOG
  float fog = fogAt(vWorld);
#if PATTERN == 0
  vLight = mix(uFogColor.rgb, lit, fog);
#else
  vLight = lit * fog;
  vHaze = uFogColor.rgb * (1.0 - fog);
#endif
#if PATTERN == 7
  vFog = fog;
#endif
#if SHADOWS
  vSun = sun * fog;
#endif
#else
  vLight = lit;
#if SHADOWS
  vSun = sun;
#endif
#endif
#if FLAT
  vSurface = vec3(surfaceUv(vWorld, n), facesUp(n));
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

// The fragment shader is compiled once per kind of surface (see
// SceneRenderer::variantOf): PATTERN, SHADOWS and UNLIT are fixed at compile
// time, because a software rasteriser runs every branch of an `if` on a
// uniform and pays for all the patterns on every pixel.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLightSpace;
in vec3 vLight;
in vec3 vHaze;
in vec3 vSurface;
#if VERTEX_COLOR
in vec4 vColor;
#define BASE_COLOR vColor
#else
#define BASE_COLOR uColor
#endif
#if PATTERN == 7
in float vFog;
#endif
#if VERTEX_LIGHT && SHADOWS
in vec3 vSun;
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uTime;
out vec4 fragColor;

// A hash without sine: sine loses precision far from the origin and draws stripes.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float lineMask(float v, float width) { float f = fract(v); return step(width, f) * step(f, 1.0 - width); }

// up: 1 on faces turned mostly up or down.
float patternShade(vec2 uv, float up) {
#if PATTERN == 1  // bricks
  vec2 b = uv / vec2(0.25, 0.075);
  b.x += 0.5 * mod(floor(b.y), 2.0);
  float mortar = lineMask(b.x, 0.04) * lineMask(b.y, 0.1);
  return mix(0.7, 0.9 + 0.15 * hash(floor(b)), mortar);
#elif PATTERN == 2  // asphalt
  return 0.82 + 0.18 * noise(uv * 9.0) - 0.1 * hash(floor(uv * 40.0));
#elif PATTERN == 3  // grass
  return 0.8 + 0.25 * noise(uv * 2.0) + 0.1 * noise(uv * 15.0);
#elif PATTERN == 4  // concrete
  return (0.9 + 0.1 * noise(uv * 6.0)) * mix(0.8, 1.0, lineMask(uv.x / 2.0, 0.005) * lineMask(uv.y / 2.0, 0.005));
#elif PATTERN == 5  // wood
  return 0.8 + 0.2 * sin(uv.x * 40.0 + 4.0 * noise(uv * vec2(2.0, 8.0)));
#elif PATTERN == 6  // metal
  return 0.9 + 0.1 * noise(vec2(uv.x * 60.0, uv.y * 2.0));
#elif PATTERN == 7  // windows
  if (up > 0.5) return 1.0;
  vec2 w = fract(uv / vec2(1.6, 2.2));
  bool glass = w.x > 0.2 && w.x < 0.8 && w.y > 0.25 && w.y < 0.8;
  return glass ? 0.35 + 0.15 * hash(floor(uv / vec2(1.6, 2.2))) : 1.0;
#elif PATTERN == 8  // tiles
  vec2 t = uv / vec2(0.3, 0.2);
  t.x += 0.5 * mod(floor(t.y), 2.0);
  return mix(0.72, 1.0, lineMask(t.y, 0.08)) * (0.9 + 0.1 * hash(floor(t)));
#elif PATTERN == 9  // water
  return 0.85 + 0.15 * noise(uv * 1.5 + vec2(uTime * 0.3, uTime * 0.2));
#elif PATTERN == 10  // dirt
  return 0.8 + 0.2 * noise(uv * 3.0) + 0.08 * hash(floor(uv * 30.0));
#elif PATTERN == 11  // stripes
  return mod(floor((uv.x + uv.y) * 2.0), 2.0) < 1.0 ? 1.0 : 0.25;
#elif PATTERN == 12  // checker
  return mod(floor(uv.x) + floor(uv.y), 2.0) < 1.0 ? 1.0 : 0.6;
#else
  return 1.0;
#endif
}

// The light of the windows lit at night: about half the panes, by their cell.
vec3 windowLight(vec2 uv, float up) {
#if PATTERN == 7
  if (up > 0.5) return vec3(0.0);
  vec2 w = fract(uv / vec2(1.6, 2.2));
  bool glass = w.x > 0.2 && w.x < 0.8 && w.y > 0.25 && w.y < 0.8;
  return glass && hash(floor(uv / vec2(1.6, 2.2)) + 17.0) > 0.5 ? uWindowGlow : vec3(0.0);
#else
  return vec3(0.0);
#endif
}

// c: the point in the shadow map, its depth already biased.
float shadowAt(vec3 c) {
#if SHADOWS
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // Four linear-filtered taps: each already blends 2 x 2 texels.
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(c.xy + (vec2(x, y) - 0.5) * uShadowTexel, c.z));
  return lit / 4.0;
#else
  return 1.0;
#endif
}
float sunShadow(vec3 n) {
  float slope = 1.0 - abs(dot(n, -uSunDirection));
  vec3 c = vLightSpace;
  return shadowAt(vec3(c.xy, c.z - (uShadowBias.x + uShadowBias.y * slope)));
}

void main() {
#if UNLIT
  fragColor = vec4(mix(uFogColor.rgb, BASE_COLOR.rgb, fogAt(vWorld)), BASE_COLOR.a);
#elif VERTEX_LIGHT
#if PATTERN == 0
  float shade = 1.0;
#elif FLAT
  float shade = patternShade(vSurface.xy, vSurface.z);
#else
  float shade = patternShade(surfaceUv(vWorld, vNormal), facesUp(vNormal));
#endif
#if PATTERN == 7 && FLAT
  vec3 glow = windowLight(vSurface.xy, vSurface.z);
#elif PATTERN == 7
  vec3 glow = windowLight(surfaceUv(vWorld, vNormal), facesUp(vNormal));
#endif
#if SHADOWS
  vec3 lit = vLight + vSun * shadowAt(vLightSpace);
#else
  vec3 lit = vLight;
#endif
#if CORNER_FOG && PATTERN == 0
  fragColor = vec4(lit, BASE_COLOR.a);
#elif CORNER_FOG && PATTERN == 7
  fragColor = vec4(vHaze + lit * shade + glow * vFog, BASE_COLOR.a);
#elif CORNER_FOG
  fragColor = vec4(vHaze + lit * shade, BASE_COLOR.a);
#elif PATTERN == 7
  float fog = fogAt(vWorld);
  fragColor = vec4(mix(uFogColor.rgb, lit * shade, fog) + glow * fog, BASE_COLOR.a);
#else
  fragColor = vec4(mix(uFogColor.rgb, lit * shade, fogAt(vWorld)), BASE_COLOR.a);
#endif
#else
  vec3 base = BASE_COLOR.rgb;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#if PATTERN != 0
  base *= patternShade(surfaceUv(vWorld, n), facesUp(n));
#endif
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  light += uSunColor * max(dot(n, -uSunDirection), 0.0) * sunShadow(n) + pointLight(vWorld, n);
  float fog = fogAt(vWorld);
  fragColor = vec4(mix(uFogColor.rgb, base * light, fog) + windowLight(surfaceUv(vWorld, n), facesUp(n)) * fog, BASE_COLOR.a);
#endif
}
)";

// The sky behind everything: a strip of bands across the screen at the far
// plane, coloured per corner from the fog's colour at the horizon to the
// zenith's overhead, so its pixels only take the blend.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec3 vColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  vColor = mix(uHorizon, uZenith, sqrt(clamp(dir.y * 2.5, 0.0, 1.0)));
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Bands of the sky strip: enough for the curve from horizon to zenith.
constexpr int kSkyBands = 12;

MeshData skyStrip() {
  MeshData m;
  for (int i = 0; i <= kSkyBands; ++i) {
    const float y = -1.0f + 2.0f * float(i) / float(kSkyBands);
    m.addVertex(Vec3(-1, y, 0), Vec3(0, 0, 1));
    m.addVertex(Vec3(1, y, 0), Vec3(0, 0, 1));
  }
  for (uint32_t i = 0; i < uint32_t(kSkyBands); ++i) {
    m.addTriangle(2 * i, 2 * i + 1, 2 * i + 3);
    m.addTriangle(2 * i, 2 * i + 3, 2 * i + 2);
  }
  return m;
}

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr float kNoReachLimit = 1e30f;

// The mirror in the view matrix turns winding round; a mirrored model turns it back.
void setWinding(const Mat4& model) {
  glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
}

}  // namespace

std::string SceneRenderer::source(int variant, const char* body) {
  auto define = [&](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  const bool vertexLight = (variant & kVertexLightBit) != 0;
  return "#version 330 core\n#define PATTERN " + std::to_string(variant & kPatternBits) + "\n" +
         define("SHADOWS", variant & kShadowsBit) + define("UNLIT", variant & kUnlitBit) +
         define("VERTEX_LIGHT", vertexLight) + define("CORNER_FOG", vertexLight && !(variant & kPixelFogBit)) +
         define("FLAT", vertexLight && (variant & kFlatBit)) + define("VERTEX_COLOR", variant & kVertexColorBit) +
         kShared + body;
}

int SceneRenderer::variantOf(const DrawItem& item, const RenderQuality& quality, bool shadows, bool smallPieces) {
  if (item.unlit) return kUnlitBit;
  const int pattern = int(item.pattern) & kPatternBits;
  if (!quality.vertexLighting || (quality.roundPerPixel && MeshDetail::isRound(item.mesh)))
    return pattern | (shadows ? kShadowsBit : 0);
  int variant = pattern | kVertexLightBit | (shadows ? kShadowsBit : 0);
  if (!smallPieces) variant |= kPixelFogBit;
  if (pattern != 0 && MeshDetail::isFlat(item.mesh)) variant |= kFlatBit;
  return variant;
}

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string& error) {
  // The plain surface is built at once, so a driver that cannot compile the
  // shaders says so here; the other kinds are built when first drawn.
  auto lit = ShaderProgram::build("3D view", source(0, kLitVertex).c_str(), source(0, kLitFragment).c_str(), error);
  if (!lit) return nullptr;
  // The shadow map's program only once a quality with shadows draws.
  LazyProgram depth("shadow map", kDepthVertex, kDepthFragment);
  auto sky = ShaderProgram::build("sky", kSkyVertex, kSkyFragment, error);
  if (!sky) return nullptr;
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(lit), std::move(depth), std::move(sky)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<ShaderProgram> lit, LazyProgram depth,
                             std::unique_ptr<ShaderProgram> sky)
    : depth_(std::move(depth)), sky_(std::move(sky)), skyStrip_(skyStrip()) {
  programs_[0] = std::move(lit);
}

// After the solid parts, so the depth test leaves the sky only the pixels
// nothing covers.
void SceneRenderer::drawSky(const SceneDrawList& list, const CameraView& view) {
  sky_->use();
  sky_->set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky_->set("uEye", view.eye);
  sky_->set("uHorizon", Vec3(list.fogColor));
  sky_->set("uZenith", list.skyZenith);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  skyStrip_.draw();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

ShaderProgram& SceneRenderer::program(int variant) {
  auto it = programs_.find(variant);
  if (it != programs_.end()) return *it->second;
  std::string error;
  auto built = ShaderProgram::build("3D view " + std::to_string(variant), source(variant, kLitVertex).c_str(),
                                    source(variant, kLitFragment).c_str(), error);
  // Every kind compiles from the source the plain one did; should one not,
  // it is drawn plain rather than not at all.
  if (!built) return *programs_.at(0);
  return *programs_.emplace(variant, std::move(built)).first->second;
}

bool SceneRenderer::buildEveryKind(std::string& error) {
  // Lit per pixel with or without shadows; lit per corner with fog per
  // corner or per pixel, the pattern per corner or per pixel, with or
  // without the sun's shadow per pixel.
  std::vector<int> extras = {0, kShadowsBit};
  for (int fog : {0, kPixelFogBit})
    for (int flat : {0, kFlatBit})
      for (int shadow : {0, kShadowsBit}) extras.push_back(kVertexLightBit | fog | flat | shadow);
  std::vector<int> variants = {kUnlitBit};
  for (int pattern = 0; pattern <= int(Pattern::kChecker); ++pattern)
    for (int extra : extras)
      variants.push_back(pattern | extra);
  // Merged still parts (StaticBatch) come in every kind, with their colour per corner.
  for (int pattern = 0; pattern <= int(Pattern::kChecker); ++pattern)
    for (int extra : extras)
      variants.push_back(kVertexColorBit | pattern | extra);
  for (int variant : variants) {
    if (programs_.count(variant)) continue;
    auto built = ShaderProgram::build("3D view " + std::to_string(variant), source(variant, kLitVertex).c_str(),
                                      source(variant, kLitFragment).c_str(), error);
    if (!built) return false;
    programs_.emplace(variant, std::move(built));
  }
  return true;
}

SceneRenderer::~SceneRenderer() {
  for (GLuint texture : {shadowTexture_, stillTexture_})
    if (texture) glDeleteTextures(1, &texture);
  for (GLuint fbo : {shadowFbo_, stillFbo_})
    if (fbo) glDeleteFramebuffers(1, &fbo);
}

const GlMesh& SceneRenderer::mesh(const DrawItem& item, const MeshCut& cut) {
  const int ends = item.mesh == MeshKind::kCapsule ? std::clamp(int(std::lround(item.endRadius * 40.0f)), 1, 20) : 0;
  MeshCut used;
  if (MeshDetail::isRound(item.mesh)) used.level = std::clamp(cut.level, 0, MeshDetail::kLevels - 1);
  if (item.mesh == MeshKind::kBox || item.mesh == MeshKind::kPlane) {
    used.axis = std::clamp(cut.axis, 0, 2);
    used.pieces = std::clamp(cut.pieces, 1, MeshDetail::kMaxPieces);
  }
  const int key = ((((int(item.mesh) * MeshDetail::kLevels + used.level) * 32 + ends) * 3 + used.axis) *
                       (MeshDetail::kMaxPieces + 1) +
                   used.pieces);
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, GlMesh(MeshDetail::build(item.mesh, used, float(ends) / 40.0f))).first;
  return it->second;
}

namespace {

// A depth texture `size` texels a side, compared when sampled, and a
// framebuffer drawing into it; false when the driver will not draw into it.
bool makeDepthMap(int size, GLuint& texture, GLuint& fbo) {
  if (texture) glDeleteTextures(1, &texture);
  if (fbo) glDeleteFramebuffers(1, &fbo);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Float depth: the software rasteriser compares it without unpacking (a
  // fiftieth of the medium frame less than 24-bit integers).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;  // glDrawBuffer is not in OpenGL ES
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

uint64_t mix(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
  return h;
}

// The light's clip-space x, y round the unit box placed by `model`.
void lightBounds(const Mat4& lightModel, platform::Vec2& lo, platform::Vec2& hi) {
  lo = platform::Vec2(1e30f);
  hi = platform::Vec2(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const platform::Vec4 c = lightModel * platform::Vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                         (i & 4) ? 0.5f : -0.5f, 1.0f);
    lo = glm::min(lo, platform::Vec2(c));
    hi = glm::max(hi, platform::Vec2(c));
  }
}

}  // namespace

bool SceneRenderer::ensureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return true;
  GLint previousFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  const bool ok = makeDepthMap(size, shadowTexture_, shadowFbo_) && makeDepthMap(size, stillTexture_, stillFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
  shadowSize_ = ok ? size : 0;
  shadowCache_.forget();
  return ok;
}

// Lays the shadow map round what the camera can show in shadow (ShadowFit)
// and draws the casters inside it; the map's place, and the depth bias it
// needs, go into `shadow`. The still casters come from their own map
// (ShadowCache), drawn again only when it changes.
bool SceneRenderer::renderShadows(const SceneDrawList& list, const CameraView& view, int size, float viewportHeight,
                                  ShadowBox& shadow) {
  // The box round each part's unit box as placed.
  const auto bounds = [](const Mat4& m, Vec3& lo, Vec3& hi) {
    const Vec3 half = 0.5f * (glm::abs(Vec3(m[0])) + glm::abs(Vec3(m[1])) + glm::abs(Vec3(m[2])));
    lo = glm::min(lo, Vec3(m[3]) - half);
    hi = glm::max(hi, Vec3(m[3]) + half);
  };
  // The casters anywhere; what can be shadowed only in view.
  const Frustum frustum = Frustum::of(view.viewProjection);
  Vec3 lo(1e30f), hi(-1e30f), seenLo(1e30f), seenHi(-1e30f);
  for (const DrawItem& item : list.opaque) {
    if (item.castShadows) bounds(item.model, lo, hi);
    if (!StaticBatch::takes(item) && frustum.mayContain(item.model)) bounds(item.model, seenLo, seenHi);
  }
  for (const StaticCell& cell : staticBatch_.cells())
    if (frustum.mayContainSphere(cell.centre, cell.radius)) seenLo = glm::min(seenLo, cell.lo), seenHi = glm::max(seenHi, cell.hi);
  if (!figures_.empty()) {
    lo = glm::min(lo, figures_.min());
    hi = glm::max(hi, figures_.max());
    seenLo = glm::min(seenLo, figures_.min());
    seenHi = glm::max(seenHi, figures_.max());
  }
  const Mat4 inverseViewProjection = glm::inverse(view.viewProjection);
  shadow = ShadowFit::fit(inverseViewProjection, view.eye, list.sun.direction, lo, hi, seenLo.y, seenHi.y, size);
  // A wide view (the hip view over a district) takes a map twice the size,
  // so its texels stay under about a third of a metre (the scope over the
  // busiest mission fits in 0.3 m ones).
  if (!shadow.empty && shadow.texel > kWideViewTexel) {
    size *= 2;
    shadow = ShadowFit::fit(inverseViewProjection, view.eye, list.sun.direction, lo, hi, seenLo.y, seenHi.y, size);
  }
  ShaderProgram* depth = depth_.get();
  if (!depth || !ensureShadowMap(size)) return false;
  // Nothing in view can be shadowed: every lookup lands off the map, lit.
  if (shadow.empty) {
    shadow.lightSpace = Mat4(0.0f);
    shadow.lightSpace[3] = platform::Vec4(2, 2, 0, 1);
    return true;
  }
  const Mat4 lightSpace = shadow.lightSpace;
  // Casters outside the sun's box would be clipped whole; skip them here.
  const Frustum sunBox = Frustum::of(lightSpace);
  const auto casts = [&](const DrawItem& item) {
    return item.castShadows && !StaticBatch::takes(item) && sunBox.mayContain(item.model);
  };
  const auto cutOf = [&](const DrawItem& item) { return MeshDetail::cutFor(item, view, viewportHeight, kNoReachLimit); };
  // What the still map holds: the box, the merged cells, and every other still caster as cut.
  uint64_t key = mix(14695981039346656037ull, &lightSpace, sizeof lightSpace);
  key = mix(key, &stillVersion_, sizeof stillVersion_);
  for (const DrawItem& item : list.opaque) {
    if (!item.still || !casts(item)) continue;
    const MeshCut cut = cutOf(item);
    const int kind[5] = {int(item.mesh), cut.level, cut.axis, cut.pieces, int(std::lround(item.endRadius * 40.0f))};
    key = mix(key, &item.model, sizeof item.model);
    key = mix(key, kind, sizeof kind);
  }

  GLint previousFbo = 0, viewport[4];
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);  // the camera's viewport cut must not cut the shadow map
  glViewport(0, 0, size, size);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth->use();
  const ShadowCache::Step step = shadowCache_.begin(key, size);
  if (step != ShadowCache::Step::kKept) {
    glBindFramebuffer(GL_FRAMEBUFFER, step == ShadowCache::Step::kMoving ? shadowFbo_ : stillFbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const DrawItem& item : list.opaque) {
      if (!item.still || !casts(item)) continue;
      depth->set("uLightModel", lightSpace * item.model);
      mesh(item, cutOf(item)).draw();
    }
    depth->set("uLightModel", lightSpace);
    for (size_t i = 0; i < staticBatch_.cells().size(); ++i) {
      const StaticCell& cell = staticBatch_.cells()[i];
      if (sunBox.mayContainSphere(cell.centre, cell.radius)) staticMeshes_[i]->draw();
    }
  }
  // The still map copied where it is wanted (when kept), then the moving casters over it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  for (const TexelRect& r : shadowCache_.restore())
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  for (const DrawItem& item : list.opaque) {
    if (item.still || !casts(item)) continue;
    const Mat4 lightModel = lightSpace * item.model;
    platform::Vec2 moveLo, moveHi;
    lightBounds(lightModel, moveLo, moveHi);
    shadowCache_.moving(moveLo, moveHi);
    depth->set("uLightModel", lightModel);
    mesh(item, cutOf(item)).draw();
  }
  if (!figureMesh_.empty()) {
    // Each figure's sphere, in the light's clip space (the box is square, seen straight on).
    const float perMetre = 2.0f / (shadow.texel * float(size));
    for (const FigureSpan& figure : list.figures) {
      const platform::Vec2 at(lightSpace * platform::Vec4(figure.centre, 1.0f));
      const platform::Vec2 reach(figure.radius * perMetre);
      shadowCache_.moving(at - reach, at + reach);
    }
    depth->set("uLightModel", lightSpace);
    figureMesh_.draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadow.lightSpace = toTexture * lightSpace;
  return true;
}

int SceneRenderer::draw(const SceneDrawList& list, const CameraView& view, const RenderQuality& asked, float time) {
  int calls = 0;
  // Light per corner blurs a lamp's pool across a face: where lamps are lit
  // the quality that lights round parts per pixel lights every part so.
  RenderQuality quality = asked;
  if (quality.roundPerPixel && !list.points.empty()) quality.vertexLighting = false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float viewportHeight = float(viewport[3]);
  const bool wantShadows = quality.shadowMapSize > 0 && list.sun.shadows;
  // Without a shadow map only the sides of the people facing the camera are drawn.
  figures_.build(list, view, viewportHeight, !wantShadows);
  figureMesh_.upload(figures_);
  figureShadows_.upload(figures_.shadowVertices(), figures_.shadowIndices());
  // Fog per corner strays under 1/80 from the true fog across a piece
  // whose reach times the fog's density is at most kFogBend.
  constexpr float kFogBend = 0.22f;
  const float pieceReach = quality.vertexLighting && list.fogDensity > 0 ? kFogBend / list.fogDensity : kNoReachLimit;
  if (staticBatch_.update(list, pieceReach)) {
    ++stillVersion_;
    staticMeshes_.resize(staticBatch_.cells().size());
    for (size_t i = 0; i < staticMeshes_.size(); ++i) {
      if (!staticMeshes_[i]) staticMeshes_[i] = std::make_unique<GlFigureMesh>();
      staticMeshes_[i]->upload(staticBatch_.cells()[i].vertices, staticBatch_.cells()[i].indices);
    }
  }
  ShadowBox shadow;
  const bool shadows = wantShadows && renderShadows(list, view, quality.shadowMapSize, viewportHeight, shadow);
  if (shadows) ++calls;
  // The depth bias in the map's depth units: a few centimetres and a texel,
  // and two texels more on faces turned edge-on to the sun.
  const float depthRange = std::max(shadow.depthRange, 1.0f);
  const platform::Vec2 shadowBias((0.03f + shadow.texel) / depthRange, 2.0f * shadow.texel / depthRange);

  // What every kind of surface shares in this pass, set when its program is
  // first used here.
  auto useProgram = [&](int variant) -> ShaderProgram& {
    ShaderProgram& p = program(variant);
    p.use();
    p.set("uViewProjection", view.viewProjection);
    p.set("uLightSpace", shadow.lightSpace);
    p.set("uShadowBias", shadowBias);
    p.set("uSunDirection", glm::normalize(list.sun.direction));
    p.set("uSunColor", list.sun.color);
    p.set("uAmbientSky", list.ambientSky);
    p.set("uAmbientGround", list.ambientGround);
    p.set("uEye", view.eye);
    p.set("uFogColor", list.fogColor);
    p.set("uFogDensity", list.fogDensity);
    p.set("uWindowGlow", list.windowGlow);
    p.set("uShadowMap", 1);
    p.set("uShadowTexel", shadows ? 1.0f / float(shadowSize_) : 0.0f);
    p.set("uTime", time);
    p.set("uPointCount", int(std::min(list.points.size(), SceneDrawList::kMaxPointLights)));
    static const char* const kPosition[] = {"uPointPosition[0]", "uPointPosition[1]", "uPointPosition[2]", "uPointPosition[3]"};
    static const char* const kColor[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
    static const char* const kRange[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]", "uPointRange[3]"};
    for (size_t i = 0; i < list.points.size() && i < SceneDrawList::kMaxPointLights; ++i) {
      p.set(kPosition[i], list.points[i].position);
      p.set(kColor[i], list.points[i].color);
      p.set(kRange[i], list.points[i].range);
    }
    return p;
  };
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);

  int current = -1;
  ShaderProgram* p = nullptr;
  auto drawItem = [&](const DrawItem& item, int variant, const MeshCut& cut) {
    if (variant != current) {
      p = &useProgram(variant);
      current = variant;
    }
    p->set("uModel", item.model);
    p->set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    p->set("uColor", item.color);
    setWinding(item.model);
    mesh(item, cut).draw();
    ++calls;
  };

  auto cutOf = [&](const DrawItem& item) { return MeshDetail::cutFor(item, view, viewportHeight, pieceReach); };

  // Solid parts the camera can see, in DrawOrder's order.
  const Frustum frustum = Frustum::of(view.viewProjection);
  order_.clear();
  for (const DrawItem& item : list.opaque) {
    if (StaticBatch::takes(item) || !frustum.mayContain(item.model)) continue;
    const MeshCut cut = cutOf(item);
    order_.push_back(
        {&item, variantOf(item, quality, shadows, cut.smallPieces), cut, glm::distance(Vec3(item.model[3]), view.eye)});
  }
  DrawOrder::sort(order_);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // The people first: they stand in front of most of what is behind them.
  if (!figureMesh_.empty()) {
    DrawItem person;
    person.mesh = MeshKind::kSphere;
    ShaderProgram& fp = useProgram(variantOf(person, quality, shadows, true) | kVertexColorBit);
    current = -1;
    fp.set("uModel", Mat4(1.0f));
    fp.set("uNormalMatrix", glm::mat3(1.0f));
    fp.set("uColor", platform::Vec4(1.0f));
    setWinding(Mat4(1.0f));
    figureMesh_.draw();
    ++calls;
  }
  // The merged still parts, cell by cell, near cells first.
  cellOrder_.clear();
  for (size_t i = 0; i < staticBatch_.cells().size(); ++i) {
    const StaticCell& cell = staticBatch_.cells()[i];
    if (frustum.mayContainSphere(cell.centre, cell.radius))
      cellOrder_.push_back({glm::distance(cell.centre, view.eye) - cell.radius, i});
  }
  std::sort(cellOrder_.begin(), cellOrder_.end());
  for (const auto& [distance, i] : cellOrder_) {
    const StaticCell& cell = staticBatch_.cells()[i];
    DrawItem like;
    like.mesh = cell.flat ? MeshKind::kBox : MeshKind::kSphere;
    like.pattern = cell.pattern;
    ShaderProgram& cp = useProgram(variantOf(like, quality, shadows, cell.smallPieces) | kVertexColorBit);
    cp.set("uModel", Mat4(1.0f));
    cp.set("uNormalMatrix", glm::mat3(1.0f));
    cp.set("uColor", platform::Vec4(1.0f));
    setWinding(Mat4(1.0f));
    staticMeshes_[i]->draw();
    ++calls;
  }
  current = -1;
  for (size_t i = 0; i < order_.size(); ++i) {
    drawItem(*order_[i].item, order_[i].variant, order_[i].cut);
    if ((i + 1) % kPartsPerFlush == 0) glFlush();
  }

  if (list.sky) {
    drawSky(list, view);
    current = -1;
    ++calls;
  }

  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // The people's shadows on the ground, drawn over it (pulled towards the eye
  // so they never sink into it).
  if (!figureShadows_.empty()) {
    ShaderProgram& sp = useProgram(kUnlitBit | kVertexColorBit);
    current = -1;
    sp.set("uModel", Mat4(1.0f));
    sp.set("uNormalMatrix", glm::mat3(1.0f));
    sp.set("uColor", platform::Vec4(1.0f));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    figureShadows_.draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++calls;
  }
  for (const DrawItem& item : list.transparent)
    if (frustum.mayContain(item.model)) {
      const MeshCut cut = cutOf(item);
      drawItem(item, variantOf(item, quality, shadows, cut.smallPieces), cut);
    }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  return calls;
}

}  // namespace render
