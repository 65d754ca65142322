// A fresh game on the headless host, one frame in, with a dialog opened the
// way its opener opens it; taps go through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Application.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl::test {

class DialogTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  DialogTest() { Boot(); }

  // A new game on a fresh profile, the ad network answering as `ads` says;
  // `width` x `height` screen pixels.
  void Boot(const AdScript& ads = AdScript::NoFill(), int width = 1080, int height = 1920) {
    host_.reset();
    Application::Reset();  // forgets the URLs opened so far
    host_.emplace(HeadlessOptions{.frameSeconds = kFrame, .screenWidth = width, .screenHeight = height,
                                  .dataDir = tmp_.Str(), .seed = 7});
    SimulatedAdNetwork::Script() = ads;
    host_->RunFrames(1);
    // Dialogs open over the home screen, once start-up has handed over to it.
    if (UiQuery::IsOpen(PanelType::LoadingPanel)) {
      EXPECT_TRUE(ReachHome(*host_)) << "the home screen never opened";
    }
    RecordingAudioBackend::Active()->Clear();
  }

  HeadlessHost& host() { return *host_; }

  void Open(PanelType type) {
    UIPanelManager::Instance()->OpenPanel(type);
    host_->RunFrames(1);
  }

  template <typename View>
  View* ViewOf(PanelType type) { return PanelView<View>(type); }

  void TapOrFail(const std::string& name) {
    std::string why;
    ASSERT_TRUE(Tap(*host_, name, &why)) << name << ": " << why;
  }

  // A press and release at one screen point, a frame apart.
  void TapAt(Vector2 at) {
    host_->PointerDown(at);
    host_->RunFrames(1);
    host_->PointerUp(at);
    host_->RunFrames(1);
  }

  // Effects played since the last Clear, by clip name ("UI_Click").
  int Played(const std::string& effect) const {
    int n = 0;
    for (const auto& p : RecordingAudioBackend::Active()->History())
      n += p.oneShot && p.clip == "Audio/" + effect;
    return n;
  }

  static std::string SpriteOf(const Button* button) {
    const Image* image = button ? button->image() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
  }

  // Shown, and so tappable.
  static bool Tappable(const std::string& name) { return UiQuery::FindTapPoint(name).has_value(); }

  TempDir tmp_;
  std::optional<HeadlessHost> host_;
};

}  // namespace sl::test
