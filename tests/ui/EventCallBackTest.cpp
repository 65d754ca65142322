/*
 * Checks how the EventCallBack router passes button values to the handler registered for their
 * group. Handlers record what they receive, and the fixture captures the log, so each click is
 * judged both by who heard it and by which errors it raised. The router is reached through
 * Instance(), and a test registers its handlers before sending clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "ui/EventCallBack.h"

namespace sl {
namespace {

// Stands in for a panel logic's group handler.
struct Handler {
  // Keeps values in order of arrival, so a doubled or misrouted call shows up in a comparison.
  std::vector<int> got;
  void OnHandleCallBack(PanelBtnType t) { got.push_back(static_cast<int>(t)); }
  // Bound to this object's address, so calls land in this handler's own list.
  EventCallBack::OnHandleClick Bound() { return EventCallBack::OnHandleClick::Bind(this, &Handler::OnHandleCallBack); }
};

class EventCallBackTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
  // Declared after the host, so the instance is fetched once the host is up.
  EventCallBack* router = EventCallBack::Instance();
  LogCapture log;
  // Only messages at Error level are returned; other entries do not disturb the comparisons.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
      if (e.level == LogLevel::Error) out.push_back(e.message);
    return out;
  }
};

TEST_F(EventCallBackTest, AnyValueOfAGroupReachesItsHandlerWithTheExactValue) {
  Handler battle, celebrate;
  router->RegisterEventCallBack(PanelBtnType::BattlePanel, battle.Bound());
  router->RegisterEventCallBack(PanelBtnType::CelebratePanel, celebrate.Bound());
  struct Case {
    int sent;
    std::vector<int> battle, celebrate;
    std::vector<std::string> errors;
  };
  // 1000 and 1099 are the ends of the BattlePanel group, and 1100 already belongs to the next one,
  // which has no handler. Unrouted values are logged by name where they have one, as 1100 does,
  // and otherwise by number, as 1101 does.
  const std::vector<Case> cases = {
      {1003, {1003}, {}, {}},
      {1000, {1000}, {}, {}},
      {1099, {1099}, {}, {}},
      {201, {}, {201}, {}},  // SongPanel_GoldBtn lives in the CelebratePanel group
      {1100, {}, {}, {"the panelBtnType is noneCharacterPanel"}},
      {1101, {}, {}, {"the panelBtnType is none1101"}},
      {0, {}, {}, {"the panelBtnType is noneNone"}},
  };
  for (const Case& c : cases) {
    // The handlers stay registered across cases, so their lists and the log must be emptied for
    // each one.
    battle.got.clear();
    celebrate.got.clear();
    log.Clear();
    router->OnHandleBtnClick(static_cast<PanelBtnType>(c.sent));
    EXPECT_EQ(battle.got, c.battle) << c.sent;
    EXPECT_EQ(celebrate.got, c.celebrate) << c.sent;
    EXPECT_EQ(Errors(), c.errors) << c.sent;
  }
}

TEST_F(EventCallBackTest, RegistrationErrorsAndRemoval) {
  Handler first, second;
  // None is refused as a group, which accounts for the first of the two errors expected below.
  router->RegisterEventCallBack(PanelBtnType::None, first.Bound());
  router->RegisterEventCallBack(PanelBtnType::BattlePanel, first.Bound());
  router->RegisterEventCallBack(PanelBtnType::BattlePanel, second.Bound());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"the panelBtnType is none", "the panel type is already existBattlePanel"}));
  router->OnHandleBtnClick(static_cast<PanelBtnType>(1002));
  EXPECT_EQ(first.got, std::vector<int>{1002});  // the first handler stays
  EXPECT_TRUE(second.got.empty());

  log.Clear();
  router->RemoveEventCallBack(PanelBtnType::CharacterPanel);  // never registered: nothing, no log
  EXPECT_TRUE(log.Entries().empty());
  router->RemoveEventCallBack(PanelBtnType::BattlePanel);
  EXPECT_FALSE(router->IsRegistered(PanelBtnType::BattlePanel));
  router->OnHandleBtnClick(static_cast<PanelBtnType>(1002));
  // After removal the value is reported like one whose group was never registered.
  EXPECT_EQ(Errors(), std::vector<std::string>{"the panelBtnType is none1002"});

  // A handler that leaves the router while it runs, as a closing panel does.
  log.Clear();
  Handler closing;
  router->RegisterEventCallBack(PanelBtnType::TipPanel,
                                EventCallBack::OnHandleClick::Keyed(&closing, 1, [&](PanelBtnType t) {
                                  // Removes its own registration first and records afterwards, so
                                  // the callback must stay usable until it returns even though the
                                  // router has dropped it.
                                  router->RemoveEventCallBack(PanelBtnType::TipPanel);
                                  closing.OnHandleCallBack(t);
                                }));
  router->OnHandleBtnClick(static_cast<PanelBtnType>(501));
  EXPECT_EQ(closing.got, std::vector<int>{501});
  // A group registered without a handler hears nothing and logs nothing.
  router->RegisterEventCallBack(PanelBtnType::RankPanel, EventCallBack::OnHandleClick());
  router->OnHandleBtnClick(static_cast<PanelBtnType>(1701));
  // The log was last cleared before the closing handler was registered, so this covers both clicks
  // since then.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace sl
