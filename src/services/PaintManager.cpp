/*
 * Paints strokes into a render texture by blending brush stamps on the CPU. Init creates the
 * canvas and registers OnUpdaten, which feeds the held pointer to OnMouseMove; that places stamps
 * through DrawBrush along the way from startPosition to endPosition. Nothing is drawn until a
 * material and a brush texture are assigned.
 */
#include "services/PaintManager.h"

#include <algorithm>
#include <cmath>

#include "app/MonoUpdateManager.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace sl {

void PaintManager::Init() {
  int w = Screen::width(), h = Screen::height();
  texRender = RenderTexture::Named(kCanvasName, w, h);
  texRender->Fill({0, 0, 0, 0});
  MonoUpdateManager::RegisterUpdate(CallBack::Bind(this, &PaintManager::OnUpdaten));
}

void PaintManager::OnUpdaten() {
  if (Input::GetMouseButton(0)) {
    Vector2 p = Input::mousePosition();
    OnMouseMove({p.x, p.y, 0});
  }
  // Ends the stroke; otherwise the next press would be joined to this one by a line.
  if (Input::GetMouseButtonUp(0)) startPosition = {};
  if (Input::GetKeyDown(KeyCode::Space)) SaveTexture();
}

void PaintManager::OnMouseMove(Vector3 pos) {
  endPosition = pos;
  Color c = brushColor[static_cast<std::size_t>(brushColorType)];
  DrawBrush(static_cast<int>(endPosition.x), static_cast<int>(endPosition.y), c);
  if (!(startPosition == Vector3{})) {
    float d = Vector3::Distance(startPosition, endPosition);
    if (d > 1) {
      // Stamps about one pixel apart. From (10, 20) to (14, 20), d is 4 and the loop stamps x =
      // 10, 11, 12 and 13; the end at 14 was stamped above.
      int steps = static_cast<int>(d);
      for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / d;
        float x = startPosition.x + t * (endPosition.x - startPosition.x);
        float y = startPosition.y + t * (endPosition.y - startPosition.y);
        DrawBrush(static_cast<int>(x), static_cast<int>(y), c);
      }
    }
  }
  startPosition = endPosition;
}

// One textured quad centred on (x, y), brushScale times the brush's pixel
// size, drawn as the material's first pass would: stamp x colour, the
// result clamped to the canvas range, then alpha-blended over it.
void PaintManager::DrawBrush(int x, int y, Color color) {
  if (!mat || !brushTypeTexture || !texRender) return;
  mat->SetColor("_Color", color);
  const Texture& brush = *brushTypeTexture;
  float halfW = brush.width() * brushScale * 0.5f, halfH = brush.height() * brushScale * 0.5f;
  float left = x - halfW, right = x + halfW, bottom = y - halfH, top = y + halfH;
  // Counted before clipping, so a stamp wholly off the canvas counts too.
  ++stampCount_;
  if (right <= left || top <= bottom || brush.width() == 0 || brush.height() == 0) return;
  Color tint = mat->GetColor("_Color");
  // Clips the quad to the canvas. A 64-pixel brush at scale 0.5 and x = 100 spans 84 to 116.
  int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(texRender->width(), static_cast<int>(std::ceil(right)));
  int y0 = std::max(0, static_cast<int>(std::floor(bottom))), y1 = std::min(texRender->height(), static_cast<int>(std::ceil(top)));
  if (x0 >= x1 || y0 >= y1) return;
  auto& pixels = texRender->WritablePixels();
  const int w = texRender->width();
  for (int py = y0; py < y1; ++py) {
    // Samples at the pixel's centre, hence the half. Rows whose centre lies outside the quad are
    // skipped.
    float v = (py + 0.5f - bottom) / (top - bottom);
    if (v < 0 || v >= 1) continue;
    int ty = std::min(brush.height() - 1, static_cast<int>(v * brush.height()));
    for (int px = x0; px < x1; ++px) {
      float u = (px + 0.5f - left) / (right - left);
      if (u < 0 || u >= 1) continue;
      int tx = std::min(brush.width() - 1, static_cast<int>(u * brush.width()));
      Rgba8 texel = brush.At(tx, ty);
      Color t{texel.r / 255.0f, texel.g / 255.0f, texel.b / 255.0f, texel.a / 255.0f};
      // Clamped after the multiplication, so pink's 255 turns a texel of 0.5 into 1, not 0.5.
      Color src{Clamp01(t.r * tint.r), Clamp01(t.g * tint.g), Clamp01(t.b * tint.b), Clamp01(t.a * tint.a)};
      if (src.a <= 0) continue;
      Color32& out = pixels[static_cast<std::size_t>(py) * w + px];
      Color dst = out.ToColor();
      // Half-opaque white over a clear canvas gives 0.5 in each channel; a second such stamp
      // raises them to 0.75.
      out = Color32::From({src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
                           src.b * src.a + dst.b * (1 - src.a), src.a + dst.a * (1 - src.a)});
    }
  }
}

// Writes the canvas as a PNG, replacing lastSavePath_ with the new path.
void PaintManager::SaveTexture() {
  if (!texRender) return;
  PixelReadback shot = texRender->ReadPixels();
  // The canvas keeps its bottom row first; a PNG starts at the top.
  Bitmap image(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      // In a picture 4 rows high, PNG row 0 reads canvas row 3.
      Color32 c = shot.GetPixel(x, shot.height - 1 - y);
      image.Set(x, y, {c.r, c.g, c.b, c.a});
    }
  std::string path = Application::persistentDataPath() + "/1.png";
  std::string error;
  if (!image.SavePng(path, &error)) {
    Log::Error("the picture is not saved " + path + (error.empty() ? "" : ": " + error));
    // Emptied so that an earlier save is not taken for this one.
    lastSavePath_.clear();
    return;
  }
  lastSavePath_ = path;
}

}  // namespace sl
