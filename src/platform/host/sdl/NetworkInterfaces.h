// What the window host answers when the game asks whether the internet is
// reachable: the machine's own network interfaces (the browser's online
// flag in the browser build), asked afresh every time.
#pragma once

#include "platform/app/Application.h"

namespace sl {

// Reachable through a local-area network when an interface other than the
// loopback is up and has an address; not reachable otherwise.
NetworkReachability ProbeNetworkInterfaces();

}  // namespace sl
