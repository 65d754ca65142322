// A TrueType/OpenType font (collections too) read with stb_truetype:
// metrics for layout and coverage bitmaps for the glyph cache. The default
// UI font is WenQuanYi Micro Hei, found at run time (never copied into the
// repository); its path can be set by the host or the environment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Font {
 public:
  // Horizontal metrics of one glyph at a size, in pixels.
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> coverage;  // width * height, top row first
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // None, with an error naming the file, when it is missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, int faceIndex = 0);
  static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> data, int faceIndex, std::string name);

  // The default font (loaded once; none with one error log when missing).
  static std::shared_ptr<Font> Default();
  // Where the default font is looked for: the path set here, else the
  // environment variable SIEGELINE_FONT, else a font under the resource
  // folder's Fonts/, else the Debian path of fonts-wqy-microhei.
  static void SetDefaultPath(std::filesystem::path path, int faceIndex = 0);
  static std::filesystem::path DefaultPath();
  static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // A font by name: "" is the default; otherwise a resource under Fonts/
  // (e.g. "Fonts/Title") or a file path. Loaded once per name.
  static std::shared_ptr<Font> Get(std::string_view name);

  const std::string& name() const { return name_; }
  int id() const { return id_; }

  // Metrics at an em size of `size` pixels (or local units).
  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineGap(float size) const;
  float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // The anti-aliased coverage of a glyph at an em size in pixels.
  GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl, std::string name);
  std::unique_ptr<Impl> impl_;
  std::string name_;
  int id_;
};

}  // namespace sl
