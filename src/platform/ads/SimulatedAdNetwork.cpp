/*
 * Keeps the whole network in one static State, which Pump moves forward during the engine's input
 * phase. Start and Load only note when their answer is due, in real seconds. Pump then answers the
 * start, the due loads in request order, lets scripted viewers act and last delivers the queued ad
 * events. OnShown and OnHidden maintain the list of ads on screen that the viewers and the queries
 * work from.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace sl {

struct SimulatedAdNetwork::PendingLoad {
  AdKind kind;
  AdSlot slot;
  std::shared_ptr<AdLoadListener> listener;
  AdFill outcome;  // the script as it stood when the load was asked for
  bool timedOut;
  double due;
};

namespace {

struct QueuedEvent {
  std::shared_ptr<AdEventListener> listener;
  std::function<void(AdEventListener&)> event;
};

}  // namespace

struct SimulatedAdNetwork::State {
  AdScript script = AdScript::NoFill();
  AdNetworkConfig config;
  bool configured = false;
  bool started = false;
  SimulatedAdNetwork::StartCallback onStarted;
  double startDue = 0;
  bool startSucceeds = false;
  std::vector<PendingLoad> loads;
  std::vector<SimulatedAdNetwork::LoadRecord> loadLog;
  std::vector<std::shared_ptr<Ad>> showing;
  std::vector<QueuedEvent> events;
  int nextAdId = 1;
};

// Built on first use, so static initialisers in other source files can call in before this file's
// own have run.
SimulatedAdNetwork::State& SimulatedAdNetwork::S() {
  static State s;
  return s;
}

namespace {

double Now() { return Time::realtimeSinceStartup(); }

}  // namespace

// The first matching failure wins: not started, timed out, no fill. The started flag is read when
// the load falls due, so a load requested before the start can still succeed if the start has
// answered by then.
void SimulatedAdNetwork::Answer(PendingLoad& load) {
  AdLoadListener* l = load.listener.get();
  if (!S().started) {
    if (l) l->OnLoadFailed(AdError::kNotStarted, "the ad network is not started");
    return;
  }
  if (load.timedOut) {
    if (l) l->OnLoadFailed(AdError::kTimedOut, "the load timed out");
    return;
  }
  if (!load.outcome.fill) {
    if (l) l->OnLoadFailed(load.outcome.errorCode, load.outcome.errorMessage);
    return;
  }
  auto ad = std::make_shared<Ad>(S().nextAdId++, load.kind, load.slot);
  ad->viewer_ = load.outcome.viewer;
  ad->viewSeconds_ = load.outcome.viewSeconds;
  if (!l) return;
  l->OnLoaded(ad);
  // A banner gets OnLoaded alone; the splash and the two video kinds get a second call with the
  // same ad.
  if (load.kind == AdKind::Splash) l->OnRendered(ad);
  if (load.kind == AdKind::Reward || load.kind == AdKind::FullScreen) l->OnCached(ad);
}

void SimulatedAdNetwork::RunViewers() {
  // A copy: a viewer's action takes its ad off the list.
  auto showing = S().showing;
  for (const auto& ad : showing) {
    // The copied list may still hold an ad that an earlier turn of this loop took down, so its
    // state is checked again.
    if (!ad->showing() || ad->viewer_ == AdViewer::Wait) continue;
    // The small margin lets an ad with a 3-second view act when rounding leaves the clock a hair
    // short of 3.
    if (ad->shownSeconds() + 1e-6f < ad->viewSeconds_) continue;
    AdViewer action = ad->viewer_;
    ad->viewer_ = AdViewer::Wait;  // acts once
    switch (action) {
      case AdViewer::WatchToEnd:
        ad->WatchToEnd();
        ad->Close();
        break;
      case AdViewer::Skip:
        ad->Skip();
        break;
      case AdViewer::Close:
        ad->Close();
        break;
      case AdViewer::Wait:
        break;
    }
  }
}

// The network answers with the input of each frame.
[[maybe_unused]] static const int kAdNetworkPump =
    Engine::AddHook(FramePhase::Input, [] { SimulatedAdNetwork::Pump(); });
SL_ON_ENGINE_RESET([] { SimulatedAdNetwork::Reset(); });

void SimulatedAdNetwork::Configure(const AdNetworkConfig& config) {
  S().config = config;
  S().configured = true;
}

bool SimulatedAdNetwork::configured() { return S().configured; }
const AdNetworkConfig& SimulatedAdNetwork::config() { return S().config; }
bool SimulatedAdNetwork::started() { return S().started; }

void SimulatedAdNetwork::Start(StartCallback onStarted) {
  // Only one start is pending at a time: calling again before the answer replaces both the
  // callback and the due time.
  S().onStarted = std::move(onStarted);
  S().startDue = Now() + S().script.startSeconds;
  // The result is settled here, so a Configure or script change made while the answer is pending
  // does not alter it.
  S().startSucceeds = S().configured && S().script.startSucceeds;
}

void SimulatedAdNetwork::Load(AdKind kind, const AdSlot& slot, std::shared_ptr<AdLoadListener> listener,
                              int timeoutMs) {
  const AdFill& outcome = S().script.For(kind);
  // With loadSeconds 0.5 and a time-out of 300 ms, 500 > 300 marks the load as timed out and it is
  // answered after 0.3 s. A time-out of 0 or less never applies.
  bool timedOut = timeoutMs > 0 && outcome.loadSeconds * 1000.0f > static_cast<float>(timeoutMs);
  double wait = timedOut ? timeoutMs / 1000.0 : outcome.loadSeconds;
  S().loads.push_back({kind, slot, std::move(listener), outcome, timedOut, Now() + wait});
  S().loadLog.push_back({kind, slot, static_cast<float>(Now())});
}

const std::vector<SimulatedAdNetwork::LoadRecord>& SimulatedAdNetwork::Loads() { return S().loadLog; }

int SimulatedAdNetwork::PendingLoads(AdKind kind) {
  return static_cast<int>(
      std::count_if(S().loads.begin(), S().loads.end(), [kind](const PendingLoad& l) { return l.kind == kind; }));
}

std::vector<std::shared_ptr<Ad>> SimulatedAdNetwork::Showing() { return S().showing; }

std::shared_ptr<Ad> SimulatedAdNetwork::ShowingOf(AdKind kind) {
  // Ads are appended as they are shown, so the first match from the back is the topmost.
  for (auto it = S().showing.rbegin(); it != S().showing.rend(); ++it)
    if ((*it)->kind() == kind) return *it;
  return nullptr;
}

AdScript& SimulatedAdNetwork::Script() { return S().script; }

void SimulatedAdNetwork::Queue(std::shared_ptr<AdEventListener> listener, std::function<void(AdEventListener&)> event) {
  S().events.push_back({std::move(listener), std::move(event)});
}

void SimulatedAdNetwork::OnShown(const std::shared_ptr<Ad>& ad) { S().showing.push_back(ad); }

void SimulatedAdNetwork::OnHidden(const Ad& ad) {
  auto& v = S().showing;
  v.erase(std::remove_if(v.begin(), v.end(), [&ad](const std::shared_ptr<Ad>& a) { return a.get() == &ad; }), v.end());
}

void SimulatedAdNetwork::Pump() {
  State& s = S();
  double now = Now();
  if (s.onStarted && now + 1e-6 >= s.startDue) {
    s.started = s.startSucceeds;
    // The callback is taken out and the slot emptied before the call, so a callback that calls
    // Start again has its new request kept.
    auto done = std::move(s.onStarted);
    s.onStarted = nullptr;
    done(s.started,
         s.started ? "ok" : (s.configured ? "the ad network failed to start" : "the ad network is not configured"));
  }
  // Loads in the order asked for; those asked for while answering wait a frame.
  std::vector<PendingLoad> due;
  // Due loads leave the shared vector before any is answered, because a listener that calls Load
  // appends to it and could invalidate the iterator.
  for (auto it = s.loads.begin(); it != s.loads.end();) {
    if (now + 1e-6 >= it->due) {
      due.push_back(std::move(*it));
      it = s.loads.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) Answer(load);
  // Runs ahead of the event delivery, so events queued by a viewer's action go out in this same
  // Pump.
  RunViewers();
  // Events raised while these run arrive next frame.
  auto events = std::move(s.events);
  s.events.clear();
  for (QueuedEvent& e : events)
    if (e.listener) e.event(*e.listener);
}

// Pending loads, the start callback and queued events are dropped without an answer, and ad ids
// begin again at 1.
void SimulatedAdNetwork::Reset() { S() = State{}; }

}  // namespace sl
