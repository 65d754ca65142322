/*
 * Shows a short message on a rising strip. Opening leaves the strip hidden; the message handler
 * then fills in the text, fits the height and starts the tween, whose completion closes the panel.
 */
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
  if (RectTransform* strip = tipRectTrans.Get()) {
    stripHeight_ = strip->sizeDelta.y;
    // Measured once from the authored layout: a strip 100 high around a label 80 high gives a
    // margin of 20, which FitStrip adds to the text's preferred height.
    if (Text* label = tipText.Get()) textMargin_ = strip->rect().height - label->rectTransform()->rect().height;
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
  FitStrip();
  // The earlier rise must go first, or its completion would close the panel while the new message
  // is still rising.
  tipTweener.Kill();
  tipTweener = Tweens::AnchorY(strip, kRiseHeight, kRiseSeconds).StartFrom(0.0f).OnComplete([this] { ClosePanel(); });
}

void TipPanel::FitStrip() {
  RectTransform* strip = tipRectTrans.Get();
  Text* label = tipText.Get();
  if (!strip || !label) return;
  // Back to the authored height first, so a short text after a long one does not keep the taller
  // strip.
  strip->SetSizeDelta({strip->sizeDelta.x, stripHeight_});
  float needed = label->preferredHeight() + textMargin_;
  // A long text (a download error, say) is shown whole rather than cut off.
  if (needed > stripHeight_) strip->SetSizeDelta({strip->sizeDelta.x, needed});
}

}  // namespace sl
