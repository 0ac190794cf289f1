/*
 * Turns a level's people and their routes into lists of world-space foot positions, then tests
 * those positions against the boxes of the level's pieces. people, peopleAndWays and walks produce
 * the spots; shapesCrossed, collidersEntered and collidersBrushed take such a list and return one
 * line of text per hit, so an empty result means nothing was touched. Each test carries the probe
 * points into the part's own space, where the box is axis-aligned however the part is turned or
 * scaled. Nothing is kept between calls.
 */
#include "content/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "characters/AIWayPoints.h"
#include "characters/BezierMover.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/Shape.h"

namespace contenttest {

using platform::SceneObject;
using platform::Vec3;

namespace {

// The added slash leaves out the root itself and siblings that merely share its prefix:
// "/Yard/NearWay" is not under "/Yard/Near".
bool under(const SceneObject& o, const std::string& root) { return o.path().rfind(root + "/", 0) == 0; }

template <class T>
std::vector<T*> componentsUnder(const platform::Scene& scene, const std::string& root) {
  std::vector<T*> out;
  for (T* c : scene.componentsOfType<T>(true))
    if (under(c->object(), root)) out.push_back(c);
  return out;
}

// Starts at the object itself and climbs through its parents, so a collider on a limb counts as
// the person's own.
bool partOfAPerson(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->getComponent<game::CharacterGenericHandler>() || o->getComponent<game::DoNotKillCafcs>()) return true;
  return false;
}

// The first spot whose ankle, hip or head lies inside the box of `half`
// extents round `center` in the part's own space.
std::vector<Spot>::const_iterator firstInside(const SceneObject& part, const Vec3& center, const Vec3& half,
                                              const std::vector<Spot>& spots) {
  // The inverse transform takes out the part's scale as well, so `half` stays in the part's
  // unscaled units.
  const platform::Mat4 toPart = part.transform().worldToLocal();
  return std::find_if(spots.begin(), spots.end(), [&](const Spot& s) {
    // The lowest probe is at 0.1 m, not 0, which keeps the floor underfoot from counting: over a
    // slab whose top is at height 0 the ankle is already outside. The comparisons are strict, so a
    // point exactly on a face is outside too.
    for (float height : {0.1f, 1.0f, 1.7f}) {
      const Vec3 p = Vec3(toPart * platform::Vec4(s.at + Vec3(0, height, 0), 1.0f)) - center;
      if (std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z) return true;
    }
    return false;
  });
}

// Where the walker is bound, if anywhere: it stops or leaves on arriving.
const SceneObject* destinationOf(const SceneObject& walker) {
  // The first component found decides, even when its destination is null.
  if (const auto* h = walker.getComponent<game::CharacterGenericHandler>()) return h->destination;
  if (const auto* c = walker.getComponent<game::DoNotKillCafcs>()) return c->destination;
  return nullptr;
}

// Whether a body standing at `feet` (its middle and eight points round it at
// `radius`, each at ankle, hip and head height) touches the box.
bool touches(const platform::Mat4& toPart, const Vec3& center, const Vec3& half, const Vec3& feet, float radius) {
  for (float height : {0.1f, 1.0f, 1.7f})
    for (int k = 0; k <= 8; ++k) {
      const float a = static_cast<float>(k) * 0.785398f;
      // Steps 0 to 7 go round the rim 45 degrees apart and step 8 is the middle. The offset is
      // added in world space, before the transform, so the radius stays in metres on a scaled
      // part. With a wall face at z = 1 and radius 0.25, feet at z = 1.15 reach 0.9 and touch,
      // while feet at 1.4 reach only 1.15.
      const Vec3 rim = k == 8 ? Vec3(0.0f) : Vec3(std::cos(a), 0.0f, std::sin(a)) * radius;
      const Vec3 p = Vec3(toPart * platform::Vec4(feet + rim + Vec3(0, height, 0), 1.0f)) - center;
      if (std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z) return true;
    }
  return false;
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
      // Rounds down, so spots may lie more than half a metre apart: a 1.4 m leg gets 2 steps of
      // 0.7 m. At least one step keeps the division below valid when two way-points coincide.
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
    // A shape's box is centred on its object's origin, unlike a collider's, which has its own
    // centre. At most one crossing per shape is reported, the first in the order of `spots`.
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

std::vector<Spot> LevelLayout::walks(const platform::Scene& scene, const std::string& root) {
  constexpr float kSpacing = 0.25f;
  std::vector<Spot> spots;
  std::set<const game::AIWayPoints*> followed;
  // The bomb missions' escape: a bomber works at its destination, then walks
  // on round its loop until it reaches this.
  const SceneObject* escape = nullptr;
  for (const SceneObject* o : scene.findAllWithTag("wtf"))
    if (under(*o, root)) escape = o;
  for (game::BezierMover* m : componentsUnder<game::BezierMover>(scene, root)) {
    const auto* way = m->waypointscontainer ? m->waypointscontainer->getComponent<game::AIWayPoints>() : nullptr;
    if (!way || way->waypoints.size() < 2) continue;
    // Remembered so that the last loop does not sample this list again as straight legs; several
    // movers may still share it, each adding its own walk.
    followed.insert(way);
    const std::string who = m->object().path() + " on " + way->object().path();
    // The loop closes: from the last way-point the mover walks back to the
    // first, unless the walker stops or leaves on arriving. Arrival rules
    // reach from a metre to kLeaveDistance, so the walk is followed to its
    // nearest approach within that.
    const SceneObject* goal = destinationOf(m->object());
    const size_t n = way->waypoints.size();
    // Larger than any real distance, so the first sample can never look like moving away from the
    // goal.
    float last = 1e9f;
    bool arrived = false;
    for (size_t k = 0; k < n && !arrived; ++k) {
      const SceneObject* a = way->waypoints[k];
      const SceneObject* b = way->waypoints[(k + 1) % n];
      if (!a || !b) continue;
      const float chord = glm::length(b->transform().position() - a->transform().position());
      // The straight distance only sets the number of samples; the positions come from the mover's
      // curve. A 10 m leg gets 40.
      const int steps = std::max(4, static_cast<int>(std::ceil(chord / kSpacing)));
      for (int s = 0; s < steps && !arrived; ++s) {
        // The whole part of the parameter picks the leg and the fraction the way along it: leg 3,
        // sample 10 of 40 is 3.25. The leg's end is left to the next leg's first sample.
        const Vec3 at = m->Plot(static_cast<float>(k) + static_cast<float>(s) / static_cast<float>(steps));
        spots.push_back({who, at});
        if (!goal) continue;
        const float d = glm::length(at - goal->transform().position());
        // Arrival shows one sample late, when the distance grows again after a closest approach
        // within kLeaveDistance. Distances of 0.5, 0.25, 0 and 0.25 end the walk at the fourth. A
        // closest approach farther off than that does not end it.
        arrived = d > last && last <= game::DoNotKillCafcs::kLeaveDistance;
        last = d;
        // The distance is reset with the new goal, or the next sample would be compared with the
        // old one. The walk goes on from the same point of the lap, and the `goal != escape` test
        // lets the second arrival end it.
        if (arrived && escape && goal != escape && m->object().getComponent<game::CharacterGenericHandler>()) {
          goal = escape;
          arrived = false;
          last = 1e9f;
        }
      }
    }
  }
  for (game::AIWayPoints* w : componentsUnder<game::AIWayPoints>(scene, root)) {
    if (followed.count(w)) continue;
    for (size_t i = 0; i + 1 < w->waypoints.size(); ++i) {
      if (!w->waypoints[i] || !w->waypoints[i + 1]) continue;
      const Vec3 a = w->waypoints[i]->transform().position(), b = w->waypoints[i + 1]->transform().position();
      // Rounds up, so the spacing never exceeds kSpacing: 4.2 m gives 17 steps of about 0.247 m.
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kSpacing)));
      for (int k = 0; k <= steps; ++k)
        spots.push_back({w->object().path(), a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps))});
    }
  }
  return spots;
}

std::vector<std::string> LevelLayout::collidersBrushed(const platform::Scene& scene, const std::string& root,
                                                       const std::vector<Spot>& spots) {
  std::vector<std::string> out;
  for (platform::BoxCollider* box : componentsUnder<platform::BoxCollider>(scene, root)) {
    const SceneObject& part = box->object();
    if (box->isTrigger || !part.activeInHierarchy() || partOfAPerson(&part)) continue;
    const platform::Mat4 toWorld = part.transform().localToWorld();
    const platform::Mat4 toPart = glm::inverse(toWorld);
    const Vec3 half = box->size * 0.5f;
    // Spots farther than this from the box's middle cannot touch it.
    const Vec3 middle = Vec3(toWorld * platform::Vec4(box->center, 1.0f));
    // Covers the farthest probe from the feet, 0.25 m sideways and 1.7 m up, about 1.72 m in all.
    float reach = kBodyRadius + 2.0f;
    // The matrix columns carry the part's scale, and the sum of the three half extents is never
    // less than the distance to a corner. An unscaled 2 m cube adds 3 m, giving a reach of 5.25 m.
    for (int axis = 0; axis < 3; ++axis) reach += glm::length(Vec3(toWorld[axis])) * half[axis];
    // Fresh for each collider, so a walk that touches two walls is reported once for each.
    std::set<std::string> reported;
    for (const Spot& s : spots) {
      // The cheap tests come first, sparing far spots and walks already reported the 27 probes of
      // touches.
      if (reported.count(s.who) || glm::length(s.at - middle) > reach) continue;
      if (!touches(toPart, box->center, half, s.at, kBodyRadius)) continue;
      reported.insert(s.who);
      out.push_back(crossing(s, part));
    }
  }
  return out;
}

}  // namespace contenttest
