// A clickable widget: presses tint its target graphic and a press released
// on it calls `onClick`. A button that is not interactable ignores the
// pointer and shows its disabled tint.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace sl {

class Graphic;
class Image;

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  bool interactable = true;
  // The graphic that shows the state; the object's own graphic when unset.
  Handle<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  void SetInteractable(bool value);
  bool IsPressed() const { return pressed_; }
  Graphic* target() const;
  // The target graphic as an image (screens swap a button's sprite).
  Image* image() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace sl
