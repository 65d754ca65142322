// JSON lines as the scripts and run tables use them: one value a line,
// blank lines skipped, the first bad line named with its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/Json.h"

namespace sl {
namespace {

TEST(JsonLines, EachValueComesWithItsLineAndTheFirstBadLineIsNamed) {
  std::vector<int> lines;
  std::string error;
  EXPECT_TRUE(ReadJsonLines(
      "{\"a\": 1}\n\n  \r\n[2]\r\n3",
      [&](const Json&, int line) {
        lines.push_back(line);
        return std::string();
      },
      error))
      << error;
  EXPECT_EQ(lines, (std::vector<int>{1, 4, 5}));

  struct Case {
    const char* text;
    const char* error;
    int read;  // lines handed to the reader before the stop
  } cases[] = {
      {"{}\n\n{\"a\": }\n{}\n", "line 3, column 7: syntax error", 1},
      {"{}\n[1]\n{}\n", "line 2: not an object", 2},
      {"\n\n1e999\n", "line 3: ", 0},  // well-formed, but no double holds it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int read = 0;
    error.clear();
    EXPECT_FALSE(ReadJsonLines(
        c.text,
        [&](const Json& v, int) {
          ++read;
          return v.is_object() ? std::string() : std::string("not an object");
        },
        error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(read, c.read);
  }
}

}  // namespace
}  // namespace sl
