// The battle HUD over real battles: tower read-outs, the share bar, the
// tutorial hand, the boost and back buttons, played through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Common.h"
#include "battle/ItemConfigManager.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "screens/battle/BattlePanel.h"
#include "support/BattleScreens.h"

namespace sl {
namespace {

using test::TowerAt;
using test::Towers;

// Runs real battles from small literal layouts and compares the HUD's widgets with the battle's
// own state. A test starts a battle, moves the pointer or lets time pass, runs at least a frame
// where the panel has to catch up, and then reads the widgets back. Read-outs are found through
// the tower's instance ID, the key of the panel's TowerDic, so tests can speak of towers by their
// place in the layout. The fixture's helpers share the battle, the pointer and the host of the
// base fixture.
class HudTest : public test::BattleScreenTest {
 protected:
  BattlePanel* Hud() { return ViewOf<BattlePanel>(PanelType::BattlePanel); }
  // The read-out over the tower at `index` in layout order.
  TowerInfo* Readout(int index) {
    // Null covers three cases: an index with no tower, a HUD that is not open, and a tower the HUD
    // has no entry for. The opening test relies on the last one.
    ItemConfig* tower = battle->Tower(index);
    BattlePanel* hud = Hud();
    if (!tower || !hud) return nullptr;
    auto it = hud->TowerDic().find(tower->InstanceID());
    return it == hud->TowerDic().end() ? nullptr : it->second.get();
  }
  std::string ReadoutText(int index) {
    TowerInfo* info = Readout(index);
    // A missing read-out gives a text no tower shows, so a comparison fails with a readable
    // message instead of a crash.
    return info && info->towerBloodText ? info->towerBloodText->text : "<none>";
  }
  // The pips as a player sees them: 'a' lit, 'b' free, '-' hidden.
  std::string Pips(int index) {
    // With no read-out the result is empty, which differs from any three-pip pattern. One road out
    // of two slots reads "ab-".
    std::string out;
    if (TowerInfo* info = Readout(index))
      for (const auto& h : info->pointArr) {
        Image* pip = h.Get();
        // Hidden is tested before the sprite, because a disabled pip may still hold the lit or
        // free picture. A dead handle counts as hidden too.
        if (!pip || !pip->enabled()) out += '-';
        else out += pip->sprite && pip->sprite->name == "Mark_a" ? 'a' : 'b';
      }
    return out;
  }
  GameObject* Hand() { return PanelChild(PanelType::BattlePanel, "HandTrans"); }
  bool HandShown() {
    GameObject* hand = Hand();
    // An inactive parent hides the hand as well, so its own active flag would not be enough.
    return hand && hand->activeInHierarchy();
  }
  // Does not check for a missing hand: assert HandShown() first.
  Vector2 HandAt() { return Hand()->rectTransform()->anchoredPosition; }
  int BlueTower() {
    // Tower() returning null ends the layout, so the loop needs no count. Type 0 is the player's
    // blue.
    for (int i = 0; battle->Tower(i); ++i)
      if (battle->Tower(i)->ItemType() == 0) return i;
    return -1;
  }
  int NearestTo(int index) {
    // Squared distances order the same as real ones. The tower itself, at distance 0, must be
    // skipped or it would win; on a tie the lower index stays, and a lone tower gives -1.
    Vector3 at = battle->Tower(index)->transform()->position();
    int best = -1;
    float bestD = 1e30f;
    for (int i = 0; battle->Tower(i); ++i) {
      float d = (battle->Tower(i)->transform()->position() - at).SqrLength();
      if (i != index && d < bestD) best = i, bestD = d;
    }
    return best;
  }
  void Drag(int from, int to) {
    pointer->Drag(from, to);
    // The drag is played over frames, so they must run before the caller looks at the road.
    host().RunFrames(pointer->Frames());
  }
};

TEST_F(HudTest, ReadoutShowsTroopsUpToTheCapAndPopsOnlyBelowIt) {
  // Two blue towers grow a troop every 3 s while they hold no road.
  StartBattle(Towers({{{-12, 0, -20}, 0, 63}, {{12, 0, -20}, 0, 64}, {{0, 0, 20}, 2, 5}}));
  struct Expect {
    int tower;
    const char* text;
    bool pops;
  };
  // Keeps the largest scale seen over the whole window, since a pop is short and a single look
  // could miss it. The scale is read before each frame, so the state at the call counts too.
  auto largestScales = [&](float seconds) {
    std::vector<float> largest(3, 0.0f);
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      for (int i = 0; i < 3; ++i)
        largest[static_cast<std::size_t>(i)] =
            std::max(largest[static_cast<std::size_t>(i)], Readout(i)->towerBloodTrans->localScale().x);
      host().RunFrames(1);
    }
    return largest;
  };
  // The window is far shorter than the 3 s a troop takes to grow, so tower 0 still reads 63 when
  // the texts are checked.
  std::vector<float> popped = largestScales(0.35f);
  for (const Expect& e : {Expect{0, "63", true}, Expect{1, "Max", false}, Expect{2, "5", true}}) {
    EXPECT_EQ(ReadoutText(e.tower), e.text) << "tower " << e.tower;
    if (e.pops) {
      EXPECT_GT(popped[static_cast<std::size_t>(e.tower)], 1.4f) << "tower " << e.tower << " pops";
    } else {
      // The maximum starts at 0, so exactly 1 means the scale was read and never rose above normal
      // size.
      EXPECT_FLOAT_EQ(popped[static_cast<std::size_t>(e.tower)], 1.0f) << "tower " << e.tower << " does not pop";
    }
    EXPECT_FLOAT_EQ(Readout(e.tower)->towerBloodTrans->localScale().x, 1.0f) << "back to size after the pop";
  }

  // 63 grows to the cap: "Max" from then on, without a pop.
  ASSERT_TRUE(Until([&] { return battle->Tower(0)->BloodValue() >= 64; }, 5));
  // Gives the HUD a frame to take in the 64th troop before sampling starts.
  host().RunFrames(1);
  std::vector<float> after = largestScales(0.35f);
  EXPECT_EQ(ReadoutText(0), "Max");
  EXPECT_FLOAT_EQ(after[0], 1.0f);
}

TEST_F(HudTest, PipsShowTheRoadSlotsOfTheTowersLevel) {
  struct Case {
    int blood;  // 1..9 level 1, 10..29 level 2, 30.. level 3
    int roads;
    const char* pips;
    std::vector<float> xs;  // where the shown pips sit, at y -40
  };
  // The level sets how many pips show, centred and 30 apart: one sits at 0, two at -15 and 15,
  // three at -30, 0 and 30. Roads light them from the left, so 20 troops with one road give "ab-".
  const Case cases[] = {
      {5, 0, "b--", {0}},         {5, 1, "a--", {0}},          {20, 1, "ab-", {-15, 15}},
      {20, 2, "aa-", {-15, 15}},  {40, 0, "bbb", {-30, 0, 30}}, {40, 1, "abb", {-30, 0, 30}},
      {40, 3, "aaa", {-30, 0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("blood " + std::to_string(c.blood) + ", roads " + std::to_string(c.roads));
    StartBattle(Towers({{{0, 0, -22}, 0, c.blood},
                        {{-14, 0, 12}, 2, 60},
                        {{0, 0, 20}, 2, 60},
                        {{14, 0, 12}, 2, 60}}));
    // Road r goes to tower r + 1, so three roads use up the three targets and no pair is dragged
    // twice, whatever the case.
    for (int r = 0; r < c.roads; ++r) Drag(0, r + 1);
    // Stops here if a drag laid no road, so that a wrong pip below can only be blamed on the
    // read-out.
    ASSERT_EQ(battle->Tower(0)->RoadNum(), c.roads);
    EXPECT_EQ(Pips(0), c.pips);
    TowerInfo* info = Readout(0);
    ASSERT_EQ(info->pointArr.size(), 3u) << "the template's three pips, and nothing else";
    // Positions are checked for shown pips only; where a hidden one sits does not matter.
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      Vector2 at = info->pointArr[i]->rectTransform()->anchoredPosition;
      EXPECT_FLOAT_EQ(at.x, c.xs[i]) << "pip " << i;
      EXPECT_FLOAT_EQ(at.y, -40.0f) << "pip " << i;
    }
  }
}

TEST_F(HudTest, PipsLightWhenAnEnemyTowerLaysItsOwnRoad) {
  // The enemy decides by itself, with no drag and no troop change around it.
  struct Case {
    int blood;
    const char* pips;
  };
  for (const Case& c : {Case{5, "a--"}, Case{20, "ab-"}}) {
    SCOPED_TRACE("red blood " + std::to_string(c.blood));
    StartBattle(Towers({{{0, 0, -24}, 0, 10}, {{0, 0, 20}, 1, c.blood}, {{14, 0, 6}, 2, 60}}));
    ItemConfig* red = battle->Tower(1);
    // The wait is long because the enemy picks its own moment; it ends as soon as the road is
    // there.
    ASSERT_TRUE(Until([&] { return red->RoadNum() == 1; }, 40)) << "the red tower lays a road";
    host().RunFrames(1);
    EXPECT_EQ(Pips(1), c.pips);
  }
}

TEST_F(HudTest, ReadoutFollowsItsTowerOnScreenAtEverySize) {
  const LevelConfig layout =
      Towers({{{-16, 0, -30}, 0, 12}, {{15, 0, -5}, 3, 40}, {{0, 0, 0}, 2, 8}, {{-10, 0, 30}, 1, 25}});
  for (auto [w, h] : {std::pair{405, 878}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The size is set before the battle starts, so the panel and cameras are already working at it
    // when positions are compared.
    Screen::SetSize(w, h);
    StartBattle(layout);
    for (int i = 0; i < 4; ++i) {
      ItemConfig* tower = battle->Tower(i);
      const TowerData& data = battle->Watch().Readouts().at(tower->InstanceID());
      // The anchor goes through the battlefield camera and the read-out through the UI camera.
      // Their world spaces differ, so the two can only be compared in screen pixels.
      Vector3 want = Camera::main()->WorldToScreenPoint(data.pos);
      Vector3 base = Camera::main()->WorldToScreenPoint(tower->transform()->position());
      Vector3 shown = Common::UICamera()->WorldToScreenPoint(Readout(i)->infoTrans->position());
      EXPECT_NEAR(shown.x, want.x, 1.0f) << "tower " << i;
      EXPECT_NEAR(shown.y, want.y, 1.0f) << "tower " << i;
      EXPECT_NEAR(shown.x, base.x, 1.0f) << "straight over the tower";
      // The gap scales with the screen: about 9 pixels at a height of 878, 24 at 2400.
      EXPECT_GT(shown.y, base.y + h * 0.01f) << "above the tower, not on it";
      // Only the read-out's anchor point is held to the screen here, not its full width. The
      // towers at x -16 and 15 are the ones near the sides.
      EXPECT_GE(shown.x, 0.0f);
      EXPECT_LE(shown.x, static_cast<float>(w));
    }
  }
}

TEST_F(HudTest, BottomButtonsAndCaptionsClearTheBanner) {
  // The banner shows all through a battle along the bottom 150 pixels
  // (ADManager::ShowBanner); the buttons and their captions sit above it.
  const float bannerPixels = 150.0f;
  const LevelConfig layout = Towers({{{0, 0, -20}, 0, 30}, {{0, 0, 20}, 1, 10}});
  for (auto [w, h] : {std::pair{720, 1560}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    StartBattle(layout);
    for (const char* name : {"BombBtn", "BoostBtn"}) {
      GameObject* button = PanelChild(PanelType::BattlePanel, name);
      ASSERT_TRUE(button) << name;
      int graphics = 0;
      for (Graphic* g : button->GetComponentsInChildren<Graphic>()) {
        ++graphics;
        // Corner 0 is the bottom left, so its y is the lowest edge of an upright graphic.
        EXPECT_GE(g->ScreenCorners()[0].y, bannerPixels) << name << "/" << g->gameObject()->name();
      }
      // Without this count the loop above would pass on a button that has lost its caption.
      EXPECT_GE(graphics, 2) << name << ": the button and its caption";
    }
  }
}

TEST_F(HudTest, OpeningShowsGoldLevelAndTheShareOfTroops) {
  user()->SetLevelID(7);
  // UpdateGold adds to the total, so the difference brings it to 250 whatever the user started
  // with.
  user()->UpdateGold(250 - user()->TotalGold());
  StartBattle(Towers({{{0, 0, -20}, 0, 30}, {{0, 0, 20}, 3, 10}}));
  EXPECT_EQ(test::TextOf("GoldNum"), "250");
  EXPECT_EQ(test::TextOf("LevelText"), "第7关");
  EXPECT_TRUE(PanelChild(PanelType::BattlePanel, "Level/LevelBack")->activeSelf());
  Image* bar = PanelChild(PanelType::BattlePanel, "Bar/Blue")->GetComponent<Image>();
  ASSERT_TRUE(battle->Watch().Share());
  EXPECT_NEAR(bar->fillAmount, *battle->Watch().Share(), 1e-4f);
  // 30 of 40 troops is 0.75. The slack allows for troops grown since the start: 31 of 41 is
  // already 0.756.
  EXPECT_NEAR(bar->fillAmount, 30.0f / 40.0f, 0.03f);

  // Gold earned meanwhile shows at the next opening, not before.
  user()->UpdateGold(50);
  host().RunFrames(2);
  EXPECT_EQ(test::TextOf("GoldNum"), "250");
  UIPanelManager::Instance()->ClosePanel(PanelType::BattlePanel);
  UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
  EXPECT_EQ(test::TextOf("GoldNum"), "300");
  // The tower still stands in the battle, so null here means the panel's map was emptied.
  EXPECT_TRUE(Readout(0) == nullptr) << "the last battle's read-outs go at every opening";

  // A PVP battle has no campaign level to show.
  GameCtrl::Instance()->GameReady(2);
  host().RunFrames(1);
  // The panel opens before the start signal, since opening clears the read-outs; those counted at
  // the end must come from the battle that follows.
  UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
  GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
  host().RunFrames(1);
  EXPECT_FALSE(test::HasText("LevelText"));
  EXPECT_FALSE(PanelChild(PanelType::BattlePanel, "Level/LevelBack")->activeSelf()) << "no empty plate either";
  // The PVP layout is the game's own, so the expected count comes from the item manager and not
  // from a literal.
  EXPECT_EQ(Hud()->TowerDic().size(), ItemConfigManager::Instance()->Items().size());
}

TEST_F(HudTest, TutorialLaysARoadOnLevelOneThenCutsOneOnLevelTwo) {
  // Level 1 from the home screen: the hand slides up from the player's tower.
  ASSERT_EQ(user()->LevelID(), 1);
  ASSERT_EQ(user()->NewPlayer(), 1);
  AtHome();
  TapStart();
  ASSERT_TRUE(UiQuery::IsOpen(PanelType::BattlePanel));
  ASSERT_TRUE(HandShown());
  EXPECT_NEAR(HandAt().x, 40.0f, 1e-3f);
  float y0 = HandAt().y;
  host().RunGameSeconds(1.0f);
  // The lower bound proves movement and the next line that the hand has not overshot its end, so
  // the exact speed is left free.
  EXPECT_GT(HandAt().y, y0 + 100) << "on its way from -300 up to 70";
  EXPECT_LE(HandAt().y, 70.0f);
  // Level 1 uses the game's own layout, so the towers are looked up instead of assumed. Any road
  // of the player's ends this step, moving the state from 1 to 2.
  int blue = BlueTower();
  ASSERT_GE(blue, 0);
  Drag(blue, NearestTo(blue));
  EXPECT_EQ(user()->NewPlayer(), 2);
  EXPECT_FALSE(HandShown());

  // Level 2 (held by at least half the troops from the start): the sweep
  // shows until the player cuts a road.
  user()->SetLevelID(2);
  StartBattle(Towers({{{0, 0, -22}, 0, 30}, {{0, 0, 22}, 3, 10}, {{16, 0, 0}, 2, 5}}));
  ASSERT_TRUE(HandShown());
  // State 2 became 3 on hearing the share. Blue has 30 of 45 troops with the type 2 tower counted
  // and 30 of 40 without, over half either way.
  EXPECT_EQ(user()->NewPlayer(), 3);
  EXPECT_NEAR(HandAt().y, -200.0f, 1e-3f);
  float x0 = HandAt().x;
  host().RunGameSeconds(0.5f);
  EXPECT_GT(HandAt().x, x0 + 100) << "sweeping from -200 to 200";
  Drag(0, 1);
  ASSERT_EQ(battle->Tower(0)->RoadNum(), 1);
  EXPECT_TRUE(HandShown()) << "laying a road is not the cut";
  // The cut needs the road laid just above; it is what moves the state from 3 to 4 and hides the
  // hand.
  ASSERT_TRUE(pointer->Cut(0, 1));
  host().RunFrames(pointer->Frames());
  EXPECT_EQ(battle->Tower(0)->RoadNum(), 0);
  EXPECT_EQ(user()->NewPlayer(), 4);
  EXPECT_FALSE(HandShown());
}

TEST_F(HudTest, TutorialStepsWaitForTheirLevelAndState) {
  struct Case {
    int level, newPlayer;
    int after;  // the state once the share (two thirds) has been heard and a road laid
  };
  // In turn: level 2 before the first step is done, level 1 after it, level 3 in the state level 2
  // waits for, level 2 when all is done, and level 2 with its hint already given. The last shows
  // that the hand comes with the change from 2 to 3, not with state 3 itself.
  const Case cases[] = {{2, 1, 1}, {1, 2, 2}, {3, 2, 2}, {2, 4, 4}, {2, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", state " + std::to_string(c.newPlayer));
    user()->SetLevelID(c.level);
    user()->UpdateNewPlayer(c.newPlayer);
    StartBattle(Towers({{{0, 0, -22}, 0, 30}, {{0, 0, 22}, 3, 15}}));
    // Lets the share reach the tutorial before the road does, so both triggers are tried in each
    // case.
    host().RunFrames(5);
    Drag(0, 1);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(user()->NewPlayer(), c.after);
  }
}

TEST_F(HudTest, BoostNeedsAWatchedVideo) {
  struct Case {
    bool videoReady;
    bool bonus;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.videoReady ? "video watched" : "no video ready");
    BootWatchingVideos(c.videoReady);
    // A fatal assertion inside the boot helper only leaves the helper, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    StartBattle(Towers({{{0, 0, -22}, 0, 20}, {{0, 0, 22}, 3, 20}}));
    ASSERT_EQ(Common::AdditionalAttack, 0);
    ASSERT_TRUE(test::Tap(host(), "BoostBtn"));
    // The click sounds whether or not a video is ready.
    EXPECT_EQ(Played("UI_Click"), 1);
    EXPECT_EQ(UiQuery::IsOpen(PanelType::TipPanel), !c.videoReady);
    if (!c.videoReady) {
      EXPECT_EQ(test::TextOf("Tip"), "广告还在准备中!");
    }
    host().RunGameSeconds(2.0f);
    // The bonus is checked only after game time has passed, as the video has to finish first.
    EXPECT_EQ(Common::AdditionalAttack, c.bonus ? 1 : 0);
    EXPECT_EQ(UiQuery::FindTapPoint("BoostBtn").has_value(), !c.bonus) << "the bought boost hides its button";
    if (!c.bonus) continue;

    // The bonus lasts for this battle: the HUD opened again still hides the
    // button; a new battlefield resets the bonus and brings it back.
    UIPanelManager::Instance()->ClosePanel(PanelType::BattlePanel);
    UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
    EXPECT_FALSE(UiQuery::FindTapPoint("BoostBtn").has_value());
    // AdditionalAttack is static and outlives the panel, so only a new battlefield can show that
    // it is reset.
    StartBattle(Towers({{{0, 0, -22}, 0, 20}, {{0, 0, 22}, 3, 20}}));
    EXPECT_EQ(Common::AdditionalAttack, 0);
    EXPECT_TRUE(UiQuery::FindTapPoint("BoostBtn").has_value());
  }
}

TEST_F(HudTest, BackLeavesTheBattleForHomeWithNothingWonOrLost) {
  // -1 is the value PVPState() has for a campaign; 3 starts a PVP battle.
  for (int pvp : {-1, 3}) {
    SCOPED_TRACE(pvp == -1 ? "campaign" : "pvp");
    // With no advertisement to wait for, home is open right after the tap. The next test covers
    // the wait.
    Boot(AdScript::NoFill());
    user()->SetLevelID(5);
    int gold = user()->TotalGold();
    if (pvp == -1)
      StartBattle(Towers({{{0, 0, -22}, 0, 20}, {{0, 0, 22}, 3, 20}}));
    else {
      GameCtrl::Instance()->GameReady(pvp);
      host().RunFrames(1);
      UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
      GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
      host().RunFrames(1);
    }
    ASSERT_TRUE(test::Tap(host(), "BackBtn"));
    std::vector<PanelType> open = UiQuery::OpenPanels();
    // Guards the index size - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(open.size(), 2u);
    EXPECT_EQ(open[open.size() - 2], PanelType::CommonPanel);
    EXPECT_EQ(open.back(), PanelType::GamePanel);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::BattlePanel));
    EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
    EXPECT_EQ(GameCtrl::Instance()->PVPState(), -1) << "a campaign battlefield behind the home screen";
    EXPECT_EQ(GameCtrl::Instance()->LevelID(), 5);
    // Leaves time for a late result: a battle still running behind home could open a settlement or
    // change level and gold.
    host().RunGameSeconds(3.0f);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::CelebratePanel));
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPSettlementPanel));
    EXPECT_EQ(user()->LevelID(), 5);
    EXPECT_EQ(user()->TotalGold(), gold);
  }
}

TEST_F(HudTest, BackBehindAFullScreenAdIsNotOvertakenByTheBattle) {
  Boot(test::WatchingAds());
  user()->SetLevelID(5);
  // The layout is only prepared here and the battle started by hand later, so the 31 s pass at
  // home without the lone blue troop being attacked.
  battle->PrepareLayout(Towers({{{0, 0, -10}, 0, 1}, {{0, 0, 10}, 3, 3}}), -1);
  host().RunGameSeconds(31.0f);  // at home past the advertisements' first 30 s
  UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
  GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
  host().RunFrames(1);
  ASSERT_TRUE(test::Tap(host(), "BackBtn"));
  // Holding the advertisement lets the test choose when it closes, and so how long home is kept
  // waiting.
  std::shared_ptr<Ad> ad = SimulatedAdNetwork::ShowingOf(AdKind::FullScreen);
  ASSERT_TRUE(ad) << "the back button's full-screen advertisement";
  EXPECT_EQ(Played("UI_Click"), 0) << "the back button is silent";
  // The red tower would take the lone blue one within seconds.
  host().RunGameSeconds(15.0f);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::CelebratePanel));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::GamePanel)) << "home waits for the advertisement";
  ad->Close();
  // Home opens in the frames after the close, not within the call.
  host().RunFrames(3);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::BattlePanel));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::CelebratePanel));
  // An unchanged level, with no celebration, shows that the abandoned battle was not settled
  // behind the advertisement.
  EXPECT_EQ(user()->LevelID(), 5);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
}

}  // namespace
}  // namespace sl
