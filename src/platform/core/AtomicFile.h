// Whole-file writes that a crash cannot tear: the data goes to a temporary
// file in the same folder in one write, is synced, is renamed over the old
// file, and the folder is synced. A reader sees the old file or the new one,
// never a mix, after a killed process or a power cut alike; once Write has
// returned true the new one survives a power cut.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class AtomicFile {
 public:
  // Creates missing folders. On failure returns false and sets `error`.
  static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr);
  static std::optional<std::string> Read(const std::string& path);

  // Tests simulate a crash: the hook is asked before each chunk with the
  // byte offset reached; returning true stops the write there, as a killed
  // process would (the temporary file stays, the target is untouched).
  using CrashHook = std::function<bool(std::size_t offset)>;
  static void SetCrashHookForTests(CrashHook hook);

  // A host whose files are not durable once renamed (the browser's) makes
  // them so here: asked after each successful replace with the data written;
  // returning false fails the write with its error. None by default.
  using DurabilityHook = std::function<bool(const std::string& path, std::string_view data, std::string* error)>;
  static void SetDurabilityHook(DurabilityHook hook);
};

}  // namespace sl
