/*
 * Turns SDL's mouse, finger, wheel and key events into engine input and into direct calls on the
 * ui widgets. Each pointer that goes down gets a press record under its id; what it hit decides
 * its hold, and the hold decides whether later moves turn the view, pinch, slide a control or drag
 * a list, and whether the release clicks. Records name controls by scene and path and look them up
 * again at each use, so a control that has gone is just not found. The right button and the wheel
 * work the zoom slider, and without one the wheel scrolls the list under the pointer.
 */
#include "render/window/InputMapper.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "render/ui/UiPainter.h"

#ifdef __EMSCRIPTEN__
#include "render/browser/BrowserPointer.h"
#endif

namespace render {

using platform::Vec2;

namespace {

constexpr const char* kZoomTag = "zoom";

// 0..1 along a control's track, the way UiPainter draws it: the handle's
// centre stops half a handle short of each end.
float alongTrack(const platform::Rect& r, Vec2 p, int direction, float handleShare = 0.0f) {
  // Directions 0 and 1 run along x, 2 and 3 along y; 1 and 3 count from the far end, hence the
  // flip at the end.
  const bool horizontal = direction == 0 || direction == 1;
  const float length = horizontal ? r.width() : r.height();
  const float thickness = horizontal ? r.height() : r.width();
  // With a handle share of 0.2 on a track 200 long the inset is 20 and the span 160, so a point
  // 100 along gives (100 - 20) / 160 = 0.5. Without a share the handle is taken to be as long as
  // the track is thick.
  const float inset = handleShare > 0 ? length * handleShare * 0.5f : thickness * 0.5f;
  const float start = (horizontal ? r.min.x : r.min.y) + inset;
  // A handle that fills its track leaves no span; the floor avoids a division by zero.
  const float span = std::max(length - 2 * inset, 1e-3f);
  float t = std::clamp(((horizontal ? p.x : p.y) - start) / span, 0.0f, 1.0f);
  if (direction == 1 || direction == 3) t = 1 - t;
  return t;
}

}  // namespace

InputMapper::InputMapper(platform::Engine& engine) : engine_(engine) {
#ifdef __EMSCRIPTEN__
  BrowserPointer::install();
#endif
}

void InputMapper::setScreen(glm::ivec2 drawableSize, float pixelsPerWindowUnit) {
  // At least one pixel each way, because aiming and pinching divide by the height.
  screen_ = glm::max(drawableSize, glm::ivec2(1));
  pixelsPerUnit_ = pixelsPerWindowUnit > 0 ? pixelsPerWindowUnit : 1.0f;
  engine_.input().setScreenSize(Vec2(screen_));
}

// Returns the point with y up and sets canvasSize to the size it is measured in; hit tests need
// the two together. With no scene or no screen canvas both stay in pixels: on a screen 600 high, y
// = 100 becomes 500.
Vec2 InputMapper::canvasPoint(Vec2 pixel, Vec2& canvasSize) const {
  const Vec2 screen(screen_);
  canvasSize = screen;
  platform::Scene* scene = engine_.scene();
  if (!scene) return {pixel.x, screen.y - pixel.y};
  // The hit test works in one canvas's units; the topmost screen canvas decides.
  const auto canvases = platform::Canvas::inDrawOrder(*scene);
  // Backwards through the draw order, so the first screen canvas met is the topmost.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->onScreen()) continue;
    canvasSize = (*it)->canvasSize(screen);
    return UiPainter::screenToCanvas(**it, pixel, screen);
  }
  return {pixel.x, screen.y - pixel.y};
}

platform::SceneObject* InputMapper::heldObject(const Press& p) const {
  platform::Scene* scene = engine_.scene();
  // The scene must be the one the press began in, or the path could name a like-placed object in
  // another.
  if (!scene || scene != p.scene || p.path.empty()) return nullptr;
  return scene->find(p.path);
}

void InputMapper::feedPointer(Vec2 pixel) {
  pointerPixel_ = pixel;
  // The engine's pointer has y up, SDL's pixels y down. The unflipped pixel is kept for the
  // wheel's search.
  engine_.input().setPointer({pixel.x, float(screen_.y) - pixel.y});
}

void InputMapper::pointerDown(int64_t id, Vec2 pixel) {
  feedPointer(pixel);
  Press press;
  press.last = pixel;
  press.start = pixel;
  press.scene = engine_.scene();
  // With no scene no press is recorded, so this pointer's later moves and its release only feed
  // the position.
  if (!press.scene) return;
  Vec2 canvasSize;
  const Vec2 at = canvasPoint(pixel, canvasSize);
  // A control takes the press first; any other ui element swallows it, so the view behind a panel
  // does not turn; only a press on neither reaches the view.
  if (platform::SceneObject* control = platform::hitTest(*press.scene, at, canvasSize)) {
    press.path = control->path();
    if (control->getComponent<platform::Slider>())
      press.hold = Hold::kSlider;
    else if (control->getComponent<platform::Scrollbar>())
      press.hold = Hold::kScrollbar;
    else
      press.hold = Hold::kButton;
    if (platform::Button* button = control->getComponent<platform::Button>()) {
      button->held = true;
      // The list is found now, so that a later drag on the button can turn into scrolling.
      press.list = listOf(*control, canvasSize);
    }
  } else if (platform::elementAt(*press.scene, at, canvasSize)) {
    press.hold = Hold::kSwallowed;
  } else {
    press.hold = Hold::kView;
    engine_.input().pressKey(kSkipKey);
  }
  presses_[id] = press;
  // The handle goes to the pressed spot at once, without waiting for a move.
  if (press.hold == Hold::kSlider || press.hold == Hold::kScrollbar) slideTo(press, pixel);
}

void InputMapper::pointerMove(int64_t id, Vec2 pixel) {
  feedPointer(pixel);
  auto it = presses_.find(id);
  // A mouse moving with no button down has no record and ends here.
  if (it == presses_.end()) return;
  Press& p = it->second;
  if (Press* other = p.hold == Hold::kView ? pinchPartner(id) : nullptr) {
    // Only this finger has moved since the last event, so the change in distance is its own part
    // of the pinch: from 200 to 250 pixels apart on a screen 500 high is a tenth of
    // kPinchNotchesPerScreenHeight. The other finger's moves add theirs in their own events.
    const float before = glm::length(p.last - other->last), after = glm::length(pixel - other->last);
    zoomBy((after - before) * kPinchNotchesPerScreenHeight / float(screen_.y));
  } else if (p.hold == Hold::kView && engine_.scene() == p.scene) {
    aimBy(pixel - p.last);
  } else if (p.hold == Hold::kSlider || p.hold == Hold::kScrollbar) {
    slideTo(p, pixel);
  } else if (p.hold == Hold::kButton || p.hold == Hold::kList) {
    dragList(p, pixel);
  }
  // Must come last: pinching and aiming above measure from the previous position.
  p.last = pixel;
}

InputMapper::Press* InputMapper::pinchPartner(int64_t id) {
  // The mouse takes no part in a pinch; it takes another finger that also holds the view, in the
  // current scene.
  if (id == kMouse) return nullptr;
  for (auto& [other, press] : presses_)
    if (other != id && other != kMouse && press.hold == Hold::kView && press.scene == engine_.scene()) return &press;
  return nullptr;
}

void InputMapper::pointerUp(int64_t id, Vec2 pixel) {
  feedPointer(pixel);
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // A copy, because erasing destroys the record.
  const Press p = it->second;
  presses_.erase(it);
  // A press that became a list drag has let go of its button already and ends without a click.
  if (p.hold != Hold::kButton) return;
  platform::SceneObject* held = heldObject(p);
  if (!held) return;
  // Cleared before the test below, so a button is let go even when the pointer was released
  // elsewhere.
  if (platform::Button* button = held->getComponent<platform::Button>()) button->held = false;
  // A click counts only if it ends on the control it began on.
  Vec2 canvasSize;
  const Vec2 at = canvasPoint(pixel, canvasSize);
  if (platform::hitTest(*engine_.scene(), at, canvasSize) != held) return;
  if (platform::Button* button = held->getComponent<platform::Button>()) button->press();
}

void InputMapper::slideTo(const Press& p, Vec2 pixel) {
  platform::SceneObject* held = heldObject(p);
  if (!held) return;
  const auto* rect = held->getComponent<platform::UiRect>();
  if (!rect) return;
  Vec2 canvasSize;
  const Vec2 at = canvasPoint(pixel, canvasSize);
  const platform::Rect r = rect->screenRect(canvasSize);
  if (platform::Slider* s = held->getComponent<platform::Slider>()) {
    const float t = alongTrack(r, at, s->direction);
    // On a slider from 1 to 5, a quarter of the way along gives 1 + 0.25 * 4 = 2.
    s->slide(s->minValue + t * (s->maxValue - s->minValue));
  } else if (platform::Scrollbar* b = held->getComponent<platform::Scrollbar>()) {
    // A bar's handle length follows its size, so the share goes along; the same 0.05 floor is used
    // wherever a bar's size is read here.
    b->scroll(alongTrack(r, at, b->direction, std::clamp(b->size, 0.05f, 1.0f)));
  }
}

namespace {

// Depth first in child order, the object itself before its children; an inactive object hides its
// whole subtree from the search.
platform::Scrollbar* firstScrollable(const platform::SceneObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (platform::Scrollbar* bar = o.getComponent<platform::Scrollbar>(); bar && bar->scrollable()) return bar;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (platform::Scrollbar* bar = firstScrollable(*o.child(i))) return bar;
  return nullptr;
}

bool alongX(int direction) { return direction == 0 || direction == 1; }

}  // namespace

// Gives the path of the scroll bar whose list the button belongs to, or an empty string. It climbs
// from the button's parent and stops below the canvas; the nearest ancestor with a scrollable bar
// in its subtree settles the answer, even when that answer is none.
std::string InputMapper::listOf(const platform::SceneObject& button, Vec2 canvasSize) const {
  const auto* own = button.getComponent<platform::UiRect>();
  if (!own) return {};
  const platform::Rect r = own->screenRect(canvasSize);
  for (const platform::SceneObject* o = button.parent(); o && !o->getComponent<platform::Canvas>(); o = o->parent()) {
    platform::Scrollbar* bar = firstScrollable(*o);
    if (!bar) continue;
    const auto* track = bar->object().getComponent<platform::UiRect>();
    if (!track) return {};
    const platform::Rect t = track->screenRect(canvasSize);
    // Index into the rectangle's corners, 0 for x and 1 for y. The overlap is tested along the bar
    // only, and touching edges do not count: a button from 50 to 100 is outside a track from 100
    // to 400.
    const int axis = alongX(bar->direction) ? 0 : 1;
    // A button beside the bar's track is one of its rows; one past its ends (a
    // board's START under the list) is not.
    if (r.max[axis] <= t.min[axis] || r.min[axis] >= t.max[axis]) return {};
    return bar->object().path();
  }
  return {};
}

// Each call works from the press's start and the bar's value when the drag took over, not from the
// last move, so a pointer that goes past the end and comes back finds the same rows under it.
void InputMapper::dragList(Press& p, Vec2 pixel) {
  platform::Scene* scene = engine_.scene();
  if (p.list.empty() || !scene || scene != p.scene) return;
  platform::SceneObject* o = scene->find(p.list);
  platform::Scrollbar* bar = o ? o->getComponent<platform::Scrollbar>() : nullptr;
  const auto* track = o ? o->getComponent<platform::UiRect>() : nullptr;
  if (!bar || !track || !bar->scrollable()) return;
  Vec2 canvasSize;
  const Vec2 from = canvasPoint(p.start, canvasSize), to = canvasPoint(pixel, canvasSize);
  const int axis = alongX(bar->direction) ? 0 : 1;
  if (p.hold == Hold::kButton) {
    // Below this distance along the list the press stays a button's and can still click. The
    // distance is a share of the canvas height for sideways lists too.
    if (std::abs(to[axis] - from[axis]) < kDragSlop * canvasSize.y) return;
    // The press becomes the list's drag: its button is let go unpressed.
    p.hold = Hold::kList;
    p.listValue = bar->value;
    if (platform::SceneObject* held = heldObject(p))
      if (platform::Button* button = held->getComponent<platform::Button>()) button->held = false;
  }
  const float shown = std::clamp(bar->size, 0.05f, 1.0f);
  if (shown >= 1.0f) return;
  // The handle moves over (1 - shown) of the track for the whole range, the
  // rows over (1 - shown) / shown tracks: rows under the pointer move with it.
  const platform::Rect t = track->screenRect(canvasSize);
  const float span = std::max((axis == 0 ? t.width() : t.height()) * (1.0f - shown), 1e-3f);
  float handle = (to[axis] - from[axis]) / span;
  if (bar->direction == 1 || bar->direction == 3) handle = -handle;
  // The rows follow the pointer, so the handle goes the opposite way. With a track of 400 and a
  // quarter shown, a drag of 30 gives 30 / 300 = 0.1 and then 0.1 * 0.25 = 0.025 of the value; the
  // rows' whole travel is 3 * 400 = 1200, and 0.025 of that is the 30 dragged.
  bar->scroll(std::clamp(p.listValue - handle * shown, 0.0f, 1.0f));
}

void InputMapper::aimBy(Vec2 pixels) {
  // Both axes are divided by the height, so a pixel counts the same sideways as up and down. The y
  // is negated below because pixels grow downwards.
  const Vec2 d = pixels * (kPadUnitsPerScreenHeight / float(screen_.y));
  const float scale = aimScale();
  engine_.input().dragPad("cam", d.x * scale, -d.y * scale);
  engine_.input().dragPad("rot", d.x, -d.y);
}

float InputMapper::aimScale() const {
  const platform::Scene* scene = engine_.scene();
  const platform::Camera* camera = scene ? platform::Camera::main(*scene) : nullptr;
  // Full speed without a camera, and for a view too wide to be a scope.
  if (!camera || camera->fieldOfView >= kScopeNarrowerThan || camera->fieldOfView <= 0) return 1.0f;
  // The angle one pixel shows at the middle of the view, over the angle a
  // pixel of drag turns the view by after the pad's sensitivity.
  const float viewHeightDegrees = glm::degrees(2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
  const float sensitivity = engine_.input().pad("cam").sensitivity;
  if (sensitivity <= 0) return 1.0f;
  return viewHeightDegrees / (kPadUnitsPerScreenHeight * sensitivity);
}

platform::Slider* InputMapper::zoomSlider() const {
  platform::Scene* scene = engine_.scene();
  if (!scene) return nullptr;
  // A tagged slider that cannot slide now is passed over; with none left, the wheel is free for
  // lists.
  for (platform::SceneObject* o : scene->findAllWithTag(kZoomTag))
    if (platform::Slider* s = o->getComponent<platform::Slider>(); s && s->slidable()) return s;
  return nullptr;
}

// A pinch zooms smoothly, as far as the fingers spread.
void InputMapper::zoomBy(float notches) {
  platform::Slider* s = zoomSlider();
  if (!s || notches == 0) return;
  // Zooming in lowers the slider's value, so notches are subtracted; a fraction of a notch moves
  // it by that fraction of a step.
  s->slide(s->value - notches * (s->maxValue - s->minValue) / float(kWheelStepsPerRange));
}

void InputMapper::wheel(float notches) {
  if (notches == 0) return;
  platform::Slider* s = zoomSlider();
  if (!s) {
    if (platform::Scrollbar* bar = scrollbarUnderPointer()) scrollBy(*bar, notches);
    return;
  }
  // Fine wheels send parts of a notch, which add up here: three of 0.4 make 1.2, so one step is
  // taken and 0.2 is kept. Truncating towards zero treats both directions alike.
  wheelLeft_ += notches;
  const float whole = std::trunc(wheelLeft_);
  if (whole == 0) return;
  wheelLeft_ -= whole;
  // Even steps from the slider's lower end: a value between two steps
  // counts as the step it is nearest to, so one notch never moves by less
  // than a full step's worth of zoom.
  const float step = (s->maxValue - s->minValue) / float(kWheelStepsPerRange);
  // An empty range would divide by zero below.
  if (step <= 0) return;
  const float at = std::round((s->value - s->minValue) / step);
  // If a range of 0 to 100 had ten steps, a value of 47 would count as step 5, and one notch in
  // would go to step 4, a value of 40. The clamp keeps the step within the range.
  s->slide(s->minValue + std::clamp(at - whole, 0.0f, float(kWheelStepsPerRange)) * step);
}

platform::Scrollbar* InputMapper::scrollbarUnderPointer() const {
  platform::Scene* scene = engine_.scene();
  if (!scene) return nullptr;
  Vec2 canvasSize;
  // The last fed position serves here, as wheel() is given notches only.
  const Vec2 at = canvasPoint(pointerPixel_, canvasSize);
  // A dialog over a list is a panel of its own: the search stops below the
  // canvas, so the wheel never scrolls what a dialog covers.
  for (platform::SceneObject* o = platform::elementAt(*scene, at, canvasSize);
       o && !o->getComponent<platform::Canvas>(); o = o->parent())
    if (platform::Scrollbar* bar = firstScrollable(*o)) return bar;
  return nullptr;
}

// A notch moves the rows by a third of what is visible. With a quarter shown it changes the value
// by 0.25 / 0.75 / 3 = 0.111, and that share of the three hidden lengths is a third of one.
void InputMapper::scrollBy(platform::Scrollbar& bar, float notches) {
  const float shown = std::clamp(bar.size, 0.05f, 1.0f);
  if (shown >= 1.0f) return;  // everything fits: nothing to scroll
  // The value's whole range moves the list by (1 - shown) of its length.
  const float perNotch = shown / (1.0f - shown) / 3.0f;
  // A positive notch lowers the value for directions 0 and 3 and raises it for 1 and 2.
  const bool towardsStartIsLower = bar.direction == 0 || bar.direction == 3;
  const float delta = notches * perNotch * (towardsStartIsLower ? -1.0f : 1.0f);
  bar.scroll(std::clamp(bar.value + delta, 0.0f, 1.0f));
}

void InputMapper::holdScope(bool down) {
  // Losing the focus and the button's own release may both end the hold; the second call must not
  // touch the slider again.
  if (down == scopeHeld_) return;
  scopeHeld_ = down;
  capture(down);
  platform::Slider* s = zoomSlider();
  if (!s) return;
  if (down) {
    // Opens at the zoom the last hold ended with, or halfway when none has been kept yet, which a
    // negative heldZoom_ marks.
    s->slide(heldZoom_ >= 0 ? heldZoom_ : (s->minValue + s->maxValue) * 0.5f);
  } else {
    // The top of the range is the unzoomed end, so a hold that finished there leaves the
    // remembered zoom alone.
    if (s->value < s->maxValue) heldZoom_ = s->value;
    s->slide(s->maxValue);
  }
}

void InputMapper::allowCapture(bool allowed) {
  // Released first, because capture() does nothing once the capturer is gone.
  if (!allowed) capture(false);
  capturer_ = allowed ? std::function<bool(bool)>(sdlCapture) : nullptr;
}

bool InputMapper::sdlCapture(bool on) {
  // The answer is whether the mouse is captured now: false after a failure and also after letting
  // go.
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 && on;
}

void InputMapper::capture(bool on) {
  if (on == captured_ || !capturer_) return;
  // When capturing fails the flag stays false and the mouse goes on as an ordinary pointer.
  captured_ = capturer_(on) && on;
}

void InputMapper::mouseMotion(const SDL_MouseMotionEvent& m) {
  const Vec2 at = Vec2(float(m.x), float(m.y)) * pixelsPerUnit_;
  const Hold held = holding(kMouse);
  // A press on a control keeps the pointer's path even while captured, so that a slider or list
  // drag is not turned into aiming.
  if (!captured_ || (held != Hold::kNone && held != Hold::kView)) {
    pointerMove(kMouse, at);
    return;
  }
  // Captured: the moves turn the view; a held press follows SDL's position
  // so that nothing jumps once the pointer is free again.
  aimBy(Vec2(float(m.xrel), float(m.yrel)) * pixelsPerUnit_);
  // The hold shows that the record exists, so the lookup adds none.
  if (held == Hold::kView) presses_[kMouse].last = at;
}

std::string InputMapper::keyName(SDL_Keycode code) {
  // SDL's codes for letters and digits are their ASCII characters, so the code for the A key
  // becomes "a".
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) return std::string(1, char(code));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "escape";
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_TAB:
      return "tab";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    default:
      return {};
  }
}

void InputMapper::key(SDL_Keycode code) {
  // Keys without a name here give an empty string and are dropped.
  const std::string name = keyName(code);
  if (!name.empty()) engine_.input().pressKey(name);
  if (code == SDLK_SPACE) engine_.input().pressKey(kSkipKey);
}

InputMapper::Hold InputMapper::holding(int64_t id) const {
  auto it = presses_.find(id);
  return it == presses_.end() ? Hold::kNone : it->second.hold;
}

// Hints name the control in the player's hand: a finger's events say touch,
// the mouse's and the keys' (not those SDL makes up from a finger) say not.
void InputMapper::noteDevice(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      engine_.input().setUsingTouch(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) engine_.input().setUsingTouch(false);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) engine_.input().setUsingTouch(false);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) engine_.input().setUsingTouch(false);
      break;
    case SDL_KEYDOWN:
      engine_.input().setUsingTouch(false);
      break;
    default:
      break;
  }
}

void InputMapper::handle(const SDL_Event& e) {
  noteDevice(e);
  // SDL gives the mouse in window units and fingers as shares of the window: at two pixels per
  // unit a mouse x of 100 is pixel 200, and a finger at 0.5 on a screen 800 wide is pixel 400.
  const auto mouse = [&](int x, int y) { return Vec2(float(x), float(y)) * pixelsPerUnit_; };
  const auto finger = [&](float x, float y) { return Vec2(x * float(screen_.x), y * float(screen_.y)); };
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      // A key held down counts once; the system's repeats are left out.
      if (!e.key.repeat) key(e.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      engine_.input().typeText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches. The finger events below handle those already,
      // and taking both would count each tap twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) pointerDown(kMouse, mouse(e.button.x, e.button.y));
      if (e.button.button == SDL_BUTTON_RIGHT) holdScope(true);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(e.motion);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) pointerUp(kMouse, mouse(e.button.x, e.button.y));
      if (e.button.button == SDL_BUTTON_RIGHT) holdScope(false);
      break;
    case SDL_MOUSEWHEEL: {
      // The precise value keeps parts of a notch; the whole count stands in when it is zero.
      const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
      // A flipped wheel reports its values with the sign reversed, so the sign is turned back.
      wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_WINDOWEVENT:
      // The button's release goes to whichever window has the focus now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) holdScope(false);
      break;
    case SDL_FINGERDOWN:
      pointerDown(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      pointerMove(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      pointerUp(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace render
