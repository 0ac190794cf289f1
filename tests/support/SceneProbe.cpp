/*
 * Resolves paths in the engine's current scene and turns each miss into a ProbeFailure; a missing
 * scene is reported before the path is searched.
 */
#include "support/SceneProbe.h"

namespace testsupport {

platform::Scene& SceneProbe::scene() const {
  platform::Scene* s = engine_.scene();
  if (!s) throw ProbeFailure("no scene is loaded");
  return *s;
}

platform::SceneObject& SceneProbe::obj(const std::string& path) const {
  if (platform::SceneObject* o = scene().find(path)) return *o;
  // Say what the nearest existing parent holds, as the console does.
  std::string parent = path.substr(0, path.rfind('/'));
  // Climbs one level at a time: if "/A/B/C" is missing and only "/A" exists, it tries "/A/B", then
  // "/A", and lists the children of A. An empty parent means the scene's roots are listed.
  platform::SceneObject* at = parent.empty() ? nullptr : scene().find(parent);
  while (!at && !parent.empty()) {
    parent = parent.substr(0, parent.rfind('/'));
    at = parent.empty() ? nullptr : scene().find(parent);
  }
  std::string holds;
  if (at) {
    for (size_t i = 0; i < at->childCount(); ++i) holds += (i ? ", " : "") + at->child(i)->name();
  } else {
    for (const auto& r : scene().roots()) holds += (holds.empty() ? "" : ", ") + r->name();
  }
  throw ProbeFailure("no object " + path + " in scene " + scene().name() + " (" + (at ? at->path() : "/") +
                     " holds " + (holds.empty() ? "nothing" : holds) + ")");
}

}  // namespace testsupport
