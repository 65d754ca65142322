/*
 * Builds game objects from JSON prefabs written to a temporary folder and checks the resulting
 * tree, component fields, references and error messages. The fixture points the global resource
 * root at that folder and puts the old root back afterwards, while Spinner is the registered
 * component the prefabs name. The last two tests go without the fixture: one works on the real
 * resource folders and switches the root itself, the other adds components by type name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// A component with a number, a string and a reference to another object, so that one prefab can
// exercise each kind of field. Awake records whether Deserialize had already run.
class Spinner : public Behaviour {
 public:
  float speed = 1;
  std::string label;
  Handle<GameObject> target;
  bool fieldsSetBeforeAwake = false;
  // True just when speed has the prefab's 42 rather than the default 1 and the reference is
  // already resolved. The target is a child, so the children must exist before Awake runs.
  void Awake() override { fieldsSetBeforeAwake = speed == 42 && target; }
  void Deserialize(const TemplateFields& f) override {
    f.Read("speed", speed);
    f.Read("label", label);
    target = f.ReadObject("target");
  }
};
SL_REGISTER_COMPONENT(Spinner);

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Resources::Root();
    Resources::SetRoot(dir.Path());
  }
  // Runs before the members are destroyed, so the root no longer points into the temporary folder
  // when that goes.
  void TearDown() override { Resources::SetRoot(previousRoot); }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir.Path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  test::TempDir dir;
  std::filesystem::path previousRoot;
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(ResourcesTest, InstantiatesTreeWithCloneSuffixFieldsAndReferences) {
  Write("Prefabs/Mill.json", R"({"name": "Mill", "layer": 7, "tag": "Blue", "position": [1, 2, 3],
    "components": [{"type": "Spinner", "speed": 42, "label": "风车", "target": {"ref": "Blade/Tip"}}],
    "children": [{"name": "Blade", "children": [{"name": "Tip", "active": false}]}]})");
  GameObject* go = Resources::Instantiate("Prefabs/Mill");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Mill(Clone)");
  EXPECT_EQ(go->layer(), 7);
  EXPECT_TRUE(go->CompareTag("Blue"));
  auto* s = go->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->label, "风车");
  EXPECT_TRUE(s->fieldsSetBeforeAwake);
  EXPECT_EQ(s->target.Get(), go->transform()->Find("Blade/Tip")->gameObject());
  // The target starts inactive, so resolving a reference must not skip inactive objects.
  EXPECT_FALSE(s->target->activeSelf());
}

TEST_F(ResourcesTest, NestedPrefabIsBuiltInPlace) {
  // The wheel's reference resolves inside the wheel, not the cart.
  Write("Prefabs/Wheel.json", R"({"name": "Wheel", "components": [{"type": "Spinner", "speed": 3,
    "target": {"ref": "Hub"}}], "children": [{"name": "Hub"}]})");
  Write("Prefabs/Cart.json", R"({"name": "Cart", "children": [{"prefab": "Prefabs/Wheel", "name": "Front", "position": [0, 0, 2]}]})");
  GameObject* cart = Resources::Instantiate("Prefabs/Cart");
  ASSERT_NE(cart, nullptr);
  Transform* front = cart->transform()->Find("Front");
  ASSERT_NE(front, nullptr);
  // The position comes from the cart's entry, while speed 3 comes from the wheel's own file: the
  // entry overrides the name and position and keeps the rest.
  EXPECT_FLOAT_EQ(front->localPosition().z, 2);
  auto* spinner = front->gameObject()->GetComponent<Spinner>();
  EXPECT_FLOAT_EQ(spinner->speed, 3);
  EXPECT_EQ(spinner->target.Get(), front->Find("Hub")->gameObject());
}

TEST_F(ResourcesTest, ErrorsNameTheFileAndTheTypeOrPosition) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"name": "X", "components": [{"type": "NoSuchThing"}]})", "unknown component type \"NoSuchThing\""},
      {R"({"name": "X", "components": [{"type": "Spinner"}]})", ""},
      {"{\"name\": \"X\",\n  \"layer\": }", "line 2, column"},
      {R"({"name": "X", "position": [1, 2]})", "/position"},
      {R"({"name": "X", "components": [{"type": "Spinner", "speed": "fast"}]})", "/components/0/speed"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = "Broken/B" + std::to_string(i++);
    Write(path + ".json", c.text);
    LogCapture log;
    std::size_t before = Scene::Current().Roots().size();
    GameObject* go = Resources::Instantiate(path);
    // The empty expectation marks the control case: a valid Spinner must build without a single
    // log entry, so the messages in the other cases come from their faults.
    if (std::string(c.expected).empty()) {
      EXPECT_NE(go, nullptr) << c.text;
      EXPECT_TRUE(log.Entries().empty()) << c.text;
      continue;
    }
    EXPECT_TRUE(log.Contains(c.expected)) << c.text;
    EXPECT_TRUE(log.Contains(path)) << "the error names the file: " << c.text;
    // A broken prefab may still yield an object; when it yields none, the count of root objects
    // must be what it was.
    if (!go) {
      EXPECT_EQ(Scene::Current().Roots().size(), before) << "a failed build leaves nothing behind";
    }
  }
}

TEST_F(ResourcesTest, MissingResourceIsNoneAndPathsCannotEscape) {
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  // This puts a real file beside the temporary root, so the null below cannot be put down to a
  // missing file.
  Write("../outside.json", "{}");
  EXPECT_EQ(Resources::LoadJson("../outside"), nullptr);
}

// What the build makes for the resource folder (the panel registry) is read
// before the tree's folder while that is the root, and messages name the
// file where it is; any other root stands alone, and setting the tree's
// folder again brings the made files back.
TEST(ResourceFolders, BuiltFilesCompleteTheTreesFolderOnly) {
  namespace fs = std::filesystem;
  HeadlessHost host{{.mainScene = ""}};
  // No fixture here, so this is the root in force after the host is made, kept to be set again
  // below.
  const fs::path tree = Resources::Root();
  const fs::path built = fs::path(SIEGELINE_BUILD_ASSET_DIR) / "Resources";
  ASSERT_EQ(tree, fs::path(SIEGELINE_ASSET_DIR) / "Resources");
  EXPECT_EQ(Resources::Folders(), (std::vector<fs::path>{built, tree}));
  EXPECT_EQ(Resources::Locate("Configs/PanelConfig", {".json"}), built / "Configs" / "PanelConfig.json");
  EXPECT_EQ(Resources::FileOf("Configs/PanelConfig"), (built / "Configs" / "PanelConfig.json").string());
  EXPECT_EQ(Resources::FileOf("Prefabs/Road_001"), (tree / "Prefabs" / "Road_001.json").string());
  EXPECT_TRUE(Resources::ReadBytes("Configs/PanelConfig.json"));
  EXPECT_TRUE(Resources::LoadJson("Configs/PanelConfig"));

  test::TempDir other;
  Resources::SetRoot(other.Path());
  EXPECT_EQ(Resources::Folders(), std::vector<fs::path>{other.Path()});
  EXPECT_FALSE(Resources::Exists("Configs/PanelConfig"));
  EXPECT_FALSE(Resources::ReadBytes("Configs/PanelConfig.json"));
  // FileOf names the place under the current root even though Exists has just said that nothing is
  // there.
  EXPECT_EQ(Resources::FileOf("Configs/PanelConfig"), (other.Path() / "Configs" / "PanelConfig.json").string());

  // Besides bringing the built folder back, this leaves the global root as later tests expect it.
  Resources::SetRoot(tree);
  EXPECT_EQ(Resources::Folders(), (std::vector<fs::path>{built, tree}));
  EXPECT_TRUE(Resources::Exists("Configs/PanelConfig"));
}

TEST(ComponentRegistry, CreatesByTypeNameAndRefusesUnknown) {
  HeadlessHost host{{.mainScene = ""}};
  GameObject* go = GameObject::Create("A");
  EXPECT_NE(go->AddComponent("Spinner"), nullptr);
  EXPECT_NE(go->GetComponent("Spinner"), nullptr);
  LogCapture log;
  EXPECT_EQ(go->AddComponent("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("unknown component type \"Nope\""));
}

}  // namespace
}  // namespace sl
