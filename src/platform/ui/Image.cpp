#include "platform/ui/Image.h"

#include <cmath>

#include "platform/image/Texture.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

SL_REGISTER_COMPONENT(Image);

namespace {

Rect SpriteUv(const Sprite* s) { return s ? s->uv : Rect{0, 0, 1, 1}; }

// The texture coordinate of a local point, mapping `r` onto `uv` linearly.
Vector2 UvAt(Vector2 p, Rect r, Rect uv) {
  // A rectangle with no width maps to the left edge of the uv and avoids dividing by zero.
  float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where a ray from `c` (inside or on the edge of `r`) at `angle` (radians)
// leaves the rectangle.
Vector2 RayExit(Vector2 c, float angle, Rect r) {
  // Finds the distance to the side ahead on each axis and takes the nearer one. An axis the ray
  // barely moves along is left out, since dividing by a near-zero component would give a huge,
  // useless distance. The final clamp removes rounding that would put the point just outside the
  // rectangle.
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + dx * t, r.x, r.xMax()), std::clamp(c.y + dy * t, r.y, r.yMax())};
}

float WrapDegrees(float d) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->SetSizeDelta(sprite->size());
}

Rect Image::DrawRect() const {
  Rect r = rectTransform()->rect();
  // Without a usable aspect ratio the full rectangle is used; these checks also keep the divisions
  // below from dividing by zero.
  if (!preserveAspect || !sprite || sprite->size().y <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite->size().x / sprite->size().y;
  float rectAspect = r.width / r.height;
  Vector2 pivot = rectTransform()->pivot;
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    // The spare space is shared out by the pivot. A 200 x 100 sprite in a 100 x 100 rectangle
    // becomes 50 high, and with pivot 0.5 it moves up by 25, which centres it.
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::PopulateMesh(UIMesh& mesh, const MeshContext&) {
  mesh.Clear();
  if (!rectTransform()) return;
  mesh.SetTexture(sprite ? sprite->texture : nullptr);
  Color32 c = Color32::From(drawColor());
  Rect uv = SpriteUv(sprite.get());
  switch (type) {
    case ImageType::Simple: AddSimple(mesh, DrawRect(), uv, c); break;
    case ImageType::Sliced:
      // Only a sprite with a border can be sliced; anything else is stretched over the whole
      // rectangle, without the aspect correction.
      if (sprite && sprite->hasBorder())
        AddSliced(mesh, rectTransform()->rect(), c);
      else
        AddSimple(mesh, rectTransform()->rect(), uv, c);
      break;
    case ImageType::Filled: AddFilled(mesh, DrawRect(), uv, c); break;
  }
}

void Image::WriteMeshInputs(MeshInputs& out, const MeshContext& context) const {
  Graphic::WriteMeshInputs(out, context);
  // A sprite is never changed in place: its address stands for its texture, rectangle and borders.
  out.Add(static_cast<const void*>(sprite.get()));
  out.Add(static_cast<int>(type));
  out.Add(static_cast<int>(fillMethod));
  out.Add(fillOrigin);
  out.Add(fillAmount);
  out.Add(fillClockwise);
  out.Add(fillCenter);
  out.Add(preserveAspect);
}

void Image::AddSimple(UIMesh& mesh, Rect r, Rect uv, Color32 c) const {
  mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.xMax(), uv.yMax()}, c);
}

void Image::AddSliced(UIMesh& mesh, Rect r, Color32 c) const {
  // Borders keep their pixel size (one local unit per sprite pixel) unless
  // the rectangle is too small for both, then they shrink together.
  Vector4 b = sprite->border;
  // The border holds left, bottom, right and top in x, y, z, w. Left and right borders of 30 each
  // in a width of 40 get a scale of 2/3, so each becomes 20 wide and nothing is left for the
  // middle.
  float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
  float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
  float xs[4] = {r.x, r.x + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  float ys[4] = {r.y, r.y + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  const Rect& uv = sprite->uv;
  const Vector2 px = sprite->size();
  // The texture cuts use the unscaled borders, so shrunken borders still show their whole part of
  // the sprite and are not cropped.
  float us[4] = {uv.x, uv.x + uv.width * (px.x > 0 ? b.x / px.x : 0), uv.xMax() - uv.width * (px.x > 0 ? b.z / px.x : 0),
                 uv.xMax()};
  float vs[4] = {uv.y, uv.y + uv.height * (px.y > 0 ? b.y / px.y : 0),
                 uv.yMax() - uv.height * (px.y > 0 ? b.w / px.y : 0), uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Skips cells with no area, such as the middle column when the borders fill the width or a
      // side whose border is 0.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
}

void Image::AddFilled(UIMesh& mesh, Rect r, Rect uv, Color32 c) const {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Rect part = r;
    bool horizontal = fillMethod == FillMethod::Horizontal;
    // Values other than 1 fill from the left or the bottom.
    bool fromEnd = fillOrigin == 1;  // right, or top
    if (horizontal) {
      part.width = r.width * amount;
      if (fromEnd) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * amount;
      if (fromEnd) part.y = r.yMax() - part.height;
    }
    // The uv is taken at the part's corners within the full rectangle: a quarter filled from the
    // right shows u from 0.75 to 1 of the sprite's range.
    Vector2 a = UvAt({part.x, part.y}, r, uv), b = UvAt({part.xMax(), part.yMax()}, r, uv);
    mesh.AddQuad({part.x, part.y}, {part.xMax(), part.yMax()}, a, b, c);
    return;
  }

  // Radial fills: a sector around a centre, swept from a start angle; the
  // sector cut out of the rectangle is star-shaped around the centre, so a
  // fan from the centre covers it exactly.
  Vector2 centre;
  float spanStart = 0, span = 360;  // degrees, counter-clockwise from +x
  if (fillMethod == FillMethod::Radial90) {
    span = 90;
    // The mask keeps the origin within 0 to 3. For each origin the span starts at the angle from
    // which a counter-clockwise turn sweeps exactly the side of the centre where the rectangle
    // lies.
    switch (fillOrigin & 3) {
      case 0: centre = {r.x, r.y}; spanStart = 0; break;            // bottom-left
      case 1: centre = {r.x, r.yMax()}; spanStart = 270; break;     // top-left
      case 2: centre = {r.xMax(), r.yMax()}; spanStart = 180; break; // top-right
      default: centre = {r.xMax(), r.y}; spanStart = 90; break;     // bottom-right
    }
  } else if (fillMethod == FillMethod::Radial180) {
    span = 180;
    switch (fillOrigin & 3) {
      case 0: centre = {r.center().x, r.y}; spanStart = 0; break;      // bottom
      case 1: centre = {r.x, r.center().y}; spanStart = 270; break;    // left
      case 2: centre = {r.center().x, r.yMax()}; spanStart = 180; break; // top
      default: centre = {r.xMax(), r.center().y}; spanStart = 90; break; // right
    }
  } else {
    centre = r.center();
    static constexpr float kStart[4] = {270, 180, 90, 0};  // bottom, left, top, right
    spanStart = kStart[fillOrigin & 3];
    span = 360;
  }
  // Clockwise fills start at the far end of the span and turn backwards;
  // radial 360 starts at its origin either way.
  float start = spanStart, dir = 1;
  if (fillClockwise) {
    dir = -1;
    // Radial90 from the bottom-left has its span from 0 to 90, so a clockwise fill starts at 90,
    // pointing up, and turns towards 0. At amount 0.5 it stops at 45.
    start = fillMethod == FillMethod::Radial360 ? spanStart : spanStart + span;
  }
  float sweep = span * amount;

  std::vector<Vector2> rim;
  // The rim is the outline of the sector: the start ray's exit, the corners passed on the way,
  // then the end ray's exit.
  rim.push_back(RayExit(centre, start * kDeg2Rad, r));
  struct Corner {
    float along;
    Vector2 p;
  };
  std::vector<Corner> corners;
  for (Vector2 k : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
    Vector2 d = k - centre;
    // In a Radial90 fill the centre is itself a corner, and has no direction from itself.
    if (d.SqrLength() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // How far the sweep must turn from its start to reach this corner. Starting at 90 and turning
    // clockwise, a corner at 45 is (45 - 90) * -1 = 45 degrees along.
    float along = WrapDegrees((a - start) * dir);
    // Corners at either end of the sweep are dropped because the end rays already add those
    // points; keeping them would make triangles with no area.
    if (along > 1e-4f && along < sweep - 1e-4f) corners.push_back({along, k});
  }
  // The fan joins neighbouring rim points, so they must be in sweep order or the triangles would
  // overlap.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
  for (const Corner& k : corners) rim.push_back(k.p);
  rim.push_back(RayExit(centre, (start + dir * sweep) * kDeg2Rad, r));

  std::uint32_t ci = mesh.AddVertex({centre.x, centre.y, 0}, c, UvAt(centre, r, uv));
  std::uint32_t prev = mesh.AddVertex({rim[0].x, rim[0].y, 0}, c, UvAt(rim[0], r, uv));
  // Each step joins the centre to two neighbouring rim points. A square with a clockwise Radial360
  // at 0.5 from the bottom passes corners at 45 and 135 degrees, so its rim has 4 points and makes
  // 3 triangles.
  for (std::size_t i = 1; i < rim.size(); ++i) {
    std::uint32_t cur = mesh.AddVertex({rim[i].x, rim[i].y, 0}, c, UvAt(rim[i], r, uv));
    // Keep every triangle counter-clockwise.
    if (dir > 0)
      mesh.AddTriangle(ci, prev, cur);
    else
      mesh.AddTriangle(ci, cur, prev);
    prev = cur;
  }
}

void Image::Deserialize(const TemplateFields& f) {
  Graphic::Deserialize(f);
  std::string s;
  if (f.Read("sprite", s) && !s.empty()) {
    sprite = SpriteAtlas::FindSprite(s);
    // A sprite missing from its atlas is this template's fault; a broken atlas has been named already.
    if (!sprite && SpriteAtlas::AtlasOfSpriteLoads(s)) f.Error("sprite", "the sprite is not exist " + s);
  }
  // "type" names the component itself in a template.
  if (f.Read("imageType", s)) {
    if (s == "Simple") type = ImageType::Simple;
    else if (s == "Sliced") type = ImageType::Sliced;
    else if (s == "Filled") type = ImageType::Filled;
    else f.Error("imageType", "expected \"Simple\", \"Sliced\" or \"Filled\"");
  }
  if (f.Read("fillMethod", s)) {
    if (s == "Horizontal") fillMethod = FillMethod::Horizontal;
    else if (s == "Vertical") fillMethod = FillMethod::Vertical;
    else if (s == "Radial90") fillMethod = FillMethod::Radial90;
    else if (s == "Radial180") fillMethod = FillMethod::Radial180;
    else if (s == "Radial360") fillMethod = FillMethod::Radial360;
    else f.Error("fillMethod", "expected Horizontal, Vertical, Radial90, Radial180 or Radial360");
  }
  f.Read("fillOrigin", fillOrigin);
  if (f.Read("fillAmount", fillAmount)) fillAmount = Clamp01(fillAmount);
  f.Read("fillClockwise", fillClockwise);
  f.Read("fillCenter", fillCenter);
  f.Read("preserveAspect", preserveAspect);
  bool nativeSize = false;
  if (f.Read("nativeSize", nativeSize) && nativeSize) SetNativeSize();
}

}  // namespace sl
