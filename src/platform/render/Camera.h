// Cameras: orthographic or perspective projection of the scene onto the
// screen, and the mappings between screen points, rays and world points.
// A camera looks along its transform's forward (+z).
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace sl {

class RenderTexture;

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;  // false: keep what earlier cameras drew (depth only)
  float depth = 0;         // drawing order, lower first
  int cullingMask = -1;    // layers this camera draws
  Rect viewport{0, 0, 1, 1};  // normalised
  bool isMain = false;        // the camera the pointer ray starts from
  // Draws into this texture instead of the screen; its size is then the
  // camera's pixel size ({"targetTexture": {"name", "width", "height"}}).
  std::shared_ptr<RenderTexture> targetTexture;

  // The main camera (enabled, active, `isMain`), or none.
  static Camera* main();

  Rect pixelRect() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // right-handed view space, -z forward

  // Screen pixels (origin lower-left) to a ray from the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;
  // World to screen pixels; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels plus a distance in front of the camera (z) to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
