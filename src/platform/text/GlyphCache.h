// Rasterised glyphs packed into texture pages on first use, one entry per
// font, code point and pixel size. Pages are white with the glyph coverage
// in alpha, so the renderer tints them with the vertex colour.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Font;
class Texture;

struct CachedGlyph {
  std::shared_ptr<const Texture> page;  // none for blank glyphs
  Rect uv;                              // v from the bottom
  int width = 0, height = 0;            // pixels
  int left = 0, top = 0;                // from pen and baseline, pixels
};

class GlyphCache {
 public:
  static constexpr int kPageSize = 1024;
  static GlyphCache& Shared();

  const CachedGlyph& Get(const Font& font, char32_t codepoint, int pixelSize);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  void Clear();

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  bool Place(int w, int h, Page*& page, int& x, int& y);
  std::unordered_map<std::uint64_t, CachedGlyph> glyphs_;
  std::vector<Page> pages_;
};

}  // namespace sl
