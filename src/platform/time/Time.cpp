/*
 * Holds the one shared clock state and answers real-time reads.
 */
#include "platform/time/Time.h"

namespace sl {

Time::State Time::s_;

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }

// With no realClock set, the stored realtime answers.
double Time::realtimeAsDouble() { return s_.realClock ? s_.realClock() : s_.realtime; }

}  // namespace sl
