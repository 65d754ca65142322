// The account service's sign-in sheet as a player meets it on the loading
// screen, at the three phone sizes: drawn by the game's UI over everything,
// in Chinese, with buttons a thumb can hit, and answered by pressing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/account/AccountSheet.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

struct Phone {
  int width, height;
};

class AccountSheetTest : public ::testing::TestWithParam<Phone> {
 protected:
  void SetUp() override {
    host = std::make_unique<HeadlessHost>(
        HeadlessOptions{.screenWidth = GetParam().width, .screenHeight = GetParam().height, .dataDir = dir.Str(), .seed = 5});
    SimulatedAccountService::Script().promptLogin = true;
  }
  static GameObject* Part(const std::string& path) {
    GameObject* sheet = AccountSheet::Shown();
    Transform* t = sheet ? sheet->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // The button's rectangle on the screen: lower-left and upper-right.
  static std::pair<Vector2, Vector2> Box(const std::string& path) {
    auto corners = Part(path)->GetComponent<Graphic>()->ScreenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi};
  }
  void Press(const std::string& path) {
    auto [lo, hi] = Box(path);
    const Vector2 at = (lo + hi) * 0.5f;
    host->PointerDown(at);
    host->RunFrames(1);
    host->PointerUp(at);
    host->RunFrames(1);
  }
  bool UntilSheet(bool shown) {
    return host->RunUntil([shown] { return (AccountSheet::Shown() != nullptr) == shown; }, 120);
  }

  test::TempDir dir;
  std::unique_ptr<HeadlessHost> host;
};

TEST_P(AccountSheetTest, ASheetInChineseWithThumbSizedButtonsAnsweredByPressingThem) {
  ASSERT_TRUE(host->RunUntil([] { return UiQuery::FindTapPoint("LoginBtn").has_value(); }, 120));
  EXPECT_EQ(AccountSheet::Shown(), nullptr) << "no sheet before the player asks to sign in";
  ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
  ASSERT_TRUE(UntilSheet(true));

  const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
  for (const char* button : {"Sheet/SignInBtn", "Sheet/CancelBtn"}) {
    SCOPED_TRACE(button);
    auto [lo, hi] = Box(button);
    EXPECT_GE(hi.y - lo.y, 0.08f * width) << "at least 8 % of the screen width tall";
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, width);
    EXPECT_GE(lo.y, 0.0f) << "on the screen";
    EXPECT_LE(hi.y, height * 0.5f) << "in the sheet at the bottom, within a thumb's reach";
  }
  EXPECT_EQ(Part("Sheet/Title")->GetComponent<Text>()->text, "登录账号");
  EXPECT_EQ(Part("Sheet/SignInBtn/Text")->GetComponent<Text>()->text, "登录");
  EXPECT_EQ(Part("Sheet/CancelBtn/Text")->GetComponent<Text>()->text, "取消");
  // Over every screen of the game, the loading screen's button included.
  const auto& groups = Canvas::DrawGroups();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.back()->gameObject(), AccountSheet::Shown()) << "drawn last, on top";
  EXPECT_FALSE(UiQuery::TapReaches("LoginBtn")) << "the dimmed game takes no press";

  // Cancel: the loading screen asks again, and the sheet comes back.
  const int logins = SimulatedAccountService::LoginsStarted();
  Press("Sheet/CancelBtn");
  ASSERT_TRUE(host->RunUntil([&] { return SimulatedAccountService::LoginsStarted() > logins; }, 60));
  ASSERT_TRUE(UntilSheet(true));
  EXPECT_FALSE(SimulatedAccountService::SignedIn());

  // Sign in: the sheet goes and the game carries on to the home screen.
  Press("Sheet/SignInBtn");
  ASSERT_TRUE(UntilSheet(false));
  EXPECT_TRUE(host->RunUntil([] { return SimulatedAccountService::SignedIn(); }, 60));
  EXPECT_TRUE(test::WaitPanel(*host, PanelType::GamePanel, 10));
}

INSTANTIATE_TEST_SUITE_P(Phones, AccountSheetTest,
                         ::testing::Values(Phone{405, 878}, Phone{1080, 1920}, Phone{1080, 2400}),
                         [](const auto& row) {
                           return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace sl
