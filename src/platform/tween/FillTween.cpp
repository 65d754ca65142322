// The image tween lives apart so the rest of the tween layer needs no widget.
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace sl {

Tween Tweens::Fill(Image* target, float to, float seconds) {
  if (!target) return Tween();
  Handle<Image> h(target);
  Tween t = Value(
      target->gameObject(), [h] { return h ? h->fillAmount : 0.0f; },
      [h](float v) {
        if (h) h->SetFillAmount(v);
      },
      to, seconds);
  return t;
}

}  // namespace sl
