// What the game tells the account service and what it hears back.
#pragma once

#include <string>
#include <vector>

namespace sl {

// Start-up settings. The client id and token identify the game at the
// service; the token is a secret and is never written to the log.
struct AccountConfig {
  std::string clientId;     // 18 characters
  std::string clientToken;  // 40 characters
  bool debugLog = false;    // the service writes its own progress lines
  // The age-compliance service: offer a switch-account choice, report the
  // player's age range.
  bool complianceSwitchAccount = false;
  bool complianceAgeRange = false;
};

struct Account {
  std::string unionId;  // the player's identifier across the maker's games
  std::vector<std::string> scopes;
};

// The current-account query: failed (an error), or none / an account.
struct AccountQueryResult {
  bool ok = true;
  bool hasAccount = false;
  Account account;
  int errorCode = 0;
  std::string errorMessage;
};

enum class LoginStatus { Succeeded, Cancelled, Failed };

struct LoginResult {
  LoginStatus status = LoginStatus::Failed;
  Account account;  // when it succeeded
  int errorCode = 0;
  std::string errorMessage;
};

// Error codes of the simulated service.
namespace AccountError {
inline constexpr int kNotInitialised = 30001;
inline constexpr int kCancelled = 30002;
inline constexpr int kLoginFailed = 30003;
inline constexpr int kQueryFailed = 30004;
}  // namespace AccountError

// The compliance answers the game knows: 500 the player may play now; 1000,
// 1001, 1050, 1100 and 9002 the player must sign in again; 1200 no network.
namespace ComplianceCode {
inline constexpr int kMayPlay = 500;
inline constexpr int kNoNetwork = 1200;
}  // namespace ComplianceCode

}  // namespace sl
