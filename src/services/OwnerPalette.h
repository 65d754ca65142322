// The player's choice of owner colours: the standard five or the
// colour-blind palette, kept in the preference store (not the profile: it is
// this device's display setting) and applied to every owner colour drawn.
#pragma once

namespace sl::OwnerPalette {

// "ColourBlind" in the preferences: 1 for the colour-blind palette.
bool ColourBlind();
// Stores the choice and applies it at once.
void SetColourBlind(bool on);
// Applies the stored choice (start-up).
void Apply();

}  // namespace sl::OwnerPalette
