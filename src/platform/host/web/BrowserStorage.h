// Saves that survive a closed tab in the browser build. The data folder is
// an IndexedDB-backed file system (IDBFS) that the page mounts and loads
// before the game starts (web/pre.js). IndexedDB can only be written
// asynchronously, so each finished file write is first kept in the page's
// synchronous storage (a journal entry per file, readable at once after a
// reload) and then flushed to IndexedDB; the entry goes when the flush
// that covers it has landed. At the next start the page replays entries
// still in the journal over the loaded folder.
#pragma once

#include <string>
#include <string_view>

namespace sl {

class BrowserStorage {
 public:
  // Makes every atomic file write under `folder` durable as above.
  static void Install(const std::string& folder);
  // The write hook: journals the file and starts a flush.
  static bool Keep(const std::string& path, std::string_view data, std::string* error);
};

}  // namespace sl
