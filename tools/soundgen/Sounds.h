// The game's sounds, each a recipe over the synth's voices.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Sound {
  std::string name;  // the clip's name: Audio/<name>.wav
  Buffer buffer;
};

// The nine effects and the music loop, always the same samples.
std::vector<Sound> AllSounds();

}  // namespace soundgen
