/*
 * Lays a string out in the widget's rectangle and turns each placed glyph into a textured quad.
 * The string is set directly or looked up from a string-table key. Layout works in local units and
 * is cached against the text and a full copy of its settings, while the glyph bitmaps are fetched
 * at the pixel size they have on screen. A change of screen scale therefore needs new quads but no
 * new layout.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/StringTable.h"

namespace sl {

SL_REGISTER_COMPONENT(Text);

namespace {
std::uint64_t layoutsRun = 0;
}  // namespace

std::uint64_t Text::LayoutsRun() { return layoutsRun; }

void Text::SetKey(std::string k, std::vector<std::string> args) {
  key = std::move(k);
  keyArgs = std::move(args);
  ResolveKey();
}

// Overwrites `text`, so with a key set, a directly written text lasts only until the next call.
void Text::ResolveKey() {
  if (key.empty()) return;
  text = keyArgs.empty() ? StringTable::Get(key) : StringTable::Format(key, keyArgs);
  SetVerticesDirty();
}

std::shared_ptr<Font> Text::ResolvedFont() const { return Font::Get(font); }

TextLayoutSettings Text::CurrentSettings() const {
  TextLayoutSettings s;
  s.font = ResolvedFont();
  s.fontSize = static_cast<float>(fontSize);
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  // Without a rectangle the bounds keep their default value.
  if (RectTransform* rt = rectTransform()) s.bounds = rt->rect();
  return s;
}

const TextLayoutResult& Text::Layout() {
  TextLayoutSettings s = CurrentSettings();
  // Compares values instead of trusting a dirty mark, because the public fields can be written
  // without a setter.
  if (!hasCache_ || !(s == cachedSettings_) || text != cachedText_) {
    cached_ = LayoutText(text, s);
    ++layoutsRun;
    // Moved only after LayoutText has used the settings; PopulateMesh later takes the font from
    // this copy.
    cachedSettings_ = std::move(s);
    cachedText_ = text;
    hasCache_ = true;
  }
  return cached_;
}

float Text::preferredWidth() {
  auto f = ResolvedFont();
  return f ? MeasureTextWidth(text, *f, static_cast<float>(fontSize)) : 0.0f;
}

float Text::preferredHeight() {
  TextLayoutSettings s = CurrentSettings();
  // Lets the lines run past the bottom, so the height counts those that truncation would drop. The
  // changed settings stay out of the cache, which holds the layout for drawing.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  return LayoutText(text, s).height;
}

// Rounds to whole pixels: size 14 at 1.5 pixels per unit gives 21, and so does 1.51 (21.14), so a
// tiny change of scale rebuilds nothing. The lower bound keeps small text at one pixel or more.
int Text::PixelSize(const MeshContext& context) const {
  return std::clamp(static_cast<int>(std::lround(fontSize * context.pixelsPerUnit)), 1, 4095);
}

void Text::WriteMeshInputs(MeshInputs& out, const MeshContext& context) const {
  Graphic::WriteMeshInputs(out, context);
  out.Add(std::string_view(text));
  out.Add(std::string_view(font));
  out.Add(static_cast<const void*>(ResolvedFont().get()));
  out.Add(fontSize);
  out.Add(lineSpacing);
  out.Add(static_cast<int>(alignment));
  out.Add(static_cast<int>(horizontalOverflow));
  out.Add(static_cast<int>(verticalOverflow));
  // Only the density the glyphs are rasterised at depends on the screen.
  out.Add(PixelSize(context));
}

void Text::PopulateMesh(UIMesh& mesh, const MeshContext& context) {
  mesh.Clear();
  if (text.empty() || fontSize <= 0) return;
  const TextLayoutResult& layout = Layout();
  // Read after Layout(), which has just brought these settings up to date, so the glyphs come from
  // the font they were placed with.
  auto f = cachedSettings_.font;
  if (!f) return;
  // Rasterise at the density the glyphs land on screen; layout stays in
  // local units, so only sharpness depends on the screen.
  int pixelSize = PixelSize(context);
  // Bitmap pixels per local unit. Font size 14 rasterised at 21 gives 1.5, so a glyph 12 pixels
  // wide covers 8 units.
  float k = static_cast<float>(pixelSize) / static_cast<float>(fontSize);
  Color32 c = Color32::From(drawColor());
  GlyphCache& cache = GlyphCache::Shared();
  for (const PlacedGlyph& g : layout.glyphs) {
    const CachedGlyph& cg = cache.Get(*f, g.codepoint, pixelSize);
    if (!cg.page) continue;
    mesh.SetTexture(cg.page);
    // `left` and `top` are offsets from the pen, with y upwards, so the bottom edge is `top` less
    // the height.
    Vector2 min{g.pen.x + cg.left / k, g.pen.y + (cg.top - cg.height) / k};
    Vector2 max{min.x + cg.width / k, min.y + cg.height / k};
    mesh.AddQuad(min, max, {cg.uv.x, cg.uv.y}, {cg.uv.xMax(), cg.uv.yMax()}, c);
  }
}

void Text::Deserialize(const TemplateFields& f) {
  Graphic::Deserialize(f);
  f.Read("text", text);
  // Read after "text", so the looked-up string replaces a literal one in the same template; an
  // empty key leaves the literal.
  if (f.Read("key", key)) ResolveKey();
  f.Read("font", font);
  f.Read("fontSize", fontSize);
  f.Read("lineSpacing", lineSpacing);
  std::string s;
  if (f.Read("alignment", s)) {
    // The position in this list is cast to TextAnchor, so the order must match the enum.
    // "MiddleCenter" is found at 4. An unknown name reports an error and keeps the old alignment.
    static const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    bool found = false;
    for (int i = 0; i < 9; ++i)
      if (s == kNames[i]) {
        alignment = static_cast<TextAnchor>(i);
        found = true;
      }
    if (!found) f.Error("alignment", "expected UpperLeft ... LowerRight");
  }
  if (f.Read("horizontalOverflow", s)) {
    if (s == "Wrap") horizontalOverflow = HorizontalWrapMode::Wrap;
    else if (s == "Overflow") horizontalOverflow = HorizontalWrapMode::Overflow;
    else f.Error("horizontalOverflow", "expected \"Wrap\" or \"Overflow\"");
  }
  if (f.Read("verticalOverflow", s)) {
    if (s == "Truncate") verticalOverflow = VerticalWrapMode::Truncate;
    else if (s == "Overflow") verticalOverflow = VerticalWrapMode::Overflow;
    else f.Error("verticalOverflow", "expected \"Truncate\" or \"Overflow\"");
  }
}

}  // namespace sl
