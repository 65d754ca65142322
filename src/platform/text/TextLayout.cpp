/*
 * Turns UTF-8 text into positioned glyphs in stages: bytes become code points, the code points are
 * split into line ranges, and the lines that fit are placed from the top down. Lines are half-open
 * index ranges into the one decoded string, so no text is copied per line. Breaking and placement
 * add advances and kerning in the same way, so a wrapped line is drawn at the width it was broken
 * for. Measuring alone shares the decoding and the newline rules but does not wrap.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Font.h"

namespace sl {
namespace {

// A no-break space is not listed, so it offers no break opportunity of its own.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of
// their characters.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, kana, CJK ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that must not start a line (it stays with the text before).
bool NoLineStart(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；':
    case U'）': case U'」': case U'』': case U'》': case U'】': case U'”': case U'’':
    case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')':
      return true;
    default:
      return false;
  }
}

struct RawLine {
  std::size_t begin, end;  // code point range, newline excluded
};

float Width(const std::u32string& s, std::size_t b, std::size_t e, const Font& f, float size) {
  // Trailing spaces do not count.
  while (e > b && IsSpace(s[e - 1])) --e;
  float w = 0;
  for (std::size_t i = b; i < e; ++i) {
    w += f.Advance(s[i], size);
    if (i + 1 < e) w += f.Kerning(s[i], s[i + 1], size);
  }
  return w;
}

// Fills each line until a visible character overflows, then cuts at the last opportunity. With
// maxWidth 50 and unkerned CJK characters 20 wide, the third would reach 60, so the line ends
// before index 2 and measuring restarts there. If the third is a closing comma, the opportunity
// stays at index 1 and the comma takes its neighbour along.
void BreakParagraph(const std::u32string& s, std::size_t b, std::size_t e, const Font& f, float size,
                    float maxWidth, std::vector<RawLine>& out) {
  std::size_t lineStart = b;
  float pen = 0;
  std::size_t lastBreak = std::u32string::npos;  // the line may end before this index
  for (std::size_t i = b; i < e; ++i) {
    char32_t c = s[i];
    if (i > lineStart) {
      char32_t prev = s[i - 1];
      bool opportunity = !IsSpace(c) && (IsSpace(prev) || IsCjk(c) || IsCjk(prev));
      if (opportunity && !NoLineStart(c)) lastBreak = i;
    }
    float step = f.Advance(c, size) + (i > lineStart ? f.Kerning(s[i - 1], c, size) : 0.0f);
    // Spaces may run past the edge because the line width leaves them out. Requiring i > lineStart
    // puts at least one character on each line, so a box narrower than a glyph still makes
    // progress.
    if (!IsSpace(c) && i > lineStart && pen + step > maxWidth + 1e-3f) {
      // Without an opportunity, as in one overlong word, the cut falls just before this character,
      // even if it is punctuation.
      std::size_t cut = lastBreak != std::u32string::npos ? lastBreak : i;
      out.push_back({lineStart, cut});
      // Spaces at a break end the previous line; the next starts after them.
      lineStart = cut;
      while (lineStart < e && IsSpace(s[lineStart])) ++lineStart;
      lastBreak = std::u32string::npos;
      pen = 0;
      i = lineStart - 1;  // measure the new line from its start (unsigned wrap is fine)
      continue;
    }
    pen += step;
  }
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (lineStart < e || lineStart == b) out.push_back({lineStart, e});
}

}  // namespace

// A bad sequence consumes one byte, so a text ending in a cut-off E2 82 yields two U+FFFD. For C3
// A9 the lead byte gives 3, and (3 << 6) | 0x29 is U+00E9.
std::u32string DecodeUtf8(std::string_view in) {
  std::u32string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    auto b0 = static_cast<unsigned char>(in[i]);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= in.size();
    for (int k = 1; ok && k < len; ++k) {
      auto bk = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((bk & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (bk & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are malformed too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

TextLayoutResult LayoutText(std::string_view utf8, const TextLayoutSettings& st) {
  TextLayoutResult r;
  if (!st.font || st.fontSize <= 0) return r;
  const Font& f = *st.font;
  std::u32string s = DecodeUtf8(utf8);

  bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && st.bounds.width > 0;
  std::vector<RawLine> raw;
  std::size_t p = 0;
  // Running one step past the end closes the last paragraph, so empty text gives one empty line
  // and a final newline adds another.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == U'\n') {
      std::size_t e = i;
      if (e > p && s[e - 1] == U'\r') --e;
      if (wrap)
        BreakParagraph(s, p, e, f, st.fontSize, st.bounds.width, raw);
      else
        raw.push_back({p, e});
      p = i + 1;
    }
  }

  float lh = f.LineHeight(st.fontSize) * st.lineSpacing;
  int keep = static_cast<int>(raw.size());
  if (st.verticalOverflow == VerticalWrapMode::Truncate && lh > 0) {
    // Rounds down to whole lines: height 50 with lines of 20 keeps 2. The tolerance stops 59.9999
    // from losing its third line to rounding.
    int fit = static_cast<int>(std::floor(st.bounds.height / lh + 1e-3f));
    keep = std::clamp(fit, 0, keep);
  }
  r.truncatedLines = static_cast<int>(raw.size()) - keep;
  r.height = keep * lh;

  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, which gives row 1 and
  // column 2.
  int row = static_cast<int>(st.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  int col = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
  const Rect& b = st.bounds;
  float top = row == 0 ? b.yMax() : row == 1 ? b.y + b.height * 0.5f + r.height * 0.5f : b.y + r.height;
  float asc = f.Ascent(st.fontSize);
  float glyphBox = asc - f.Descent(st.fontSize);

  for (int li = 0; li < keep; ++li) {
    const RawLine& rl = raw[static_cast<std::size_t>(li)];
    TextLine line;
    line.width = Width(s, rl.begin, rl.end, f, st.fontSize);
    // Spacing beyond the glyph box is split evenly above and below it. With lh 24, ascent 16 and
    // descent -4 the box is 20, so the first baseline is top - 2 - 16.
    line.baseline = top - li * lh - (lh - glyphBox) * 0.5f - asc;
    float x = col == 0 ? b.x : col == 1 ? b.x + (b.width - line.width) * 0.5f : b.xMax() - line.width;
    line.firstGlyph = static_cast<int>(r.glyphs.size());
    for (std::size_t i = rl.begin; i < rl.end; ++i) {
      char32_t c = s[i];
      float adv = f.Advance(c, st.fontSize);
      // Spaces and control characters still move the pen below.
      if (!IsSpace(c) && c >= 0x20) r.glyphs.push_back({c, {x, line.baseline}, adv, li});
      x += adv;
      if (i + 1 < rl.end) x += f.Kerning(c, s[i + 1], st.fontSize);
    }
    line.glyphCount = static_cast<int>(r.glyphs.size()) - line.firstGlyph;
    r.width = std::max(r.width, line.width);
    r.lines.push_back(line);
  }
  return r;
}

float MeasureTextWidth(std::string_view utf8, const Font& font, float fontSize) {
  std::u32string s = DecodeUtf8(utf8);
  float widest = 0;
  std::size_t p = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == U'\n') {
      std::size_t e = i;
      if (e > p && s[e - 1] == U'\r') --e;
      widest = std::max(widest, Width(s, p, e, font, fontSize));
      p = i + 1;
    }
  }
  return widest;
}

}  // namespace sl
