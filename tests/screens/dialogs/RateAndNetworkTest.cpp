// The rating dialog (stars, then the store page) and the network dialog
// (a reachability check against a page it fetches).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BuildSettings.h"
#include "app/MessageManager.h"
#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "screens/dialogs/NetworkPanel.h"
#include "screens/dialogs/RatePanel.h"
#include "services/AssetBundleManager.h"
#include "support/DialogFixture.h"

namespace sl::test {
namespace {

// Drives the two dialogs through taps by name and reads results back from sprites, texts, the
// profile, opened URLs and recorded clicks. The network cases open the panel first, then replace
// the view's URL, because the view they change exists only once it is open. The tap on "AgainBtn"
// then starts the check, and the host runs frames until it ends. The fixture itself listens for
// "OnHandleCheckState", so a message can still be counted after the dialog is destroyed. A
// loopback server holds a request open for the cases that need a check in progress.
class RatePanelTest : public DialogTest {
 protected:
  std::vector<std::string> Stars() {
    std::vector<std::string> out;
    for (const auto& b : ViewOf<RatePanel>(PanelType::RatePanel)->starBtnArr) out.push_back(SpriteOf(b.Get()));
    return out;
  }
};

TEST_F(RatePanelTest, TwoStarsThenScoreStillRecordsTheRatingAndOpensTheStorePage) {
  Open(PanelType::RatePanel);
  ASSERT_EQ(Stars().size(), 5u);
  TapOrFail("Star2");
  // A tap fills the stars up to and including the tapped one, so Star2 gives two "a" sprites and
  // three "b". The later tap on Star1 shows that a lower choice also empties stars again.
  EXPECT_EQ(Stars(), (std::vector<std::string>{"Star_001a", "Star_001a", "Star_001b", "Star_001b", "Star_001b"}));
  TapOrFail("Star5");
  EXPECT_EQ(Stars(), std::vector<std::string>(5, "Star_001a"));
  TapOrFail("Star1");
  EXPECT_EQ(Stars(), (std::vector<std::string>{"Star_001a", "Star_001b", "Star_001b", "Star_001b", "Star_001b"}));
  EXPECT_EQ(Played("UI_Click"), 3);
  EXPECT_EQ(UserDataManager::Instance()->RateState(), 0) << "a star alone records nothing";
  EXPECT_TRUE(Application::OpenedUrls().empty());

  TapOrFail("ScoreBtn");
  EXPECT_EQ(Played("UI_Click"), 4);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::RatePanel));
  // Dropping the loaded profile makes the next read come from the save, so the 1 below proves the
  // rating was stored and not merely set in memory.
  UserDataManager::Instance()->Dispose();
  EXPECT_EQ(UserDataManager::Instance()->RateState(), 1);
  ASSERT_EQ(Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(Application::OpenedUrls()[0], std::string("market://details?id=") + build::kPackageId);
  // Together with the line above, this ties the build's package id to the identifier the
  // application reports; a change to just one of them fails here.
  EXPECT_EQ(Application::OpenedUrls()[0], "market://details?id=" + Application::identifier());
}

TEST_F(RatePanelTest, CloseRecordsNothing) {
  Open(PanelType::RatePanel);
  TapOrFail("Star4");
  TapOrFail("CloseBtn");
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::RatePanel));
  EXPECT_EQ(UserDataManager::Instance()->RateState(), 0);
  EXPECT_TRUE(Application::OpenedUrls().empty());
}

class NetworkPanelTest : public DialogTest {
 protected:
  // The time-out is set through a static call and would outlast the test that shortens it, so it
  // goes back to the default after every network test.
  ~NetworkPanelTest() override { AssetBundleManager::SetTimeOut(WebRequest::kDefaultTimeoutSeconds); }
  void OnHandleCheckState(bool state) { checkStates.push_back(state); }
  NetworkPanel* view() { return ViewOf<NetworkPanel>(PanelType::NetworkPanel); }
  void ListenForCheckState() {
    MessageManager::AddListener("OnHandleCheckState", this, &NetworkPanelTest::OnHandleCheckState);
  }
  std::vector<bool> checkStates;
};

TEST_F(NetworkPanelTest, ChecksTheBuildsHttpsPage) {
  Open(PanelType::NetworkPanel);
  EXPECT_EQ(view()->reachabilityUrl, build::kReachabilityUrl);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(view()->reachabilityUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(TextOf("Tip"), "网络已断开，请连接网络重新检测");
}

TEST_F(NetworkPanelTest, ASuccessClosesAndTellsTheHomeScreenAFailurePutsTheTextBack) {
  const std::string page = (tmp_.Path() / "page.html").string();
  std::ofstream(page) << "<html>reachable</html>";
  struct Case {
    const char* what;
    std::string url;
    bool reached;
  };
  const Case cases[] = {
      {"a page that answers", page, true},
      {"the same page as a file URL", "file://" + page, true},
      {"a page that is not there", (tmp_.Path() / "missing.html").string(), false},
      {"a server that refuses", "https://127.0.0.1:1/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    checkStates.clear();
    // Registered again after each boot. A success must deliver exactly one message, so a listener
    // that was called twice would give {false, false} and fail the comparison below.
    ListenForCheckState();
    Open(PanelType::NetworkPanel);
    view()->reachabilityUrl = c.url;

    TapOrFail("AgainBtn");
    EXPECT_EQ(Played("UI_Click"), 1);
    // Either outcome ends the wait: a success closes the panel, a failure makes the button
    // tappable again. While the check is still running neither is true. The expectations below
    // decide which of the two happened.
    host().RunUntil([] { return !UiQuery::IsOpen(PanelType::NetworkPanel) || Tappable("AgainBtn"); }, 100000);

    EXPECT_EQ(UiQuery::IsOpen(PanelType::NetworkPanel), !c.reached);
    // The message carries false on success, and a failure sends nothing at all, so an empty list
    // and a list holding false mean different things.
    EXPECT_EQ(checkStates, c.reached ? std::vector<bool>{false} : std::vector<bool>{});
    if (!c.reached) {
      EXPECT_EQ(TextOf("Tip"), "网络已断开，请连接网络重新检测");
      EXPECT_TRUE(Tappable("AgainBtn")) << "the player can try again";
    } else {
      EXPECT_TRUE(view()->againBtn->gameObject()->activeSelf()) << "ready for the next opening";
      Open(PanelType::NetworkPanel);
      EXPECT_TRUE(Tappable("AgainBtn"));
      EXPECT_EQ(TextOf("Tip"), "网络已断开，请连接网络重新检测");
    }
  }
}

// A local server that takes the connection and answers only when told.
class HeldServer {
 public:
  // Port 0 lets the system choose a free port, and getsockname reads that choice back for the URL.
  // If any call fails the URL stays empty, which the tests assert against before they use the
  // server. Nothing is accepted here: the kernel completes the connection from the listen queue,
  // so the client connects and then waits for an answer.
  HeldServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  }
  ~HeldServer() {
    if (client_ >= 0) ::close(client_);
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& Url() const { return url_; }

  // Answers the waiting request with a small page; false when none came.
  bool AnswerOk() {
    pollfd p{fd_, POLLIN, 0};
    // Waits up to five seconds for a connection, so accept below does not block when none arrives.
    if (::poll(&p, 1, 5000) != 1) return false;
    client_ = ::accept(fd_, nullptr, nullptr);
    static const char kPage[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    // sizeof counts the terminating zero, hence the minus one. The body "ok" is the two bytes that
    // Content-Length promises, so the two must change together. MSG_NOSIGNAL turns a vanished peer
    // into an error return instead of SIGPIPE.
    if (client_ < 0 || ::send(client_, kPage, sizeof kPage - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kPage - 1))
      return false;
    ::shutdown(client_, SHUT_WR);
    // Only the sending side is shut by now. The socket itself stays open until the destructor,
    // since closing it with request bytes unread could reset the connection and lose the page.
    return true;
  }

 private:
  int fd_ = -1;
  int client_ = -1;
  std::string url_;
};

TEST_F(NetworkPanelTest, WhileACheckRunsItSaysSoAndCannotBeStartedTwiceUntilTheRequestGivesUp) {
  HeldServer server;
  ASSERT_FALSE(server.Url().empty());
  // Shortened so that the unanswered request gives up soon; nothing in this test ever answers it.
  AssetBundleManager::SetTimeOut(1.0);
  ListenForCheckState();
  Open(PanelType::NetworkPanel);
  view()->reachabilityUrl = server.Url();
  // Taken as a baseline, so the check below counts only the requests this test adds.
  const std::size_t running = AssetBundleManager::Instance()->HttpCount();

  // The position is looked up while the button can still be tapped. The second tap needs it as a
  // raw point, because the button is no longer tappable by then.
  const Vector2 again = *UiQuery::FindTapPoint("AgainBtn");
  TapAt(again);
  host().RunFrames(3);
  EXPECT_EQ(TextOf("Tip"), "网络检测中。。。。");
  EXPECT_FALSE(Tappable("AgainBtn"));
  TapAt(again);
  EXPECT_EQ(AssetBundleManager::Instance()->HttpCount(), running + 1) << "one check at a time";
  EXPECT_EQ(Played("UI_Click"), 1);

  EXPECT_TRUE(host().RunUntil([] { return Tappable("AgainBtn"); }, 10000000)) << "the request's own time-out ends it";
  EXPECT_EQ(TextOf("Tip"), "网络已断开，请连接网络重新检测");
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::NetworkPanel));
  EXPECT_TRUE(checkStates.empty());
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST_F(NetworkPanelTest, AnAnswerAfterTheDialogIsGoneStillTellsTheHomeScreen) {
  HeldServer server;
  ASSERT_FALSE(server.Url().empty());
  ListenForCheckState();
  Open(PanelType::NetworkPanel);
  view()->reachabilityUrl = server.Url();
  TapOrFail("AgainBtn");
  host().RunFrames(3);
  EXPECT_EQ(TextOf("Tip"), "网络检测中。。。。");

  // The panel is destroyed with its request still open, and the server answers only afterwards.
  // The result therefore has to reach the listener without help from the view.
  UIPanelManager::Instance()->DestroyPanel(PanelType::NetworkPanel);
  host().RunGameSeconds(0.5f);  // the view and its objects are gone
  ASSERT_TRUE(server.AnswerOk());
  EXPECT_TRUE(host().RunUntil([this] { return !checkStates.empty(); }, 10000000));
  EXPECT_EQ(checkStates, std::vector<bool>{false});
}

}  // namespace
}  // namespace sl::test
