/*
 * Averages the frame rate over updateInterval and collects log entries while enabled. Awake and
 * OnDestroy enter and leave the debug overlay, while OnEnable and OnDisable add and remove the log
 * sink.
 */
#include "ui/FPS.h"

#include <cstdio>

#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(FPS);

std::string FPS::FpsLabel() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(fps));
  return std::string("FPS:") + buf;
}

Color FPS::LogColor(int logType, Color current) {
  switch (logType) {
    case 0: return {1, 0, 0, 1};
    case 2: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case 3: return {0, 0, 1, 1};
    default: return current;
  }
}

bool FPS::OverlayShown() const { return isActiveAndEnabled(); }

void FPS::ForEachOverlayLogLine(const LineVisitor& visit) const {
  Color current = Color::White();
  for (const LogDataInfo& info : logList) {
    // The colour carries over from line to line: an assert after a warning is yellow too, and one
    // before any coloured line is white.
    current = LogColor(info.logType, current);
    visit(info.log, current);
  }
}

void FPS::Awake() {
  float half = static_cast<float>(Screen::width() / 2);
  fpsRect = {half, 100, 150, 60};
  toggleRect = {half, 50, 150, 150};
  DebugOverlay::Add(this);
}

void FPS::OnEnable() {
  // The sink captures this, so it must be removed before the object goes; the id test prevents a
  // second sink.
  if (sinkId_ < 0) sinkId_ = Log::AddSink([this](const LogEntry& e) { OnLogMessage(e); });
}

void FPS::OnDisable() {
  if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
  sinkId_ = -1;
}

void FPS::OnDestroy() {
  OnDisable();
  DebugOverlay::Remove(this);
}

void FPS::OnLogMessage(const LogEntry& e) {
  logList.emplace_back(e.message, e.stackTrace, static_cast<int>(e.level));
}

void FPS::Start() {
  lastInterval = Time::realtimeSinceStartup();
  frames = 0;
}

void FPS::Update() {
  ++frames;
  float now = Time::realtimeSinceStartup();
  if (now > lastInterval + updateInterval) {
    // Divides by the time really elapsed, not by the interval: 31 frames in 0.52 s give about
    // 59.6.
    fps = static_cast<float>(frames) / (now - lastInterval);
    frames = 0;
    lastInterval = now;
  }
}

}  // namespace sl
