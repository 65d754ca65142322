// The settlement screen as a player meets it after a PVP battle: the loss,
// the win with its gold wheel and extra spin, and the rank list.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "app/MonoUpdateManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/pvp/RewardItem.h"
#include "services/AudioManager.h"
#include "support/PvpScreens.h"

namespace sl::test {
namespace {

// The tips shown meanwhile.
struct Tips {
  std::vector<std::string> texts;
  void OnHandleTipMessage(std::string text) { texts.push_back(text); }
};

// The helpers fetch the panel through Settlement() on each call and keep no pointer to it, so they
// work across several matches in one test. Boot has to run first in every test.
class PvpSettlement : public PvpScreens {
 protected:
  UserDataManager* User() { return UserDataManager::Instance(); }
  // UpdatePointNum adds a difference while UpdatePlayerRank stores the value itself. The old
  // points are therefore taken off first: with 40 held and 5 wanted, the calls pass -40 and then
  // 5.
  void SetProfile(int points, int rank) {
    User()->UpdatePointNum(-User()->PointNum());
    User()->UpdatePointNum(points);
    User()->UpdatePlayerRank(rank);
  }
  // A won match with the win view grown to full size.
  void Win(int opponents) {
    // The tap tests start from here rather than from a bare EndMatch, because the buttons are
    // pressed once the view has finished growing.
    EndMatch(opponents, true);
    RunSeconds(0.35f);
  }
  // ASSERT_TRUE returns only from this helper, not from the test that called it. A missed tap
  // marks the test failed, but the lines after the call still run.
  void TapOrFail(const std::string& name) {
    std::string why;
    ASSERT_TRUE(Tap(*host, name, &why)) << why;
  }
  // Runs until the spin stops; false when it did not within a minute.
  bool UntilStopped() {
    // RunUntil counts frames, so the minute is divided by the frame length: at 0.02 s a frame the
    // limit is 3000 frames.
    return host->RunUntil([] { return !Settlement()->Spinning(); }, static_cast<int>(60.0f / host->FrameSeconds()));
  }
  // The index must name one of the five cards, 0 to 4. RewardIndex() is -1 before a spin, and the
  // cast would turn that into a huge index, so read it only once a spin has begun. std::stoi also
  // needs the card's text to start with a number.
  int CardGold(int index) { return std::stoi(Settlement()->Cards()[static_cast<std::size_t>(index)].goldText->text); }
  bool NoShown() { return Shown(Settlement(), "VictoryObj/NoBtn"); }
  bool AdShown() { return Shown(Settlement(), "VictoryObj/ADBtn"); }
  // Callers compare two of these counts instead of expecting a fixed number, so whatever else sits
  // in the hub cancels out.
  int StepRegistrations() {
    // The hub holds one entry per registration of the wheel's step.
    return static_cast<int>(MonoUpdateManager::updateAction.Count());
  }
  // Steps of the highlight over `seconds`.
  int StepsDuring(float seconds) {
    // The index is sampled once a frame, so several moves within one frame count as one step. The
    // count is exact only while a frame is shorter than the time between steps.
    int steps = 0, last = Settlement()->StartIndex();
    const float end = Time::time() + seconds;
    while (Time::time() < end) {
      host->RunFrames(1);
      int now = Settlement()->StartIndex();
      if (now != last) ++steps;
      last = now;
    }
    return steps;
  }
};

TEST_F(PvpSettlement, LossCostsEightPointsNeverBelowZeroAndThreeToNinePlaces) {
  Boot();
  struct Case {
    int points, left;
  };
  // 5 - 8 would be -3 and is held at 0, 8 lands exactly on 0, 9 leaves 1 just above the limit, and
  // 0 has nothing to lose.
  const Case cases[] = {{5, 0}, {20, 12}, {8, 0}, {0, 0}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    SetProfile(c.points, 300);
    EndMatch(2, false);
    EXPECT_EQ(User()->PointNum(), c.left);
    // A worse place is a larger number, so a fall from 300 to 306 gives 6.
    const int fell = User()->PlayerRank() - 300;
    EXPECT_GE(fell, 3);
    EXPECT_LE(fell, 9);
    PVPSettlementPanel* view = Settlement();
    EXPECT_TRUE(Shown(view, "FailObj"));
    EXPECT_FALSE(Shown(view, "VictoryObj"));
    EXPECT_FALSE(Shown(view, "RankObj"));
    EXPECT_NE(TextOf("FailInfo").find(std::to_string(User()->PlayerRank())), std::string::npos) << TextOf("FailInfo");
  }
  std::set<int> falls;
  // The rank is not reset here: every loss starts from the place the previous one left, so the
  // difference is taken against a value read just before the match.
  for (int i = 0; i < 200; ++i) {
    const int before = User()->PlayerRank();
    EndMatch(1, false);
    falls.insert(User()->PlayerRank() - before);
  }
  // The set is sorted and not empty after 200 matches, so its first element is the smallest fall
  // and its last the largest.
  EXPECT_GE(*falls.begin(), 3);
  EXPECT_LE(*falls.rbegin(), 9);
  EXPECT_EQ(*falls.begin(), 3);
  EXPECT_GE(falls.size(), 4u) << "the fall varies";
}

TEST_F(PvpSettlement, WinIsWorthTenPerOpponentPlusOneToFourAndWritesNothingBeforeTheRankList) {
  Boot();
  SetProfile(40, 300);
  // UpdateGold takes a difference too; 500 minus the present total brings it to exactly 500.
  User()->UpdateGold(500 - User()->TotalGold());
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
      EndMatch(k, true);
      const int add = Settlement()->AddPointNum();
      EXPECT_GE(add, 10 * k + 1);
      EXPECT_LE(add, 10 * k + 4);
      EXPECT_EQ(TextOf("Num"), "+" + std::to_string(add));
      seen.insert(add);
    }
    // All four bonuses must turn up within the 30 wins, for example 21, 22, 23 and 24 with two
    // opponents.
    EXPECT_EQ(seen.size(), 4u);
  }
  // The win still on screen is the last one of the loop, against three opponents, so the points
  // carried into the rank list are 31 to 34.
  RunSeconds(0.35f);
  PVPSettlementPanel* view = Settlement();
  EXPECT_TRUE(Shown(view, "VictoryObj"));
  EXPECT_FALSE(Shown(view, "FailObj"));
  EXPECT_EQ(TextOf("GoldNum"), std::to_string(User()->TotalGold()));
  EXPECT_FALSE(AdShown());
  EXPECT_FALSE(NoShown());
  TapOrFail("SpinBtn");
  EXPECT_FALSE(Shown(view, "VictoryObj/SpinBtn"));
  ASSERT_TRUE(UntilStopped());
  // The No button comes 2 s after the stop; the extra 0.1 s makes sure it can be tapped.
  RunSeconds(2.1f);
  EXPECT_EQ(User()->PointNum(), 40) << "nothing written before the rank list";
  EXPECT_EQ(User()->PlayerRank(), 300);

  const int add = view->AddPointNum();
  TapOrFail("NoBtn");
  EXPECT_TRUE(Shown(view, "RankObj"));
  EXPECT_FALSE(Shown(view, "VictoryObj"));
  EXPECT_EQ(User()->PointNum(), 40 + add);
  const int rose = 300 - User()->PlayerRank();
  // The player has to pass add + 1 points, each place being worth 1 to 4 of them. With add = 31
  // that is 32 points: at least (31 + 1 + 3) / 4 = 8 places, the division rounded up, and at most
  // 32. Starting at 300 keeps rank 1 out of reach, so the climb is not cut short.
  EXPECT_GE(rose, (add + 1 + 3) / 4) << "steps of at most 4 passing the points";
  EXPECT_LE(rose, add + 1);
}

TEST_F(PvpSettlement, SpinSlowsDownThenStopsAdAtOnceNoExactlyTwoSecondsLater) {
  Boot(11, 0.02f);
  Win(1);
  // Taken while the idle walk is still registered. The stop has to leave exactly one entry fewer
  // than this.
  const int idleRegistrations = StepRegistrations();
  TapOrFail("SpinBtn");
  std::vector<float> stepTimes;
  int last = Settlement()->StartIndex();
  while (Settlement()->Spinning()) {
    host->RunFrames(1);
    if (Settlement()->StartIndex() != last) stepTimes.push_back(Time::time());
    last = Settlement()->StartIndex();
    ASSERT_LT(stepTimes.size(), 500u);
  }
  const float stoppedAt = Time::time();
  ASSERT_GE(stepTimes.size(), 10u);
  // A step a frame or two at first, then ever longer waits (each wait is
  // whole frames, so a wait may come out a frame shorter than the last).
  const float frame = host->FrameSeconds();
  // At 0.02 s a frame the first wait may last 0.04 s at most; 1e-4 absorbs float rounding.
  EXPECT_LE(stepTimes[1] - stepTimes[0], 2 * frame + 1e-4f);
  std::vector<float> gaps;
  for (std::size_t i = 1; i < stepTimes.size(); ++i) gaps.push_back(stepTimes[i] - stepTimes[i - 1]);
  // One frame of slack is allowed: after a wait of 0.12 s the next may measure 0.10 s, but not
  // 0.08 s.
  for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_GE(gaps[i], gaps[i - 1] - frame - 1e-4f) << "gap " << i;
  EXPECT_GE(gaps.back(), PVPSettlementPanel::kStopRate - frame - 1e-4f) << "the last steps are slow";
  EXPECT_GT(gaps.back(), 5 * gaps.front());
  EXPECT_GE(Settlement()->RateTime(), PVPSettlementPanel::kStopRate);
  // The highlight must come to rest on the card drawn for this spin, not merely on whichever card
  // it had reached when the wheel became slow.
  EXPECT_EQ(Settlement()->StartIndex(), Settlement()->RewardIndex());

  // The stop: the step leaves the hub, the video offer shows at once.
  EXPECT_EQ(StepRegistrations(), idleRegistrations - 1);
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(NoShown());
  while (!NoShown()) {
    host->RunFrames(1);
    ASSERT_LT(Time::time() - stoppedAt, 3.0f);
  }
  const float waited = Time::time() - stoppedAt;
  // The wait is seen only at frame ends, so it may run up to one frame over: between 2.00 and 2.02
  // s here, with 1 ms for rounding.
  EXPECT_GE(waited, 2.0f - 1e-3f);
  EXPECT_LT(waited, 2.0f + host->FrameSeconds() + 1e-3f);
  const int card = Settlement()->StartIndex();
  EXPECT_EQ(StepsDuring(3.0f), 0) << "the highlight rests on the card";
  EXPECT_EQ(Settlement()->StartIndex(), card);
}

TEST_F(PvpSettlement, CardsShowTheirGoldAndTheStopCardPaysIt) {
  AdScript ads = AdScript::NoFill();
  // Only the rewarded video is given a fill. It lasts 0.5 s, short enough for the second spin to
  // begin before the first stop's 2 s are over.
  ads.reward = AdFill{.fill = true, .viewer = AdViewer::WatchToEnd, .viewSeconds = 0.5f};
  Boot(5, 0.02f, ads);
  RunSeconds(2.0f);  // the rewarded video preloads
  const std::array<int, 5> shown = {100, 200, 300, 200, 100};
  Win(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CardGold(i), shown[static_cast<std::size_t>(i)]) << "card " << i;

  int gold = User()->TotalGold();
  EXPECT_EQ(TextOf("GoldNum"), std::to_string(gold));
  TapOrFail("SpinBtn");
  ASSERT_TRUE(UntilStopped());
  const int first = Settlement()->StartIndex();
  // The highlight sits on the card paid.
  const RewardItem& stopped = Settlement()->Cards()[static_cast<std::size_t>(first)];
  EXPECT_EQ(stopped.itemImage->sprite->name, RewardItem::kSelectSprite);
  EXPECT_TRUE(Part(Settlement(), "VictoryObj/RewardTrans/Card" + std::to_string(first) + "/SelectTrans"));
  // The payment is made at the stop itself: no time is run between the end of the spin and this
  // check.
  EXPECT_EQ(User()->TotalGold(), gold + CardGold(first));
  EXPECT_EQ(TextOf("GoldNum"), std::to_string(User()->TotalGold()));

  // Another spin for a video, taken before the No button shows: it pays
  // too, and the No button still comes 2 s after the first stop.
  const float stoppedAt = Time::time();
  // Read again because the first stop has already paid; the check at the end must see the second
  // card's gold alone.
  gold = User()->TotalGold();
  TapOrFail("ADBtn");
  ASSERT_TRUE(host->RunUntil([] { return Settlement()->Spinning(); }, 100)) << "the reward starts a spin";
  EXPECT_FALSE(AdShown());
  // Runs to one frame past the 2 s mark however long the video took. If the new spin began 0.6 s
  // after the stop, 2.0 + 0.02 - 0.6 = 1.42 s remain.
  RunSeconds(stoppedAt + 2.0f + host->FrameSeconds() - Time::time());
  EXPECT_TRUE(Settlement()->Spinning());
  EXPECT_TRUE(NoShown()) << "the pending timer is not cancelled by the new spin";
  ASSERT_TRUE(UntilStopped());
  EXPECT_EQ(User()->TotalGold(), gold + CardGold(Settlement()->StartIndex()));
}

TEST_F(PvpSettlement, StopCardsFollowTheThirtyFifteenTenSplit) {
  Boot(2024, 0.05f);
  constexpr int kSpins = 600;
  std::array<int, 5> hits{};
  for (int i = 0; i < kSpins; ++i) {
    Win(2);
    TapOrFail("SpinBtn");
    ASSERT_TRUE(UntilStopped());
    // The wheel must rest on the drawn card, so counting where it stops also counts the draws.
    ASSERT_EQ(Settlement()->StartIndex(), Settlement()->RewardIndex());
    ++hits[static_cast<std::size_t>(Settlement()->StartIndex())];
  }
  // The outer pair takes 30% each, the next pair 15% each and the middle card 10%, which adds up
  // to 1. The tolerance of 0.06 is 36 of the 600 spins, so card 0 may be hit 144 to 216 times; one
  // standard deviation there is about 11 spins.
  const std::array<double, 5> share = {0.30, 0.15, 0.10, 0.15, 0.30};
  for (int c = 0; c < 5; ++c)
    EXPECT_NEAR(hits[static_cast<std::size_t>(c)] / double(kSpins), share[static_cast<std::size_t>(c)], 0.06) << "card " << c;
}

TEST_F(PvpSettlement, EachRegistrationStepsOnceAFrame) {
  Boot(3, 0.02f);  // no video ever fills
  Win(1);
  // Idle, the highlight walks at the interval the wheel was built with.
  EXPECT_NEAR(StepsDuring(3.0f), 6, 1);
  const int once = StepRegistrations();
  // Tap is called directly because it is expected to fail; TapOrFail would fail the test.
  EXPECT_FALSE(Tap(*host, "ADBtn")) << "no video offer before a spin";
  EXPECT_EQ(StepRegistrations(), once);
  // The offer shows after a spin; a tap with no video registers again.
  TapOrFail("SpinBtn");
  ASSERT_TRUE(UntilStopped());
  // The interval the spin had slowed to. No new spin follows, so the walk after the taps still
  // uses it.
  const float rate = Settlement()->RateTime();
  EXPECT_EQ(StepsDuring(1.0f), 0);
  Tips tips;
  // The hub is given the address of a local object, so the listener must be removed before tips
  // goes out of scope.
  MessageManager::AddListener("OnHandleTipMessage", &tips, &Tips::OnHandleTipMessage);
  TapOrFail("ADBtn");
  TapOrFail("ADBtn");
  MessageManager::RemoveListener("OnHandleTipMessage", &tips, &Tips::OnHandleTipMessage);
  EXPECT_EQ(tips.texts, (std::vector<std::string>{"广告还在准备中!", "广告还在准备中!"}));
  // The stop took the count to once - 1, and each of the two unanswered taps registered the step
  // again: once - 1 + 2 = once + 1.
  EXPECT_EQ(StepRegistrations(), once + 1);
  EXPECT_FALSE(Settlement()->Spinning()) << "no video, no spin";
  const int twice = StepsDuring(3.0f);
  EXPECT_NEAR(twice, 2 * 3.0f / rate, 2.0f) << "two registrations walk twice as fast at " << rate;
}

// A screen left while its wheel still walks stops walking: hidden, it must
// not keep stepping, nor walk the next win's wheel on past its stop card.
TEST_F(PvpSettlement, LeavingWhileTheWheelWalksStopsItsStep) {
  Boot(13, 0.02f);
  struct Case {
    const char* name;
    bool unansweredOffer;  // spun, then a video asked for with none ready, then the rank list
    const char* button;
  };
  const Case cases[] = {{"close from the idle win view", false, "CloseBtn"},
                        {"ok after an offer no video answered", true, "OKBtn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Win(1);
    if (c.unansweredOffer) {
      TapOrFail("SpinBtn");
      ASSERT_TRUE(UntilStopped());
      TapOrFail("ADBtn");
      RunSeconds(2.1f);
      TapOrFail("NoBtn");
      RunSeconds(0.35f);
    }
    // Both cases have one walking step at this point: the idle walk in the first, and in the
    // second the one the unanswered tap put back after the stop had removed it.
    const int walking = StepRegistrations();
    TapOrFail(c.button);
    host->RunFrames(1);
    ASSERT_FALSE(UiQuery::IsOpen(PanelType::PVPSettlementPanel));
    EXPECT_EQ(StepRegistrations(), walking - 1) << "the hidden screen's step left the hub";
    // Settlement() still answers for the closed screen, so its index can be watched while hidden.
    EXPECT_EQ(StepsDuring(2.0f), 0) << "a hidden wheel does not walk";

    // A step left over from the closed screen would show here, moving the highlight off its card
    // after the stop.
    Win(1);
    TapOrFail("SpinBtn");
    ASSERT_TRUE(UntilStopped());
    EXPECT_EQ(Settlement()->StartIndex(), Settlement()->RewardIndex());
    EXPECT_EQ(StepsDuring(2.0f), 0) << "the highlight rests on the card paid";
    EXPECT_EQ(Settlement()->StartIndex(), Settlement()->RewardIndex());
    TapOrFail("CloseBtn");
    host->RunFrames(1);
  }
}

TEST_F(PvpSettlement, RankListAroundThePlayerNeverAboveRankOne) {
  Boot(17, 0.05f);
  const std::string own = ConfigData::Instance()->GetPlayerNameByID(User()->PlayerNameId());
  std::set<int> playerRows;
  // The close-set low ranks let the climb end at rank 1, at rank 2 and further down, which the
  // check on playerRows needs; 300 covers a place far from the top.
  const int startRanks[] = {1, 2, 4, 5, 6, 7, 8, 9, 12, 16, 300};
  for (int round = 0; round < 3; ++round)
    for (int start : startRanks) {
      SCOPED_TRACE(start);
      SetProfile(round * 30, start);
      Win(1 + round);
      TapOrFail("SpinBtn");
      ASSERT_TRUE(UntilStopped());
      RunSeconds(2.1f);
      TapOrFail("NoBtn");
      const int rank = User()->PlayerRank(), points = User()->PointNum();
      EXPECT_GE(rank, 1);
      std::vector<int> ranks, pts;
      int playerRow = -1;
      for (int i = 0; i < 6; ++i) {
        const std::string row = "Rank" + std::to_string(i) + "/";
        ranks.push_back(std::stoi(TextOf(row + "RankText")));
        pts.push_back(std::stoi(TextOf(row + "PointNum")));
        if (TextOf(row + "Name") == own) playerRow = i;
      }
      ASSERT_GE(playerRow, 0) << "the player's own row";
      playerRows.insert(playerRow);
      // Two rivals stand above the player when there are that many: rank 1 is row 0, rank 2 is row
      // 1, and from rank 3 on it is row 2. At rank 300 the list therefore starts at 298.
      EXPECT_EQ(playerRow, std::min(2, rank - 1));
      EXPECT_EQ(ranks[static_cast<std::size_t>(playerRow)], rank);
      EXPECT_EQ(pts[static_cast<std::size_t>(playerRow)], points);
      EXPECT_GE(ranks[0], 1) << "nobody above rank 1";
      for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(ranks[static_cast<std::size_t>(i)], ranks[static_cast<std::size_t>(i - 1)] + 1);
        // Rows above must have strictly more points, while rows below may tie, since points cannot
        // go under 0 and a player near 0 leaves no room for lower scores.
        if (i <= playerRow) {
          EXPECT_GT(pts[static_cast<std::size_t>(i - 1)], pts[static_cast<std::size_t>(i)]) << "more points above";
        } else {
          EXPECT_LE(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>(i - 1)]) << "fewer below";
        }
        EXPECT_GE(pts[static_cast<std::size_t>(i)], 0);
      }
    }
  EXPECT_EQ(playerRows, (std::set<int>{0, 1, 2})) << "the top of the list was met";
}

TEST_F(PvpSettlement, AgainCloseAndOkLeaveTheScreen) {
  Boot(9, 0.02f);
  struct Case {
    const char* name;
    bool won, toRankList;
    const char* button;
    bool again;
  };
  const Case cases[] = {{"ok from the rank list", true, true, "OKBtn", false},
                        {"close from the win view", true, false, "CloseBtn", false},
                        {"close from the loss", false, false, "CloseBtn", false},
                        {"home from the loss", false, false, "HomeBtn", false},
                        {"again from the loss", false, false, "AgainBtn", true},
                        {"again from the win view", true, false, "AgainBtn", true},
                        {"again from the rank list", true, true, "AgainBtn", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, because losses and rank lists in earlier cases change both numbers.
    SetProfile(30, 100);
    EndMatch(2, c.won);
    RunSeconds(0.35f);
    // Read after the match, so a loss is already booked in these values, while a win has written
    // nothing yet.
    const int points = User()->PointNum(), rank = User()->PlayerRank();
    EXPECT_FALSE(AudioManager::Instance()->IsAudioPlaying()) << "the music pauses for the result";
    if (c.toRankList) {
      TapOrFail("SpinBtn");
      ASSERT_TRUE(UntilStopped());
      RunSeconds(2.1f);
      TapOrFail("NoBtn");
      RunSeconds(0.35f);
    }
    TapOrFail(c.button);
    host->RunFrames(1);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::PVPSettlementPanel));
    EXPECT_TRUE(AudioManager::Instance()->IsAudioPlaying());
    if (c.again) {
      EXPECT_TRUE(UiQuery::IsOpen(PanelType::PVPPanel));
      // Again draws a new number of opponents, 1 to 3, and the matching screen must show the same
      // number.
      const int k = GameCtrl::Instance()->PVPState();
      EXPECT_GE(k, 1);
      EXPECT_LE(k, 3);
      EXPECT_EQ(Matching()->PlayerNum(), k);
      RunSeconds(4.1f);
      EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
    } else {
      EXPECT_EQ(GameCtrl::Instance()->PVPState(), -1) << "a campaign battlefield behind the home screen";
      if (Resources::Exists("Panel/GamePanel")) {
        EXPECT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
      }
    }
    // Only the two cases that leave straight from the win view go on to the last checks; the rank
    // list has written its result by then, and a loss did so at the end of the match.
    if (!c.won || c.toRankList) continue;
    EXPECT_EQ(User()->PointNum(), points) << "a win left early writes nothing";
    EXPECT_EQ(User()->PlayerRank(), rank);
  }
}

// One Again button for every end view, where the player can reach it.
TEST_F(PvpSettlement, AgainShowsOnEveryEndView) {
  Boot(19, 0.02f);
  // Asks for a point that can be tapped, which is more than the button being active.
  auto againShown = [] { return UiQuery::FindTapPoint("AgainBtn").has_value(); };
  EndMatch(1, false);
  RunSeconds(0.35f);
  EXPECT_TRUE(againShown()) << "the loss";
  EndMatch(2, true);
  RunSeconds(0.35f);
  EXPECT_TRUE(againShown()) << "the idle win view";
  TapOrFail("SpinBtn");
  RunSeconds(0.2f);
  EXPECT_TRUE(againShown()) << "the spinning wheel";
  ASSERT_TRUE(UntilStopped());
  RunSeconds(2.1f);
  EXPECT_TRUE(againShown()) << "the stopped wheel";
  TapOrFail("NoBtn");
  RunSeconds(0.35f);
  EXPECT_TRUE(againShown()) << "the rank list";
}

// A spin left 1 s in pays its card once, as the screen closes, and the next
// win's wheel waits for the player: no spin of its own, no video offer, no
// No button from the last settlement's timer.
TEST_F(PvpSettlement, WheelLeftMidSpinIsSettledAndTheNextWinStartsUnspun) {
  Boot(23, 0.02f);
  for (const char* leave : {"CloseBtn", "AgainBtn"}) {
    SCOPED_TRACE(leave);
    Win(1);
    // Read before the spin, since the card is paid only when the screen closes and the difference
    // must show that one payment.
    const int gold = User()->TotalGold();
    TapOrFail("SpinBtn");
    RunSeconds(1.0f);
    ASSERT_TRUE(Settlement()->Spinning()) << "still turning 1 s in";
    // The card is already drawn while the wheel turns, which is what lets an early exit pay the
    // right one.
    const int card = Settlement()->RewardIndex();
    TapOrFail(leave);
    host->RunFrames(1);
    EXPECT_EQ(User()->TotalGold(), gold + CardGold(card)) << "the card it was bound for, once";

    Win(2);
    EXPECT_FALSE(Settlement()->Spinning());
    // -1 means that no card has been drawn for this win.
    EXPECT_EQ(Settlement()->RewardIndex(), -1);
    EXPECT_TRUE(Shown(Settlement(), "VictoryObj/SpinBtn"));
    // Longer than the 2 s of the No button's timer, so a timer surviving from the last settlement
    // would have fired by now.
    RunSeconds(3.0f);
    EXPECT_EQ(User()->TotalGold(), gold + CardGold(card)) << "the new wheel pays nothing by itself";
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(NoShown());
    TapOrFail("SpinBtn");
    ASSERT_TRUE(UntilStopped());
    EXPECT_EQ(User()->TotalGold(), gold + CardGold(card) + CardGold(Settlement()->StartIndex())) << "the spin pays one card";
    // A win left from the stopped wheel pays nothing more.
    const int paid = User()->TotalGold();
    TapOrFail("CloseBtn");
    host->RunFrames(1);
    EXPECT_EQ(User()->TotalGold(), paid);
  }
}

// A video for another spin that pays after the player left: its card is
// paid at once; the next win's wheel is not turned by it.
TEST_F(PvpSettlement, VideoSpinPaidAfterLeavingNeverTurnsTheNextWheel) {
  AdScript ads = AdScript::NoFill();
  // A video of 1 s is still playing when the player closes the screen right after asking for it.
  ads.reward = AdFill{.fill = true, .viewer = AdViewer::WatchToEnd, .viewSeconds = 1.0f};
  Boot(29, 0.02f, ads);
  RunSeconds(2.0f);  // the rewarded video preloads
  Win(1);
  TapOrFail("SpinBtn");
  ASSERT_TRUE(UntilStopped());
  // Taken after the first spin has paid, so any later rise comes from the video's spin.
  const int gold = User()->TotalGold();
  TapOrFail("ADBtn");
  TapOrFail("CloseBtn");
  Win(3);
  RunSeconds(2.0f);
  EXPECT_FALSE(Settlement()->Spinning()) << "the new wheel waits for its own spin";
  EXPECT_TRUE(Shown(Settlement(), "VictoryObj/SpinBtn"));
  EXPECT_FALSE(AdShown());
  // The panel now belongs to the new win and no longer tells which card the video's spin drew, so
  // any of the three card values is accepted.
  const int paid = User()->TotalGold() - gold;
  EXPECT_TRUE(paid == 100 || paid == 200 || paid == 300) << "the video's spin, paid once: " << paid;
}

}  // namespace
}  // namespace sl::test
