// How a finished browser transfer reads to the game: the same status and
// error semantics as the curl backend (an error text for statuses of 400
// and above, for a transfer that never got an answer, and for the time-out).
#pragma once

#include <cstddef>
#include <string>

namespace sl {

struct FetchOutcome {
  long responseCode = 0;
  std::string error;  // empty when the request succeeded
};

// `status` 0 means no answer arrived (refused, blocked, offline).
FetchOutcome FetchOutcomeOf(const std::string& url, unsigned status, const std::string& statusText);
// The whole-request limit ran out.
FetchOutcome FetchTimedOut(double timeoutSeconds, std::size_t bytesReceived);

}  // namespace sl
