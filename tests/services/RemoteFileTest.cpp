// DownLoadRemoteFile: bodies saved under TempFile by the url's plain file
// name; names that could reach outside that folder are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "support/LocalHttpServer.h"
#include "support/RunnerFixture.h"

namespace sl::test {
namespace {

// The name taken from a url is checked first as a plain function, then through real downloads
// against the loopback server. A good name has to end up as a file holding exactly the body, and a
// refused one must leave no request, no callback and no file, only a log line.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RemoteFileName, KeepsOnlyAPlainFileName) {
  // The name is judged after percent decoding, so %2E%2E is refused like ".." and a%2fb like a
  // path with a slash. A query is not split off: a.bin?v=2 stays part of the name.
  struct Case {
    const char* url;
    const char* name;  // "" = refused
  } cases[] = {
      {"http://127.0.0.1/files/map.bin", "map.bin"},
      {"http://127.0.0.1/files/my%20map.bin", "my map.bin"},
      {"http://127.0.0.1/files/a.bin?v=2", "a.bin?v=2"},
      {"http://127.0.0.1/files/", ""},
      {"http://127.0.0.1/files/.", ""},
      {"http://127.0.0.1/files/..", ""},
      {"http://127.0.0.1/files/%2E%2E", ""},
      {"http://127.0.0.1/files/%2e", ""},
      {"http://127.0.0.1/files/..%2F..%2Fprofile.json", ""},
      {"http://127.0.0.1/files/a%2fb", ""},
      {"http://127.0.0.1/files/a%5Cb", ""},
      {"http://127.0.0.1/files/a\\b", ""},
      {"http://127.0.0.1/files/..\\evil", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(AssetBundleManager::RemoteFileName(c.url), c.name);
  }
}

class RemoteFileTest : public RunnerTest {
 protected:
  LocalHttpServer server;
};

TEST_F(RemoteFileTest, SavesTheBodyUnderTempFileReplacingAnOldCopy) {
  ASSERT_TRUE(server.Started());
  // The route keeps the url's encoded form, while the target below uses the decoded name with a
  // space. The body has a zero byte in the middle to show that it is saved by length.
  server.Route("/files/my%20map.bin", {200, std::string("new\0data", 8), {}});
  const auto target = std::filesystem::path(DataFolder()) / "TempFile" / "my map.bin";
  std::filesystem::create_directories(target.parent_path());
  // The old text has 24 characters and the new body 8 bytes, so a file overwritten without being
  // cut would keep a visible tail.
  std::ofstream(target) << "an older and longer copy";

  int done = 0;
  std::vector<std::string> fails;
  mgr->DownLoadRemoteFile(server.Url("/files/my%20map.bin"), Lambda<CallBack>([&] { ++done; }), {},
                          Lambda<StringCallBack>([&](const std::string& e) { fails.push_back(e); }));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(fails.empty());
  EXPECT_EQ(ReadAll(target), std::string("new\0data", 8));
}

TEST_F(RemoteFileTest, UnsafeNamesAreRefusedWithALogLineAndNoRequest) {
  ASSERT_TRUE(server.Started());
  LogCapture log;
  const char* paths[] = {"/files/", "/files/..", "/files/%2E%2E", "/files/..%2F..%2Fescaped.bin", "/files/a%5Cb"};
  int done = 0;
  for (const char* path : paths) {
    // The server would answer each of these with 200, so a request count of 0 shows that the
    // runner refused before sending, and not that the download failed.
    server.Route(path, {200, "payload", {}});
    mgr->DownLoadRemoteFile(server.Url(path), Lambda<CallBack>([&] { ++done; }));
  }
  EXPECT_EQ(mgr->HttpCount(), 0u);
  // A few passes give an operation that was queued by mistake the chance to run and be noticed.
  for (int i = 0; i < 3; ++i) mgr->OnUpdaten();
  EXPECT_EQ(done, 0);
  for (const char* path : paths) EXPECT_EQ(server.RequestCount(path), 0) << path;
  EXPECT_EQ(log.CountExact("the remote file name is not a plain file name" + server.Url("/files/..")), 1);
  int refused = 0;
  for (const auto& e : log.Entries())
    if (e.message.rfind("the remote file name is not a plain file name", 0) == 0) ++refused;
  EXPECT_EQ(refused, static_cast<int>(std::size(paths)));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escaped.bin"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DataFolder()) / "escaped.bin"));
}

}  // namespace
}  // namespace sl::test
