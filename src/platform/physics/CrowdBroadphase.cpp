#include "platform/physics/CrowdBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <new>

namespace platform {

namespace {

// Stages of apart proxies; the inner broadphase's own stages are 0 to 2.
constexpr int kApartResting = -1;
constexpr int kApartMoved = -2;
// Leaves put in one by one in a burst (a crowd spawned on one spot, or
// teleported) make a lopsided tree in which every later insert walks a long
// way down: after a burst of this many the tree is built again top down.
constexpr int kBurstInserts = 64;
constexpr int kLookahead = 4;
// Groups of leaves this small are paired up by size, the rest split in halves.
constexpr int kBottomUpBelow = 16;

// Adds each overlapping pair of leaves to the cache, as Bullet's own tree collider does.
struct PairFinder final : btDbvt::ICollide {
  explicit PairFinder(btDbvtBroadphase& b) : broadphase(b) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
};

struct RayTester final : btDbvt::ICollide {
  explicit RayTester(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
  btBroadphaseRayCallback& callback;
};

struct AabbTester final : btDbvt::ICollide {
  explicit AabbTester(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& callback;
};

}  // namespace

CrowdBroadphase::CrowdBroadphase(int apartGroup) : apartGroup_(apartGroup) {
  // Hundreds of bodies move every step; finding their new pairs once per
  // step, not once per moved body, is what keeps that cheap.
  others_.m_deferedcollide = true;
  // A walker's leaf is put back a few levels above where it was, not at the
  // root: it moved a few centimetres, and a deep tree is walked once per move.
  apart_.m_lkhd = kLookahead;
}

CrowdBroadphase::~CrowdBroadphase() {
  // Bullet's world removes every object before it lets the broadphase go;
  // whatever is left is freed with the tree.
}

bool CrowdBroadphase::isApart(const btBroadphaseProxy* p) {
  const int stage = static_cast<const btDbvtProxy*>(p)->stage;
  return stage == kApartResting || stage == kApartMoved;
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  if (collisionFilterGroup != apartGroup_)
    return others_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask,
                               dispatcher);
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->m_uniqueId = ++others_.m_gid;  // one id space: the pair cache hashes by it
  proxy->leaf = apart_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  proxy->stage = kApartMoved;
  movedApart_.push_back(proxy);
  noteInsert();
  others_.m_needcleanup = true;
  return proxy;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  if (!isApart(absproxy)) {
    others_.destroyProxy(absproxy, dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (proxy->stage == kApartMoved) {
    auto it = std::find(movedApart_.begin(), movedApart_.end(), proxy);
    *it = movedApart_.back();
    movedApart_.pop_back();
  }
  apart_.remove(proxy->leaf);
  others_.m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  others_.m_needcleanup = true;
  proxy->~btDbvtProxy();
  btAlignedFree(proxy);
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  if (!isApart(absproxy)) {
    others_.setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  if (Intersect(proxy->leaf->volume, aabb)) {
    // Moving: the leaf is fattened in the direction of travel, as Bullet does,
    // so small steps inside it cost no tree update and find no new pairs.
    const btVector3 delta = aabbMin - proxy->m_aabbMin;
    btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * others_.m_prediction);
    for (int i = 0; i < 3; ++i)
      if (delta[i] < 0) velocity[i] = -velocity[i];
    moved = apart_.update(proxy->leaf, aabb, velocity, gDbvtMargin);
  } else {
    apart_.update(proxy->leaf, aabb);  // teleported
    noteInsert();
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (moved && proxy->stage != kApartMoved) {
    proxy->stage = kApartMoved;
    movedApart_.push_back(proxy);
  }
  if (moved) others_.m_needcleanup = true;
}

// Within a burst the tree is built again whenever the burst has put in half
// as many leaves as it holds, so the builds of a growing crowd cost no more
// than a few builds of the whole of it; the next step builds it once more.
void CrowdBroadphase::noteInsert() {
  if (++insertsSinceBuild_ >= kBurstInserts && 2 * insertsSinceBuild_ >= apart_.m_leaves) rebuild();
}

void CrowdBroadphase::rebuild() {
  apart_.optimizeTopDown(kBottomUpBelow);
  insertsSinceBuild_ = 0;
}

void CrowdBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  PairFinder finder(others_);
  btDbvt& moving = others_.m_sets[btDbvtBroadphase::DYNAMIC_SET];
  btDbvt& resting = others_.m_sets[btDbvtBroadphase::FIXED_SET];
  if (insertsSinceBuild_ >= kBurstInserts)
    rebuild();  // what the burst left lopsided
  else
    apart_.optimizeIncremental(1 + apart_.m_leaves / 100);
  if (moving.m_root && apart_.m_root) apart_.collideTTpersistentStack(moving.m_root, apart_.m_root, finder);
  for (btDbvtProxy* p : movedApart_) {
    if (resting.m_root) resting.collideTTpersistentStack(resting.m_root, p->leaf, finder);
    p->stage = kApartResting;
  }
  movedApart_.clear();
  // The others among themselves, and the clean-up of pairs gone apart (ours included).
  others_.calculateOverlappingPairs(dispatcher);
}

btOverlappingPairCache* CrowdBroadphase::getOverlappingPairCache() { return others_.m_paircache; }

const btOverlappingPairCache* CrowdBroadphase::getOverlappingPairCache() const { return others_.m_paircache; }

void CrowdBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  others_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  RayTester tester(rayCallback);
  apart_.rayTestInternal(apart_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void CrowdBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  others_.aabbTest(aabbMin, aabbMax, callback);
  AabbTester tester(callback);
  apart_.collideTV(apart_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), tester);
}

void CrowdBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  const bool othersEmpty = others_.m_sets[0].empty() && others_.m_sets[1].empty();
  if (apart_.empty() || othersEmpty) {
    if (apart_.empty()) {
      others_.getBroadphaseAabb(aabbMin, aabbMax);
    } else {
      aabbMin = apart_.m_root->volume.Mins();
      aabbMax = apart_.m_root->volume.Maxs();
    }
    return;
  }
  others_.getBroadphaseAabb(aabbMin, aabbMax);
  aabbMin.setMin(apart_.m_root->volume.Mins());
  aabbMax.setMax(apart_.m_root->volume.Maxs());
}

void CrowdBroadphase::resetPool(btDispatcher* dispatcher) {
  if (!apart_.empty()) return;  // ids must stay unique while apart proxies live
  const bool deferred = others_.m_deferedcollide;
  others_.resetPool(dispatcher);
  others_.m_deferedcollide = deferred;
}

}  // namespace platform
