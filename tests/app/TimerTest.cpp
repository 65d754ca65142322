/*
 * Checks timers driven by a manager that updates them once per frame. A test registers timers,
 * advances the headless clock by frames or game seconds, and looks at the callbacks and the
 * elapsed time. Expected moments are bracketed by a check shortly before and one shortly after,
 * because a timer can fire only on a frame. The last tests depend on registration order within one
 * pass.
 */
#include <gtest/gtest.h>

#include "app/Timer.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/time/Time.h"

namespace sl {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(TimerTest, GameClockTimerWaitsOutTimeScaleZeroRealTimeDoesNot) {
  bool gameFired = false, realFired = false;
  Time::SetTimeScale(0);
  Timer::Register(2, [&] { gameFired = true; });
  // The last two arguments are looping and real time; this timer ignores the time scale, while the
  // one above counts scaled time and stands still at 0.
  Timer::Register(2, [&] { realFired = true; }, nullptr, false, true);
  host.RunFrames(200);  // 2.2 real seconds
  EXPECT_TRUE(realFired);
  EXPECT_FALSE(gameFired);
  Time::SetTimeScale(1);
  // None of the frozen time counts: the game timer still needs its full 2 seconds, so it is silent
  // at 1.9 and has fired by 2.1.
  host.RunGameSeconds(1.9f);
  EXPECT_FALSE(gameFired);
  host.RunGameSeconds(0.2f);
  EXPECT_TRUE(gameFired);
}

TEST_F(TimerTest, PauseHoldsElapsedAndResumeShiftsTheEnd) {
  bool fired = false;
  auto t = Timer::Register(3, [&] { fired = true; });
  host.RunGameSeconds(1.0f);
  t->Pause();
  float atPause = t->GetTimeElapsed();
  host.RunGameSeconds(10.0f);
  EXPECT_FLOAT_EQ(t->GetTimeElapsed(), atPause);
  EXPECT_FALSE(fired);
  t->Resume();
  // The 10 paused seconds are left out: 1.0 + 1.8 = 2.8 is short of 3, and another 0.4 passes it.
  host.RunGameSeconds(1.8f);
  EXPECT_FALSE(fired);
  host.RunGameSeconds(0.4f);
  EXPECT_TRUE(fired);
}

TEST_F(TimerTest, CancelRules) {
  int fired = 0;
  auto done = Timer::Register(0.1f, [&] { ++fired; });
  host.RunGameSeconds(0.2f);
  ASSERT_TRUE(done->isCompleted());
  done->Cancel();
  EXPECT_FALSE(done->isCanceled()) << "cancelling a completed timer changes nothing";

  auto t = Timer::Register(5, [&] { ++fired; });
  host.RunGameSeconds(1);
  t->Cancel();
  float first = t->GetTimeElapsed();
  host.RunGameSeconds(1);
  // A second cancel must not move the elapsed time recorded by the first.
  t->Cancel();
  EXPECT_FLOAT_EQ(t->GetTimeElapsed(), first);
  host.RunGameSeconds(5);
  EXPECT_EQ(fired, 1);
  Timer::Cancel(nullptr);  // none is ignored
}

TEST_F(TimerTest, LoopedTimerFiresEveryPeriodAndIsNeverDone) {
  int fired = 0;
  auto t = Timer::Register(1, [&] { ++fired; }, nullptr, true);
  // The extra 0.05 seconds leaves room for the third firing to land on a frame just after 3.
  host.RunGameSeconds(3.05f);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(t->isDone());
}

TEST_F(TimerTest, ProgressRisesToExactlyDurationThenCompletes) {
  std::vector<float> seen;
  bool completedAfterLast = false;
  Timer::Register(
      2, [&] { completedAfterLast = !seen.empty() && seen.back() == 2.0f; }, [&](float e) { seen.push_back(e); });
  host.RunGameSeconds(2.1f);
  ASSERT_GT(seen.size(), 100u);
  EXPECT_LT(seen.front(), 0.05f);
  EXPECT_FLOAT_EQ(seen.back(), 2.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(completedAfterLast);
}

TEST_F(TimerTest, TimerRegisteredDuringPassWaitsForNextFrame) {
  int innerUpdates = 0;
  std::shared_ptr<Timer> inner;
  // A duration of 0 completes on the first frame. The inner timer is created during that pass and
  // gets its first update in the next one.
  Timer::Register(0, [&] { inner = Timer::Register(10, nullptr, [&](float) { ++innerUpdates; }); });
  host.RunFrames(1);
  ASSERT_TRUE(inner);
  EXPECT_EQ(innerUpdates, 0);
  host.RunFrames(1);
  EXPECT_EQ(innerUpdates, 1);
}

TEST_F(TimerTest, TimerCancelledByAnotherIsDroppedTheSameFrame) {
  int victimUpdates = 0;
  std::shared_ptr<Timer> victim;
  // The killer is registered first, so it updates before the victim.
  Timer::Register(0, [&] { victim->Cancel(); });
  victim = Timer::Register(5, nullptr, [&](float) { ++victimUpdates; });
  host.RunFrames(1);
  EXPECT_TRUE(victim->isCanceled());
  EXPECT_EQ(victimUpdates, 0);
  // One timer completed and the other was cancelled, and both have left the manager by the end of
  // the frame.
  EXPECT_EQ(TimerManager::Instance()->LiveCount(), 0u);
}

}  // namespace
}  // namespace sl
