/*
 * Sends each message to stderr and then to the registered sinks, with the switches and the sink
 * list held in one process-wide state. The level functions all go through Write. LogCapture is a
 * sink tied to an object's lifetime: it registers on construction, stores copies of the entries
 * and unregisters on destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace sl {
namespace {

struct LogState {
  bool enabled = true;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

// Created on first use, so logging also works while other static objects are being initialised.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    case LogLevel::Exception: return "exception";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (!s.enabled) return;
  LogEntry entry{level, std::string(message), {}};
  if (s.echo) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
  }
  // A sink may add or remove sinks; walk a copy.
  auto sinks = s.sinks;
  // Because of the copy, a sink removed during this walk still gets the current entry, and one
  // added during it starts with the next.
  for (auto& [id, sink] : sinks) sink(entry);
}

void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetConsoleEcho(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids are not reused after removal, so an old id cannot remove a newer sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->first == id) {
      sinks.erase(it);
      return;
    }
  }
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay where it is; copying is
  // disabled for that reason.
  id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::CountExact(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.message == text) ++n;
  return n;
}

}  // namespace sl
