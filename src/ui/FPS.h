// Developer overlay: a frame-rate read-out and a "Log" toggle that lists
// every log message received while enabled, coloured by severity. It
// measures and captures on every host; only the window host draws it, as a
// source of the engine layer's debug overlay.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/scene/Component.h"

namespace sl {

struct LogEntry;

class LogDataInfo {
 public:
  LogDataInfo(std::string _log, std::string _logStrace, int _logType)
      : log(std::move(_log)), logType(_logType), logStrace(std::move(_logStrace)) {}
  std::string log;
  int logType;  // 0 error, 1 assert, 2 warning, 3 log, 4 exception
  std::string logStrace;
};

class FPS : public Behaviour, public DebugOverlaySource {
 public:
  float updateInterval = 0.5f;
  float lastInterval = 0;
  int frames = 0;
  float fps = 0;
  Rect fpsRect;
  Rect toggleRect;
  bool isShowLog = false;
  std::vector<LogDataInfo> logList;
  Vector2 scrollPos;
  float scale = 1.0f;

  // The GUI pass's style: red text, size 20.
  static constexpr Color kTextColor{1, 0, 0, 1};
  static constexpr int kFontSize = 20;
  // "FPS:" and the rate with two decimals.
  std::string FpsLabel() const;
  // The content colour for a message of `logType`; assert and exception
  // leave `current` as it is.
  static Color LogColor(int logType, Color current);

  // What the overlay draws: shown while enabled, the label in red, the log
  // lines in their severity's colour.
  bool OverlayShown() const override;
  std::string OverlayLabel() const override { return FpsLabel(); }
  Color OverlayLabelColor() const override { return kTextColor; }
  bool OverlayLogOpen() const override { return isShowLog; }
  void SetOverlayLogOpen(bool open) override { isShowLog = open; }
  void ForEachOverlayLogLine(const LineVisitor& visit) const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void OnLogMessage(const LogEntry& entry);
  int sinkId_ = -1;
};

}  // namespace sl
