/*
 * Projects boxes and read-outs onto a set of measured phone screens and names the first one where
 * they run off the edge or come too near the HUD. Open measures the screens up front; both public
 * checks then turn a world position into a screen rectangle and leave the verdict to Problem.
 */
#include "BattlefieldView.h"

#include <algorithm>

namespace sl::levelgen {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons: rectangles that only share an edge, such as x 0 to 10 and x 10 to 20, do
  // not overlap.
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

std::unique_ptr<BattlefieldView> BattlefieldView::Open(const ScreenRules& rules, std::string& error) {
  std::vector<PhoneScreen> screens;
  for (auto [w, h] : rules.sizes) {
    auto screen = MeasurePhoneScreen(w, h, error);
    if (!screen) {
      error = std::to_string(w) + " \u00d7 " + std::to_string(h) + ": " + error;
      return nullptr;
    }
    screens.push_back(std::move(*screen));
  }
  return std::make_unique<BattlefieldView>(rules, std::move(screens));
}

BattlefieldView::BattlefieldView(const ScreenRules& rules, std::vector<PhoneScreen> screens)
    : rules_(rules), screens_(std::move(screens)) {}

std::string BattlefieldView::Problem(const PhoneScreen& screen, Rect box, const char* under) const {
  // The rules' distances are in layout units, so an edge of 8 at a canvasScale of 2 keeps 16 free
  // on this screen.
  float edge = rules_.edge * screen.canvasScale;
  if (box.x < edge || box.y < edge || box.xMax() > static_cast<float>(screen.width) - edge ||
      box.yMax() > static_cast<float>(screen.height) - edge)
    return "is off screen at " + screen.Name();
  for (const HudPlate& plate : screen.hud)
    if (Overlap(box, Grown(plate.rect, rules_.hudGap * screen.canvasScale)))
      return std::string(under) + " the HUD's " + plate.name + " at " + screen.Name();
  return "";
}

std::string BattlefieldView::BoxProblem(Vector3 centre, Vector3 size, float yaw) const {
  Quaternion q = Quaternion::Euler({0, yaw, 0});
  for (const PhoneScreen& screen : screens_) {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // The bits of i pick the corner's signs: 5 is +x, -y, +z. The rectangle around all eight
    // projected corners may cover more than the box itself.
    for (int i = 0; i < 8; ++i) {
      Vector3 corner{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z};
      Vector2 p = screen.ToScreen(centre + q * corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    std::string why = Problem(screen, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, "stands under");
    if (!why.empty()) return why;
  }
  return "";
}

std::string BattlefieldView::ReadoutProblem(Vector3 foot) const {
  for (const PhoneScreen& screen : screens_) {
    Vector2 at = screen.ToScreen(foot);
    // The read-out's rectangle is an offset from the projected foot, not a place on the screen.
    Rect r = screen.readout;
    std::string why = Problem(screen, {at.x + r.x, at.y + r.y, r.width, r.height}, "is under");
    if (!why.empty()) return why;
  }
  return "";
}

}  // namespace sl::levelgen
