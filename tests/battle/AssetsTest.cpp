// The templates and layouts we ship: each loads cleanly and has what the
// battle relies on (layers, colliders from below the ground, animator
// states, the arrow's trail, particle effects, valid layouts).
#include <gtest/gtest.h>

#include <set>

#include "battle/LevelConfigScriptObject.h"
#include "battle/PVPConfigScriptObject.h"
#include "battle/PoolConfigScriptableObject.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {
namespace {

// Loads the shipped templates by path and checks the parts that battle code looks up on them. The
// template tests go through Load, which turns whatever was logged while instantiating into a
// failure and hands back the object, or null, for closer checks. The collider tests then place
// objects and query the physics world, destroying each one before the next is loaded. The layout
// test instantiates nothing: it reads the level and PVP configs and checks their values and that
// the prefab names they use exist.
class AssetsTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
  // Instantiates without a single error line.
  GameObject* Load(const std::string& path) {
    // Must be open before Instantiate, or messages from the load itself would be missed.
    LogCapture log;
    GameObject* go = Resources::Instantiate(path);
    // The ASSERT macros only work in functions returning void, so a failed load is recorded here
    // and null goes back; callers have to check before using the result.
    EXPECT_TRUE(go) << path;
    // An entry of any level counts, so a mere warning fails the template too.
    for (const LogEntry& e : log.Entries()) ADD_FAILURE() << path << ": " << e.message;
    if (go) {
      EXPECT_FALSE(go->GetComponentsInChildren<Renderer>().empty()) << path;
    }
    return go;
  }
};

TEST_F(AssetsTest, EveryPoolKindHasATemplateThatLoads) {
  PoolConfigScriptableObject* cfg = PoolConfigScriptableObject::Instance();
  // Walks the enum by number, 1 to 14; a kind numbered above 14 is not covered until this bound is
  // raised.
  for (int t = 1; t <= 14; ++t) {
    auto type = static_cast<PoolType>(t);
    const PoolClassConfig* c = cfg->GetConfigByType(type);
    // Road is the one kind in this range without a config, so null is the right answer for it.
    if (type == PoolType::Road) {
      EXPECT_FALSE(c);
      continue;
    }
    // A missing config ends the whole test because c is read next; a template that fails to load
    // only skips its own kind.
    ASSERT_TRUE(c) << PoolTypeName(type);
    GameObject* go = Load(c->prefabPath);
    if (!go) continue;
    // The arrow is checked for its trail and leaves the loop round early; the kinds that get past
    // this branch must meet the unit checks.
    if (type == PoolType::Arrow) {
      Transform* trail = go->transform()->Find("Trail");
      ASSERT_TRUE(trail);
      TrailRenderer* tr = trail->gameObject()->GetComponent<TrailRenderer>();
      ASSERT_TRUE(tr);
      EXPECT_TRUE(tr->sharedMaterial()->properties.HasProperty("_EmisColor"));
      continue;
    }
    // Units: a box collider on layer 8, an animator that can run and die.
    EXPECT_EQ(go->layer(), 8) << c->prefabPath;
    EXPECT_TRUE(go->GetComponentInChildren<BoxCollider>()) << c->prefabPath;
    Animator* anim = go->GetComponentInChildren<Animator>();
    ASSERT_TRUE(anim) << c->prefabPath;
    EXPECT_TRUE(anim->HasState("Run") && anim->HasState("Die")) << c->prefabPath;
    EXPECT_TRUE(anim->body()) << c->prefabPath;
  }
  // Effects have an enum of their own, numbered 1 to 7, and use the other overload of
  // GetConfigByType.
  for (int t = 1; t <= 7; ++t) {
    const PoolEffectConfig* c = cfg->GetConfigByType(static_cast<EffectPoolType>(t));
    ASSERT_TRUE(c) << t;
    if (GameObject* go = Load(c->prefabPath)) {
      auto systems = go->GetComponentsInChildren<ParticleSystem>(true);
      ASSERT_FALSE(systems.empty()) << c->prefabPath;
      for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->isPlaying()) << c->prefabPath;  // plays when told
    }
  }
}

TEST_F(AssetsTest, ObstaclesBlockALineOfSightAtGroundLevel) {
  for (const char* name : {"Block_001", "Block_002", "Block_003", "Block_004", "Block_005"}) {
    GameObject* go = Load(std::string("Prefabs/") + name);
    if (!go) continue;
    go->transform()->SetPosition({0, 0, 0});
    // The object was moved through its transform, so physics has to take over the new position
    // before the line casts below.
    Physics::SyncTransforms();
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_TRUE(box) << name;
    EXPECT_EQ(go->layer(), 10) << name;
    // The bottom face is the centre minus half the height. A box 4 high centred at y = 1 reaches
    // down to -1, so a line at y = 0 passes through its inside and not along a face.
    EXPECT_LT(box->center().y - box->size().y / 2, 0) << name;
    RaycastHit hit;
    // 1152 is 1024 + 128, so bit 10, the layer checked above, is set in it. The two lines cross
    // the origin along x and along z, so the block has to stop both.
    EXPECT_TRUE(Physics::Linecast({-20, 0, 0}, {20, 0, 0}, hit, 1152)) << name;
    EXPECT_TRUE(Physics::Linecast({0, 0, -20}, {0, 0, 20}, hit, 1152)) << name;
    // Gone at once, so the next block's lines cannot hit this one.
    Scene::DestroyImmediate(go);
  }
  // The wall: about 2 wide, 3 high, 10 long along x.
  GameObject* wall = Load("Prefabs/Block_001");
  auto* box = wall->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size().x, 10);
  EXPECT_EQ(box->size().z, 2);
  // Only the top face is fixed here: centre 1 with height 4 gives 1 + 2 = 3. The loop above has
  // already held the bottom below the ground.
  EXPECT_EQ(box->center().y + box->size().y / 2, 3);
}

TEST_F(AssetsTest, BackdropsAndTheRangeRing) {
  for (const char* name : {"Scenes/Scene_001", "Scenes/Scene_002", "Scenes/Scene_003", "Scenes/Scene_004"}) {
    GameObject* go = Load(name);
    if (!go) continue;
    EXPECT_EQ(go->layer(), 6) << name;
    // The drag aims at the ground: a pointer ray from above finds it at y = 0
    // anywhere on the playable area.
    Physics::SyncTransforms();
    // Two opposite corners and the centre of the area that the layout test allows for towers, x
    // within 20 and z within 35 of the origin.
    for (Vector3 p : {Vector3{-20, 10, -35}, Vector3{20, 10, 35}, Vector3{0, 10, 0}}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(p, {0, -1, 0}, hit)) << name;
      EXPECT_NEAR(hit.point.y, 0, 1e-4f) << name;
      // The collider that is hit must sit on the root object itself, not on a child.
      EXPECT_EQ(hit.gameObject(), go);
    }
    Scene::DestroyImmediate(go);
  }
  GameObject* ring = Load("Prefabs/AttackArea_001");
  ASSERT_TRUE(ring);
  EXPECT_FALSE(ring->GetComponentInChildren<Collider>());  // nothing for queries to find
}

TEST_F(AssetsTest, LayoutsAreValidForTheGame) {
  // Shared by campaign and PVP layouts. It uses only EXPECT, so one bad item does not hide the
  // ones after it.
  auto check = [](const LevelConfig& c) {
    EXPECT_GE(c.SceneID, 1);
    EXPECT_LE(c.SceneID, 4);
    bool player = false;
    for (const LevelItem& t : c.ItemArr) {
      EXPECT_TRUE(Resources::Exists("Prefabs/" + t.ItemPrefabName)) << t.ItemPrefabName;
      EXPECT_TRUE(t.ItemPos.x >= -20 && t.ItemPos.x <= 20 && t.ItemPos.z >= -35 && t.ItemPos.z <= 35) << c.LeveleID;
      EXPECT_TRUE(t.ItemBlood >= 0 && t.ItemBlood <= 64);
      EXPECT_TRUE(t.ItemColor >= 0 && t.ItemColor <= 4);
      EXPECT_TRUE(t.ItemAttack == 0 || t.ItemAttack == 1 || t.ItemAttack == 3);
      // One tower of colour 0 anywhere in the layout is enough.
      player |= t.ItemColor == 0;
    }
    EXPECT_TRUE(player) << c.LeveleID;
    for (const LevelBlock& b : c.BlockArr) EXPECT_TRUE(Resources::Exists("Prefabs/" + b.ItemPrefabName));
  };
  // Opened before the configs are first asked for here, so that messages from reading them are
  // caught by the last check.
  LogCapture log;
  LevelConfigScriptObject* levels = LevelConfigScriptObject::Instance();
  for (int id = 1; id <= 5; ++id) {
    const LevelConfig* c = levels->GetLevelByID(id);
    ASSERT_TRUE(c) << id;
    check(*c);
  }
  std::set<int> keys;
  for (const LevelConfig& c : PVPConfigScriptObject::Instance()->pvpArr) {
    check(c);
    // Integer division gives the PVP key: 1003 / 1000 is 1 and 3002 / 1000 is 3.
    keys.insert(c.LeveleID / 1000);
  }
  // Equality works both ways: each of the three keys has at least one layout, and no layout falls
  // under another key.
  EXPECT_EQ(keys, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace sl
