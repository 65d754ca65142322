// The steps of a scripted run (`siegeline --script FILE`), one JSON object
// per line, run in order:
//   {"tap": "StartBtn"}          tap a widget ("A/B/NAME" and "NAME#k" too)
//   {"wait": "GamePanel", "timeout": 60}   until that panel is open
//   {"drag": [0, 1]}  {"cut": [0, 1]}      towers of the current battle
//   {"bot": "greedy"}  {"bot": "none"}     the reference bot plays blue
//   {"quit": true}
// Any step may carry "t": T (not before game time T since the start) and
// "after": S (S game seconds after the previous step ran). Blank lines are
// skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/PanelType.h"

namespace sl {

struct RunStep {
  enum Kind { Drag, Cut, Tap, Wait, Bot, Quit };
  Kind kind = Quit;
  int line = 0;                  // in the file, from 1
  std::optional<float> t;        // game time since the start
  std::optional<float> after;    // game seconds after the previous step
  int from = 0, to = 0;          // drag, cut
  std::string name;              // tap: the widget; bot: "greedy" or "none"
  PanelType panel = PanelType::None;  // wait
  float timeout = 120.0f;        // wait: game seconds

  // How the step reads in messages, e.g. {"tap": "StartBtn"}.
  std::string Describe() const;
};

struct RunScript {
  std::vector<RunStep> steps;

  // None with `error` ("line 3: ...") when the text is not a valid script.
  static std::optional<RunScript> Parse(const std::string& text, std::string& error);
};

}  // namespace sl
