// The root of a UI layer. Each frame it sizes its rectangle to the screen
// divided by its scaler's factor (so layouts authored for 720 x 1560 fit any
// screen) and places itself: straight in screen pixels (overlay), or on a
// plane in front of a UI camera (camera mode, as the game's UI root is set
// up). Canvases draw in sorting order; equal orders draw in hierarchy order.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {

class Camera;
class CanvasScaler;
class Graphic;
class RectTransform;

enum class CanvasRenderMode { Overlay, Camera };

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
  Handle<Camera> worldCamera;   // camera mode; overlay when none
  float planeDistance = 100.0f; // camera mode: distance of the plane in front of the camera
  // A canvas under another one draws with its own sorting order only when set.
  bool overrideSorting = false;

  RectTransform* rectTransform() const;
  CanvasScaler* scaler() const;
  // Screen pixels per canvas unit (1 without a scaler).
  float scaleFactor() const;
  // Canvas units of the current screen.
  Vector2 canvasSize() const;

  // Sizes and places the canvas for the current screen (every frame, and
  // before hit tests and draw lists). Layout below it is redone only when
  // the size changed.
  void Refresh();

  // World point (in this canvas's space) to screen pixels, and back onto the
  // canvas plane.
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;

  // The outermost canvas this one sits in (itself when it is not nested).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // A root canvas, or a nested one with `overrideSorting`: it is drawn (and
  // hit-tested) as a group of its own, placed by its sorting order.
  bool drawsOwnGroup() const { return overrideSorting || isRootCanvas(); }

  // Every live, active canvas that draws its own group, in draw order
  // (sorting order, then hierarchy order), refreshed for this screen.
  static std::vector<Canvas*> GroupsInDrawOrder();
  static void RefreshAll();

  void Awake() override;
  void OnDestroy() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  Vector2 appliedSize_{-1, -1};
};

}  // namespace sl
