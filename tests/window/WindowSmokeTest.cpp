// Starts the real game in a window (SDL's offscreen driver, no sound card),
// plays scripted runs (a drag in level 1; home and a battle reached through
// the screens) and checks the pictures they wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/Common.h"
#include "battle/LevelConfig.h"
#include "battle/LevelConfigScriptObject.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/image/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "support/ColourVision.h"
#include "support/RunGame.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

constexpr int kWidth = 405, kHeight = 878;

using test::RunGame;

struct Hsv {
  float h, s, v;
};
Hsv ToHsv(Rgba8 c) {
  float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
  float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  float h = 0;
  if (d > 1e-5f) {
    if (mx == r) h = 60 * std::fmod((g - b) / d, 6.0f);
    else if (mx == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  if (h < 0) h += 360;
  return {h, mx > 0 ? d / mx : 0, mx};
}

// Whether some pixel near `p` shows the owner's colour (hue within 25
// degrees, well saturated; grey: a bright pixel with next to no colour).
bool ShowsOwner(const Bitmap& img, Vector2 p, int owner) {
  Color team = TeamColor(owner);
  Hsv want = ToHsv({static_cast<std::uint8_t>(team.r * 255), static_cast<std::uint8_t>(team.g * 255),
                    static_cast<std::uint8_t>(team.b * 255), 255});
  int cx = static_cast<int>(p.x), cy = kHeight - 1 - static_cast<int>(p.y);
  for (int dy = -18; dy <= 18; ++dy)
    for (int dx = -18; dx <= 18; ++dx) {
      int x = cx + dx, y = cy + dy;
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      Hsv h = ToHsv(img.At(x, y));
      if (owner == 2) {
        if (h.s < 0.12f && h.v > 0.45f) return true;
        continue;
      }
      float dh = std::fabs(h.h - want.h);
      dh = std::min(dh, 360 - dh);
      if (dh < 25 && h.s > 0.45f && h.v > 0.35f) return true;
    }
  return false;
}

TEST(WindowSmoke, ScriptedDragInLevelOneDrawsTowersAndARoad) {
  test::TempDir dir;
  // Where level 1's towers stand on a window of this size, as the game sees it.
  std::vector<Vector2> towers;
  std::vector<int> owners;
  {
    HeadlessHost host({.screenWidth = kWidth, .screenHeight = kHeight, .dataDir = dir.Str()});
    const LevelConfig* level = LevelConfigScriptObject::Instance()->GetLevelByID(1);
    ASSERT_NE(level, nullptr);
    for (const LevelItem& item : level->ItemArr) {
      Vector3 s = Common::GameCamera()->WorldToScreenPoint(item.ItemPos + Vector3{0, 2.5f, 0});
      towers.push_back({s.x, s.y});
      owners.push_back(item.ItemColor);
    }
  }
  int from = -1;
  for (std::size_t i = 0; i < owners.size(); ++i)
    if (owners[i] == 0) from = static_cast<int>(i);
  ASSERT_GE(from, 0) << "level 1 has a blue tower";
  int to = from == 0 ? 1 : 0;

  std::string script = dir.Str() + "/drag.jsonl";
  std::ofstream(script) << "{\"t\": 0.3, \"drag\": [" << from << ", " << to << "]}\n";
  std::string before = dir.Str() + "/before.png", after = dir.Str() + "/after.png";
  std::string common = "--battle 1 --frames 150 --width 405 --height 878 --data-dir " + dir.Str();
  ASSERT_EQ(RunGame(common + " --screenshot " + before), 0);
  ASSERT_EQ(RunGame(common + " --script " + script + " --screenshot " + after), 0);
  auto a = Bitmap::LoadFile(before), b = Bitmap::LoadFile(after);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(b->width(), kWidth);
  ASSERT_EQ(b->height(), kHeight);

  // Not blank: plenty of different colours.
  double sum = 0, sumSq = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      double v = b->At(x, y).r + b->At(x, y).g + b->At(x, y).b;
      sum += v;
      sumSq += v * v;
    }
  double n = (kHeight / 4.0) * (kWidth / 4.0), mean = sum / n;
  EXPECT_GT(sumSq / n - mean * mean, 200.0) << "the picture is flat";

  for (std::size_t i = 0; i < towers.size(); ++i)
    EXPECT_TRUE(ShowsOwner(*b, towers[i], owners[i])) << "tower " << i << " (owner " << owners[i] << ")";

  // The road: along the middle of the segment the picture changed.
  int changed = 0, samples = 0;
  for (float t = 0.3f; t <= 0.7f; t += 0.02f) {
    Vector2 p = Vector2::Lerp(towers[from], towers[to], t);
    int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
    Rgba8 c0 = a->At(x, y), c1 = b->At(x, y);
    int diff = std::abs(c0.r - c1.r) + std::abs(c0.g - c1.g) + std::abs(c0.b - c1.b);
    ++samples;
    if (diff > 60) ++changed;
  }
  EXPECT_GT(changed, samples * 2 / 3) << "no road between tower " << from << " and tower " << to;
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(WindowSmoke, DemoPanelShowsItsWidgets) {
  test::TempDir dir;
  std::string shot = dir.Str() + "/demo.png";
  ASSERT_EQ(RunGame("--scene Dev/DemoUI --frames 5 --width 405 --height 878 --data-dir " + dir.Str() +
                    " --screenshot " + shot),
            0);
  auto img = Bitmap::LoadFile(shot);
  ASSERT_TRUE(img);
  // The cream panel fills the middle; the backdrop shows at the edges.
  Rgba8 middle = img->At(kWidth / 2, kHeight * 3 / 4);
  Rgba8 corner = img->At(3, 3);
  EXPECT_GT(middle.r + middle.g + middle.b, 600) << "the panel is light";
  EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the backdrop is dark";
  // Many distinct colours: pictures, text and bars were drawn, not one flat rectangle.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kHeight; y += 3)
    for (int x = 0; x < kWidth; x += 3) {
      Rgba8 c = img->At(x, y);
      colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
  EXPECT_GT(colours.size(), 200u);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// Variance of the picture's brightness and its number of distinct colours.
struct Busy {
  double variance = 0;
  std::size_t colours = 0;
};
Busy Measure(const Bitmap& img) {
  double sum = 0, sumSq = 0, n = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3) {
      Rgba8 c = img.At(x, y);
      double v = c.r + c.g + c.b;
      sum += v;
      sumSq += v * v;
      n += 1;
      colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
  double mean = sum / n;
  return {sumSq / n - mean * mean, colours.size()};
}

// With SIEGELINE_UPDATE_DOCS set, the picture replaces docs/images/`name`.
void UpdateDocsImage(const std::string& picture, const std::string& name) {
  if (!std::getenv("SIEGELINE_UPDATE_DOCS")) return;
  auto docs = std::filesystem::path(SIEGELINE_ASSET_DIR) / ".." / "docs" / "images";
  std::filesystem::copy_file(picture, docs / name, std::filesystem::copy_options::overwrite_existing);
}

// The home screen and a battle with its HUD, reached as a player reaches
// them: sign in, wait for home; start, drag. With SIEGELINE_UPDATE_DOCS set
// the pictures also replace docs/images/home.png and battle-hud.png.
TEST(WindowSmoke, HomeAndBattleHudReachedThroughAScript) {
  test::TempDir dir;
  int from = -1, to = -1;
  {
    HeadlessHost host({.screenWidth = kWidth, .screenHeight = kHeight, .dataDir = dir.Str() + "/probe"});
    const LevelConfig* level = LevelConfigScriptObject::Instance()->GetLevelByID(1);
    ASSERT_NE(level, nullptr);
    for (std::size_t i = 0; i < level->ItemArr.size(); ++i)
      if (level->ItemArr[i].ItemColor == 0 && from < 0) from = static_cast<int>(i);
    to = from == 0 ? 1 : 0;
  }
  ASSERT_GE(from, 0);
  std::string home = dir.Str() + "/home.jsonl", battle = dir.Str() + "/battle.jsonl";
  std::ofstream(home) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n";
  std::ofstream(battle) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"after\": 0.5, \"tap\": \"StartBtn\"}\n"
                        << "{\"wait\": \"BattlePanel\"}\n{\"after\": 1, \"drag\": [" << from << ", " << to << "]}\n";
  // A frame limit fixes the frame time (1/90 s): home opens about 5.1 s in.
  std::string homeShot = dir.Str() + "/home.png", battleShot = dir.Str() + "/battle-hud.png";
  std::string common = " --width 405 --height 878";
  ASSERT_EQ(RunGame("--frames 560 --script " + home + " --screenshot " + homeShot + common + " --data-dir " +
                    dir.Str() + "/a"),
            0);
  ASSERT_EQ(RunGame("--frames 900 --script " + battle + " --screenshot " + battleShot + common + " --data-dir " +
                    dir.Str() + "/b"),
            0);
  auto a = Bitmap::LoadFile(homeShot), b = Bitmap::LoadFile(battleShot);
  ASSERT_TRUE(a && b);
  for (const Bitmap* img : {&*a, &*b}) {
    EXPECT_EQ(img->width(), kWidth);
    EXPECT_EQ(img->height(), kHeight);
    Busy busy = Measure(*img);
    EXPECT_GT(busy.variance, 200.0) << "the picture is flat";
    EXPECT_GT(busy.colours, 150u) << "hardly anything drawn";
  }
  // Two different screens.
  int differ = 0, samples = 0;
  for (int y = 0; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; x += 8) {
      Rgba8 p = a->At(x, y), q = b->At(x, y);
      differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      ++samples;
    }
  EXPECT_GT(differ, samples / 5);
  UpdateDocsImage(homeShot, "home.png");
  UpdateDocsImage(battleShot, "battle-hud.png");
}

// After a PVP win, the reward wheel: a level-5 player presses the PVP
// button, the reference bot wins the match, the player spins, and the run
// ends on the stopped wheel (its last frame is the picture). With
// SIEGELINE_UPDATE_DOCS set it also replaces docs/images/pvp-wheel.png.
TEST(WindowSmoke, RewardWheelAfterAPvpWinReachedThroughAScript) {
  test::TempDir dir;
  std::string why;
  ASSERT_TRUE(test::WriteSaveFile(dir.Str() + "/data", R"({"levelID": 5, "pointNum": 20, "playerRank": 50})", &why))
      << why;
  std::string script = dir.Str() + "/pvp.jsonl";
  std::ofstream(script) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"PVPBtn\"}\n"
                        << "{\"wait\": \"BattlePanel\", \"timeout\": 10}\n{\"bot\": \"greedy\"}\n"
                        << "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 600}\n"
                        << "{\"tap\": \"SpinBtn\", \"after\": 0.5}\n{\"after\": 8, \"quit\": true}\n";
  std::string shot = dir.Str() + "/pvp-wheel.png";
  // The frame limit only fixes the frame time; the script's quit ends the run.
  ASSERT_EQ(RunGame("--frames 100000 --seed 2 --width 405 --height 878 --script " + script + " --screenshot " + shot +
                    " --data-dir " + dir.Str() + "/data"),
            0);
  auto img = Bitmap::LoadFile(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), kWidth);
  Busy busy = Measure(*img);
  EXPECT_GT(busy.colours, 150u) << "hardly anything drawn";
  // The settlement's light card fills the middle of the screen.
  int light = 0, samples = 0;
  for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 4)
    for (int x = kWidth / 6; x < kWidth * 5 / 6; x += 4, ++samples) {
      Rgba8 c = img->At(x, y);
      light += c.r > 220 && c.g > 200 && c.b > 170;
    }
  EXPECT_GT(light, samples / 3) << "the settlement panel is not on screen";
  UpdateDocsImage(shot, "pvp-wheel.png");
}

// A four-colour PVP battle as players see it, with the standard colours and
// with the colour-blind palette switched on in the settings (a first run
// through the home screen), each also as protanopes and deuteranopes see
// it; then a capture and the pause overlay. With SIEGELINE_UPDATE_DOCS set
// the pictures replace their docs/images namesakes.
TEST(WindowSmoke, OwnerMarksCapturesAndThePauseAsPlayersSeeThem) {
  test::TempDir dir;
  const std::string size = " --width 405 --height 878 --frames 100000";
  auto shoot = [&](const std::string& name, const std::string& script, const std::string& args,
                   const std::string& data) {
    std::string file = dir.Str() + "/" + name + ".jsonl", shot = dir.Str() + "/" + name + ".png";
    std::ofstream(file) << script;
    EXPECT_EQ(RunGame(args + size + " --script " + file + " --screenshot " + shot + " --data-dir " + dir.Str() + "/" +
                      data),
              0)
        << name;
    auto img = Bitmap::LoadFile(shot);
    EXPECT_TRUE(img) << name;
    if (img) {
      EXPECT_GT(Measure(*img).colours, 150u) << name << ": hardly anything drawn";
    }
    return img ? *img : Bitmap(1, 1);
  };
  const std::string fewSeconds = "{\"after\": 3.5, \"quit\": true}\n";
  Bitmap standard = shoot("pvp-marks", fewSeconds, "--pvp 3 --seed 2", "a");
  std::string palette = dir.Str() + "/palette.jsonl";
  std::ofstream(palette) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"SettingBtn\"}\n"
                            "{\"wait\": \"SettingPanel\"}\n{\"tap\": \"ColourBlindBtn\"}\n{\"quit\": true}\n";
  ASSERT_EQ(RunGame("--headless --script " + palette + " --data-dir " + dir.Str() + "/b"), 0);
  Bitmap colourBlind = shoot("pvp-colourblind", fewSeconds, "--pvp 3 --seed 2", "b");
  // The same battle, frame for frame: only the owner colours differ.
  int differ = 0;
  for (int y = 0; y < standard.height() && y < colourBlind.height(); y += 4)
    for (int x = 0; x < standard.width() && x < colourBlind.width(); x += 4) {
      Rgba8 p = standard.At(x, y), q = colourBlind.At(x, y);
      differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40;
    }
  EXPECT_GT(differ, 50) << "the palette changed nothing on screen";
  EXPECT_LT(differ, standard.width() * standard.height() / 16 / 5) << "more than the owners' colours changed";

  // Level 1: blue takes the neutral tower in front of it.
  const std::string battle = "{\"after\": 1, \"drag\": [0, 1]}\n";
  shoot("capture", battle + "{\"after\": 3.0, \"quit\": true}\n", "--battle 1", "c");
  shoot("pause", battle + "{\"after\": 1.5, \"tap\": \"PauseBtn\"}\n{\"quit\": true}\n", "--battle 1", "d");

  for (const char* name : {"pvp-marks", "pvp-colourblind"}) {
    UpdateDocsImage(dir.Str() + "/" + name + ".png", std::string(name) + ".png");
    auto img = Bitmap::LoadFile(dir.Str() + "/" + name + ".png");
    if (!img) continue;
    for (test::Vision v : {test::Vision::Protanopia, test::Vision::Deuteranopia}) {
      std::string out = dir.Str() + "/" + name + "-" + test::VisionName(v) + ".png";
      ASSERT_TRUE(test::Simulate(*img, v).SavePng(out));
      UpdateDocsImage(out, std::string(name) + "-" + test::VisionName(v) + ".png");
    }
  }
  UpdateDocsImage(dir.Str() + "/capture.png", "capture.png");
  UpdateDocsImage(dir.Str() + "/pause.png", "pause.png");
}

// The sign-in sheet and the equipment cards at the smallest phone, as a
// player reaches them. With SIEGELINE_UPDATE_DOCS set, also at the tallest
// (a software-drawn 1080 x 2400 window costs half a CPU-minute), and the
// pictures replace docs/images/signin-WxH.png and equip-cards-WxH.png.
TEST(WindowSmoke, SignInSheetAndEquipmentCardsAtTwoPhoneSizes) {
  test::TempDir dir;
  const std::string signIn = dir.Str() + "/signin.jsonl", equip = dir.Str() + "/equip.jsonl";
  // The run ends on the sheet, waiting for the player.
  std::ofstream(signIn) << "{\"tap\": \"LoginBtn\", \"t\": 0.5}\n{\"quit\": true, \"after\": 0.8}\n";
  std::ofstream(equip) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"EquipBtn\", \"after\": 0.3}\n"
                       << "{\"wait\": \"EquipPanel\"}\n{\"quit\": true, \"after\": 0.8}\n";
  struct Phone {
    int width, height;
  };
  std::vector<Phone> phones = {{405, 878}};
  if (std::getenv("SIEGELINE_UPDATE_DOCS")) phones.push_back({1080, 2400});
  for (Phone phone : phones) {
    const std::string size = std::to_string(phone.width) + "x" + std::to_string(phone.height);
    SCOPED_TRACE(size);
    const std::string common = " --frames 100000 --width " + std::to_string(phone.width) + " --height " +
                               std::to_string(phone.height);
    const std::string sheetShot = dir.Str() + "/signin-" + size + ".png", cardsShot = dir.Str() + "/equip-cards-" + size + ".png";
    ASSERT_EQ(RunGame("--login prompt --script " + signIn + " --screenshot " + sheetShot + common + " --data-dir " +
                      dir.Str() + "/fresh-" + size),
              0);
    // A level-6 player, not signed in yet, with gold for a few troops.
    const std::string player = dir.Str() + "/equip-" + size;
    std::string why;
    ASSERT_TRUE(test::WriteSaveFile(player, R"({"levelID": 6, "totalGold": 5000})", &why)) << why;
    ASSERT_EQ(RunGame("--script " + equip + " --screenshot " + cardsShot + common + " --data-dir " + player), 0);
    auto sheet = Bitmap::LoadFile(sheetShot), cards = Bitmap::LoadFile(cardsShot);
    ASSERT_TRUE(sheet && cards);
    EXPECT_EQ(sheet->width(), phone.width);
    EXPECT_EQ(cards->height(), phone.height);
    // The sheet: its cream card over the bottom part, the game dimmed above.
    auto creamShare = [](const Bitmap& img, int y0, int y1) {
      int cream = 0, n = 0;
      for (int y = y0; y < y1; y += 4)
        for (int x = 0; x < img.width(); x += 4, ++n) {
          Rgba8 c = img.At(x, y);
          cream += c.r > 220 && c.g > 200 && c.b > 170;
        }
      return n ? static_cast<double>(cream) / n : 0.0;
    };
    // Rows from the top of the picture.
    EXPECT_GT(creamShare(*sheet, phone.height * 62 / 100, phone.height), 0.3) << "the sheet at the bottom";
    EXPECT_LT(creamShare(*sheet, 0, phone.height / 2), 0.02) << "the game dimmed behind it";
    EXPECT_GT(Measure(*cards).colours, 150u) << "hardly anything drawn";
    UpdateDocsImage(sheetShot, "signin-" + size + ".png");
    UpdateDocsImage(cardsShot, "equip-cards-" + size + ".png");
  }
}

// The command line's scripted runs, headless: the exit codes a caller gets.
TEST(CommandLineRun, HeadlessScriptedRunExitCodes) {
  test::TempDir dir;
  struct Case {
    const char* script;
    int code;
  };
  const Case cases[] = {
      {"{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n", 0},
      {"{\"tap\": \"NoSuchBtn\"}\n", 3},
      {"{\"wait\": \"SettingPanel\", \"timeout\": 1}\n", 3},
      {"{\"tap\": \"LoginBtn\"}\n{\"wait\": }\n", 2},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string script = dir.Str() + "/s" + std::to_string(i) + ".jsonl";
    std::string dump = dir.Str() + "/d" + std::to_string(i++) + ".json";
    std::ofstream(script) << c.script;
    int rc = RunGame("--headless --script " + script + " --ui-dump " + dump + " --data-dir " + dir.Str() + "/data" +
                     std::to_string(i));
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), c.code);
    EXPECT_EQ(std::filesystem::exists(dump), c.code != 2) << "the dump comes with every run that ran";
  }
}

// With no display and no driver asked for, the window would open where
// nobody sees it and run until killed: the game says so and stops instead.
TEST(CommandLineRun, WithoutADisplayTheWindowSaysHowToRunAndStops) {
  test::TempDir dir;
  const std::string err = dir.Str() + "/stderr.txt";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                          "ASAN_OPTIONS=detect_leaks=0 timeout 60 " + std::string(SIEGELINE_EXE) +
                          " --data-dir " + dir.Str() + "/data >/dev/null 2>" + err;
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1) << "not the time-out's 124: it stopped by itself";
  std::ifstream in(err);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_NE(said.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << said;
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// A run that cannot go on shows why in the window instead of a frozen game.
TEST(WindowSmoke, ABrokenRequiredAssetShowsItsErrorInTheWindow) {
  test::TempDir dir;
  std::filesystem::path assets = dir.Path() / "assets";
  std::filesystem::create_directories(assets);
  test::CopyGameResources(assets / "Resources");
  std::filesystem::copy(std::filesystem::path(SIEGELINE_BUILD_ASSET_DIR) / "StreamingAssets",
                        assets / "StreamingAssets", std::filesystem::copy_options::recursive);
  std::ofstream(assets / "Resources/Configs/PanelConfig.json") << "{\"panelArr\": [";
  std::string shot = dir.Str() + "/halt.png";
  int status = RunGame("--frames 30 --width 405 --height 878 --assets " + assets.string() + " --data-dir " +
                       dir.Str() + "/data --screenshot " + shot);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  auto img = Bitmap::LoadFile(shot);
  ASSERT_TRUE(img) << "the error screen is the picture of the run";
  UpdateDocsImage(shot, "asset-error.png");
  // A dark screen over the whole window with light lines of text on it.
  int light = 0, dark = 0;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      Rgba8 c = img->At(x, y);
      int sum = c.r + c.g + c.b;
      light += sum > 500;
      dark += sum < 120;
    }
  EXPECT_GT(dark, kWidth * kHeight / 4 * 8 / 10);
  EXPECT_GT(light, 300) << "the error text";
}

}  // namespace
}  // namespace sl
