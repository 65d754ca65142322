// The platform account service and its age-compliance check. There is no
// real one here: a signed-in account is remembered in the preference store
// (so the next run finds it), its union identifier is made once and kept,
// and every answer arrives from the frame loop (the input phase, main
// thread), a frame or more after it was asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/account/AccountScript.h"
#include "platform/account/AccountTypes.h"

namespace sl {

class SimulatedAccountService {
 public:
  using ComplianceCallback = std::function<void(int code, const std::string& message)>;
  using QueryCallback = std::function<void(const AccountQueryResult&)>;
  using LoginCallback = std::function<void(const LoginResult&)>;

  // Checks the settings (a malformed id or token is logged, without the
  // token) and takes them. Calls before it fail with kNotInitialised.
  static void Initialize(const AccountConfig& config);
  static bool initialized();
  static bool Debugging();
  static void SetComplianceCallback(ComplianceCallback callback);

  static void QueryCurrentAccount(QueryCallback done);
  static void Login(const std::vector<std::string>& scopes, LoginCallback done);
  static void Logout();
  // The answer comes through the compliance callback.
  static void StartComplianceCheck(const std::string& unionId);

  // The window's prompt: whether a login waits for the player, and the answer.
  static bool LoginPromptPending();
  static void AnswerLoginPrompt(bool signIn);

  // The remembered account, if any (without asking through the frame loop).
  static bool SignedIn();
  static int ComplianceChecksStarted();
  static int LoginsStarted();

  static AccountScript& Script();

  // Runs once per frame; delivers the answers that are due.
  static void Pump();
  // A fresh service with the default script (engine reset); the remembered
  // account stays in the preference store.
  static void Reset();

 private:
  struct State;
  static State& S();
};

}  // namespace sl
