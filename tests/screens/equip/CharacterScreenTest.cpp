// The character screen, opened from the navigation bar's player button:
// head marks and locks, picking and unlocking heads, the name draw, and the
// navigation bar following every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/character/CharacterPanel.h"
#include "support/ScreenFixture.h"

namespace sl::test {
namespace {

// Opens the character screen from the home screen and checks that a tap there shows up in three
// places: the head items, the user data and the navigation bar. Some tests also read the saved
// profile. Heads are found by their configuration, not by fixed ids, wherever a lock kind matters,
// so the table can be reordered as long as ids stay consecutive from 1. OpenCharacter must run
// first, since it sets the view that the item helpers read. Profile changes that the opening
// should already show are made before it.
class CharacterScreenTest : public ScreenTest {
 protected:
  void OpenCharacter() {
    ReachHomeScreen();
    TapOrFail("PlayerBtn");
    ASSERT_TRUE(WaitPanel(host, PanelType::CharacterPanel, 5)) << UiQuery::DumpUi();
    view = ViewOf<CharacterPanel>(PanelType::CharacterPanel);
    ASSERT_NE(view, nullptr);
    // One item per configured head is what lets Item and Head use the same index; id 5 is element
    // 4 in both lists.
    ASSERT_EQ(view->headItemArr.size(), ConfigData::Instance()->HeadArr()->size());
  }
  HeadItem& Item(int id) { return *view->headItemArr[static_cast<std::size_t>(id - 1)]; }
  const HeadConfig& Head(int id) { return (*ConfigData::Instance()->HeadArr())[static_cast<std::size_t>(id - 1)]; }
  // The first head of a lock kind, after head 1.
  int FirstLocked(int lockType) {
    for (const HeadConfig& h : *ConfigData::Instance()->HeadArr())
      if (h.id > 1 && h.lockType == lockType) return h.id;
    // No head of that kind exists. The result is not a valid id, so the table must hold at least
    // one gold lock and one ad lock for the tests that ask for them.
    return -1;
  }
  // mask, select mark, ad button, gold button
  std::vector<bool> State(int id) {
    HeadItem& h = Item(id);
    return {h.maskObj->activeSelf(), h.selectObj->activeSelf(), h.adBtn->gameObject()->activeSelf(),
            h.goldBtn->gameObject()->activeSelf()};
  }
  // Looks the icon up by its full path, so a renamed or moved object gives an empty name and fails
  // the comparison with the configured icon instead of crashing.
  static std::string NavBarIcon() {
    GameObject* icon = GameObject::Find("Game/UIRoot/SecondLayer/CommonPanel/TopBar/PlayerBtn/PlayerIcon");
    Image* img = icon ? icon->GetComponent<Image>() : nullptr;
    return img && img->sprite ? img->sprite->name : "";
  }
  // Counts plays since the recording began, so callers compare before and after. A clip matches by
  // its last eight characters, which accepts a name with a path in front. The length test comes
  // first because size() - 8 is unsigned and would wrap round for a shorter name.
  static int Clicks() {
    int n = 0;
    for (const auto& p : RecordingAudioBackend::Active()->History())
      if (p.oneShot && p.clip.size() >= 8 && p.clip.compare(p.clip.size() - 8, 8, "UI_Click") == 0) ++n;
    return n;
  }
  // The tap of the k-th visible lock button of that kind (owned heads show none).
  static std::string LockButton(const std::vector<std::unique_ptr<HeadItem>>& items, int id, bool gold) {
    // Counts the buttons of the wanted kind that are active before the item is reached. If three
    // earlier heads exist and two of them show a gold button, the wanted one is "GoldBtn#2", as
    // the numbering starts at 0. Unlocking a head shifts the numbers after it, so the name has to
    // be worked out right before the tap.
    int k = 0;
    for (const auto& item : items) {
      if (item->itemID == id) return std::string(gold ? "GoldBtn#" : "ADBtn#") + std::to_string(k);
      if ((gold ? item->goldBtn : item->adBtn)->gameObject()->activeSelf()) ++k;
    }
    return "";
  }

  // Null until OpenCharacter has run; Item and State dereference it without a check.
  CharacterPanel* view = nullptr;
};

TEST_F(CharacterScreenTest, ANewProfileOwnsHeadOneInUseAndShowsEachLock) {
  OpenCharacter();
  EXPECT_EQ(State(1), (std::vector<bool>{false, true, false, false}));
  for (const HeadConfig& h : *ConfigData::Instance()->HeadArr()) {
    if (h.id == 1) continue;
    // Lock type 2 shows the ad button and type 1 the gold button, so the two flags can never both
    // be set for one head.
    EXPECT_EQ(State(h.id), (std::vector<bool>{true, false, h.lockType == 2, h.lockType == 1})) << "head " << h.id;
  }
  EXPECT_EQ(TextOf("PlayerNameText"), ConfigData::Instance()->GetPlayerNameByID(UserDataManager::Instance()->PlayerNameId()));
  EXPECT_EQ(Item(FirstLocked(1)).goldText->text, std::to_string(Head(FirstLocked(1)).lockValue)) << "the price shows";
}

TEST_F(CharacterScreenTest, DrawingANameNeverRepeatsAndTheBarFollows) {
  OpenCharacter();
  // With a single name a draw could not differ from the one before, so the test needs at least
  // two.
  ASSERT_GE(ConfigData::Instance()->PlayerNameArr()->size(), 2u);
  // Many draws are needed because one lucky draw proves little. With two names and a plain even
  // pick, a single draw would differ half the time, but forty in a row almost never would.
  for (int i = 0; i < 40; ++i) {
    int before = UserDataManager::Instance()->PlayerNameId();
    TapOrFail("PlayerNameBtn");
    int now = UserDataManager::Instance()->PlayerNameId();
    ASSERT_NE(now, before) << "draw " << i;
    std::string name = ConfigData::Instance()->GetPlayerNameByID(now);
    EXPECT_EQ(TextOf("PlayerNameText"), name);
    EXPECT_EQ(TextOf("PlayerName"), name) << "the navigation bar shows the new name at once";
  }
  EXPECT_EQ(SavedProfile()["playerNameId"], UserDataManager::Instance()->PlayerNameId());
}

TEST_F(CharacterScreenTest, TappingAHeadNotOwnedChangesNothingButStillClicks) {
  OpenCharacter();
  int locked = FirstLocked(1);
  int clicks = Clicks();
  // The tap names count from 0 and head ids from 1, hence the minus one; head 5 is "HeadItem#4" in
  // the next test.
  TapOrFail("HeadItem#" + std::to_string(locked - 1));
  EXPECT_EQ(UserDataManager::Instance()->HeadID(), 1);
  EXPECT_FALSE(UserDataManager::Instance()->IsExistHead(locked));
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(State(1), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CharacterScreenTest, PickingAnOwnedHeadPutsItInUseAndOnTheBar) {
  // Granted before the screen opens, so the items are built with head 5 already owned and its mask
  // off. Head 1 stays in use until the tap.
  UserDataManager::Instance()->AddHeadIndex(5);
  OpenCharacter();
  EXPECT_EQ(NavBarIcon(), Head(1).icon);
  TapOrFail("HeadItem#4");
  EXPECT_EQ(UserDataManager::Instance()->HeadID(), 5);
  EXPECT_EQ(State(5), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(State(1), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(NavBarIcon(), Head(5).icon);
  EXPECT_EQ(SavedProfile()["headId"], 5);
}

struct HeadGoldCase {
  const char* label;
  int missing;  // gold short of the price
};
class HeadGoldTest : public CharacterScreenTest, public ::testing::WithParamInterface<HeadGoldCase> {};

// The gold has to be there, but the head does not cost it.
TEST_P(HeadGoldTest, AGoldHeadNeedsItsPriceWithoutTakingIt) {
  OpenCharacter();
  int id = FirstLocked(1);
  // With a price of 3000, for example, the two rows give 3000 and 2999, the values on either side
  // of the limit.
  int gold = Head(id).lockValue - GetParam().missing;
  UserDataManager::Instance()->UpdateGold(gold);
  TapOrFail(LockButton(view->headItemArr, id, true));
  // Holds for both rows: a successful unlock leaves the gold untouched, just as a refused one
  // does.
  EXPECT_EQ(UserDataManager::Instance()->TotalGold(), gold);
  if (GetParam().missing == 0) {
    EXPECT_TRUE(UserDataManager::Instance()->IsExistHead(id));
    // The unlocked head is also put in use at once, without a separate tap on it.
    EXPECT_EQ(UserDataManager::Instance()->HeadID(), id);
    EXPECT_EQ(State(id), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::LackPanel));
  } else {
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::LackPanel));
    EXPECT_FALSE(UserDataManager::Instance()->IsExistHead(id));
    EXPECT_EQ(UserDataManager::Instance()->HeadID(), 1);
  }
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from row to row.
INSTANTIATE_TEST_SUITE_P(Prices, HeadGoldTest,
                         ::testing::Values(HeadGoldCase{"Exact", 0}, HeadGoldCase{"OneShort", 1}),
                         [](const auto& row) { return std::string(row.param.label); });

// As the game has it: the ad button unlocks at once, with no video.
TEST_F(CharacterScreenTest, TheAdButtonUnlocksWithoutAVideo) {
  OpenCharacter();
  int id = FirstLocked(2);
  TapOrFail(LockButton(view->headItemArr, id, false));
  EXPECT_TRUE(UserDataManager::Instance()->IsExistHead(id));
  EXPECT_EQ(UserDataManager::Instance()->HeadID(), id);
  EXPECT_EQ(NavBarIcon(), Head(id).icon);
  Json saved = SavedProfile();
  EXPECT_EQ(saved["headId"], id);
  // Checks the saved list as well as the head in use, since a head that was selected but not
  // recorded as owned would pass the line above.
  EXPECT_NE(std::find(saved["headList"].begin(), saved["headList"].end(), Json(id)), saved["headList"].end());
}

TEST_F(CharacterScreenTest, TheCloseButtonAndATapBesideTheWindowClose) {
  OpenCharacter();
  TapOrFail("CloseBtn");
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::CharacterPanel));
  TapOrFail("PlayerBtn");
  ASSERT_TRUE(UiQuery::IsOpen(PanelType::CharacterPanel));
  // The dimmed backdrop ("Close") shows below the window.
  host.PointerDown({540, 40});
  // The press is held for a frame before the release, so that both halves of the tap are seen by
  // the running game.
  host.RunFrames(1);
  host.PointerUp({540, 40});
  host.RunFrames(2);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::CharacterPanel));
}

}  // namespace
}  // namespace sl::test
