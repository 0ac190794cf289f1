#include "render/window/GamepadMapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace render {

using platform::Vec2;

namespace {

// The canvas size presses are tested in: the topmost screen canvas's, as
// for the pointer.
std::optional<Vec2> pressCanvasSize(const platform::Scene& scene, Vec2 screen) {
  // Walks backwards because the canvas drawn last lies on top.
  const auto canvases = platform::Canvas::inDrawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if ((*it)->onScreen()) return (*it)->canvasSize(screen);
  return std::nullopt;
}

struct Reachable {
  platform::SceneObject* object;
  platform::Rect rect;
};

// Buttons a press at their centre would reach: active, interactable, not
// under a panel.
std::vector<Reachable> reachableButtons(const platform::Scene& scene, Vec2 canvasSize) {
  std::vector<Reachable> out;
  for (platform::Button* b : scene.componentsOfType<platform::Button>()) {
    if (!b->pressable()) continue;
    const auto* ui = b->object().getComponent<platform::UiRect>();
    if (!ui) continue;
    const platform::Rect r = ui->screenRect(canvasSize);
    // The hit test has to return this very object, so a button whose centre lies under another
    // control is left out as well.
    if (platform::hitTest(scene, r.center(), canvasSize) == &b->object()) out.push_back({&b->object(), r});
  }
  return out;
}

// SDL's range is -32768 to 32767, so the lowest value would come out just below -1 without the
// limit.
float stickValue(Sint16 raw) { return std::max(-1.0f, float(raw) / 32767.0f); }

// Deflection past the dead zone, rescaled to reach 1 at the end.
float beyondDeadZone(float v) {
  const float a = std::fabs(v);
  if (a <= GamepadMapper::kDeadZone) return 0;
  // Subtracting the dead zone lets the value grow from 0 at its edge instead of jumping to 0.2: a
  // deflection of 0.6 gives 0.4 / 0.8 = 0.5.
  return std::copysign((a - GamepadMapper::kDeadZone) / (1 - GamepadMapper::kDeadZone), v);
}

}  // namespace

GamepadMapper::~GamepadMapper() {
  for (auto& [id, open] : open_) SDL_GameControllerClose(open.pad);
}

bool GamepadMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // SDL may announce a pad twice as it starts: one handle is kept.
        if (!open_.try_emplace(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), OpenPad{pad}).second)
          SDL_GameControllerClose(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second.pad);
        open_.erase(it);
      }
      for (float& a : axes_) a = 0;
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(SDL_GameControllerAxis(e.caxis.axis), stickValue(e.caxis.value));
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      engine_.input().setUsingTouch(false);
      button(SDL_GameControllerButton(e.cbutton.button));
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

void GamepadMapper::axis(SDL_GameControllerAxis a, float value) {
  if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return;
  const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // Fires only on the crossing, so the old value must be read before it is overwritten: 0.4 to 0.6
  // presses the key, 0.6 to 0.9 does not, and the trigger has to fall below 0.5 before it can fire
  // again.
  if (trigger && axes_[a] < kTriggerPulled && value >= kTriggerPulled) engine_.input().pressKey("a");
  axes_[a] = value;
}

void GamepadMapper::button(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      if (!pressFocused()) engine_.input().pressKey(InputMapper::kSkipKey);
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      engine_.input().pressKey("escape");
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      pointer_.wheel(1);
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      pointer_.wheel(-1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      moveFocus(0, 1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      moveFocus(0, -1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      moveFocus(-1, 0);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      moveFocus(1, 0);
      break;
    default:
      break;
  }
}

// A move only the pad's state shows counts as its event would; one the
// event brought already changes nothing more.
void GamepadMapper::readAxes() {
  for (auto& [id, open] : open_) {
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      const float value = stickValue(SDL_GameControllerGetAxis(open.pad, SDL_GameControllerAxis(a)));
      if (value == open.read[a]) continue;
      open.read[a] = value;
      if (value != axes_[a]) axis(SDL_GameControllerAxis(a), value);
    }
  }
}

void GamepadMapper::frame(float seconds) {
  readAxes();
  const auto deflection = [&](SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
    return Vec2(beyondDeadZone(axes_[x]), beyondDeadZone(axes_[y]));
  };
  Vec2 d = deflection(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  if (d == Vec2(0, 0)) d = deflection(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  if (d == Vec2(0, 0) || seconds <= 0) return;
  // The stick turns by the game's own step, which a stalled page's long frame
  // is cut to: the whole stall would otherwise turn the rifle in one frame.
  seconds = std::min(seconds, engine_.time().maximumDeltaTime);
  // Stick down is positive in SDL; the pads count up as positive.
  const Vec2 turn = d * (kPadUnitsPerSecond * seconds);
  // Through a scope the stick slows with the zoom, as a mouse drag does.
  const float scale = pointer_.aimScale();
  engine_.input().dragPad("cam", turn.x * scale, -turn.y * scale);
  engine_.input().dragPad("rot", turn.x, -turn.y);
}

std::optional<GamepadMapper::Focus> GamepadMapper::focus() const {
  const platform::Scene* scene = engine_.scene();
  // A path can exist in two scenes, so the scene must match too. focusScene_ is only compared,
  // never followed, as that scene may be gone.
  if (!scene || scene != focusScene_ || focused_.empty()) return std::nullopt;
  const auto canvasSize = pressCanvasSize(*scene, Vec2(pointer_.screen()));
  if (!canvasSize) return std::nullopt;
  for (const Reachable& r : reachableButtons(*scene, *canvasSize))
    if (r.object->path() == focused_) return Focus{focused_, r.rect, *canvasSize};
  return std::nullopt;
}

void GamepadMapper::moveFocus(int dx, int dy) {
  const platform::Scene* scene = engine_.scene();
  if (!scene) return;
  const auto canvasSize = pressCanvasSize(*scene, Vec2(pointer_.screen()));
  if (!canvasSize) return;
  const std::vector<Reachable> buttons = reachableButtons(*scene, *canvasSize);
  if (buttons.empty()) return;
  // Must come before focusScene_ is updated. Otherwise a path left from the previous scene could
  // match a button in this one and pass for the current focus.
  const std::optional<Focus> now = focus();
  focusScene_ = scene;
  if (!now) {
    // First the button nearest the upper left, where reading starts.
    const Reachable* first = &buttons.front();
    // With y up, the smallest x - y is nearest the upper left: (100, 600) gives -500 and beats
    // (50, 300) with -250.
    for (const Reachable& b : buttons)
      if (b.rect.center().x - b.rect.center().y < first->rect.center().x - first->rect.center().y) first = &b;
    focused_ = first->object->path();
    return;
  }
  const Vec2 from = now->rect.center();
  const Vec2 way{float(dx), float(dy)};
  float best = std::numeric_limits<float>::max();
  for (const Reachable& b : buttons) {
    const Vec2 d = b.rect.center() - from;
    // ahead is the distance along the wanted direction and aside the distance across it, which
    // counts double in the score. Going right, a button at offset (100, 50) scores 200 and loses
    // to one at (150, 0) with 150. The focused button itself has ahead 0 and is skipped; if
    // nothing qualifies, the focus stays.
    const float ahead = d.x * way.x + d.y * way.y;
    const float aside = std::fabs(d.x * way.y - d.y * way.x);
    if (ahead <= 0.5f || aside > ahead * 2.0f) continue;  // not that way
    const float score = ahead + aside * 2.0f;
    if (score < best) {
      best = score;
      focused_ = b.object->path();
    }
  }
}

bool GamepadMapper::pressFocused() {
  const std::optional<Focus> f = focus();
  if (!f) return false;
  // focus() returns a value only when there is a scene, so the scene needs no second check here.
  platform::SceneObject* o = engine_.scene()->find(f->path);
  platform::Button* b = o ? o->getComponent<platform::Button>() : nullptr;
  return b && b->press();
}

}  // namespace render
