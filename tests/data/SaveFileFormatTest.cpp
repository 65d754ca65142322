// The save file byte for byte: a byte-order mark, one line of Base64 of the
// DES-CBC ciphertext of the indented profile JSON; readable by OpenSSL and
// by savetool, and savetool's files readable by the game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BuildSettings.h"
#include "data/JsonDataTool.h"
#include "data/UserDataManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/crypto/Base64.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/prefs/Preferences.h"
#include "platform/serial/Record.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the command could not be started or did not exit by itself, so it
// never matches an expected 0, 1 or 2.
struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs a shell command line and collects its standard output.
RunResult Shell(const std::string& command) {
  // Only standard output comes through the pipe; a command that should keep its error text out of
  // the test's own output has to redirect it.
  RunResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  // The output is read to its end first, so the command is never blocked on a full pipe. pclose
  // then waits for it and gives a wait status, which holds an exit code only if WIFEXITED says so.
  int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Gives two lower-case digits for each byte, high half first: "Az" becomes "417a". This is the
// form openssl takes after -K and -iv. It stops at the first zero byte, so the text must not
// contain one.
std::string Hex(const char* text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const char* p = text; *p; ++p) {
    // The cast keeps a byte above 0x7F from turning into a negative index where char is signed.
    out += digits[static_cast<unsigned char>(*p) >> 4];
    out += digits[static_cast<unsigned char>(*p) & 15];
  }
  return out;
}

// Makes the shell take a path literally, spaces included. The string must have no single quote of
// its own, which would end the quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The savetool built beside this test, if any.
fs::path Savetool() {
  // With the error code there is no exception if the link cannot be read: self is then empty and
  // the result is a relative path, which the caller tests with fs::exists. Otherwise two steps up
  // drop the program's name and its folder, so build/tests/x leads to
  // build/tools/savetool/savetool.
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "tools" / "savetool" / "savetool";
}

// The order of the members matters: the host is given the path of tmp, so tmp must be built first,
// and it outlives the host because members are destroyed in reverse.
class SaveFileFormatTest : public ::testing::Test {
 protected:
  test::TempDir tmp;
  std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = tmp.Str(), .mainScene = ""});

  std::string SavePath() const { return (tmp.Path() / "json" / "tower.pomvik").string(); }
  // A profile with something in every kind of member.
  void PlayALittle() {
    UserDataManager& s = *UserDataManager::Instance();
    s.UpdateGold(250);
    s.UpdateSoliderData(1004, 1, 1, 1, 1.0f);
    // 0.1f has no exact binary form, so it shows whether the value is stored as the short 0.1 or
    // as the longer digits of the widened float.
    s.UpdateSoliderData(2001, 2, 2, 3, 0.1f);
    s.AddHeadIndex(7);
    s.UpdatePlayerNameId(21);
  }
  // The result is dereferenced unchecked, so the store must have written its file before this is
  // called.
  std::string GameFile() const { return *AtomicFile::Read(SavePath()); }
};

TEST_F(SaveFileFormatTest, BomThenOneLineOfBase64OfWholeDesBlocks) {
  PlayALittle();
  const std::string bytes = GameFile();
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const std::string stored = bytes.substr(3);
  EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
  auto cipher = crypto::Base64Decode(stored);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size() % 8, 0u);
  // The backup is the same text, taken by the next start.
  UserDataManager::Instance()->Release();
  Preferences::Reload();
  UserDataManager::Instance()->LevelID();
  EXPECT_EQ(Preferences::GetString("tower.pomvik"), stored);

  // The plain text: indented JSON, keys in declaration order, the bonus value a number.
  const std::string text = *JsonDataTool::DecodeText(stored);
  EXPECT_EQ(text.rfind("{\n    \"levelID\": 1,\n    \"playerId\": 1,\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"propertyValue\": 1.0\n"), std::string::npos);
  EXPECT_NE(text.find("\"propertyValue\": 0.1\n"), std::string::npos);
  const Json j = *JsonDataTool::DecodeObject(stored);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) {
    keys.push_back(k);
    if (k != "headList" && k != "soliderDataList") {
      EXPECT_TRUE(v.is_number_integer()) << k;
    }
  }
  const std::vector<std::string> expected = {
      "levelID",  "playerId",     "tankId",        "playGameCount", "vibrate",     "sound",
      "music",    "totalGold",    "newPlayer",     "levelCount",    "signTimestamp", "signDay",
      "openSignTimestamp", "headId", "playerNameId", "pointNum",    "playerRank",  "rateState",
      "pvpBtnState", "sideBar",   "headList",      "soliderDataList"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(j["headList"], Json::array({1, 7}));
  const Json& troop = j["soliderDataList"][1];
  std::vector<std::string> troopKeys;
  for (const auto& [k, v] : troop.items()) troopKeys.push_back(k);
  EXPECT_EQ(troopKeys, (std::vector<std::string>{"id", "type", "lv", "propertyType", "propertyValue"}));
  EXPECT_TRUE(troop["propertyValue"].is_number_float());
}

// The fresh profile under the default build key and vector, made once by
// decrypting the game's file with openssl and encrypting it again with
// "openssl enc -des-cbc -K 54773972214c6e33 -iv 5076342373513765 -a -A
// -provider legacy -provider default".
TEST_F(SaveFileFormatTest, FreshProfileMatchesTheOpenSslKnownAnswer) {
  // Another key or vector changes the ciphertext from the first block on, so the pinned text would
  // mean nothing.
  if (std::string(build::kDesKey) != "Tw9r!Ln3" || std::string(build::kDesIv) != "Pv4#sQ7e")
    GTEST_SKIP() << "pinned for the default key and vector";
  const std::string expected =
      "WpbnEmAu+SnSyAVOADn1W/3BvOg6/FhYJwgRy/7b3oCs9Anq2c/3N7+ukOcfzBSOj54M778fQBxYKvAZDwo5CYpjo76dSi2o"
      "o8wuBWlE7b12hkfKcmqxjO98DaO1Gji/Lp2GUyRjbPx+Uz2nPcM102Z0yPwUUT/Uden6hZ8JxJIvLo43jDQxPUgXwWrTcTwN"
      "rpc0G+YvC7a/S79p7Njlpe2JndLvmbPBNaw5lZcHTP/hY/ut6/WLstlq6shN0SxuYRnS+mln0xE6pL3hdZ3Xzuk6n0Za4lgj"
      "jmOs8yNNjgSBjGUIyQWsfI6s8/ZDw9m1weTLYaQOuepbpd3+D5n4WnWmFBnVh3VFJZ0Jg+olA6WsUwxNznoqlSYEhCjbhCFP"
      "Xh+0J/fdugnjlECj/EGH/wJzI837AoEZXDyGdsCASFTldRiDDvf4Vr+zieOfN3NVwF+sHdZylW/RU1YKEharkzqip3a77a/K"
      "tGbf21D1cna1IeG43slAbPb45ha50l6boDG8BBZdgj75Y6akd1e2IWguU+HM1QJmjTTjQehiLJs1xAFNnztAnd2rOCDyTAwt"
      "YZRuJjMCt44zB/xEm1Y2XxNrJCpBiOlwhTAKujH8orj50LHWePsBekpeOi1Vrur05BlB1Fl2BxSRz5USoHjKYRukxUZ6VsY3"
      "QLd0MRmXhByPyPhlCQbA2bMG8dMD+UfwAVWMeUckTJhsC+89GHDdVct2XiK7V/+WrVEekq609AFBo9Iibb7+VClVMf+ee7YF"
      "UBAGsPKDHh38lXJ1HJt9+YU8SXU5TFDdVJpgVi05FtVyCkfwiaw0CGWvopnVyJHN1yErtqfN7EUiSlgpePcjbOYNWlme5jK7"
      "VIiZGEVU1Oq0c0fDjc0yx/QT7LY2R7dWC0HhW+uvs6y/Ufs6NCTWw/xXqCYDQnEvyi0VK6i9jE0AUL8bjxb1nr+san2dx+BL"
      "fw+UERR1kzboXYU00+bNFQopXmua3XYvDp2yXcFLMOi0rjSKxJmPbaUNSnnpLW8PLlHO9hbg73U=";
  // Called for its effect: the first use of the store creates the fresh profile and writes it. No
  // update may come before the comparison, since in CBC a change to one block alters every block
  // after it.
  UserDataManager::Instance()->LevelID();
  EXPECT_EQ(GameFile(), "\xEF\xBB\xBF" + expected);
}

TEST_F(SaveFileFormatTest, OpenSslDecryptsTheGameFile) {
  if (Shell("openssl version >/dev/null 2>&1").exitCode != 0) GTEST_SKIP() << "no openssl";
  PlayALittle();
  const std::string stripped = (tmp.Path() / "stripped").string();
  // The mark is cut off because openssl expects plain Base64. The stream is a temporary, closed at
  // the end of this statement, so the file is complete before openssl opens it.
  std::ofstream(stripped, std::ios::binary) << GameFile().substr(3);
  // One line of Base64 longer than 64 characters needs -A.
  const RunResult r = Shell("openssl enc -d -des-cbc -K " + Hex(build::kDesKey) + " -iv " + Hex(build::kDesIv) +
                          " -provider legacy -provider default -a -A -in " + Quote(stripped));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, *JsonDataTool::DecodeText(GameFile().substr(3)));
  // If the text does not parse, value_or gives a JSON null, and the comparison fails instead of
  // dereferencing an empty optional.
  EXPECT_EQ(ParseJson(r.out, "openssl").value.value_or(nullptr)["totalGold"], 250);
}

TEST_F(SaveFileFormatTest, SavetoolAndTheGameReadEachOthersFiles) {
  const fs::path tool = Savetool();
  if (!fs::exists(tool)) GTEST_SKIP() << "savetool is not built";
  PlayALittle();

  // decode prints the stored text exactly.
  const RunResult decoded = Shell(Quote(tool.string()) + " decode " + Quote(SavePath()));
  ASSERT_EQ(decoded.exitCode, 0);
  EXPECT_EQ(decoded.out, *JsonDataTool::DecodeText(GameFile().substr(3)));

  // encode of an edited profile, read back by a new run of the game.
  Json edited = *ParseJson(decoded.out, "decoded").value;
  edited["levelID"] = 57;
  edited["soliderDataList"].push_back(Json::parse(R"({"id": 2006, "type": 2, "lv": 1, "propertyType": 1, "propertyValue": 1.0})"));
  const std::string editedPath = (tmp.Path() / "edited.json").string();
  std::ofstream(editedPath, std::ios::binary) << "\xEF\xBB\xBF" << edited.dump(2);  // as an editor might save it
  ASSERT_EQ(Shell(Quote(tool.string()) + " encode " + Quote(editedPath) + " " + Quote(SavePath())).exitCode, 0);
  EXPECT_EQ(GameFile().substr(0, 3), "\xEF\xBB\xBF");

  // Without the release, Instance() would hand back the profile still in memory. The preference
  // store was not touched by savetool and still holds the old level, so the 57 below can only come
  // from the encoded file.
  UserDataManager::Instance()->Release();
  Preferences::Reload();
  UserDataManager& store = *UserDataManager::Instance();
  EXPECT_EQ(store.LevelID(), 57);
  EXPECT_EQ(store.TotalGold(), 250);
  EXPECT_TRUE(store.IsExistSolider(2006));
  EXPECT_EQ(store.GetSoliderDataByID(2001)->propertyValue, 0.1f);

  // Bad input: an exit code that says so, and the save file untouched.
  const std::string before = GameFile();
  // Writes a small input file into the temporary folder and returns its path already quoted for
  // the command line.
  auto put = [&](const char* name, const char* text) {
    const std::string path = (tmp.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return Quote(path);
  };
  const std::string garbage = put("garbage", "not a save file");
  struct Bad {
    std::string args;
    int exitCode;
  };
  // Exit code 1 stands for input that is absent or not acceptable, 2 for an unknown command or
  // missing arguments. A member of the wrong type is refused here, although the game itself would
  // read such a file and keep the default.
  const Bad bad[] = {
      {"decode " + garbage, 1},
      {"decode " + Quote((tmp.Path() / "absent").string()), 1},
      {"encode " + garbage + " " + Quote(SavePath()), 1},
      {"encode " + put("array.json", "[1, 2]") + " " + Quote(SavePath()), 1},
      {"encode " + put("wrong.json", R"({"levelID": "x"})") + " " + Quote(SavePath()), 1},
      {"encode " + Quote((tmp.Path() / "absent").string()) + " " + Quote(SavePath()), 1},
      {"frobnicate", 2},
      {"decode", 2},
  };
  for (const Bad& b : bad) {
    const RunResult r = Shell(Quote(tool.string()) + " " + b.args + " 2>/dev/null");
    EXPECT_EQ(r.exitCode, b.exitCode) << b.args;
  }
  EXPECT_EQ(GameFile(), before);
}

}  // namespace
}  // namespace sl
