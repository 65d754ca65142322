// The equipment cards on the smallest and the tallest phone: every part of
// every card, soldiers and tanks, stays inside the card's border and reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "screens/equip/EquipPanel.h"
#include "support/Readable.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl::test {
namespace {

struct Phone {
  int width, height;
};

class EquipCardLayout : public ::testing::TestWithParam<Phone> {
 protected:
  TempDir dir;
};

// How far inside the card's edge its parts stay: the border drawn there.
constexpr float kBorderPixelsAt720 = 6.0f;

TEST_P(EquipCardLayout, EveryCardsPartsStayInsideItsBorderAndRead) {
  const Phone phone = GetParam();
  HeadlessHost host({.screenWidth = phone.width, .screenHeight = phone.height, .dataDir = dir.Str(), .seed = 5});
  UserDataManager::Instance()->SetLevelID(6);
  ASSERT_TRUE(host.RunUntil([] { return ConfigData::Instance()->PlayerDataArr() && ConfigData::Instance()->TankArr(); }, 600));
  ASSERT_TRUE(ReachHome(host));
  std::string why;
  ASSERT_TRUE(Tap(host, "EquipBtn", &why)) << why;
  ASSERT_TRUE(WaitPanel(host, PanelType::EquipPanel, 5));
  EquipPanel* view = PanelView<EquipPanel>(PanelType::EquipPanel);
  ASSERT_NE(view, nullptr);
  const float inset = kBorderPixelsAt720 * static_cast<float>(phone.width) / 720.0f;
  for (const char* tab : {"SoliderBtn", "TanksBtn"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(Tap(host, tab, &why)) << why;
    host.RunFrames(2);
    const auto& items = std::string(tab) == "SoliderBtn" ? view->playerItemArr : view->tankItemArr;
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
      GameObject* card = item->itemObj.Get();
      SCOPED_TRACE(UiQuery::PathOf(card));
      ScreenBox inside = BoxOf(card);
      inside.lo = inside.lo + Vector2{inset, inset};
      inside.hi = inside.hi - Vector2{inset, inset};
      // The level badge and the equipped mark sit on the border by design.
      // A troop without a bonus shows no bonus row: four parts at least.
      EXPECT_GE(ExpectReadable(card, inside, {"/Level", "/SelectImage"}, false), 4);
      for (const char* part : {"Power/Label", "Power/PowerValue", "Property/PropertyValue", "PlayerName"}) {
        Transform* t = card->transform()->Find(part);
        ASSERT_NE(t, nullptr) << part;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, EquipCardLayout, ::testing::Values(Phone{405, 878}, Phone{1080, 2400}),
                         [](const auto& row) {
                           return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace sl::test
