// Colliders bound to scene objects, through the Physics facade.
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tags.h"

namespace sl {
namespace {

class PhysicsSceneTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};

  BoxCollider* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  }
  static bool RayHits(Vector3 origin, Vector3 dir, const GameObject* expected, int mask = -1) {
    RaycastHit hit;
    return Physics::Raycast(origin, dir, hit, 100, mask) && hit.gameObject() == expected;
  }
};

TEST_F(PhysicsSceneTest, InactiveObjectsAndDisabledCollidersAreNotFound) {
  BoxCollider* box = Box("Box", {0, 0, 10}, {2, 2, 2});
  GameObject* go = box->gameObject();
  ASSERT_TRUE(RayHits({0, 0, 0}, {0, 0, 1}, go));

  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 1).empty());
  box->SetEnabled(true);
  EXPECT_TRUE(RayHits({0, 0, 0}, {0, 0, 1}, go));

  // Inactive through a parent, too.
  GameObject* parent = GameObject::Create("Parent");
  go->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
  EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 1, {0, 0, 1}, 20).empty());
  parent->SetActive(true);
  EXPECT_TRUE(RayHits({0, 0, 0}, {0, 0, 1}, go));

  Scene::DestroyImmediate(go);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
  EXPECT_EQ(PhysicsScene::Get().ActiveCount(), 0u);
}

TEST_F(PhysicsSceneTest, MovesReachTheQueriesAtTheNextSync) {
  BoxCollider* box = Box("Box", {0, 0, 10}, {2, 2, 2});
  GameObject* go = box->gameObject();
  go->transform()->SetPosition({30, 0, 10});
  // Until a sync the queries see the old pose.
  EXPECT_TRUE(RayHits({0, 0, 0}, {0, 0, 1}, go));
  Physics::SyncTransforms();
  EXPECT_FALSE(RayHits({0, 0, 0}, {0, 0, 1}, go));
  EXPECT_TRUE(RayHits({30, 0, 0}, {0, 0, 1}, go));

  // A moved parent moves the collider; a physics step syncs by itself.
  GameObject* parent = GameObject::Create("Parent");
  go->transform()->SetParent(parent->transform());
  parent->transform()->SetPosition({-30, 0, 0});
  host.RunFrames(3);  // at 90 fps a step falls in the second frame
  EXPECT_TRUE(RayHits({0, 0, 0}, {0, 0, 1}, go));

  // Scale and shape changes count as well; layer changes are picked up at sync.
  parent->transform()->SetPosition({0, 0, 0});
  go->transform()->SetLocalPosition({1, 0, 10});
  parent->transform()->SetLocalScale({10, 1, 1});  // the box now spans x 0..20
  box->SetCenter({0, 5, 0});
  Physics::SyncTransforms();
  EXPECT_TRUE(RayHits({19, 5, 0}, {0, 0, 1}, go));
  EXPECT_FALSE(RayHits({-1, 5, 0}, {0, 0, 1}, go));
  go->SetLayer(8);
  Physics::SyncTransforms();
  EXPECT_FALSE(RayHits({10, 5, 0}, {0, 0, 1}, go, ~(1 << 8)));
  EXPECT_TRUE(RayHits({10, 5, 0}, {0, 0, 1}, go, 1 << 8));
}

TEST_F(PhysicsSceneTest, ASubtreeFlushMovesTheCollidersBelowItOnly) {
  // A unit flushes its own subtree after each move: colliders deep below it
  // move, others wait for the step's sync, also after objects change parents.
  GameObject* unit = GameObject::Create("Unit");
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(unit->transform(), false);
  BoxCollider* deep = Box("Deep", {0, 0, 10}, {2, 2, 2}, 0, model->transform());
  BoxCollider* other = Box("Other", {5, 0, 10}, {2, 2, 2});
  Physics::SyncTransforms();

  unit->transform()->SetPosition({20, 0, 0});
  other->transform()->SetPosition({40, 0, 10});
  Physics::SyncTransforms(unit->transform());
  EXPECT_TRUE(RayHits({20, 0, 0}, {0, 0, 1}, deep->gameObject()));
  EXPECT_TRUE(RayHits({5, 0, 0}, {0, 0, 1}, other->gameObject()));  // not flushed yet

  // Moved under the unit, the other box is flushed with it; the model, moved
  // out, is not any more.
  other->transform()->SetParent(unit->transform());
  model->transform()->SetParent(nullptr);
  unit->transform()->SetPosition({60, 0, 0});
  model->transform()->SetPosition({-20, 0, 0});
  Physics::SyncTransforms(unit->transform());
  EXPECT_TRUE(RayHits({80, 0, 0}, {0, 0, 1}, other->gameObject()));
  EXPECT_TRUE(RayHits({20, 0, 0}, {0, 0, 1}, deep->gameObject()));
  Physics::SyncTransforms(model->transform());
  EXPECT_TRUE(RayHits({-20, 0, 0}, {0, 0, 1}, deep->gameObject()));

  // Disabled and destroyed colliders leave the count behind them correct.
  deep->SetEnabled(false);
  Scene::DestroyImmediate(other->gameObject());
  deep->SetEnabled(true);
  model->transform()->SetPosition({-40, 0, 0});
  Physics::SyncTransforms(model->transform());
  EXPECT_TRUE(RayHits({-40, 0, 0}, {0, 0, 1}, deep->gameObject()));
}

TEST_F(PhysicsSceneTest, RayStartingInsideItsOwnColliderIgnoresIt) {
  // The towers' line of sight starts inside the source tower.
  BoxCollider* source = Box("Source", {0, 0, 0}, {3, 4, 3}, 7);
  BoxCollider* wall = Box("Wall", {0, 0, 10}, {10, 3, 2}, 10);
  BoxCollider* target = Box("Target", {0, 0, 20}, {3, 4, 3}, 7);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, 1152));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_FLOAT_EQ(hit.distance, 9);
  EXPECT_EQ(hit.transform, wall->transform());
  wall->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, 1152));
  EXPECT_EQ(hit.collider, target);
  EXPECT_NE(hit.collider, source);
  EXPECT_FLOAT_EQ(hit.point.z, 18.5f);
  EXPECT_FLOAT_EQ(hit.normal.z, -1);
}

TEST_F(PhysicsSceneTest, SphereCastReportsStartOverlapsAtZeroInAFixedOrder) {
  // The unit's own start tower and a unit it touches, then one ahead.
  Box("Tower", {0, 0, 0}, {3, 4, 3}, 7);
  GameObject* sphereObj = GameObject::Create("Touching");
  sphereObj->SetLayer(8);
  sphereObj->transform()->SetPosition({1.5f, 1, 1});
  sphereObj->AddComponent<SphereCollider>()->SetRadius(0.5f);
  Box("Ahead", {0, 1, 2.6f}, {1, 1, 1}, 8);
  Box("Scenery", {0, 1, 2.6f}, {1, 1, 1}, 6);

  auto hits = Physics::SphereCastAll({0, 1, 1}, 1, {0, 0, 1}, 1, -65);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].distance, 0);
  EXPECT_EQ(hits[0].gameObject()->name(), "Tower");  // equal distances: the earlier collider first
  EXPECT_EQ(hits[1].gameObject()->name(), "Touching");
  EXPECT_EQ(hits[2].gameObject()->name(), "Ahead");
  EXPECT_NEAR(hits[2].distance, 0.1f, 1e-4f);
  // Every layer but 6: the scenery copy is left out; with -1 it is in.
  EXPECT_EQ(Physics::SphereCastAll({0, 1, 1}, 1, {0, 0, 1}, 1, -1).size(), 4u);

  // Same scene, same answer, call after call.
  for (int i = 0; i < 3; ++i) {
    auto again = Physics::SphereCastAll({0, 1, 1}, 1, {0, 0, 1}, 1, -65);
    ASSERT_EQ(again.size(), hits.size());
    for (std::size_t k = 0; k < hits.size(); ++k) EXPECT_EQ(again[k].collider, hits[k].collider);
  }
}

TEST_F(PhysicsSceneTest, OverlapsFilterByLayer) {
  Box("Tower", {0, 0, 0}, {3, 4, 3}, 7);
  Box("Unit", {5, 0, 0}, {1, 1, 1}, 8);
  Box("Road", {0, 0, 5}, {1, 1, 1}, 9);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    return out;
  };
  // The arrow tower's target search: towers and units (384).
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 10, 384)), (std::vector<std::string>{"Tower", "Unit"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 5}, {0.5f, 0.5f, 0.5f})), (std::vector<std::string>{"Road"}));
  EXPECT_TRUE(Physics::OverlapBox({2.5f, 0, 2.5f}, {0.4f, 0.4f, 0.4f}).empty());
}

TEST_F(PhysicsSceneTest, ProbesSkipTheirOwnTagFromTheMomentItChanges) {
  BoxCollider* unit = Box("Unit", {0, 0, 10}, {2, 2, 2}, 8);
  BoxCollider* tower = Box("Tower", {0, 0, 20}, {2, 2, 2}, 7);
  unit->gameObject()->SetTag("Red");
  tower->gameObject()->SetTag("Red");
  Physics::SyncTransforms();
  std::vector<RaycastHit> hits;
  auto cast = [&](const char* ownTag) {
    Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 30, -1, hits, Physics::StartOverlaps::Report,
                           {1 << 8, TagIndex(ownTag)});
    std::vector<GameObject*> found;
    for (const RaycastHit& h : hits) found.push_back(h.gameObject());
    return found;
  };
  EXPECT_EQ(cast("Red"), (std::vector<GameObject*>{tower->gameObject()}));
  EXPECT_EQ(cast("Blue"), (std::vector<GameObject*>{unit->gameObject(), tower->gameObject()}));
  // A new tag counts before any sync.
  unit->gameObject()->SetTag("Blue");
  EXPECT_EQ(cast("Blue"), (std::vector<GameObject*>{tower->gameObject()}));
  EXPECT_EQ(cast("Red"), (std::vector<GameObject*>{unit->gameObject(), tower->gameObject()}));
}

}  // namespace
}  // namespace sl
