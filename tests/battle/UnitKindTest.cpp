// A road asks the pool for the unit kind the profile has chosen; a kind
// outside 1 to 6 has no template: the pool says so and nothing is sent.
#include "support/BattleFixture.h"

#include "data/UserDataManager.h"
#include "platform/core/Log.h"

namespace sl::test {
namespace {

TEST_F(BattleTest, AUnitKindOutsideOneToSixIsReportedByThePoolAndSendsNothing) {
  const struct {
    int towerKind;  // 0 soldiers, 1 tanks
    int playerId, tankId;
    bool sent;
  } cases[] = {{0, 7, 1, false}, {1, 1, 0, false}, {0, 6, 0, true}, {1, 0, 6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.towerKind) + ", soldier " + std::to_string(c.playerId) + ", tank " +
                 std::to_string(c.tankId));
    Restart();
    UserDataManager::Instance()->UpdatePlayerID(c.playerId);
    UserDataManager::Instance()->UpdateTankID(c.tankId);
    Play(Layout({{{0, 0, -15}, 0, 20, c.towerKind}, {{0, 0, 15}, 2, 30}}));
    LogCapture log;
    DragTowers(0, 1);
    ASSERT_NE(RoadTo(0, 1), nullptr);
    Seconds(2);
    EXPECT_EQ(!Units(0).empty(), c.sent);
    const int reported = log.CountExact("the poolClassConfig is null==========");
    if (c.sent) {
      EXPECT_EQ(reported, 0);
    } else {
      EXPECT_EQ(reported, 1) << "every half second the road asks again, and is told once";
    }
  }
}

}  // namespace
}  // namespace sl::test
