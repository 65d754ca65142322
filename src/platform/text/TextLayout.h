// Lays out UTF-8 text in a rectangle: line breaking (at spaces, and between
// CJK characters, which need none), explicit newlines, alignment and
// vertical truncation, all from the font's own metrics.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
  std::shared_ptr<Font> font;
  float fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Rect bounds;  // the rectangle in local units
  bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedGlyph {
  char32_t codepoint;
  Vector2 pen;  // baseline origin in local units
  float advance;
  int line;
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float width = 0;     // without trailing spaces
  float baseline = 0;  // local y
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs (spaces and newlines excluded)
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // lines * line height * spacing
  int truncatedLines = 0;  // lines dropped by vertical truncation
};

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

TextLayoutResult LayoutText(std::string_view utf8, const TextLayoutSettings& settings);
// Width of one unwrapped line (the widest when the text has newlines).
float MeasureTextWidth(std::string_view utf8, const Font& font, float fontSize);

}  // namespace sl
