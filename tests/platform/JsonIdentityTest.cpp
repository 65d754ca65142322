/*
 * Checks that JsonIdentical agrees with a comparison of printed JSON text, and that mesh::FromJson
 * returns equal results for equal descriptions and different ones when a single size differs.
 */
#include <gtest/gtest.h>

#include "platform/render/ProceduralMesh.h"
#include "platform/serial/JsonIdentity.h"

namespace sl {
namespace {

TEST(JsonIdentityTest, ValuesAreIdenticalExactlyWhenTheyWouldBeWrittenOutAlike) {
  const char* cases[][2] = {
      {R"({"shape": "Box", "size": [1.5, 2, 0.25]})", R"({"shape": "Box", "size": [1.5, 2, 0.25]})"},
      {R"({"a": 1, "b": 2})", R"({"b": 2, "a": 1})"},
      {R"([0.0])", R"([-0.0])"},
      {R"([1])", R"([1.0])"},
      {R"([-1])", R"([-1])"},
      {R"({"parts": [{"team": true}]})", R"({"parts": [{"team": false}]})"},
      {R"({"parts": [{"c": [0.1, 0.2]}]})", R"({"parts": [{"c": [0.1, 0.2, 0.3]}]})"},
      {R"({"s": "Box"})", R"({"s": "Cone"})"},
      {R"(null)", R"(false)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c[0]) + " / " + c[1]);
    const Json a = Json::parse(c[0]), b = Json::parse(c[1]);
    // The printed text is the yardstick, and it can be stricter than number comparison: 0.0 and
    // -0.0 are equal as doubles but may print differently.
    const bool alike = a.dump() == b.dump();
    EXPECT_EQ(JsonIdentical(a, b), alike);
    if (alike) {
      // Hashes are compared just for alike pairs, because different values may share a hash.
      EXPECT_EQ(JsonIdentityHash(a), JsonIdentityHash(b));
    }
  }
}

TEST(JsonIdentityTest, EqualMeshDescriptionsShareOneMesh) {
  const char* box = R"({"shape": "Composite", "parts": [{"shape": "Box", "size": [0.62, 0.62, 0.36], "team": true}]})";
  const char* wider = R"({"shape": "Composite", "parts": [{"shape": "Box", "size": [0.64, 0.62, 0.36], "team": true}]})";
  std::string error;
  auto first = mesh::FromJson(Json::parse(box), error);
  auto again = mesh::FromJson(Json::parse(box), error);
  auto other = mesh::FromJson(Json::parse(wider), error);
  ASSERT_TRUE(first && other) << error;
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace sl
