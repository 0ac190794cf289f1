/*
 * Drives the game frame by frame on behalf of a scripted player. Waiting, pressing and refilling
 * energy all advance through frame(), which keeps the caller's count, and failures pass through
 * stuck(), which records a reason in the caller's result and returns false.
 */
#include "app/ScreenWalk.h"

#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/autoplay/ButtonPresser.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace app {

ScreenWalk::ScreenWalk(GameSession& session, int& frames, std::string& stuck, double& waitedSeconds)
    : session_(session), engine_(session.engine()), frames_(frames), stuck_(stuck), waitedSeconds_(waitedSeconds) {}

bool ScreenWalk::waitUntil(const std::function<bool()>& done, int maxSeconds) {
  // The condition is tested before each frame, so one that already holds costs none. A limit of 30
  // seconds allows 1200 frames.
  for (int i = 0; i < maxSeconds * kFramesPerSecond; ++i) {
    if (done()) return true;
    frame();
    if (!engine_.fatalError().empty()) return stuck("the game stopped: " + engine_.fatalError());
  }
  // The last frame may have fulfilled the condition, so it is tested once more.
  return done() || stuck("waited in vain" + onScreen());
}

bool ScreenWalk::inScene(std::string_view name) const { return engine_.scene() && engine_.scene()->name() == name; }

bool ScreenWalk::pressable(const std::string& op) const {
  return engine_.scene() && ButtonPresser::find(*engine_.scene(), op) != nullptr;
}

bool ScreenWalk::press(const std::string& op) {
  if (!engine_.scene() || !ButtonPresser::press(*engine_.scene(), op)) return stuck("no button for " + op + onScreen());
  frame();
  return engine_.fatalError().empty() || stuck("the game stopped: " + engine_.fatalError());
}

bool ScreenWalk::waitForEnergy(int needed, int tries) {
  platform::ProfileStore& profile = session_.services().profile();
  // If each step refills one unit, going from 1 to 3 takes two steps and adds 360 seconds.
  for (int i = 0; i < tries && profile.getInt("energy") < needed; ++i) {
    session_.services().clock().advance(kSecondsPerEnergyUnit);
    waitedSeconds_ += kSecondsPerEnergyUnit;
    frame();
  }
  return profile.getInt("energy") >= needed || stuck("energy never refilled");
}

void ScreenWalk::frame() {
  engine_.frame();
  ++frames_;
}

bool ScreenWalk::stuck(const std::string& why) {
  // A caller may add a broader reason after a failed wait; the earlier, more exact one stays.
  if (stuck_.empty()) stuck_ = why;
  return false;
}

std::string ScreenWalk::onScreen() const {
  if (!engine_.scene()) return "";
  std::string list;
  for (const std::string& op : ButtonPresser::pressableOperations(*engine_.scene()))
    list += (list.empty() ? "" : ", ") + op;
  return " in scene " + std::to_string(engine_.scene()->index()) + " (buttons shown: " +
         (list.empty() ? std::string("none") : list) + ")";
}

}  // namespace app
