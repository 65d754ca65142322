// The simulated account service: answers from the frame loop, the scripted
// login outcomes, the remembered account across runs and the compliance
// answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/account/SimulatedAccountService.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// The id has exactly 18 characters and the token 3 + 37 = 40, the lengths the service accepts. The
// refusal test spoils one field of this at a time, so each refusal has a single cause.
AccountConfig GoodConfig() {
  AccountConfig c;
  c.clientId = std::string(18, 'a');
  c.clientToken = "tok" + std::string(37, 'z');
  c.debugLog = true;
  return c;
}

// The service is reached through static calls, so what ties one run to the next here is the data
// folder, which outlives the hosts made over it.
class AccountServiceTest : public ::testing::Test {
 protected:
  // Hosts made within one test share its data folder, so a second host stands for a later run of
  // the game.
  HeadlessHost MakeHost() { return HeadlessHost({.dataDir = dir.Str(), .mainScene = ""}); }

  // The callback writes to a local by reference, so the answer has to come within these two
  // frames; a later one would write to a variable that is gone. An empty return means no answer
  // came.
  std::optional<AccountQueryResult> Query(HeadlessHost& host) {
    std::optional<AccountQueryResult> got;
    SimulatedAccountService::QueryCurrentAccount([&](const AccountQueryResult& r) { got = r; });
    EXPECT_FALSE(got) << "answered before the frame loop ran";
    host.RunFrames(2);
    return got;
  }
  // Works as Query does, so it suits logins that answer by themselves; a login that waits for the
  // prompt must call the service directly.
  std::optional<LoginResult> Login(HeadlessHost& host) {
    std::optional<LoginResult> got;
    SimulatedAccountService::Login({"public_profile"}, [&](const LoginResult& r) { got = r; });
    EXPECT_FALSE(got) << "answered before the frame loop ran";
    host.RunFrames(2);
    return got;
  }

  test::TempDir dir;
};

TEST_F(AccountServiceTest, SignedInAccountIsRememberedAcrossRunsWithOneUnionId) {
  std::string unionId;
  {
    // The inner scope ends the first host before the second opens the same folder.
    HeadlessHost host = MakeHost();
    SimulatedAccountService::Initialize(GoodConfig());
    auto none = Query(host);
    // Finding no account is still a successful answer: ok is true and hasAccount is false.
    ASSERT_TRUE(none && none->ok);
    EXPECT_FALSE(none->hasAccount);
    auto login = Login(host);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, LoginStatus::Succeeded);
    unionId = login->account.unionId;
    EXPECT_EQ(unionId.size(), 32u);
    EXPECT_EQ(login->account.scopes, std::vector<std::string>{"public_profile"});
  }
  HeadlessHost host = MakeHost();
  SimulatedAccountService::Initialize(GoodConfig());
  auto found = Query(host);
  ASSERT_TRUE(found && found->hasAccount);
  EXPECT_EQ(found->account.unionId, unionId);
  // Signing out forgets the sign-in, not the player's identifier.
  SimulatedAccountService::Logout();
  auto gone = Query(host);
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->hasAccount);
  auto again = Login(host);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->account.unionId, unionId);
}

TEST_F(AccountServiceTest, ScriptedLoginOutcomesApplyOnceThenLoginsSucceed) {
  struct Case {
    const char* option;
    LoginStatus first;
    int errorCode;
  };
  for (const Case& c : {Case{"cancel-once", LoginStatus::Cancelled, AccountError::kCancelled},
                        Case{"fail-once", LoginStatus::Failed, AccountError::kLoginFailed}}) {
    SCOPED_TRACE(c.option);
    HeadlessHost host = MakeHost();
    SimulatedAccountService::Initialize(GoodConfig());
    // The option is set after Initialize and before the login it is to affect.
    ASSERT_TRUE(SimulatedAccountService::Script().SetLoginOption(c.option));
    auto first = Login(host);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, c.first);
    EXPECT_EQ(first->errorCode, c.errorCode);
    EXPECT_FALSE(SimulatedAccountService::SignedIn());
    auto second = Login(host);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, LoginStatus::Succeeded);
    EXPECT_TRUE(SimulatedAccountService::SignedIn());
    // The next case's host uses the same folder, where a sign-in is remembered, so each case signs
    // out before it ends.
    SimulatedAccountService::Logout();
  }
  EXPECT_FALSE(AccountScript{}.SetLoginOption("sometimes"));
}

TEST_F(AccountServiceTest, PromptWaitsForThePlayersAnswer) {
  HeadlessHost host = MakeHost();
  SimulatedAccountService::Initialize(GoodConfig());
  SimulatedAccountService::Script().promptLogin = true;
  std::vector<LoginStatus> answers;
  // Calls the service directly, since the Login helper expects its answer within two frames and
  // its local would not outlive a longer wait.
  auto ask = [&] { SimulatedAccountService::Login({"public_profile"}, [&](const LoginResult& r) { answers.push_back(r.status); }); };
  ask();
  host.RunFrames(30);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(SimulatedAccountService::LoginPromptPending());
  SimulatedAccountService::AnswerLoginPrompt(false);
  // The prompt closes at once, but the test runs frames before it asks again, so that the first
  // answer reaches the callback before the second login begins.
  EXPECT_FALSE(SimulatedAccountService::LoginPromptPending());
  host.RunFrames(2);
  ask();
  host.RunFrames(2);
  SimulatedAccountService::AnswerLoginPrompt(true);
  host.RunFrames(2);
  EXPECT_EQ(answers, (std::vector<LoginStatus>{LoginStatus::Cancelled, LoginStatus::Succeeded}));
  EXPECT_TRUE(SimulatedAccountService::SignedIn());
}

TEST_F(AccountServiceTest, ComplianceAnswersThroughTheCallbackFromTheFrameLoop) {
  for (int code : {500, 1100, 1200}) {
    SCOPED_TRACE(code);
    HeadlessHost host = MakeHost();
    SimulatedAccountService::Initialize(GoodConfig());
    if (code != 500) SimulatedAccountService::Script().complianceCode = code;  // 500 unless set
    std::vector<int> heard;
    SimulatedAccountService::SetComplianceCallback([&](int c, const std::string&) { heard.push_back(c); });
    SimulatedAccountService::StartComplianceCheck("someone");
    EXPECT_TRUE(heard.empty());
    host.RunFrames(2);
    // Comparing the whole list also catches an answer that is given twice.
    EXPECT_EQ(heard, std::vector<int>{code});
  }
}

TEST_F(AccountServiceTest, MalformedSettingsAreRefusedWithoutLoggingTheToken) {
  HeadlessHost host = MakeHost();
  LogCapture log;
  AccountConfig shortToken = GoodConfig();
  // 18 characters where 40 are needed; the id stays good. The other bad config has a good token
  // and an id of 19.
  shortToken.clientToken = "secret-token-value";
  SimulatedAccountService::Initialize(shortToken);
  AccountConfig longId = GoodConfig();
  longId.clientId += "x";
  SimulatedAccountService::Initialize(longId);
  EXPECT_FALSE(SimulatedAccountService::initialized());
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the account client token must be 40 characters"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the account client id must be 18 characters"));
  SimulatedAccountService::Initialize(GoodConfig());
  // A full sign-in with good settings and debug logging on adds its messages to the capture before
  // the search for both tokens.
  Login(host);
  for (const LogEntry& e : log.Entries()) {
    EXPECT_EQ(e.message.find("secret-token-value"), std::string::npos);
    EXPECT_EQ(e.message.find(GoodConfig().clientToken), std::string::npos);
  }
}

// The service must be uninitialised here, even when earlier tests in the same process initialised
// it. The failures still arrive from the frame loop, as the helpers check.
TEST_F(AccountServiceTest, CallsBeforeInitialisingFail) {
  HeadlessHost host = MakeHost();
  auto q = Query(host);
  ASSERT_TRUE(q);
  EXPECT_FALSE(q->ok);
  EXPECT_EQ(q->errorCode, AccountError::kNotInitialised);
  auto l = Login(host);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->status, LoginStatus::Failed);
}

}  // namespace
}  // namespace sl
