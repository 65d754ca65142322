// Runs the game's request type on the browser's fetch against the test
// server's routes and prints one JSON line per request:
//   FETCH {"name": ..., "code": ..., "error": ..., "body": ..., "progress": ...}
// then "FETCH_DONE". Built only for the browser test.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"
#include "platform/net/WebRequestPump.h"

namespace {

struct Probe {
  std::string name;
  std::unique_ptr<sl::WebRequest> request;
  bool reported = false;
};

std::vector<Probe>& Probes() {
  static std::vector<Probe> probes;
  return probes;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

void Add(const std::string& name, const std::string& url, double timeout) {
  Probe p{name, std::make_unique<sl::WebRequest>(url)};
  p.request->SetTimeout(timeout);
  p.request->Send();
  Probes().push_back(std::move(p));
}

int frames = 0;

void Frame() {
  sl::WebRequestPump::Poll();
  ++frames;
  if (frames == 2) {
    // Aborted while in flight: reads as done with its own error.
    for (Probe& p : Probes())
      if (p.name == "aborted") p.request->Abort();
  }
  bool all = true;
  for (Probe& p : Probes()) {
    if (!p.request->IsDone()) {
      all = false;
      continue;
    }
    if (p.reported) continue;
    p.reported = true;
    std::printf("FETCH {\"name\": %s, \"code\": %ld, \"error\": %s, \"body\": %s, \"progress\": %.2f, \"active\": %zu}\n",
                Quoted(p.name).c_str(), p.request->ResponseCode(), Quoted(p.request->Error()).c_str(),
                Quoted(p.request->Text()).c_str(), p.request->DownloadProgress(), sl::WebRequestPump::ActiveCount());
  }
  if (all) {
    std::printf("FETCH_DONE\n");
    emscripten_cancel_main_loop();
  }
}

}  // namespace

int main() {
  // Plain paths are files of the virtual file system: the routes need the page's origin.
  const std::string origin = emscripten_run_script_string("location.origin");
  Add("ok", origin + "/__test/ok", 30);
  Add("missing", origin + "/__test/missing", 30);
  Add("failing", origin + "/__test/fail", 30);
  Add("slow", origin + "/__test/slow", 0.5);
  Add("aborted", origin + "/__test/slow", 30);
  Add("unreachable", "http://127.0.0.1:9/nothing", 30);
  emscripten_set_main_loop(&Frame, 0, 0);
  return 0;
}
