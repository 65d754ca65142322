/*
 * Drives the scene through a headless host and checks lifecycle order, destruction, activation,
 * time and end-of-frame routines. Probe components write their callbacks to a journal owned by the
 * fixture and reached through a global pointer; tests clear it when they want to see just what
 * follows. Handles, unlike raw pointers, can be read after their object is destroyed, so the
 * destruction tests look through them. Two tests apply long random sequences of changes from a
 * fixed seed and compare cached answers with freshly computed ones after each step.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SubtreeWatch.h"
#include "platform/time/Time.h"

namespace sl {
namespace {

// Records the order of lifecycle callbacks into a shared journal.
std::vector<std::string>* g_journal = nullptr;

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  // Entries read "label:callback". With no journal set, callbacks are dropped, so a Probe may
  // outlive the test body.
  void Note(const char* what) {
    if (g_journal) g_journal->push_back(label + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Puts a renderer under its object each time it is enabled: a change of
// the hierarchy in the middle of an activation.
class Grower : public Behaviour {
 public:
  static inline int grown = 0;
  void OnEnable() override {
    // Adds to the first child if there is one, otherwise to its own object, so the change can land
    // deeper in the subtree being activated.
    Transform* t = transform();
    (t->childCount() > 0 ? t->GetChild(0)->gameObject() : gameObject())->AddComponent<MeshRenderer>();
    ++grown;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  // The journal is declared after the host and so is destroyed first. The pointer must be null by
  // then, or a callback run while the host goes down would write to a dead vector.
  void TearDown() override { g_journal = nullptr; }
  HeadlessHost host{{.mainScene = ""}};
  std::vector<std::string> journal;
};

TEST_F(SceneTest, HandleReadsEmptyAfterImmediateDestroy) {
  GameObject* go = GameObject::Create("A");
  Probe* p = go->AddComponent<Probe>();
  Handle<GameObject> hGo(go);
  Handle<Probe> hProbe(p);
  Handle<Transform> hT(go->transform());
  Scene::DestroyImmediate(go);
  EXPECT_FALSE(hGo);
  EXPECT_FALSE(hProbe);
  EXPECT_FALSE(hT);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // Awake and OnEnable run inside AddComponent because the object is active. There is no Start,
  // since no frame has run.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(SceneTest, EndOfFrameDestroyKeepsObjectForRestOfFrame) {
  GameObject* victim = GameObject::Create("Victim");
  Handle<GameObject> h(victim);
  struct Killer : Component {
    Handle<GameObject> target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!target) return;
      Scene::Destroy(target.Get());
      // Looks straight after the destroy call, in the same Update: both the handle and a search by
      // name must still find the victim. It is gone once the frame has ended.
      sawAliveAfterDestroy = static_cast<bool>(target) && GameObject::Find("Victim") != nullptr;
    }
  };
  GameObject* k = GameObject::Create("Killer");
  auto* killer = k->AddComponent<Killer>();
  killer->target = victim;
  host.RunFrames(1);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_FALSE(h);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = GameObject::Create("Later");
  Handle<GameObject> h(go);
  Scene::Destroy(go, 0.3f);
  // 0.25 seconds is short of the 0.3 asked for; the further 0.1 brings the total to 0.35, past it.
  host.RunGameSeconds(0.25f);
  EXPECT_TRUE(h);
  host.RunGameSeconds(0.1f);
  EXPECT_FALSE(h);
}

TEST_F(SceneTest, DestroyingParentDestroysChildrenAndFindByPathWorks) {
  GameObject* root = GameObject::Create("Game");
  GameObject* level = GameObject::Create("Level");
  GameObject* tower = GameObject::Create("Tower");
  level->transform()->SetParent(root->transform());
  tower->transform()->SetParent(level->transform());
  EXPECT_EQ(GameObject::Find("Game/Level/Tower"), tower);
  EXPECT_EQ(GameObject::Find("Game/Level/Nope"), nullptr);
  level->SetActive(false);
  EXPECT_EQ(GameObject::Find("Game/Level/Tower"), tower) << "inactive objects are found by path";
  Handle<GameObject> h(tower);
  Scene::DestroyImmediate(level);
  EXPECT_FALSE(h);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(SceneTest, FrameOrderAndStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>();
  // Drops the Awake and OnEnable entries from AddComponent, so that the list below begins with the
  // first frame.
  journal.clear();
  host.SetFrameSeconds(0.02f);  // exactly one physics step per frame
  host.RunFrames(2);
  // Start appears once, ahead of the first physics step, and the second frame repeats the other
  // three callbacks.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:Start", "probe:FixedUpdate", "probe:Update",
                                                "probe:LateUpdate", "probe:FixedUpdate", "probe:Update",
                                                "probe:LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>();
  host.RunFrames(1);
  EXPECT_TRUE(journal.empty());
  // Activating the parent wakes the child, whose own flag was on throughout; its Awake had been
  // held back since AddComponent.
  parent->SetActive(true);
  host.RunFrames(1);
  EXPECT_EQ(journal[0], "probe:Awake");
  EXPECT_EQ(journal[1], "probe:OnEnable");
  EXPECT_EQ(journal[2], "probe:Start");
}

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
  // The answer is kept per object and updated at each change; it must match
  // a walk up the parents after any sequence of activations and moves.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) objects.push_back(GameObject::Create("N" + std::to_string(i)));
  // The slow but plain answer: an object is active when neither it nor any parent has its flag
  // off.
  auto walk = [](const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  // The fixed seed gives the same random numbers on each run, so a failing step number can be
  // reached again.
  std::mt19937 rng(5);
  for (int step = 0; step < 3000; ++step) {
    GameObject* go = objects[rng() % objects.size()];
    switch (rng() % 4) {
      case 0: go->SetActive(!go->activeSelf()); break;
      case 1: go->SetActiveSelfSilently(!go->activeSelf()); break;
      case 2: go->transform()->SetParent(nullptr); break;
      default:  // a cycle is refused by SetParent itself
        go->transform()->SetParent(objects[rng() % objects.size()]->transform(), rng() % 2 == 0);
    }
    // All twelve objects are checked, not just the changed one, because a flag or a move also
    // affects whatever hangs below it.
    for (GameObject* o : objects) ASSERT_EQ(o->activeInHierarchy(), walk(o)) << "step " << step;
  }
}

TEST_F(SceneTest, ARendererListKeptWhileItsSubtreeIsUnchangedMatchesAFreshSearch) {
  // Each object keeps its subtree's renderers and looks again only when its
  // watch says the subtree changed; after any sequence of changes the kept
  // list must be what a search finds now, in the same order.
  struct Kept {
    Handle<GameObject> root;
    SubtreeWatch watch;
    std::vector<Handle<Renderer>> renderers;
  };
  std::vector<Kept> kept;
  // Returns true when the kept list could be reused. Otherwise it searches again and then takes a
  // new watch, so that list and watch describe the same state of the subtree.
  auto refresh = [](Kept& k) {
    if (k.watch.Unchanged(*k.root)) return true;
    k.renderers.clear();
    for (Renderer* r : k.root->GetComponentsInChildren<Renderer>(true)) k.renderers.emplace_back(r);
    k.watch.Take(*k.root);
    return false;
  };
  std::mt19937 rng(11);
  // Entries of destroyed objects stay in the list with empty handles, so anything that needs an
  // object goes through here. Nothing is removed, which keeps indices steady and the names made
  // from the size unique.
  auto live = [&] {
    std::vector<GameObject*> out;
    for (Kept& k : kept)
      if (k.root) out.push_back(k.root.Get());
    return out;
  };
  auto pick = [&]() -> GameObject* {
    std::vector<GameObject*> all = live();
    return all.empty() ? nullptr : all[rng() % all.size()];
  };
  // Component 0 is the transform, so the draw starts at 1. An object with nothing else gives null,
  // which the destroy calls below must accept.
  auto someComponent = [&](GameObject* go) -> Component* {
    const auto& cs = go->Components();
    return cs.size() > 1 ? cs[1 + rng() % (cs.size() - 1)].get() : nullptr;  // never the transform
  };
  auto born = [&](GameObject* parent) {
    GameObject* b = GameObject::Create("N" + std::to_string(kept.size()));
    if (parent) b->transform()->SetParent(parent->transform());
    kept.push_back({b, {}, {}});
  };
  for (int i = 0; i < 10; ++i) born(nullptr);
  int hits = 0;
  for (int step = 0; step < 2500; ++step) {
    GameObject* go = pick();
    if (!go) {  // everything destroyed: start again
      born(nullptr);
      go = kept.back().root.Get();
    }
    // An object born by the switch lies at or past this index and has not taken a watch yet, so
    // its first refresh has to be a miss.
    const std::size_t watched = kept.size();  // those born below are new to their watch
    const int op = static_cast<int>(rng() % 12);
    const int grownBefore = Grower::grown;
    switch (op) {
      case 0: go->AddComponent<MeshRenderer>(); break;
      case 1: go->AddComponent<LineRenderer>(); break;
      case 2: go->AddComponent<Probe>(); break;
      case 3: Scene::DestroyImmediate(someComponent(go)); break;
      case 4: Scene::Destroy(someComponent(go)); break;  // found until the frame ends
      // Three times in four the new parent is a random live object, which may be go itself or one
      // of its descendants; otherwise go becomes a root.
      case 5: go->transform()->SetParent(rng() % 4 ? pick()->transform() : nullptr); break;
      case 6: go->transform()->SetSiblingIndex(static_cast<int>(rng() % 4)); break;
      case 7: go->SetActive(!go->activeSelf()); break;
      // A frame carries out the destroys left pending by operation 4, so the subtree can change
      // here without a direct edit.
      case 8: host.RunFrames(1); break;
      case 9:
        if (rng() % 3 == 0) Scene::DestroyImmediate(go);
        break;
      case 10:
        if (rng() % 4 == 0) go->AddComponent<Grower>();
        break;
      default:
        // The cap holds the live objects to 16, which bounds the cost of checking each subtree at
        // each step.
        if (live().size() < 16) born(go);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      Kept& k = kept[i];
      if (!k.root) continue;
      const bool hit = refresh(k);
      hits += hit;
      // Activity alone leaves every subtree as it was.
      if (op == 7 && Grower::grown == grownBefore && i < watched) {
        ASSERT_TRUE(hit) << "step " << step;
      }
      std::vector<Renderer*> now = k.root->GetComponentsInChildren<Renderer>(true);
      ASSERT_EQ(k.renderers.size(), now.size()) << "step " << step << " op " << op;
      for (std::size_t j = 0; j < now.size(); ++j) ASSERT_EQ(k.renderers[j].Get(), now[j]) << "step " << step;
    }
  }
  // A watch that reported a change each time would pass the comparisons above, as the list would
  // always be fresh. With at most 16 live objects over 2500 steps there are at most 40000 checks,
  // and over 10000 must be reuses.
  EXPECT_GT(hits, 10000) << "the watches hold across most steps";
}

TEST_F(SceneTest, TimeScaleZeroStopsGameClockAndPhysicsNotRealClock) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>();
  Time::SetTimeScale(0);
  float game = Time::time(), real = Time::realtimeSinceStartup();
  journal.clear();
  host.RunFrames(90);
  EXPECT_FLOAT_EQ(Time::time(), game);
  // The 90 frames add up to one real second at the host's default frame length, while the game
  // clock stays where it was.
  EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0f, 1e-3f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:FixedUpdate"), 0);
  // The time scale is global, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(SceneTest, PhysicsStepsFollowGameTimeAtTheFixedStep) {
  struct StepCounter : Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      seenDelta = Time::deltaTime();
    }
  };
  auto* c = GameObject::Create("S")->AddComponent<StepCounter>();
  host.RunFrames(90);  // one second at 90 fps
  // One second holds 1 / 0.02 = 50 steps; the allowance of one covers rounding where the last step
  // falls on the boundary.
  EXPECT_NEAR(c->steps, 50, 1);
  // Inside FixedUpdate, deltaTime reads as the fixed step and not as the frame's 1/90 second.
  EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
}

TEST_F(SceneTest, CallbackThatThrowsIsLoggedAndOthersStillRun) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("A")->AddComponent<Probe>();
  LogCapture log;
  host.RunFrames(1);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Exception, "boom"));
  // The probe must get its Update in the same single frame in which the other object threw.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "probe:Update"), journal.end());
}

TEST_F(SceneTest, EndOfFrameRoutineRunsAfterUpdateUntilItReturnsFalse) {
  GameObject* go = GameObject::Create("R");
  Probe* p = go->AddComponent<Probe>();
  int runs = 0;
  Engine::StartEndOfFrameRoutine(p, [&] {
    journal.push_back("routine");
    // Gives true, true, false, so the routine ends itself on its third run and the last two of the
    // five frames add nothing.
    return ++runs < 3;
  });
  journal.clear();
  host.RunFrames(5);
  EXPECT_EQ(runs, 3);
  auto firstRoutine = std::find(journal.begin(), journal.end(), "routine");
  auto firstLate = std::find(journal.begin(), journal.end(), "probe:LateUpdate");
  EXPECT_LT(firstLate - journal.begin(), firstRoutine - journal.begin());
}

TEST_F(SceneTest, RoutineStopsWhenItsOwnerIsDestroyed) {
  GameObject* go = GameObject::Create("R");
  Probe* p = go->AddComponent<Probe>();
  int runs = 0;
  int id = Engine::StartEndOfFrameRoutine(p, [&] {
    ++runs;
    return true;
  });
  host.RunFrames(2);
  // The routine never returns false, so destroying its owner is what has to stop it: the count
  // stays at 2 through two further frames.
  Scene::DestroyImmediate(go);
  host.RunFrames(2);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(Engine::IsRoutineRunning(id));
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneClear) {
  GameObject* keep = GameObject::Create("Keep");
  keep->DontDestroyOnLoad();
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(keep->transform());
  // Kept as a handle because the object will be destroyed, and a raw pointer could not be tested
  // afterwards.
  Handle<GameObject> gone(GameObject::Create("Gone"));
  Scene::Current().Clear(false);
  // The child was not marked itself; it survives because its parent was.
  EXPECT_EQ(GameObject::Find("Keep/Child"), child);
  EXPECT_FALSE(gone);
}

TEST_F(SceneTest, TagsAndLayersAreChecked) {
  GameObject* go = GameObject::Create("A");
  LogCapture log;
  go->SetTag("Red");
  EXPECT_TRUE(go->CompareTag("Red"));
  go->SetTag("Purple");
  EXPECT_TRUE(go->CompareTag("Red"));
  go->SetLayer(40);
  EXPECT_EQ(go->layer(), 0);
  // One message for the tag "Purple" and one for layer 40. Both are refused and the old values
  // stay, while setting "Red" logs nothing.
  EXPECT_EQ(log.Entries().size(), 2u);
}

}  // namespace
}  // namespace sl
