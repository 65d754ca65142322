/*
 * Loads fonts through stb_truetype, measures characters and draws them into coverage bitmaps.
 * Load, Default and Get all reach FromMemory, which builds the Font; the metrics then scale font
 * units to the requested size. The default font and the fonts looked up by name live in one shared
 * state behind a mutex.
 */
#include "platform/text/Font.h"

#include <stb_truetype.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace sl {

struct Font::Impl {
  // info keeps a pointer into these bytes, so they must stay unchanged for as long as the font is
  // used.
  std::vector<std::uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  // Glyph lookups are hot in layout; stb walks the cmap each time.
  mutable std::unordered_map<char32_t, int> glyphIndex;

  // Index 0 is the font's missing-glyph entry. It is cached like any other, so an absent character
  // also costs just one search.
  int Glyph(char32_t cp) const {
    auto it = glyphIndex.find(cp);
    if (it != glyphIndex.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    glyphIndex.emplace(cp, g);
    return g;
  }
  // size is the height of the em square in pixels: with 1000 units per em, size 20 gives 0.02, and
  // an ascent of 800 becomes 16.
  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

namespace {

std::atomic<int> g_nextFontId{1};

// font is null both before the first attempt and after a failed one; tried tells the two apart.
struct DefaultState {
  std::mutex mutex;
  std::filesystem::path path;  // set by the host
  int face = 0;
  std::shared_ptr<Font> font;
  bool tried = false;
  // The transparent comparator lets Get search with a string_view without building a string.
  std::map<std::string, std::shared_ptr<Font>, std::less<>> byName;
};

// Being local to the function, the state is constructed on first use, so callers do not depend on
// the order of static initialisation.
DefaultState& D() {
  static DefaultState d;
  return d;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)), id_(g_nextFontId++) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, int faceIndex, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  if (impl->data.empty()) {
    Log::Error("the font file is empty " + name);
    return nullptr;
  }
  // faceIndex picks a face within a collection; a negative offset means there is no such face. A
  // plain font file has only face 0.
  int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), faceIndex);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Error("the font file is not a font " + name);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int faceIndex) {
  auto bytes = ReadFile(file);
  if (!bytes) {
    Log::Error("the font file is missing " + file.string());
    return nullptr;
  }
  return FromMemory(std::move(*bytes), faceIndex, file.string());
}

// Clearing font and tried makes the next Default call load again. Whoever still holds the old font
// keeps it alive through the shared pointer.
void Font::SetDefaultPath(std::filesystem::path path, int faceIndex) {
  std::lock_guard lock(D().mutex);
  D().path = std::move(path);
  D().face = faceIndex;
  D().font.reset();
  D().tried = false;
}

// The host's path wins, then the environment variable, then a bundled resource. The last fallback
// is returned without checking that it exists, so its absence shows up when Load runs.
std::filesystem::path Font::DefaultPath() {
  {
    std::lock_guard lock(D().mutex);
    if (!D().path.empty()) return D().path;
  }
  if (const char* env = std::getenv("SIEGELINE_FONT"); env && *env) return env;
  if (auto res = Resources::Locate("Fonts/Default", {".ttc", ".ttf", ".otf"})) return *res;
  return kDebianPath;
}

std::shared_ptr<Font> Font::Default() {
  {
    // Every label asks every frame: once tried, the answer stands (without
    // looking for the file again) until the path is set anew.
    std::lock_guard lock(D().mutex);
    if (D().tried) return D().font;
  }
  // DefaultPath takes the same non-recursive mutex, so it must run unlocked. Another thread may
  // finish loading in that gap, hence the second look at tried.
  std::filesystem::path path = DefaultPath();
  std::lock_guard lock(D().mutex);
  if (!D().tried) {
    // One attempt per path: a missing font is one log line, not one per label.
    D().tried = true;
    // Loading under the lock makes other callers wait for this result instead of reading the file
    // themselves.
    D().font = Load(path, D().face);
  }
  return D().font;
}

std::shared_ptr<Font> Font::Get(std::string_view name) {
  if (name.empty()) return Default();
  {
    std::lock_guard lock(D().mutex);
    auto it = D().byName.find(name);
    // The stored font may be null, for a name that failed earlier.
    if (it != D().byName.end()) return it->second;
  }
  std::shared_ptr<Font> font;
  if (auto res = Resources::Locate(name, {".ttc", ".ttf", ".otf"}))
    font = Load(*res);
  else if (std::filesystem::exists(std::filesystem::path(name)))
    font = Load(std::filesystem::path(name));
  else
    Log::Error("the font is not exist " + std::string(name));
  std::lock_guard lock(D().mutex);
  // Failures are stored too, so later calls for a bad name return null without searching or
  // logging again.
  D().byName.emplace(std::string(name), font);
  return font;
}

float Font::Ascent(float size) const { return impl_->ascent * impl_->Scale(size); }
// Fonts normally store descent as a negative number, since it lies below the baseline.
float Font::Descent(float size) const { return impl_->descent * impl_->Scale(size); }
float Font::LineGap(float size) const { return impl_->lineGap * impl_->Scale(size); }

// The advance leaves out kerning, which depends on the next character and has to be added
// separately.
float Font::Advance(char32_t cp, float size) const {
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, impl_->Glyph(cp), &advance, &lsb);
  return advance * impl_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(left), impl_->Glyph(right)) * impl_->Scale(size);
}

bool Font::HasGlyph(char32_t cp) const { return impl_->Glyph(cp) != 0; }

Font::GlyphBitmap Font::Rasterize(char32_t cp, float pixelSize) const {
  GlyphBitmap out;
  int g = impl_->Glyph(cp);
  float s = impl_->Scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box is relative to the pen position on the baseline. With y0 = -12 and y1 = 3 the bitmap
  // is 15 rows high and its top is 12 above the baseline.
  stbtt_GetGlyphBitmapBox(&impl_->info, g, s, s, &x0, &y0, &x1, &y1);
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.left = x0;
  out.top = -y0;  // stb's y grows downwards
  // A space has no outline, so it returns here with empty coverage.
  if (out.width == 0 || out.height == 0) return out;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  // The stride equals the width, so rows are packed without padding, one byte per pixel.
  stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, s, s, g);
  return out;
}

}  // namespace sl
