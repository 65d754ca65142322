// What the window host's developer overlay shows: a one-line read-out, a
// toggle for a log list, and the log's lines, each in its own colour. The
// game fills it (its frame-rate component is a source); the host only
// draws what the sources give, so the engine layer needs nothing of the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class DebugOverlaySource {
 public:
  DebugOverlaySource(const DebugOverlaySource&) = delete;
  DebugOverlaySource& operator=(const DebugOverlaySource&) = delete;

  // Whether the overlay shows this source now (say, its component is enabled).
  virtual bool OverlayShown() const = 0;
  // The read-out line and its colour ("FPS:90.00" in red).
  virtual std::string OverlayLabel() const = 0;
  virtual Color OverlayLabelColor() const = 0;
  // The log list: whether it is open (the toggle writes it back), and its
  // lines, oldest first.
  virtual bool OverlayLogOpen() const = 0;
  virtual void SetOverlayLogOpen(bool open) = 0;
  using LineVisitor = std::function<void(const std::string& text, Color color)>;
  virtual void ForEachOverlayLogLine(const LineVisitor& visit) const = 0;

 protected:
  DebugOverlaySource() = default;
  virtual ~DebugOverlaySource();  // leaves the overlay
};

class DebugOverlay {
 public:
  // A source joins when it is created and leaves when it is destroyed (an
  // engine reset forgets them all).
  static void Add(DebugOverlaySource* source);
  static void Remove(DebugOverlaySource* source);
  // The sources to draw this frame, in the order they joined.
  static std::vector<DebugOverlaySource*> Shown();
};

}  // namespace sl
