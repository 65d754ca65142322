/*
 * Keeps the palette choice as an integer preference and passes it to the renderer.
 */
#include "services/OwnerPalette.h"

#include "platform/prefs/Preferences.h"
#include "platform/render/Material.h"

namespace sl::OwnerPalette {
namespace {
constexpr const char* kKey = "ColourBlind";
}

// A missing key reads as 0, the standard palette.
bool ColourBlind() { return Preferences::GetInt(kKey, 0) == 1; }

void SetColourBlind(bool on) {
  Preferences::SetInt(kKey, on ? 1 : 0);
  // Apply reads the preference back, so it must follow the write.
  Apply();
}

void Apply() { SetTeamPalette(ColourBlind() ? TeamPalette::ColourBlind : TeamPalette::Standard); }

}  // namespace sl::OwnerPalette
