// A finger-painting surface: while the pointer is held it stamps a brush
// into a screen-sized render texture, filling the gaps between successive
// pointer positions so strokes are continuous; the space key saves the
// picture as "{data folder}/1.png". No screen of the game opens it; the
// development scene Dev/Paint assigns a brush.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "platform/core/Math.h"

namespace sl {

class Material;
class RenderTexture;
class Texture;

class PaintManager : public Singleton<PaintManager> {
 public:
  enum BrushColor { red, green, blue, pink, yellow, gray, black, white, count };

  void Init() override;
  void Dispose() override {}

  // The canvas is named so a raw image can show it.
  static constexpr const char* kCanvasName = "PaintCanvas";

  std::shared_ptr<RenderTexture> texRender;
  Vector3 startPosition;  // zero: no stroke in progress
  Vector3 endPosition;
  // The brush: "_MainTex" is the stamp, "_Color" its colour. Both must be
  // set for anything to be drawn.
  std::shared_ptr<Material> mat;
  std::shared_ptr<const Texture> brushTypeTexture;
  float brushScale = 0.5f;
  BrushColor brushColorType = black;
  // Pink is (255, 0, 255): the canvas saturates it.
  std::array<Color, count> brushColor{Color{1, 0, 0, 1},
                                      Color{0, 1, 0, 1},
                                      Color{0, 0, 1, 1},
                                      Color{255, 0, 255, 1},
                                      Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1},
                                      Color{0.5f, 0.5f, 0.5f, 1},
                                      Color{0, 0, 0, 1},
                                      Color{1, 1, 1, 1}};

  // Stamps drawn since creation (a stroke's cost, and what tests count).
  int StampCount() const { return stampCount_; }
  // Where the last save went, or an error; empty before any save.
  const std::string& LastSavePath() const { return lastSavePath_; }

 private:
  void OnUpdaten();
  void OnMouseMove(Vector3 pos);
  void DrawBrush(int x, int y, Color color);
  void SaveTexture();

  int stampCount_ = 0;
  std::string lastSavePath_;
};

}  // namespace sl
