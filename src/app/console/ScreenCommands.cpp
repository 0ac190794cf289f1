/*
 * Turns positions in the game into pixel coordinates for two console queries. Both resolve their
 * first argument to an object, return a failure message at the first condition not met, and read
 * the screen size at the time of the call. One goes through the object's outermost canvas, the
 * other through the main camera, and both flip the vertical axis.
 */
#include "app/console/ScreenCommands.h"

#include <cstdio>
#include <string>

#include "app/console/ArgumentText.h"
#include "app/console/CommandTable.h"
#include "app/console/ConsoleContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"

namespace app {

namespace {

using platform::Vec2;

// Tenths of a pixel, without a trailing ".0": "512", "359.5".
std::string pixels(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", double(v));
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  // A value such as -0.04 is printed as "-0.0" and cut to "-0" above; the sign is dropped here.
  return s == "-0" ? "0" : s;
}

// The outermost canvas above the object: a canvas inside another is laid out as part of it.
const platform::Canvas* rootCanvas(const platform::SceneObject& object) {
  // Each canvas met on the way up replaces the one before, so the topmost wins. The object's own
  // canvas counts too, and null means there is none.
  const platform::Canvas* found = nullptr;
  for (const platform::SceneObject* o = &object; o; o = o->parent())
    if (const auto* c = o->getComponent<platform::Canvas>()) found = c;
  return found;
}

CommandResult screenRect(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const auto* ui = r.object->getComponent<platform::UiRect>();
  const platform::Canvas* canvas = rootCanvas(*r.object);
  if (!ui || !canvas) return CommandResult::fail(r.object->path() + " is not laid out on a canvas");
  if (!canvas->onScreen()) return CommandResult::fail(r.object->path() + " is on a canvas in the 3D scene");
  const Vec2 screen = ctx.engine().input().screenSize();
  // Pixels per canvas unit. On a screen 720 high, with a scale of 2 and a top edge at 300 units,
  // the Y printed is 720 - 600 = 120.
  const float scale = canvas->scaleFactor(screen);
  const platform::Rect rect = ui->screenRect(canvas->canvasSize(screen));
  // Canvas units grow upwards from the lower left; the screen's pixels downwards from the upper left.
  return CommandResult::read(pixels(rect.min.x * scale) + " " + pixels(screen.y - rect.max.y * scale) + " " +
                             pixels(rect.width() * scale) + " " + pixels(rect.height() * scale));
}

CommandResult screenPoint(ConsoleContext& ctx, const ConsoleCommand& cmd) {
  const Resolved r = ctx.resolver().resolve(cmd.arg(0).text);
  if (!r.ok()) return CommandResult::fail(r.error);
  const platform::Scene* scene = ctx.engine().scene();
  const platform::Camera* camera = scene ? platform::Camera::main(*scene) : nullptr;
  if (!camera) return CommandResult::fail("the scene has no camera");
  platform::Vec3 local(0.0f);
  // With the object alone, local stays zero, which is the object's own origin. Two or three
  // arguments end in the usage message.
  if (cmd.argCount() == 4) {
    for (int i = 0; i < 3; ++i) {
      const auto v = ArgumentText::number(cmd.arg(size_t(i) + 1).text);
      if (!v) return CommandResult::fail(ArgumentText::badValue("X Y Z", "three numbers", cmd.arg(size_t(i) + 1).text));
      local[i] = float(*v);
    }
  } else if (cmd.argCount() != 1) {
    return CommandResult::fail("expected: screen-point OBJ [X Y Z]");
  }
  const platform::Vec3 world(r.object->transform().localToWorld() * platform::Vec4(local, 1.0f));
  const platform::Vec3 p = camera->worldToViewportPoint(world);
  // Only depth is tested, so a point beyond the screen's edge still gives coordinates.
  if (p.z <= 0) return CommandResult::fail(r.object->path() + " is behind the camera");
  const Vec2 screen = ctx.engine().input().screenSize();
  // Used as left, bottom, width and height in fractions of the screen. With left 0.5, width 0.5
  // and p.x 0.5 on a screen 1000 wide, x is (0.5 + 0.25) * 1000 = 750.
  const platform::Vec4 v = camera->viewport;
  const float x = (v.x + p.x * v.z) * screen.x;
  const float y = (1.0f - (v.y + p.y * v.w)) * screen.y;
  return CommandResult::read(pixels(x) + " " + pixels(y));
}

}  // namespace

void addScreenCommands(CommandTable& t) {
  t.add({"screen-rect", "screen-rect OBJ",
         "where a widget is drawn: X Y WIDTH HEIGHT in screen pixels from the upper left", true, 1, 1, screenRect});
  t.add({"screen-point", "screen-point OBJ [X Y Z]",
         "where the main camera shows an object's position (or a point in its own space, such as a collider's "
         "centre): X Y in screen pixels from the upper left",
         true, 1, 4, screenPoint});
}

}  // namespace app
