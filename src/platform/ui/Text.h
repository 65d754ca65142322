// A label: UTF-8 text (Chinese included) laid out with the font's real
// metrics in the widget's rectangle, so it measures the same on every host.
#pragma once

#include <memory>
#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace sl {

class Font;

class Text : public Graphic {
 public:
  std::string text;
  // Font resource name ("" for the default font, WenQuanYi Micro Hei).
  std::string font;
  int fontSize = 14;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  void SetText(std::string value) { text = std::move(value); }

  // The laid-out lines and glyphs for the current rectangle and settings
  // (cached until any of them changes).
  const TextLayoutResult& Layout();
  // Size the text needs without wrapping (width) and at the current width
  // (height), in local units.
  float preferredWidth();
  float preferredHeight();

  std::shared_ptr<Font> ResolvedFont() const;

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  TextLayoutSettings CurrentSettings() const;
  TextLayoutResult cached_;
  TextLayoutSettings cachedSettings_;
  std::string cachedText_;
  bool hasCache_ = false;
};

}  // namespace sl
