// Bitmaps: pixel images in memory, with PNG decoding and encoding (stb_image and
// stb_image_write live behind this file). Rows run top to bottom as in the
// file; pixels are 8-bit RGBA.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sl {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // width * height * 4 bytes, row 0 at the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  // Alpha-blends `c` over the pixel (source-over).
  void Blend(int x, int y, Rgba8 c);
  // Copies `src` with its top-left corner at (x, y), clipped to this image.
  void Blit(const Bitmap& src, int x, int y);

  // Decodes PNG (or any format stb_image reads) into RGBA. None with the
  // decoder's reason in `error` when the data is not an image.
  static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Bitmap> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

  std::vector<std::uint8_t> EncodePng() const;
  // Whole-file write through a temporary, so a crash leaves no half PNG;
  // the reason in `error` when it fails.
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace sl
