// The browser build's state of one transfer in flight (WebRequestFetch.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/WebRequest.h"

struct emscripten_fetch_t;

namespace sl {

struct WebRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
  bool answered = false;  // a callback said the transfer is over
  unsigned status = 0;
  std::string statusText;
  std::uint64_t total = 0;
  std::uint64_t received = 0;
};

}  // namespace sl
