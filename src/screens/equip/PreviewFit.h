// Keeps a preview model inside the preview stage: the troops differ a lot in
// size (a recruit against a heavy tank with a long gun), and the stage turns
// them, so a model is scaled down until it fits every way round.
#pragma once

namespace sl {

class GameObject;

struct PreviewExtent {
  float radius = 0;  // farthest mesh point from the model's up axis
  float top = 0;     // highest mesh point above the model's origin
};

// The extent of every mesh under `model`, in the model's own frame.
PreviewExtent MeasurePreview(const GameObject& model);

// Scales `model` down (never up) so its extent stays within the stage.
void FitPreview(GameObject& model);

inline constexpr float kPreviewMaxRadius = 1.9f;
inline constexpr float kPreviewMaxTop = 2.3f;

}  // namespace sl
