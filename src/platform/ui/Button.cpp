/*
 * Keeps the tint of the target graphic in step with `interactable` and `pressed_`: the pointer and
 * lifecycle methods update the state, then ApplyTint picks one of three colours from it. A click
 * reaches `onClick` only while the button is interactable, active and enabled.
 */
#include "platform/ui/Button.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace sl {

SL_REGISTER_COMPONENT(Button);

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

Image* Button::image() const { return dynamic_cast<Image*>(target()); }

void Button::SetInteractable(bool value) {
  interactable = value;
  // Forgets a press in progress, so making the button interactable again shows the normal colour.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = target();
  if (!g) return;
  if (!interactable)
    g->SetTint(disabledColor);
  else
    g->SetTint(pressed_ && isActiveAndEnabled() ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable || !isActiveAndEnabled()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  // Unlike the press, the release is not guarded: the flag must clear even if the button was
  // disabled in between.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::Awake() { ApplyTint(); }
void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::Deserialize(const TemplateFields& f) {
  f.Read("interactable", interactable);
  f.Read("normalColor", normalColor);
  f.Read("pressedColor", pressedColor);
  f.Read("disabledColor", disabledColor);
  if (f.Has("targetGraphic")) targetGraphic = f.ReadComponent<Graphic>("targetGraphic");
}

}  // namespace sl
