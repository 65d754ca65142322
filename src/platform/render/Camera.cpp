/*
 * Maps between pixels, camera space and world space using the transform's position and rotation.
 * pixelRect gives the drawing area, aspect follows from it, and the projection and the point
 * mappings build on both. ScreenToWorldPoint and WorldToScreenPoint are inverses for points in
 * front of the camera, and must keep using the same HalfExtents.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/app/Screen.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

SL_REGISTER_COMPONENT(Camera);

// With several candidates, the first in the scene's component order wins; depth plays no part.
Camera* Camera::main() {
  for (Component* c : Scene::Current().ComponentsInOrder()) {
    auto* cam = dynamic_cast<Camera*>(c);
    if (cam && cam->isMain && cam->isActiveAndEnabled()) return cam;
  }
  return nullptr;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // A rectangle without height would divide by zero, so it counts as square.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale is passed on purpose: a scaled transform does not stretch the view.
  Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One());
  Matrix4x4 flip = Matrix4x4::Identity();
  // The transform looks along +z but view space looks along -z, so z is negated last: a point 5
  // units ahead ends up at z = -5.
  flip(2, 2) = -1;
  return flip * cameraToWorld.Inverse();
}

namespace {
// View-space half extents of the view at a distance in front of the camera.
Vector2 HalfExtents(const Camera& cam, float distance) {
  if (cam.orthographic) return {cam.orthographicSize * cam.aspect(), cam.orthographicSize};
  // With a 90 degree field of view the tangent is 1, so 10 units ahead the half height is 10, and
  // at aspect 2 the half width is 20.
  float t = std::tan(cam.fieldOfView * kDeg2Rad * 0.5f) * distance;
  return {t * cam.aspect(), t};
}

Vector2 ToNdc(const Camera& cam, Vector2 screen) {
  Rect r = cam.pixelRect();
  // In a 200 pixel wide rectangle starting at 0, x = 150 gives 0.5, and the edges give -1 and 1.
  return {(screen.x - r.x) / r.width * 2.0f - 1.0f, (screen.y - r.y) / r.height * 2.0f - 1.0f};
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 ndc = ToNdc(*this, {screen.x, screen.y});
  Vector2 half = HalfExtents(*this, screen.z);
  // Camera space with +z forward, as the transform sees it.
  Vector3 local{ndc.x * half.x, ndc.y * half.y, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform()->forward()};
  // A second point under the same pixel, at the far plane, gives the direction, since perspective
  // rays spread out.
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
  float dist = local.z;
  // Orthographic extents ignore the distance, so any value does. In perspective, a distance near
  // zero is replaced by kEpsilon to avoid dividing by zero. Behind the camera the distance is
  // negative, which mirrors x and y, so callers should check the sign of z.
  Vector2 half = HalfExtents(*this, orthographic ? 1.0f : (std::fabs(dist) > kEpsilon ? dist : kEpsilon));
  Vector2 ndc{local.x / half.x, local.y / half.y};
  Rect r = pixelRect();
  return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, dist};
}

void Camera::Deserialize(const TemplateFields& f) {
  f.Read("orthographic", orthographic);
  f.Read("orthographicSize", orthographicSize);
  f.Read("fieldOfView", fieldOfView);
  f.Read("nearClipPlane", nearClipPlane);
  f.Read("farClipPlane", farClipPlane);
  f.Read("backgroundColor", backgroundColor);
  f.Read("clearColor", clearColor);
  f.Read("depth", depth);
  f.Read("cullingMask", cullingMask);
  f.Read("isMain", isMain);
  Vector4 v;
  if (f.Read("viewport", v)) viewport = {v.x, v.y, v.z, v.w};
  RenderTexture::ReadNamed(f, "targetTexture", targetTexture);
}

}  // namespace sl
