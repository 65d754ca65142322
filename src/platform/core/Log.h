// The engine log: three levels, an on/off switch for the whole run, and
// sinks (stderr by default; tests attach a capture sink).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class LogLevel { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string stackTrace;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Error(std::string_view message);
  static void Warning(std::string_view message);
  static void Info(std::string_view message);
  // An exception caught by the engine (a callback that failed).
  static void Exception(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // The run-wide switch: while off, nothing reaches any sink.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Sinks are called in the order added. Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether the default stderr sink prints (tools turn it off).
  static void SetConsoleEcho(bool echo);
};

// Collects every entry while alive; used by tests and the debug overlay.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool ContainsAt(LogLevel level, std::string_view text) const;
  // Number of entries whose message equals text exactly.
  int CountExact(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace sl
