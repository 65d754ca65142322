/*
 * Checks the per-frame callback hub and the singleton base. Callbacks are registered through
 * static functions, which create a persistent hub object when there is none, and each frame runs
 * one pass over the list. An entry is identified by object and method, or by a key pointer and
 * number, so it can be removed with a newly built equal entry. List changes made during a pass
 * apply from the next one.
 */
#include <gtest/gtest.h>

#include "app/MonoUpdateManager.h"
#include "app/Singleton.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {
namespace {

struct Counter {
  int calls = 0;
  void Tick() { ++calls; }
};

class UpdateHubTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(UpdateHubTest, RegisteredTwiceRemovedOnceStillRunsOnce) {
  Counter c;
  // Duplicates are kept as separate entries: two calls in the first frame, then one after a single
  // removal, 3 in total.
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(&c, &Counter::Tick));
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(&c, &Counter::Tick));
  host.RunFrames(1);
  EXPECT_EQ(c.calls, 2);
  // A freshly built callback for the same object and method matches.
  MonoUpdateManager::RemoveUpdate(CallBack::Bind(&c, &Counter::Tick));
  host.RunFrames(1);
  EXPECT_EQ(c.calls, 3);
}

TEST_F(UpdateHubTest, RemovingUnknownCallbackChangesNothingAndLogsNothing) {
  Counter c, other;
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(&c, &Counter::Tick));
  LogCapture log;
  // The method is the same but the object differs, so the entry does not match and the registered
  // one keeps running.
  MonoUpdateManager::RemoveUpdate(CallBack::Bind(&other, &Counter::Tick));
  host.RunFrames(1);
  EXPECT_EQ(c.calls, 1);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UpdateHubTest, SelfRemovalAndAdditionTakeEffectNextTick) {
  int selfCalls = 0, addedCalls = 0;
  int key = 0;
  auto added = CallBack::Keyed(&key, 2, [&] { ++addedCalls; });
  CallBack::Entry self = CallBack::Keyed(&key, 1, [&] {
    ++selfCalls;
    // Only the key and number are compared, so a null function is enough to name the entry to
    // remove.
    MonoUpdateManager::RemoveUpdate(CallBack::Keyed(&key, 1, nullptr));
    MonoUpdateManager::RegisterUpdate(added);
  });
  MonoUpdateManager::RegisterUpdate(self);
  host.RunFrames(1);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(addedCalls, 0) << "an entry added during the pass first runs next tick";
  // Frame one ran the first entry, which replaced itself; these two frames run just the added one,
  // leaving counts of 1 and 2.
  host.RunFrames(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(addedCalls, 2);
}

TEST_F(UpdateHubTest, RemovedDuringPassStillRunsThisPass) {
  int key = 0, secondCalls = 0;
  MonoUpdateManager::RegisterUpdate(
      CallBack::Keyed(&key, 1, [&] { MonoUpdateManager::RemoveUpdate(CallBack::Keyed(&key, 2, nullptr)); }));
  MonoUpdateManager::RegisterUpdate(CallBack::Keyed(&key, 2, [&] { ++secondCalls; }));
  // The pass goes over the list as it stood at the start, so the second entry runs in frame one
  // despite its removal, and no longer in frame two.
  host.RunFrames(2);
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(UpdateHubTest, FailingCallbackEndsOnlyThatTicksPass) {
  int key = 0, after = 0, failures = 0;
  MonoUpdateManager::RegisterUpdate(CallBack::Keyed(&key, 1, [&] {
    // Throws on the first tick only. The error is logged rather than leaving RunFrames, the entry
    // after it misses that tick, and both stay registered, so the next tick reaches the second.
    if (failures++ == 0) throw std::runtime_error("tick failed");
  }));
  MonoUpdateManager::RegisterUpdate(CallBack::Keyed(&key, 2, [&] { ++after; }));
  LogCapture log;
  host.RunFrames(1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(log.Contains("tick failed"));
  host.RunFrames(1);
  EXPECT_EQ(after, 1);
}

TEST_F(UpdateHubTest, DestroyingHubClearsListsAndNextRegistrationMakesNewHub) {
  Counter c;
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(&c, &Counter::Tick));
  GameObject* hub = GameObject::Find("MonoUpdateManager");
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsPersistent());
  Scene::DestroyImmediate(hub);
  // The list is static and would outlive the hub object, so destroying the hub has to empty it;
  // otherwise the counter would be called again by the next hub.
  EXPECT_TRUE(MonoUpdateManager::updateAction.IsNone());
  host.RunFrames(1);
  EXPECT_EQ(c.calls, 0);
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(&c, &Counter::Tick));
  EXPECT_NE(GameObject::Find("MonoUpdateManager"), nullptr);
  host.RunFrames(1);
  EXPECT_EQ(c.calls, 1);
}

class Recursive : public Singleton<Recursive> {
 public:
  Recursive* seenInInit = nullptr;
  // Asking for the instance here works only if the pointer is stored before Init runs; otherwise
  // the call would build another object and recurse.
  void Init() override { seenInInit = Instance(); }
  void Dispose() override {}
};

TEST(Singleton, InstanceInsideInitIsTheObjectBeingInitialised) {
  HeadlessHost host{{.mainScene = ""}};
  Recursive* r = Recursive::Instance();
  EXPECT_EQ(r->seenInInit, r);
  EXPECT_EQ(Recursive::Instance(), r);
  r->Release();
  EXPECT_FALSE(Recursive::HasInstance());
}

}  // namespace
}  // namespace sl
