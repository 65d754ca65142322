// How the simulated account service answers. Headless runs, tests and
// scripted runs sign in at once and are allowed to play (500); the window
// host asks the player through its sign-in prompt instead.
#pragma once

#include <deque>
#include <string>

#include "platform/account/AccountTypes.h"

namespace sl {

struct AccountScript {
  // The next logins' outcomes, oldest first; once used up logins succeed.
  std::deque<LoginStatus> logins;
  // Logins wait for the player's answer in the prompt (the window host).
  bool promptLogin = false;
  // The next this many current-account queries fail.
  int failingQueries = 0;
  int complianceCode = ComplianceCode::kMayPlay;
  std::string complianceMessage = "ok";
  // Frames until an answer arrives (at least 1).
  int answerFrames = 1;

  // "cancel-once" / "fail-once" (the first login only), "prompt" (every
  // login waits for the player's answer on the sign-in sheet, as in the
  // window); false for other text.
  bool SetLoginOption(const std::string& option);
};

}  // namespace sl
