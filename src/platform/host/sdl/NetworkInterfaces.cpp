/*
 * Reduces the system's interface list, or the browser's online flag, to one of two answers; a
 * failed getifaddrs counts as not reachable.
 */
#include "platform/host/sdl/NetworkInterfaces.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace sl {

NetworkReachability ProbeNetworkInterfaces() {
#ifdef __EMSCRIPTEN__
  return emscripten_run_script_int("navigator.onLine ? 1 : 0") ? NetworkReachability::ViaLocalAreaNetwork
                                                                 : NetworkReachability::NotReachable;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An entry's address can be null, so this check must come before the family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    const int family = i->ifa_addr->sa_family;
    // Link-layer entries (AF_PACKET on Linux) don't count: a running interface without an IP
    // address leaves this false.
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

}  // namespace sl
