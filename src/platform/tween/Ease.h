// Easing curves for tweens: the usual families, each as in, out and in-out.
#pragma once

namespace sl {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t in [0, 1]: 0 at 0 and 1 at 1;
// back and elastic curves leave [0, 1] on the way.
float EaseFraction(Ease ease, float t);

}  // namespace sl
