// A texture as the renderer sees it: RGBA pixels with rows stored bottom
// first (texture coordinate v = 0 is the first row, ready for upload), a
// unique id and a version that changes whenever the pixels do, so the
// renderer uploads a texture only when it changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace sl {

class Texture {
 public:
  // An empty texture of the given size (transparent black).
  Texture(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> FromBitmap(const Bitmap& image, std::string name = {});
  // A texture the renderer draws into (a camera target); no pixels here.
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, std::string name = {});

  int id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  bool isRenderTarget() const { return renderTarget_; }
  unsigned version() const { return version_; }

  // Bottom row first, width * height * 4 bytes (empty for render targets).
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // For writers (the glyph cache, read-backs): edit, then MarkChanged().
  std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }

  // The pixel at (x, y) with y counted from the bottom.
  Rgba8 At(int x, int y) const;
  // Back to a top-down image (screenshots, tests).
  Bitmap ToBitmap() const;

  // A shared 1x1 white texture: untextured widgets draw with it.
  static std::shared_ptr<const Texture> White();

 private:
  int id_;
  int width_;
  int height_;
  std::string name_;
  bool renderTarget_ = false;
  unsigned version_ = 1;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace sl
