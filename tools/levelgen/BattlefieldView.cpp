/*
 * Starts the game's main scene in a headless host and uses its camera to judge whether things in
 * the world land inside the free part of the screen. Open either returns a view with both host and
 * camera or fails with an error, so the queries use them unchecked. BoxShows and ReadoutShows each
 * reduce their shape to corner pixels and pass them to PixelInside.
 */
#include "BattlefieldView.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "app/Common.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Camera.h"

namespace sl::levelgen {

std::unique_ptr<BattlefieldView> BattlefieldView::Open(const ScreenRules& rules, std::string& error) {
  // The constructor is private, so make_unique cannot be used here.
  std::unique_ptr<BattlefieldView> view(new BattlefieldView());
  view->rules_ = rules;
  // The scene binds a profile folder; nothing is written there.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("levelgen-view-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  view->dataDir_ = dir.string();
  view->host_ = std::make_unique<HeadlessHost>(
      HeadlessOptions{.screenWidth = rules.width, .screenHeight = rules.height, .dataDir = view->dataDir_});
  if (!view->host_->SceneLoaded()) {
    error = "the main scene did not load";
    return nullptr;
  }
  view->camera_ = Common::GameCamera();
  if (!view->camera_) {
    error = "the main scene has no battlefield camera";
    return nullptr;
  }
  return view;
}

BattlefieldView::~BattlefieldView() {
  // The host was given this folder, so it goes first. The error code keeps a failed removal from
  // throwing out of the destructor.
  host_.reset();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

Vector2 BattlefieldView::ToScreen(Vector3 world) const {
  Vector3 s = camera_->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool BattlefieldView::PixelInside(Vector2 p) const {
  return p.x >= rules_.side && p.x <= static_cast<float>(rules_.width) - rules_.side && p.y >= rules_.hudBottom &&
         p.y <= static_cast<float>(rules_.height) - rules_.hudTop;
}

bool BattlefieldView::BoxShows(Vector3 centre, Vector3 size, float yaw) const {
  Quaternion q = Quaternion::Euler({0, yaw, 0});
  // The three bits of i pick the signs: i = 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z};
    if (!PixelInside(ToScreen(centre + q * corner))) return false;
  }
  return true;
}

bool BattlefieldView::ReadoutShows(Vector3 foot) const {
  // The anchor is raised in world units, but the box is in pixels: 150 x 70 reaches 75 and 35
  // either way. Two opposite corners settle an upright rectangle.
  Vector2 c = ToScreen(foot + Vector3::Up() * rules_.readoutHeight);
  Vector2 h = rules_.readoutSize * 0.5f;
  return PixelInside(c - h) && PixelInside(c + h);
}

}  // namespace sl::levelgen
