// The troop screen in a real window: the preview camera draws the turning
// model into its render texture, and the screen's raw image shows it.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/Image.h"
#include "support/RunGame.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

constexpr int kPreviewWidth = 405;

TEST(WindowPreview, TheEquipmentScreenShowsTheTroopModelDrawnIntoItsTexture) {
  test::TempDir dir;
  std::string shot = dir.Str() + "/equip.png";
  // Dev/Equip is the main scene with a hand that signs in and presses the equipment tab.
  ASSERT_EQ(test::RunGame("--scene Dev/Equip --frames 900 --width 405 --height 878 --data-dir " + dir.Str() +
                          " --screenshot " + shot),
            0);
  auto img = Bitmap::LoadFile(shot);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width(), kPreviewWidth);
  // The preview sits in the middle of the stage, about 270 px from the top
  // at this width; the stage behind it is a dark blue gradient (red below
  // 80), so bright red-bearing pixels there are the model (skin, weapon).
  int model = 0, samples = 0;
  for (int y = 230; y < 330; ++y)
    for (int x = 150; x < 255; ++x, ++samples) {
      Rgba8 c = img->At(x, y);
      if (c.r > 120 || (c.b > 170 && c.r < 90)) ++model;
    }
  EXPECT_GT(model, samples / 100) << "no model in the preview (" << model << " of " << samples << " pixels)";
}

}  // namespace
}  // namespace sl
