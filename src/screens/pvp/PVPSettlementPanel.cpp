/*
 * Settles a PVP battle: the "OnHandleRankState" message prepares either the fail view or the win
 * view, and a win sets the reward wheel walking through a per-frame step registered with
 * MonoUpdateManager. A spin draws its card at the start, and OnUpdaten slows the wheel until it
 * stops on that card and pays it. From there the player can watch a video for another spin or
 * press No, which books the won points and shows the ranking. Two members tie this together:
 * startSpin marks a spin not yet paid, and settlement numbers the results so that late callbacks
 * can tell whether they still belong here.
 */
#include "screens/pvp/PVPSettlementPanel.h"

#include <algorithm>
#include <string>

#include "app/MonoUpdateManager.h"
#include "app/Strings.h"
#include "app/Timer.h"
#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "screens/common/ScreenFlow.h"
#include "screens/common/ScreenWidgets.h"
#include "screens/pvp/RankList.h"
#include "screens/pvp/RewardWheel.h"
#include "services/ADManager.h"
#include "services/AudioManager.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(PVPSettlementPanel);

namespace {

// Registering, looking up and removing each build this entry anew, so the hub has to match entries
// by panel and method. All three must keep using this one binding.
CallBack::Entry StepEntry(PVPSettlementPanel* panel) { return CallBack::Bind(panel, &PVPSettlementPanel::OnUpdaten); }

// Never leave the hub calling a view that is gone, however often it registered.
void LeaveHub(PVPSettlementPanel* panel) {
  while (MonoUpdateManager::updateAction.Contains(StepEntry(panel))) MonoUpdateManager::RemoveUpdate(StepEntry(panel));
}

}  // namespace

PVPSettlementPanel::~PVPSettlementPanel() { LeaveHub(this); }

void PVPSettlementPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (panelContainer) {
    PanelContainer& c = *panelContainer;
    closeBtn = c.Get<Button>("CloseBtn");
    againBtn = c.Get<Button>("AgainBtn");
    homeBtn = c.Get<Button>("HomeBtn");
    spinBtn = c.Get<Button>("SpinBtn");
    adBtn = c.Get<Button>("ADBtn");
    noBtn = c.Get<Button>("NoBtn");
    okBtn = c.Get<Button>("OKBtn");
    goldNumText = c.Get<Text>("GoldNum");
    pointNumText = c.Get<Text>("Num");
    failInfoText = c.Get<Text>("FailInfo");
    selectTrans = c.Get<RectTransform>("SelectTrans");
    rewardTrans = c.Get<RectTransform>("RewardTrans");
    failObj = c.Get<GameObject>("FailObj");
    rankObj = c.Get<GameObject>("RankObj");
    victoryObj = c.Get<GameObject>("VictoryObj");
    rankItemTrans = c.Get<RectTransform>("RankTrans");
  }
  if (failObj) failTrans = failObj->rectTransform();
  if (rankObj) rankTrans = rankObj->rectTransform();
  if (victoryObj) victoryTrans = victoryObj->rectTransform();
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(againBtn.Get(), [this] { OnHandleAgainBtn(); });
  screens::BindClick(homeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(spinBtn.Get(), [this] { OnHandleSpinBtn(); });
  screens::BindClick(adBtn.Get(), [this] { OnHandleADBtn(); });
  screens::BindClick(noBtn.Get(), [this] { OnHandleNoBtn(); });
  screens::BindClick(okBtn.Get(), [this] { OnHandleOKBtn(); });
  AddMessageListener("OnHandleRankState", this, &PVPSettlementPanel::OnHandleRankState);
}

void PVPSettlementPanel::Init() {
  BasePanel::Init();
  if (rewardTrans)
    for (int i = 0; i < rewardTrans->childCount(); ++i) {
      itemArr.emplace_back(rewardTrans->GetChild(i), i);
      // The card says what it pays, from the same table that pays it.
      itemArr.back().ShowGold(RewardWheel::GoldOfCard(i));
    }
  if (rankItemTrans)
    for (int i = 0; i < rankItemTrans->childCount(); ++i) rankItemArr.emplace_back(rankItemTrans->GetChild(i));
}

void PVPSettlementPanel::OnOpenPanel() {
  AudioManager::Instance()->Pause();
  BasePanel::OnOpenPanel();
  if (selectTrans) selectTrans->gameObject()->SetActive(false);
}

void PVPSettlementPanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void PVPSettlementPanel::ClosePanel() {
  // Leaving in the middle of a spin still pays the drawn card. The wheel's step is removed further
  // down, so it could no longer do it.
  SettleSpin();
  AudioManager::Instance()->ResumeMusic();
  // Hidden, the wheel stops walking: a step left behind would walk the next
  // win's wheel twice as fast and on past its stop card.
  LeaveHub(this);
  BasePanel::ClosePanel();
}

void PVPSettlementPanel::Dispose() {
  LeaveHub(this);
  BasePanel::Dispose();
}

// The growth is visible only because OnHandleRankState has set the view's scale to zero
// beforehand.
void PVPSettlementPanel::ScaleIn(const Handle<RectTransform>& trans) {
  if (trans) Tweens::Scale(trans.Get(), 1.0f, kViewSeconds);
}

// Counts how many random amounts it takes to reach `atLeast`. For 9, draws of 4, 2 and 3 give the
// sums 4, 6 and 9, so the result is 3. Each draw is at least 1, so the loop ends, and the result
// is never below 1.
int PVPSettlementPanel::CountSteps(int atLeast) {
  int n = 0, sum = 0;
  do {
    sum += Random::Range(1, maxPointNum);
    ++n;
  } while (sum < atLeast);
  return n;
}

// Pays a spin whose wheel has not stopped yet. The flag is cleared along with the payment, so
// closing the panel and then getting a new result cannot pay the same spin twice.
void PVPSettlementPanel::SettleSpin() {
  if (!startSpin) return;
  startSpin = false;
  PayCard(goldNum);
}

bool PVPSettlementPanel::IsShowing() const { return panelObj && panelObj->activeSelf(); }

void PVPSettlementPanel::PayCard(int gold) {
  UserDataManager* user = UserDataManager::Instance();
  user->UpdateGold(gold);
  if (goldNumText) goldNumText->SetText(std::to_string(user->TotalGold()));
}

void PVPSettlementPanel::OnHandleRankState(bool won) {
  // Every settlement gets a wheel of its own: nothing of a spin, a pending
  // No button or a video of an earlier one reaches it.
  ++settlement;
  // Must run before goldNum is reset below, or a spin still open from the previous result would
  // pay 0.
  SettleSpin();
  rewardIndex = -1;
  goldNum = 0;
  for (const Handle<RectTransform>& t : {rankTrans, failTrans, victoryTrans})
    if (t) t->SetLocalScale(Vector3::Zero());
  if (failObj) failObj->SetActive(!won);
  if (rankObj) rankObj->SetActive(false);
  ADBtnState(false);
  if (victoryObj) victoryObj->SetActive(won);
  screens::SetShown(spinBtn.Get(), won);
  UserDataManager* user = UserDataManager::Instance();
  if (won) {
    AudioManager::Instance()->PlayAudio("GameWin");
    // A random amount plus ten for each unit of PVPState: a draw of 3 at state 2 gives 23. It is
    // only shown here and is booked later, in ShowRankList.
    addPointNum = Random::Range(1, maxPointNum) + 10 * GameCtrl::Instance()->PVPState();
    if (pointNumText) pointNumText->SetText(std::string("+").append(std::to_string(addPointNum)));
    if (goldNumText) goldNumText->SetText(std::to_string(user->TotalGold()));
    ScaleIn(victoryTrans);
    // From now on the wheel walks on its own. With startSpin false it never slows or stops, until
    // a spin begins.
    MonoUpdateManager::RegisterUpdate(StepEntry(this));
  } else {
    AudioManager::Instance()->PlayAudio("GameLose");
    ScaleIn(failTrans);
    // UpdatePointNum takes a change, while UpdatePlayerRank below takes the new rank itself. A
    // higher number is a worse place: from rank 50, four steps lead to 54. Both are updated before
    // the text reads them.
    user->UpdatePointNum(-reducePointNum);
    // More than the points lost: 3 to 9 places.
    user->UpdatePlayerRank(user->PlayerRank() + CountSteps(reducePointNum + 1));
    if (failInfoText)
      failInfoText->SetKey("settle.fail_info", {std::to_string(user->PointNum()), std::to_string(user->PlayerRank())});
  }
}

// rateTime is the pause between two cards, and startTime is the time since the last one. A frame
// moves the wheel by one card at most, because startTime goes back to zero and carries nothing
// over.
void PVPSettlementPanel::OnUpdaten() {
  startTime += Time::deltaTime();
  if (startTime < rateTime) return;
  startIndex = (startIndex + 1) % RewardWheel::kCardCount;
  SetRewardIndex(startIndex);
  startTime = 0.0f;
  if (!startSpin) return;
  // Each card passed in a spin lengthens the pause by the current frame time, so the wheel slows
  // down by itself. At 0.02 s a frame the pause grows from 0 to 0.02, then 0.04, and so on.
  rateTime += Time::deltaTime();
  // Slow enough is not sufficient: the wheel goes on card by card until it reaches the drawn one,
  // which takes less than one more round.
  if (rateTime >= kStopRate && startIndex == rewardIndex) {
    startSpin = false;
    MonoUpdateManager::RemoveUpdate(StepEntry(this));
    ADBtnState(true);
    // The wheel pays what the card it stopped on shows.
    PayCard(goldNum);
  }
}

void PVPSettlementPanel::SetRewardIndex(int index) {
  for (RewardItem& item : itemArr) item.SetSelectIndex(selectTrans.Get(), index);
}

void PVPSettlementPanel::OnHandleSpinBtn() {
  screens::PlayClick();
  screens::SetShown(spinBtn.Get(), false);
  ADBtnState(false);
  rateTime = 0.0f;
  startSpin = true;
  // The result is fixed here, before the wheel slows, and the animation only has to arrive at it.
  // That is why SettleSpin can pay goldNum at any moment of the spin.
  rewardIndex = RewardWheel::DrawCard();
  goldNum = RewardWheel::GoldOfCard(rewardIndex);
}

void PVPSettlementPanel::ADBtnState(bool show) {
  if (!show) {
    screens::SetShown(noBtn.Get(), false);
    screens::SetShown(adBtn.Get(), false);
    return;
  }
  // The video button comes at once and the No button only after kNoBtnDelay.
  screens::SetShown(adBtn.Get(), true);
  // Never cancelled: the No button shows 2 s later whatever happens meanwhile
  // on this settlement's win view, but never on the next one's.
  const int mine = settlement;
  Timer::Register(kNoBtnDelay, WhileBuilt([this, mine] {
    if (settlement == mine) screens::SetShown(noBtn.Get(), true);
  }));
}

void PVPSettlementPanel::OnHandleADBtn() {
  // The wheel left the hub when it stopped, so its step has to be registered again. Without it,
  // the spin earned by the video would be drawn but the wheel would never move.
  MonoUpdateManager::RegisterUpdate(StepEntry(this));
  ADManager* ads = ADManager::Instance();
  if (!ads) return;
  const int mine = settlement;
  auto spinHere = WhileBuilt([this, mine] {
    // False tells the caller below that no spin took place, either because a newer result has
    // replaced this one or because the panel is hidden.
    if (settlement != mine || !IsShowing()) return false;
    OnHandleSpinBtn();
    return true;
  });
  ads->ShowRewardVideo([spinHere] {
    // A video paid for on a screen since left still earns its spin: the
    // card is drawn and paid at once, and the wheel on screen stays as it is.
    if (!spinHere()) UserDataManager::Instance()->UpdateGold(RewardWheel::GoldOfCard(RewardWheel::DrawCard()));
  });
}

void PVPSettlementPanel::OnHandleNoBtn() {
  screens::PlayClick();
  if (victoryObj) victoryObj->SetActive(false);
  if (rankObj) rankObj->SetActive(true);
  ScaleIn(rankTrans);
  ShowRankList();
}

void PVPSettlementPanel::ShowRankList() {
  UserDataManager* user = UserDataManager::Instance();
  int n = 0;
  if (addPointNum >= 0) n = CountSteps(addPointNum + 1);
  // The places gained are taken off the rank, which never goes below 1: from rank 4, six steps
  // would give -2 and become 1. Rank and points are both updated before RankList::Build, so the
  // rows show the new standing.
  user->UpdatePlayerRank(std::max(user->PlayerRank() - n, 1));
  user->UpdatePointNum(addPointNum);
  std::vector<RandomName> names = ConfigData::Instance()->GetRandomNames(rankItemCount);
  std::vector<RankRow> rows = RankList::Build(user->PlayerRank(), user->PointNum());
  const int playerRow = RankList::PlayerRow(user->PlayerRank());
  for (std::size_t i = 0; i < rankItemArr.size() && i < rows.size(); ++i) {
    // With fewer names than rows, the remaining rows get an empty name and still show rank and
    // points.
    const std::string name = i < names.size() ? Strings::Get(Strings::RowKey(names[i], "name")) : std::string();
    rankItemArr[i].UpdateRankItem(rows[i].rank, rows[i].points, name, static_cast<int>(i), playerRow);
  }
}

void PVPSettlementPanel::GoHome() {
  screens::PlayClick();
  // Closing first settles an open spin and resumes the music before the home screen takes over.
  ClosePanel();
  // The qualifier matters: a plain GoHome() would call this method again without end.
  screens::GoHome();
}

void PVPSettlementPanel::OnHandleOKBtn() { GoHome(); }

void PVPSettlementPanel::OnHandleCloseBtn() { GoHome(); }

void PVPSettlementPanel::OnHandleAgainBtn() {
  screens::PlayClick();
  // As in GoHome, the close comes first, so an open spin is paid before the next match is set up.
  ClosePanel();
  screens::StartPvpMatch();
}

}  // namespace sl
