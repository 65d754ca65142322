// The window's buffer, brought up to date by copying only what changed in
// each frame (the offscreen driver's buffer keeps the last frame), holds the
// same picture as one copied whole in every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "support/RunGame.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// Runs the game with SIEGELINE_WINDOW_BUFFER_AGE set to `age` (empty: as
// the window says) and returns its last frame.
std::optional<Bitmap> LastFrame(const std::string& args, const char* age, const std::string& shot) {
  if (age)
    setenv("SIEGELINE_WINDOW_BUFFER_AGE", age, 1);
  else
    unsetenv("SIEGELINE_WINDOW_BUFFER_AGE");
  int rc = test::RunGame(args + " --screenshot " + shot);
  unsetenv("SIEGELINE_WINDOW_BUFFER_AGE");
  if (rc != 0) return std::nullopt;
  return Bitmap::LoadFile(shot);
}

TEST(WindowCopy, AnIdleHomeScreenShowsWhatACopyOfTheWholeFrameShows) {
  test::TempDir dir;
  std::string home = dir.Str() + "/home.jsonl";
  std::ofstream(home) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n";
  // Home opens about 5.1 s in: a second of pulsing buttons follows, each
  // frame copying only the boxes they moved in.
  auto run = [&](const char* age, const std::string& name) {
    return LastFrame("--frames 560 --seed 4 --width 405 --height 878 --script " + home + " --data-dir " + dir.Str() +
                         "/" + name,
                     age, dir.Str() + "/" + name + ".png");
  };
  auto whole = run("0", "whole"), changed = run(nullptr, "changed");
  ASSERT_TRUE(whole && changed);
  ASSERT_EQ(changed->width(), whole->width());
  ASSERT_EQ(changed->height(), whole->height());
  int differ = 0;
  for (int y = 0; y < whole->height(); ++y)
    for (int x = 0; x < whole->width(); ++x) {
      Rgba8 p = whole->At(x, y), q = changed->At(x, y);
      differ += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_EQ(differ, 0) << "pixels the copies of changed areas left behind";
}

}  // namespace
}  // namespace sl
