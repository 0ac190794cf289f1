/*
 * Turns each banner request into a painted layer, rebuilt from the current scene on every call
 * with no state kept between calls. overlays() drives the rest: it gathers the occupied screen
 * rectangles once, asks place() for a free rectangle per banner, and hands each one found to
 * panel(). The rectangles from controls() must be in the same screen pixels, y up, that place()
 * searches in. The helpers above the class methods only append flat quads to a draw list, so call
 * order decides what covers what.
 */
#include "render/ui/HouseAdvert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/services/LocalAdverts.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"
#include "render/text/TextLayout.h"
#include "render/ui/OverlayShapes.h"

namespace render {

using platform::Rect;
using platform::Vec2;
using platform::Vec4;

using overlay::fill;
using overlay::frame;

namespace {

const Vec4 kNightTop{0.10f, 0.15f, 0.24f, 0.96f};
const Vec4 kNightLow{0.03f, 0.05f, 0.09f, 0.96f};
const Vec4 kSkyline{0.01f, 0.02f, 0.04f, 1.0f};
const Vec4 kWindow{1.0f, 0.80f, 0.38f, 0.85f};
const Vec4 kGold{1.0f, 0.76f, 0.22f, 1.0f};
const Vec4 kWords{0.90f, 0.93f, 0.97f, 1.0f};
const Vec4 kTag{0.0f, 0.0f, 0.0f, 0.55f};
const Vec4 kReticle{0.95f, 0.25f, 0.18f, 0.95f};

// A 1920x1080 screen gives 3 pixels per unit. A zero or negative side gives zero or less, which
// place() rejects.
float dpOf(Vec2 screen) { return std::min(screen.x, screen.y) / 360.0f; }


// A night sky darkening downwards, in bands (the quads are flat coloured).
void sky(UiDrawList& list, const Rect& r) {
  constexpr int kBands = 12;
  for (int i = 0; i < kBands; ++i) {
    const float t0 = float(i) / kBands, t1 = float(i + 1) / kBands;
    // Band 0 is the topmost because y points up. Each band takes the colour at its middle, so the
    // first is mixed at 1/24 and the last at 23/24.
    fill(list, {{r.min.x, r.max.y - r.height() * t1}, {r.max.x, r.max.y - r.height() * t0}},
         glm::mix(kNightTop, kNightLow, (t0 + t1) * 0.5f));
  }
}

// Towers along the bottom with a few lit windows: the same skyline every
// frame, scaled to the panel.
void skyline(UiDrawList& list, const Rect& r, float unit) {
  static constexpr float kHeights[] = {0.34f, 0.52f, 0.28f, 0.62f, 0.40f, 0.22f, 0.48f, 0.70f, 0.36f, 0.30f, 0.56f, 0.26f};
  constexpr int kTowers = sizeof(kHeights) / sizeof(kHeights[0]);
  const float w = r.width() / kTowers;
  for (int i = 0; i < kTowers; ++i) {
    const float x = r.min.x + w * float(i);
    // The tallest tower, 0.70, reaches 0.56 of the rectangle passed in.
    const float top = r.min.y + r.height() * kHeights[i] * 0.8f;
    fill(list, {{x, r.min.y}, {x + w * 0.92f, top}}, kSkyline);
    // The unit must be above zero or y never advances; panel() passes at least 1. Stopping 2 units
    // below the roof keeps the 1.6 unit window inside its tower.
    for (float y = r.min.y + 2 * unit; y + 2 * unit < top; y += 4 * unit)
      if ((i * 7 + int(y / unit)) % 3 == 0) fill(list, {{x + w * 0.3f, y}, {x + w * 0.3f + 1.6f * unit, y + 1.6f * unit}}, kWindow);
  }
}

// A scope's cross and ring, `radius` round `c`.
void reticle(UiDrawList& list, Vec2 c, float radius, float line) {
  constexpr int kSegments = 28;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * float(i) / kSegments;
    // The ring is 28 small squares centred on the circle, since only upright rectangles are drawn
    // here.
    const Vec2 p = c + radius * Vec2(std::cos(a), std::sin(a));
    fill(list, {p - Vec2(line * 0.5f), p + Vec2(line * 0.5f)}, kReticle);
  }
  fill(list, {{c.x - radius * 1.3f, c.y - line * 0.35f}, {c.x + radius * 1.3f, c.y + line * 0.35f}}, kReticle);
  fill(list, {{c.x - line * 0.35f, c.y - radius * 1.3f}, {c.x + line * 0.35f, c.y + radius * 1.3f}}, kReticle);
}

// Widens b by the gap on all four sides. The comparisons are strict, so rectangles exactly the gap
// apart do not count as overlapping.
bool overlaps(const Rect& a, const Rect& b, float gap) {
  return a.min.x < b.max.x + gap && b.min.x - gap < a.max.x && a.min.y < b.max.y + gap && b.min.y - gap < a.max.y;
}

// With no controls the answer is true, so the first position within the margins is taken.
bool clear(const Rect& r, const std::vector<Rect>& controls, float gap) {
  return std::none_of(controls.begin(), controls.end(), [&](const Rect& c) { return overlaps(r, c, gap); });
}

}  // namespace

Vec2 HouseAdvert::requestedSize(const std::string& size) {
  if (size == "banner") return {320, 50};
  if (size == "large-banner") return {320, 100};
  if (size == "leaderboard") return {728, 90};
  if (size == "full-banner") return {468, 60};
  // An empty or unknown size name also ends here.
  return {300, 250};  // medium rectangle, the game's own
}

// Searches by brute force: every position at one height is tried before the panel is lowered, so a
// taller panel further from its anchor wins over a lower one at it. At 1080x1920 the default size
// starts as 900x750 pixels, slides in steps of 6 and shrinks by 30 at a time down to 150.
std::optional<Rect> HouseAdvert::place(const platform::BannerRequest& request, Vec2 screen,
                                       const std::vector<Rect>& controls) {
  const float dp = dpOf(screen);
  if (dp <= 0) return std::nullopt;
  const Vec2 asked = requestedSize(request.size) * dp;
  const float width = std::min(asked.x, screen.x);
  const std::string& anchor = request.anchor;
  const auto has = [&](const char* word) { return anchor.find(word) != std::string::npos; };
  // The anchor is matched by substring, so "top-left" sets both axes, and a missing word centres
  // that axis. The margin applies only vertically.
  const float x = has("left") ? 0.0f : has("right") ? screen.x - width : (screen.x - width) * 0.5f;
  const float margin = request.margin * dp, step = 2 * dp;
  for (float height = std::min(asked.y, screen.y);; height = std::max(height - 10 * dp, kLeastHeight * dp)) {
    // These are the highest and lowest positions for the panel's lower edge, not for its outline.
    // If the margins leave too little room, top falls below bottom and no position passes at this
    // height.
    const float top = screen.y - margin - height, bottom = margin;
    const float y0 = has("top") ? top : has("bottom") ? bottom : (screen.y - height) * 0.5f;
    // Outwards from the anchor, one step up then one down, until both ends are past the screen.
    for (int i = 0;; ++i) {
      const float up = y0 + step * float(i), down = y0 - step * float(i);
      // The hundredth of a pixel absorbs float rounding, so the anchored position itself is not
      // refused.
      const bool upFits = up <= top + 0.01f, downFits = down >= bottom - 0.01f;
      if (!upFits && !downFits) break;
      // Up comes first, so of two clear places equally far from the anchor the higher one wins.
      for (const float y : {up, down}) {
        if (y > top + 0.01f || y < bottom - 0.01f) continue;
        const Rect r{{x, y}, {x + width, y + height}};
        if (clear(r, controls, kClearance * dp)) return r;
      }
    }
    // The max() in the loop header lands exactly on the least height, so that height is still
    // searched once before giving up.
    if (height <= kLeastHeight * dp || height <= 0) return std::nullopt;
  }
}

std::vector<Rect> HouseAdvert::controls(const platform::Scene& scene, Vec2 screen) {
  std::vector<Rect> out;
  const auto canvases = platform::Canvas::inDrawOrder(scene);
  // The last on-screen canvas in draw order sets the units for every widget below. Without one the
  // list stays empty.
  const auto top = std::find_if(canvases.rbegin(), canvases.rend(), [](const platform::Canvas* c) { return c->onScreen(); });
  if (top == canvases.rend()) return out;
  const Vec2 canvasSize = (*top)->canvasSize(screen);
  if (canvasSize.x <= 0 || canvasSize.y <= 0) return out;
  // Scales each axis on its own: a 1280x720 canvas on a 1920x1080 screen gives 1.5 for both.
  const Vec2 toScreen = screen / canvasSize;
  for (platform::Button* b : scene.componentsOfType<platform::Button>()) {
    if (!b->pressable()) continue;
    const auto* ui = b->object().getComponent<platform::UiRect>();
    if (!ui) continue;
    const Rect r = ui->screenRect(canvasSize);
    // A button counts only if a hit test at its centre returns its own object, so one covered
    // there by something else is left out.
    if (platform::hitTest(scene, r.center(), canvasSize) != &b->object()) continue;
    out.push_back({r.min * toScreen, r.max * toScreen});
  }
  // A handle is pressed anywhere along its track: the whole track is kept clear.
  const auto track = [&](const platform::Component& c) {
    if (const auto* ui = c.object().getComponent<platform::UiRect>()) {
      const Rect r = ui->screenRect(canvasSize);
      out.push_back({r.min * toScreen, r.max * toScreen});
    }
  };
  for (const platform::Slider* s : scene.componentsOfType<platform::Slider>())
    if (s->slidable()) track(*s);
  for (const platform::Scrollbar* s : scene.componentsOfType<platform::Scrollbar>())
    if (s->interactable && s->isActiveAndEnabled()) track(*s);
  // An open dialog is read as well as pressed (the gifts, the prize, the
  // prices): the panel keeps off all of it, and waits while it covers the screen.
  for (const platform::AnimatedPanel* p : scene.componentsOfType<platform::AnimatedPanel>())
    if (p->visible()) track(*p);
  return out;
}

// Paints from back to front: sky, towers, border, reticle, words, then the tag over them. All
// measures follow from the rectangle's height, and canvasSize is the screen so that coordinates
// stay in pixels.
UiLayer HouseAdvert::panel(Font& font, const Rect& rect, Vec2 screen) {
  UiLayer layer;
  layer.canvasSize = screen;
  UiDrawList& list = layer.list;
  const float unit = rect.height() / 50.0f;  // the panel's own scale: a strip is 50 units high
  sky(list, rect);
  skyline(list, {rect.min, {rect.max.x, rect.min.y + rect.height() * 0.55f}}, std::max(unit, 1.0f));
  const float edge = std::max(1.0f, unit * 1.2f);
  frame(list, {rect.min + Vec2(edge), rect.max - Vec2(edge)}, edge, kGold);

  const float pad = rect.height() * 0.14f;
  const float radius = rect.height() * 0.26f;
  reticle(list, {rect.max.x - pad - radius * 1.3f, rect.center().y + rect.height() * 0.08f}, radius, std::max(1.0f, unit * 1.1f));
  // The cross spans 2.6 radii, and the remaining 0.2 separates it from the words. In total this is
  // the width less 1.008 times the height: 144 pixels for a 900x750 panel.
  const float textWidth = rect.width() - 2 * pad - radius * 2.8f;
  // A 150 pixel strip gets a 39 pixel title, while a 750 pixel panel is held at 40. std::clamp
  // needs its lower bound no greater than its upper, so Font::kMinPixels must not exceed 16, the
  // smallest cap used here.
  const int title = std::clamp(int(std::lround(rect.height() * 0.26f)), Font::kMinPixels, 40);
  const int words = std::clamp(int(std::lround(rect.height() * 0.15f)), Font::kMinPixels, 24);
  Vec2 at{rect.min.x + pad, rect.max.y - pad * 0.8f};
  overlay::text(list, font, "REGION LEVELS", kGold, at, textWidth, title, 1.4f);
  at.y -= float(title) * 1.25f;
  overlay::text(list, font, "City, Station, Ship: new targets", kWords, at, textWidth, words, 1.4f);
  // The small tag every advert carries.
  const int tag = std::clamp(int(std::lround(rect.height() * 0.12f)), Font::kMinPixels, 16);
  const Rect tagBox{{rect.max.x - edge * 2 - float(tag) * 1.7f, rect.max.y - edge * 2 - float(tag) * 1.2f},
                    {rect.max.x - edge * 2, rect.max.y - edge * 2}};
  fill(list, tagBox, kTag);
  overlay::text(list, font, "AD", kWords, {tagBox.min.x + float(tag) * 0.3f, tagBox.max.y - float(tag) * 0.05f}, tagBox.width(), tag, 1.4f);
  return layer;
}

std::vector<UiLayer> HouseAdvert::overlays(const platform::Scene* scene, const platform::Adverts& adverts, Font& font,
                                           Vec2 screen) {
  std::vector<UiLayer> out;
  // The pointer cast yields null for any other provider, which ends the call with no layers.
  const auto* local = dynamic_cast<const platform::LocalAdverts*>(&adverts);
  if (!local || !scene) return out;
  const std::vector<platform::BannerRequest> banners = local->visibleBanners();
  // Returns before controls() so that the scene is not scanned when no banner is showing.
  if (banners.empty()) return out;
  const std::vector<Rect> buttons = controls(*scene, screen);
  for (const platform::BannerRequest& b : banners)
    if (const auto r = place(b, screen, buttons)) out.push_back(panel(font, *r, screen));
  return out;
}

}  // namespace render
