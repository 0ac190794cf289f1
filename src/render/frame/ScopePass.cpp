/*
 * Decides from the painted screen layers whether a scope's picture and the 3D view behind it can
 * be drawn together, then draws them. plan() works without GL calls of its own and turns the
 * picture into triangle lists in device coordinates, a clear colour and a texture mapping; draw()
 * uploads those lists into one buffer and runs a ScopeLook program over each range. A plan points
 * into the layers it was made from, so they must stay alive and unmoved until it is drawn. A
 * nullopt means the caller has to draw the layers the ordinary way.
 */
#include "render/frame/ScopePass.h"

#include <algorithm>
#include <cmath>

#include "render/frame/ScopeLook.h"
#include "render/gl/GlTexture.h"
#include "render/scene/ViewMask.h"
#include "render/ui/ScopePicture.h"
#include "render/ui/SpriteLibrary.h"

namespace render {

using platform::Vec2;
using platform::Vec4;

namespace {

// Red sits in the top byte and alpha in the lowest: 0xFF800000 gives (1, 0.502, 0, 0).
Vec4 colorOf(uint32_t texel) {
  return Vec4(float(texel >> 24), float((texel >> 16) & 0xFFu), float((texel >> 8) & 0xFFu), float(texel & 0xFFu)) /
         255.0f;
}

// Matches by address, not by value, so `picture` must be an element of these layers' own lists; a
// copy finds nothing.
const UiLayer* layerOf(const std::vector<UiLayer>& layers, const UiOccluder& picture) {
  for (const UiLayer& l : layers)
    for (const UiOccluder& o : l.occluders)
      if (&o == &picture) return &l;
  return nullptr;
}

// Whether a screen layer before `layer` draws anything.
bool drawnBefore(const std::vector<UiLayer>& layers, const UiLayer& layer) {
  // World layers are passed over, and layers after `layer` don't count since they draw on top of
  // it.
  for (const UiLayer& l : layers) {
    if (&l == &layer) return false;
    if (!l.world && !l.list.empty()) return true;
  }
  return false;
}

// The pixels round the triangles of the first `count` indices of the layer's list.
glm::ivec4 boxOf(const UiLayer& layer, uint32_t count, glm::ivec2 screenSize) {
  // A zero width and height tell draw() that there is nothing to restore.
  if (count == 0) return glm::ivec4(0);
  Vec2 lo(1e30f), hi(-1e30f);
  for (uint32_t i = 0; i < count; ++i) {
    // List positions are in layer units, so they are scaled to pixels before the box is rounded
    // outwards.
    const Vec2 p = layer.list.vertices()[layer.list.indices()[i]].position * layer.pixelsPerUnit;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // A pixel of slack for the edges a linear filter softens.
  const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(0), screenSize);
  const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi)) + 1, glm::ivec2(0), screenSize);
  // At least one pixel each way, so a box clamped to nothing at the screen's edge still differs
  // from the empty one. Corners from 100.5 to 140.2 give 99 to 142, a width of 43.
  return {a.x, a.y, std::max(b.x - a.x, 1), std::max(b.y - a.y, 1)};
}

// Two triangles for each part (the picture's 0..1 coordinates, v down) of
// the picture drawn over `rect` (pixels, y up) on a screen of `screen` pixels.
template <class Wanted>
void addParts(const std::vector<PicturePart>& parts, const platform::Rect& rect, Vec2 screen, Wanted wanted,
              std::vector<Vec2>& out) {
  // Flips v, as the picture counts down and the screen up, then maps pixels to -1..1: the middle
  // of a picture spanning 50 to 150 on a 200 pixel screen lands on 0.
  auto device = [&](Vec2 uv) {
    const Vec2 pixel{rect.min.x + uv.x * rect.width(), rect.max.y - uv.y * rect.height()};
    return pixel / screen * 2.0f - 1.0f;
  };
  for (const PicturePart& part : parts) {
    if (!wanted(part)) continue;
    const Vec2 a = device(part.uv.min), b = device({part.uv.max.x, part.uv.min.y}), c = device(part.uv.max),
               d = device({part.uv.min.x, part.uv.max.y});
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace

ScopePass::ScopePass() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);
}

ScopePass::~ScopePass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

std::optional<ScopePass::Plan> ScopePass::plan(const std::vector<UiLayer>& layers, glm::ivec2 screenSize,
                                               SpriteLibrary& sprites) {
  float pixelsPerUnit = 1;
  const Vec2 screen(screenSize);
  const UiOccluder* picture = ViewMask::screenFilling(layers, screen, pixelsPerUnit);
  // A picture tinted below full alpha would let the layers under it through, which the unblended
  // pass cannot show.
  if (!picture || picture->indexEnd <= picture->firstIndex || picture->color.a < 1.0f) return std::nullopt;
  const UiLayer* layer = layerOf(layers, *picture);
  if (!layer || drawnBefore(layers, *layer)) return std::nullopt;
  const PlainEdge edge = sprites.plainBeyond(picture->sprite);
  if (edge.radius <= 0.0f) return std::nullopt;
  Plan plan;
  plan.layer = layer;
  plan.picture = picture;
  plan.under = boxOf(*layer, picture->firstIndex, screenSize);
  // Multiplied as floats so that large boxes cannot overflow an int. At 1280 by 720 the limit is
  // 92160 pixels: a 300 by 300 box passes, a 310 by 310 one does not.
  if (float(plan.under.z) * float(plan.under.w) > kMostUnder * screen.x * screen.y) return std::nullopt;
  plan.lens = ViewMask::fan(*picture, pixelsPerUnit, screen, edge.radius);
  if (plan.lens.empty()) return std::nullopt;
  const platform::Rect onScreen{picture->rect.min * pixelsPerUnit, picture->rect.max * pixelsPerUnit};
  const std::vector<PicturePart>& clear = sprites.clearParts(picture->sprite);
  // With no clear parts the three lists stay empty, and draw() takes the empty `seen` as its sign
  // to use the lens instead.
  if (!clear.empty()) {
    const std::vector<PicturePart>& shown = sprites.shownParts(picture->sprite);
    addParts(clear, onScreen, screen, [](const PicturePart&) { return true; }, plan.seen);
    addParts(shown, onScreen, screen, [](const PicturePart& p) { return p.vignette; }, plan.band);
    // All else but the surround, which the clear draws.
    addParts(shown, onScreen, screen,
             [&](const PicturePart& p) { return !p.vignette && !(p.solid && p.color == edge.color); }, plan.mixed);
  }
  // The tint multiplies the surround here because the clear runs no shader that could apply it.
  plan.surround = colorOf(edge.color) * picture->color;
  // Screen pixels (y up) to the picture's texture coordinates (v down).
  const Vec2 lo = picture->rect.min * pixelsPerUnit / screen, hi = picture->rect.max * pixelsPerUnit / screen;
  // The negative scale turns v over: for a picture from 0 to 1 in height the offset is 1 and the
  // scale -1, so the screen's top reads v = 0.
  plan.pictureRect = {lo.x, hi.y, 1.0f / (hi.x - lo.x), -1.0f / (hi.y - lo.y)};
  return plan;
}

glm::ivec4 ScopePass::boundsIn(const std::vector<Vec2>& triangles, glm::ivec2 size) {
  // No triangles means no known limit, so the whole picture counts as reached.
  if (triangles.empty()) return {0, 0, size.x, size.y};
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 p : triangles) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 s(size);
  const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((lo * 0.5f + 0.5f) * s)) - 1, glm::ivec2(0), size);
  // From -0.5 to 0.5 across 100 pixels is 25 to 75, widened to 24 and 76: a width of 52.
  const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil((hi * 0.5f + 0.5f) * s)) + 1, glm::ivec2(0), size);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void ScopePass::draw(const Plan& plan, GLuint view, bool smooth, const GlTexture& picture, ScopeLook& look,
                     const platform::Environment* env, float time) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // A scissor left on would confine the clear as well as the triangles.
  glDisable(GL_SCISSOR_TEST);
  // A clear costs the rasteriser next to nothing per pixel; the surround needs no more.
  glClearColor(plan.surround.r, plan.surround.g, plan.surround.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, view);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Set on the view's texture itself, so the filter stays with it after this call.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  picture.bind(1);
  // One buffer: the view's triangles, the vignette's, then the picture's (or the lens alone).
  const bool cut = !plan.seen.empty();
  std::vector<Vec2> triangles = cut ? plan.seen : std::vector<Vec2>();
  const auto seen = GLsizei(triangles.size());
  if (cut) triangles.insert(triangles.end(), plan.band.begin(), plan.band.end());
  const auto band = GLsizei(triangles.size()) - seen;
  // The ranges lie back to back, so each draw starts where the counts before it end.
  triangles.insert(triangles.end(), cut ? plan.mixed.begin() : plan.lens.begin(), cut ? plan.mixed.end() : plan.lens.end());
  const auto shown = GLsizei(triangles.size()) - seen - band;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(Vec2)), triangles.data(), GL_STREAM_DRAW);
  look.use(env, time, ScopeLook::kNothing);
  if (seen > 0) glDrawArrays(GL_TRIANGLES, 0, seen);
  if (band > 0) {
    ShaderProgram& vignette = look.use(env, time, ScopeLook::kVignette);
    constexpr float kStart = ScopePicture::kWindow * ScopePicture::kVignetteStart;
    // The shader's t is 0 at kStart and reaches 1 at kWindow, both as shares of the picture's half
    // size.
    vignette.set("uVignette", platform::Vec3(kStart, 1.0f / (ScopePicture::kWindow - kStart), ScopePicture::kVignetteDepth));
    vignette.set("uPictureRect", plan.pictureRect);
    glDrawArrays(GL_TRIANGLES, seen, band);
  }
  ShaderProgram& withPicture = look.use(env, time, ScopeLook::kPicture);
  withPicture.set("uPictureRect", plan.pictureRect);
  withPicture.set("uTint", plan.picture->color);
  glDrawArrays(GL_TRIANGLES, seen + band, shown);
  if (plan.under.z > 0 && plan.under.w > 0) {
    // The view alone again there, for the 2D pass to draw over.
    glEnable(GL_SCISSOR_TEST);
    glScissor(plan.under.x, plan.under.y, plan.under.z, plan.under.w);
    look.use(env, time, ScopeLook::kNothing);
    // Unblended, this overwrites the picture just drawn inside the box; pixels there beyond the
    // triangles keep the surround.
    glDrawArrays(GL_TRIANGLES, 0, seen + band + shown);
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(0);
  // picture.bind(1) left unit 1 active; later code that binds without choosing a unit would land
  // there.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
