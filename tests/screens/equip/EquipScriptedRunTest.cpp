// Whole runs of the game as the command line makes them, for the troop and
// character screens: a level-3 profile written as a save file, scripts that
// buy a soldier and fight with it, then change the name and head, and the UI
// dump and save file read at the end. The battle's units are read in the
// running game once the script quits.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Common.h"
#include "battle/ItemPlayer.h"
#include "battle/PoolType.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/serial/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl::test {
namespace {

constexpr int kSecondSoldier = 2;
constexpr int kOwnedHead = 3;  // owned besides head 1, not in use

// The second soldier bought on the troop screen, then a battle with the bot.
// `afterGold` closes whatever the gold button opened.
std::string BuyAndFight(const std::string& afterGold) {
  return std::string(
             "{\"tap\": \"LoginBtn\", \"t\": 0.5}\n"
             "{\"wait\": \"GamePanel\", \"timeout\": 60}\n"
             "{\"tap\": \"EquipBtn\"}\n"
             "{\"wait\": \"EquipPanel\", \"timeout\": 5}\n"
             "{\"tap\": \"PlayerItem#1\", \"after\": 0.3}\n"
             "{\"tap\": \"GoldBtn\", \"after\": 0.3}\n") +
         afterGold +
         "{\"tap\": \"BattleBtn\", \"after\": 0.3}\n"
         "{\"wait\": \"GamePanel\", \"timeout\": 5}\n"
         "{\"tap\": \"StartBtn\"}\n"
         "{\"wait\": \"BattlePanel\", \"timeout\": 10}\n"
         "{\"bot\": \"greedy\"}\n"
         "{\"quit\": true, \"after\": 5}\n";
}

// On the account the first run signed in with: no login button this time.
const char* kNameAndHead =
    "{\"wait\": \"GamePanel\", \"timeout\": 60}\n"
    "{\"tap\": \"PlayerBtn\"}\n"
    "{\"wait\": \"CharacterPanel\", \"timeout\": 5}\n"
    "{\"tap\": \"PlayerNameBtn\", \"after\": 0.3}\n"
    "{\"tap\": \"HeadItem#2\", \"after\": 0.3}\n"
    "{\"tap\": \"CloseBtn\", \"after\": 0.3}\n"
    "{\"quit\": true, \"after\": 0.5}\n";

struct RunResult : ScriptedRunResult {
  std::string homeName;  // the navigation bar's name, last seen during the run
};

class EquipScriptedRun : public ::testing::Test {
 protected:
  static void WriteProfile(const std::string& folder, const std::string& json) {
    std::string why;
    ASSERT_TRUE(WriteSaveFile(folder, json, &why)) << why;
  }
  static std::string Profile(int gold) {
    return "{\"levelID\": 3, \"totalGold\": " + std::to_string(gold) + ", \"headList\": [1, " +
           std::to_string(kOwnedHead) + "]}";
  }

  // `siegeline --headless --data-dir D --seed S --script F --ui-dump U`;
  // `inspect` looks at the game after the last frame, before it is torn down.
  RunResult Run(const std::string& folder, const std::string& script, std::uint64_t seed,
                const std::function<void()>& inspect = nullptr) {
    RunResult r;
    ScriptedRunOptions how{.dataDir = folder,
                           .scriptFile = folder + "/run" + std::to_string(seed) + ".jsonl",
                           .dumpFile = folder + "/ui" + std::to_string(seed) + ".json",
                           .seed = seed,
                           .maxFrames = 60 * 900,
                           .eachFrame = [&r] {
                             if (std::string name = BarName(); !name.empty()) r.homeName = name;
                           },
                           .beforeFinish = inspect};
    static_cast<ScriptedRunResult&>(r) = PlayScriptedRun(script, how);
    return r;
  }

  // A save file the game never rewrote keeps only the keys written above.
  static int IntOr(const Json& profile, const char* key, int fallback) {
    return profile.contains(key) ? profile[key].get<int>() : fallback;
  }
  static Json Troop(const Json& profile, int key) {
    if (!profile.contains("soliderDataList")) return Json();
    for (const Json& t : profile["soliderDataList"])
      if (t["id"] == key) return t;
    return Json();
  }

  // The navigation bar's name while it shows ("" when it does not).
  static std::string BarName() {
    GameObject* go = GameObject::Find("Game/UIRoot/SecondLayer/CommonPanel/TopBar/PlayerName");
    Text* text = go && go->activeInHierarchy() ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }

  // The live units of the battle by kind, read while the game still runs.
  static std::vector<PoolType> Units() {
    std::vector<PoolType> out;
    Transform* units = Common::LevelPlayerTrans();
    for (int i = 0; units && i < units->childCount(); ++i) {
      GameObject* go = units->GetChild(i)->gameObject();
      ItemPlayer* unit = go->GetComponent<ItemPlayer>();
      if (unit && unit->IsAlive && go->activeInHierarchy()) out.push_back(unit->PoolKind());
    }
    return out;
  }

  TempDir dir;
};

struct BuyCase {
  const char* label;
  bool enoughGold;  // 10 000 gold, else none
  const char* afterGold;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.label; }

class EquipBuyRun : public EquipScriptedRun, public ::testing::WithParamInterface<BuyCase> {};

// Bought: the save holds the troop, equipped, and the price spent, and the
// battle sends it. Too poor: the lack-of-gold dialog, closed by the player,
// and nothing changes, the battle sending the first soldier.
TEST_P(EquipBuyRun, TheBattleAfterTheTroopScreenSendsTheSoldierTheSaveHolds) {
  const BuyCase& c = GetParam();
  const int gold = c.enoughGold ? 10000 : 0;
  const std::string folder = (dir.Path() / "buy").string();
  WriteProfile(folder, Profile(gold));
  int price = -1, lockType = -1;
  std::vector<PoolType> units;
  RunResult r = Run(folder, BuyAndFight(c.afterGold), 1, [&] {
    const PlayerConfigure* row = ConfigData::Instance()->GetPlayerConfigureByID(kSecondSoldier);
    if (row) {
      price = row->lockValue;
      lockType = row->lockType;
    }
    units = Units();
  });
  ASSERT_EQ(r.exitCode, 0) << r.error;
  ASSERT_EQ(lockType, 1) << "the second soldier is sold for gold";
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 10000);
  const int left = c.enoughGold ? gold - price : gold;

  EXPECT_EQ(DumpOpenPanels(r.dump), std::vector<std::string>{"BattlePanel"});
  EXPECT_EQ(DumpTexts(r.dump, "BattlePanel/Gold/GoldNum"), std::vector<std::string>{std::to_string(left)});

  ASSERT_TRUE(r.profile.is_object());
  EXPECT_EQ(IntOr(r.profile, "totalGold", 0), left);
  EXPECT_EQ(IntOr(r.profile, "playerId", 1), c.enoughGold ? kSecondSoldier : 1);
  EXPECT_EQ(IntOr(r.profile, "tankId", 1), 1);
  Json troop = Troop(r.profile, 1000 + kSecondSoldier);
  if (c.enoughGold) {
    ASSERT_TRUE(troop.is_object()) << r.profile.dump();
    EXPECT_EQ(troop["type"], 1);
    EXPECT_EQ(troop["lv"], 1);
    EXPECT_EQ(troop["propertyType"], 1);
    EXPECT_EQ(troop["propertyValue"], 1.0);
    EXPECT_TRUE(Troop(r.profile, 1001).is_object()) << "the first soldier stays owned";
  } else {
    EXPECT_TRUE(troop.is_null()) << r.profile.dump();
  }

  // Both colours' soldiers come from the equipped kind; tanks stay the first.
  const PoolType soldier = c.enoughGold ? PoolType::Solider2 : PoolType::Solider;
  int soldiers = 0;
  for (PoolType kind : units) {
    EXPECT_TRUE(kind == soldier || kind == PoolType::Tank) << "unit of pool kind " << static_cast<int>(kind);
    soldiers += kind == soldier;
  }
  EXPECT_GT(soldiers, 0) << "no soldier left a tower";
}

INSTANTIATE_TEST_SUITE_P(Gold, EquipBuyRun,
                         ::testing::Values(BuyCase{"Bought", true, ""},
                                           BuyCase{"TooPoor", false,
                                                   "{\"wait\": \"LackPanel\", \"timeout\": 2}\n"
                                                   "{\"tap\": \"CloseBtn\", \"after\": 0.3}\n"}),
                         [](const auto& row) { return std::string(row.param.label); });

// The second run starts from the first one's save and account: a new name
// and an owned head, on the navigation bar and in the save, the troop bought
// and the gold untouched.
TEST_F(EquipScriptedRun, TheCharacterScreenChangesNameAndHeadOnTheSaveOfTheBuy) {
  const std::string folder = (dir.Path() / "both").string();
  WriteProfile(folder, Profile(10000));
  RunResult first = Run(folder, BuyAndFight(""), 1);
  ASSERT_EQ(first.exitCode, 0) << first.error;
  ASSERT_TRUE(first.profile.is_object());
  ASSERT_FALSE(first.homeName.empty()) << "the navigation bar never showed a name";

  std::string savedName, barIcon, headIcon;
  RunResult second = Run(folder, kNameAndHead, 2, [&] {
    savedName = ConfigData::Instance()->GetPlayerNameByID(UserDataManager::Instance()->PlayerNameId());
    headIcon = ConfigData::Instance()->GetHeadIcon(kOwnedHead);
    GameObject* icon = GameObject::Find("Game/UIRoot/SecondLayer/CommonPanel/TopBar/PlayerBtn/PlayerIcon");
    Image* image = icon ? icon->GetComponent<Image>() : nullptr;
    barIcon = image && image->sprite ? image->sprite->name : "";
  });
  ASSERT_EQ(second.exitCode, 0) << second.error;

  EXPECT_EQ(DumpOpenPanels(second.dump), (std::vector<std::string>{"CommonPanel", "GamePanel"}));
  const std::vector<std::string> bar = DumpTexts(second.dump, "CommonPanel/TopBar/PlayerName");
  ASSERT_EQ(bar.size(), 1u) << second.dump.dump();
  EXPECT_NE(bar[0], first.homeName);
  EXPECT_EQ(bar[0], savedName);
  EXPECT_EQ(barIcon, headIcon);

  ASSERT_TRUE(second.profile.is_object());
  EXPECT_NE(second.profile["playerNameId"], first.profile["playerNameId"]);
  EXPECT_EQ(second.profile["headId"], kOwnedHead);
  EXPECT_EQ(second.profile["headList"], first.profile["headList"]);
  EXPECT_EQ(second.profile["totalGold"], first.profile["totalGold"]);
  EXPECT_EQ(second.profile["playerId"], kSecondSoldier);
  EXPECT_EQ(second.profile["soliderDataList"], first.profile["soliderDataList"]);
}

}  // namespace
}  // namespace sl::test
