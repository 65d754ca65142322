// Delays and periodic callbacks on the game clock or the real-time clock.
// Timers are frame-granular: one fires on the first frame at which its time
// has come. They are advanced once per frame by the TimerManager.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Singleton.h"

namespace sl {

class Timer {
 public:
  using Action = std::function<void()>;
  using Progress = std::function<void(float)>;

  // Builds a timer and hands it to the manager; either callback may be empty.
  static std::shared_ptr<Timer> Register(float duration, Action onComplete, Progress onUpdate = nullptr,
                                         bool isLooped = false, bool useRealTime = false);

  float duration() const { return duration_; }
  bool isLooped() const { return isLooped_; }
  bool isCompleted() const { return isCompleted_; }
  bool usesRealTime() const { return usesRealTime_; }
  bool isPaused() const { return timeElapsedBeforePause_.has_value(); }
  bool isCanceled() const { return timeElapsedBeforeCancel_.has_value(); }
  bool isDone() const { return isCompleted_ || isCanceled(); }

  void Pause();
  void Resume();
  void Cancel();
  static void Pause(const std::shared_ptr<Timer>& t) { if (t) t->Pause(); }
  static void Resume(const std::shared_ptr<Timer>& t) { if (t) t->Resume(); }
  static void Cancel(const std::shared_ptr<Timer>& t) { if (t) t->Cancel(); }

  float GetTimeElapsed() const;
  float GetTimeRemaining() const { return duration_ - GetTimeElapsed(); }
  float GetRatioComplete() const { return GetTimeElapsed() / duration_; }
  float GetRatioRemaining() const { return (duration_ - GetTimeElapsed()) / duration_; }

  void Dispose();

 private:
  friend class TimerManager;
  Timer(float duration, Action onComplete, Progress onUpdate, bool isLooped, bool usesRealTime);
  double Now() const;
  void Update();

  float duration_;
  bool isLooped_;
  bool isCompleted_ = false;
  bool usesRealTime_;
  std::optional<double> timeElapsedBeforeCancel_;
  std::optional<double> timeElapsedBeforePause_;
  Action onComplete_;
  Progress onUpdate_;
  // Double precision: a timer lasts as long late in a run as early in it.
  double startTime_;
  double lastUpdateTime_;
};

class TimerManager : public Singleton<TimerManager> {
 public:
  void Init() override;
  void Dispose() override;

  void RegisterTimer(std::shared_ptr<Timer> timer);
  void CancelAllTimers();
  void PauseAllTimers();
  void ResumeAllTimers();
  // Called once per frame by the update hub.
  void Update();

  std::size_t LiveCount() const { return timerList_ ? timerList_->size() : 0; }

 private:
  std::unique_ptr<std::vector<std::shared_ptr<Timer>>> timerList_;
  std::unique_ptr<std::vector<std::shared_ptr<Timer>>> addTimerList_;
};

}  // namespace sl
