// Drives every http(s) transfer in flight on one shared curl multi handle.
// Poll() never waits: it moves whatever data is ready and completes the
// requests that finished. The frame loop calls it once per frame.
#pragma once

#include <cstddef>

namespace sl {

class WebRequestPump {
 public:
  static void Poll();
  static std::size_t ActiveCount();

 private:
  friend class WebRequest;
  // The handles are curl easy handles; curl stays out of this header.
  static void* CreateHandle();
  static void Attach(void* easy);
  static void Detach(void* easy);
};

}  // namespace sl
