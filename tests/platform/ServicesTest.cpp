/*
 * Checks the services around the scene: stored preferences, atomic file writes, random numbers,
 * pointer input and the camera's screen mappings. The file tests cut a write short through a hook
 * that is given the byte offset reached, once inside the process and once in a forked child that
 * exits in the middle of a write. The input tests queue or script pointer events first and then
 * run frames, because the button state is read after a frame has taken the events in.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Random.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

TEST(Preferences, ValuesSurviveAReloadAndKeepTheirType) {
  test::TempDir dir;
  HeadlessHost host{{.dataDir = dir.Str(), .mainScene = ""}};
  Preferences::SetString("name", "塔");
  Preferences::SetInt("level", 12);
  Preferences::SetFloat("volume", 0.25f);
  // Sends the values through their stored form, so that the getters below do not merely answer
  // from memory.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("name"), "塔");
  EXPECT_EQ(Preferences::GetInt("level"), 12);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetInt("name", -1), -1) << "a string is not read as an int";
  Preferences::DeleteKey("level");
  EXPECT_FALSE(Preferences::HasKey("level"));
}

TEST(AtomicFile, AWriteInterruptedAtAnyByteLeavesTheOldFile) {
  test::TempDir dir;
  std::string path = dir.Str() + "/f.txt";
  // Different letters and lengths make a mixture of old and new content visible.
  const std::string oldText(300, 'o'), newText(500, 'n');
  ASSERT_TRUE(AtomicFile::Write(path, oldText));
  // Stops at 0, 37, 74 and so on up to 481, which gives 14 interrupted writes.
  for (std::size_t stopAt = 0; stopAt <= newText.size(); stopAt += 37) {
    // Returning true stops the write at the first offset that reaches stopAt.
    AtomicFile::SetCrashHookForTests([&](std::size_t offset) { return offset >= stopAt; });
    EXPECT_FALSE(AtomicFile::Write(path, newText));
    EXPECT_EQ(AtomicFile::Read(path), oldText) << "stopped at " << stopAt;
  }
  // The hook refers to the loop variable, which no longer exists here, so it must be removed
  // before the next write.
  AtomicFile::SetCrashHookForTests(nullptr);
  ASSERT_TRUE(AtomicFile::Write(path, newText));
  EXPECT_EQ(AtomicFile::Read(path), newText);
}

TEST(Preferences, AKilledWriterKeepsThePreviousValue) {
  test::TempDir dir;
  {
    HeadlessHost host{{.dataDir = dir.Str(), .mainScene = ""}};
    Preferences::SetString("k", "old");
  }
  // Forked after the first host's scope has ended, so the old value is already stored and the
  // child inherits no running host.
  pid_t pid = fork();
  if (pid == 0) {
    // The child dies halfway through writing the new value.
    Application::SetPersistentDataPath(dir.Str());
    Preferences::Reload();
    AtomicFile::SetCrashHookForTests([](std::size_t offset) {
      // Offset 0 is let through so that the write begins; the first call beyond it ends the
      // process with a code the parent can recognise.
      if (offset > 0) _exit(9);
      return false;
    });
    Preferences::SetString("k", std::string(4000, 'x'));
    // Reached only if the hook never fired past offset 0, and the parent then sees 0 instead of 9.
    // _exit also skips destructors, so the child does not run the clean-up of objects copied from
    // the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit code has a meaning only if the child exited normally, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 9);
  HeadlessHost host{{.dataDir = dir.Str(), .mainScene = ""}};
  EXPECT_EQ(Preferences::GetString("k"), "old");
}

TEST(Random, SeedMakesRunsReproducible) {
  Random::Seed(99);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  Random::Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is excluded: the results run from -3 to 3.
    int v = Random::Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Input, PressAndReleaseInOneFrameBothShow) {
  HeadlessHost host{{.mainScene = ""}};
  Input::QueuePointerDown({10, 20});
  Input::QueuePointerUp({30, 40});
  host.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release came last, so the button is not held even though both edges show.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
  // The edges last for one frame and must be gone in the next.
  host.RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(Input, ScriptedDragHoldsThenReleases) {
  HeadlessHost host{{.mainScene = ""}};
  host.Drag({0, 0}, {100, 0}, 4);
  std::vector<bool> held;
  for (int i = 0; i < 7; ++i) {
    host.RunFrames(1);
    held.push_back(Input::GetMouseButton(0));
  }
  // With 4 steps the button is held for five frames and reads free from the sixth on.
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 0}));
}

TEST(Camera, ScreenWorldMappingsRoundTrip) {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 1920, .mainScene = ""}};
  for (bool ortho : {true, false}) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = 37;
    // The height and distance suit the 60 degree pitch: 86.6 / 50 is the tangent of 60 degrees, so
    // the view axis meets the ground at the origin.
    go->transform()->SetPosition({0, 86.6f, -50});
    go->transform()->SetEulerAngles({60, 0, 0});
    Vector3 world{7, 0, -12};
    Vector3 screen = cam->WorldToScreenPoint(world);
    // The z of the screen point carries the depth, which the way back needs; the ray below gets x
    // and y alone.
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-2f) << ortho;
    EXPECT_NEAR(back.y, world.y, 1e-2f) << ortho;
    EXPECT_NEAR(back.z, world.z, 1e-2f) << ortho;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    // The ray passes through the world point.
    Vector3 toPoint = world - ray.origin;
    // The dot product is the distance along the ray to the nearest point, which holds only for a
    // direction of unit length.
    Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_LT(Vector3::Distance(closest, world), 1e-2f) << ortho;
    // Removed within the pass, so that the perspective camera does not share the scene with the
    // orthographic one.
    Scene::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace sl
