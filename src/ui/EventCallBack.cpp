/*
 * Keeps a table of group values and handlers and delivers a click in two steps: division by STEP
 * finds the registered value of the same hundred, then that entry's handler gets the original
 * value. Registration refuses None and an exact duplicate; a click in an unregistered hundred is
 * logged and dropped.
 */
#include "ui/EventCallBack.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sl {

void EventCallBack::RegisterEventCallBack(PanelBtnType panelBtnType, OnHandleClick callBack) {
  if (panelBtnType == PanelBtnType::None) {
    Log::Error("the panelBtnType is none");
    return;
  }
  if (IsRegistered(panelBtnType)) {
    Log::Error("the panel type is already exist" + EnumName(panelBtnType));
    return;  // the handler stored first stays
  }
  btnCallBackDic_.emplace_back(panelBtnType, std::move(callBack));
}

void EventCallBack::RemoveEventCallBack(PanelBtnType panelBtnType) {
  auto& d = btnCallBackDic_;
  d.erase(std::remove_if(d.begin(), d.end(), [&](const auto& e) { return e.first == panelBtnType; }), d.end());
}

void EventCallBack::OnHandleBtnClick(PanelBtnType panelBtnType) {
  PanelBtnType group = GetPanelBtnType(panelBtnType);
  if (group == PanelBtnType::None) {
    Log::Error("the panelBtnType is none" + EnumName(panelBtnType));
    return;
  }
  for (const auto& [key, handler] : btnCallBackDic_) {
    if (key != group) continue;
    OnHandleClick call = handler;  // the handler may change the table
    call(panelBtnType);
    // Leaving at once matters too: the handler may have changed the table and invalidated the
    // loop's iterators.
    return;
  }
}

bool EventCallBack::IsRegistered(PanelBtnType panelBtnType) const {
  for (const auto& e : btnCallBackDic_)
    if (e.first == panelBtnType) return true;
  return false;
}

PanelBtnType EventCallBack::GetPanelBtnType(PanelBtnType panelBtnType) const {
  // Integer division drops the last two digits: 201 / 100 and 200 / 100 both give 2, so
  // SongPanel_GoldBtn reaches the handler registered under CelebratePanel.
  const int group = static_cast<int>(panelBtnType) / STEP;
  for (const auto& e : btnCallBackDic_)
    if (static_cast<int>(e.first) / STEP == group) return e.first;
  return PanelBtnType::None;
}

bool EventCallBack::IsSameType(PanelBtnType a, PanelBtnType b) const {
  return static_cast<int>(a) / STEP == static_cast<int>(b) / STEP;
}

}  // namespace sl
