// The advertising network of this platform: there is no real one, so loads
// answer after a short real-time delay as the script says, and ads are shown
// as in-game overlays by the window host. All answers and events are
// delivered from the frame loop (the input phase), on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Ad.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdTypes.h"

namespace sl {

class SimulatedAdNetwork {
 public:
  using StartCallback = std::function<void(bool success, const std::string& message)>;

  struct LoadRecord {
    AdKind kind;
    AdSlot slot;
    float requestedAt;  // real time
  };

  // Configuration comes first; Start answers once, after the script's delay.
  static void Configure(const AdNetworkConfig& config);
  static bool configured();
  static const AdNetworkConfig& config();
  static void Start(StartCallback onStarted);
  static bool started();

  // A fresh load of one ad; `listener` answers exactly once. A positive
  // time-out fails loads that would take longer.
  static void Load(AdKind kind, const AdSlot& slot, std::shared_ptr<AdLoadListener> listener, int timeoutMs = 0);
  // Every load asked for since the engine started, oldest first.
  static const std::vector<LoadRecord>& Loads();
  static int PendingLoads(AdKind kind);

  // The ads on screen, bottom to top: what the overlay draws.
  static std::vector<std::shared_ptr<Ad>> Showing();
  // The topmost ad of a kind on screen, or none.
  static std::shared_ptr<Ad> ShowingOf(AdKind kind);

  static AdScript& Script();

  // Runs once per frame; answers what is due and delivers queued events.
  static void Pump();
  // Back to a fresh network with the no-fill script (engine reset).
  static void Reset();

 private:
  friend class Ad;
  struct PendingLoad;
  struct State;
  static State& S();
  static void Answer(PendingLoad& load);
  static void RunViewers();
  static void Queue(std::shared_ptr<AdEventListener> listener, std::function<void(AdEventListener&)> event);
  static void OnShown(const std::shared_ptr<Ad>& ad);
  static void OnHidden(const Ad& ad);
};

}  // namespace sl
