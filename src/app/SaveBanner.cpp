/*
 * Runs a small state machine, stepped once per frame: warning while unsaved, a timed note after
 * recovery, then nothing. show() works out the state, gets the banner object from placed(), and
 * switches its two parts on or off. The banner is looked up by name each time rather than kept as
 * a pointer, so a scene change leaves nothing dangling.
 */
#include "app/SaveBanner.h"

#include "platform/Engine.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/Text.h"

namespace app {

void SaveBanner::show(platform::Engine& engine, bool unsaved, const std::string& reason) {
  // Only the step from unsaved to saved starts the note, so a profile that never failed shows
  // none.
  if (wasUnsaved_ && !unsaved) noteLeft_ = kSavedNoteSeconds;
  wasUnsaved_ = unsaved;
  // Unscaled time keeps the note running out even while game time is slowed or stopped.
  if (!unsaved && noteLeft_ > 0.0f) noteLeft_ -= engine.time().unscaledDeltaTime;
  const bool note = !unsaved && noteLeft_ > 0.0f;
  // The usual frame: nothing to show, and nothing shown to take away.
  if (!unsaved && !note && !visible_) return;
  platform::SceneObject* banner = placed(engine, unsaved || note);
  // Stays true through the note's last frame, so the next call gets past the early return once
  // more and hides the banner.
  visible_ = banner && (unsaved || note);
  if (!banner) return;
  banner->setActive(unsaved || note);
  platform::SceneObject* warning = banner->find("Unsaved");
  platform::SceneObject* saved = banner->find("Saved");
  if (warning) warning->setActive(unsaved);
  if (saved) saved->setActive(note);
  if (!unsaved || !warning) return;
  if (platform::SceneObject* line = warning->find("Reason"))
    if (auto* text = line->getComponent<platform::Text>()) {
      const std::string said = reasonLine(reason);
      if (text->text != said) text->text = said;
    }
}

// The store's reason names the profile's file before the disk's own words;
// the console has the whole of it, the banner keeps to the words.
std::string SaveBanner::reasonLine(const std::string& reason) {
  // Cuts after the last ": ", so "a.db: disk is full" becomes "Disk is full" plus the fixed
  // sentence.
  const size_t words = reason.rfind(": ");
  std::string line = words == std::string::npos ? reason : reason.substr(words + 2);
  if (line.empty()) line = "The profile cannot be written";
  if (line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
  return line + ". The game keeps your progress and saves it as soon as it can.";
}

platform::SceneObject* SaveBanner::placed(platform::Engine& engine, bool placeIfMissing) {
  platform::Scene* scene = engine.scene();
  if (!scene) return nullptr;
  // A banner already marked for destruction doesn't count, so a new one can take its place.
  for (const auto& root : scene->roots())
    if (root->name() == kTemplate && !root->destroyRequested()) return root.get();
  if (!placeIfMissing || broken_) return nullptr;
  try {
    const platform::Template* t = engine.templates().find(kTemplate);
    if (!t) return nullptr;
    return scene->instantiate(*t, platform::Vec3(0.0f), platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  } catch (const platform::LoadError& e) {
    broken_ = true;
    engine.services().log->write(e.what());
    return nullptr;
  }
}

}  // namespace app
