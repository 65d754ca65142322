// The engine layer's GET request: local files and http on the loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/net/WebRequest.h"
#include "platform/net/WebRequestPump.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

// Polls the pump until the request is done; about 10 s at most.
bool PollUntilDone(const WebRequest& request) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
    // Transfers are moved on by the pump and not by the request, so waiting without this call
    // would never finish.
    WebRequestPump::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.IsDone();
}

TEST(WebRequest, LocalReadsAnswerAtOnceWith200OrAnError) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "with space");
  const std::string file = (dir.Path() / "with space" / "table.bytes").string();
  std::ofstream(file, std::ios::binary) << std::string("ab\0cd", 5);

  struct Case {
    std::string url;
    long status;
    std::size_t size;
    std::string errorNames;  // the error text names the file; empty: no error
  } cases[] = {
      {file, 200, 5, ""},
      {"file://" + dir.Str() + "/with%20space/table.bytes", 200, 5, ""},
      {"FILE://" + file, 200, 5, ""},
      {dir.Str() + "/missing.bytes", 404, 0, dir.Str() + "/missing.bytes"},
      {"file://" + dir.Str() + "/missing.bytes", 404, 0, dir.Str() + "/missing.bytes"},
      {dir.Str(), 404, 0, dir.Str()},  // a folder is not a file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request(c.url);
    request.Send();
    // The pump is not polled here, so a local read has to be complete when Send returns.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.ResponseCode(), c.status);
    EXPECT_EQ(request.Data().size(), c.size);
    EXPECT_EQ(request.HasError(), !c.errorNames.empty());
    // Searching for an empty string always succeeds, so for the good cases this line proves
    // nothing; the HasError check above covers them.
    EXPECT_NE(request.Error().find(c.errorNames), std::string::npos) << request.Error();
    EXPECT_FLOAT_EQ(request.DownloadProgress(), 1.0f);
  }
}

TEST(WebRequest, UnknownSchemesAndEmptyUrlsFail) {
  for (const std::string url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
    SCOPED_TRACE(url);
    WebRequest request(url);
    request.Send();
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.HasError());
    EXPECT_NE(request.ResponseCode(), 200);
  }
}

TEST(WebRequest, HttpStatusBodyAndErrorText) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Started());
  server.Route("/ok", {200, "hello", {}});
  server.Route("/gone", {404, "nope", {}});

  WebRequest ok(server.Url("/ok"));
  WebRequest gone(server.Url("/gone"));
  ok.Send();
  // Both requests are under way before the first poll, so polling for one moves the other along as
  // well.
  gone.Send();
  EXPECT_FALSE(ok.IsDone());  // http never completes inside Send
  ASSERT_TRUE(PollUntilDone(ok));
  ASSERT_TRUE(PollUntilDone(gone));

  EXPECT_EQ(ok.ResponseCode(), 200);
  EXPECT_FALSE(ok.HasError());
  EXPECT_EQ(ok.Text(), "hello");

  EXPECT_EQ(gone.ResponseCode(), 404);
  EXPECT_EQ(gone.Error(), "HTTP/1.1 404 Not Found");
  // Both request objects still exist here, so a finished transfer has to leave the pump by itself,
  // without waiting for its request to be destroyed.
  EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
}

TEST(WebRequest, SlowServerTimesOut) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Started());
  server.Route("/slow", {200, "late", std::chrono::seconds(30)});

  WebRequest request(server.Url("/slow"));
  // Set before Send and far below the 30 second delay, so the answer cannot arrive first.
  request.SetTimeout(0.3);
  request.Send();
  ASSERT_TRUE(PollUntilDone(request));
  EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
  EXPECT_TRUE(request.Data().empty());
}

TEST(WebRequest, AbortAndDestructionLetTheTransferGo) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Started());
  server.Route("/slow", {200, "late", std::chrono::seconds(30)});
  {
    // Leaves its scope with the transfer still running. The destructor has to take it out of the
    // pump, or later polls would work for a request that no longer exists.
    WebRequest dropped(server.Url("/slow"));
    dropped.Send();
    WebRequestPump::Poll();
  }
  WebRequest aborted(server.Url("/slow"));
  aborted.Send();
  WebRequestPump::Poll();
  aborted.Abort();
  // Abort finishes the request on the spot, with an error and without another poll.
  EXPECT_TRUE(aborted.IsDone());
  EXPECT_TRUE(aborted.HasError());
  WebRequestPump::Poll();
  // Zero covers both requests, the destroyed one and the aborted one.
  EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
}

}  // namespace
}  // namespace sl::test
