#include "screens/dialogs/TipPanel.h"

#include "platform/tween/Tweens.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(TipPanel);

void TipPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (panelContainer) {
    tipText = panelContainer->Get<Text>("Tip");
    tipRectTrans = panelContainer->Get<RectTransform>("TipMask");
  }
  AddMessageListener("OnHandleTipMessage", this, &TipPanel::OnHandleTipMessage);
}

void TipPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  if (RectTransform* strip = tipRectTrans.Get()) strip->gameObject()->SetActive(false);
}

void TipPanel::Dispose() {
  BasePanel::Dispose();
  tipTweener.Kill();  // its completion would close a panel that is gone
  tipTweener = Tween();
}

void TipPanel::OnHandleTipMessage(std::string text) {
  RectTransform* strip = tipRectTrans.Get();
  if (!strip) return;
  strip->gameObject()->SetActive(true);
  if (Text* label = tipText.Get()) label->SetText(std::move(text));
  tipTweener.Kill();
  tipTweener = Tweens::AnchorY(strip, kRiseHeight, kRiseSeconds).StartFrom(0.0f).OnComplete([this] { ClosePanel(); });
}

}  // namespace sl
