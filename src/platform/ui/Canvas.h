// The root of a UI layer. Each frame it sizes its rectangle to the screen
// divided by its scaler's factor (so layouts authored for 720 x 1560 fit any
// screen) and places itself: straight in screen pixels (overlay), or on a
// plane in front of a UI camera (camera mode, as the game's UI root is set
// up). Canvases draw in sorting order; equal orders draw in hierarchy order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIStamps.h"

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
  // the size changed; when nothing it reads changed since a pass that had
  // nothing to do, it returns at once.
  void Refresh();

  // World point (in this canvas's space) to screen pixels, and back onto the
  // canvas plane.
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;

  // What building the draw list has cost in this canvas's group so far
  // (a canvas drawn inside another one's group counts nothing).
  const UIBuildCounts& buildCounts() const { return geometry_.counts; }
  // The draw list's kept geometry of this canvas's group (UIGeometryCache).
  UIGroupGeometry& keptGeometry() { return geometry_; }
  // Changes whenever the way this canvas's world space maps to the screen
  // may have changed: the screen's size, the render mode, the camera, its
  // pose or how it projects. Read on a root canvas (it maps its nested ones).
  std::uint64_t screenMappingStamp();

  // The outermost canvas this one sits in (itself when it is not nested).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // A root canvas, or a nested one with `overrideSorting`: it is drawn (and
  // hit-tested) as a group of its own, placed by its sorting order.
  bool drawsOwnGroup() const { return overrideSorting || isRootCanvas(); }

  // Every live, active canvas that draws its own group, in draw order
  // (sorting order, then hierarchy order), refreshed for this screen.
  static std::vector<Canvas*> GroupsInDrawOrder();
  // The same list without a copy: the order is kept between calls and only
  // sorted again when a canvas joins, leaves, or changes its sorting order
  // or place in the hierarchy. Valid until the next call.
  static const std::vector<Canvas*>& DrawGroups();
  static void RefreshAll();
  // RefreshAll, then DrawGroups, in one go (the frame's input pass): when
  // RefreshAll changed nothing, canvases it found settled are not read again.
  static const std::vector<Canvas*>& RefreshAllAndDrawGroups();

  void Awake() override;
  void OnDestroy() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  // What one Refresh reads: the settings and screen bit for bit, and the
  // world poses of the canvas and its camera by their transforms' stamps.
  struct RefreshInputs {
    std::uint64_t words[9]{};  // as many as ReadRefreshInputs takes at most
    std::size_t count = 0;
  };
  // Hands each input to `take`, always in the same order.
  template <typename Take>
  void ReadRefreshInputs(RectTransform* rt, float scale, Take&& take) const;
  RefreshInputs ReadRefreshInputs(RectTransform* rt, float scale) const;
  // Whether the inputs now are `in`.
  bool RefreshInputsAre(const RefreshInputs& in, RectTransform* rt, float scale) const;
  // Whether Refresh would find nothing to do, asked of a root canvas whose
  // component list is as it was when the pass was noted.
  bool RefreshFindsNothing();
  // Whether the frame's pass would change nothing and return the same
  // order: every canvas as it was when the last pass changed nothing.
  static bool PassFindsNothing();
  // Notes where each canvas sits after a pass that changed nothing.
  static void NoteSettledPass();
  // scaleFactor() of a root canvas.
  float OwnScaleFactor() const;
  static float ScaleOf(const CanvasScaler* scaler);
  // DrawGroups; `cleanPass` names a RefreshAll that changed nothing and
  // after which nothing else ran, so its settled canvases need no refresh.
  static const std::vector<Canvas*>& Groups(std::uint64_t cleanPass);

  Vector2 appliedSize_{-1, -1};
  // Refresh's inputs when it last ran and had nothing to change.
  RefreshInputs settledInputs_{};
  bool settled_ = false;
  std::uint64_t settledInPass_ = 0;  // the last RefreshAll that left it settled
  // rootCanvas() and scaler() as last found.
  mutable Canvas* root_ = nullptr;
  mutable Ancestry rootAncestry_;
  mutable CanvasScaler* scaler_ = nullptr;
  mutable ComponentStamp scalerStamp_;
  mutable bool scalerKnown_ = false;
  mutable RectTransform* rect_ = nullptr;
  mutable bool rectKnown_ = false;
  UIGroupGeometry geometry_;
  // Whether it was active, where it sat, its root and its scaler, when the
  // frame's pass last changed nothing.
  bool passActive_ = false;
  Placement passPlacement_;
  Canvas* passRoot_ = nullptr;
  CanvasScaler* passScaler_ = nullptr;
};

}  // namespace sl
