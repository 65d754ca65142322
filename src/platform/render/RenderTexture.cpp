/*
 * Holds render textures as pixel arrays in memory, row by row, and keeps two global tables: named
 * textures shared by name, and a map from UI texture id back to the render texture behind it. The
 * first shares ownership of its entries; the second holds bare pointers, added when a UI texture
 * is first requested and removed by the destructor. Writes raise a version number.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/image/Texture.h"
#include "platform/resources/TemplateFields.h"

namespace sl {
namespace {
std::map<std::string, std::shared_ptr<RenderTexture>>& NamedTextures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>> map;
  return map;
}
// Texture id -> the render texture its raw-image face stands for.
std::map<int, RenderTexture*>& Faces() {
  static std::map<int, RenderTexture*> map;
  return map;
}
}  // namespace

// An engine reset drops the table's references; a texture that still has another owner lives on,
// but a later Named call with its name creates a new one.
SL_ON_ENGINE_RESET([] { RenderTexture::ReleaseAllNamed(); });

Color32 PixelReadback::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
}

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height) {
  auto& map = NamedTextures();
  auto it = map.find(name);
  // An existing texture comes back at its first size; width and height are ignored.
  if (it != map.end()) return it->second;
  auto rt = std::make_shared<RenderTexture>(width, height, name);
  map.emplace(name, rt);
  return rt;
}

RenderTexture::~RenderTexture() {
  // Without this the id would lead ForTexture to a destroyed object.
  if (uiTexture_) Faces().erase(uiTexture_->id());
}

void RenderTexture::ReleaseAllNamed() { NamedTextures().clear(); }

void RenderTexture::ReadNamed(const TemplateFields& f, const char* key, std::shared_ptr<RenderTexture>& out) {
  if (!f.Has(key)) return;
  const Json& t = f.Raw()[key];
  // A missing key yields null here, which fails the type test, so absent and mistyped fields end
  // in the same error.
  if (t.is_object() && t.value("name", Json()).is_string() && t.value("width", Json()).is_number_integer() &&
      t.value("height", Json()).is_number_integer()) {
    out = Named(t["name"].get<std::string>(), t["width"].get<int>(), t["height"].get<int>());
  } else {
    f.Error(key, "expected {\"name\": text, \"width\": pixels, \"height\": pixels}");
  }
}

std::shared_ptr<const Texture> RenderTexture::uiTexture() const {
  if (!uiTexture_) {
    uiTexture_ = Texture::CreateRenderTarget(width_, height_, name_);
    Faces()[uiTexture_->id()] = const_cast<RenderTexture*>(this);
  }
  return uiTexture_;
}

RenderTexture* RenderTexture::ForTexture(const Texture& texture) {
  if (!texture.isRenderTarget()) return nullptr;
  auto it = Faces().find(texture.id());
  return it == Faces().end() ? nullptr : it->second;
}

Color32 RenderTexture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
  // Writes outside the image return earlier and leave the version as it was.
  ++version_;
}

void RenderTexture::Fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), Color32::From(c));
  ++version_;
}

PixelReadback RenderTexture::ReadPixels(int x, int y, int width, int height) const {
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  // The rectangle is cut to the image: at width_ 100, x = -10 with width 30 gives x0 = 0 and x1 =
  // 20, so the result is 20 wide and its column 0 is image column 0.
  int x1 = std::clamp(x + std::max(0, width), 0, width_), y1 = std::clamp(y + std::max(0, height), 0, height_);
  PixelReadback img;
  img.width = x1 - x0;
  img.height = y1 - y0;
  img.pixels.reserve(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) img.pixels.push_back(GetPixel(col, row));
  return img;
}

}  // namespace sl
