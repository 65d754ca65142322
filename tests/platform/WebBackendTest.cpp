// The pieces of the browser build's backends that run natively: the
// durability step of atomic writes and the reading of a fetch's outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/net/FetchOutcome.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// The hook is global and captures the test's local variables by reference. Removing it in a
// destructor also covers a failed ASSERT, which returns early from the test.
struct HookReset {
  ~HookReset() { AtomicFile::SetDurabilityHook(nullptr); }
};

TEST(AtomicFile, TheDurabilityHookSeesTheReplacedFileAndDecidesTheWrite) {
  test::TempDir dir;
  HookReset reset;
  // The test does not create the json folder, so Write has to.
  const std::string path = dir.Str() + "/json/save.bin";
  // The explicit length keeps all four bytes; without it the string would end at the zero byte.
  const std::string data("a\0b\xff", 4);
  std::vector<std::string> onDisk, given;
  bool accept = true;
  AtomicFile::SetDurabilityHook([&](const std::string& p, std::string_view d, std::string* error) {
    EXPECT_EQ(p, path);
    given.emplace_back(d);
    // A missing file becomes a readable text in the failure message instead of an access to an
    // empty optional.
    onDisk.push_back(AtomicFile::Read(p).value_or("<missing>"));
    // This text travels through Write to the caller's error string, where it is checked below.
    if (!accept) *error = "storage full";
    return accept;
  });

  std::string error;
  ASSERT_TRUE(AtomicFile::Write(path, data, &error)) << error;
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0], data) << "the hook gets the bytes written, zero bytes included";
  EXPECT_EQ(onDisk[0], data) << "the hook runs once the new file is in place";

  accept = false;
  EXPECT_FALSE(AtomicFile::Write(path, "next", &error));
  EXPECT_EQ(error, "storage full") << "a write that cannot be kept is reported as failed";

  // An interrupted write never reaches the hook: nothing new to keep.
  AtomicFile::SetCrashHookForTests([](std::size_t) { return true; });
  EXPECT_FALSE(AtomicFile::Write(path, "torn", &error));
  AtomicFile::SetCrashHookForTests(nullptr);
  // The accepted write and the refused one make two calls; the interrupted one must not add a
  // third.
  EXPECT_EQ(given.size(), 2u);
}

TEST(FetchOutcome, StatusesReadAsTheCurlBackendReadsThem) {
  struct Case {
    unsigned status;
    const char* statusText;
    long code;
    const char* error;
  } cases[] = {
      {200, "OK", 200, ""},
      {204, "", 204, ""},
      {304, "Not Modified", 304, ""},
      {399, "", 399, ""},
      {400, "Bad Request", 400, "HTTP 400 Bad Request"},
      {404, "Not Found", 404, "HTTP 404 Not Found"},
      {503, "", 503, "HTTP error 503"},
      {0, "", 0, "cannot reach https://cdn.example/a.bundle"},
  };
  for (const Case& c : cases) {
    // Codes below 400 give no error, 304 and 399 included. From 400 on the message carries the
    // status text, or a shorter form when there is none, and status 0 means that no answer came
    // and names the address.
    FetchOutcome out = FetchOutcomeOf("https://cdn.example/a.bundle", c.status, c.statusText);
    EXPECT_EQ(out.responseCode, c.code) << c.status;
    EXPECT_EQ(out.error, c.error) << c.status;
  }
}

TEST(FetchOutcome, ATimeOutIsAnErrorWithTheLimitAndTheBytesSoFar) {
  FetchOutcome out = FetchTimedOut(30.0, 1234);
  EXPECT_EQ(out.responseCode, 0);
  EXPECT_EQ(out.error, "Operation timed out after 30000 milliseconds with 1234 bytes received");
  // 0.0015 seconds are 1.5 milliseconds and must read as 2, so the limit is not simply cut to a
  // whole number.
  EXPECT_EQ(FetchTimedOut(0.0015, 0).error, "Operation timed out after 2 milliseconds with 0 bytes received");
}

}  // namespace
}  // namespace sl
