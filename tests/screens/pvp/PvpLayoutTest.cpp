// Both PVP screens, in every view, on a small and a large phone: nothing
// leaves the screen, no label is cut or too small to read, and building and
// using them logs no error (every part and sprite the views ask for exists).
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "support/PvpScreens.h"
#include "support/Readable.h"

namespace sl::test {
namespace {

struct Screen {
  int w, h;
};

class PvpLayout : public PvpScreens, public ::testing::WithParamInterface<Screen> {
 protected:
  void BootAt(Screen s) {
    host.reset();
    host.emplace(HeadlessOptions{.frameSeconds = 0.02f, .screenWidth = s.w, .screenHeight = s.h, .dataDir = dir.Str(), .seed = 3});
    host->RunFrames(1);
    if (UiQuery::IsOpen(PanelType::LoadingPanel)) {
      ASSERT_TRUE(ReachHome(*host));
    }
    ASSERT_TRUE(host->RunUntil([] { return ConfigData::Instance()->NameArr() && ConfigData::Instance()->PlayerNameArr(); }, 600));
  }

  // Every shown widget of the view lies on the screen; every label fits its
  // box and is at least 14 pixels high.
  void ExpectReadable(const BasePanel* view, const std::string& what, const std::string& skip = "") {
    SCOPED_TRACE(what);
    std::vector<std::string> skips;
    if (!skip.empty()) skips.push_back(skip);
    EXPECT_GE(test::ExpectReadable(view->panelObj.Get(), ScreenOf(GetParam().w, GetParam().h), skips), 5);
  }

  // The whole subtree lies above the top edge of the screen.
  void ExpectAboveTheScreen(const BasePanel* view, const std::string& path) {
    for (Graphic* g : Part(view, path)->GetComponentsInChildren<Graphic>())
      for (Vector2 c : g->ScreenCorners()) EXPECT_GT(c.y, static_cast<float>(GetParam().h)) << UiQuery::PathOf(g->gameObject());
  }
};

TEST_P(PvpLayout, EveryViewFitsTheScreenAndReads) {
  BootAt(GetParam());
  LogCapture log;
  StartMatch(3);
  RunSeconds(0.5f);
  ExpectReadable(Matching(), "the search list of four", "/BattleTrans");
  ExpectAboveTheScreen(Matching(), "BattleTrans");
  RunSeconds(2.6f);
  ExpectReadable(Matching(), "the banner landed");
  RunSeconds(1.0f);

  EndMatch(3, true);
  RunSeconds(0.35f);
  ExpectReadable(Settlement(), "the win view");
  std::string why;
  ASSERT_TRUE(Tap(*host, "SpinBtn", &why)) << why;
  ASSERT_TRUE(host->RunUntil([] { return !Settlement()->Spinning(); }, 3000));
  RunSeconds(2.1f);
  ExpectReadable(Settlement(), "the wheel stopped, both offers shown");
  ASSERT_TRUE(Tap(*host, "NoBtn", &why)) << why;
  RunSeconds(0.35f);
  ExpectReadable(Settlement(), "the rank list");

  EndMatch(1, false);
  RunSeconds(0.35f);
  ExpectReadable(Settlement(), "the loss");

  for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

INSTANTIATE_TEST_SUITE_P(Phones, PvpLayout, ::testing::Values(Screen{405, 878}, Screen{1080, 2400}),
                         [](const auto& row) { return std::to_string(row.param.w) + "x" + std::to_string(row.param.h); });

}  // namespace
}  // namespace sl::test
