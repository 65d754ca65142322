/*
 * Turns a login option's text into script settings: the once options replace the queued outcomes,
 * while the prompt leaves them alone.
 */
#include "platform/account/AccountScript.h"

namespace sl {

bool AccountScript::SetLoginOption(const std::string& option) {
  if (option == "cancel-once") {
    logins = {LoginStatus::Cancelled};
    return true;
  }
  if (option == "fail-once") {
    logins = {LoginStatus::Failed};
    return true;
  }
  if (option == "prompt") {
    promptLogin = true;
    return true;
  }
  return false;
}

}  // namespace sl
