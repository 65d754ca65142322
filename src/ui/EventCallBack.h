// Routes a button value to the logic that owns its group of a hundred:
// a logic registers its group value (a multiple of 100) and hears every
// value inside it, with the exact value.
#pragma once

#include <utility>
#include <vector>

#include "app/Multicast.h"
#include "app/Singleton.h"
#include "ui/PanelBtnType.h"

namespace sl {

class EventCallBack : public Singleton<EventCallBack> {
 public:
  using OnHandleClick = Multicast<void(PanelBtnType)>;

  EventCallBack() : STEP(100) {}
  void Dispose() override {}

  // The width of a group.
  const int STEP;

  void RegisterEventCallBack(PanelBtnType panelBtnType, OnHandleClick callBack);
  void RemoveEventCallBack(PanelBtnType panelBtnType);
  // Calls the handler of the value's group with the value itself.
  void OnHandleBtnClick(PanelBtnType panelBtnType);

  bool IsRegistered(PanelBtnType panelBtnType) const;

 private:
  // The registered group value of this value's hundred, or None.
  PanelBtnType GetPanelBtnType(PanelBtnType panelBtnType) const;
  bool IsSameType(PanelBtnType a, PanelBtnType b) const;

  // In registration order: when two values of one hundred are registered,
  // the first one met wins.
  std::vector<std::pair<PanelBtnType, OnHandleClick>> btnCallBackDic_;
};

}  // namespace sl
