// The home screen left alone: its pulsing buttons move, nothing else is
// built again, and the kept draw list equals one built from scratch.
#include <cstring>
#include <map>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDrawList.h"
#include "support/HomeFixture.h"

namespace sl::test {
namespace {

TEST_F(HomeTest, AnIdleHomeScreenBuildsOnlyWhatItsPulsesMove) {
  ASSERT_NO_FATAL_FAILURE(GoHome(5));  // the hand over the PVP button pulses too
  host.RunGameSeconds(0.5f);           // the chosen tab has risen
  std::vector<const Transform*> pulsing;
  for (const char* path : {"StartBtn", "RightBtns/SideBtn/Image", "PVP/HandTrans"}) {
    GameObject* go = PanelChild(PanelType::GamePanel, path);
    ASSERT_TRUE(go) << path;
    pulsing.push_back(go->transform());
  }
  // Sums the text layouts done so far over all canvases. Comparing two readings shows whether any
  // text was laid out in between.
  auto layouts = [] {
    std::uint64_t n = 0;
    for (Canvas* c : Canvas::DrawGroups()) n += c->buildCounts().textLayouts;
    return n;
  };
  // Settles whatever is still pending, so the versions recorded next belong to a screen at rest.
  UIDrawList::Build();
  std::map<const Graphic*, std::uint64_t> placed;
  for (const Graphic* g : UIDrawList::Build().sources) placed[g] = const_cast<Graphic*>(g)->keptGeometry().version;
  ASSERT_GT(placed.size(), 30u);
  std::uint64_t layoutsBefore = layouts();

  // Builds after each frame, so every change the pulses make goes through the kept list.
  for (int i = 0; i < 30; ++i) {
    host.RunFrames(1);
    UIDrawList::Build();
  }
  const UIDrawList& kept = UIDrawList::Build();
  EXPECT_EQ(layouts(), layoutsBefore);
  int moved = 0;
  for (const Graphic* g : kept.sources) {
    auto it = placed.find(g);
    ASSERT_NE(it, placed.end()) << g->gameObject()->name() << " appeared";
    // An unchanged version means the kept geometry was reused. Only graphics that were built again
    // must lie under a pulsing object.
    if (const_cast<Graphic*>(g)->keptGeometry().version == it->second) continue;
    ++moved;
    bool underPulse = false;
    for (const Transform* p : pulsing) underPulse = underPulse || g->transform()->IsChildOf(p);
    EXPECT_TRUE(underPulse) << g->transform()->Path() << " was built again";
  }
  EXPECT_GT(moved, 0);
  // Fewer than a quarter may be rebuilt: of 40 graphics, at most 9.
  EXPECT_LT(moved * 4, static_cast<int>(placed.size()));

  // No frame runs between the two builds, so both describe the same moment.
  UIDrawList fresh = UIDrawList::BuildFresh();
  // Must be an ASSERT, because memcmp reads the kept list's byte count from both buffers.
  ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
  EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(), kept.vertices.size() * sizeof(UIDrawVertex)), 0);
  EXPECT_EQ(kept.indices, fresh.indices);
  EXPECT_EQ(kept.sources, fresh.sources);
  EXPECT_EQ(kept.commands.size(), fresh.commands.size());
}

}  // namespace
}  // namespace sl::test
