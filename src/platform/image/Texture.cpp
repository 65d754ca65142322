/*
 * Keeps pixels bottom row first and converts from and to the top-down Bitmap by reversing the row
 * order. Each constructed texture takes its id from an atomic counter, so textures made on
 * different threads still get different ids. A render target has a size but an empty pixel vector,
 * so At and ToBitmap check for it before reading.
 */
#include "platform/image/Texture.h"

#include <algorithm>
#include <atomic>

namespace sl {
namespace {
std::atomic<int> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : id_(g_nextTextureId++), width_(std::max(0, width)), height_(std::max(0, height)), name_(std::move(name)) {
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture> Texture::FromBitmap(const Bitmap& image, std::string name) {
  auto t = std::make_shared<Texture>(image.width(), image.height(), std::move(name));
  // Flip to bottom-first rows.
  const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
  // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(image.pixels().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                t->pixels_.begin() + static_cast<std::ptrdiff_t>((image.height() - 1 - y) * row));
  return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, std::string name) {
  // Built as 0x0 so the constructor allocates no pixels; the real size, at least 1x1, is set
  // afterwards.
  auto t = std::make_shared<Texture>(0, 0, std::move(name));
  t->width_ = std::max(1, width);
  t->height_ = std::max(1, height);
  t->renderTarget_ = true;
  return t;
}

Rgba8 Texture::At(int x, int y) const {
  if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Bitmap Texture::ToBitmap() const {
  Bitmap img(width_, height_);
  // A render target yields a transparent black image of its size.
  if (renderTarget_) return img;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                img.pixels().begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
  return img;
}

std::shared_ptr<const Texture> Texture::White() {
  static const std::shared_ptr<const Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1, "White");
    std::fill(t->pixels_.begin(), t->pixels_.end(), 255);
    return t;
  }();
  return white;
}

}  // namespace sl
