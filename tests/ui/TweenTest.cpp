/*
 * Drives tweens and sequences through a headless host with fixed frames and checks the values they
 * write, the callbacks they fire and when they stop. Each test builds its objects, starts tweens
 * on them, then advances game time and reads the targets or handles back. Tweens move only while
 * the host runs frames, so whatever is set between two runs is in place before the next step. Most
 * expected numbers come from linear easing, where the value is start + (end - start) * time /
 * duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace sl {
namespace {

// Frames of 1/64 s add up exactly, so times below are exact.
constexpr float kFrame = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.frameSeconds = kFrame, .mainScene = ""}};
  GameObject* Make(const char* name, bool rect = false) { return GameObject::Create(name, rect); }
  // Takes a span and not a point in time, so successive calls add up.
  void Run(float seconds) { host.RunGameSeconds(seconds); }
};

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  Transform* t = Make("Pulse")->transform();
  int completions = 0;
  // Each loop lasts one second and every second one runs backwards. At 1.25 s the tween is a
  // quarter into its way back, 2 - 0.25 = 1.75; at 3.75 s it is three quarters into the fourth
  // loop, 2 - 0.75 = 1.25.
  Tween pulse = Tweens::Scale(t, 2.0f, 1.0f)
                    .WithEase(Ease::Linear)
                    .Loop(4, LoopMode::Yoyo)
                    .OnComplete([&] { ++completions; });
  // {time, scale}: up, back, up, back.
  const std::vector<std::pair<float, float>> expected = {
      {0.5f, 1.5f}, {1.0f, 2.0f}, {1.25f, 1.75f}, {2.0f, 1.0f}, {2.5f, 1.5f}, {3.75f, 1.25f}};
  float now = 0;
  for (auto [at, scale] : expected) {
    Run(at - now);
    now = at;
    EXPECT_NEAR(t->localScale().x, scale, 1e-5f) << "at " << at;
    EXPECT_NEAR(t->localScale().z, scale, 1e-5f) << "at " << at;
  }
  EXPECT_TRUE(pulse.IsActive());
  Run(0.25f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);  // an even count ends where it began
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(pulse.IsComplete());
  EXPECT_EQ(pulse.CompletedLoops(), 4);
  // Another second past the end shows that completion fires once, not once per loop or per later
  // frame.
  Run(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
  auto* canvas = Make("Canvas", true)->rectTransform();
  canvas->SetRootSize({720, 1560});
  auto* rt = Make("Hand", true)->rectTransform();
  rt->SetParent(canvas, false);
  rt->SetAnchoredPosition({40, -300});
  // The range is 70 - (-300) = 370 over 2 s. One second in gives -300 + 185 = -115, and half a
  // second into any loop gives -300 + 92.5 = -207.5.
  Tween endless = Tweens::AnchorY(rt, 70, 2.0f).WithEase(Ease::Linear).Loop(-1, LoopMode::Restart);
  Run(1.0f);
  EXPECT_NEAR(rt->anchoredPosition.y, -115, 1e-3f);
  Run(1.5f);  // 0.5 s into the second loop
  EXPECT_NEAR(rt->anchoredPosition.y, -207.5f, 1e-3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 40);
  EXPECT_FLOAT_EQ(rt->localPosition().y, -207.5f);  // the layout follows the anchor
  // 22.5 s have now passed in loops of 2 s: eleven are complete and the twelfth is under way.
  Run(20.0f);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(endless.CompletedLoops(), 11);

  // A fill amount, as the result screen's progress mask.
  auto* mask = Make("SceneMask", true)->AddComponent<Image>();
  mask->type = ImageType::Filled;
  // The fill goes from 1 to 0.9 in 0.2 s, so 0.125 s is 0.625 of the way: 1 - 0.0625 = 0.9375. The
  // second run passes the end by 0.05 s and the value must stop at 0.9.
  Tweens::Fill(mask, 0.9f, 0.2f).WithEase(Ease::Linear);
  Run(0.125f);
  EXPECT_FLOAT_EQ(mask->fillAmount, 0.9375f);
  Run(0.125f);
  EXPECT_FLOAT_EQ(mask->fillAmount, 0.9f);

  auto* other = Make("Bar", true)->rectTransform();
  int completions = 0;
  Tween three = Tweens::AnchorX(other, 100, 1.0f).WithEase(Ease::Linear).Loop(3).OnComplete([&] { ++completions; });
  // A quarter into the third loop, which has started again from 0.
  Run(2.25f);
  EXPECT_NEAR(other->anchoredPosition.x, 25, 1e-3f);
  Run(0.75f);
  EXPECT_FLOAT_EQ(other->anchoredPosition.x, 100);  // the last loop ends on the end value
  EXPECT_EQ(completions, 1);
}

// Compares with EXPECT_EQ and no tolerance: curves that overshoot or bounce must still leave
// exactly 0 behind, without a rounding remainder. Finished tweens must also drop out of the active
// count.
TEST_F(TweenTest, EveryEaseEndsExactlyOnItsEndValue) {
  const Ease eases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InSine,
                        Ease::OutSine, Ease::InOutSine, Ease::InBack,    Ease::OutBack,   Ease::InOutBack,
                        Ease::InExpo,  Ease::OutExpo,   Ease::OutElastic, Ease::InBounce, Ease::OutBounce,
                        Ease::InOutBounce};
  std::vector<RectTransform*> rects;
  for (Ease e : eases) {
    auto* rt = Make("Banner", true)->rectTransform();
    rt->SetAnchoredPosition({0, 1560});
    Tweens::AnchorY(rt, 0, 0.5f).WithEase(e);
    rects.push_back(rt);
  }
  Run(0.5f);
  for (std::size_t i = 0; i < rects.size(); ++i)
    EXPECT_EQ(rects[i]->anchoredPosition.y, 0.0f) << "ease #" << i;
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OutBounceLandsBouncesAndNeverPassesTheGround) {
  auto* rt = Make("Banner", true)->rectTransform();
  rt->SetAnchoredPosition({0, 1000});
  Tweens::AnchorY(rt, 0, 0.5f).WithEase(Ease::OutBounce);
  std::vector<float> ys;
  // 32 frames of 1/64 s cover the whole 0.5 s, with one sample after each frame.
  for (int i = 0; i < 32; ++i) {
    host.RunFrames(1);
    ys.push_back(rt->anchoredPosition.y);
  }
  int turns = 0;
  // Two neighbouring steps of opposite sign have a negative product, which marks a change of
  // direction. Starting at 2 gives each test three samples. Equal neighbours give a product of
  // zero and count as no turn, so the bound below is one less than the six turns of the curve.
  for (std::size_t i = 2; i < ys.size(); ++i)
    if ((ys[i] - ys[i - 1]) * (ys[i - 1] - ys[i - 2]) < 0) ++turns;
  EXPECT_GE(turns, 5);  // three bounces: down-up-down-up-down-up-down
  for (float y : ys) EXPECT_GE(y, -1e-3f);
  EXPECT_EQ(ys.back(), 0.0f);
  // The curve's fixed points: ground at 1/2.75 of the time, 0.765625 high at half time.
  EXPECT_FLOAT_EQ(EaseFraction(Ease::OutBounce, 1 / 2.75f), 1.0f);
  // The fraction is the share of the way covered, so in the drop from 1000 above it stands for a
  // height of 1000 * (1 - 0.765625) = 234.375.
  EXPECT_FLOAT_EQ(EaseFraction(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_GT(EaseFraction(Ease::OutBack, 0.7f), 1.0f);  // back overshoots
}

TEST_F(TweenTest, SequenceRunsIntervalsCallbacksAndTweensInOrder) {
  auto* banner = Make("Battle", true)->rectTransform();
  std::vector<std::string> journal;
  // std::to_string prints six decimals, so the journal can be compared as exact text only because
  // the frame times add up without rounding.
  auto note = [&](const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::time())); };
  int updates = 0;
  // The steps last 2 + 0.5 + 0.5 + 1 = 4 s; calls take no time. The tween is built here while the
  // banner is still at its old place, so it has to read its start value when its step begins and
  // not when it is created.
  Sequence seq = Tweens::NewSequence()
                     .Wait(2.0f)
                     .OnUpdate([&] { ++updates; })
                     .Call([&] { note("names"); })
                     .Wait(0.5f)
                     .Call([&] {
                       note("hide");
                       banner->SetAnchoredPosition({0, 1560});  // the tween must start from here
                     })
                     .Then(Tweens::AnchorY(banner, 0, 0.5f).WithEase(Ease::OutBounce).OnComplete([&] { note("landed"); }))
                     .Wait(1.0f)
                     .Call([&] { note("start"); })
                     .OnComplete([&] { note("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
  // Stops on the frame that runs the "hide" call, when the banner has been put at 1560 but the
  // drop has not yet moved it.
  Run(2.5f);
  EXPECT_FLOAT_EQ(banner->anchoredPosition.y, 1560);
  Run(0.25f);
  EXPECT_GT(banner->anchoredPosition.y, 0);
  EXPECT_LT(banner->anchoredPosition.y, 1560);
  Run(1.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"names@2.000000", "hide@2.500000", "landed@3.000000",
                                               "start@4.000000", "done@4.000000"}));
  EXPECT_EQ(updates, 4 * 64);  // the sequence-wide update ran on every frame
  EXPECT_FALSE(seq.IsActive());

  // One long frame runs everything due in it, still in order.
  journal.clear();
  auto* b2 = Make("Battle2", true)->rectTransform();
  Tweens::NewSequence()
      .Call([&] { journal.push_back("a"); })
      .Then(Tweens::AnchorY(b2, 5, 0.1f).OnComplete([&] { journal.push_back("tween"); }))
      .Wait(1)
      .Call([&] { journal.push_back("b"); })
      .OnComplete([&] { journal.push_back("end"); });
  // The steps need 1.1 s in all, so a single 5 s frame has to carry its leftover time from one
  // step into the next.
  host.SetFrameSeconds(5.0f);
  host.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "tween", "b", "end"}));
  EXPECT_FLOAT_EQ(b2->anchoredPosition.y, 5);
}

TEST_F(TweenTest, KillStopsMidFlightWithoutCallbacks) {
  Transform* t = Make("Blood")->transform();
  int updates = 0, completions = 0;
  Tween pop = Tweens::Scale(t, 1.5f, 1.0f).WithEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completions;
  });
  // Half of the way from 1 to 1.5 is 1.25, reached in 32 frames. The scale must stay there and the
  // update count must not grow after the kill.
  Run(0.5f);
  pop.Kill();
  Run(1.0f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.25f);
  EXPECT_EQ(updates, 32);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(pop.IsActive());
  pop.Kill();  // a second kill is harmless

  // Killed from its own update, as the tutorial hand does when a drag starts.
  auto* hand = Make("Hand", true)->rectTransform();
  // Declared before the tween is made so that the callback can capture it by reference; it is
  // assigned by the time the first frame calls back.
  Tween handle;
  int handUpdates = 0;
  handle = Tweens::AnchorY(hand, 70, 2.0f).Loop(-1).OnUpdate([&] {
    if (++handUpdates == 10) handle.Kill();
  });
  // Runs 64 frames, far more than ten, so a kill from inside the update that took no effect would
  // show in the count.
  Run(1.0f);
  EXPECT_EQ(handUpdates, 10);

  // Every tween on one object, and nothing else.
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  Tween s = Tweens::Scale(a->transform(), 2.0f, 1.0f);
  Tween m = Tweens::LocalMove(a->transform(), {1, 2, 3}, 1.0f);
  Tween other = Tweens::Scale(b->transform(), 2.0f, 1.0f);
  Run(0.25f);
  // The result is the number of tweens ended: the scale and the move on A, but not the scale on B.
  EXPECT_EQ(Tweens::KillAll(a->transform()), 2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(m.IsActive());
  EXPECT_TRUE(other.IsActive());

  // Killing a sequence stops the tween it is playing.
  auto* bar = Make("Bar", true)->rectTransform();
  Sequence seq = Tweens::NewSequence().Then(Tweens::AnchorX(bar, 100, 1.0f).WithEase(Ease::Linear));
  Run(0.5f);
  seq.Kill();
  Run(0.5f);
  EXPECT_FLOAT_EQ(bar->anchoredPosition.x, 50);
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensSilently) {
  GameObject* go = Make("Coin");
  int completions = 0;
  // The tween is tied to the object through its target transform, the sequence through the owner
  // passed to NewSequence. Both would finish at 1 s, well within the time run below, if the
  // destroyed object did not end them.
  Tween fly = Tweens::Move(go->transform(), {0, 10, 0}, 1.0f).OnComplete([&] { ++completions; });
  Sequence owned = Tweens::NewSequence(go).Wait(1).Call([&] { ++completions; });
  Run(0.25f);
  Scene::Destroy(go);
  Run(2.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(fly.IsActive());
  EXPECT_FALSE(owned.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // A sequence without an owner goes on past a tween whose target died.
  GameObject* target = Make("Target");
  bool after = false;
  // The target dies a quarter into the scale. The sequence has no owner to end it, so it must
  // still get to its call.
  Tweens::NewSequence().Then(Tweens::Scale(target->transform(), 3.0f, 1.0f)).Call([&] { after = true; });
  Run(0.25f);
  Scene::DestroyImmediate(target);
  Run(1.0f);
  EXPECT_TRUE(after);
}

TEST_F(TweenTest, CounterHandsEveryValueToItsCallbackAfterTheDelay) {
  std::vector<float> values;
  std::vector<float> elapsedSeen;
  bool done = false;
  Tween counter = Tweens::Counter(0, 100, 0.5f, [&](float v) { values.push_back(v); }).WithDelay(0.25f).WithEase(
      Ease::Linear);
  // The callback reads the handle by reference, so counter has to outlive the frames run below.
  // Elapsed leaves out the delay: index 16 is 16 frames after the first value, 0.25 s.
  counter.OnUpdate([&] { elapsedSeen.push_back(counter.Elapsed()); }).OnComplete([&] { done = true; });
  // Stops one frame short of the 16 that make up the delay.
  Run(0.25f - kFrame);
  EXPECT_TRUE(values.empty());  // nothing during the delay
  Run(kFrame);
  EXPECT_EQ(values, std::vector<float>{0.0f});  // the start, as the delay ends
  Run(0.5f);
  // One value as the delay ends and one for each of the 32 frames of the tween. Each step adds 100
  // / 32 = 3.125.
  ASSERT_EQ(values.size(), 33u);
  EXPECT_FLOAT_EQ(values[1], 100.0f / 32);
  EXPECT_FLOAT_EQ(values[16], 50.0f);
  EXPECT_FLOAT_EQ(values.back(), 100.0f);
  ASSERT_EQ(elapsedSeen.size(), 33u);
  EXPECT_FLOAT_EQ(elapsedSeen[16], 0.25f);  // the update sees the value just written
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, RunsOnGameTimeFromTheFrameAfterItsCreation) {
  // StartFrom shows its value at once; the clock starts with the next frame.
  auto* tip = Make("TipMask", true)->rectTransform();
  tip->SetAnchoredPosition({0, 120});
  Tweens::AnchorY(tip, 300, 1.0f).WithEase(Ease::Linear).StartFrom(0.0f);
  EXPECT_FLOAT_EQ(tip->anchoredPosition.y, 0);
  // One frame covers 1/64 of the way from 0, so the value is 300 / 64 = 4.6875.
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(tip->anchoredPosition.y, 300 * kFrame);

  Transform* t = Make("Spin")->transform();
  Tween s = Tweens::Scale(t, 2.0f, 1.0f).WithEase(Ease::Linear);
  Time::SetTimeScale(0);
  host.RunFrames(30);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);  // the splash holds the game clock
  Time::SetTimeScale(2);
  // 16 frames at double speed are 0.5 s of game time, half of the way from 1 to 2. Had the 30
  // frames at scale 0 counted, the value would be higher.
  host.RunFrames(16);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  // The scale is set through a static call and not on this test's objects, so it is put back to 1
  // for whatever runs next.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sl
