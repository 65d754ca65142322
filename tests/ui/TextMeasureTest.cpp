// Text measured with the real font metrics (WenQuanYi Micro Hei, face 0),
// the same on every host: pinned widths, line breaking (spaces, CJK, no
// line starting with closing punctuation), alignment and truncation.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace sl {
namespace {

std::shared_ptr<Font> DefaultFont() {
  auto f = Font::Default();
  if (!f) ADD_FAILURE() << "the default font is missing at " << Font::DefaultPath();
  return f;
}

std::u32string LineText(const TextLayoutResult& r, int line) {
  std::u32string s;
  const TextLine& l = r.lines[static_cast<std::size_t>(line)];
  for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) s += r.glyphs[static_cast<std::size_t>(i)].codepoint;
  return s;
}

TextLayoutSettings Settings(std::shared_ptr<Font> f, Rect bounds, TextAnchor a = TextAnchor::UpperLeft) {
  TextLayoutSettings s;
  s.font = std::move(f);
  s.fontSize = 32;
  s.alignment = a;
  s.bounds = bounds;
  return s;
}

TEST(TextMeasureTest, LatinAndChineseWidthsArePinned) {
  auto f = DefaultFont();
  ASSERT_TRUE(f);
  struct Case {
    const char* text;
    float width;  // at size 32
  } cases[] = {
      {"Hello, World", 177.1406f},
      {"Network Unavailable!", 307.3906f},
      {"Max", 60.8281f},
      {"第12关", 99.25f},                              // ideographs are one em wide
      {"刚入伍的士兵，人人都从这里开始。", 512.0f},
      {"Hello, World   ", 177.1406f},                   // trailing spaces do not count
      {"Max\n第12关", 99.25f},                          // the widest line
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MeasureTextWidth(c.text, *f, 32), c.width, 0.01f) << c.text;
    EXPECT_NEAR(MeasureTextWidth(c.text, *f, 64), 2 * c.width, 0.02f) << c.text;
  }
  EXPECT_NEAR(f->LineHeight(32), 37.5156f, 0.001f);
  EXPECT_NEAR(f->Ascent(32), 29.9688f, 0.001f);
}

TEST(TextMeasureTest, LinesBreakAtSpacesAndBetweenIdeographs) {
  auto f = DefaultFont();
  ASSERT_TRUE(f);
  TextLayoutResult latin = LayoutText("Network Unavailable!", Settings(f, {0, 0, 200, 400}));
  ASSERT_EQ(latin.lines.size(), 2u);
  EXPECT_EQ(LineText(latin, 0), U"Network");
  EXPECT_EQ(LineText(latin, 1), U"Unavailable!");

  // 16 ideographs of 32 in 200: six fit a line, but "，" may not start one.
  TextLayoutResult cjk = LayoutText("刚入伍的士兵，人人都从这里开始。", Settings(f, {0, 0, 200, 400}));
  ASSERT_EQ(cjk.lines.size(), 3u);
  EXPECT_EQ(LineText(cjk, 0), U"刚入伍的士");
  EXPECT_EQ(LineText(cjk, 1), U"兵，人人都从");
  EXPECT_EQ(LineText(cjk, 2), U"这里开始。");
  for (const TextLine& l : cjk.lines) EXPECT_LE(l.width, 200.001f);

  // A word wider than the line is cut between letters; newlines always break.
  TextLayoutResult longWord = LayoutText("Unavailable", Settings(f, {0, 0, 100, 400}));
  EXPECT_GE(longWord.lines.size(), 2u);
  TextLayoutResult breaks = LayoutText("A\r\n\nB", Settings(f, {0, 0, 500, 400}));
  ASSERT_EQ(breaks.lines.size(), 3u);
  EXPECT_EQ(breaks.lines[1].glyphCount, 0);

  TextLayoutSettings overflow = Settings(f, {0, 0, 200, 400});
  overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(LayoutText("Network Unavailable!", overflow).lines.size(), 1u);
}

TEST(TextMeasureTest, AlignmentAndTruncation) {
  auto f = DefaultFont();
  ASSERT_TRUE(f);
  const Rect box{-100, -50, 200, 100};
  TextLayoutResult mid = LayoutText("Max", Settings(f, box, TextAnchor::MiddleCenter));
  ASSERT_EQ(mid.glyphs.size(), 3u);
  EXPECT_NEAR(mid.glyphs[0].pen.x, -60.8281f / 2, 0.01f);
  // The line's box (ascent to descent, no gap in this font) is centred.
  float baseline = mid.lines[0].baseline;
  EXPECT_NEAR((baseline + f->Ascent(32) + baseline + f->Descent(32)) / 2, 0, 0.01f);

  TextLayoutResult right = LayoutText("Max", Settings(f, box, TextAnchor::LowerRight));
  EXPECT_NEAR(right.glyphs[0].pen.x, 100 - 60.8281f, 0.01f);
  EXPECT_NEAR(right.lines[0].baseline + f->Descent(32), -50, 0.01f);

  // Two lines of 37.5 fit in 80: the third is dropped unless overflow is allowed.
  TextLayoutSettings s = Settings(f, {0, 0, 500, 80});
  TextLayoutResult cut = LayoutText("a\nb\nc", s);
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.truncatedLines, 1);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LayoutText("a\nb\nc", s).lines.size(), 3u);
}

TEST(TextMeasureTest, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xC0\xAF" "b"), std::u32string(U"a\uFFFD\uFFFDb"));  // overlong
  EXPECT_EQ(DecodeUtf8("\xE4\xB8"), std::u32string(U"\uFFFD\uFFFD"));         // cut short
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD")); // surrogate
  EXPECT_EQ(DecodeUtf8("关"), std::u32string(U"关"));
}

TEST(TextWidgetTest, GlyphQuadsComeFromTheCacheAtScreenDensity) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""});
  Canvas* canvas = test::MakeCanvas("Layer");
  auto* text = test::MakeRect("Level", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60}, {0, 0})
                   ->AddComponent<Text>();
  text->text = "第12关 Max";
  text->fontSize = 32;
  text->alignment = TextAnchor::MiddleCenter;
  EXPECT_NEAR(text->preferredWidth(), MeasureTextWidth("第12关 Max", *DefaultFont(), 32), 1e-4f);

  UIMesh mesh = text->BuildMesh(1.5f);
  EXPECT_EQ(mesh.triangleCount(), 2 * 7);  // seven visible glyphs, the space draws nothing
  for (const UIMesh::Batch& b : mesh.batches) EXPECT_TRUE(b.texture);
  // Glyphs rasterised at 48 px land 32 units tall (the ideograph's ink is a little less).
  float minY = 1e9f, maxY = -1e9f;
  for (const UIVertex& v : mesh.vertices) {
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  EXPECT_GT(maxY - minY, 24);
  EXPECT_LT(maxY - minY, 34);
}

TEST(TextWidgetTest, MissingFontIsOneLogLineNamingThePath) {
  LogCapture log;
  Font::SetDefaultPath("/nonexistent/fonts/nothing.ttc");
  EXPECT_EQ(Font::Default(), nullptr);
  EXPECT_EQ(Font::Default(), nullptr);
  EXPECT_EQ(log.CountExact("the font file is missing /nonexistent/fonts/nothing.ttc"), 1);
  Font::SetDefaultPath({});
  EXPECT_TRUE(Font::Default());
}

}  // namespace
}  // namespace sl
