/*
 * Plays the part of an account service inside the process, with logins, account queries and
 * compliance checks answered as a script tells. A request queues its answer with a due frame;
 * Pump, hooked into the input phase, delivers what is due. A login may instead wait for the
 * sign-in sheet, whose answer then joins the same queue. Who is signed in is kept in Preferences,
 * apart from the state that Reset clears. Initialize has to succeed before logins, queries and
 * checks give real answers.
 */
#include "platform/account/SimulatedAccountService.h"

#include <cstdio>
#include <random>
#include <utility>

#include "platform/account/AccountSheet.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"

namespace sl {

namespace {
constexpr std::size_t kClientIdLength = 18;
constexpr std::size_t kClientTokenLength = 40;
const char* const kUnionIdKey = "account.unionId";
const char* const kSignedInKey = "account.signedIn";

struct Answer {
  int dueFrame;
  std::function<void()> deliver;
};

struct PendingPrompt {
  std::vector<std::string> scopes;
  SimulatedAccountService::LoginCallback done;
};

// 32 hex digits, drawn apart from the game's seeded generator so that
// signing in does not change how a seeded run plays.
std::string NewUnionId() {
  std::random_device rd;
  std::string id;
  char hex[9];
  for (int i = 0; i < 4; ++i) {
    // Four draws of 8 digits give the 32; the format pads with zeros, so 0x2a becomes 0000002a,
    // and the ninth byte holds the terminator.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(rd()));
    id += hex;
  }
  return id;
}
}  // namespace

struct SimulatedAccountService::State {
  AccountScript script;
  AccountConfig config;
  bool initialized = false;
  ComplianceCallback compliance;
  std::vector<Answer> answers;
  bool promptPending = false;
  PendingPrompt prompt;
  int complianceChecks = 0;
  int logins = 0;
};

SimulatedAccountService::State& SimulatedAccountService::S() {
  static State s;
  return s;
}

// Pump runs before Refresh, so a prompted login started by a delivered answer raises its sheet in
// the same frame.
[[maybe_unused]] static const int kAccountPump =
    Engine::AddHook(FramePhase::Input, [] {
      SimulatedAccountService::Pump();
      AccountSheet::Refresh();
    });
SL_ON_ENGINE_RESET([] { SimulatedAccountService::Reset(); });

namespace {
void Say(const std::string& line);

// Queues an answer for a later frame of the loop.
template <typename State>
void Later(State& s, std::function<void()> deliver) {
  // Asked on frame 100 with answerFrames at 3, the answer is due on frame 103. Zero or less counts
  // as 1, so an answer is not delivered in the frame that asked for it.
  int frames = s.script.answerFrames < 1 ? 1 : s.script.answerFrames;
  s.answers.push_back({Time::frameCount() + frames, std::move(deliver)});
}

Account SignIn(const std::vector<std::string>& scopes) {
  // The identifier is made once and then reused, so a player who signs out and in again keeps the
  // same one.
  std::string id = Preferences::GetString(kUnionIdKey);
  if (id.empty()) {
    id = NewUnionId();
    Preferences::SetString(kUnionIdKey, id);
  }
  Preferences::SetInt(kSignedInKey, 1);
  return Account{id, scopes};
}

// What a login that ends so tells the game; a success signs the player in.
LoginResult LoginOutcome(LoginStatus status, const std::vector<std::string>& scopes) {
  LoginResult r;
  r.status = status;
  if (status == LoginStatus::Succeeded) {
    r.account = SignIn(scopes);
    Say("signed in");
  } else {
    r.errorCode = status == LoginStatus::Cancelled ? AccountError::kCancelled : AccountError::kLoginFailed;
    r.errorMessage = status == LoginStatus::Cancelled ? "the login was cancelled" : "the login failed";
    Say(r.errorMessage);
  }
  return r;
}
}  // namespace

void SimulatedAccountService::Initialize(const AccountConfig& config) {
  State& s = S();
  // The values themselves stay out of the log: the token is a secret.
  if (config.clientId.size() != kClientIdLength) {
    Log::Error("the account client id must be " + std::to_string(kClientIdLength) + " characters");
    return;
  }
  if (config.clientToken.size() != kClientTokenLength) {
    Log::Error("the account client token must be " + std::to_string(kClientTokenLength) + " characters");
    return;
  }
  s.config = config;
  s.initialized = true;
  if (config.debugLog) Log::Info("account: initialised");
}

bool SimulatedAccountService::initialized() { return S().initialized; }

namespace {
// The service's own progress lines, when the game asked for them.
void Say(const std::string& line) {
  if (SimulatedAccountService::initialized() && SimulatedAccountService::Debugging()) Log::Info("account: " + line);
}
}  // namespace

bool SimulatedAccountService::Debugging() { return S().config.debugLog; }

void SimulatedAccountService::SetComplianceCallback(ComplianceCallback callback) {
  S().compliance = std::move(callback);
}

void SimulatedAccountService::QueryCurrentAccount(QueryCallback done) {
  State& s = S();
  // The result is settled now and only its delivery waits, so a login or logout in between does
  // not alter it.
  AccountQueryResult r;
  if (!s.initialized) {
    r.ok = false;
    r.errorCode = AccountError::kNotInitialised;
    r.errorMessage = "the account service is not initialised";
  } else if (s.script.failingQueries > 0) {
    --s.script.failingQueries;
    r.ok = false;
    r.errorCode = AccountError::kQueryFailed;
    r.errorMessage = "the account query failed";
  } else if (SignedIn()) {
    r.hasAccount = true;
    r.account.unionId = Preferences::GetString(kUnionIdKey);
  }
  Later(s, [done = std::move(done), r] {
    if (done) done(r);
  });
}

void SimulatedAccountService::Login(const std::vector<std::string>& scopes, LoginCallback done) {
  State& s = S();
  ++s.logins;
  if (!s.initialized) {
    LoginResult r;
    r.errorCode = AccountError::kNotInitialised;
    r.errorMessage = "the account service is not initialised";
    Later(s, [done = std::move(done), r] {
      if (done) done(r);
    });
    return;
  }
  // Scripted outcomes come before the prompt: with one Cancelled queued, the first login is
  // cancelled without a sheet and the second waits for the player.
  if (s.script.promptLogin && s.script.logins.empty()) {
    // A second request while the prompt is up takes its place.
    s.promptPending = true;
    s.prompt = PendingPrompt{scopes, std::move(done)};
    return;
  }
  LoginStatus status = LoginStatus::Succeeded;
  if (!s.script.logins.empty()) {
    status = s.script.logins.front();
    s.script.logins.pop_front();
  }
  Later(s, [scopes, status, done = std::move(done)] {
    // Signing in happens on delivery, so a login does not change SignedIn while its answer is
    // still on its way.
    LoginResult r = LoginOutcome(status, scopes);
    if (done) done(r);
  });
}

void SimulatedAccountService::Logout() {
  if (Preferences::GetInt(kSignedInKey) != 0) Preferences::SetInt(kSignedInKey, 0);
  Say("signed out");
}

void SimulatedAccountService::StartComplianceCheck(const std::string& unionId) {
  State& s = S();
  ++s.complianceChecks;
  // A refused check is counted and logged, but the callback hears nothing.
  if (!s.initialized || unionId.empty()) {
    Log::Error("the compliance check needs an initialised service and a signed-in player");
    return;
  }
  int code = s.script.complianceCode;
  std::string message = s.script.complianceMessage;
  Later(s, [code, message] {
    Say("compliance check answered " + std::to_string(code));
    // The callback as registered when the answer arrives.
    if (auto& cb = S().compliance) {
      // Called through a copy, because the callback may register another one and so replace the
      // stored function while it runs.
      ComplianceCallback call = cb;
      call(code, message);
    }
  });
}

bool SimulatedAccountService::LoginPromptPending() { return S().promptPending; }

void SimulatedAccountService::AnswerLoginPrompt(bool signIn) {
  State& s = S();
  if (!s.promptPending) return;
  // Cleared at once, so a second click is ignored and the sheet can go before the game hears the
  // answer.
  s.promptPending = false;
  PendingPrompt prompt = std::move(s.prompt);
  s.prompt = PendingPrompt{};
  LoginStatus status = signIn ? LoginStatus::Succeeded : LoginStatus::Cancelled;
  Later(s, [status, prompt = std::move(prompt)] {
    LoginResult r = LoginOutcome(status, prompt.scopes);
    if (prompt.done) prompt.done(r);
  });
}

bool SimulatedAccountService::SignedIn() {
  // Both are needed: the flag without an identifier names no player, and the identifier without
  // the flag belongs to someone signed out.
  return Preferences::GetInt(kSignedInKey) == 1 && !Preferences::GetString(kUnionIdKey).empty();
}

int SimulatedAccountService::ComplianceChecksStarted() { return S().complianceChecks; }
int SimulatedAccountService::LoginsStarted() { return S().logins; }

AccountScript& SimulatedAccountService::Script() { return S().script; }

void SimulatedAccountService::Pump() {
  State& s = S();
  if (s.answers.empty()) return;
  int now = Time::frameCount();
  // Answers asked for while these run wait for a later frame.
  std::vector<Answer> due;
  // Due answers are moved out before the first one runs, since delivering it may queue another,
  // and a push into the vector would invalidate this loop's iterator. They keep the order in which
  // they were queued.
  for (auto it = s.answers.begin(); it != s.answers.end();) {
    if (it->dueFrame <= now) {
      due.push_back(std::move(*it));
      it = s.answers.erase(it);
    } else {
      ++it;
    }
  }
  for (Answer& a : due) a.deliver();
}

// Answers not yet delivered are dropped with the rest, and the service must be initialised again.
void SimulatedAccountService::Reset() { S() = State{}; }

}  // namespace sl
