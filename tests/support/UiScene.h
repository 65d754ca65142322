// Small builders for UI test scenes: a canvas with a scaler and widgets
// placed by anchors, built in code so each case shows its own layout.
#pragma once

#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace sl::test {

inline Canvas* MakeCanvas(const std::string& name, float match = 0, int sortingOrder = 0, Camera* camera = nullptr) {
  GameObject* go = GameObject::Create(name, true);
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = match;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  if (camera) {
    canvas->renderMode = CanvasRenderMode::Camera;
    canvas->worldCamera = camera;
  }
  canvas->Refresh();
  return canvas;
}

// The game's UI camera: orthographic, 780 units half height, 100 in front.
inline Camera* MakeUICamera() {
  GameObject* go = GameObject::Create("UICamera");
  go->transform()->SetPosition({0, 0, -100});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 780;
  return cam;
}

inline GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
  GameObject* go = GameObject::Create(name, true);
  go->transform()->SetParent(parent, false);
  RectTransform* rt = go->rectTransform();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = sizeDelta;
  rt->anchoredPosition = anchoredPosition;
  rt->ApplyLayout();
  return go;
}

// A centred image of the given size at an anchored position.
inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 size, Vector2 at = {}) {
  GameObject* go = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
  return go->AddComponent<Image>();
}

}  // namespace sl::test
