// Sprite atlases: every packed sprite reads back pixel for pixel as drawn,
// atlases load once, and a missing atlas or sprite is one log line naming
// both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/TestSupport.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/image/Image.h"
#include "platform/image/RectPacker.h"
#include "platform/image/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "services/AtlasManager.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so each one starts with its own headless host.
class AtlasTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(AtlasTest, PackedSpritesReadBackExactlyAsDrawn) {
  fs::path sources = fs::path(SIEGELINE_ASSET_DIR) / "sprites";
  // Counts the sprites compared, so that an empty source folder cannot let the test pass without
  // checking anything.
  int checked = 0;
  for (const auto& dir : fs::directory_iterator(sources)) {
    if (!dir.is_directory()) continue;
    std::string error;
    // The source folder's name is the atlas name, and each PNG's stem is the sprite name looked up
    // in it.
    auto atlas = SpriteAtlas::Load("Atlas/" + dir.path().filename().string(), &error);
    ASSERT_TRUE(atlas) << error;
    for (const auto& file : fs::directory_iterator(dir.path())) {
      if (file.path().extension() != ".png") continue;
      auto src = Bitmap::LoadFile(file.path());
      ASSERT_TRUE(src);
      auto sprite = atlas->GetSprite(file.path().stem().string());
      ASSERT_TRUE(sprite) << file.path();
      ASSERT_EQ(sprite->size().x, src->width());
      ASSERT_EQ(sprite->size().y, src->height());
      const Texture& page = *sprite->texture;
      // Normalised coordinates times the page size must give back the pixel rectangle, so both
      // describe the same area.
      EXPECT_FLOAT_EQ(sprite->uv.x * page.width(), sprite->pixelRect.x);
      EXPECT_FLOAT_EQ(sprite->uv.y * page.height(), sprite->pixelRect.y);
      // Source rows run top down; the page's rows bottom up.
      int bad = 0;
      // With a pixelRect from y 10 to yMax 14, source row 0 is compared with page row 13 and row 3
      // with page row 10. Mismatches are summed, so a misplaced sprite gives one failure instead
      // of one for each pixel.
      for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x)
          if (!(page.At(static_cast<int>(sprite->pixelRect.x) + x,
                        static_cast<int>(sprite->pixelRect.yMax()) - 1 - y) == src->At(x, y)))
            ++bad;
      EXPECT_EQ(bad, 0) << file.path();
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);
}

TEST_F(AtlasTest, EverySpriteTheScreensNameExists) {
  struct Need {
    const char* atlas;
    std::vector<std::string> names;
  } needs[] = {
      {"Game", {"Mark_a", "Mark_b"}},
      {"PVP", {"Card_Bg_001", "Card_Bg_002"}},
      {"Equip", {"Bg_001c", "Bg_001d", "Bg_007a", "Bg_007b", "Movespeed_001", "Soldiers_001"}},
      {"Setting", {"Music_001a", "Music_001b", "Sound_001a", "Sound_001b", "Vibrate_001a", "Vibrate_001b"}},
      {"Rate", {"Star_001a", "Star_001b"}},
      {"Scene", {"Scene_001", "Scene_002", "Scene_003", "Scene_004"}},
      {"Common", {"Btn_Blue", "Btn_Green", "Btn_Yellow", "Panel_Bg", "Bar_Bg", "Bar_Blue", "Icon_Gold", "Icon_Close",
                  "Icon_Hand", "Icon_Video", "Circle", "White"}},
  };
  // Starts capturing before the first lookup, so the check at the end covers the whole run of
  // names.
  LogCapture log;
  for (const Need& n : needs)
    for (const std::string& s : n.names) EXPECT_TRUE(AtlasManager::Instance()->LoadSprite(n.atlas, s)) << n.atlas << "/" << s;
  char name[16];
  // The format pads to three digits, giving Head_001 up to Head_016.
  for (int i = 1; i <= 16; ++i) {
    std::snprintf(name, sizeof name, "Head_%03d", i);
    EXPECT_TRUE(AtlasManager::Instance()->LoadSprite("Head", name)) << name;
  }
  for (int i = 1; i <= 6; ++i) {
    std::snprintf(name, sizeof name, "Player_%03d", i);
    EXPECT_TRUE(AtlasManager::Instance()->LoadSprite("Player", name)) << name;
    std::snprintf(name, sizeof name, "Tank_%03d", i);
    EXPECT_TRUE(AtlasManager::Instance()->LoadSprite("Player", name)) << name;
  }
  // A lookup can succeed and still complain, so silence is checked apart from the results.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AtlasTest, EachAtlasIsReadOnceAndMissingOnesAreNamed) {
  // The counter is static and may already hold earlier loads, so the test compares differences
  // from this value.
  int before = SpriteAtlas::LoadsFromDisk();
  auto a = AtlasManager::Instance()->LoadSprite("Head", "Head_001");
  auto b = AtlasManager::Instance()->LoadSprite("Head", "Head_002");
  ASSERT_TRUE(a && b);
  // Two sprites of one atlas share the same page texture object, not copies of it.
  EXPECT_EQ(a->texture, b->texture);
  EXPECT_EQ(SpriteAtlas::LoadsFromDisk() - before, 1);

  // Capturing begins only now, so the count of two below belongs to the two failing lookups alone.
  LogCapture log;
  EXPECT_EQ(AtlasManager::Instance()->LoadSprite("Head", "Head_999"), nullptr);
  EXPECT_EQ(log.CountExact("the sprite is not in the atlasHead/Head_999"), 1);
  EXPECT_EQ(AtlasManager::Instance()->LoadSprite("Nowhere", "Btn_Blue"), nullptr);
  EXPECT_TRUE(log.Contains("the sprite atlas is not existNowhere/Btn_Blue"));
  EXPECT_EQ(log.Entries().size(), 2u);
  // Neither failure adds a load: the absent sprite is answered from the atlas already held, and an
  // atlas that is not found does not count.
  EXPECT_EQ(SpriteAtlas::LoadsFromDisk() - before, 1);

  AtlasManager::Instance()->Dispose();
  EXPECT_TRUE(AtlasManager::Instance()->spriteDic.empty());
}

TEST_F(AtlasTest, BrokenAtlasFilesAreRefusedWithTheFileNamed) {
  test::TempDir dir;
  fs::create_directories(dir.Path() / "Atlas");
  // A real 16 by 16 page, so the first case fails on its frame and not on a missing image: x 8
  // plus width 16 reaches 24, past the page's edge, while y 8 plus height 4 is only 12 and fits.
  Bitmap(16, 16, {255, 0, 0, 255}).SavePng(dir.Path() / "Atlas/Bad_0.png");
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"pages": [{"file": "Bad_0.png"}], "sprites": [{"name": "A", "x": 8, "y": 8, "w": 16, "h": 4}]})",
       "Atlas/Bad.json: /sprites/0: frame outside its page"},
      {R"({"pages": [{"file": "Missing.png"}], "sprites": []})", "the atlas page is missing: Atlas/Missing.png"},
      {R"({"sprites": []})", "Atlas/Bad.json: expected {\"pages\": [...], \"sprites\": [...]}"},
  };
  // The resource root is shared state, so it is kept here and put back at the end. The loop uses
  // EXPECT, which carries on after a failure; an ASSERT would return and skip the restore.
  fs::path saved = Resources::Root();
  Resources::SetRoot(dir.Path());
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir.Path() / "Atlas/Bad.json") << c.json;
    // The cases reuse one file name, so cached content from the previous case has to go.
    Resources::ClearCache();
    std::string error;
    EXPECT_EQ(SpriteAtlas::Load("Atlas/Bad", &error), nullptr);
    EXPECT_EQ(error, c.error);
  }
  Resources::SetRoot(saved);
  Resources::ClearCache();
}

TEST_F(AtlasTest, TemplatesNameSpritesAsAtlasSlashSprite) {
  LogCapture log;
  // The root names a sprite that exists and the child one that does not, so one build shows both
  // outcomes.
  Json tree = Json::parse(R"({"name": "Icon", "rect": true,
      "components": [{"type": "Image", "sprite": "Common/Icon_Gold"}],
      "children": [{"name": "Bad", "rect": true, "components": [{"type": "Image", "sprite": "Common/Nope"}]}]})");
  GameObject* go = Resources::InstantiateJson(tree, "Panel/Test", nullptr, true);
  ASSERT_TRUE(go);
  auto* img = go->GetComponent<Image>();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "Icon_Gold");
  // A bad sprite name does not stop the build: the child and its Image exist, only the sprite is
  // null.
  EXPECT_EQ(go->transform()->Find("Bad")->gameObject()->GetComponent<Image>()->sprite, nullptr);
  EXPECT_TRUE(log.Contains("Panel/Test"));
  EXPECT_TRUE(log.Contains("the sprite is not exist Common/Nope"));
  // Together with the two checks above, this proves that a single entry carries both the
  // template's name and the sprite's.
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(RectPackerTest, EverySizeIsPlacedWithoutOverlap) {
  std::vector<std::pair<int, int>> sizes;
  // The remainders give varied but repeatable sizes, 10 to 99 wide and 8 to 77 high, each small
  // enough for a 256 page. For i = 1 the size is 47 by 61.
  for (int i = 0; i < 60; ++i) sizes.push_back({10 + (i * 37) % 90, 8 + (i * 53) % 70});
  sizes.push_back({300, 10});  // too wide for a page
  auto placed = PackRects(sizes, 256, 256);
  // Results come back in input order, so the last one belongs to the oversized entry, and -1 marks
  // it as unplaced.
  EXPECT_EQ(placed.back().page, -1);
  // The bound i + 1 leaves out that last entry, which has no position to check.
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    ASSERT_GE(placed[i].page, 0);
    EXPECT_LE(placed[i].x + sizes[i].first, 256);
    EXPECT_LE(placed[i].y + sizes[i].second, 256);
    for (std::size_t j = 0; j < i; ++j) {
      if (placed[i].page != placed[j].page) continue;
      // Two rectangles are apart when one ends at or before the other's start on either axis.
      // Equality counts, so neighbours may touch.
      bool apart = placed[i].x + sizes[i].first <= placed[j].x || placed[j].x + sizes[j].first <= placed[i].x ||
                   placed[i].y + sizes[i].second <= placed[j].y || placed[j].y + sizes[j].second <= placed[i].y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

}  // namespace
}  // namespace sl
