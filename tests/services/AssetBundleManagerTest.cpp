// The download runner: operations advanced by the per-frame pass, merged
// requests, use counts, local reads and the loopback server's answers.
#include <gtest/gtest.h>

#include <fstream>

#include "app/MonoUpdateManager.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequestPump.h"
#include "support/LocalHttpServer.h"
#include "support/RunnerFixture.h"

namespace sl::test {
namespace {

// Every test hands the runner callbacks that append to a Calls record, drives it with
// RunUntilIdle, single OnUpdaten passes or engine frames, and compares the recorded lists with
// what each caller should have heard. Since the lists keep each call in order, an exact comparison
// catches a callback that fires twice as well as one that never fires. Network tests set a route
// on the loopback server before sending, and local ones write a file under the streaming folder
// first. The callbacks hold references to the Calls object, so it has to outlive the operations
// that may still report to it.
struct Calls {
  std::vector<std::string> done;
  std::vector<std::string> fail;
  std::vector<float> progress;
};

// The payload goes through AsText, so String and ByteArray results can both be compared as plain
// strings.
ObjectCallBack DoneInto(Calls& c) {
  return Lambda<ObjectCallBack>([&c](const std::any& a) { c.done.push_back(AsText(a)); });
}
StringCallBack FailInto(Calls& c) {
  return Lambda<StringCallBack>([&c](const std::string& e) { c.fail.push_back(e); });
}
FloatCallBack ProgressInto(Calls& c) {
  return Lambda<FloatCallBack>([&c](float p) { c.progress.push_back(p); });
}

class AssetBundleManagerTest : public RunnerTest {
 protected:
  // Parent folders are created first because an ofstream does not make them. The stream is a
  // temporary, so the file is flushed and closed when the statement ends and a request sent next
  // reads the whole text.
  void WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = StreamingFolder() + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A new fixture is built for each test, so routes set by one test are gone in the next.
  LocalHttpServer server;
};

TEST_F(AssetBundleManagerTest, ServerAnswersReachDoneOrFailOnce) {
  ASSERT_TRUE(server.Started());
  server.Route("/ok", {200, "fine", {}});
  server.Route("/gone", {404, "nope", {}});
  server.Route("/slow", {200, "late", std::chrono::seconds(30)});
  server.Route("/empty", {204, "", {}});
  // The limit of 0.3 is far below the 30 second delay of /slow, so that case can only end by
  // timing out. It is set before the requests are sent.
  AssetBundleManager::SetTimeOut(0.3);

  struct Case {
    std::string path;
    std::vector<std::string> done;
    std::string failHas;  // empty: no fail
  } cases[] = {
      {"/ok", {"fine"}, ""},
      {"/gone", {}, "404"},
      {"/slow", {}, "timed out"},
      {"/empty", {}, "status 204"},  // finished without the page: a failure, not silence
  };
  // Sized up front because the callbacks keep references to the elements; growing the vector later
  // could move them and leave those references dangling.
  std::vector<Calls> calls(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    mgr->HttpSend(server.Url(cases[i].path), AssetContentType::String, DoneInto(calls[i]), {}, FailInto(calls[i]));
  // Checked before any pass has run: a sent request counts as outstanding at once.
  EXPECT_EQ(mgr->HttpCount(), std::size(cases));
  ASSERT_TRUE(RunUntilIdle());
  // A few more frames: nothing is reported twice.
  for (int i = 0; i < 3; ++i) mgr->OnUpdaten();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(calls[i].done, cases[i].done);
    if (cases[i].failHas.empty()) {
      EXPECT_TRUE(calls[i].fail.empty());
    } else {
      // The size check is an ASSERT because the next line reads fail[0], which does not exist in
      // an empty list.
      ASSERT_EQ(calls[i].fail.size(), 1u);
      EXPECT_NE(calls[i].fail[0].find(cases[i].failHas), std::string::npos) << calls[i].fail[0];
    }
  }
}

TEST_F(AssetBundleManagerTest, ProgressRisesToOneAndBytesArriveWhole) {
  ASSERT_TRUE(server.Started());
  std::string big(600 * 1024, 'x');
  // The letter changes at every 997th byte, for instance 'a' at 0 and 'j' at 997 (997 % 26 is 9),
  // so a lost or misplaced chunk shows up in the comparison, which a body of equal bytes would
  // hide.
  for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
  server.Route("/big", {200, big, {}});

  Calls c;
  mgr->HttpSend(server.Url("/big"), AssetContentType::ByteArray, DoneInto(c), ProgressInto(c), FailInto(c));
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(c.done.size(), 1u);
  EXPECT_EQ(c.done[0], big);
  EXPECT_TRUE(c.fail.empty());
  ASSERT_FALSE(c.progress.empty());
  for (std::size_t i = 0; i < c.progress.size(); ++i) {
    EXPECT_GE(c.progress[i], 0.0f);
    EXPECT_LE(c.progress[i], 1.0f);
    // The first report has no predecessor to compare with; after that values may repeat but not
    // fall.
    if (i > 0) {
      EXPECT_GE(c.progress[i], c.progress[i - 1]);
    }
  }
  EXPECT_FLOAT_EQ(c.progress.back(), 1.0f);
}

TEST_F(AssetBundleManagerTest, LocalFilesAnswer200AndMissingOnesFailNamingTheFile) {
  WriteFile("Configs/solider.bytes", "rows");
  Calls text, bytes, url, missing;
  mgr->HttpSend(StreamingFolder() + "Configs/solider.bytes", AssetContentType::String, DoneInto(text));
  mgr->HttpSend(StreamingFolder() + "Configs/solider.bytes", AssetContentType::ByteArray, DoneInto(bytes));
  mgr->HttpSend("file://" + StreamingFolder() + "Configs/solider.bytes", AssetContentType::ByteArray, DoneInto(url));
  mgr->HttpSend(StreamingFolder() + "Configs/tank.bytes", AssetContentType::ByteArray, DoneInto(missing), {},
                FailInto(missing));
  // Local reads finish within the first pass.
  mgr->OnUpdaten();
  EXPECT_EQ(mgr->HttpCount(), 0u);
  EXPECT_EQ(text.done, std::vector<std::string>{"rows"});
  EXPECT_EQ(bytes.done, std::vector<std::string>{"rows"});
  EXPECT_EQ(url.done, std::vector<std::string>{"rows"});
  EXPECT_TRUE(missing.done.empty());
  ASSERT_EQ(missing.fail.size(), 1u);
  EXPECT_NE(missing.fail[0].find("Configs/tank.bytes"), std::string::npos);
}

TEST_F(AssetBundleManagerTest, TheUpdateHubDrivesThePassUntilTheManagerIsReleased) {
  // This entry is bound here from the object and the method, separately from whatever was
  // registered, so Contains has to match entries by what they call. It is made before Release so
  // that the second lookup can use the same value.
  const auto entry = CallBack::Bind(mgr, &AssetBundleManager::OnUpdaten);
  EXPECT_TRUE(MonoUpdateManager::updateAction.Contains(entry));
  WriteFile("a.txt", "A");
  Calls c;
  mgr->HttpSend(StreamingFolder() + "a.txt", AssetContentType::String, DoneInto(c));
  // OnUpdaten is not called directly here; the frame has to reach it through the hub for the read
  // to finish.
  Engine::RunFrame(1.0f / 90.0f);
  EXPECT_EQ(c.done, std::vector<std::string>{"A"});

  mgr->Release();
  EXPECT_FALSE(MonoUpdateManager::updateAction.Contains(entry));
  Engine::RunFrame(1.0f / 90.0f);  // nothing left to call into
}

TEST_F(AssetBundleManagerTest, EmptyUrlIsLoggedAndReportedToNobody) {
  // Opened before the send, because the message is expected during HttpSend itself and not in a
  // later pass.
  LogCapture log;
  Calls c;
  mgr->HttpSend("", AssetContentType::String, DoneInto(c), ProgressInto(c), FailInto(c));
  EXPECT_EQ(log.CountExact("the url is null"), 1);
  mgr->OnUpdaten();
  EXPECT_EQ(mgr->HttpCount(), 0u);
  EXPECT_TRUE(c.done.empty());
  EXPECT_TRUE(c.fail.empty());
  EXPECT_TRUE(c.progress.empty());
}

TEST_F(AssetBundleManagerTest, RequestsAddedByACallbackRunInTheSamePass) {
  WriteFile("a.txt", "A");
  WriteFile("b.txt", "B");
  Calls second;
  const std::string b = StreamingFolder() + "b.txt";
  // The new request is added while OnUpdaten is still working through its operations, so the pass
  // has to cope with its list growing under it. The path is captured by value and the record by
  // reference.
  auto chain = Lambda<ObjectCallBack>([this, &second, b](const std::any&) {
    mgr->HttpSend(b, AssetContentType::String, DoneInto(second));
  });
  mgr->HttpSend(StreamingFolder() + "a.txt", AssetContentType::String, chain);
  // One pass has to finish a.txt, pick up b.txt from the callback and finish that too.
  mgr->OnUpdaten();
  EXPECT_EQ(second.done, std::vector<std::string>{"B"});
  EXPECT_EQ(mgr->HttpCount(), 0u);
}

TEST_F(AssetBundleManagerTest, MergedRequestsForOneUrlSendOnceAndCallEveryDoneOnce) {
  ASSERT_TRUE(server.Started());
  server.Route("/table", {200, "T", {}});
  server.Route("/gone", {404, "", {}});
  const std::string url = server.Url("/table");
  Calls first, second, late;
  mgr->DownLoadAsset(url, AssetContentType::ByteArray, DoneInto(first), {}, FailInto(first));
  // The second caller also asks for the result once more from its own done callback.
  auto again = Lambda<ObjectCallBack>([&, url](const std::any& a) {
    second.done.push_back(AsText(a));
    // At this point the operation is finishing but its result is still held, so this call is
    // answered from it without a second request to the server.
    mgr->DownLoadAsset(url, AssetContentType::ByteArray, DoneInto(late));
  });
  mgr->DownLoadAsset(url, AssetContentType::ByteArray, again, {}, FailInto(second));
  // Both calls were made before any pass, so the second joined the first one's operation.
  EXPECT_EQ(mgr->HttpCount(), 1u);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(server.RequestCount("/table"), 1);
  EXPECT_EQ(first.done, std::vector<std::string>{"T"});
  EXPECT_EQ(second.done, std::vector<std::string>{"T"});
  EXPECT_EQ(late.done, std::vector<std::string>{"T"});  // the kept result, at once
  // Each DownLoadAsset call adds one use, including the one made inside the callback: first,
  // second and late make 3.
  EXPECT_EQ(mgr->UseCount(url), 3);

  // Only the first call's fail callback is attached.
  const std::string gone = server.Url("/gone");
  Calls f1, f2;
  mgr->DownLoadAsset(gone, AssetContentType::ByteArray, DoneInto(f1), {}, FailInto(f1));
  mgr->DownLoadAsset(gone, AssetContentType::ByteArray, DoneInto(f2), {}, FailInto(f2));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(f1.fail.size(), 1u);
  // A caller that joined a running download hears neither done nor fail when it fails, so it
  // cannot wait for one of the two.
  EXPECT_TRUE(f2.fail.empty());
  EXPECT_TRUE(f1.done.empty() && f2.done.empty());
}

TEST_F(AssetBundleManagerTest, FinishedUrlsAreFetchedAnew) {
  ASSERT_TRUE(server.Started());
  server.Route("/table", {200, "T", {}});
  const std::string url = server.Url("/table");
  Calls a, b;
  mgr->DownLoadAsset(url, AssetContentType::String, DoneInto(a));
  ASSERT_TRUE(RunUntilIdle());
  // RunUntilIdle has let the first operation go, so nothing is left to join and the server is
  // asked again. This differs from a repeat made inside the done callback, which gets the kept
  // result.
  mgr->DownLoadAsset(url, AssetContentType::String, DoneInto(b));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(server.RequestCount("/table"), 2);
  EXPECT_EQ(a.done, std::vector<std::string>{"T"});
  EXPECT_EQ(b.done, std::vector<std::string>{"T"});
}

TEST_F(AssetBundleManagerTest, UseCountsReleaseTheOperationAtZero) {
  ASSERT_TRUE(server.Started());
  server.Route("/table", {200, "T", std::chrono::milliseconds(100)});
  const std::string url = server.Url("/table");
  Calls a, b;
  mgr->DownLoadAsset(url, AssetContentType::String, DoneInto(a), {}, FailInto(a));
  mgr->DownLoadAsset(url, AssetContentType::String, DoneInto(b), {}, FailInto(b));
  // The two downloads brought the count to 2. Each dispose takes one off, so the operation
  // survives the first call and is dropped with its callbacks at the second.
  mgr->DisposeDownAsset(url);
  EXPECT_EQ(mgr->UseCount(url), 1);
  mgr->DisposeDownAsset(url);  // released: nobody hears of it any more
  EXPECT_EQ(mgr->UseCount(url), 0);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(a.done.empty() && a.fail.empty() && b.done.empty() && b.fail.empty());

  // A url without a count gives -1, which tells it apart from 0, the answer when the last use has
  // just been taken off.
  EXPECT_EQ(mgr->DecreaseAsset("never counted"), -1);
  mgr->DownLoadAsset(url, AssetContentType::String, DoneInto(a));
  EXPECT_EQ(mgr->DecreaseAsset(url), 0);
}

TEST_F(AssetBundleManagerTest, DisposeDownRequestDropsEveryRunningOperation) {
  ASSERT_TRUE(server.Started());
  server.Route("/slow", {200, "late", std::chrono::seconds(30)});
  Calls c;
  for (int i = 0; i < 3; ++i)
    mgr->HttpSend(server.Url("/slow"), AssetContentType::String, DoneInto(c), {}, FailInto(c));
  // This pass lets the operations start, so the drop is tested on running transfers and not only
  // on waiting ones.
  mgr->OnUpdaten();
  mgr->DisposeDownRequest();
  EXPECT_EQ(mgr->HttpCount(), 0u);
  // Emptying the runner's own list is not enough: the transfers have to leave the pump as well.
  EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
  mgr->OnUpdaten();
  EXPECT_TRUE(c.done.empty() && c.fail.empty());
}

}  // namespace
}  // namespace sl::test
