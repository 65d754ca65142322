#include "platform/text/GlyphCache.h"

#include "platform/image/Texture.h"
#include "platform/text/Font.h"

namespace sl {

GlyphCache& GlyphCache::Shared() {
  static GlyphCache cache;
  return cache;
}

void GlyphCache::Clear() {
  glyphs_.clear();
  pages_.clear();
}

bool GlyphCache::Place(int w, int h, Page*& page, int& x, int& y) {
  // Shelves: glyphs of a row share its height; a new row, then a new page,
  // when the glyph does not fit.
  const int pad = 1;
  if (w + pad > kPageSize || h + pad > kPageSize) return false;
  for (Page& p : pages_) {
    if (p.cursorX + w + pad <= kPageSize && h + pad <= p.shelfHeight) {
      page = &p;
    } else if (p.shelfY + p.shelfHeight + h + pad <= kPageSize) {
      p.shelfY += p.shelfHeight;
      p.shelfHeight = h + pad;
      p.cursorX = 0;
      page = &p;
    } else {
      continue;
    }
    x = page->cursorX;
    y = page->shelfY;
    page->cursorX += w + pad;
    return true;
  }
  pages_.push_back({std::make_shared<Texture>(kPageSize, kPageSize, "Glyphs"), 0, h + pad, 0});
  page = &pages_.back();
  // Transparent white, so filtering at glyph edges does not darken them.
  auto& px = page->texture->MutablePixels();
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  x = 0;
  y = 0;
  page->cursorX = w + pad;
  return true;
}

const CachedGlyph& GlyphCache::Get(const Font& font, char32_t cp, int pixelSize) {
  std::uint64_t key = (static_cast<std::uint64_t>(font.id()) << 44) ^ (static_cast<std::uint64_t>(cp) << 12) ^
                      static_cast<std::uint64_t>(pixelSize & 0xFFF);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  CachedGlyph g;
  Font::GlyphBitmap bmp = font.Rasterize(cp, static_cast<float>(pixelSize));
  g.width = bmp.width;
  g.height = bmp.height;
  g.left = bmp.left;
  g.top = bmp.top;
  Page* page = nullptr;
  int x = 0, y = 0;
  if (bmp.width > 0 && bmp.height > 0 && Place(bmp.width, bmp.height, page, x, y)) {
    // Rows in the page run bottom first; the bitmap runs top first. The
    // glyph's top row lands at the highest page row of its slot.
    auto& px = page->texture->MutablePixels();
    int slotTop = kPageSize - 1 - y;
    for (int r = 0; r < bmp.height; ++r) {
      int pageRow = slotTop - r;
      for (int c = 0; c < bmp.width; ++c)
        px[(static_cast<std::size_t>(pageRow) * kPageSize + x + c) * 4 + 3] =
            bmp.coverage[static_cast<std::size_t>(r) * bmp.width + c];
    }
    page->texture->MarkChanged();
    float inv = 1.0f / kPageSize;
    int bottomRow = slotTop - bmp.height + 1;
    g.page = page->texture;
    g.uv = {x * inv, bottomRow * inv, bmp.width * inv, bmp.height * inv};
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

}  // namespace sl
