/*
 * Turns each canvas of a scene into one layer of triangles in canvas units, in the order the
 * canvases are drawn. paint sets up the layer, then paintObject walks the object tree depth first,
 * so what is painted later lies on top: an object's image first, then its slider, scrollbar and
 * text, then its children. Rectangles are passed down untransformed; all turning, scaling and
 * fading gathers in a Context that is applied to the corners only as they go into the draw list.
 * Between calls the painter keeps the sprite library, the font and the set of names already
 * reported missing; the log is fetched afresh by each paint.
 */
#include "render/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "render/text/Font.h"
#include "render/ui/SpriteLibrary.h"
#include "render/text/TextLayout.h"

namespace render {

using platform::Rect;
using platform::Vec2;
using platform::Vec4;

namespace {

constexpr float kPi = 3.14159265358979f;
// A world canvas has no screen to take a scale from, so its text is laid out at this fixed
// density: font size 20 becomes 40 pixels.
constexpr float kWorldCanvasPixelsPerUnit = 2.0f;
const Vec4 kTrackColor{0.08f, 0.08f, 0.08f, 0.6f};
const Vec4 kFillColor{0.96f, 0.66f, 0.18f, 0.95f};
const Vec4 kHandleColor{1, 1, 1, 1};
const Vec4 kScrollTrackColor{0, 0, 0, 0.35f};
const Vec4 kScrollHandleColor{1, 1, 1, 0.75f};
constexpr float kPressedScale = 0.96f;
// Alpha stays 1, so a pressed button darkens without turning see-through.
const Vec4 kPressedShade{0.78f, 0.78f, 0.78f, 1.0f};


// The third component 1 lets the matrix's translation column act on the point.
Vec2 apply(const glm::mat3& m, Vec2 p) {
  const glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

// glm indexes columns, so m[2] is the translation column, not a row.
glm::mat3 translation(Vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The columns are where the x and y axes end up: the scale acts first, then the turn, which is
// counter-clockwise for positive degrees because y points up.
glm::mat3 rotationScale(float degrees, Vec2 scale) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

// The transform turns (z) and scales what an element draws about its pivot.
glm::mat3 elementAffine(const platform::SceneObject& o, const platform::UiRect& ui, const Rect& r) {
  const platform::Transform& t = o.transform();
  const Vec2 scale{t.localScale().x, t.localScale().y};
  float angle = t.localEulerAngles().z;
  // Returns the exact identity rather than a product that rounding could leave slightly off,
  // because noteOccluder compares the matrix with the identity exactly.
  if (scale == Vec2(1, 1) && (angle == 0.0f || angle == 360.0f)) return glm::mat3(1.0f);
  const Vec2 pivot = r.min + ui.pivot * r.size();
  // Read from right to left: move the pivot to the origin, scale and turn there, move it back. A
  // pivot of (0.5, 0.5) therefore keeps the rectangle's centre in place.
  return translation(pivot) * rotationScale(angle, scale) * translation(-pivot);
}

// Smooth in and out, so panels settle rather than stop.
float ease(float t) {
  // The clamp matters as the cubic turns back outside 0..1. A quarter of the way in gives 0.0625 *
  // 2.5, about 0.16; halfway gives exactly 0.5.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A picture's texel (0xRRGGBBAA) as a colour.
Vec4 colorOf(uint32_t texel) {
  return Vec4(float(texel >> 24), float((texel >> 16) & 0xFFu), float((texel >> 8) & 0xFFu), float(texel & 0xFFu)) /
         255.0f;
}

// Gives a canvas point's place in a picture spread over r, with v flipped to run down. Points
// outside r give values outside 0..1, which paintImage relies on for extended edges. The size
// floor avoids dividing by zero for an empty rectangle.
Vec2 uvAt(const Rect& r, Vec2 p) {
  const Vec2 size = glm::max(r.size(), Vec2(1e-6f));
  return {(p.x - r.min.x) / size.x, 1.0f - (p.y - r.min.y) / size.y};
}

// The point where a ray from inside the rectangle leaves it.
Vec2 rayToEdge(const Rect& r, Vec2 from, Vec2 dir) {
  // The nearest side crossed wins. The 1e-6 thresholds skip sides the ray runs along: cos(kPi / 2)
  // is a tiny negative number in float, and from a corner on the left side it would otherwise give
  // a distance of 0 and collapse the ray onto its origin.
  float t = 1e9f;
  if (dir.x > 1e-6f) t = std::min(t, (r.max.x - from.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, (r.min.x - from.x) / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (r.max.y - from.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, (r.min.y - from.y) / dir.y);
  return from + dir * std::max(t, 0.0f);
}

// The rectangle of that aspect that covers r, placed so the picture's point
// `focus` (0..1 from its lower left) lies as near r's middle as it can while
// r stays covered.
Rect coverAspect(const Rect& r, float aspect, Vec2 focus) {
  if (aspect <= 0) return r;
  Rect out = r;
  const float w = r.width(), h = r.height();
  if (w / std::max(h, 1e-6f) < aspect) {
    const float nw = h * aspect;
    // The clamp keeps both sides of r covered. For a 100 x 100 r at 0 and aspect 2, nw is 200:
    // focus 0.5 puts the left edge at -50, while focus 0 asks for 50 and is held at 0.
    out.min.x = std::clamp(r.center().x - std::clamp(focus.x, 0.0f, 1.0f) * nw, r.max.x - nw, r.min.x);
    out.max.x = out.min.x + nw;
  } else {
    const float nh = w / aspect;
    out.min.y = std::clamp(r.center().y - std::clamp(focus.y, 0.0f, 1.0f) * nh, r.max.y - nh, r.min.y);
    out.max.y = out.min.y + nh;
  }
  return out;
}

// The counterpart of coverAspect: the largest rectangle of that aspect inside r, centred. A 200 x
// 100 r with aspect 1 gives a 100 wide square starting 50 in. An aspect of zero or less leaves r
// as it is.
Rect fitAspect(const Rect& r, float aspect) {
  if (aspect <= 0) return r;
  Rect out = r;
  const float w = r.width(), h = r.height();
  if (w / std::max(h, 1e-6f) > aspect) {
    const float nw = h * aspect;
    out.min.x = r.min.x + (w - nw) * 0.5f;
    out.max.x = out.min.x + nw;
  } else {
    const float nh = w / aspect;
    out.min.y = r.min.y + (h - nh) * 0.5f;
    out.max.y = out.min.y + nh;
  }
  return out;
}

// A disabled component counts the same as an absent one, so callers need a single null test.
template <class T>
const T* enabledComponent(const platform::SceneObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

// Pixels count down from the top of the screen, canvas units up from the bottom. On a screen 1080
// high at scale 2, pixel (100, 80) becomes (50, 500).
Vec2 UiPainter::screenToCanvas(const platform::Canvas& canvas, Vec2 pixel, Vec2 screenSize) {
  const float scale = canvas.scaleFactor(screenSize);
  return {pixel.x / scale, (screenSize.y - pixel.y) / scale};
}

std::vector<UiLayer> UiPainter::paint(const platform::Scene& scene, Vec2 screenSize) {
  // Must be set before any object is painted, since reportMissing writes to it.
  log_ = scene.engine().services().log;
  std::vector<UiLayer> layers;
  for (const platform::Canvas* canvas : platform::Canvas::inDrawOrder(scene)) {
    UiLayer layer;
    layer.canvas = canvas;
    if (canvas->onScreen()) {
      layer.canvasSize = canvas->canvasSize(screenSize);
      layer.pixelsPerUnit = canvas->scaleFactor(screenSize);
    } else {
      const auto* ui = canvas->object().getComponent<platform::UiRect>();
      layer.world = true;
      layer.canvasSize = ui ? ui->size : canvas->referenceResolution;
      layer.pixelsPerUnit = kWorldCanvasPixelsPerUnit;
      const Vec2 pivot = ui ? ui->pivot : Vec2(0.5f);
      // Canvas coordinates start at the lower left, so they are first shifted to put the pivot on
      // the object's origin. A 200 x 100 canvas with a central pivot moves by (-100, -50).
      layer.worldMatrix = canvas->object().transform().localToWorld() *
                          glm::translate(platform::Mat4(1.0f), glm::vec3(-layer.canvasSize * pivot, 0.0f));
    }
    paintObject(canvas->object(), Rect{{0, 0}, layer.canvasSize}, Context{}, layer);
    layers.push_back(std::move(layer));
  }
  return layers;
}

// ctx is taken by value: what an object adds to it reaches its own children but not its siblings.
// An inactive object ends the walk for its whole subtree, while a disabled component only skips
// its own drawing.
void UiPainter::paintObject(const platform::SceneObject& o, const Rect& parentRect, Context ctx, UiLayer& layer) {
  if (!o.activeInHierarchy()) return;
  const auto* ui = o.getComponent<platform::UiRect>();
  const bool isCanvas = o.getComponent<platform::Canvas>() != nullptr;
  // A canvas object fills the area paint gave it; its own rectangle and transform are already
  // accounted for there and must not be applied twice.
  Rect r = parentRect;
  if (ui && !isCanvas) r = ui->rectIn(parentRect);
  // Multiplied on the right, so the element's own transform acts first and its ancestors' after
  // it.
  if (ui && !isCanvas) ctx.affine = ctx.affine * elementAffine(o, *ui, r);

  if (const auto* panel = enabledComponent<platform::AnimatedPanel>(o)) {
    const float shown = ease(panel->progress());
    ctx.alpha *= shown;
    // The panel grows from 85% to full size while it fades in: at half progress ease gives 0.5, so
    // it is drawn at 92.5% size and half alpha.
    const float grow = 0.85f + 0.15f * shown;
    const Vec2 c = r.center();
    ctx.affine = ctx.affine * translation(c) * rotationScale(0, Vec2(grow)) * translation(-c);
  }
  // Alpha only multiplies on the way down, so nothing below a fully faded object could show
  // either.
  if (ctx.alpha <= 0.0f) return;

  const auto* image = enabledComponent<platform::Image>(o);
  const auto* button = enabledComponent<platform::Button>(o);
  if (button && button->held && button->interactable) {
    // Pressed: a little smaller, with everything on it.
    const Vec2 c = r.center();
    ctx.affine = ctx.affine * translation(c) * rotationScale(0, Vec2(kPressedScale)) * translation(-c);
  }
  if (image) {
    Vec4 tint{1, 1, 1, 1};
    if (button) tint = button->shownColor();
    if (button && button->held && button->interactable) tint *= kPressedShade;
    // Taken before painting, so noteOccluder can record which run of indices belongs to this
    // image.
    const auto firstIndex = uint32_t(layer.list.indices().size());
    paintImage(*image, r, ctx, tint, layer.list);
    // Occluders are rectangles in screen canvas space, so layers placed in the world record none.
    if (!layer.world) noteOccluder(*image, r, ctx, tint, firstIndex, layer);
  }
  // An enabled image on the same object serves as the slider's track; without one the slider draws
  // its own.
  if (const auto* slider = enabledComponent<platform::Slider>(o)) paintSlider(*slider, r, ctx, image == nullptr, layer.list);
  if (const auto* bar = enabledComponent<platform::Scrollbar>(o)) paintScrollbar(*bar, r, ctx, layer.list);
  if (const auto* text = enabledComponent<platform::Text>(o)) paintText(*text, r, ctx, layer.pixelsPerUnit, layer.list);

  // Children are placed in the untransformed r; ctx.affine carries the scaling and turning, so
  // neither is counted twice.
  for (size_t i = 0; i < o.childCount(); ++i) paintObject(*o.child(i), r, ctx, layer);
}

void UiPainter::paintRect(const Rect& r, const Context& ctx, Vec4 color, const UiTexture& texture, UiDrawList& list) {
  color.a *= ctx.alpha;
  const Vec2 corners[4] = {apply(ctx.affine, r.min), apply(ctx.affine, {r.max.x, r.min.y}),
                           apply(ctx.affine, r.max), apply(ctx.affine, {r.min.x, r.max.y})};
  // Corners run from the lower left counter-clockwise while v runs down, so the bottom corners
  // take v = 1.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.addQuad(corners, uvs, color, texture);
}

void UiPainter::reportMissing(const std::string& name) {
  // insert tells whether the name is new, so repeated paints log it once. The name is marked even
  // when there is no log.
  if (!reported_.insert(name).second) return;
  if (log_) log_->write("picture not found: \"" + name + "\" (drawn as the missing-picture checker)");
}

// Settles the picture, its rectangle and the colour first, then takes one of three ways: a partial
// fill, a nine-slice, or the whole picture in parts. The fill comes first, so a partly filled
// nine-slice picture is stretched as a plain one.
void UiPainter::paintImage(const platform::Image& image, const Rect& rect, const Context& ctx, Vec4 tint,
                           UiDrawList& list) {
  // A copy, because a missing picture swaps the name, and the nine-slice and part lookups below
  // must follow the picture actually drawn. An empty name is no error: it keeps the default
  // texture and gives a flat rectangle.
  std::string name = image.sprite;
  const PixelImage* picture = sprites_.find(name);
  if (!picture && !name.empty()) {
    reportMissing(name);
    name = "missing";
    picture = sprites_.find(name);
  }
  UiTexture texture;
  if (picture) texture = {UiTexture::kSprite, name, nullptr};
  Rect r = rect;
  const bool crop = image.preserveAspect && image.cropToFill && picture;
  if (image.preserveAspect && picture) {
    const float aspect = float(picture->width()) / float(picture->height());
    r = crop ? coverAspect(rect, aspect, image.cropFocus) : fitAspect(rect, aspect);
  }

  Vec4 color = image.color * tint;
  color.a *= ctx.alpha;
  const float fill = image.shownFill();
  if (fill <= 0.0f || color.a <= 0.0f) return;

  // Texture coordinates come from the whole rectangle r, not from the part drawn, so a partial
  // fill uncovers the picture instead of squeezing it.
  auto vertex = [&](Vec2 p) { return UiVertex{apply(ctx.affine, p), uvAt(r, p), color}; };
  auto quadOf = [&](const Rect& part, const Vec4& partColor, const UiTexture& partTexture) {
    const Vec2 corners[4] = {apply(ctx.affine, part.min), apply(ctx.affine, {part.max.x, part.min.y}),
                             apply(ctx.affine, part.max), apply(ctx.affine, {part.min.x, part.max.y})};
    const Vec2 uvs[4] = {uvAt(r, part.min), uvAt(r, {part.max.x, part.min.y}), uvAt(r, part.max),
                         uvAt(r, {part.min.x, part.max.y})};
    list.addQuad(corners, uvs, partColor, partTexture);
  };
  auto quad = [&](const Rect& part) { quadOf(part, color, texture); };

  switch (image.fillMethod) {
    case platform::Image::kVertical: {
      Rect part = r;
      // Fills from the bottom up: at a quarter, a rectangle 100 high shows its lowest 25 units,
      // with v from 1 to 0.75.
      part.max.y = r.min.y + r.height() * fill;
      quad(part);
      return;
    }
    case platform::Image::kRadial90:
    case platform::Image::kRadial180:
    case platform::Image::kRadial360: {
      // A full dial needs no fan and goes on to the whole-picture code below.
      if (fill >= 1.0f) break;
      // Origin and sweep: a quarter from the lower left corner starting
      // upwards, a half from the bottom edge starting leftwards, a full turn
      // from the centre starting downwards; all clockwise.
      Vec2 centre = r.center();
      float start = -kPi / 2, sweep = 2 * kPi;
      if (image.fillMethod == platform::Image::kRadial90) {
        centre = r.min;
        start = kPi / 2;
        sweep = kPi / 2;
      } else if (image.fillMethod == platform::Image::kRadial180) {
        centre = {r.center().x, r.min.y};
        start = kPi;
        sweep = kPi;
      }
      // A full turn gets 64 steps and smaller angles their share, but at least two: a half-filled
      // quarter takes 64 * 0.5 / 4 = 8.
      const int steps = std::max(2, int(std::ceil(64 * fill * sweep / (2 * kPi))));
      std::vector<UiVertex> fan{vertex(centre)};
      for (int i = 0; i <= steps; ++i) {
        // The angle decreases, which is clockwise with y up. Running to i == steps adds the
        // closing edge point, so there is one more rim point than there are steps.
        const float a = start - sweep * fill * float(i) / float(steps);
        fan.push_back(vertex(rayToEdge(r, centre, {std::cos(a), std::sin(a)})));
      }
      list.addFan(fan, texture);
      return;
    }
    default: {
      if (fill >= 1.0f) break;
      Rect part = r;
      part.max.x = r.min.x + r.width() * fill;
      quad(part);
      return;
    }
  }
  if (const NineSlice slice = SpriteLibrary::nineSlice(name); slice.border > 0 && picture) {
    paintNineSlice(*picture, slice, r, ctx, color, texture, list);
    return;
  }
  // A whole picture: only the parts of it that are not clear; where it is
  // one opaque colour and drawn opaque, as that colour without the picture.
  const bool extend = image.preserveAspect && image.extendEdges;
  // With no picture this yields one part over everything, so flat rectangles are drawn here too.
  for (const PicturePart& shown : sprites_.shownParts(name)) {
    const Rect& uv = shown.uv;
    // v runs down and y up, so the part's top comes from uv.min.y. In a rectangle 200 high from 0,
    // v 0.25 to 0.5 covers y 100 to 150.
    Rect part{{r.min.x + uv.min.x * r.width(), r.max.y - uv.max.y * r.height()},
              {r.min.x + uv.max.x * r.width(), r.max.y - uv.min.y * r.height()}};
    // Parts on the picture's edge reach out to the rectangle's; the texture
    // clamps to its edge texels there.
    if (extend) {
      // min and max only ever push an edge outwards, so a picture already reaching past the
      // rectangle is not pulled in. Inner parts stay put, or they would overlap their neighbours.
      if (uv.min.x <= 0.0f) part.min.x = std::min(part.min.x, rect.min.x);
      if (uv.max.x >= 1.0f) part.max.x = std::max(part.max.x, rect.max.x);
      if (uv.max.y >= 1.0f) part.min.y = std::min(part.min.y, rect.min.y);
      if (uv.min.y <= 0.0f) part.max.y = std::max(part.max.y, rect.max.y);
    }
    // Cropped, only what lies inside the rectangle; its corners keep their
    // place in the picture.
    if (crop) {
      part.min = glm::max(part.min, rect.min);
      part.max = glm::min(part.max, rect.max);
      // Parts wholly outside the crop come out inverted or empty after the clamping and are
      // dropped.
      if (part.min.x >= part.max.x || part.min.y >= part.max.y) continue;
    }
    // color.a already holds the tint's and the context's alpha, so a fading image keeps the
    // textured way. The flat colour is still multiplied by the tint, to match what sampling would
    // give.
    if (shown.solid && color.a >= 1.0f)
      quadOf(part, color * colorOf(shown.color), UiTexture{});
    else
      quad(part);
  }
}

// Corners kept at their size, edges stretched one way, the middle both.
void UiPainter::paintNineSlice(const PixelImage& picture, const NineSlice& slice, const Rect& r, const Context& ctx,
                               Vec4 color, const UiTexture& texture, UiDrawList& list) {
  // A 32 texel border at 0.5 units per texel gives 16 unit corners; in a 100 x 20 rectangle they
  // are held to 10, so opposite corners meet without overlapping.
  const float corner = std::min(float(slice.border) * slice.unitsPerTexel, std::min(r.width(), r.height()) * 0.5f);
  // These always span the full border, so corners held small are shrunk, not cut off.
  const float bu = float(slice.border) / float(picture.width()), bv = float(slice.border) / float(picture.height());
  const float xs[4] = {r.min.x, r.min.x + corner, r.max.x - corner, r.max.x};
  const float us[4] = {0, bu, 1 - bu, 1};
  const float ys[4] = {r.min.y, r.min.y + corner, r.max.y - corner, r.max.y};  // bottom up
  const float vs[4] = {1, 1 - bv, bv, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Where the corners meet, the middle row or column has no extent and is left out.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vec2 corners[4] = {apply(ctx.affine, {xs[i], ys[j]}), apply(ctx.affine, {xs[i + 1], ys[j]}),
                               apply(ctx.affine, {xs[i + 1], ys[j + 1]}), apply(ctx.affine, {xs[i], ys[j + 1]})};
      const Vec2 uvs[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
      list.addQuad(corners, uvs, color, texture);
    }
}

// Only an untransformed, fully shown, solid picture hides what is under it.
void UiPainter::noteOccluder(const platform::Image& image, const Rect& rect, const Context& ctx, Vec4 tint,
                             uint32_t firstIndex, UiLayer& layer) {
  // The affine must be exactly the identity, because an occluder is stored as a plain upright
  // rectangle. Any fade, from the panel, the image or the tint, would let what is below show
  // through.
  if (ctx.affine != glm::mat3(1.0f) || ctx.alpha < 1.0f || image.color.a * tint.a < 1.0f || image.shownFill() < 1.0f)
    return;
  const float radius = sprites_.opaqueBeyond(image.sprite);
  // A name without a picture gives radius 0 and leaves here, so the picture fetched next is not
  // null.
  if (radius <= 0.0f) return;
  const PixelImage* picture = sprites_.find(image.sprite);
  const Rect r = image.preserveAspect && !image.cropToFill
                     ? fitAspect(rect, float(picture->width()) / float(picture->height()))
                     : rect;
  if (r.width() <= 0.0f || r.height() <= 0.0f) return;
  // The index range covers just this image's own triangles, so they can be told apart from the
  // rest of the layer. The outer rectangle stays empty unless the edges are extended.
  layer.occluders.push_back({r, radius, image.preserveAspect && image.extendEdges ? rect : Rect{}, image.sprite,
                             image.color * tint, firstIndex, uint32_t(layer.list.indices().size())});
}

void UiPainter::paintText(const platform::Text& text, const Rect& r, const Context& ctx, float pixelsPerUnit,
                          UiDrawList& list) {
  if (text.text.empty()) return;
  // Canvas units become whole font pixels, at least 1: size 18 at 1.5 pixels per unit gives 27.
  const int pixels = std::max(1, int(std::lround(float(text.fontSize) * pixelsPerUnit)));
  TextBox box;
  // Layout works in pixels, so the box is scaled up here and the glyph quads are scaled back by
  // inv below.
  box.width = r.width() * pixelsPerUnit;
  box.height = r.height() * pixelsPerUnit;
  box.column = text.alignmentColumn();
  box.row = text.alignmentRow();
  box.shrinkTo = kSmallestTextScale;
  const LaidOutText laid = TextLayout::layout(font_, platform::RichText::parse(text.text, text.color), pixels, box);
  // The font comes from the layout's result, so the texture can be named only after it has run.
  const UiTexture texture{UiTexture::kFont, {}, laid.font};
  const float inv = 1.0f / pixelsPerUnit;
  for (const GlyphQuad& q : laid.quads) {
    // Layout measures y down from the top of the box, so a glyph's lower edge comes from q.max.y.
    const Vec2 lo{r.min.x + q.min.x * inv, r.max.y - q.max.y * inv};
    const Vec2 hi{r.min.x + q.max.x * inv, r.max.y - q.min.y * inv};
    const Vec2 corners[4] = {apply(ctx.affine, lo), apply(ctx.affine, {hi.x, lo.y}), apply(ctx.affine, hi),
                             apply(ctx.affine, {lo.x, hi.y})};
    const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    // The text's colour went in through the parser, so each glyph already carries its own and only
    // the fade is added.
    Vec4 color = q.color;
    color.a *= ctx.alpha;
    list.addQuad(corners, uvs, color, texture);
  }
}

void UiPainter::paintSlider(const platform::Slider& slider, const Rect& r, const Context& ctx, bool ownTrack,
                            UiDrawList& list) {
  // Directions 0 and 1 are horizontal, the others vertical; 1 and 3 run backwards. After the flip,
  // t is measured from the left or lower end in every case.
  const bool horizontal = slider.direction == 0 || slider.direction == 1;
  const bool reversed = slider.direction == 1 || slider.direction == 3;
  float t = slider.normalizedValue();
  if (reversed) t = 1.0f - t;
  const float dim = slider.slidable() ? 1.0f : 0.5f;
  Context c = ctx;
  c.alpha *= dim;

  const float thickness = horizontal ? r.height() : r.width();
  // The knob is a square as wide as the slider is thick, and the track is inset by half of it at
  // each end. On a 200 x 20 slider the track runs from 10 to 190, so the knob at full value spans
  // 180 to 200 and stays inside.
  const float knob = thickness;
  Rect track = r;
  if (horizontal) {
    track.min.x += knob * 0.5f;
    track.max.x -= knob * 0.5f;
    track.min.y = r.center().y - thickness * 0.2f;
    track.max.y = r.center().y + thickness * 0.2f;
  } else {
    track.min.y += knob * 0.5f;
    track.max.y -= knob * 0.5f;
    track.min.x = r.center().x - thickness * 0.2f;
    track.max.x = r.center().x + thickness * 0.2f;
  }
  // A slider shorter than it is thick would have an inverted track after the inset; it shrinks to
  // zero length instead.
  if (track.max.x < track.min.x) track.max.x = track.min.x;
  if (track.max.y < track.min.y) track.max.y = track.min.y;
  if (ownTrack) paintRect(track, c, kTrackColor, {}, list);

  Rect fill = track;
  Vec2 handle = track.center();
  if (horizontal) {
    // The fill starts at the end where the value is zero. Reversed at 0.3, t is 0.7, so the fill
    // runs from 70% of the track to its far end.
    const float at = track.min.x + track.width() * t;
    (reversed ? fill.min.x : fill.max.x) = at;
    handle.x = at;
  } else {
    const float at = track.min.y + track.height() * t;
    (reversed ? fill.min.y : fill.max.y) = at;
    handle.y = at;
  }
  paintRect(fill, c, kFillColor, {}, list);
  // Without a knob picture the handle is a plain square.
  const UiTexture knobTexture = sprites_.find("knob") ? UiTexture{UiTexture::kSprite, "knob", nullptr} : UiTexture{};
  paintRect(Rect{handle - Vec2(knob * 0.5f), handle + Vec2(knob * 0.5f)}, c, kHandleColor, knobTexture, list);
}

void UiPainter::paintScrollbar(const platform::Scrollbar& bar, const Rect& r, const Context& ctx, UiDrawList& list) {
  Context c = ctx;
  if (!bar.scrollable()) c.alpha *= 0.5f;
  paintRect(r, c, kScrollTrackColor, {}, list);
  const bool horizontal = bar.direction == 0 || bar.direction == 1;
  const bool reversed = bar.direction == 1 || bar.direction == 3;
  // At least a twentieth of the bar, so the handle stays visible for very long content.
  const float share = std::clamp(bar.size, 0.05f, 1.0f);
  const float length = horizontal ? r.width() : r.height();
  const float handleLength = length * share;
  // The handle travels only the length it leaves free: on a bar 200 long with size 0.25 it is 50
  // long and moves over 150. Value 0.2 gives offset 30, or 150 - 30 = 120 when reversed.
  float offset = std::clamp(bar.value, 0.0f, 1.0f) * (length - handleLength);
  if (reversed) offset = length - handleLength - offset;
  Rect handle = r;
  if (horizontal) {
    handle.min.x = r.min.x + offset;
    handle.max.x = handle.min.x + handleLength;
  } else {
    handle.min.y = r.min.y + offset;
    handle.max.y = handle.min.y + handleLength;
  }
  paintRect(handle, c, kScrollHandleColor, {}, list);
}

}  // namespace render
