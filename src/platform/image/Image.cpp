/*
 * Holds RGBA pixels in one flat byte vector, where pixel (x, y) starts at byte (y * width + x) *
 * 4, and moves them to and from image files. Single-pixel access is bounds-checked, so drawing
 * that runs over an edge is clipped. Loading goes from file to bytes to Decode, which copies
 * stb_image's buffer into the vector; saving goes from EncodePng to an atomic file write.
 */
#include "platform/image/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/AtomicFile.h"

namespace sl {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // Widened to size_t before multiplying, so the byte count of a large image does not overflow
  // int.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Rgba8 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Colours are stored without alpha multiplied in, so each channel is weighted by its alpha and
// divided by the resulting alpha. Red 255 with alpha 128 over opaque black gives sa = 0.502, oa =
// 1 and a red of 128.
void Bitmap::Blend(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
  Rgba8 d = At(x, y);
  float sa = c.a / 255.0f;
  float da = d.a / 255.0f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](std::uint8_t s, std::uint8_t dst) {
    if (oa <= 0) return std::uint8_t{0};
    float v = (s * sa + dst * da * (1 - sa)) / oa;
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)});
}

// Overwrites pixels, alpha included, without blending. Pixels are copied one by one, so `src`
// should not be this same image with overlapping areas.
void Bitmap::Blit(const Bitmap& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) Set(x + sx, y + sy, src.At(sx, sy));
}

std::optional<Bitmap> Bitmap::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "empty data";
    return std::nullopt;
  }
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds; n only receives the file's
  // own channel count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return std::nullopt;
  }
  Bitmap img;
  img.width_ = w;
  img.height_ = h;
  img.pixels_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

std::optional<Bitmap> Bitmap::LoadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  // Decode reports into a local string first so that the path can be put in front of its reason.
  auto img = Decode(bytes, &why);
  if (!img && error) *error = path.string() + ": " + why;
  return img;
}

std::vector<std::uint8_t> Bitmap::EncodePng() const {
  std::vector<std::uint8_t> out;
  if (empty()) return out;
  // Appends to the vector behind ctx, so the output is complete however many pieces the writer
  // delivers.
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* b = static_cast<std::uint8_t*>(data);
    v->insert(v->end(), b, b + size);
  };
  stbi_write_png_to_func(sink, &out, width_, height_, 4, pixels_.data(), width_ * 4);
  return out;
}

bool Bitmap::SavePng(const std::filesystem::path& path, std::string* error) const {
  std::vector<std::uint8_t> png = EncodePng();
  if (png.empty()) return false;
  return AtomicFile::Write(path.string(),
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace sl
