// The matching screen as a player sees it: the list of players, names that
// appear after the search, the banner, and the battle four seconds in.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "app/AppConstant.h"
#include "battle/GameState.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "platform/render/Material.h"
#include "platform/serial/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/PvpScreens.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

class PvpMatch : public PvpScreens {
 protected:
  // Seconds of game time since t0. RunSeconds(x - Since(t0)) then stops at moment x of the scene
  // however many frames ran before, so waits do not add up their rounding.
  float Since(float t0) const { return Time::time() - t0; }
};

TEST_F(PvpMatch, ListSizedByTheOpponentCount) {
  Boot();
  struct Case {
    int opponents;
    float height;
  };
  // The list grows by 200 for each opponent: 860 + 200 = 1060 for one, 860 + 600 = 1460 for three.
  for (Case c : {Case{1, 1060}, Case{2, 1260}, Case{3, 1460}}) {
    SCOPED_TRACE(c.opponents);
    StartMatch(c.opponents);
    PVPPanel* view = Matching();
    ASSERT_NE(view, nullptr);
    RectTransform* list = Part(view, "SearchObj")->rectTransform();
    EXPECT_FLOAT_EQ(list->sizeDelta.x, 891.0f);
    EXPECT_FLOAT_EQ(list->sizeDelta.y, c.height);
    ASSERT_EQ(view->Items().size(), 4u) << "the player and up to three opponents";
    // The view keeps four rows and switches off the spare ones. Row 0 is the player, hence <=:
    // with one opponent rows 0 and 1 are on.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->Items()[i].itemObj->activeSelf(), i <= c.opponents) << "row " << i;
    EXPECT_EQ(GameCtrl::Instance()->PVPState(), c.opponents);
    // Runs past the start of the battle at 4 s, so the panel is closed before the next round opens
    // it again.
    RunSeconds(4.1f);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPPanel));
  }
}

// Each row's dot is the colour that opponent plays in the battle that follows.
TEST_F(PvpMatch, RowColoursAreTheColoursTheOpponentsPlay) {
  Boot();
  // Compares red, green and blue with a small tolerance and ignores alpha.
  auto same = [](Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
  };
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    StartMatch(k);
    // Read while the matching panel is open; the battle that supplies the other half of the
    // comparison starts only after it has closed.
    std::vector<Color> rows;
    for (int i = 0; i <= k; ++i)
      rows.push_back(Part(Matching(), "SearchObj/Mate" + std::to_string(i) + "/Colour")->GetComponent<Image>()->color);
    EXPECT_TRUE(same(rows[0], TeamColor(0))) << "the player is blue";
    if (k == 1) {
      EXPECT_TRUE(same(rows[1], TeamColor(3))) << "the lone opponent plays red";
    }
    RunSeconds(4.1f);
    ASSERT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
    std::set<int> played;
    // Types 0 and 2 are left out, so the set holds one entry for each opponent colour, however
    // many towers share it.
    for (ItemConfig* tower : ItemConfigManager::Instance()->Items())
      if (tower && tower->ItemType() != 0 && tower->ItemType() != 2) played.insert(tower->ItemType());
    ASSERT_EQ(played.size(), static_cast<std::size_t>(k)) << "one colour per opponent";
    for (int i = 1; i <= k; ++i) {
      // The order of the rows is left open; a row only has to match some colour in play. As the
      // rows also differ from each other, three rows must cover three different colours.
      const bool inBattle = std::any_of(played.begin(), played.end(), [&](int c) { return same(rows[i], TeamColor(c)); });
      EXPECT_TRUE(inBattle) << "row " << i << " shows a colour on the battlefield";
      for (int j = 1; j < i; ++j) EXPECT_FALSE(same(rows[i], rows[j])) << "rows " << j << " and " << i;
    }
  }
}

TEST_F(PvpMatch, OwnNameAtOnceOpponentsAfterTwoSecondsNeverRepeated) {
  Boot();
  const std::string own = ConfigData::Instance()->GetPlayerNameByID(UserDataManager::Instance()->PlayerNameId());
  // An empty own name would match an empty label below and prove nothing.
  ASSERT_FALSE(own.empty());
  std::set<std::string> table;
  for (const RandomName& r : *ConfigData::Instance()->NameArr()) table.insert(r.name);
  // The names are drawn at random, so a repeat could stay hidden in a single match; 25 rounds make
  // it likely to show.
  for (int match = 0; match < 25; ++match) {
    SCOPED_TRACE(match);
    StartMatch(3);
    host->RunFrames(1);
    EXPECT_EQ(TextOf("Mate0/Name"), own);
    // From the second round on this also shows that the previous match's names were cleared, since
    // each round ends soon after they appear.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(HasText("Mate" + std::to_string(i) + "/Name")) << "opponent " << i;
    RunSeconds(1.9f);
    EXPECT_FALSE(HasText("Mate1/Name"));
    // Together with the 1.9 s before, this crosses the 2 s mark, so the names must appear between
    // the two checks.
    RunSeconds(0.2f);
    std::set<std::string> names;
    for (int i = 1; i <= 3; ++i) {
      std::string name = TextOf("Mate" + std::to_string(i) + "/Name");
      EXPECT_TRUE(table.count(name)) << "from the name table: " << name;
      names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u) << "three different opponents";
  }
}

TEST_F(PvpMatch, SpinnerWhileSearchingThenTheBannerBouncesInThenTheBattle) {
  Boot();
  StartMatch(2);
  const float t0 = Time::time();
  PVPPanel* view = Matching();
  GameObject* wait = Part(view, "SearchObj/Frame/WaitTrans");
  RectTransform* banner = Part(view, "BattleTrans")->rectTransform();
  const float above = static_cast<float>(AppConstant::ScreenHeight());
  EXPECT_FLOAT_EQ(banner->anchoredPosition.y, above) << "the banner waits above the screen";

  RunSeconds(1.0f);
  // Clockwise at 30 degrees a second.
  float z = wait->transform()->localEulerAngles().z;
  // Clockwise turns make the angle fall from 360: after 1 s it reads about 330, and 360 - 330
  // gives the 30 degrees turned. This holds only within the first full turn, which takes 12 s.
  float turned = 360.0f - z;
  EXPECT_NEAR(turned, 30.0f * Since(t0), 1.5f);
  EXPECT_TRUE(wait->activeInHierarchy());

  RunSeconds(2.05f - Since(t0));
  EXPECT_FALSE(wait->activeInHierarchy()) << "the sign goes once the opponents are found";
  EXPECT_TRUE(Shown(view, "SearchObj"));
  EXPECT_FLOAT_EQ(banner->anchoredPosition.y, above);

  // By now the list has made way for the banner, which is still in its drop.
  RunSeconds(2.55f - Since(t0));
  EXPECT_FALSE(Shown(view, "SearchObj"));
  // The drop: it reaches the landing place early, bounces up and lands.
  std::vector<float> ys;
  while (Since(t0) < 3.05f) {
    host->RunFrames(1);
    ys.push_back(banner->anchoredPosition.y);
  }
  // Takes the first frame within 5% of the landing place as the touch. A later frame must be at
  // least 2% of the screen height above it, which a drop that only eases to a stop would not give.
  auto first = std::find_if(ys.begin(), ys.end(), [&](float y) { return y < above * 0.05f; });
  ASSERT_NE(first, ys.end());
  EXPECT_GT(*std::max_element(first, ys.end()), *first + above * 0.02f) << "it bounces";
  EXPECT_FLOAT_EQ(ys.back(), 0.0f);

  // The two waits close in on the 4 s mark from both sides: still matching at 3.95 s, in battle at
  // 4.05 s.
  RunSeconds(3.95f - Since(t0));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::PVPPanel));
  EXPECT_NE(GameCtrl::Instance()->GameState, GameState::GameRunning);
  RunSeconds(4.05f - Since(t0));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPPanel));
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
  EXPECT_EQ(GameCtrl::Instance()->PVPState(), 2);
}

TEST_F(PvpMatch, OpeningAgainRestartsTheScene) {
  Boot();
  StartMatch(1);
  RunSeconds(1.5f);
  // The first scene would have started its battle 2.5 s from here, so a panel still open at 3.9 s
  // shows that its remaining steps no longer run.
  StartMatch(3);
  const float t0 = Time::time();
  RunSeconds(3.9f - Since(t0));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::PVPPanel)) << "the first opening's scene was dropped";
  EXPECT_EQ(Matching()->PlayerNum(), 3);
  RunSeconds(4.05f - Since(t0));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPPanel));
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
}

// The game's resources with a matching template that has the player's row
// and one opponent row only; the real root comes back at the end.
class ShortListResources {
 public:
  // Saves the old root before changing it. The template must also be read while that root is still
  // set, since the new folder gets its shortened copy only afterwards.
  explicit ShortListResources(const std::filesystem::path& dir) : previous_(Resources::Root()) {
    test::LinkGameResources(dir, {"Panel/PVPPanel.json"});
    Json tree = *Resources::LoadJson("Panel/PVPPanel");
    for (Json& child : tree["children"])
      if (child["name"] == "SearchObj") {
        Json& rows = child["children"];
        rows.erase(rows.begin() + 3, rows.end());  // the frame, Mate0 and Mate1 stay
      }
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the new root is used.
    std::ofstream(dir / "Panel" / "PVPPanel.json") << tree.dump(1);
    Resources::SetRoot(dir);
    // Drops the full template that LoadJson may have left in the cache; otherwise the panel could
    // still be built from it.
    Resources::ClearCache();
  }
  // Clears the cache again so that later tests do not get the shortened template.
  ~ShortListResources() {
    Resources::SetRoot(previous_);
    Resources::ClearCache();
  }

 private:
  std::filesystem::path previous_;
};

TEST_F(PvpMatch, ATemplateWithFewerRowsShowsTheRowsItHas) {
  TempDir root;
  // Declared after the folder and therefore destroyed before it: the root is restored while the
  // folder still exists. It also has to come before Boot, so the game starts with the short
  // template.
  ShortListResources resources(root.Path());
  Boot();
  StartMatch(3);
  PVPPanel* view = Matching();
  ASSERT_EQ(view->Items().size(), 2u) << "the player's row and one opponent's in this template";
  for (const MateItem& row : view->Items()) EXPECT_TRUE(row.itemObj->activeSelf());
  // The height follows the number of opponents, not the rows available: 860 + 3 * 200.
  EXPECT_FLOAT_EQ(Part(view, "SearchObj")->rectTransform()->sizeDelta.y, 1460.0f);
  RunSeconds(2.1f);
  EXPECT_FALSE(TextOf("Mate1/Name").empty());
  RunSeconds(2.0f);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning) << "the match goes on";
}

TEST_F(PvpMatch, HomePvpButtonStartsAMatchOfItsDrawnSize) {
  ASSERT_TRUE(Resources::Exists("Panel/GamePanel")) << "the home screen's panel is missing";
  Boot();
  UserDataManager::Instance()->SetLevelID(5);
  // Back home at level 5, as a result screen brings the player.
  UIPanelManager::Instance()->OpenPanel(PanelType::CommonPanel);
  UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
  host->RunFrames(2);
  std::string why;
  ASSERT_TRUE(Tap(*host, "PVPBtn", &why)) << why;
  ASSERT_TRUE(WaitPanel(*host, PanelType::PVPPanel, 1.0f));
  // The button draws the size itself, so the test accepts 1 to 3 and checks that the rows agree
  // with the number drawn.
  const int k = GameCtrl::Instance()->PVPState();
  ASSERT_GE(k, 1);
  ASSERT_LE(k, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Matching()->Items()[i].itemObj->activeSelf(), i <= k);
  // 5 s leaves a margin over the 4 s the matching scene takes.
  ASSERT_TRUE(WaitPanel(*host, PanelType::BattlePanel, 5.0f));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPPanel));
}

}  // namespace
}  // namespace sl::test
