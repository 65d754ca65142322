// The answers of the advertising network. Every event is delivered on the
// main thread, from the frame loop, never from inside the call that caused
// it. Override the events of interest; the rest do nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace sl {

class Ad;

// Exactly one of OnLoadFailed or OnLoaded answers each load. A splash then
// reports OnRendered (or OnRenderFailed); a video reports OnCached.
class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void OnLoadFailed(int code, const std::string& message) { (void)code, (void)message; }
  virtual void OnLoaded(const std::shared_ptr<Ad>& ad) { (void)ad; }
  virtual void OnRendered(const std::shared_ptr<Ad>& ad) { (void)ad; }
  virtual void OnRenderFailed(int code, const std::string& message) { (void)code, (void)message; }
  virtual void OnCached(const std::shared_ptr<Ad>& ad) { (void)ad; }
};

// What happens to an ad on screen.
class AdEventListener {
 public:
  virtual ~AdEventListener() = default;
  virtual void OnShow() {}
  virtual void OnClick() {}
  virtual void OnSkip() {}
  virtual void OnVideoComplete() {}
  virtual void OnVideoError() {}
  virtual void OnReward(bool valid, int rewardType, const std::map<std::string, std::string>& extra) {
    (void)valid, (void)rewardType, (void)extra;
  }
  virtual void OnClose() {}
};

}  // namespace sl
