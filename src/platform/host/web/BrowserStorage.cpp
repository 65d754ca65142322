#ifdef __EMSCRIPTEN__
#include "platform/host/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "platform/core/AtomicFile.h"

// Both live in web/pre.js, beside the mount and the replay.
EM_JS(int, sl_storage_keep, (const char* path, const unsigned char* data, int size), {
  return Module.slStorage.keep(UTF8ToString(path), HEAPU8.subarray(data, data + size)) ? 1 : 0;
});

namespace sl {
namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}
}  // namespace

void BrowserStorage::Install(const std::string& folder) {
  Folder() = folder;
  while (!Folder().empty() && Folder().back() == '/') Folder().pop_back();
  AtomicFile::SetDurabilityHook(&BrowserStorage::Keep);
}

bool BrowserStorage::Keep(const std::string& path, std::string_view data, std::string* error) {
  // Files outside the data folder (a screenshot in /tmp) need no keeping.
  if (Folder().empty() || path.compare(0, Folder().size() + 1, Folder() + "/") != 0) return true;
  if (sl_storage_keep(path.c_str(), reinterpret_cast<const unsigned char*>(data.data()),
                      static_cast<int>(data.size())))
    return true;
  if (error) *error = "the browser refused to keep " + path + " (storage full or blocked)";
  return false;
}

}  // namespace sl
#endif
