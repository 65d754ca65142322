#include "app/Timer.h"

#include "app/MonoUpdateManager.h"
#include "platform/time/Time.h"

namespace sl {

Timer::Timer(float duration, Action onComplete, Progress onUpdate, bool isLooped, bool usesRealTime)
    : duration_(duration),
      isLooped_(isLooped),
      usesRealTime_(usesRealTime),
      onComplete_(std::move(onComplete)),
      onUpdate_(std::move(onUpdate)) {
  startTime_ = lastUpdateTime_ = Now();
}

std::shared_ptr<Timer> Timer::Register(float duration, Action onComplete, Progress onUpdate, bool isLooped,
                                       bool useRealTime) {
  // The clock starts here, at construction, not at the timer's first Update.
  std::shared_ptr<Timer> t(new Timer(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime));
  TimerManager::Instance()->RegisterTimer(t);
  return t;
}

double Timer::Now() const { return usesRealTime_ ? Time::realtimeAsDouble() : Time::timeAsDouble(); }

float Timer::GetTimeElapsed() const {
  if (isCompleted_ || Now() >= startTime_ + duration_) return duration_;
  if (timeElapsedBeforeCancel_) return static_cast<float>(*timeElapsedBeforeCancel_);
  if (timeElapsedBeforePause_) return static_cast<float>(*timeElapsedBeforePause_);
  return static_cast<float>(Now() - startTime_);
}

void Timer::Pause() {
  if (isPaused() || isDone()) return;
  timeElapsedBeforePause_ = GetTimeElapsed();
}

void Timer::Resume() {
  if (!isPaused() || isDone()) return;
  // Clearing the mark is enough, because Update has been moving startTime_ forward during the
  // pause.
  timeElapsedBeforePause_.reset();
}

void Timer::Cancel() {
  if (isDone()) return;
  timeElapsedBeforeCancel_ = GetTimeElapsed();
  timeElapsedBeforePause_.reset();
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

void Timer::Dispose() {
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

void Timer::Update() {
  if (isDone()) {
    Dispose();
    return;
  }
  double now = Now();
  if (isPaused()) {
    // The pause is taken out of the run frame by frame.
    startTime_ += now - lastUpdateTime_;
    lastUpdateTime_ = now;
    return;
  }
  lastUpdateTime_ = now;
  if (onUpdate_) {
    auto progress = onUpdate_;  // the callback may cancel this timer
    progress(GetTimeElapsed());
  }
  if (now >= startTime_ + duration_) {
    if (onComplete_) {
      auto complete = onComplete_;
      complete();
    }
    if (isLooped_) {
      startTime_ = now;
    } else {
      isCompleted_ = true;
    }
  }
}

void TimerManager::Init() {
  Singleton::Init();
  timerList_ = std::make_unique<std::vector<std::shared_ptr<Timer>>>();
  addTimerList_ = std::make_unique<std::vector<std::shared_ptr<Timer>>>();
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(this, &TimerManager::Update));
}

void TimerManager::Dispose() {
  timerList_.reset();
  addTimerList_.reset();
}

void TimerManager::RegisterTimer(std::shared_ptr<Timer> timer) {
  if (addTimerList_) addTimerList_->push_back(std::move(timer));
}

void TimerManager::Update() {
  // After Dispose the lists are gone, and a call from the hub does nothing.
  if (!timerList_ || !addTimerList_) return;
  if (timerList_->empty() && addTimerList_->empty()) return;
  if (!addTimerList_->empty()) {
    timerList_->insert(timerList_->end(), addTimerList_->begin(), addTimerList_->end());
    addTimerList_->clear();
  }
  // Index loop: callbacks may register timers (they wait in addTimerList_).
  for (std::size_t i = 0; i < timerList_->size(); ++i) {
    // The copy keeps the timer alive if its callback calls CancelAllTimers, which clears the list;
    // the size is read again on each pass, so the loop then ends.
    std::shared_ptr<Timer> t = (*timerList_)[i];
    t->Update();
  }
  // Runs backwards so that an erase shifts only entries already checked.
  for (std::size_t i = timerList_->size(); i-- > 0;) {
    if ((*timerList_)[i]->isDone()) {
      (*timerList_)[i]->Dispose();
      timerList_->erase(timerList_->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void TimerManager::CancelAllTimers() {
  if (!timerList_) return;
  for (auto& t : *timerList_) t->Cancel();
  timerList_->clear();
  addTimerList_->clear();
}

void TimerManager::PauseAllTimers() {
  if (!timerList_) return;
  std::size_t n = timerList_->size();
  for (std::size_t i = 0; i < n; ++i) (*timerList_)[i]->Pause();
}

void TimerManager::ResumeAllTimers() {
  if (!timerList_) return;
  std::size_t n = timerList_->size();
  for (std::size_t i = 0; i < n; ++i) (*timerList_)[i]->Resume();
}

}  // namespace sl
