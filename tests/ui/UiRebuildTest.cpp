// The draw list keeps each widget's mesh, its placement on the screen and
// each canvas group's geometry between frames. A screen that does not
// change builds none of them again; each kind of change builds exactly what
// it touches, and the list always equals one built from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/image/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "support/SoftwareRaster.h"
#include "support/UiScene.h"

namespace sl {
namespace {

using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

// A game-like layer on the UI camera: a panel with a title stretched across
// it and an icon, a badge outside the panel; and an overlay canvas above
// with one image, which no change below touches.
struct RebuildScene {
  HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  Camera* camera = test::MakeUICamera();
  Canvas* layer = MakeCanvas("Layer", 0, 0, camera);
  Canvas* top = MakeCanvas("Top", 0, 1);
  GameObject* panel = MakeRect("Panel", layer->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 100});
  Text* title = AddTitle();
  Image* icon = MakeImage("Icon", panel->transform(), {80, 80}, {-200, -100});
  Image* badge = MakeImage("Badge", layer->transform(), {60, 60}, {250, -500});
  Image* cover = MakeImage("Cover", top->transform(), {100, 100}, {0, 600});

  Text* AddTitle() {
    GameObject* go = MakeRect("Title", panel->transform(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0});
    Text* t = go->AddComponent<Text>();
    t->text = "Siegeline 攻城";
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
};

// What one frame built, summed over the canvases that draw their own group.
struct Built {
  std::uint64_t groups = 0, meshes = 0, layouts = 0, placements = 0;
  bool operator==(const Built&) const = default;
};

UIBuildCounts Total() {
  UIBuildCounts sum;
  for (Canvas* c : Canvas::DrawGroups()) {
    const UIBuildCounts& k = c->buildCounts();
    sum.groupBuilds += k.groupBuilds;
    sum.meshBuilds += k.meshBuilds;
    sum.textLayouts += k.textLayouts;
    sum.placements += k.placements;
  }
  return sum;
}

Built Since(const UIBuildCounts& before, const UIBuildCounts& after) {
  return {after.groupBuilds - before.groupBuilds, after.meshBuilds - before.meshBuilds,
          after.textLayouts - before.textLayouts, after.placements - before.placements};
}

std::string Show(const Built& b) {
  return "groups " + std::to_string(b.groups) + ", meshes " + std::to_string(b.meshes) + ", layouts " +
         std::to_string(b.layouts) + ", placements " + std::to_string(b.placements);
}

// Runs a frame and builds its list; returns what that built.
Built Frame(HeadlessHost& host) {
  host.RunFrames(1);
  UIBuildCounts before = Total();
  UIDrawList::Build();
  return Since(before, Total());
}

// The kept list equals one built from scratch, in every vertex, index and
// command, and draws the same pixels.
void ExpectSameAsFresh(bool raster = true) {
  const UIDrawList& kept = UIDrawList::Build();
  UIDrawList fresh = UIDrawList::BuildFresh();
  ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
  EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(), kept.vertices.size() * sizeof(UIDrawVertex)), 0);
  EXPECT_EQ(kept.indices, fresh.indices);
  EXPECT_EQ(kept.sources, fresh.sources);
  ASSERT_EQ(kept.commands.size(), fresh.commands.size());
  for (std::size_t i = 0; i < kept.commands.size(); ++i) {
    const UIDrawCommand &a = kept.commands[i], &b = fresh.commands[i];
    EXPECT_TRUE(a.texture == b.texture && a.clipped == b.clipped && a.clip == b.clip && a.firstIndex == b.firstIndex &&
                a.indexCount == b.indexCount)
        << "command " << i;
  }
  if (raster) {
    // A third of the screen in each direction keeps the rasterising cheap.
    UIDrawList scaledKept = kept, scaledFresh = fresh;
    for (UIDrawList* l : {&scaledKept, &scaledFresh}) {
      for (UIDrawVertex& v : l->vertices) v.position = v.position * (1 / 3.0f);
      for (UIDrawCommand& c : l->commands) c.clip = {c.clip.x / 3, c.clip.y / 3, c.clip.width / 3, c.clip.height / 3};
    }
    EXPECT_EQ(test::Rasterize(scaledKept, 360, 800).pixels(), test::Rasterize(scaledFresh, 360, 800).pixels());
  }
}

TEST(UiRebuildTest, AnIdleScreenBuildsNothing) {
  RebuildScene s;
  Frame(s.host);
  std::uint64_t revision = UIDrawList::Build().revision;
  UIBuildCounts start = Total();
  EXPECT_EQ(start.meshBuilds, 4u);  // each widget once, the title laid out once
  EXPECT_EQ(start.textLayouts, 1u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(s.host), Built{}) << "frame " << i;
  EXPECT_EQ(UIDrawList::Build().revision, revision);  // the very same list
  EXPECT_EQ(Since(start, Total()), Built{});
  ExpectSameAsFresh();
  // Building from scratch leaves the kept geometry alone.
  EXPECT_EQ(Frame(s.host), Built{});
}

TEST(UiRebuildTest, EachChangeBuildsWhatItTouches) {
  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::White();
  sprite->pixelRect = {0, 0, 4, 4};
  sprite->uv = {0, 0, 1, 1};
  struct Case {
    const char* name;
    std::function<void(RebuildScene&)> change;
    Built built;
  } cases[] = {
      {"text set", [](RebuildScene& s) { s.title->SetText("Siegeline!"); }, {1, 1, 1, 1}},
      {"text written directly", [](RebuildScene& s) { s.title->text += "?"; }, {1, 1, 1, 1}},
      {"same text set again: built, not laid out", [](RebuildScene& s) { s.title->SetText(s.title->text); }, {1, 1, 0, 1}},
      {"text colour: no new layout", [](RebuildScene& s) { s.title->color = {1, 0, 0, 1}; }, {1, 1, 0, 1}},
      {"font size", [](RebuildScene& s) { s.title->fontSize = 30; }, {1, 1, 1, 1}},
      {"colour written directly", [](RebuildScene& s) { s.icon->color = {0, 1, 0, 1}; }, {1, 1, 0, 1}},
      {"colour set", [](RebuildScene& s) { s.icon->SetColor({0, 0, 1, 0.5f}); }, {1, 1, 0, 1}},
      {"tint (a button's pressed look)", [](RebuildScene& s) { s.icon->SetTint({0.5f, 0.5f, 0.5f, 1}); }, {1, 1, 0, 1}},
      {"sprite set", [sprite](RebuildScene& s) { s.icon->SetSprite(sprite); }, {1, 1, 0, 1}},
      {"filled", [](RebuildScene& s) { s.icon->type = ImageType::Filled, s.icon->fillAmount = 0.3f; }, {1, 1, 0, 1}},
      {"widget moved: placed again, not built", [](RebuildScene& s) { s.icon->rectTransform()->SetAnchoredPosition({0, 0}); },
       {1, 0, 0, 1}},
      {"widget resized", [](RebuildScene& s) { s.icon->rectTransform()->SetSizeDelta({90, 80}); }, {1, 1, 0, 1}},
      {"parent moved: its two widgets placed again", [](RebuildScene& s) { s.panel->transform()->SetLocalPosition({5, 0, 0}); },
       {1, 0, 0, 2}},
      // The title stretches with the panel and is laid out again; the icon,
      // anchored at the centre, stays where it was.
      {"parent resized", [](RebuildScene& s) { s.panel->rectTransform()->SetSizeDelta({500, 400}); }, {1, 1, 1, 1}},
      {"camera moved: every widget on its canvas placed again",
       [](RebuildScene& s) { s.camera->transform()->SetPosition({10, 0, -100}); }, {1, 0, 0, 3}},
      {"widget hidden", [](RebuildScene& s) { s.icon->gameObject()->SetActive(false); }, {1, 0, 0, 0}},
      {"widget disabled", [](RebuildScene& s) { s.badge->SetEnabled(false); }, {1, 0, 0, 0}},
      {"parent hidden", [](RebuildScene& s) { s.panel->SetActive(false); }, {1, 0, 0, 0}},
      {"made invisible", [](RebuildScene& s) { s.badge->color.a = 0; }, {1, 0, 0, 0}},
      {"hidden and shown within the frame", [](RebuildScene& s) {
         s.icon->gameObject()->SetActive(false);
         s.icon->gameObject()->SetActive(true);
       },
       {0, 0, 0, 0}},
      {"drawn above its sibling", [](RebuildScene& s) { s.icon->transform()->SetAsFirstSibling(); }, {1, 0, 0, 0}},
      {"widget added", [](RebuildScene& s) { MakeImage("New", s.panel->transform(), {20, 20}); }, {1, 1, 0, 1}},
      {"widget destroyed", [](RebuildScene& s) { Scene::DestroyImmediate(s.badge->gameObject()); }, {1, 0, 0, 0}},
      {"marked dirty with nothing changed", [](RebuildScene& s) { s.badge->SetVerticesDirty(); }, {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RebuildScene s;
    Frame(s.host);
    Frame(s.host);
    UIBuildCounts coverBefore = s.top->buildCounts();
    c.change(s);
    Built built = Frame(s.host);
    EXPECT_EQ(built, c.built) << Show(built);
    EXPECT_EQ(s.top->buildCounts(), coverBefore);  // the other canvas builds nothing
    ExpectSameAsFresh();
    EXPECT_EQ(Frame(s.host), Built{});  // and then nothing more
  }
}

TEST(UiRebuildTest, ATweenBuildsEveryFrameItRunsAndNothingAfter) {
  RebuildScene s;
  s.icon->type = ImageType::Filled;
  s.icon->fillMethod = FillMethod::Horizontal;
  Frame(s.host);
  Tweens::Fill(s.icon, 0, 0.2f);
  Tweens::LocalMove(s.badge->transform(), {200, -400, 0}, 0.2f);
  int frames = 0;
  while (Tweens::ActiveCount() > 0 && frames < 100) {
    Built b = Frame(s.host);
    ++frames;
    EXPECT_EQ(b, (Built{1, 1, 0, 2})) << "frame " << frames << ": " << Show(b);
    ExpectSameAsFresh(false);
  }
  EXPECT_GT(frames, 5);
  EXPECT_EQ(Frame(s.host), Built{});
  ExpectSameAsFresh();
}

}  // namespace
}  // namespace sl
