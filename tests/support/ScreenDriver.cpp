/*
 * Turns test steps into host frames: widgets and panels are looked up through UiQuery and
 * UIPanelManager, and the host's frames move the game on between looks. ReachHome relies on Tap to
 * sign in. Both waits end at the panel, the game-time deadline or a frame budget from FrameLimit,
 * whichever comes first.
 */
#include "support/ScreenDriver.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/UiQuery.h"

namespace sl::test {
namespace {
// Frames a stretch of game time takes, with room for a clock held still.
int FrameLimit(const HeadlessHost& host, float gameSeconds) {
  // For 1 second at 0.25 seconds a frame this gives 4 * 2 + 10 = 18 frames, so a running clock
  // meets its deadline first.
  return static_cast<int>(gameSeconds / host.FrameSeconds()) * 2 + 10;
}
}  // namespace

bool Tap(HeadlessHost& host, const std::string& name, std::string* why) {
  std::string error;
  auto at = UiQuery::FindTapPoint(name, &error);
  if (!at) {
    if (why) *why = error;
    return false;
  }
  // The release reuses the point found before the press, so a widget that moves in between is not
  // followed.
  host.PointerDown(*at);
  host.RunFrames(1);
  host.PointerUp(*at);
  host.RunFrames(1);
  return true;
}

GameObject* PanelObject(PanelType type, const std::string& path) {
  BaseLogic* logic = UIPanelManager::Instance()->GetLogic(type);
  if (!logic || !logic->uiPanel || !logic->uiPanel->panelObj) return nullptr;
  Transform* t = logic->uiPanel->panelObj->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

bool WaitPanel(HeadlessHost& host, PanelType type, float gameSeconds) {
  if (UiQuery::IsOpen(type)) return true;
  float end = Time::time() + gameSeconds;
  int limit = FrameLimit(host, gameSeconds);
  while (limit-- > 0) {
    host.RunFrames(1);
    // Looked at before the clock, so a panel that opens on the deadline frame still counts.
    if (UiQuery::IsOpen(type)) return true;
    if (Time::time() >= end) return false;
  }
  return false;
}

std::string TextOf(const std::string& name) {
  Text* t = UiQuery::FindText(name);
  return t ? t->text : std::string();
}

bool HasText(const std::string& name) { return UiQuery::FindText(name) != nullptr; }

bool ReachHome(HeadlessHost& host, float gameSeconds) {
  float end = Time::time() + gameSeconds;
  int limit = FrameLimit(host, gameSeconds);
  while (limit-- > 0) {
    if (UiQuery::IsOpen(PanelType::GamePanel)) return true;
    if (Time::time() >= end) return false;
    // The login button shows only once the account service found nobody.
    if (UiQuery::IsOpen(PanelType::LoadingPanel) && UiQuery::FindTapPoint("LoginBtn")) {
      Tap(host, "LoginBtn");
      // One tap signs in: the button goes once the service has answered.
      host.RunUntil([] { return !UiQuery::FindTapPoint("LoginBtn"); }, 30);
      // Goes round without another frame, as the tap and the wait have run theirs; the deadline is
      // tested again first.
      continue;
    }
    host.RunFrames(1);
  }
  // Catches a panel opened by the last frame the budget allowed.
  return UiQuery::IsOpen(PanelType::GamePanel);
}

}  // namespace sl::test
