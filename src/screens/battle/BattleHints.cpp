/*
 * Shares one text plate between the tutorial step and a queue of one-time explanations. Notice
 * feeds the queue through Explain, and ShowNext takes the next entry, marks it seen and starts a
 * counter whose end calls ShowNext again. While stepKey_ is set the queue only fills; HideStep
 * sets it moving again.
 */
#include "screens/battle/BattleHints.h"

#include <algorithm>

#include "app/Common.h"
#include "battle/TowerRules.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/PanelContainer.h"

namespace sl {

namespace {
constexpr int kTankTower = 1;
}

void BattleHints::Bind(PanelContainer* c) {
  if (!c) return;
  plate = c->Get<GameObject>("TutorialTip");
  text = c->Get<Text>("TutorialText");
}

void BattleHints::ShowStep(const std::string& key) {
  // The step has the plate; an explanation on it comes back afterwards.
  if (!current_.seenKey.empty()) {
    // The interrupted explanation goes back to the front and later gets its full time again. Its
    // seen mark is already stored, but ShowNext does not look at the marks, so it still returns.
    waiting_.push_front(current_);
    current_ = {};
  }
  // A counter left running would end in ShowNext under the step's text.
  if (showing_) showing_.Kill();
  showing_ = Tween();
  stepKey_ = key;
  Show(key);
}

void BattleHints::HideStep() {
  if (stepKey_.empty()) return;
  stepKey_.clear();
  ShowNext();
}

void BattleHints::Clear() {
  stepKey_.clear();
  waiting_.clear();
  current_ = {};
  if (showing_) showing_.Kill();
  showing_ = Tween();
  if (GameObject* p = plate.Get()) p->SetActive(false);
}

void BattleHints::Notice(const TowerData& towerData) {
  if (towerData.kind == kTankTower) Explain(kSeenTank, "hint.tank");
  if (towerData.kind == TowerRules::kArrowTower) Explain(kSeenArrow, "hint.arrow");
  if (towerData.blood >= Common::MaxBlood) Explain(kSeenMax, "hint.max");
}

// Tower data arrives repeatedly, so an explanation is dropped if it was seen before, is on the
// plate or is already queued.
void BattleHints::Explain(const char* seenKey, const char* textKey) {
  if (Preferences::GetInt(seenKey, 0) == 1 || current_.seenKey == seenKey) return;
  for (const Waiting& w : waiting_)
    if (w.seenKey == seenKey) return;
  waiting_.push_back({seenKey, textKey});
  if (current_.seenKey.empty()) ShowNext();
}

void BattleHints::Show(const std::string& key) {
  if (Text* t = text.Get()) t->SetKey(key);
  if (GameObject* p = plate.Get()) p->SetActive(true);
}

void BattleHints::ShowNext() {
  current_ = {};
  showing_ = Tween();
  if (!stepKey_.empty()) return;  // the step keeps the plate
  GameObject* p = plate.Get();
  // Without a plate the queue stays as it is and nothing is marked seen.
  if (waiting_.empty() || !p) {
    if (p) p->SetActive(false);
    return;
  }
  current_ = waiting_.front();
  waiting_.pop_front();
  // Seen once it has been on screen.
  Preferences::SetInt(current_.seenKey, 1);
  Show(current_.textKey);
  // Game time: a paused battle keeps the words up.
  showing_ = Tweens::Counter(0.0f, 1.0f, kHintSeconds, nullptr, p).OnComplete([this] { ShowNext(); });
}

}  // namespace sl
