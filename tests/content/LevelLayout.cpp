#include "content/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "characters/AIWayPoints.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/Shape.h"

namespace contenttest {

using platform::SceneObject;
using platform::Vec3;

namespace {

bool under(const SceneObject& o, const std::string& root) { return o.path().rfind(root + "/", 0) == 0; }

template <class T>
std::vector<T*> componentsUnder(const platform::Scene& scene, const std::string& root) {
  std::vector<T*> out;
  for (T* c : scene.componentsOfType<T>(true))
    if (under(c->object(), root)) out.push_back(c);
  return out;
}

bool partOfAPerson(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->getComponent<game::CharacterGenericHandler>() || o->getComponent<game::DoNotKillCafcs>()) return true;
  return false;
}

// The first spot whose ankle, hip or head lies inside the box of `half`
// extents round `center` in the part's own space.
std::vector<Spot>::const_iterator firstInside(const SceneObject& part, const Vec3& center, const Vec3& half,
                                              const std::vector<Spot>& spots) {
  const platform::Mat4 toPart = part.transform().worldToLocal();
  return std::find_if(spots.begin(), spots.end(), [&](const Spot& s) {
    for (float height : {0.1f, 1.0f, 1.7f}) {
      const Vec3 p = Vec3(toPart * platform::Vec4(s.at + Vec3(0, height, 0), 1.0f)) - center;
      if (std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z) return true;
    }
    return false;
  });
}

std::string crossing(const Spot& s, const SceneObject& part) {
  std::ostringstream os;
  os << s.who << " passes through " << part.path() << " at (" << s.at.x << ", " << s.at.z << ")";
  return os.str();
}

}  // namespace

std::vector<Spot> LevelLayout::people(const platform::Scene& scene, const std::string& root) {
  std::vector<Spot> spots;
  for (auto* h : componentsUnder<game::CharacterGenericHandler>(scene, root))
    spots.push_back({h->object().path(), h->object().transform().position()});
  for (auto* h : componentsUnder<game::DoNotKillCafcs>(scene, root))
    spots.push_back({h->object().path(), h->object().transform().position()});
  return spots;
}

std::vector<Spot> LevelLayout::peopleAndWays(const platform::Scene& scene, const std::string& root) {
  std::vector<Spot> spots = people(scene, root);
  for (game::AIWayPoints* w : componentsUnder<game::AIWayPoints>(scene, root))
    for (size_t i = 0; i + 1 < w->waypoints.size(); ++i) {
      if (!w->waypoints[i] || !w->waypoints[i + 1]) continue;
      const Vec3 a = w->waypoints[i]->transform().position(), b = w->waypoints[i + 1]->transform().position();
      const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.5f));
      for (int k = 0; k <= steps; ++k)
        spots.push_back({w->object().path(), a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps))});
    }
  return spots;
}

std::vector<std::string> LevelLayout::shapesCrossed(const platform::Scene& scene, const std::string& piece,
                                                    const std::vector<Spot>& spots) {
  std::vector<std::string> out;
  for (platform::Shape* shape : componentsUnder<platform::Shape>(scene, piece)) {
    const auto hit = firstInside(shape->object(), Vec3(0.0f), shape->size * 0.5f, spots);
    if (hit != spots.end()) out.push_back(crossing(*hit, shape->object()));
  }
  return out;
}

std::vector<std::string> LevelLayout::collidersEntered(const platform::Scene& scene, const std::string& root,
                                                       const std::vector<Spot>& spots) {
  std::vector<std::string> out;
  for (platform::BoxCollider* box : componentsUnder<platform::BoxCollider>(scene, root)) {
    if (box->isTrigger || partOfAPerson(&box->object())) continue;
    const auto hit = firstInside(box->object(), box->center, box->size * 0.5f, spots);
    if (hit != spots.end()) out.push_back(crossing(*hit, box->object()));
  }
  return out;
}

}  // namespace contenttest
