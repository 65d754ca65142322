// Owners told apart by more than colour: every owner has an emblem shape of
// its own on its towers' read-outs, and the colour-blind palette keeps the
// colours apart for simulated protanopia and deuteranopia too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/image/Image.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/serial/Json.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "screens/battle/BattlePanel.h"
#include "services/AtlasManager.h"
#include "support/BattleScreens.h"
#include "support/ColourVision.h"

namespace sl {
namespace {

using test::Towers;

constexpr int kOwners = 5;

// The pairwise smallest distance between the five owner colours as `v` sees them.
float SmallestOwnerDistance(test::Vision v, int* a, int* b) {
  float best = 1e9f;
  for (int i = 0; i < kOwners; ++i)
    for (int j = i + 1; j < kOwners; ++j) {
      float d = test::ColourDistance(test::Simulate(TeamColor(i), v), test::Simulate(TeamColor(j), v));
      if (d < best) best = d, *a = i, *b = j;
    }
  return best;
}

TEST(OwnerMarks, EveryOwnerHasAnEmblemOfItsOwnShape) {
  // Shapes only: which pixels an emblem covers, whatever its tint.
  std::vector<std::vector<bool>> masks;
  for (int k = 0; k < kOwners; ++k) {
    auto path = std::filesystem::path(SIEGELINE_ASSET_DIR) / "sprites" / "Game" / ("Emblem_" + std::to_string(k) + ".png");
    auto img = Bitmap::LoadFile(path);
    ASSERT_TRUE(img) << path;
    std::vector<bool> mask;
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x) mask.push_back(img->At(x, y).a > 128);
    masks.push_back(std::move(mask));
  }
  for (int i = 0; i < kOwners; ++i)
    for (int j = i + 1; j < kOwners; ++j) {
      ASSERT_EQ(masks[i].size(), masks[j].size());
      int either = 0, differ = 0;
      for (std::size_t p = 0; p < masks[i].size(); ++p) {
        either += masks[i][p] || masks[j][p];
        differ += masks[i][p] != masks[j][p];
      }
      EXPECT_GT(differ, either / 5) << "emblems " << i << " and " << j << " look alike";
    }
}

TEST(OwnerMarks, EveryUnitCarriesABadgeOfItsOwnersShape) {
  const char* units[] = {"Solider", "Solider2", "Solider3", "Solider4", "Solider5", "Solider6",
                         "Tank",    "Tank2",    "Tank3",    "Tank4",    "Tank5",    "Tank6"};
  for (const char* unit : units) {
    SCOPED_TRACE(unit);
    auto path = std::filesystem::path(SIEGELINE_ASSET_DIR) / "Resources" / "Prefabs" / (std::string(unit) + ".json");
    Json desc = Json::parse(std::ifstream(path));
    const Json* model = nullptr;
    for (const Json& child : desc["children"])
      if (child["name"] == "Model") model = &child;
    ASSERT_TRUE(model);
    std::string error;
    auto mesh = mesh::FromJson((*model)["components"][0]["mesh"], error);
    ASSERT_TRUE(mesh) << error;
    // What each owner's renderer draws beyond the shared body: its badge,
    // told apart from the others' by its outline (triangles and extent).
    std::set<std::pair<std::size_t, int>> shapes;
    for (int owner = 0; owner < kOwners; ++owner) {
      std::size_t own = 0;
      float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
      for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        std::uint32_t v = mesh->indices[i];
        bool shared = mesh->ShownFor(v, owner) && mesh->ShownFor(v, owner == 0 ? 1 : 0);
        if (!mesh->ShownFor(v, owner) || shared) continue;
        ++own;
        for (int k = 0; k < 3; ++k) {
          Vector3 p = mesh->positions[mesh->indices[i + k]];
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
      }
      EXPECT_GT(own, 0u) << "owner " << owner << " has no badge";
      shapes.insert({own, static_cast<int>((maxX - minX) * 10) * 100 + static_cast<int>((maxZ - minZ) * 10)});
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kOwners)) << "two owners share a badge";
  }
}

TEST(OwnerMarks, TheColourBlindPaletteKeepsOwnersApartInEveryView) {
  int a = 0, b = 0;
  // The standard colours: red and green run together for a deuteranope,
  // which is what the emblems and the palette are for.
  SetTeamPalette(TeamPalette::Standard);
  EXPECT_LT(SmallestOwnerDistance(test::Vision::Deuteranopia, &a, &b), 20.0f);
  SetTeamPalette(TeamPalette::ColourBlind);
  for (test::Vision v : test::kVisions) {
    float d = SmallestOwnerDistance(v, &a, &b);
    EXPECT_GE(d, 25.0f) << test::VisionName(v) << ": owners " << a << " and " << b << " look alike";
  }
  SetTeamPalette(TeamPalette::Standard);
}

class OwnerMarksHud : public test::BattleScreenTest {
 protected:
  TowerInfo* Readout(int index) {
    BattlePanel* hud = ViewOf<BattlePanel>(PanelType::BattlePanel);
    auto it = hud->TowerDic().find(battle->Tower(index)->InstanceID());
    return it == hud->TowerDic().end() ? nullptr : it->second.get();
  }
  // The emblem shape and tint a read-out shows, checked against the owner's.
  void ExpectEmblem(int index, int owner) {
    SCOPED_TRACE("tower " + std::to_string(index));
    TowerInfo* info = Readout(index);
    ASSERT_TRUE(info && info->emblem);
    auto sprite = AtlasManager::Instance()->LoadSprite("Game", "Emblem_" + std::to_string(owner));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(info->emblemOwner, owner);
    EXPECT_EQ(info->emblem->texture, sprite->texture);
    EXPECT_FLOAT_EQ(info->emblem->uvRect.x, sprite->uv.x);
    EXPECT_FLOAT_EQ(info->emblem->uvRect.y, sprite->uv.y);
    Color want = TeamColor(owner);
    EXPECT_FLOAT_EQ(info->emblem->color.r, want.r);
    EXPECT_FLOAT_EQ(info->emblem->color.g, want.g);
    EXPECT_TRUE(info->emblem->gameObject()->activeInHierarchy());
  }
};

TEST_F(OwnerMarksHud, EachReadoutCarriesItsOwnersEmblemAndFollowsACapture) {
  // Four colours and a neutral tower, as in a PVP battle against three.
  StartBattle(Towers({{{0, 0, -24}, 0, 30}, {{-14, 0, 20}, 1, 20}, {{0, 0, -8}, 2, 2},
                      {{14, 0, 20}, 3, 20}, {{0, 0, 26}, 4, 20}}));
  for (int i = 0; i < kOwners; ++i) ExpectEmblem(i, i);
  pointer->Drag(0, 2);
  host().RunFrames(pointer->Frames());
  ASSERT_TRUE(Until([&] { return battle->Tower(2)->ItemType() == 0; }, 10));
  host().RunFrames(1);
  ExpectEmblem(2, 0);
  // The palette switched mid-battle reaches the read-outs with their next news.
  SetTeamPalette(TeamPalette::ColourBlind);
  ASSERT_TRUE(Until([&] { return Readout(1)->emblem->color.g == TeamColor(1).g; }, 4));
  SetTeamPalette(TeamPalette::Standard);
}

}  // namespace
}  // namespace sl
