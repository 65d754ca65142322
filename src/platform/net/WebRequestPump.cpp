#ifndef __EMSCRIPTEN__  // the browser build's pump is in WebRequestFetch.cpp
#include "platform/net/WebRequestPump.h"

#include <curl/curl.h>

#include "platform/net/WebRequest.h"

namespace sl {
namespace {

struct PumpState {
  CURLM* multi = nullptr;
  std::size_t active = 0;
};

// Built on first use and never torn down: requests owned by singletons may
// still detach while the process exits.
PumpState& State() {
  static PumpState* state = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* s = new PumpState;
    s->multi = curl_multi_init();
    return s;
  }();
  return *state;
}

}  // namespace

void* WebRequestPump::CreateHandle() {
  State();
  return curl_easy_init();
}

void WebRequestPump::Attach(void* easy) {
  PumpState& s = State();
  if (curl_multi_add_handle(s.multi, static_cast<CURL*>(easy)) == CURLM_OK) ++s.active;
}

void WebRequestPump::Detach(void* easy) {
  PumpState& s = State();
  if (curl_multi_remove_handle(s.multi, static_cast<CURL*>(easy)) == CURLM_OK && s.active > 0) --s.active;
}

std::size_t WebRequestPump::ActiveCount() { return State().active; }

void WebRequestPump::Poll() {
  PumpState& s = State();
  if (s.active == 0) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
    CURLcode result = msg->data.result;
    // FinishTransfer detaches the handle; the message is no longer used after this.
    if (owner) reinterpret_cast<WebRequest*>(owner)->FinishTransfer(static_cast<int>(result));
  }
}

}  // namespace sl
#endif
