// A label: UTF-8 text (Chinese included) laid out with the font's real
// metrics in the widget's rectangle, so it measures the same on every host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace sl {

class Font;

class Text : public Graphic {
 public:
  std::string text;
  // The string-table key the text comes from ("" when code sets the text):
  // read from the template's "key", and looked up again whenever the
  // language changes.
  std::string key;
  std::vector<std::string> keyArgs;  // fill the key's "{0}", "{1}", ...
  // Font resource name ("" for the default font, WenQuanYi Micro Hei).
  std::string font;
  int fontSize = 14;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // A text of the code's own making; the widget no longer follows a key.
  void SetText(std::string value) {
    text = std::move(value);
    key.clear();
    keyArgs.clear();
    SetVerticesDirty();
  }
  // The text under `k` in the language in use (with `args` in its
  // placeholders), now and after every change of language.
  void SetKey(std::string k, std::vector<std::string> args = {});
  // Looks the key up again (a keyless text stays as it is).
  void ResolveKey();

  // The laid-out lines and glyphs for the current rectangle and settings
  // (cached until any of them changes).
  const TextLayoutResult& Layout();
  // Size the text needs without wrapping (width) and at the current width
  // (height), in local units.
  float preferredWidth();
  float preferredHeight();

  std::shared_ptr<Font> ResolvedFont() const;

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void WriteMeshInputs(MeshInputs& out, const MeshContext& context) const override;
  // Layouts run by every text so far (the layout is kept while the text,
  // its settings and its rectangle stay the same).
  static std::uint64_t LayoutsRun();
  void Deserialize(const TemplateFields& fields) override;

 private:
  TextLayoutSettings CurrentSettings() const;
  // The font size in pixels the glyphs are rasterised at.
  int PixelSize(const MeshContext& context) const;
  TextLayoutResult cached_;
  TextLayoutSettings cachedSettings_;
  std::string cachedText_;
  bool hasCache_ = false;
};

}  // namespace sl
