/*
 * Runs one scene's physics on Bullet: turns registered colliders, Rigidbodies and joints into
 * Bullet objects, carries poses both ways and reports new contacts to components. Adding or
 * changing a component only sets flags; rebuild() later places each collider in a simulated body,
 * in a follower group under its parent object, or in a trigger body of its own. A step rebuilds
 * what changed, pushes scene poses into Bullet, simulates once, writes awake bodies back and then
 * calls the contact hooks. Ray queries use the same follower sync, but repeat it only when the
 * frame or fixed time has moved on.
 */
#include "platform/physics/BulletPhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CrowdBroadphase.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {

using bulletmath::toBt;
using bulletmath::toQuat;
using bulletmath::toVec;

namespace {

constexpr float kGravity = -9.81f;
// A pair starts touching when its closest points are this near; it stays
// touching while Bullet keeps any contact point, so resting bodies do not
// flicker in and out of contact.
constexpr float kEnterDistance = 0.01f;
// Caps the reach of a ray, so that an infinite maxDistance still gives a finite end point.
constexpr float kLongestRay = 1.0e6f;
// Bullet takes a mass of zero to mean a static body, so a simulated body is kept just above it.
constexpr float kMinimumMass = 1.0e-4f;

// Bullet pairs two objects only if each one's mask holds the other's group. The query group is in
// every mask here because a ray must pass the same two-way test.
constexpr int kFollowerMask = BulletPhysicsWorld::kDynamicGroup | BulletPhysicsWorld::kTriggerGroup |
                              BulletPhysicsWorld::kQueryGroup;
// The trigger group is left out, so two triggers never meet each other.
constexpr int kTriggerMask = BulletPhysicsWorld::kDynamicGroup | BulletPhysicsWorld::kFollowerGroup |
                             BulletPhysicsWorld::kQueryGroup;
constexpr int kDynamicMask = BulletPhysicsWorld::kDynamicGroup | BulletPhysicsWorld::kFollowerGroup |
                             BulletPhysicsWorld::kTriggerGroup | BulletPhysicsWorld::kQueryGroup;

// The user pointer is set by buildFollower() and buildDynamic(); the PhysicsBody must outlive its
// Bullet object's time in the world.
PhysicsBody* bodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// The key is the same whichever way round the pair comes: ids 7 and 3 give 3 in the upper half and
// 7 in the lower, both ways. Sorting by key therefore sorts by the lower id first.
uint64_t pairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Bullet damps by v *= (1 - d)^dt; the game's drag means v *= 1 / (1 + drag * dt) per step.
float dampingFor(float drag, float dt) {
  // Without drag nothing is damped, and a zero step would divide by zero below.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 2 and dt 0.5 this is 1 - 2^-2 = 0.75,
  // and Bullet's 0.25^0.5 then halves the speed, just as 1 / (1 + 1) does.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Counts the parents above an object, 0 for a root; sortDynamics() uses it to put parents before
// children.
int depthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// Exact comparison is enough here: the values are checked against stored copies, so a difference
// of even one bit means somebody wrote the pose.
bool sameVec(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool sameQuat(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The closest hit, with the compound child it came from and the game's layer mask.
class GameRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GameRayCallback(const btVector3& from, const btVector3& to, int layerMask)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsBody* b = bodyOf(r.m_collisionObject);
    // For a compound shape Bullet reports the child's index in m_triangleIndex. With a single
    // collider the field may mean something else or be missing, so child 0 is taken.
    const int child = (r.m_localShapeInfo && b->colliders.size() > 1) ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = b->colliderAt(child);
    // Returning the current fraction unchanged drops this hit and lets the ray go on as if the
    // object were not there.
    if (!c) return m_closestHitFraction;
    // A mask of -1 accepts every layer number, even one outside 0 to 31. Otherwise each layer is
    // one bit: mask 5 lets through layers 0 and 2.
    if (layerMask_ != -1) {
      const int layer = c->object().layer();
      if (layer < 0 || layer > 31 || !((static_cast<uint32_t>(layerMask_) >> layer) & 1u)) return m_closestHitFraction;
    }
    // Bullet reports only hits nearer than the closest so far, so the last collider stored belongs
    // to the hit the base class keeps.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  Collider* collider = nullptr;

 private:
  int layerMask_;
};

// Followers never meet one another, so the broadphase never looks for their
// pairs: a crowd costs the same per walker however dense it gets.
std::unique_ptr<btBroadphaseInterface> makeBroadphase() {
  return std::make_unique<CrowdBroadphase>(BulletPhysicsWorld::kFollowerGroup);
}

// Bullet's default pools hold 4,096 contact manifolds and as many pair
// algorithms (4 MB, every page written when the world is made); a scene
// touches a few hundred at most, and past the pool Bullet takes blocks from
// its heap, which keeps them for reuse.
constexpr int kManifoldPool = 512;
constexpr int kAlgorithmPool = 512;

std::unique_ptr<btCollisionConfiguration> makeConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

// A pair that began touching in this step. After collectContacts() has filled it, a is the
// collider with the lower id, and the normal, body objects and velocities follow that order.
struct BulletPhysicsWorld::ContactEvent {
  uint64_t key;
  bool trigger;
  Collider* a;
  Collider* b;
  SceneObject* aBody;  // the object of a's Rigidbody when it is not a's own
  SceneObject* bBody;
  Vec3 point;
  Vec3 normal;  // towards a
  // Speeds at the contact point from before the solver ran, so hooks see the impact rather than
  // its result; zero for anything that is not simulated.
  Vec3 velocityA, velocityB;
  uint32_t order;  // found order: the first of a pair's events wins, and sorting must not allocate
};

// install() sits in a comma expression because initialisers run before the constructor's body. The
// dispatcher, solver and world take raw pointers to the objects made before them, and members are
// initialised in declaration order, so that order must hold.
BulletPhysicsWorld::BulletPhysicsWorld(Scene& scene)
    : scene_(scene),
      // Bullet's blocks come from its pool from the first Bullet object on.
      configuration_((BulletHeap::install(), makeConfiguration())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(makeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  world_->setGravity(btVector3(0, kGravity, 0));
  // Followers are moved (and their bounds updated) by the sync only when they
  // move; resting scenery costs nothing per step.
  world_->setForceUpdateAllAabbs(false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
  // The scene disables every component before it lets the world go, so no
  // component is registered any more and the components themselves may be
  // gone: only the world's own Bullet objects are left to take out.
  for (const auto& b : bodies_) {
    if (btRigidBody* rb = b->rigid())
      world_->removeRigidBody(rb);
    else if (b->collisionObject())
      world_->removeCollisionObject(b->collisionObject());
  }
}

// Null when the scene's physics is another implementation of PhysicsWorld.
BulletPhysicsWorld* BulletPhysicsWorld::of(Scene& scene) { return dynamic_cast<BulletPhysicsWorld*>(&scene.physics()); }

std::unique_ptr<PhysicsWorld> makeBulletWorld(Scene& scene) { return std::make_unique<BulletPhysicsWorld>(scene); }

Vec3 BulletPhysicsWorld::gravity() const { return toVec(world_->getGravity()); }

void BulletPhysicsWorld::setGravity(const Vec3& g) {
  world_->setGravity(toBt(g));
  // Bullet's own setter passes over sleeping bodies, so each body that wants gravity is given the
  // new value directly.
  for (PhysicsBody* b : dynamics_)
    if (b->rigidbody->useGravity) b->rigid()->setGravity(toBt(g));
}

float BulletPhysicsWorld::fixedStep() const { return scene_.engine().time().fixedDeltaTime; }

// --- registration ---

void BulletPhysicsWorld::addCollider(Collider& c) {
  // A second call is ignored, as is a collider that still belongs to another world.
  if (c.world_) return;
  c.world_ = this;
  // Ids rise in registration order and are not reused for a returning collider. One that was
  // removed and added again gets a new id, so its old touching pairs no longer match and its next
  // contact counts as new.
  c.id_ = nextId_++;
  c.body_ = nullptr;
  c.stale_ = true;
  colliders_.push_back(&c);
  dirty_ = true;
}

void BulletPhysicsWorld::removeCollider(Collider& c) {
  if (c.world_ != this) return;
  // The body lets go of the collider now, not at the next rebuild, so that no PhysicsBody still
  // points at it when this returns.
  if (PhysicsBody* b = c.body_) detach(*b, c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
  c.body_ = nullptr;
  c.ancestor_ = nullptr;
}

// Only marks the collider, so many changes before the next rebuild() cost a single one.
void BulletPhysicsWorld::colliderChanged(Collider& c) {
  c.stale_ = true;
  dirty_ = true;
}

void BulletPhysicsWorld::addRigidbody(Rigidbody& r) {
  if (r.world_) return;
  r.world_ = this;
  r.body_ = nullptr;
  r.stale_ = true;
  rigidbodies_.push_back(&r);
  // A new Rigidbody can become the nearest one for any collider below it, so membershipDirty_
  // makes rebuild() look up the ancestor of every collider, not just of the stale ones.
  dirty_ = membershipDirty_ = true;
}

void BulletPhysicsWorld::removeRigidbody(Rigidbody& r) {
  if (r.world_ != this) return;
  // destroyBody() also clears body_ on the member colliders, which makes the next rebuild() find
  // them a new home.
  if (r.body_) destroyBody(r.body_);
  std::erase(rigidbodies_, &r);
  r.world_ = nullptr;
  r.body_ = nullptr;
  dirty_ = membershipDirty_ = true;
}

void BulletPhysicsWorld::rigidbodyChanged(Rigidbody& r) {
  r.stale_ = true;
  dirty_ = membershipDirty_ = true;
}

void BulletPhysicsWorld::addJoint(Joint& j) {
  if (j.world_) return;
  j.world_ = this;
  // Drawn from the same counter as collider ids, so order_ rises from joint to joint but has gaps.
  j.order_ = nextId_++;
  joints_.push_back(&j);
  dirty_ = true;
}

void BulletPhysicsWorld::removeJoint(Joint& j) {
  if (j.world_ != this) return;
  // Bullet's world keeps a raw pointer to the constraint, so it is taken out before it is freed.
  if (j.constraint_) {
    world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
  }
  std::erase(joints_, &j);
  j.world_ = nullptr;
}

// --- building ---

Rigidbody* BulletPhysicsWorld::simulatedAncestorBody(const Collider& c) const {
  // The search starts at the collider's own object. A kinematic Rigidbody between a collider and a
  // simulated root ends it with null, and that collider becomes a follower.
  for (const SceneObject* o = &c.object(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      // Compares type descriptors by address, so only a component that is exactly a Rigidbody
      // passes, which the static_cast below relies on.
      if (&comp->type() != &Rigidbody::staticType()) continue;
      auto* r = static_cast<Rigidbody*>(comp.get());
      if (r->world_ != this) continue;  // inactive or disabled
      return r->isKinematic ? nullptr : r;  // the nearest Rigidbody decides, kinematic or not
    }
  }
  return nullptr;
}

namespace {
// Followers are grouped under their object's parent; a root object is its own group.
SceneObject& groupOwner(const Collider& c) {
  // A root's own collider and those of its direct children thus share one group, so a group can
  // hold colliders on the owner itself as well as on the objects just below it.
  SceneObject* p = c.object().parent();
  return p ? *p : c.object();
}
}  // namespace

void BulletPhysicsWorld::detach(PhysicsBody& b, Collider& c) {
  c.body_ = nullptr;
  // A trigger body holds just this one collider, so nothing of it is left to keep.
  if (b.trigger) {
    destroyBody(&b);
    return;
  }
  // The slot is emptied, not erased: the other members' childIndex_ and Bullet's child numbers
  // must keep matching until the body is made again. Lookups by child index must therefore expect
  // null.
  b.colliders[static_cast<size_t>(c.childIndex_)] = nullptr;
  if (b.dynamic())
    b.rigidbody->stale_ = true;
  else
    b.stale = true;
  dirty_ = true;
}

// Finds or makes the owner's group and marks it stale in either case. The members are not added
// here; rebuild() collects them once every collider has been placed.
PhysicsBody& BulletPhysicsWorld::groupFor(SceneObject& owner) {
  auto [it, added] = groups_.try_emplace(&owner, nullptr);
  if (added) {
    auto g = std::make_unique<PhysicsBody>(PhysicsBody::Kind::Follower, owner);
    it->second = g.get();
    followers_.push_back(g.get());
    bodies_.push_back(std::move(g));
  }
  it->second->stale = true;
  return *it->second;
}

void BulletPhysicsWorld::rebuild() {
  // Cleared first, because detach() and dropJointsOf() may set it again during this pass, and that
  // request must not be lost.
  dirty_ = false;
  // Where each collider belongs: a simulated body, a follower group or a trigger of its own.
  for (Collider* c : colliders_) {
    // The walk up the parents is skipped for a settled collider. Triggers get an ancestor too,
    // though they never join its body: collectContacts() uses it to ignore a trigger's own limb.
    if (membershipDirty_ || !c->body_ || c->stale_) c->ancestor_ = simulatedAncestorBody(*c);
    Rigidbody* home = c->isTrigger ? nullptr : c->ancestor_;
    PhysicsBody* b = c->body_;
    // A follower or trigger body has a null rigidbody, so this one comparison covers staying
    // outside any simulated body as well as staying in the same one.
    const bool keep = !c->stale_ && b && b->rigidbody == home;
    c->stale_ = false;
    if (keep) continue;
    if (b) detach(*b, *c);
    // Only marks the new home; bodies are made in the loops below, when all colliders have been
    // sorted. A trigger needs no mark, since its null body_ is enough.
    if (home)
      home->stale_ = true;
    else if (!c->isTrigger)
      groupFor(groupOwner(*c));
  }
  membershipDirty_ = false;

  for (Rigidbody* r : rigidbodies_) {
    r->builtKinematic_ = r->isKinematic;
    if (!r->stale_) continue;
    r->stale_ = false;
    // The pending velocities serve a Rigidbody without a body. If there is one, its present
    // velocities replace them, and they must be read before destroyBody() frees it, so a rebuilt
    // body keeps moving.
    Vec3 v = r->pendingVelocity_, w = r->pendingAngularVelocity_;
    if (PhysicsBody* old = r->body_) {
      v = toVec(old->rigid()->getLinearVelocity());
      w = toVec(old->rigid()->getAngularVelocity());
      destroyBody(old);
    }
    r->pendingVelocity_ = r->pendingAngularVelocity_ = Vec3(0.0f);
    // A kinematic Rigidbody gets no body of its own; its colliders are followers.
    if (r->isKinematic) continue;
    std::vector<Collider*> members;
    for (Collider* c : colliders_)
      if (!c->isTrigger && c->ancestor_ == r) members.push_back(c);
    buildDynamic(*r, members);
    r->body_->rigid()->setLinearVelocity(toBt(v));
    r->body_->rigid()->setAngularVelocity(toBt(w));
  }

  // Changed follower groups are made again from their members, in registration order.
  bool anyStale = false;
  for (PhysicsBody* g : followers_) {
    if (!g->stale) continue;
    g->colliders.clear();
    anyStale = true;
  }
  if (anyStale) {
    for (Collider* c : colliders_) {
      if (c->isTrigger || c->ancestor_) continue;
      PhysicsBody* g = groups_.at(&groupOwner(*c));
      if (g->stale) g->colliders.push_back(c);
    }
    // A copy, because destroyBody() erases from followers_ while this loop runs.
    const std::vector<PhysicsBody*> groups = followers_;
    for (PhysicsBody* g : groups) {
      if (!g->stale) continue;
      if (g->colliders.empty())
        destroyBody(g);
      else
        buildFollower(*g);
    }
  }
  for (Collider* c : colliders_)
    if (!c->body_ && c->isTrigger) buildTrigger(*c);

  // Joints come last because they need finished bodies at both ends. One that cannot be made yet
  // keeps a null constraint and is tried again at the next rebuild.
  for (Joint* j : joints_)
    if (!j->constraint_) makeJoint(*j);
  // buildDynamic() appends new bodies at the end, so the depth order has to be restored.
  sortDynamics();
}

void BulletPhysicsWorld::addToBullet(PhysicsBody& b, int group, int mask) {
  if (btRigidBody* rb = b.rigid())
    world_->addRigidBody(rb, group, mask);
  else
    world_->addCollisionObject(b.collisionObject(), group, mask);
}

namespace {
// Where a member sits in its follower's (unscaled) frame.
btTransform memberPlace(const PhysicsBody::MemberPose& m, const Vec3& ownerScale, const Vec3& center) {
  // Bullet's child transform has no scale, so both scales are worked into the offset. Along x,
  // with owner scale 2, member position 1, member scale 3 and centre 1, the child sits at 2 * (1 +
  // 3 * 1) = 8.
  return bulletmath::toBt(ownerScale * (m.position + m.rotation * (m.scale * center)), m.rotation);
}
}  // namespace

void BulletPhysicsWorld::buildFollower(PhysicsBody& g) {
  // Also runs for a body that was built before. The old object points at the old shape, so it
  // leaves the world before that shape is replaced.
  if (btCollisionObject* old = g.collisionObject()) world_->removeCollisionObject(old);
  g.stale = false;
  // Without stamps the next syncFollower() compares the poses in full.
  g.poseStamps.clear();
  g.childShapes.clear();
  g.memberPoses.clear();
  const bulletmath::Pose pose = bulletmath::worldPose(*g.object);
  g.scale = pose.scale;
  g.depth = depthOf(*g.object);
  Collider& first = *g.colliders[0];
  // One collider on the owner itself needs no compound: its shape is used directly and the Bullet
  // object is placed at the collider's centre. memberPoses stays empty, and the sync code tells
  // the two cases apart by that.
  if (g.colliders.size() == 1 && &first.object() == g.object) {
    g.shape = first.makeShape(pose.scale);
    g.lastPosition = pose.apply(first.center);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(g.colliders.size()));
    for (Collider* c : g.colliders) {
      PhysicsBody::MemberPose m;
      // Members sit on the owner or on its direct children, so a child's local pose is already its
      // pose in the group. One on the owner keeps the default MemberPose.
      if (&c->object() != g.object) {
        const Transform& t = c->object().transform();
        m = {t.localPosition(), t.localRotation(), t.localScale()};
      }
      // The compound holds only raw pointers to its children; childShapes owns them.
      g.childShapes.push_back(c->makeShape(pose.scale * m.scale));
      compound->addChildShape(memberPlace(m, pose.scale, c->center), g.childShapes.back().get());
      g.memberPoses.push_back(m);
    }
    g.shape = std::move(compound);
    g.lastPosition = pose.position;
  }
  g.lastRotation = pose.rotation;

  auto co = std::make_unique<btCollisionObject>();
  co->setCollisionShape(g.shape.get());
  co->setUserPointer(&g);
  co->setWorldTransform(bulletmath::toBt(g.lastPosition, g.lastRotation));
  if (g.trigger) {
    co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    co->forceActivationState(DISABLE_DEACTIVATION);  // so it meets resting scenery too
  } else {
    co->forceActivationState(ISLAND_SLEEPING);  // nothing to simulate; bounds kept by the sync
  }
  g.setCollisionObject(std::move(co));
  addToBullet(g, g.trigger ? kTriggerGroup : kFollowerGroup, g.trigger ? kTriggerMask : kFollowerMask);
  world_->updateSingleAabb(g.collisionObject());
  // Slots follow the order in which children were added to the compound, so a child index from a
  // contact or ray finds its collider.
  for (size_t i = 0; i < g.colliders.size(); ++i) {
    g.colliders[i]->body_ = &g;
    g.colliders[i]->childIndex_ = static_cast<int>(i);
  }
}

void BulletPhysicsWorld::buildTrigger(Collider& c) {
  auto owned = std::make_unique<PhysicsBody>(PhysicsBody::Kind::Follower, c.object());
  PhysicsBody& b = *owned;
  // Set before buildFollower(), which chooses flags and groups by it. A trigger body is never
  // entered in groups_.
  b.trigger = true;
  b.colliders = {&c};
  followers_.push_back(&b);
  bodies_.push_back(std::move(owned));
  buildFollower(b);
}

void BulletPhysicsWorld::buildDynamic(Rigidbody& r, const std::vector<Collider*>& colliders) {
  auto owned = std::make_unique<PhysicsBody>(PhysicsBody::Kind::Dynamic, r.object());
  PhysicsBody& b = *owned;
  const bulletmath::Pose pose = bulletmath::worldPose(r.object());
  b.rigidbody = &r;
  b.colliders = colliders;
  b.scale = pose.scale;
  b.depth = depthOf(r.object());

  if (colliders.empty()) {
    // A Rigidbody without colliders still moves under gravity and velocity. Its inertia stays
    // zero, which Bullet treats as no response to torque, and its empty mask below keeps it from
    // meeting anything.
    b.shape = std::make_unique<btEmptyShape>();
  } else if (colliders.size() == 1 && &colliders[0]->object() == &r.object()) {
    b.shape = colliders[0]->makeShape(pose.scale);
    // Bullet takes a body's origin as its centre of mass, so the Bullet body sits at the
    // collider's centre and centerOfMass keeps the offset from the object, scaled but not rotated.
    b.centerOfMass = pose.scale * colliders[0]->center;
  } else {
    // Children placed relative to the body's object, then shifted so the body
    // sits at their volume-weighted centre.
    const Quat toLocal = glm::inverse(pose.rotation);
    std::vector<std::pair<Vec3, Quat>> places;
    float total = 0.0f;
    Vec3 weighted(0.0f);
    for (Collider* c : colliders) {
      const bulletmath::Pose cp = bulletmath::worldPose(c->object());
      const Vec3 at = toLocal * (cp.apply(c->center) - pose.position);
      places.emplace_back(at, toLocal * cp.rotation);
      b.childShapes.push_back(c->makeShape(cp.scale));
      // The floor keeps the total above zero. If every member has no volume, all weigh the same
      // and the centre is their plain average.
      const float w = std::max(c->volume(cp.scale), 1e-9f);
      total += w;
      weighted += w * at;
    }
    // With volumes 3 and 1 at x = 0 and x = 4 the centre is at x = 1, and the children are then
    // placed at -1 and 3 around it.
    b.centerOfMass = weighted / total;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
    for (size_t i = 0; i < colliders.size(); ++i)
      compound->addChildShape(bulletmath::toBt(places[i].first - b.centerOfMass, places[i].second),
                              b.childShapes[i].get());
    b.shape = std::move(compound);
  }

  const float mass = std::max(r.mass, kMinimumMass);
  btVector3 inertia(0, 0, 0);
  if (!colliders.empty()) b.shape->calculateLocalInertia(mass, inertia);
  // No motion state is given: teleportMovedBodies() and writeBackBodies() copy the poses instead.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
  info.m_startWorldTransform = bulletmath::toBt(pose.position + pose.rotation * b.centerOfMass, pose.rotation);
  info.m_linearDamping = dampingFor(r.drag, fixedStep());
  info.m_angularDamping = dampingFor(r.angularDrag, fixedStep());
  info.m_friction = 0.6f;
  auto rb = std::make_unique<btRigidBody>(info);
  rb->setUserPointer(&b);
  if (!colliders.empty()) {
    // Small, quick limbs would otherwise pass through thin ground in one step.
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    // For a shape 0.2 thick, sweeping starts once it moves more than 0.1 in a step, with a sphere
    // of radius 0.08 that fits inside it.
    rb->setCcdMotionThreshold(0.5f * smallest);
    rb->setCcdSweptSphereRadius(0.4f * smallest);
  }
  // Must be set before the body is added, because Bullet gives world gravity to a body on adding
  // unless this flag is there.
  if (!r.useGravity) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setCollisionObject(std::move(rb));
  addToBullet(b, kDynamicGroup, colliders.empty() ? 0 : kDynamicMask);
  if (!r.useGravity) b.rigid()->setGravity(btVector3(0, 0, 0));

  r.body_ = &b;
  // The built values record what Bullet was last given; checkRigidbodyFields() compares the public
  // fields with them.
  r.builtMass_ = r.mass;
  r.builtDrag_ = r.drag;
  r.builtAngularDrag_ = r.angularDrag;
  r.builtGravity_ = r.useGravity;
  for (size_t i = 0; i < colliders.size(); ++i) {
    colliders[i]->body_ = &b;
    colliders[i]->childIndex_ = static_cast<int>(i);
  }
  b.lastPosition = r.transform().localPosition();
  b.lastRotation = r.transform().localRotation();
  dynamics_.push_back(&b);
  bodies_.push_back(std::move(owned));
}

// A constraint refers to both of its bodies, so it has to go before either is destroyed. The joint
// itself stays registered.
void BulletPhysicsWorld::dropJointsOf(const PhysicsBody& b) {
  const btRigidBody* rb = b.rigid();
  if (!rb) return;
  for (Joint* j : joints_) {
    if (!j->constraint_) continue;
    if (&j->constraint_->getRigidBodyA() != rb && &j->constraint_->getRigidBodyB() != rb) continue;
    world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    dirty_ = true;  // made again once both bodies exist
  }
}

void BulletPhysicsWorld::destroyBody(PhysicsBody* b) {
  dropJointsOf(*b);
  if (btRigidBody* rb = b->rigid())
    world_->removeRigidBody(rb);
  else if (b->collisionObject())
    world_->removeCollisionObject(b->collisionObject());
  if (!b->dynamic() && !b->trigger) {
    // The object itself may be gone already; its address is only a key here.
    auto it = groups_.find(b->object);
    // The entry is erased only if it still names this body, so a newer group under the same key is
    // left alone.
    if (it != groups_.end() && it->second == b) groups_.erase(it);
  }
  for (Collider* c : b->colliders)
    if (c && c->body_ == b) c->body_ = nullptr;
  if (b->rigidbody && b->rigidbody->body_ == b) b->rigidbody->body_ = nullptr;
  std::erase(followers_, b);
  std::erase(dynamics_, b);
  // This frees the body, so b must not be used after it; all other lists and back pointers are
  // cleared above.
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
}

void BulletPhysicsWorld::makeJoint(Joint& j) {
  auto simulatedBody = [this](Rigidbody* r) -> btRigidBody* {
    return r && r->world_ == this && r->body_ ? r->body_->rigid() : nullptr;
  };
  Rigidbody* own = j.object().getComponent<Rigidbody>();
  btRigidBody* ownBody = simulatedBody(own);
  if (!ownBody || j.connectedBody == own) return;  // a body tied to itself holds nothing
  btRigidBody* otherBody = simulatedBody(j.connectedBody);
  // A connected body that is simulated but not built yet, or not live: wait for it.
  if (j.connectedBody && !otherBody && !(j.connectedBody->world_ == this && j.connectedBody->isKinematic)) return;

  // The joint's frame is built once in world space at the anchor and then expressed in each body's
  // own frame, so the pose at this moment becomes the joint's starting pose. With no simulated
  // body at the other end, that frame stays in world space.
  const bulletmath::Pose pose = bulletmath::worldPose(j.object());
  btTransform frame(btMatrix3x3(toBt(pose.rotation)) * j.frameBasis(), toBt(pose.apply(j.anchor)));
  const btTransform inOwn = ownBody->getWorldTransform().inverse() * frame;
  const btTransform inOther = otherBody ? otherBody->getWorldTransform().inverse() * frame : frame;
  j.constraint_ = j.makeConstraint(*ownBody, otherBody, inOwn, inOther);
  // The true turns off collisions between the two linked bodies.
  world_->addConstraint(j.constraint_.get(), true);
}

void BulletPhysicsWorld::sortDynamics() {
  std::stable_sort(dynamics_.begin(), dynamics_.end(),
                   [](const PhysicsBody* a, const PhysicsBody* b) { return a->depth < b->depth; });
}

void BulletPhysicsWorld::checkRigidbodyFields() {
  const float dt = fixedStep();
  for (Rigidbody* r : rigidbodies_) {
    // Turning kinematic on or off moves colliders between simulated body and followers, so it
    // needs a rebuild; the other fields are changed on the live body.
    if (r->isKinematic != r->builtKinematic_) {
      rigidbodyChanged(*r);
      continue;
    }
    PhysicsBody* b = r->body_;
    if (!b) continue;
    btRigidBody* rb = b->rigid();
    if (r->mass != r->builtMass_) {
      const float mass = std::max(r->mass, kMinimumMass);
      btVector3 inertia(0, 0, 0);
      if (!b->colliders.empty()) b->shape->calculateLocalInertia(mass, inertia);
      rb->setMassProps(mass, inertia);
      // Keeps the raw mass, not the raised one: otherwise a mass of 0 would differ from the record
      // at every step.
      r->builtMass_ = r->mass;
    }
    if (r->drag != r->builtDrag_ || r->angularDrag != r->builtAngularDrag_) {
      rb->setDamping(dampingFor(r->drag, dt), dampingFor(r->angularDrag, dt));
      r->builtDrag_ = r->drag;
      r->builtAngularDrag_ = r->angularDrag;
    }
    if (r->useGravity != r->builtGravity_) {
      if (r->useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(world_->getGravity());
      } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
      }
      // A sleeping body would not react to the change until something woke it.
      rb->activate(true);
      r->builtGravity_ = r->useGravity;
    }
  }
}

// --- stepping ---

// Most followers stand still, and the pose of one that moved is checked again
// by the step after the ray's sync; comparing versions settles both.
void BulletPhysicsWorld::syncFollower(PhysicsBody& g) {
  if (posesAsStamped(g)) return;
  syncFollowerPose(g);
  stampPoses(g);
}

bool BulletPhysicsWorld::posesAsStamped(const PhysicsBody& g) {
  if (g.poseStamps.empty()) return false;
  size_t k = 0;
  for (const SceneObject* o = g.object;; o = o->parent()) {
    const PhysicsBody::PoseStamp& s = g.poseStamps[k++];
    // The null stamp marks the end of the parent chain. If the chain grew, an object stands where
    // the null was; if it shrank, the walk ends where an object was stamped. Either way this
    // returns before k can run past the stamps.
    if (s.object != o) return false;
    if (!o) break;
    if (s.version != o->transform().version()) return false;
  }
  for (const Collider* c : g.colliders) {
    const SceneObject& o = c->object();
    if (&o == g.object) continue;
    const PhysicsBody::PoseStamp& s = g.poseStamps[k++];
    if (s.object != &o || s.version != o.transform().version()) return false;
  }
  // A collider's centre is not part of any Transform version, so for the single-shape case it is
  // compared by value.
  return !g.memberPoses.empty() || sameVec(g.colliders[0]->center, g.stampedCenter);
}

void BulletPhysicsWorld::stampPoses(PhysicsBody& g) {
  // Layout read back by posesAsStamped(): the owner, its parents up to the root, a null entry,
  // then the members that are not on the owner, in collider order.
  g.poseStamps.clear();
  for (const SceneObject* o = g.object; o; o = o->parent()) g.poseStamps.push_back({o, o->transform().version()});
  g.poseStamps.push_back({nullptr, 0});
  for (const Collider* c : g.colliders) {
    const SceneObject& o = c->object();
    if (&o != g.object) g.poseStamps.push_back({&o, o.transform().version()});
  }
  if (g.memberPoses.empty()) g.stampedCenter = g.colliders[0]->center;
}

void BulletPhysicsWorld::syncFollowerPose(PhysicsBody& g) {
  const bulletmath::Pose pose = bulletmath::worldPose(*g.object);
  if (!sameVec(pose.scale, g.scale)) {
    buildFollower(g);  // shapes are made for one scale
    return;
  }
  Vec3 at;
  bool membersMoved = false;
  if (g.memberPoses.empty()) {
    // The centre is not part of the shape, so a new centre only moves the Bullet object.
    at = pose.apply(g.colliders[0]->center);
  } else {
    at = pose.position;
    auto* compound = static_cast<btCompoundShape*>(g.shape.get());
    for (size_t i = 0; i < g.colliders.size(); ++i) {
      const Collider& c = *g.colliders[i];
      if (&c.object() == g.object) continue;
      const Transform& t = c.object().transform();
      PhysicsBody::MemberPose& m = g.memberPoses[i];
      if (sameVec(t.localPosition(), m.position) && sameQuat(t.localRotation(), m.rotation) &&
          sameVec(t.localScale(), m.scale))
        continue;
      // A member's scale is built into its shape, so the whole group is made again;
      // buildFollower() reads every pose afresh, which is why the loop can stop here.
      if (!sameVec(t.localScale(), m.scale)) {
        buildFollower(g);
        return;
      }
      m.position = t.localPosition();
      m.rotation = t.localRotation();
      // The false puts off the compound's bounds, which are then worked out once after the loop,
      // however many members moved.
      compound->updateChildTransform(static_cast<int>(i), memberPlace(m, pose.scale, c.center), false);
      membersMoved = true;
    }
    if (membersMoved) compound->recalculateLocalAabb();
  }
  if (!membersMoved && sameVec(at, g.lastPosition) && sameQuat(pose.rotation, g.lastRotation)) return;
  g.lastPosition = at;
  g.lastRotation = pose.rotation;
  g.collisionObject()->setWorldTransform(bulletmath::toBt(at, pose.rotation));
  // Followers are marked sleeping and the world does not refresh all bounds, so without this call
  // the broadphase would still look for the object in its old place.
  world_->updateSingleAabb(g.collisionObject());
}

bool BulletPhysicsWorld::membersStillInPlace(const PhysicsBody& g) {
  // A trigger body holds only its own object's collider, so a new parent changes nothing about its
  // grouping.
  if (g.trigger) return true;
  bool inPlace = true;
  for (Collider* c : g.colliders) {
    if (&groupOwner(*c) == g.object) continue;
    c->stale_ = true;  // moved to another parent: it belongs to another group now
    dirty_ = true;
    inPlace = false;
  }
  return inPlace;
}

void BulletPhysicsWorld::syncFollowers() {
  // Regrouping waits until the loop is done, since it adds to and erases from followers_. The
  // second pass is cheap for groups whose stamps still match.
  bool regroup = false;
  for (PhysicsBody* b : followers_) {
    if (membersStillInPlace(*b))
      syncFollower(*b);
    else
      regroup = true;
  }
  if (!regroup) return;
  prepare();
  for (PhysicsBody* b : followers_) syncFollower(*b);
}

void BulletPhysicsWorld::teleportMovedBodies() {
  for (PhysicsBody* b : dynamics_) {
    btRigidBody* rb = b->rigid();
    // Taken for every body, moved or not, before the solver changes them; collectContacts() works
    // out impact speeds from these.
    b->velocityBeforeStep = toVec(rb->getLinearVelocity());
    b->spinBeforeStep = toVec(rb->getAngularVelocity());
    const Transform& t = b->object->transform();
    // A pose that differs from the last one written back was set by somebody else, so the body
    // jumps there. Its velocity is kept.
    if (sameVec(t.localPosition(), b->lastPosition) && sameQuat(t.localRotation(), b->lastRotation)) continue;
    const bulletmath::Pose pose = bulletmath::worldPose(*b->object);
    const btTransform moved = bulletmath::toBt(pose.position + pose.rotation * b->centerOfMass, pose.rotation);
    rb->setWorldTransform(moved);
    rb->setInterpolationWorldTransform(moved);
    rb->activate(true);
    world_->updateSingleAabb(rb);
    b->lastPosition = t.localPosition();
    b->lastRotation = t.localRotation();
  }
}

void BulletPhysicsWorld::writeBackBodies() {
  for (PhysicsBody* b : dynamics_) {
    btRigidBody* rb = b->rigid();
    // A sleeping body has not moved, so its Transform is left as it is.
    if (!rb->isActive()) continue;
    const btTransform& wt = rb->getWorldTransform();
    // Normalising stops small rounding errors from building up over many steps.
    const Quat rotation = glm::normalize(toQuat(wt.getRotation()));
    Transform& t = b->object->transform();
    // The reverse of the placement in buildDynamic(): the object's position is the mass centre
    // minus the rotated offset. Bodies run parents first, so a child's world pose is set after its
    // parent has moved and is not carried off by it.
    t.setPosition(toVec(wt.getOrigin()) - rotation * b->centerOfMass);
    t.setRotation(rotation);
    // Read back from the Transform instead of taken from Bullet, so rounding on the way through
    // the parents does not look like a teleport in the next step.
    b->lastPosition = t.localPosition();
    b->lastRotation = t.localRotation();
  }
}

void BulletPhysicsWorld::collectContacts(std::vector<ContactEvent>& events) {
  std::vector<TouchingPair>& now = touchingNext_;
  now.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // A manifold without points means that only the bounds overlap.
    if (points == 0) continue;
    const PhysicsBody* ba = bodyOf(m->getBody0());
    const PhysicsBody* bb = bodyOf(m->getBody1());
    // One point stands for the whole manifold: the one with the smallest distance, which is
    // negative when the shapes overlap.
    int deepest = 0;
    for (int p = 1; p < points; ++p)
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    Collider* ca = ba->colliderAt(pt.m_index0);
    Collider* cb = bb->colliderAt(pt.m_index1);
    // A slot emptied by detach() has no collider to report.
    if (!ca || !cb) continue;
    // A trigger inside its own ragdoll limb is not news.
    if ((ca->isTrigger && ca->ancestor_ && ca->ancestor_ == bb->rigidbody) ||
        (cb->isTrigger && cb->ancestor_ && cb->ancestor_ == ba->rigidbody))
      continue;
    const uint64_t key = pairKey(ca->id_, cb->id_);
    const bool trigger = ca->isTrigger || cb->isTrigger;
    // The search relies on touching_ being sorted by key, as the previous call left it.
    const bool was = std::binary_search(touching_.begin(), touching_.end(), TouchingPair{key, trigger},
                                        [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });
    // A pair 0.015 apart is not yet a contact if it is new, but goes on counting as one if it was
    // touching in the last step.
    if (!was && pt.getDistance() > kEnterDistance) continue;
    now.push_back({key, trigger});
    // A lasting contact is recorded but makes no event, so hooks run only when a pair starts to
    // touch.
    if (was) continue;

    const Vec3 point = 0.5f * (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB()));
    auto velocityAt = [&point](const PhysicsBody* b) {
      if (!b->dynamic()) return Vec3(0.0f);
      const Vec3 arm = point - toVec(b->rigid()->getCenterOfMassPosition());
      // Adds the speed that the spin gives at the contact point: a spin of 2 about z with an arm
      // of 1 along x adds 2 along y.
      return b->velocityBeforeStep + glm::cross(b->spinBeforeStep, arm);
    };
    auto bodyObject = [](const PhysicsBody* b, const Collider* c) {
      // Null when the collider sits on the body's own object, so that object is not told twice.
      return b->dynamic() && b->object != &c->object() ? b->object : nullptr;
    };
    ContactEvent e{key, trigger, ca, cb, bodyObject(ba, ca), bodyObject(bb, cb), point,
                   toVec(pt.m_normalWorldOnB), velocityAt(ba), velocityAt(bb), static_cast<uint32_t>(events.size())};
    // Puts the lower id first, as in the key, and turns the normal round so that it still points
    // towards a.
    if (ca->id_ > cb->id_) {
      std::swap(e.a, e.b);
      std::swap(e.aBody, e.bBody);
      std::swap(e.velocityA, e.velocityB);
      e.normal = -e.normal;
    }
    events.push_back(e);
  }
  auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
  // One pair can come from several manifolds, so duplicates are dropped. Sorting also prepares the
  // binary search of the next step.
  std::sort(now.begin(), now.end(), byKey);
  now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
            now.end());
  touching_.swap(now);
  // Events go out in the order of collider ids, which does not depend on the order of Bullet's
  // manifolds.
  std::sort(events.begin(), events.end(),
            [](const auto& x, const auto& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  events.erase(std::unique(events.begin(), events.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
               events.end());
}

namespace {
void tell(SceneObject* o, const Contact& contact, bool trigger) {
  if (!o || !o->activeInHierarchy()) return;
  // Index loop: a hook may add components.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger)
      c->onTrigger(contact);
    else
      c->onCollision(contact);
  }
}
}  // namespace

void BulletPhysicsWorld::deliver(const std::vector<ContactEvent>& events, bool triggers) {
  for (const ContactEvent& e : events) {
    if (e.trigger != triggers) continue;
    // An earlier hook of this step may have switched either collider off.
    if (!e.a->world_ || !e.b->world_) continue;
    // Each side gets the other as its partner, a normal that points towards itself and its own
    // velocity relative to the other.
    const Contact forA{&e.b->object(), e.b, e.point, e.normal, e.velocityA - e.velocityB};
    tell(&e.a->object(), forA, triggers);
    tell(e.aBody, forA, triggers);
    // Checked again because the hooks just run for a may have switched off either collider.
    if (!e.a->world_ || !e.b->world_) continue;
    const Contact forB{&e.a->object(), e.a, e.point, -e.normal, e.velocityB - e.velocityA};
    tell(&e.b->object(), forB, triggers);
    tell(e.bBody, forB, triggers);
  }
}

void BulletPhysicsWorld::step(float dt) {
  if (dt <= 0.0f) return;
  prepare();
  checkRigidbodyFields();
  // The second call picks up what checkRigidbodyFields() marked, so a changed isKinematic already
  // counts in this step.
  prepare();
  syncFollowers();
  teleportMovedBodies();
  world_->stepSimulation(dt, 0, dt);  // exactly one step of dt: the engine owns the fixed step
  writeBackBodies();
  // Marked before the hooks run, so a ray cast from a hook does not sync the followers again.
  markPhaseSynced();
  // Uses a member buffer, so its storage carries over from step to step.
  std::vector<ContactEvent>& events = events_;
  events.clear();
  collectContacts(events);
  deliver(events, true);
  deliver(events, false);
}

// --- queries ---

bool BulletPhysicsWorld::phaseChanged() const {
  const Time& t = scene_.engine().time();
  // The fixed time is compared as well because one frame can hold several fixed steps.
  return t.frameCount != syncedFrame_ || t.fixedTime != syncedFixedTime_;
}

void BulletPhysicsWorld::markPhaseSynced() {
  const Time& t = scene_.engine().time();
  syncedFrame_ = t.frameCount;
  syncedFixedTime_ = t.fixedTime;
}

// Syncs without asking whether the phase changed. Needed when followers were moved after this
// phase's sync and a ray must see them in their new place.
void BulletPhysicsWorld::syncTransforms() {
  prepare();
  syncFollowers();
  markPhaseSynced();
}

bool BulletPhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                                 int layerMask, QueryTriggers triggers) {
  // Runs for every ray, so colliders added or changed since the last one are found even within the
  // same phase.
  prepare();
  if (phaseChanged()) {
    syncFollowers();
    markPhaseSynced();
  }
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  const float reach = std::min(maxDistance, kLongestRay);
  // The direction need not have unit length: (0, 0, 2) with a reach of 10 ends 10 away. The hit
  // fraction is then scaled by the reach, so 0.25 gives a distance of 2.5.
  const Vec3 to = origin + direction * (reach / length);
  GameRayCallback ray(toBt(origin), toBt(to), layerMask);
  ray.m_collisionFilterGroup = kQueryGroup;
  ray.m_collisionFilterMask = kDynamicGroup | kFollowerGroup | (triggers == QueryTriggers::Collide ? kTriggerGroup : 0);
  world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit() || !ray.collider) return false;
  hit.point = toVec(ray.m_hitPointWorld);
  hit.normal = toVec(ray.m_hitNormalWorld);
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = ray.collider;
  hit.object = &ray.collider->object();
  return true;
}

}  // namespace platform
