/*
 * Turns the result of a browser transfer into a status code and an error text. Status 0 and
 * statuses from 400 up get a text; 1 to 399 leave it empty, which reads as success.
 */
#include "platform/net/FetchOutcome.h"

#include <cmath>

namespace sl {

FetchOutcome FetchOutcomeOf(const std::string& url, unsigned status, const std::string& statusText) {
  FetchOutcome out;
  out.responseCode = static_cast<long>(status);
  if (status == 0) {
    out.error = "cannot reach " + url;
  } else if (status >= 400) {
    out.error = statusText.empty() ? "HTTP error " + std::to_string(status)
                                   : "HTTP " + std::to_string(status) + " " + statusText;
  }
  return out;
}

FetchOutcome FetchTimedOut(double timeoutSeconds, std::size_t bytesReceived) {
  FetchOutcome out;
  // Rounded to whole milliseconds: 1.5 seconds reads as 1500.
  const long ms = std::lround(timeoutSeconds * 1000.0);
  out.error = "Operation timed out after " + std::to_string(ms) + " milliseconds with " +
              std::to_string(bytesReceived) + " bytes received";
  return out;
}

}  // namespace sl
