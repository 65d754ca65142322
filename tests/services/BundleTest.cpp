// Asset bundles: written, read back, their manifest, and loading through the
// runner with dependencies (from disk and over the loopback server).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/bundle/Bundle.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/core/Log.h"
#include "support/LocalHttpServer.h"
#include "support/RunnerFixture.h"

namespace sl::test {
namespace {

// Bundles are packed into temporary folders with BundleWriter and read back through Bundle, first
// on their own and then through the runner. The manifest tests work on dependency lists in memory,
// and the load tests write such a list next to the bundles so that the runner can find it. There
// the order matters: Pack fills the manifest, WriteManifest saves what has been collected so far,
// and Initialize reads it. Contents are compared byte for byte, and failures by whether the error
// or log names the source.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Bundle, FolderPackedAndReadBack) {
  TempDir dir;
  const auto src = dir.Path() / "src";
  std::filesystem::create_directories(src / "Prefabs");
  std::ofstream(src / "Prefabs" / "Tower_001.json") << "{\"name\":\"Tower_001\"}";
  // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
  // end after 'a'. The read below thereby shows that contents are not cut at a zero.
  std::ofstream(src / "readme.txt", std::ios::binary) << std::string("a\0b", 3);

  BundleWriter writer;
  writer.SetName("towers");
  writer.AddDependency("common");
  std::string error;
  ASSERT_TRUE(writer.AddFolder(src, &error)) << error;
  ASSERT_TRUE(writer.WriteFile(dir.Path() / "towers", &error)) << error;

  auto bundle = Bundle::OpenFile((dir.Path() / "towers").string(), &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Name(), "towers");
  EXPECT_EQ(bundle->Dependencies(), std::vector<std::string>{"common"});
  // Names are relative to the packed folder and use forward slashes, and the folder src itself
  // does not appear in them.
  EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"Prefabs/Tower_001.json", "readme.txt"}));
  EXPECT_EQ(bundle->ReadText("Prefabs/Tower_001.json"), "{\"name\":\"Tower_001\"}");
  EXPECT_EQ(bundle->ReadText("readme.txt"), std::string("a\0b", 3));
  EXPECT_FALSE(bundle->Read("missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);

  // The same input gives the same file.
  ASSERT_TRUE(writer.WriteFile(dir.Path() / "again", &error));
  EXPECT_EQ(FileBytes(dir.Path() / "towers"), FileBytes(dir.Path() / "again"));

  // Unloading drops the contents but not the description: reads give nothing from here on, while
  // the name still answers.
  bundle->Unload();
  EXPECT_FALSE(bundle->ReadText("readme.txt"));
  EXPECT_EQ(bundle->Name(), "towers");
}

TEST(Bundle, BadEntryNamesAreRefused) {
  BundleWriter writer;
  std::string error;
  // Empty and absolute names, dot segments, backslashes, and trailing or doubled slashes are all
  // refused. The name bundle.json is refused too, although it is a well-formed path.
  for (const char* name : {"", "/abs", "a/../b", "..", "./a", "a\\b", "dir/", "a//b", "bundle.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(writer.AddEntry(name, std::string("x"), &error));
  }
  EXPECT_TRUE(writer.AddEntry("Atlas/Head.json", std::string("x"), &error));
  // A repeated name is refused and does not replace the first entry. The count of 1 below also
  // shows that none of the refused names was added.
  EXPECT_FALSE(writer.AddEntry("Atlas/Head.json", std::string("y"), &error));
  EXPECT_EQ(writer.EntryCount(), 1u);
}

TEST(Bundle, DataThatIsNotABundleFailsNamingItsOrigin) {
  TempDir dir;
  std::string error;
  // Data opened from memory has no path of its own, so the caller passes an origin for the error
  // text to name.
  EXPECT_FALSE(Bundle::Open({'n', 'o', 't', ' ', 'z', 'i', 'p'}, "remote/ui", &error));
  EXPECT_NE(error.find("remote/ui"), std::string::npos);

  // A real bundle cut short.
  BundleWriter writer;
  ASSERT_TRUE(writer.AddEntry("a.txt", std::string(4000, 'a'), &error));
  ASSERT_TRUE(writer.WriteFile(dir.Path() / "whole", &error));
  auto bytes = FileBytes(dir.Path() / "whole");
  // The front half is kept, so the data still begins like a real bundle and only its end is
  // missing.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(Bundle::Open(bytes, "half", &error));

  EXPECT_FALSE(Bundle::OpenFile((dir.Path() / "nothing").string(), &error));
  EXPECT_NE(error.find("nothing"), std::string::npos);
}

TEST(BundleManifest, AllDependenciesAreTransitiveDeepestFirstAndCycleSafe) {
  BundleManifest m;
  m.Add("ui", {"fonts", "common"});
  m.Add("fonts", {"common"});
  m.Add("common", {});
  m.Add("loopA", {"loopB"});
  m.Add("loopB", {"loopA"});
  // ui lists fonts before common, but fonts needs common itself, so common comes first, and it
  // appears once although two paths lead to it.
  EXPECT_EQ(m.GetAllDependencies("ui"), (std::vector<std::string>{"common", "fonts"}));
  EXPECT_EQ(m.GetAllDependencies("common"), std::vector<std::string>{});
  // The walk from loopA comes back to loopA; the bundle asked for is left out of its own list and
  // the walk ends there.
  EXPECT_EQ(m.GetAllDependencies("loopA"), std::vector<std::string>{"loopB"});
  EXPECT_EQ(m.FindCycle(), "loopA -> loopB -> loopA");

  std::string error;
  auto back = BundleManifest::Parse(m.ToJsonText(), "m", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->GetAllAssetBundles(), m.GetAllAssetBundles());
  EXPECT_EQ(back->GetDirectDependencies("ui"), (std::vector<std::string>{"fonts", "common"}));
  // The four shapes break at different depths: the top level is an array, "bundles" is an array, a
  // bundle's value is a string, and a dependency is a number.
  for (const char* bad : {"[]", "{\"bundles\": []}", "{\"bundles\": {\"a\": \"b\"}}", "{\"bundles\": {\"a\": [1]}}"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(BundleManifest::Parse(bad, "m", &error));
  }
}

class BundleLoadTest : public RunnerTest {
 protected:
  // The runner's lookup has to arrive at this same folder, so its last part is taken from
  // PlatformFolder and not written out.
  std::filesystem::path Folder() const {
    return std::filesystem::path(StreamingFolder()) / "AssetBundles" / AssetBundleManager::PlatformFolder();
  }
  // Writes one bundle and records it in the manifest member. The ASSERT lines leave only this
  // helper when they fail; the calling test goes on.
  void Pack(const std::string& name, std::vector<std::string> deps) {
    std::filesystem::create_directories(Folder());
    BundleWriter w;
    w.SetName(name);
    for (auto& d : deps) w.AddDependency(d);
    std::string error;
    ASSERT_TRUE(w.AddEntry(name + ".txt", "content of " + name, &error));
    ASSERT_TRUE(w.WriteFile(Folder() / name, &error)) << error;
    // The list is moved only here, after the loop above has handed each name to the writer; moving
    // it earlier would leave the loop nothing to add.
    manifest.Add(name, std::move(deps));
  }
  void WriteManifest() {
    std::string error;
    const std::string folder = AssetBundleManager::PlatformFolder();
    // The manifest bundle carries the platform folder's own name and lies inside that folder. Call
    // this after the last Pack, since later bundles would be absent from the file.
    ASSERT_TRUE(BundleWriter::WriteManifestBundle(Folder() / folder, folder, manifest, &error)) << error;
  }
  BundleManifest manifest;
};

TEST_F(BundleLoadTest, LoadingABundleLoadsItsDependenciesFirst) {
  Pack("common", {});
  Pack("fonts", {"common"});
  Pack("ui", {"fonts"});
  Pack("other", {});
  WriteManifest();
  LogCapture log;
  mgr->Initialize();
  EXPECT_FALSE(log.Contains("initlize failed"));
  ASSERT_TRUE(mgr->Manifest());
  EXPECT_EQ(mgr->Dependencies("ui"), (std::vector<std::string>{"common", "fonts"}));

  std::shared_ptr<Bundle> got;
  // No pass is run between this call and the checks, so a load from disk has to call back before
  // it returns.
  mgr->LoadAssetBundle("ui", [&](const std::shared_ptr<Bundle>& b) { got = b; });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->ReadText("ui.txt"), "content of ui");
  EXPECT_TRUE(mgr->LoadedBundle("fonts"));
  EXPECT_TRUE(mgr->LoadedBundle("common"));
  // other is in the manifest too, but ui does not depend on it, so being listed is not enough to
  // be loaded.
  EXPECT_FALSE(mgr->LoadedBundle("other"));
  // Loaded once; later calls hand out the same bundle.
  EXPECT_EQ(mgr->LoadAssetBundle("ui"), got);
}

TEST_F(BundleLoadTest, WithoutAManifestBundlesLoadAlone) {
  Pack("common", {});
  // The bundle file itself names common as a dependency, yet the load below leaves common alone:
  // the runner goes by the manifest, not by the list inside the bundle.
  Pack("ui", {"common"});
  LogCapture log;
  mgr->Initialize();
  EXPECT_EQ(log.CountExact("initlize failed the mainfest is none"), 1);
  EXPECT_TRUE(mgr->LoadAssetBundle("ui"));
  EXPECT_FALSE(mgr->LoadedBundle("common"));

  // A bundle that is not there: the callback hears none, the log names the file.
  std::shared_ptr<Bundle> got = mgr->LoadedBundle("ui");
  bool called = false;
  mgr->LoadAssetBundle("absent", [&](const std::shared_ptr<Bundle>& b) {
    called = true;
    got = b;
  });
  EXPECT_TRUE(called);
  EXPECT_FALSE(got);
  EXPECT_TRUE(log.Contains("AssetBundles/" + AssetBundleManager::PlatformFolder() + "/absent"));
}

TEST_F(BundleLoadTest, ACycleInTheManifestStillLoadsBoth) {
  Pack("a", {"b"});
  Pack("b", {"a"});
  WriteManifest();
  mgr->Initialize();
  // Each bundle needs the other, so a loader that followed dependencies without end would never
  // return from this call.
  EXPECT_TRUE(mgr->LoadAssetBundle("a"));
  EXPECT_TRUE(mgr->LoadedBundle("b"));
}

TEST_F(BundleLoadTest, BundlesAndManifestsArriveOverHttp) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Started());
  Pack("common", {});
  WriteManifest();
  const std::string folder = AssetBundleManager::PlatformFolder();
  server.Route("/common", {200, AsText(FileBytes(Folder() / "common")), {}});
  server.Route("/manifest", {200, AsText(FileBytes(Folder() / folder)), {}});
  server.Route("/junk", {200, "not a bundle", {}});

  std::shared_ptr<Bundle> bundle;
  std::shared_ptr<BundleManifest> remote;
  std::vector<std::string> fails;
  auto fail = Lambda<StringCallBack>([&](const std::string& e) { fails.push_back(e); });
  mgr->HttpSend(server.Url("/common"), AssetContentType::AssetBundle, Lambda<ObjectCallBack>([&](const std::any& a) {
                  // The cast throws unless the payload holds exactly this shared_ptr type, so it
                  // checks the type as well as fetching the value.
                  bundle = std::any_cast<std::shared_ptr<Bundle>>(a);
                }));
  mgr->HttpSend(server.Url("/manifest"), AssetContentType::AssetBundleManifest,
                Lambda<ObjectCallBack>([&](const std::any& a) { remote = std::any_cast<std::shared_ptr<BundleManifest>>(a); }));
  int junkDone = 0;
  mgr->HttpSend(server.Url("/junk"), AssetContentType::AssetBundle,
                Lambda<ObjectCallBack>([&](const std::any&) { ++junkDone; }), {}, fail);
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->ReadText("common.txt"), "content of common");
  ASSERT_TRUE(remote);
  EXPECT_EQ(remote->GetAllAssetBundles(), std::vector<std::string>{"common"});
  // The junk arrives with status 200, yet a body that cannot be opened as a bundle has to count as
  // a failure and must not reach done.
  EXPECT_EQ(junkDone, 0);
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_NE(fails[0].find("/junk"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
