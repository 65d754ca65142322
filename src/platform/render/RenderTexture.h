// Render targets and their read-back as plain pixel data. The window host
// draws a camera's view into its target texture's pixels; game code (the
// character preview, the paint surface) reads and writes the same buffer.
// Pixels are RGBA8, row 0 at the bottom as on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Math.h"

namespace sl {

// A copy of pixels read back from a render texture.
struct PixelReadback {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  Color32 GetPixel(int x, int y) const;
};

class Texture;
class TemplateFields;

class RenderTexture {
 public:
  RenderTexture(int width, int height, std::string name = {});
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // The texture of that name, made at that size on first use (cameras and
  // raw images name the texture they share).
  static std::shared_ptr<RenderTexture> Named(const std::string& name, int width, int height);
  static void ReleaseAllNamed();
  // A template's {"name": text, "width": pixels, "height": pixels} under
  // `key`: the named texture into `out`. Absent leaves `out`; malformed is
  // reported on the template and leaves `out` too.
  static void ReadNamed(const TemplateFields& f, const char* key, std::shared_ptr<RenderTexture>& out);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Bumped by every change, so the host knows when to upload.
  unsigned version() const { return version_; }

  Color32 GetPixel(int x, int y) const;
  // Out of range is ignored.
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color c);
  // The renderer writes whole frames here.
  std::vector<Color32>& WritablePixels() { ++version_; return pixels_; }
  const std::vector<Color32>& pixels() const { return pixels_; }

  // What a raw image draws with: a render-target texture of the same size
  // that stands for these pixels. The window host binds it to the camera's
  // drawing, or uploads the pixels when the game wrote them itself.
  std::shared_ptr<const Texture> uiTexture() const;
  // The render texture a uiTexture() stands for; none for any other texture.
  static RenderTexture* ForTexture(const Texture& texture);

  // Copies the rectangle (clipped to the texture) out as an image.
  PixelReadback ReadPixels(int x, int y, int width, int height) const;
  PixelReadback ReadPixels() const { return ReadPixels(0, 0, width_, height_); }

 private:
  std::string name_;
  int width_, height_;
  std::vector<Color32> pixels_;
  unsigned version_ = 0;
  mutable std::shared_ptr<Texture> uiTexture_;
};

}  // namespace sl
