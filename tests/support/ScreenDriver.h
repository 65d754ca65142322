// A player's hand and eyes for screen tests on the headless host: tap
// widgets by name through the real pointer path, wait for panels, read
// texts. Names take the forms of UiQuery::FindTapPoint ("NAME", "A/B/NAME",
// "NAME#k").
#pragma once

#include <string>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "ui/BaseLogic.h"
#include "ui/PanelType.h"
#include "ui/UIPanelManager.h"

namespace sl::test {

// Pointer down at the widget's screen centre, up a frame later; runs both
// frames. False (nothing pressed) when there is no such widget; the reason
// is reported as a test failure note through `why` when given.
bool Tap(HeadlessHost& host, const std::string& name, std::string* why = nullptr);

// Runs frames until the panel is open or `gameSeconds` of game time have
// passed (a clock held at 0 gives up after the frames that time would take);
// returns whether it opened.
bool WaitPanel(HeadlessHost& host, PanelType type, float gameSeconds = 120.0f);

// The text of the first active Text on an object of that name, open panels
// topmost first; "" when there is none.
std::string TextOf(const std::string& name);
// Whether such a text exists (to tell "" from missing).
bool HasText(const std::string& name);

// The view of a built panel as its own class; null when the panel is not
// built or its view is of another class.
template <typename View>
View* PanelView(PanelType type) {
  BaseLogic* logic = UIPanelManager::Instance()->GetLogic(type);
  return logic ? dynamic_cast<View*>(logic->uiPanel.get()) : nullptr;
}

// An object of a built panel by its path under the panel's root; null when
// there is none.
GameObject* PanelObject(PanelType type, const std::string& path);

// From a fresh start to the home screen: signs in when the login button
// shows, then waits for the home screen (GamePanel). False when it did not
// open within `gameSeconds`.
bool ReachHome(HeadlessHost& host, float gameSeconds = 120.0f);

}  // namespace sl::test
