// Bullet's two-tree broadphase with one filter group kept in a tree of its
// own that is never tested against itself. Bullet's own broadphase finds every
// pair of overlapping bounds first and only then asks the filter, so a crowd
// of hit boxes that never meet one another (and all the scenery they stand
// in) cost a pair test per neighbour every step; here they cost nothing.
//
// The others (bodies, triggers) stay in the inner btDbvtBroadphase as before.
// Each step the moving others are tested against the whole apart tree, and
// the apart proxies that moved since the last step against the resting
// others. Pairs go into the inner broadphase's cache and are cleaned up by it.
//
// Depends on Bullet only.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace platform {

class CrowdBroadphase final : public btBroadphaseInterface {
 public:
  // Proxies of exactly this filter group go into the apart tree.
  explicit CrowdBroadphase(int apartGroup);
  ~CrowdBroadphase() override;
  CrowdBroadphase(const CrowdBroadphase&) = delete;
  CrowdBroadphase& operator=(const CrowdBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override;
  const btOverlappingPairCache* getOverlappingPairCache() const override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

  // For tests: how many proxies sit in each part.
  int apartCount() const { return apart_.m_leaves; }
  int otherCount() const { return others_.m_sets[0].m_leaves + others_.m_sets[1].m_leaves; }
  int apartDepth() const { return apart_.m_root ? btDbvt::maxdepth(apart_.m_root) : 0; }

 private:
  static bool isApart(const btBroadphaseProxy* p);
  void noteInsert();
  void rebuild();

  int apartGroup_;
  btDbvtBroadphase others_;
  btDbvt apart_;
  std::vector<btDbvtProxy*> movedApart_;  // since the last step; kept to allocate nothing once grown
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
  int insertsSinceBuild_ = 0;  // created or teleported apart leaves since the tree was last built
};

}  // namespace platform
