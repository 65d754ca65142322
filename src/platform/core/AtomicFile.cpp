#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sl {
namespace {
AtomicFile::CrashHook& Hook() {
  static AtomicFile::CrashHook hook;
  return hook;
}

// Adds the system's text for errno as it stands when called.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

AtomicFile::DurabilityHook& Durability() {
  static AtomicFile::DurabilityHook hook;
  return hook;
}
}  // namespace

void AtomicFile::SetCrashHookForTests(CrashHook hook) { Hook() = std::move(hook); }

void AtomicFile::SetDurabilityHook(DurabilityHook hook) { Durability() = std::move(hook); }

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string* error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot open " + temp);
  // One write call; only a test's crash hook wants small chunks, to stop
  // the write at many offsets.
  const std::size_t chunk = Hook() ? 64 : std::max<std::size_t>(data.size(), 1);
  std::size_t written = 0;
  while (written < data.size()) {
    if (Hook() && Hook()(written)) {
      ::close(fd);
      if (error) *error = "write interrupted";
      return false;
    }
    std::size_t n = std::min(chunk, data.size() - written);
    ssize_t w = ::write(fd, data.data() + written, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temp.c_str());
      return Fail(error, "cannot write " + temp);
    }
    written += static_cast<std::size_t>(w);
  }
  if (Hook() && Hook()(written)) {
    ::close(fd);
    if (error) *error = "write interrupted";
    return false;
  }
#ifndef __EMSCRIPTEN__  // the browser's files become durable through the durability hook
  // The data is on the disk before the new name points at it.
  if (::fdatasync(fd) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, "cannot sync " + temp);
  }
#endif
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace " + path);
  }
#ifndef __EMSCRIPTEN__
  // Two syncs make the whole durability argument, and both are needed: the
  // data sync above puts the new bytes on the disk before a name points at
  // them (else a power cut could leave the name on an empty file); this sync
  // of the folder puts the new entry there before Write returns. A rename on
  // its own waits in memory for the next write-back, and on a file system
  // without a journal (ext4 made without one, as on our own machines) the
  // old file's blocks are freed at once, so a power cut in that wait could
  // lose the old file and the new one alike. Nothing else is synced.
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is replaced either way; a failure here says it may not last.
  if (dfd < 0) return Fail(error, "cannot open the folder to sync " + path);
  if (::fsync(dfd) != 0) {
    const int why = errno;
    ::close(dfd);
    errno = why;
    return Fail(error, "cannot sync the folder of " + path);
  }
  ::close(dfd);
#endif
  if (Durability()) {
    std::string why;
    if (!Durability()(path, data, &why)) {
      if (error) *error = why;
      return false;
    }
  }
  return true;
}

// An empty file gives an empty string; nullopt means the file could not be opened.
std::optional<std::string> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace sl
