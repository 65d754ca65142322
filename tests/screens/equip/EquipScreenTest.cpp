// The troop-equipment screen, played from the home screen: viewing troops,
// buying them with gold or a video, the equipped marks, the preview models,
// and the battle that follows sending the troop bought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Common.h"
#include "battle/GameCtrl.h"
#include "battle/ItemPlayer.h"
#include "battle/LevelConfigScriptObject.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/equip/EquipPanel.h"
#include "services/ADManager.h"
#include "support/ScreenFixture.h"

namespace sl::test {
namespace {

// Each test taps objects by name as a player would, then reads the outcome from the panel's own
// fields through `view`, from the profile, and in the gold test from the save file as well. A test
// that uses Buttons or Marks must call OpenEquip first, because both go through `view`, which is
// null until then. Troops are keyed as type * 1000 + id wherever one number names them: soldier 4
// is 1004, tank 1 is 2001.
class EquipScreenTest : public ScreenTest {
 protected:
  // Returns void because gtest's ASSERT macros return from the function they stand in. The panel
  // is fetched only after WaitPanel has seen it open.
  void OpenEquip() {
    ReachHomeScreen();
    TapOrFail("EquipBtn");
    ASSERT_TRUE(WaitPanel(host, PanelType::EquipPanel, 5)) << UiQuery::DumpUi();
    view = ViewOf<EquipPanel>(PanelType::EquipPanel);
    ASSERT_NE(view, nullptr);
  }
  // Type 1 reads the soldier table and any other value the tank table. The row is dereferenced
  // straight away, so the id must exist there.
  const PlayerConfigure& Config(int type, int id) const {
    auto* d = ConfigData::Instance();
    return type == 1 ? *d->GetPlayerConfigureByID(id) : *d->GetTankConfigureByID(id);
  }
  // The preview models standing under the preview root, by name.
  static std::vector<GameObject*> Models() {
    std::vector<GameObject*> out;
    Transform* root = Common::PlayerTrans();
    for (int i = 0; i < root->childCount(); ++i) out.push_back(root->GetChild(i)->gameObject());
    return out;
  }
  // Walks all models instead of stopping at the first active one, so that a second one showing is
  // reported. Returns null when none is active.
  static GameObject* ActiveModel() {
    GameObject* found = nullptr;
    for (GameObject* m : Models())
      if (m->activeSelf()) {
        EXPECT_EQ(found, nullptr) << "two preview models shown at once";
        found = m;
      }
    return found;
  }
  // Which of the four detail controls shows: 0 select, 1 equipped, 2 gold, 3 ad.
  std::vector<bool> Buttons() const {
    // Tests compare all four flags at once, so an extra control showing beside the right one fails
    // just as a missing one does.
    return {Active(view->selectBtn->gameObject()), Active(view->equipObj.Get()), Active(view->goldBtn->gameObject()),
            Active(view->adBtn->gameObject())};
  }
  // One flag per list item in list order, so index i stands for the troop with id i + 1.
  std::vector<bool> Marks(int type) const {
    std::vector<bool> out;
    for (auto& item : type == 1 ? view->playerItemArr : view->tankItemArr) out.push_back(item->selectObj->activeSelf());
    return out;
  }
  // A button without a sprite gives an empty name, which then fails the comparison instead of
  // crashing on it.
  static std::string SpriteOf(Button* b) { return b->image()->sprite ? b->image()->sprite->name : ""; }

  EquipPanel* view = nullptr;
};

TEST_F(EquipScreenTest, OpensOnTheEquippedSoldierWithItsMarkAndModel) {
  OpenEquip();
  const auto& rows = *ConfigData::Instance()->PlayerDataArr();
  ASSERT_EQ(view->playerItemArr.size(), rows.size());
  ASSERT_EQ(view->tankItemArr.size(), ConfigData::Instance()->TankArr()->size());
  // Type 1 and id 1 give 1 * 1000 + 1.
  EXPECT_EQ(view->selectID, 1001);
  EXPECT_EQ(TextOf("SoliderName"), Config(1, 1).name);
  EXPECT_EQ(TextOf("lvText"), "1");
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
  // Built to the table's length with only the first flag set, so a mark on any other soldier fails
  // too.
  std::vector<bool> marks(rows.size(), false);
  marks[0] = true;
  EXPECT_EQ(Marks(1), marks);
  // Bg_001c is on the chosen tab and Bg_001d on the other. List items follow the same idea below,
  // with Bg_007a on the selected one and Bg_007b on the rest.
  EXPECT_EQ(SpriteOf(view->soliderBtn.Get()), "Bg_001c");
  EXPECT_EQ(SpriteOf(view->tankBtn.Get()), "Bg_001d");
  EXPECT_EQ(SpriteOf(view->playerItemArr[0]->itemBtn.Get()), "Bg_007a");
  EXPECT_EQ(SpriteOf(view->playerItemArr[1]->itemBtn.Get()), "Bg_007b");
  // Every level reads 1, every power 500, and bonus texts show where a kind has one.
  for (auto& item : view->playerItemArr) {
    EXPECT_EQ(item->levelText->text, "1");
    EXPECT_EQ(item->powerText->text, "500");
    // Checked both ways: a kind with property type 0 must have its text switched off, and any
    // other kind must have it on.
    EXPECT_EQ(item->propertyText->enabled(), item->propertyType != 0);
  }
  ASSERT_NE(ActiveModel(), nullptr);
  EXPECT_EQ(ActiveModel()->name(), "Solider_001");
  EXPECT_TRUE(Common::PlayerCamera()->enabled()) << "the preview camera draws while the screen is open";
}

// One purchase attempt. A `missing` of 0 takes the buying branch of the test, anything else the
// refusal branch.
struct GoldCase {
  const char* label;
  int type;     // 1 soldier, 2 tank
  int id;       // a kind sold for gold
  int missing;  // gold short of the price
};

// Adds the parameter through WithParamInterface because the fixture already derives from gtest's
// Test. TestWithParam would bring in a second Test base.
class EquipGoldTest : public EquipScreenTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(EquipGoldTest, ExactlyEnoughGoldBuysAndEquipsOneLessAsksForGold) {
  const GoldCase& c = GetParam();
  OpenEquip();
  const PlayerConfigure& row = Config(c.type, c.id);
  // Lock type 1 means the kind is sold for gold, with lockValue as its price. The amounts below
  // mean nothing for a row locked in another way.
  ASSERT_EQ(row.lockType, 1);
  UserDataManager* profile = UserDataManager::Instance();
  // Puts the total right at the boundary: with `missing` 0 it equals the price, with 1 it is a
  // single coin below it.
  profile->UpdateGold(row.lockValue - c.missing);
  // The screen opens on the soldier tab, so only a tank needs the tab changed first.
  if (c.type == 2) TapOrFail("TanksBtn");
  // Item numbers count from zero while ids start at 1, so tank 4 is PlayerItem#3. Both tabs use
  // the same numbers, and the check on selectID shows that the tap reached the right list.
  TapOrFail("PlayerItem#" + std::to_string(c.id - 1));
  int key = c.type * 1000 + c.id;
  ASSERT_EQ(view->selectID, key);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(TextOf("GoldText"), std::to_string(row.lockValue));

  TapOrFail("GoldBtn");
  Json saved = SavedProfile();
  ASSERT_TRUE(saved.is_object());
  // Finds the troop's record in the save by its key. A null Json means the troop has no record,
  // which is what the refusal branch expects.
  auto savedRecord = [&]() -> Json {
    for (const Json& r : saved["soliderDataList"])
      if (r["id"] == key) return r;
    return Json();
  };
  // Read once after the tap, so the two branches only differ in the value they expect: the bought
  // id, or still 1.
  int equipped = c.type == 1 ? profile->PlayerID() : profile->TankID();
  const char* equippedKey = c.type == 1 ? "playerId" : "tankId";
  // Gold equal to the price must be enough, leaving a total of 0.
  if (c.missing == 0) {
    EXPECT_EQ(profile->TotalGold(), 0);
    ASSERT_NE(profile->GetSoliderDataByID(key), nullptr);
    EXPECT_EQ(equipped, c.id);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::LackPanel));
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
    std::vector<bool> marks = Marks(c.type);
    // Checks every item and not just the bought one, since the mark must also leave the troop
    // equipped before. For id 2 only index 1 may be set.
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], static_cast<int>(i) == c.id - 1) << "item " << i;
    // On disk: the troop unlocked at level 1, equipped, and the gold spent.
    EXPECT_EQ(saved["totalGold"], 0);
    EXPECT_EQ(saved[equippedKey], c.id);
    Json r = savedRecord();
    ASSERT_TRUE(r.is_object()) << saved.dump();
    EXPECT_EQ(r["type"], c.type);
    EXPECT_EQ(r["lv"], 1);
    EXPECT_EQ(r["propertyType"], 1);
    EXPECT_EQ(r["propertyValue"], 1.0);
  } else {
    // A refusal must leave everything as it was, in memory and in the save: gold, ownership, the
    // equipped troop and the gold button.
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::LackPanel));
    EXPECT_EQ(profile->TotalGold(), row.lockValue - c.missing) << "nothing is charged";
    EXPECT_EQ(profile->GetSoliderDataByID(key), nullptr);
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(saved[equippedKey], 1);
    EXPECT_TRUE(savedRecord().is_null());
  }
}

// The label becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores. The tank refusal uses id 4, so the gold path is tried on more than one
// tank.
INSTANTIATE_TEST_SUITE_P(Prices, EquipGoldTest,
                         ::testing::Values(GoldCase{"SoldierExact", 1, 2, 0}, GoldCase{"SoldierOneShort", 1, 2, 1},
                                           GoldCase{"TankExact", 2, 2, 0}, GoldCase{"TankOneShort", 2, 4, 1}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(EquipScreenTest, AnUnlockedTroopIsEquippedWithTheSelectButton) {
  OpenEquip();
  // Gives the player soldier 4 directly in the profile, with no purchase. The screen is already
  // open by then, so the tap on item 3 has to pick up the new record to show the select button.
  UserDataManager::Instance()->UpdateSoliderData(1004, 1, 1, 1, 1.0f);
  TapOrFail("PlayerItem#3");
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
  TapOrFail("SelectBtn");
  EXPECT_EQ(UserDataManager::Instance()->PlayerID(), 4);
  // The profile never had gold here, and equipping an owned troop must not need or change it.
  EXPECT_EQ(UserDataManager::Instance()->TotalGold(), 0);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(view->playerItemArr[3]->selectObj->activeSelf());
  EXPECT_FALSE(view->playerItemArr[0]->selectObj->activeSelf());
}

TEST_F(EquipScreenTest, AVideoUnlocksOnlyWhenItPays) {
  OpenEquip();
  int adKind = -1;
  // Takes the first soldier locked by a video from the table, so the test is not tied to a fixed
  // id. Once adKind is set, later rows are passed over.
  for (const auto& row : *ConfigData::Instance()->PlayerDataArr())
    if (row.lockType == 2 && adKind < 0) adKind = row.id;
  ASSERT_GT(adKind, 0);
  TapOrFail("PlayerItem#" + std::to_string(adKind - 1));
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, true}));

  // No video ready: a tip, nothing unlocked.
  TapOrFail("ADBtn");
  host.RunFrames(5);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_EQ(UserDataManager::Instance()->GetSoliderDataByID(1000 + adKind), nullptr);
  EXPECT_EQ(UserDataManager::Instance()->PlayerID(), 1);
  UIPanelManager::Instance()->ClosePanel(PanelType::TipPanel);

  // A video that is watched through pays, and the troop is unlocked and equipped.
  AdFill& reward = SimulatedAdNetwork::Script().reward;
  // Changes what the simulated network offers from now on: a video that loads in 0.1 seconds and
  // is watched to the end in 0.2.
  reward = {.fill = true, .loadSeconds = 0.1f, .viewer = AdViewer::WatchToEnd, .viewSeconds = 0.2f};
  ADManager::Instance()->LoadReward();
  // One second outlasts the 0.1 second load, so the video is ready before the button is tapped
  // again.
  host.RunGameSeconds(1.0f);
  TapOrFail("ADBtn");
  // Soldier 1 is equipped until the reward arrives, so a change of PlayerID signals that it has
  // been paid.
  ASSERT_TRUE(host.RunUntil([] { return UserDataManager::Instance()->PlayerID() != 1; }, 600)) << "the reward never came";
  EXPECT_EQ(UserDataManager::Instance()->PlayerID(), adKind);
  ASSERT_NE(UserDataManager::Instance()->GetSoliderDataByID(1000 + adKind), nullptr);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
}

// A video reward that arrives after the player moved to the other tab: the
// tab goes back to the troop unlocked, so the list and the detail agree.
TEST_F(EquipScreenTest, TheTabFollowsTheTroopAVideoUnlocked) {
  OpenEquip();
  int adKind = -1;
  for (const auto& row : *ConfigData::Instance()->PlayerDataArr())
    if (row.lockType == 2 && adKind < 0) adKind = row.id;
  ASSERT_GT(adKind, 0);
  AdFill& reward = SimulatedAdNetwork::Script().reward;
  // The video lasts a full second here, which leaves time to switch tabs before it pays.
  reward = {.fill = true, .loadSeconds = 0.1f, .viewer = AdViewer::WatchToEnd, .viewSeconds = 1.0f};
  ADManager::Instance()->LoadReward();
  host.RunGameSeconds(1.0f);
  TapOrFail("PlayerItem#" + std::to_string(adKind - 1));
  TapOrFail("ADBtn");
  TapOrFail("TanksBtn");
  // Proves the switch happened before the reward. Without it, finding tab 1 at the end could just
  // mean the tab had never changed.
  ASSERT_EQ(view->tabState, 2) << "the tank list shows while the video plays";
  ASSERT_TRUE(host.RunUntil([] { return UserDataManager::Instance()->PlayerID() != 1; }, 600)) << "the reward never came";

  EXPECT_EQ(view->tabState, 1);
  EXPECT_EQ(SpriteOf(view->soliderBtn.Get()), "Bg_001c");
  EXPECT_EQ(SpriteOf(view->tankBtn.Get()), "Bg_001d");
  EXPECT_TRUE(view->soliderContentTrans->gameObject()->activeSelf());
  EXPECT_FALSE(view->tankContentTrans->gameObject()->activeSelf());
  // The scroll view must be given the soldier list along with the tab, or it would go on scrolling
  // the hidden tank list.
  EXPECT_EQ(view->itemList->content.Get(), view->soliderContentTrans.Get());
  EXPECT_EQ(view->selectID, 1000 + adKind);
  EXPECT_EQ(TextOf("SoliderName"), Config(1, adKind).name) << "the detail shows the troop unlocked";
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
  const auto& items = view->playerItemArr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The selected background and the equipped mark must agree on one item, the one at index
    // adKind - 1, and be absent from all others.
    EXPECT_EQ(SpriteOf(items[i]->itemBtn.Get()), static_cast<int>(i) == adKind - 1 ? "Bg_007a" : "Bg_007b") << i;
    EXPECT_EQ(items[i]->selectObj->activeSelf(), static_cast<int>(i) == adKind - 1) << "equipped mark " << i;
  }
  GameObject* shown = ActiveModel();
  ASSERT_NE(shown, nullptr);
  // Compares the object itself with the panel's entry for that key, not merely its name.
  EXPECT_EQ(shown, view->playerDic[1000 + adKind].Get()) << "the preview shows it too";
}

TEST_F(EquipScreenTest, PreviewModelsAreLoadedOncePerTroopAndGoWithTheScreen) {
  OpenEquip();
  ASSERT_EQ(Models().size(), 1u);
  // Kept so that later checks can compare identity. A reloaded model would have the same name but
  // be a different object.
  Handle<GameObject> first = ActiveModel();

  TapOrFail("PlayerItem#0");  // the same troop again
  EXPECT_EQ(Models().size(), 1u);
  EXPECT_EQ(ActiveModel(), first.Get());

  TapOrFail("PlayerItem#1");
  EXPECT_EQ(Models().size(), 2u);
  EXPECT_EQ(ActiveModel()->name(), "Solider_002");
  TapOrFail("PlayerItem#0");
  EXPECT_EQ(Models().size(), 2u);
  EXPECT_EQ(ActiveModel(), first.Get()) << "the first model is shown again, not loaded anew";

  // The tank tab hides the soldier and shows the equipped tank.
  TapOrFail("TanksBtn");
  // Two soldiers and one tank: models viewed before stay under the root, inactive, so the count
  // grows only when a new troop is shown.
  EXPECT_EQ(Models().size(), 3u);
  EXPECT_EQ(ActiveModel()->name(), "Tank_001");
  EXPECT_EQ(view->selectID, 2001);
  EXPECT_EQ(SpriteOf(view->tankBtn.Get()), "Bg_001c");
  EXPECT_EQ(SpriteOf(view->soliderBtn.Get()), "Bg_001d");
  EXPECT_TRUE(Active(view->tankContentTrans->gameObject()));
  EXPECT_FALSE(Active(view->soliderContentTrans->gameObject()));
  EXPECT_EQ(view->itemList->content.Get(), view->tankContentTrans.Get());
  TapOrFail("SoliderBtn");
  // Going back to a tab seen before loads nothing, so the count stays at three.
  EXPECT_EQ(Models().size(), 3u);
  EXPECT_EQ(ActiveModel(), first.Get());
  EXPECT_EQ(view->itemList->content.Get(), view->soliderContentTrans.Get());

  // Leaving through the battle tab clears the preview at once.
  TapOrFail("BattleBtn");
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::EquipPanel));
  // Models, the panel's dictionary and the camera are checked together, since a leftover entry in
  // the dictionary would refer to a model that is gone.
  EXPECT_TRUE(Models().empty());
  EXPECT_TRUE(view->playerDic.empty());
  EXPECT_FALSE(Common::PlayerCamera()->enabled());
  TapOrFail("EquipBtn");
  ASSERT_EQ(Models().size(), 1u);
  // After reopening, the soldier is loaded anew, so it must be another object, and the count
  // starts again from 1.
  EXPECT_NE(ActiveModel(), first.Get());
  EXPECT_EQ(ActiveModel()->name(), "Solider_001");
}

// Each preview looks like the battle unit of its kind (the same model),
// without the battle's parts (its owner badges among them).
TEST_F(EquipScreenTest, EachPreviewShowsItsBattleUnitsModel) {
  // The screen is never opened here. The test needs only the tables, which supply the preview
  // paths, so it waits for those.
  ASSERT_TRUE(host.RunUntil([] { return TablesLoaded(); }, 600));
  static const char* kSoldierUnits[] = {"Solider", "Solider2", "Solider3", "Solider4", "Solider5", "Solider6"};
  static const char* kTankUnits[] = {"Tank", "Tank2", "Tank3", "Tank4", "Tank5", "Tank6"};
  ConfigData* d = ConfigData::Instance();
  for (int id = 1; id <= 6; ++id) {
    for (int type = 1; type <= 2; ++type) {
      std::string path = type == 1 ? d->GetPlayerPrefabPath(id) : d->GetTankPrefab(id);
      // Both name lists are indexed by id - 1. Id 1 gives the name without a number, and id 2
      // gives Solider2 or Tank2.
      std::string unit = std::string("Prefabs/") + (type == 1 ? kSoldierUnits : kTankUnits)[id - 1];
      auto preview = Resources::LoadJson(path);
      auto battle = Resources::LoadJson(unit);
      ASSERT_TRUE(preview && battle) << path << " / " << unit;
      // The battle's owner badges (parts with an "owner") are not the look.
      auto model = [](const Json& t) {
        // Each child is taken by value, so the badge parts are removed from a copy and the loaded
        // prefab stays as it was.
        for (Json c : t["children"])
          if (c["name"] == "Model") {
            for (Json& comp : c["components"]) {
              // Components without mesh parts are left as they are and still take part in the
              // comparison.
              if (!comp.contains("mesh") || !comp["mesh"].contains("parts")) continue;
              Json kept = Json::array();
              for (const Json& part : comp["mesh"]["parts"])
                if (!part.contains("owner")) kept.push_back(part);
              comp["mesh"]["parts"] = kept;
            }
            return c;
          }
        return Json();
      };
      EXPECT_EQ(model(*preview), model(*battle)) << path << " drifted from " << unit;
      // Equal models do not show that the battle logic is absent, so the prefab is also
      // instantiated and searched, children included, for an ItemPlayer.
      GameObject* go = GameTools::ResourceLoad(path, Common::PlayerTrans());
      ASSERT_NE(go, nullptr) << path;
      EXPECT_EQ(go->GetComponentInChildren<ItemPlayer>(), nullptr) << path << " carries a battle unit";
    }
  }
}

TEST_F(EquipScreenTest, TheNextBattleSendsTheSoldierBought) {
  OpenEquip();
  const PlayerConfigure& row = Config(1, 2);
  UserDataManager::Instance()->UpdateGold(row.lockValue);
  TapOrFail("PlayerItem#1");
  TapOrFail("GoldBtn");
  ASSERT_EQ(UserDataManager::Instance()->PlayerID(), 2);
  TapOrFail("BattleBtn");
  ASSERT_TRUE(WaitPanel(host, PanelType::GamePanel, 5));
  TapOrFail("StartBtn");
  ASSERT_TRUE(WaitPanel(host, PanelType::BattlePanel, 5)) << UiQuery::DumpUi();
  host.RunFrames(3);

  // Lay a road from the blue tower to its neighbour, as a player drags.
  const LevelConfig* level = LevelConfigScriptObject::Instance()->GetLevelByID(UserDataManager::Instance()->LevelID());
  ASSERT_NE(level, nullptr);
  int from = -1;
  // Color 0 with attack 0 picks out the blue tower. If several match, the last one is used.
  for (std::size_t i = 0; i < level->ItemArr.size(); ++i)
    if (level->ItemArr[i].ItemColor == 0 && level->ItemArr[i].ItemAttack == 0) from = static_cast<int>(i);
  ASSERT_GE(from, 0);
  // Any tower other than the starting one will do: index 0, or index 1 when the road starts at 0.
  int to = from == 0 ? 1 : 0;
  // Projects a point 1.5 units above the tower's position through the game camera and drops the
  // depth, giving the screen position the drag needs.
  auto screen = [&](int i) {
    Vector3 s = Common::GameCamera()->WorldToScreenPoint(level->ItemArr[i].ItemPos + Vector3{0, 1.5f, 0});
    return Vector2{s.x, s.y};
  };
  host.Drag(screen(from), screen(to));
  host.RunGameSeconds(3.0f);

  int soldiers = 0;
  Transform* units = Common::LevelPlayerTrans();
  for (int i = 0; i < units->childCount(); ++i) {
    ItemPlayer* unit = units->GetChild(i)->gameObject()->GetComponent<ItemPlayer>();
    // Skips dead units and tanks. The last comparison relies on the order of PoolType, where the
    // soldier kind expected here comes before Tank2.
    if (!unit || !unit->IsAlive || unit->PoolKind() == PoolType::Tank || unit->PoolKind() >= PoolType::Tank2) continue;
    ++soldiers;
    EXPECT_EQ(unit->PoolKind(), PoolType::Solider2) << units->GetChild(i)->gameObject()->name();
  }
  // Without this, a battle in which no soldier set out would pass, since the loop would have
  // checked nothing.
  EXPECT_GT(soldiers, 0) << "no soldier left the blue tower";
}

}  // namespace
}  // namespace sl::test
